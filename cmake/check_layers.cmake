# cmake -DSOURCE_DIR=<top> -DMANIFEST=<layer_targets.cmake> [-DSTAMP=<file>] -P check_layers.cmake
# Fails, listing every offence, when a file includes a file of a later layer folder or names an
# include by anything but its path from the top, or when a target includes files of a folder none
# of the libraries it links belongs to. Touches STAMP when all is well.
cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

include(${CMAKE_CURRENT_LIST_DIR}/LayerFolder.cmake)

function(quoted_includes file out)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(includes "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" include "${line}")
    list(APPEND includes ${include})
  endforeach()
  set(${out} "${includes}" PARENT_SCOPE)
endfunction()

set(offences "")

# Every file keeps to the layer order.
set(position 0)
foreach(folder IN LISTS LAYER_FOLDERS)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.c
    ${SOURCE_DIR}/${folder}/*.cc ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    quoted_includes(${file} includes)
    foreach(include IN LISTS includes)
      layer_folder_of("${include}" "${LAYER_FOLDERS}" used)
      if(used STREQUAL "")
        list(APPEND offences "${file} includes \"${include}\", which is not named by its path from the top in a layer folder")
        continue()
      endif()
      list(FIND LAYER_FOLDERS ${used} used_position)
      if(used_position GREATER position)
        list(APPEND offences "${file} includes \"${include}\": ${folder} may use only the folders before it, and ${used} comes after it")
      endif()
    endforeach()
  endforeach()
  math(EXPR position "${position} + 1")
endforeach()

# Every target links what it includes: the includes of its sources, and of the headers of its
# own folder that they include, name only its own folder and the folders of what it links. A
# folder's testing/ kit is a unit of its own: only the kit itself and the targets that link it
# include its files, so product code never does.
foreach(target IN LISTS LAYER_TARGETS)
  set(own ${TARGET_${target}_UNIT})
  string(REGEX REPLACE "/testing$" "" own_folder "${own}")
  set(pending ${TARGET_${target}_SOURCES})
  set(seen "")
  while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST seen OR NOT EXISTS ${SOURCE_DIR}/${file})
      continue()
    endif()
    list(APPEND seen ${file})
    quoted_includes(${file} includes)
    foreach(include IN LISTS includes)
      layer_unit_of("${include}" "${LAYER_FOLDERS}" used)
      if(used STREQUAL own OR used STREQUAL own_folder)
        list(APPEND pending ${include})
      elseif(NOT used STREQUAL "" AND NOT used IN_LIST TARGET_${target}_USES)
        list(APPEND offences "target ${target} includes \"${include}\" (from ${file}) but links no library of ${used}")
      endif()
    endforeach()
  endwhile()
endforeach()

if(offences)
  list(REMOVE_DUPLICATES offences)
  list(JOIN offences "\n  " report)
  message(FATAL_ERROR "The sources break the layer order:\n  ${report}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
