# snowman: one frame's move of the flakes beside a plain loop, and the whole program's cost beside
# a bare present loop (snowman_cpu.sh, which counts presents with the end-to-end tests'
# present_counter) and left running (snowman_soak.sh).
add_benchmark(snowman_move_snowflake_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/snowman_move_snowflake_bench.cpp
  LIBRARIES snowfall_testing)

# The whole-process reference: a full-screen window presenting its unchanged surface.
add_executable(snowman_present_loop_reference ${CMAKE_CURRENT_SOURCE_DIR}/snowman_present_loop_reference.cpp)
target_link_libraries(snowman_present_loop_reference PRIVATE platform_display)
