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
