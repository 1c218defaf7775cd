# Installs the build into a fresh prefix and runs the installed host on the sample program: the
# host must find its libraries and the Siemens plug-in in the prefix, not in the build tree.
# -DBUILD_DIR=... -DPREFIX=... -DSAMPLE=...
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${log}")
endif()

foreach(file bin/cobol-syntax bin/cobol-bench lib/libCoreLib.so lib/libDialectCore.so
        lib/libDialectSiemens.so lib/libDialectIcl.so lib/libDialectHp.so lib/libDialectAcu.so
        lib/libDialectOsvs.so)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND ${PREFIX}/bin/cobol-syntax --tree text ${SAMPLE}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed cobol-syntax exited ${status}:\n${err}")
endif()
if(NOT out MATCHES "^CcobProgram @0:1\\.8-")
  message(FATAL_ERROR "the installed cobol-syntax wrote no program tree:\n${out}")
endif()

# Every library of the project comes from the prefix (the build tree holds the same names).
find_program(LDD ldd)
if(LDD)
  foreach(binary bin/cobol-syntax lib/libDialectSiemens.so)
    execute_process(COMMAND ${LDD} ${PREFIX}/${binary} OUTPUT_VARIABLE deps)
    # "libX.so => /path/libX.so (address)" for a library found by name, "/path/libX.so (address)"
    # for one the binary names by its place.
    set(project_library "lib(CoreLib|DialectCore|NodeModel|EmbedKit|SettingsLib|CobolDebugSymbols)\\.so")
    string(REGEX MATCHALL "[^\n]*${project_library}[^\n]*" found "${deps}")
    if(NOT found)
      message(FATAL_ERROR "${binary}: ldd shows none of the project's libraries:\n${deps}")
    endif()
    foreach(dep IN LISTS found)
      string(REGEX REPLACE "^.*=> " "" place "${dep}")
      string(STRIP "${place}" place)
      if(NOT place MATCHES "^${PREFIX}/(bin/\\.\\./)?lib/${project_library} ")
        message(FATAL_ERROR "${binary} takes a library from outside the prefix: ${dep}")
      endif()
    endforeach()
  endforeach()
endif()
file(REMOVE_RECURSE ${PREFIX})
