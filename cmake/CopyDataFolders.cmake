# Mirrors the data folders of the source tree beside the program.
foreach(folder resources schematics developer files manuals custom1)
  if(EXISTS ${SRC}/${folder})
    file(COPY ${SRC}/${folder} DESTINATION ${DST} PATTERN ".gitkeep" EXCLUDE)
  endif()
endforeach()
