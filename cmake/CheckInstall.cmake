# The install into a temporary folder: the program folder, the command on the
# PATH, the desktop entry (checked by desktop-file-validate), the icons and the
# MIME types (read by update-mime-database); the installed command starts and
# finds its folders: "-?" ends with 255, and "-l" answers with the application
# name of the installed brand file.
# cmake -DBUILD=<build folder> -DWORK=<temporary folder> -P CheckInstall.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/usr
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program_dir ${WORK}/usr/lib/movrixpc)
foreach(path
    ${program_dir}/movrixpc ${program_dir}/resources/movrixpc.brand.csv ${program_dir}/resources/movrixpc.text.csv
    ${program_dir}/resources/app.ico "${program_dir}/files/@SIMULATOR@.mxp" ${program_dir}/Spf_LQ.so
    ${program_dir}/Spf_LQ.1.so ${program_dir}/DriveSupportWrapper.so ${WORK}/usr/bin/movrixpc
    ${WORK}/usr/share/applications/movrixpc.desktop ${WORK}/usr/share/mime/packages/movrixpc.xml
    ${WORK}/usr/share/icons/hicolor/48x48/apps/movrixpc.png ${WORK}/usr/share/icons/hicolor/256x256/apps/movrixpc.png)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
if(NOT IS_SYMLINK ${WORK}/usr/bin/movrixpc)
  message(FATAL_ERROR "usr/bin/movrixpc is no link to the program folder")
endif()

# The installed program starts on the display that CTest allocated to this
# test, or, without one, on DISPLAY once no window test program holds it
# (tests/support/windowdisplay.cpp takes the same lock).
if("$ENV{CTEST_RESOURCE_GROUP_0_DISPLAY}" MATCHES "^id:d([0-9]+)")
  set(ENV{DISPLAY} ":${CMAKE_MATCH_1}")
endif()
if(NOT "$ENV{DISPLAY}" STREQUAL "")
  string(REPLACE "/" "_" display_name "$ENV{DISPLAY}")
  set(tmp "$ENV{TMPDIR}")
  if(tmp STREQUAL "")
    set(tmp /tmp)
  endif()
  file(LOCK "${tmp}/kqtest-display-${display_name}.lock" GUARD PROCESS)
endif()

set(run_env ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home/config)
execute_process(COMMAND ${run_env} ${WORK}/usr/bin/movrixpc -?
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 255 OR NOT "${out}${err}" MATCHES "--batch")
  message(FATAL_ERROR "movrixpc -? gave ${result}:\n${out}${err}")
endif()
execute_process(COMMAND ${run_env} ${WORK}/usr/bin/movrixpc -l en_US
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 255 OR NOT out STREQUAL "MOVRIXpc: en_US\n")
  message(FATAL_ERROR "the installed program did not find its brand file (${result}):\n${out}${err}")
endif()

find_program(validate desktop-file-validate)
if(NOT validate)
  message(FATAL_ERROR "desktop-file-validate is missing (Debian package desktop-file-utils)")
endif()
execute_process(COMMAND ${validate} ${WORK}/usr/share/applications/movrixpc.desktop
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
endif()

find_program(mime_database update-mime-database)
if(mime_database)
  execute_process(COMMAND ${mime_database} ${WORK}/usr/share/mime RESULT_VARIABLE result ERROR_VARIABLE err)
  file(READ ${WORK}/usr/share/mime/globs2 globs)
  foreach(glob mxp mxm mxu mxs)
    if(NOT globs MATCHES "application/x-movrixpc-[a-z]+:\\*\\.${glob}")
      message(FATAL_ERROR "update-mime-database does not know *.${glob} (${result}: ${err})")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE ${WORK})
