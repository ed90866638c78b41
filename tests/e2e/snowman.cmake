# snowman in a private X server of its own screen size, with a window manager, and natively on
# Wayland compositors.
find_package(SDL2 REQUIRED)
# What snowman shows, for its own tests and for those of the installed programs.
add_library(snowman_e2e_support ${CMAKE_CURRENT_SOURCE_DIR}/snowman_screen.cpp)
target_link_libraries(snowman_e2e_support PUBLIC e2e_harness SDL2::SDL2)

add_e2e_test(snowman_e2e_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/snowman_e2e_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/snowman_wayland_test.cpp
  LIBRARIES snowman_e2e_support display_testing
  DEPENDS snowman)
target_compile_definitions(snowman_e2e_test PRIVATE
  SNOWMAN_PATH="$<TARGET_FILE:snowman>"
  SNOWMAN_PICTURE="$<TARGET_FILE_DIR:snowman>/Snowman.bmp"
  SCREENSHOT_FOLDER="${CMAKE_CURRENT_BINARY_DIR}")
