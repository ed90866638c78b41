# snowman: one frame's move of the flakes beside a plain loop, and the whole program's cost beside
# a bare present loop (snowman_cpu.sh, which counts presents with the end-to-end tests'
# present_counter) and left running (snowman_soak.sh).
add_benchmark(snowman_move_snowflake_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/snowman_move_snowflake_bench.cpp
  LIBRARIES snowfall_testing)

# The whole-process reference: a full-screen window presenting its unchanged surface.
add_executable(snowman_present_loop_reference ${CMAKE_CURRENT_SOURCE_DIR}/snowman_present_loop_reference.cpp)
target_link_libraries(snowman_present_loop_reference PRIVATE platform_display)

# snowman natively on weston and sway beside the same program through XWayland, with the
# end-to-end tests' compositor sessions.
add_executable(snowman_wayland_cpu_bench ${CMAKE_CURRENT_SOURCE_DIR}/snowman_wayland_cpu_bench.cpp)
target_link_libraries(snowman_wayland_cpu_bench PRIVATE e2e_harness)
add_dependencies(snowman_wayland_cpu_bench snowman)
target_compile_definitions(snowman_wayland_cpu_bench PRIVATE SNOWMAN_PATH="$<TARGET_FILE:snowman>")
