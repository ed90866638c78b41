# SANITIZE=ON builds everything with AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer; the first fault ends the program with a report. scripts/test runs
# the whole suite in such a build after the normal one.
option(SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers' options, built into every target made after this point.
  add_library(sanitizer_default_options OBJECT tests/sanitizers/default_options.cpp)
  target_compile_definitions(sanitizer_default_options PRIVATE
    LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/tests/sanitizers/lsan_suppressions.txt")
  link_libraries(sanitizer_default_options)
endif()
