# Trivane in a private X server, through the real X11 keyboard and real XTest key presses, and as on
# a Wayland desktop through fake kernel keyboards.
add_library(trivane_e2e_support ${CMAKE_CURRENT_SOURCE_DIR}/trivane_screen.cpp)
target_link_libraries(trivane_e2e_support
  PUBLIC e2e_harness keyboard_viewer_key_buttons
  PRIVATE platform_geometry runtime_testing)
add_dependencies(trivane_e2e_support scripted_input_devices_preload)
target_compile_definitions(trivane_e2e_support PRIVATE
  SCRIPTED_INPUT_PRELOAD="$<TARGET_FILE:scripted_input_devices_preload>")

# Preloaded into Trivane by the test that takes XInput 2 away from it.
add_library(trivane_no_xinput SHARED ${CMAKE_CURRENT_SOURCE_DIR}/trivane_no_xinput.cpp)
target_link_libraries(trivane_no_xinput PRIVATE ${CMAKE_DL_LIBS})

add_e2e_test(trivane_e2e_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/trivane_e2e_test.cpp
  LIBRARIES trivane_e2e_support directx8_services_testing
  DEPENDS Trivane trivane_no_xinput)
target_compile_definitions(trivane_e2e_test PRIVATE
  TRIVANE_PROGRAM="$<TARGET_FILE:Trivane>"
  TRIVANE_NO_XINPUT_LIBRARY="$<TARGET_FILE:trivane_no_xinput>")
