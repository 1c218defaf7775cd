# Writes the dynamic list of a shared library: the global data symbols its inputs define, which
# stay interposable, so that a program holding a copy of one (a copy relocation) and the library
# keep using the same object. Everything the list does not name the library binds to its own
# definition when it is linked: its functions, and the virtual tables, VTTs and type-information
# objects of its classes (_ZT*). Those may exist twice in a process without harm: a virtual table
# holds nothing but addresses, and type-information objects compare by their names' text.
#
#   cmake -DNM=<nm> -DOUTPUT=<list file> -DINPUTS=<objects and archives> -P DataSymbols.cmake
#
# nm lists an archive's members whether the link takes them or not; a name the library does not
# define is harmless in the list.
foreach(var NM OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "DataSymbols.cmake: ${var} not given")
  endif()
endforeach()
set(names "")
if(INPUTS)
  execute_process(COMMAND ${NM} -g --defined-only --format=posix ${INPUTS}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "DataSymbols.cmake: ${NM} failed (${rc}): ${err}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line IN LISTS lines)
    # "name type value size"; B D G R S: data in its sections, V: a weak object, u: a unique global
    # (a static variable of an inline function or a template).
    if(line MATCHES "^([^ ]+) [BDGRSVu] ")
      set(name "${CMAKE_MATCH_1}")
      if(NOT name MATCHES "^_ZT")
        list(APPEND names "${name}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
endif()
# ld refuses an empty list; a name no one defines stands in for none.
if(NOT names)
  set(names cobol_no_interposable_data)
endif()
set(text "{\n")
foreach(name IN LISTS names)
  string(APPEND text "  ${name};\n")
endforeach()
string(APPEND text "};\n")
# Left alone when unchanged, so that its time stamp says when the exports last changed.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${text}")
