# How the shared libraries of the build are linked. A run of cobol-syntax on a small source spends
# more of its time in the dynamic loader than in the analysis, and most of the loader's time in
# looking up symbols by name for relocations.
#
# -Bsymbolic-functions: a library's references to its own functions (direct calls, virtual-table
# slots, function addresses) are bound when it is linked instead of being looked up at every
# start. A program never brings its own copy of a library function, so nothing changes in what
# binds to what. Data symbols stay interposable: a program that uses a library's global (cfg,
# ErrorTable, a virtual table) holds a copy of it made at start (a copy relocation), and the
# library must use that copy too, so -Bsymbolic itself would be wrong here.
#
# The libraries of cobol_shared_library_exports go one step further (see there).
add_link_options("$<$<AND:$<OR:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>,$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>>,$<NOT:$<BOOL:$<TARGET_PROPERTY:COBOL_DATA_LIST>>>>:LINKER:-Bsymbolic-functions>")

# cobol_shared_library_exports(<target>): for a shared library that other modules link (CoreLib,
# NodeModel, ...). The symbol table the loader searches at every start holds only what another
# module may need by name:
# - Its type-information names (_ZTS*) are local: only its own type-information objects refer to
#   them, and two type-information objects of one class compare by the name's text, so nothing
#   outside needs the symbol (libNodeModel.so: about 250 lookups fewer).
# - Inline functions are hidden (VISIBILITY_INLINES_HIDDEN): every module that calls one has its
#   own copy, so none is looked up in the library (libNodeModel.so: 1,367 of its 3,102 symbols,
#   the node classes' inline virtual members). Static variables inside inline functions keep
#   their visibility and stay one per process.
# - Only its data symbols other than virtual tables and type information stay interposable (a
#   dynamic list written from its objects before each link, DataSymbols.cmake, in place of
#   -Bsymbolic-functions): the node classes have no key function, so their virtual tables and
#   type information are weak copies that the library's own constructors and type-information
#   objects looked up by name at every start (libNodeModel.so: 488 of its 490 lookups). A copy
#   in a program or another library does no harm: the tables hold only addresses, and
#   type-information objects compare by their names' text.
set(COBOL_LIBRARY_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/library-exports.map)
set(COBOL_DATA_SYMBOLS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/DataSymbols.cmake)
function(cobol_shared_library_exports target)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${COBOL_LIBRARY_EXPORTS_MAP}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${COBOL_LIBRARY_EXPORTS_MAP})
  set_target_properties(${target} PROPERTIES VISIBILITY_INLINES_HIDDEN ON COBOL_DATA_LIST ON)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}-data.list)
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${list}")
  # The static and object libraries it links are known at the end of the folder's CMakeLists.txt.
  # (A deferred call reads its arguments when it runs, so they are put in here.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _cobol_data_symbols [[${target}]] [[${list}]])")
endfunction()

# The objects and archives whose definitions end up in TARGET: its own objects and those of the
# static and object libraries it links, directly or through them.
function(_cobol_link_inputs target out)
  set(inputs "$<TARGET_OBJECTS:${target}>")
  set(seen "")
  get_target_property(pending ${target} LINK_LIBRARIES)
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND inputs "$<TARGET_FILE:${lib}>")
    elseif(type STREQUAL "OBJECT_LIBRARY")
      list(APPEND inputs "$<TARGET_OBJECTS:${lib}>")
    else()
      continue()  # a shared library keeps its own definitions
    endif()
    get_target_property(more ${lib} LINK_LIBRARIES)
    if(more)
      list(APPEND pending ${more})
    endif()
    get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  set(${out} "${inputs}" PARENT_SCOPE)
endfunction()

function(_cobol_data_symbols target list)
  _cobol_link_inputs(${target} inputs)
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOUTPUT=${list} "-DINPUTS=${inputs}"
            -P ${COBOL_DATA_SYMBOLS_SCRIPT}
    VERBATIM)
endfunction()

# A program names the C++ and C libraries first among the libraries it needs. The loader searches
# the libraries in that order for every symbol, and most look-ups at start are the C++ library's
# own (about 1,750 in a run of cobol-syntax): after ours they passed five of our libraries each.
# The C library comes next: every module looks up some of its functions (about 200 look-ups),
# which passed all our libraries too. No library of ours defines what these two do (templates of
# the C++ library aside, the same code), so nothing binds elsewhere. Not with the sanitizers,
# whose run-time library must come first.
if(NOT COBOL_SANITIZE AND NOT COBOL_FUZZ)
  add_link_options("$<$<AND:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>,$<LINK_LANGUAGE:CXX>>:LINKER:--push-state,--no-as-needed,-lstdc++,-lc,--pop-state>")
endif()

# Relative relocations packed (DT_RELR): most relocations of our libraries only add the load
# address to a word (the virtual tables, the pointers in the grammar tables), and packed they
# take a bit per word instead of 24 bytes each, so that the loader reads fewer pages at start
# (libNodeModel.so: 126 KiB of relocations become 7 KiB). Only where the linker and the C
# library know the form (binutils 2.38, glibc 2.36).
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" COBOL_LINKER_PACKS_RELATIVE_RELOCS)
if(COBOL_LINKER_PACKS_RELATIVE_RELOCS)
  add_link_options("LINKER:-z,pack-relative-relocs")
endif()

# cobol_program_names_its_libraries(<program>): the program names the libraries of the build it
# needs by their place, $ORIGIN/../lib/libX.so, and has no run path. With a run path the loader
# tries its directory for every library the program needs, the C++ and C libraries first, and
# before the directory itself ten subdirectories of it for processor-specific builds (about 22
# failing system calls at every start, a tenth of all). The linker cannot write such names, so
# the program is linked with a run path of one element per library a program may need, which
# name_libraries_by_origin.py then turns into the names of the needed-library entries. The
# libraries keep their plain names and their own run path: the program's loading them makes them
# known by those names to each other and to the plug-ins, so that the loader never searches for
# them. Called in the program's own folder (a step after the link is added there).
set(COBOL_PROGRAM_LIBRARIES CoreLib SettingsLib NodeModel DialectCore EmbedKit CobolDebugSymbols)
set(COBOL_NAME_LIBRARIES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/name_libraries_by_origin.py)
function(cobol_program_names_its_libraries program)
  set(names "")
  foreach(lib IN LISTS COBOL_PROGRAM_LIBRARIES)
    list(APPEND names "$ORIGIN/../lib/${CMAKE_SHARED_LIBRARY_PREFIX}${lib}${CMAKE_SHARED_LIBRARY_SUFFIX}")
  endforeach()
  list(JOIN names ":" run_path)
  set_target_properties(${program} PROPERTIES INSTALL_RPATH "${run_path}" BUILD_WITH_INSTALL_RPATH ON
                                              COBOL_NAMES_ITS_LIBRARIES ON)
  add_custom_command(TARGET ${program} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${COBOL_NAME_LIBRARIES_SCRIPT} $<TARGET_FILE:${program}>
    VERBATIM)
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${COBOL_NAME_LIBRARIES_SCRIPT})
endfunction()
