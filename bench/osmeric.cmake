# Osmeric's start-up beside a bare Qt program's, and the cost of a new GUID.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(osmeric_window_reference ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_window_reference.cpp)
target_link_libraries(osmeric_window_reference PRIVATE Qt6::Widgets)

add_benchmark(osmeric_startup_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_startup_bench.cpp
  LIBRARIES e2e_harness)
add_dependencies(osmeric_startup_bench Osmeric osmeric_window_reference)
target_compile_definitions(osmeric_startup_bench PRIVATE
  OSMERIC_PATH="$<TARGET_FILE:Osmeric>"
  WINDOW_REFERENCE_PATH="$<TARGET_FILE:osmeric_window_reference>")

add_benchmark(osmeric_guid_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/osmeric_guid_bench.cpp
  LIBRARIES directx8_services)
