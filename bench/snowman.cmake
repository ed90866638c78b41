# snowman: one frame's move of the flakes beside a plain loop, and the whole program's cost beside
# a bare present loop (snowman_cpu.sh, which counts presents with the end-to-end tests'
# present_counter) and left running (snowman_soak.sh).
add_benchmark(snowman_move_snowflake_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/snowman_move_snowflake_bench.cpp
  LIBRARIES snowfall_testing)

# The whole-process reference: a full-screen window presenting its unchanged surface.
add_executable(snowman_present_loop_reference ${CMAKE_CURRENT_SOURCE_DIR}/snowman_present_loop_reference.cpp)
target_link_libraries(snowman_present_loop_reference PRIVATE platform_display)

# snowman natively on weston and sway, through XWayland, and beside the floor of a Wayland
# snowfall (a client that scales only what changed into shared-memory buffers), each on a
# compositor of its own started by the end-to-end tests' sessions; frames counted by preloaded
# counters.
add_wayland_protocols(bench_wayland_protocols stable/xdg-shell/xdg-shell.xml)
add_executable(snowman_wayland_floor_reference ${CMAKE_CURRENT_SOURCE_DIR}/snowman_wayland_floor_reference.cpp)
target_link_libraries(snowman_wayland_floor_reference PRIVATE display_output bench_wayland_protocols)

add_executable(snowman_wayland_cpu_bench ${CMAKE_CURRENT_SOURCE_DIR}/snowman_wayland_cpu_bench.cpp)
target_link_libraries(snowman_wayland_cpu_bench PRIVATE e2e_harness bench_figures)
add_dependencies(snowman_wayland_cpu_bench snowman snowman_wayland_floor_reference)
target_compile_definitions(snowman_wayland_cpu_bench PRIVATE
  SNOWMAN_PATH="$<TARGET_FILE:snowman>"
  FLOOR_PATH="$<TARGET_FILE:snowman_wayland_floor_reference>")
