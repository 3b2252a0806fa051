# The layout's two rules on includes, checked over the sources:
# - the foundation (common.wx) outside ui/ and widgets/ includes no toolkit
#   header but those listed below, which declare no window, so it can be used
#   and tested without a display (a header that declares no window may be
#   added to the list);
# - the application's libraries link one way: the shell hosts the windows of
#   parameters, monitoring and control, which build on the shell's lower layer
#   (frames), the families (movrix, nubraxo) and the document core; a folder
#   includes nothing of the folders above it, and the two families nothing of
#   each other.
# cmake -DROOT=<project folder> -P CheckLayout.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(allowed
  app arrstr colour config datetime dir file filefn filename gdicmn intl log
  mstream sckaddr stdpaths strconv string thread tokenzr translation utils
  zipstrm)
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

# Each folder of src and the folders whose headers it must not include.
set(above_core movrix nubraxo frames control monitoring parameters shell)
set(above_movrix nubraxo frames control monitoring parameters shell)
set(above_nubraxo movrix frames control monitoring parameters shell)
set(above_frames control monitoring parameters shell)
set(above_control monitoring parameters shell)
set(above_monitoring parameters shell)
set(above_parameters monitoring shell)
foreach(folder core movrix nubraxo frames control monitoring parameters)
  list(JOIN above_${folder} "|" alternatives)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/${folder}/*.h ${ROOT}/src/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${alternatives})/")
    foreach(line ${includes})
      list(APPEND faults "${source}: a header of a folder above it, ${line}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layout:\n  ${text}")
endif()
message(STATUS "The includes keep to the layout (${ROOT})")
