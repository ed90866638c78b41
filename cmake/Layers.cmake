# add_layers(folder...): adds each folder, lowest layer first, and checks on every build that the
# sources keep to that order. A folder may include files of its own folder and of the folders
# before it, by their path from the top of the tree; a target may include only what the libraries
# it links (directly or through their public links) bring. A folder's testing/ kit counts as a
# folder of its own there: only a target that links the kit includes it.

include(${CMAKE_CURRENT_LIST_DIR}/LayerFolder.cmake)
set(LAYERS_DIR ${CMAKE_CURRENT_LIST_DIR})

# The layer units (layer_unit_of) of every target of ours that `target` links, followed through
# public links.
function(linked_layer_folders target folders out)
  set(result "")
  set(seen "")
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending "")
  endif()
  while(pending)
    list(POP_FRONT pending library)
    if(library MATCHES "^\\$<" OR NOT TARGET ${library} OR library IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${library})
    get_target_property(imported ${library} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(dir ${library} SOURCE_DIR)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    layer_unit_of("${dir}" "${folders}" unit)
    list(APPEND result ${unit})
    get_target_property(public ${library} INTERFACE_LINK_LIBRARIES)
    if(public)
      list(APPEND pending ${public})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The targets defined in `directory` and in every directory added below it (its `testing/` kit).
function(targets_below directory out)
  get_property(result DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(below DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS below)
    targets_below(${subdirectory} more)
    list(APPEND result ${more})
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(add_layers)
  set(folders ${ARGN})
  foreach(folder IN LISTS folders)
    add_subdirectory(${folder})
  endforeach()

  # What the check needs to know of the targets, written once they are all defined.
  set(manifest "set(LAYER_FOLDERS \"${folders}\")\n")
  set(checked "")
  set(sources_to_check "")
  foreach(folder IN LISTS folders)
    targets_below(${folder} targets)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(dir ${target} SOURCE_DIR)
      get_target_property(sources ${target} SOURCES)
      set(own "")
      foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} inside)
        if(inside AND source MATCHES "\\.(h|hpp|c|cc|cpp)$")
          file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
          list(APPEND own ${source})
        endif()
      endforeach()
      file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
      layer_unit_of("${dir}" "${folders}" unit)
      linked_layer_folders(${target} "${folders}" uses)
      list(APPEND checked ${target})
      string(APPEND manifest
        "set(TARGET_${target}_UNIT \"${unit}\")\n"
        "set(TARGET_${target}_SOURCES \"${own}\")\n"
        "set(TARGET_${target}_USES \"${uses}\")\n")
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.hpp
      ${PROJECT_SOURCE_DIR}/${folder}/*.c ${PROJECT_SOURCE_DIR}/${folder}/*.cc
      ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources_to_check ${files})
  endforeach()
  string(APPEND manifest "set(LAYER_TARGETS \"${checked}\")\n")
  set(manifest_file ${PROJECT_BINARY_DIR}/layer_targets.cmake)
  file(CONFIGURE OUTPUT ${manifest_file} CONTENT "${manifest}" @ONLY)

  set(checker ${LAYERS_DIR}/check_layers.cmake)
  set(stamp ${PROJECT_BINARY_DIR}/layer_check.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DMANIFEST=${manifest_file}
            -DSTAMP=${stamp} -P ${checker}
    DEPENDS ${checker} ${manifest_file} ${sources_to_check}
    COMMENT "Checking includes against the layer order"
    VERBATIM)
  add_custom_target(layer_check ALL DEPENDS ${stamp})

  add_test(NAME LayerCheck.RejectsWhatBreaksTheOrder
    COMMAND ${CMAKE_COMMAND} -DCHECKER=${checker} -DWORK_DIR=${PROJECT_BINARY_DIR}/layer_check_cases
            -DLAYERS=${LAYERS_DIR}/Layers.cmake -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
            -P ${LAYERS_DIR}/check_layers_test.cmake)
endfunction()
