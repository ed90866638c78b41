# The three programs on GNOME's mutter and KDE's kwin (natively and through XWayland, nested in a
# private Xvfb) and on mutter as an X11 window manager.
add_e2e_test(desktops_e2e_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktops_e2e_test.cpp
  LIBRARIES snowman_e2e_support directx8_services_testing keyboard_viewer_key_buttons platform_geometry
  DEPENDS snowman Trivane Osmeric scripted_input_devices_preload)
target_compile_definitions(desktops_e2e_test PRIVATE
  SNOWMAN_PATH="$<TARGET_FILE:snowman>"
  SNOWMAN_PICTURE="$<TARGET_FILE_DIR:snowman>/Snowman.bmp"
  TRIVANE_PROGRAM="$<TARGET_FILE:Trivane>"
  OSMERIC_PATH="$<TARGET_FILE:Osmeric>"
  SCRIPTED_INPUT_PRELOAD="$<TARGET_FILE:scripted_input_devices_preload>"
  SCREENSHOT_FOLDER="${CMAKE_CURRENT_BINARY_DIR}")
