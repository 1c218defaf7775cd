# cobol_rule_set_actions(<target> [DEPENDS libs...])
#
# The action library of a shared rule set (a folder of DialectShared/): the .cpp files of the
# folder, tests excluded, as a static library that links the Dialect85 actions and the frame.
# A rule set whose actions are not written yet is an interface library, so that the dialects
# that will map its functions can name it already.
function(cobol_rule_set_actions target)
  cmake_parse_arguments(R "" "" "DEPENDS" ${ARGN})
  cobol_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
    target_link_libraries(${target} PUBLIC cobol_dialect85_actions cobol_frame ${R_DEPENDS})
  else()
    add_library(${target} INTERFACE)
  endif()
endfunction()

# cobol_plugin(<target> SOURCES src... [LIBS lib...])
#
# A dialect plug-in: a shared library in build/lib that exports exactly CobolSyntaxAnalysis,
# CobolCopyBookSyntaxAnalysis and CopybookExpansion (plugins/exports.map), with the frame and the
# libraries given, everything else hidden.
set(COBOL_PLUGIN_DIR ${CMAKE_CURRENT_LIST_DIR}/../plugins)
function(cobol_plugin target)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${P_SOURCES} ${COBOL_PLUGIN_DIR}/Exports.cpp)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
  target_link_libraries(${target} PRIVATE cobol_frame ${P_LIBS})
  if(TARGET cobol_crashreport)
    target_link_libraries(${target} PRIVATE cobol_crashreport)
  endif()
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${COBOL_PLUGIN_DIR}/exports.map)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${COBOL_PLUGIN_DIR}/exports.map")
  # Under clang's sanitizers the runtime lives in the executable, so a library has undefined
  # sanitizer symbols by design.
  if(NOT COBOL_FUZZ)
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()

# A plug-in without grammar tables: every analysis posts the diagnostic of a grammar not built
# (7060). DIALECT is the dialect's name, COPYBOOK_ENTRY the number of its copybook start symbol.
function(cobol_plugin_without_tables target dialect copybook_entry)
  cobol_plugin(${target} SOURCES ${COBOL_PLUGIN_DIR}/NoTables.cpp)
  target_compile_definitions(${target} PRIVATE PLUGIN_DIALECT="${dialect}" PLUGIN_COPYBOOK_ENTRY=${copybook_entry})
endfunction()

# cobol_dialect(<Name>
#   DIALECT <text>                 the dialect's name as the driver reports it ("Siemens", "ICL")
#   [DATA <grammar> GOLDEN <list>] the dialect's data file and its golden symbol-name list: test
#                                  <Name>GrammarDataMatchesItsGoldenList (Dialect85/tests/
#                                  dialect_data_test.py, which holds the dialect's facts by name)
#   [GRAMMAR <grammar>]            the whole grammar: tables cobol_grammar_<name>_tables; without
#                                  it the plug-in reports 7060 (COPYBOOK_ENTRY <n> then names the
#                                  copybook start symbol)
#   [SOURCES <cpp>...]             the dialect's own action functions, beside its tables
#   [ACTIONS <lib>...]             the action libraries of the rule sets its map names
#   [SCANNER <cpp>...]             its scanner variant (and lexer class, if it has a hook)
#   [LEXER <class> LEXER_HEADER <header>]   the lexer the plug-in runs
#   [PARSER <class> PARSER_HEADER <header>] the parser class (default CCobolParser)
#   [STATE <class> STATE_HEADER <header>]   the state of one analysis that its scanner and rules
#                                  share (frame/driver/DialectState.h; default none)
#   [CONFLICT_CHECK <grammar>]     a grammar whose Bison conflicts and scanner-steering points are
#                                  checked (test <Name>ConflictCheck, tools/grammar/dialect_check.py)
#   [PLUGIN <target>]              the plug-in's target (default Dialect<Name>)
#   [COMPILER_COMMANDS]            its sources carry compiler-command lines (`$` in the indicator
#                                  area), which the preprocessor reads (HP)
#   [LISTING_DIRECTIVES])          its sources carry the listing directives EJECT and SKIP1 to
#                                  SKIP3 on lines of their own, which the preprocessor takes as
#                                  comment lines (OSVS)
#
# <name> is the lower-case Name; the grammar's NAME (its C++ namespace) is <name> too. The
# plug-in links the dialect's tables, its scanner, the action libraries given and the frame,
# nothing else.
function(cobol_dialect name)
  cmake_parse_arguments(D "COMPILER_COMMANDS;LISTING_DIRECTIVES" "DIALECT;DATA;GOLDEN;GRAMMAR;LEXER;LEXER_HEADER;PARSER;PARSER_HEADER;STATE;STATE_HEADER;CONFLICT_CHECK;COPYBOOK_ENTRY;PLUGIN"
                        "SOURCES;ACTIONS;SCANNER" ${ARGN})
  string(TOLOWER ${name} lname)
  if(NOT D_DIALECT)
    set(D_DIALECT ${name})
  endif()
  if(NOT D_PLUGIN)
    set(D_PLUGIN Dialect${name})
  endif()

  if(D_DATA)
    get_filename_component(data ${D_DATA} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(golden ${D_GOLDEN} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME ${name}GrammarDataMatchesItsGoldenList
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/Dialect85/tests/dialect_data_test.py
              --dialect ${lname} --data ${data} --golden ${golden})
    set_tests_properties(${name}GrammarDataMatchesItsGoldenList PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
  endif()

  if(D_CONFLICT_CHECK)
    get_filename_component(check ${D_CONFLICT_CHECK} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    add_test(NAME ${name}ConflictCheck
      COMMAND ${Python3_EXECUTABLE} ${COBOL_GRAMMAR_TOOL_DIR}/dialect_check.py ${check} --bison ${BISON_EXECUTABLE})
    set_tests_properties(${name}ConflictCheck PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
  endif()

  if(NOT D_GRAMMAR)
    if(NOT D_COPYBOOK_ENTRY)
      message(FATAL_ERROR "cobol_dialect(${name}): a plug-in without GRAMMAR needs COPYBOOK_ENTRY")
    endif()
    cobol_plugin_without_tables(${D_PLUGIN} ${D_DIALECT} ${D_COPYBOOK_ENTRY})
    return()
  endif()

  # Every grammar file of the rule sets: the depfile names the ones included, this list only
  # makes the first build wait for them.
  file(GLOB_RECURSE rule_grammars ${CMAKE_SOURCE_DIR}/Dialect85/*.grammar ${CMAKE_SOURCE_DIR}/DialectShared/*.grammar
       ${CMAKE_SOURCE_DIR}/grammars/*.grammar ${CMAKE_CURRENT_SOURCE_DIR}/*.grammar)
  cobol_grammar(cobol_grammar_${lname}_tables GRAMMAR ${D_GRAMMAR} NAME ${lname} DEPENDS ${rule_grammars})
  if(D_SOURCES)
    target_sources(cobol_grammar_${lname}_tables PRIVATE ${D_SOURCES})
  endif()
  target_link_libraries(cobol_grammar_${lname}_tables PUBLIC cobol_frame ${D_ACTIONS})
  # The tables with the scanner: a dialect whose variant is all in a header has no source here.
  if(D_SCANNER)
    add_library(cobol_grammar_${lname} STATIC ${D_SCANNER})
    set(scope PUBLIC)
  else()
    add_library(cobol_grammar_${lname} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(cobol_grammar_${lname} ${scope} ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
  target_link_libraries(cobol_grammar_${lname} ${scope} cobol_grammar_${lname}_tables cobol_scanner85 cobol_frame)

  if(NOT D_LEXER OR NOT D_LEXER_HEADER)
    message(FATAL_ERROR "cobol_dialect(${name}): GRAMMAR needs LEXER and LEXER_HEADER")
  endif()
  set(NAME ${lname})
  set(DIALECT ${D_DIALECT})
  set(LEXER ${D_LEXER})
  if(D_COMPILER_COMMANDS)
    set(COMPILER_COMMANDS true)
  else()
    set(COMPILER_COMMANDS false)
  endif()
  if(D_LISTING_DIRECTIVES)
    set(LISTING_DIRECTIVES true)
  else()
    set(LISTING_DIRECTIVES false)
  endif()
  set(LEXER_HEADER ${D_LEXER_HEADER})
  if(D_PARSER)
    set(PARSER ${D_PARSER})
    set(PARSER_INCLUDE "#include \"${D_PARSER_HEADER}\"")
  else()
    set(PARSER CCobolParser)
    set(PARSER_INCLUDE "")
  endif()
  if(D_STATE)
    set(STATE_ARGUMENT ", ${D_STATE}")
    set(STATE_INCLUDE "#include \"${D_STATE_HEADER}\"")
  else()
    set(STATE_ARGUMENT "")
    set(STATE_INCLUDE "")
  endif()
  set(plugin_source ${CMAKE_CURRENT_BINARY_DIR}/${D_PLUGIN}.cpp)
  configure_file(${COBOL_PLUGIN_DIR}/DialectPlugin.cpp.in ${plugin_source} @ONLY)
  cobol_plugin(${D_PLUGIN} SOURCES ${plugin_source} LIBS cobol_grammar_${lname})
endfunction()
