# FUZZING=ON (with clang and SANITIZE=ON) adds libFuzzer's coverage to every target, for the fuzz
# targets; scripts/fuzz configures such a build.
option(FUZZING "Build for libFuzzer (clang, with SANITIZE=ON)" OFF)
if(FUZZING)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT SANITIZE)
    message(FATAL_ERROR "FUZZING needs clang and the sanitizers: -DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=ON")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
