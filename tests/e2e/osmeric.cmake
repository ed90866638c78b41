# Osmeric in a private X server with a window manager.
add_e2e_test(osmeric_e2e_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_e2e_test.cpp
  LIBRARIES runtime_testing
  DEPENDS Osmeric)
target_compile_definitions(osmeric_e2e_test PRIVATE
  OSMERIC_PATH="$<TARGET_FILE:Osmeric>"
  SCREENSHOT_FOLDER="${CMAKE_CURRENT_BINARY_DIR}")

# Osmeric and Trivane as native clients of real Wayland compositors.
add_e2e_test(osmeric_wayland_e2e_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_wayland_test.cpp
  LIBRARIES directx8_services_testing
  DEPENDS Osmeric Trivane scripted_input_devices_preload)
target_compile_definitions(osmeric_wayland_e2e_test PRIVATE
  OSMERIC_PATH="$<TARGET_FILE:Osmeric>"
  TRIVANE_PROGRAM="$<TARGET_FILE:Trivane>"
  SCRIPTED_INPUT_PRELOAD="$<TARGET_FILE:scripted_input_devices_preload>")
