# add_wayland_protocols(TARGET XML...): a static library of the client code that wayland-scanner
# makes for the protocols named by their path under wayland-protocols' folder
# ("stable/xdg-shell/xdg-shell.xml"); its headers are "<name>-client-protocol.h".
# Included by bench/, the one folder that makes protocol code (for a client of its own): the
# generated code is C, enabled there.
enable_language(C)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols is missing: scripts/setup test installs it")
endif()
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

function(add_wayland_protocols target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(sources "")
  foreach(protocol IN LISTS ARGN)
    get_filename_component(name ${protocol} NAME_WE)
    set(xml ${WAYLAND_PROTOCOLS_DIR}/${protocol})
    add_custom_command(
      OUTPUT ${folder}/${name}-client-protocol.h ${folder}/${name}-protocol.c
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${folder}/${name}-client-protocol.h
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${folder}/${name}-protocol.c
      DEPENDS ${xml}
      VERBATIM)
    list(APPEND sources ${folder}/${name}-client-protocol.h ${folder}/${name}-protocol.c)
  endforeach()
  add_library(${target} STATIC ${sources})
  # Tables of the protocol's messages: none of the C++ warnings or instrumentation apply.
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS -Wall -Wextra)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${target} PUBLIC ${folder})
  target_link_libraries(${target} PUBLIC PkgConfig::WaylandClient)
endfunction()
