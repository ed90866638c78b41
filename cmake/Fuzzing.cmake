# FUZZING=ON (with clang) builds every target with libFuzzer's coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer, for the fuzz targets; scripts/fuzz configures such a build.
option(FUZZING "Build for libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer (clang only)" OFF)
if(FUZZING)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FUZZING needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
