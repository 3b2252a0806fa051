# The layout's two rules on includes, checked over the sources:
# - the foundation (common.wx) outside ui/ and widgets/ includes no toolkit
#   header but those listed below, which declare no window, so it can be used
#   and tested without a display (a header that declares no window may be
#   added to the list);
# - the document core (src/core) includes nothing of the families (src/movrix,
#   src/nubraxo): the families build on the core, never the other way round.
# cmake -DROOT=<project folder> -P CheckLayout.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(allowed
  app arrstr colour config datetime dir file filefn filename gdicmn intl log
  mstream sckaddr stdpaths strconv string thread tokenzr utils zipstrm)
set(faults "")

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/common.wx/*.h ${ROOT}/common.wx/*.cpp)
foreach(source ${sources})
  if(source MATCHES "^common.wx/(ui|widgets)/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]wx/")
  foreach(line ${includes})
    string(REGEX REPLACE ".*[<\"]wx/([^>\"]*)\\.h[>\"].*" "\\1" header "${line}")
    if(NOT header IN_LIST allowed)
      list(APPEND faults "${source}: a window header, wx/${header}.h")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/core/*.h ${ROOT}/src/core/*.cpp)
foreach(source ${sources})
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(movrix|nubraxo)/")
  foreach(line ${includes})
    list(APPEND faults "${source}: a family's header, ${line}")
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layout:\n  ${text}")
endif()
message(STATUS "The includes keep to the layout (${ROOT})")
