# Fails when a source of the foundation outside ui/ and widgets/ includes a
# toolkit header that is not on the list below: the foundation stays free of
# windows, so it can be used and tested without a display. A toolkit header
# that declares no window may be added to the list.
# cmake -DROOT=<common.wx folder> -P CheckFoundationHeaders.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(allowed
  app arrstr colour config datetime dir file filefn filename gdicmn intl log
  mstream sckaddr stdpaths strconv string thread tokenzr utils zipstrm)
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
set(faults "")
foreach(source ${sources})
  if(source MATCHES "^(ui|widgets)/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]wx/")
  foreach(line ${includes})
    string(REGEX REPLACE ".*[<\"]wx/([^>\"]*)\\.h[>\"].*" "\\1" header "${line}")
    if(NOT header IN_LIST allowed)
      list(APPEND faults "${source}: wx/${header}.h")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Window headers outside ui/ and widgets/:\n  ${text}")
endif()
message(STATUS "No window headers outside ui/ and widgets/ (${ROOT})")
