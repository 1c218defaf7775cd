# The run paths of the programs and libraries: each element names a directory by $ORIGIN (or is
# absolute), none is empty or relative, which the loader would take for the current directory and
# search for every library the binary needs, at every start. A binary without a run path names
# the libraries of the build by their place ($ORIGIN/../lib/libX.so), never relative to the
# current directory.
# The PROGRAMS have no run path at all: with one the loader would try its directory, and ten
# subdirectories of it, for every system library at every start.
# -DREADELF=... -DBINARIES=a;b;... -DPROGRAMS=a;b;...
foreach(binary IN LISTS BINARIES PROGRAMS)
  execute_process(COMMAND ${READELF} -d ${binary} RESULT_VARIABLE status OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} -d ${binary} failed: ${err}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]*\\]" needed "${dynamic}")
  set(named_by_place FALSE)
  foreach(entry IN LISTS needed)
    string(REGEX REPLACE ".*\\[([^]]*)\\]" "\\1" name "${entry}")
    if(name MATCHES "/")
      if(NOT name MATCHES "^(\\$ORIGIN/|/)")
        message(FATAL_ERROR "${binary}: needed library '${name}' is named relative to the current directory")
      endif()
      set(named_by_place TRUE)
    endif()
  endforeach()
  if(binary IN_LIST PROGRAMS AND (dynamic MATCHES "\\((RUNPATH|RPATH)\\)" OR NOT named_by_place))
    message(FATAL_ERROR "${binary} has a run path or names no library of the build by its place")
  endif()
  if(NOT dynamic MATCHES "\\((RUNPATH|RPATH)\\)[^[]*\\[([^]]*)\\]")
    if(NOT named_by_place)
      message(FATAL_ERROR "${binary} has no run path")
    endif()
    continue()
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
