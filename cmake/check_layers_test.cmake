# cmake -DCHECKER=<check_layers.cmake> -DLAYERS=<Layers.cmake> -DWORK_DIR=<folder>
#       -DCXX_COMPILER=<compiler> -P check_layers_test.cmake
# Runs the layer check on small trees of two layer folders, `low` before `high`, and fails unless
# each tree is accepted or rejected as its case says: first on hand-written lists of targets, then
# on trees configured through add_layers, whose targets include the kits of `testing/` folders.

cmake_minimum_required(VERSION 3.25)
# judge_case(name status report expect): fails unless the check's exit status and report are what
# `expect` says: "pass", or a regular expression that the report of a refused tree matches.
function(judge_case name status report expect)
  if(expect STREQUAL "pass")
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${name}: rejected a tree that keeps the order:\n${report}")
    endif()
  elseif(status EQUAL 0)
    message(SEND_ERROR "${name}: accepted a tree that breaks the order")
  elseif(NOT report MATCHES "${expect}")
    message(SEND_ERROR "${name}: the report does not say \"${expect}\":\n${report}")
  endif()
endfunction()

# layer_case(name LINKS folders... FILES path text [path text...] EXPECT pass|<regex of the report>)
function(layer_case name)
  cmake_parse_arguments(ARG "" "EXPECT" "LINKS;FILES" ${ARGN})
  set(top ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${top})
  set(sources "")
  while(ARG_FILES)
    list(POP_FRONT ARG_FILES path text)
    file(WRITE ${top}/${path} "${text}\n")
    if(path MATCHES "^high/.*\\.cpp$")
      list(APPEND sources ${path})
    endif()
  endwhile()
  file(WRITE ${top}.manifest.cmake
    "set(LAYER_FOLDERS \"low;high\")\n"
    "set(LAYER_TARGETS app)\n"
    "set(TARGET_app_UNIT high)\n"
    "set(TARGET_app_SOURCES \"${sources}\")\n"
    "set(TARGET_app_USES \"${ARG_LINKS}\")\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${top} -DMANIFEST=${top}.manifest.cmake -P ${CHECKER}
    RESULT_VARIABLE status ERROR_VARIABLE report OUTPUT_QUIET)
  judge_case(${name} "${status}" "${report}" "${ARG_EXPECT}")
endfunction()

set(low_header "low/base.h" "int Base();")
set(high_header "high/app.h" "#include \"low/base.h\"")

layer_case(keeps_the_order LINKS low
  FILES ${low_header} ${high_header}
        "high/app.cpp" "#include \"high/app.h\"\n#include <vector>"
  EXPECT pass)

layer_case(lower_includes_higher LINKS low
  FILES "low/base.h" "#include \"high/app.h\"" ${high_header} "high/app.cpp" ""
  EXPECT "low/base.h includes \"high/app.h\": low may use only the folders before it")

layer_case(include_not_from_the_top LINKS low
  FILES ${low_header} ${high_header} "high/app.cpp" "#include \"app.h\""
  EXPECT "high/app.cpp includes \"app.h\", which is not named by its path from the top")

layer_case(include_of_an_unlisted_folder LINKS low
  FILES ${low_header} ${high_header} "high/app.cpp" "#include \"other/thing.h\""
  EXPECT "high/app.cpp includes \"other/thing.h\", which is not named by its path from the top")

layer_case(target_without_the_link_its_header_needs LINKS ""
  FILES ${low_header} ${high_header} "high/app.cpp" "#include \"high/app.h\""
  EXPECT "target app includes \"low/base.h\" \\(from high/app.h\\) but links no library of low")

# configured_case(name KIT_LINKS targets... FILES path text [path text...] EXPECT pass|<regex>)
# A tree configured with add_layers(low high): `low` defines the library `low` (low/base.cpp),
# `high` the library `high` linking it, and high/testing/ the kit `high_testing` (kit.cpp) linking
# KIT_LINKS. FILES adds to the tree or replaces its files; the layer check is then built.
function(configured_case name)
  cmake_parse_arguments(ARG "" "EXPECT" "KIT_LINKS;FILES" ${ARGN})
  set(top ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${top} ${top}.build)
  set(files
    "CMakeLists.txt"
      "cmake_minimum_required(VERSION 3.25)\nproject(LayerCase LANGUAGES CXX)\ninclude(${LAYERS})\nadd_layers(low high)"
    "low/CMakeLists.txt" "add_library(low base.cpp)\ntarget_include_directories(low PUBLIC \${PROJECT_SOURCE_DIR})"
    "low/base.h" "#pragma once"
    "low/base.cpp" "#include \"low/base.h\""
    "high/CMakeLists.txt" "add_library(high app.cpp)\ntarget_link_libraries(high PUBLIC low)\nadd_subdirectory(testing)"
    "high/app.h" "#include \"low/base.h\""
    "high/app.cpp" "#include \"high/app.h\""
    "high/testing/CMakeLists.txt" "add_library(high_testing kit.cpp)\ntarget_link_libraries(high_testing PUBLIC ${ARG_KIT_LINKS})"
    "high/testing/kit.cpp" "#include \"high/app.h\""
    ${ARG_FILES})
  while(files)
    list(POP_FRONT files path text)
    file(WRITE ${top}/${path} "${text}\n")
  endwhile()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${top} -B ${top}.build -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    RESULT_VARIABLE status ERROR_VARIABLE report OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${name}: the tree does not configure:\n${report}")
    return()
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${top}.build --target layer_check
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  judge_case(${name} "${status}" "${report}" "${ARG_EXPECT}")
endfunction()

configured_case(kit_keeps_the_order KIT_LINKS high
  FILES "high/testing/kit.h" "#pragma once" "high/testing/kit.cpp" "#include \"high/testing/kit.h\"\n#include \"high/app.h\""
  EXPECT pass)

configured_case(kit_without_the_link_its_include_needs KIT_LINKS ""
  EXPECT "target high_testing includes \"low/base.h\" \\(from high/app.h\\) but links no library of low")

configured_case(kit_of_a_lower_folder_includes_a_higher_one KIT_LINKS high
  FILES "low/testing/kit.h" "#include \"high/app.h\""
  EXPECT "low/testing/kit.h includes \"high/app.h\": low may use only the folders before it")

configured_case(product_includes_its_folders_kit KIT_LINKS high
  FILES "high/app.cpp" "#include \"high/app.h\"\n#include \"high/testing/kit.h\"" "high/testing/kit.h" "#pragma once"
  EXPECT "target high includes \"high/testing/kit.h\" \\(from high/app.cpp\\) but links no library of high/testing")
