# The run paths of the programs and libraries: each element names a directory by $ORIGIN (or is
# absolute), none is empty or relative, which the loader would take for the current directory and
# search for every library the binary needs, at every start.
# -DREADELF=... -DBINARIES=a;b;...
foreach(binary IN LISTS BINARIES)
  execute_process(COMMAND ${READELF} -d ${binary} RESULT_VARIABLE status OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} -d ${binary} failed: ${err}")
  endif()
  if(NOT dynamic MATCHES "\\((RUNPATH|RPATH)\\)[^[]*\\[([^]]*)\\]")
    message(FATAL_ERROR "${binary} has no run path")
  endif()
  set(path "${CMAKE_MATCH_2}")
  if(path MATCHES "(^|:)(:|$)")
    message(FATAL_ERROR "${binary}: run path '${path}' has an empty element (the current directory)")
  endif()
  string(REPLACE ":" ";" elements "${path}")
  foreach(element IN LISTS elements)
    if(NOT element MATCHES "^(\\$ORIGIN|/)")
      message(FATAL_ERROR "${binary}: run path element '${element}' is relative to the current directory")
    endif()
  endforeach()
endforeach()
