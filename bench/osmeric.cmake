# Osmeric's start-up beside a bare Qt program's, and the cost of a new GUID.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(osmeric_bare_window ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_bare_window.cpp)
target_link_libraries(osmeric_bare_window PRIVATE Qt6::Widgets)

add_executable(osmeric_startup_benchmark ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_startup_benchmark.cpp)
target_link_libraries(osmeric_startup_benchmark PRIVATE e2e_harness)
add_dependencies(osmeric_startup_benchmark Osmeric osmeric_bare_window)
target_compile_definitions(osmeric_startup_benchmark PRIVATE
  OSMERIC_PATH="$<TARGET_FILE:Osmeric>"
  BARE_WINDOW_PATH="$<TARGET_FILE:osmeric_bare_window>")

add_executable(osmeric_guid_benchmark ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_guid_benchmark.cpp)
target_link_libraries(osmeric_guid_benchmark PRIVATE directx8_services benchmark::benchmark_main)
