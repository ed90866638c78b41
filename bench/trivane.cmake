# Trivane: the cost of one refresh pass, key-to-screen latency, idle CPU and peak memory, key
# change to DXCallback. bench/trivane_benchmarks.sh runs them all and judges the figures.
add_benchmark(trivane_refresh_bench
  SOURCES trivane_refresh_bench.cpp
  LIBRARIES keyboard_viewer_window directx8_services_testing)

foreach(measure latency idle)
  add_executable(trivane_${measure}_bench ${CMAKE_CURRENT_SOURCE_DIR}/trivane_${measure}_bench.cpp)
  target_link_libraries(trivane_${measure}_bench PRIVATE trivane_e2e_support bench_figures)
  add_dependencies(trivane_${measure}_bench Trivane)
  target_compile_definitions(trivane_${measure}_bench PRIVATE TRIVANE_PROGRAM="$<TARGET_FILE:Trivane>")
endforeach()
target_link_libraries(trivane_idle_bench PRIVATE directx8_services_testing)

# Key change to DXCallback through the kernel keyboard (written by another process) or the X11 one.
add_executable(trivane_callback_latency_bench ${CMAKE_CURRENT_SOURCE_DIR}/trivane_callback_latency_bench.cpp)
target_link_libraries(trivane_callback_latency_bench PRIVATE directx8_services_testing e2e_harness bench_figures)
