# Helpers that keep the per-folder CMake files to one line each.

# Every target that uses the toolkit shares one precompiled header.
function(kq_use_pch target)
  if(TARGET kq_pch AND NOT target STREQUAL "kq_pch")
    target_precompile_headers(${target} REUSE_FROM kq_pch)
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  endif()
endfunction()

# One static library per source folder: every .cpp file of the folder, or of
# each folder of a list.
# kq_library(NAME name DIR dir | DIRS dirs... DEPS libs...)
function(kq_library)
  cmake_parse_arguments(A "" "NAME;DIR" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  foreach(dir ${A_DIR} ${A_DIRS})
    file(GLOB dir_srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(NOT srcs)
    add_library(${A_NAME} INTERFACE)
    target_link_libraries(${A_NAME} INTERFACE ${A_DEPS})
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    return()
  endif()
  add_library(${A_NAME} STATIC ${srcs})
  # A batch of sources compiles as one file, so the toolkit's headers and the
  # sanitizers' instrumentation of them are paid once per batch; batches of 8
  # still keep two cores busy on the smaller libraries. Helpers in anonymous
  # namespaces therefore need names of their own within a library.
  if(KQ_UNITY_BUILD)
    set_target_properties(${A_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS} ${wxWidgets_LIBRARIES} Threads::Threads)
  kq_use_pch(${A_NAME})
endfunction()
