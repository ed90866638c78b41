# layer_folder_of(path folders out): the layer folder that holds `path` (relative to the top of
# the tree), or "" when none does.
function(layer_folder_of path folders out)
  set(found "")
  foreach(folder IN LISTS folders)
    if(path STREQUAL folder OR path MATCHES "^${folder}/")
      set(found ${folder})
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# layer_unit_of(path folders out): what a target links to use `path`: the test kit of a layer
# folder ("<folder>/testing") for a path in its testing/ sub-folder, otherwise the layer folder.
function(layer_unit_of path folders out)
  layer_folder_of("${path}" "${folders}" folder)
  if(NOT folder STREQUAL "" AND (path STREQUAL "${folder}/testing" OR path MATCHES "^${folder}/testing/"))
    set(folder ${folder}/testing)
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()
