# Fails when a source file includes a header of a higher layer, or when game
# code includes SDL. Run by ctest (test "layer_includes") in every build.
#
#   cmake -DROOT=<tree> -DRULES=<rules> -P check_layers.cmake
#
# RULES is a list of "dir:allowed,allowed,..." entries, one per layer, as the
# top-level CMakeLists.txt derives them from the layers' link order; a folder
# may include itself and the folders listed after it. Includes whose first
# folder is not a layer (system and library headers) are not checked. Files
# under app/ may include every layer; only app/ and platform/sdl/ may include
# SDL.
cmake_minimum_required(VERSION 3.25)

set(layers)
foreach(rule IN LISTS RULES)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 dir)
  list(LENGTH parts n)
  set(allowed "")
  if(n GREATER 1)
    list(GET parts 1 allowed)
    string(REPLACE "," ";" allowed "${allowed}")
  endif()
  list(APPEND layers ${dir})
  set(allowed_${dir} ${dir} ${allowed})
endforeach()

set(faults 0)
foreach(dir IN LISTS layers)
  if(NOT IS_DIRECTORY ${ROOT}/${dir})
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" header "${line}")
      if(header MATCHES "^SDL" AND NOT file MATCHES "^(app|platform/sdl)/")
        message("${file}: includes <${header}>: only app/ and platform/sdl/ use SDL")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      string(REGEX MATCH "^[^/]+" first "${header}")
      if(NOT first IN_LIST layers OR first STREQUAL header)
        continue()
      endif()
      if(NOT first IN_LIST allowed_${dir})
        string(REPLACE ";" ", " may "${allowed_${dir}}")
        message("${file}: includes \"${header}\", a higher layer (${dir}/ may include ${may})")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layer order")
endif()
message("Layer order kept: ${layers}")
