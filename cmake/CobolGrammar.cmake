# cobol_grammar(<target> GRAMMAR <file> [NAME <identifier>] [DEPENDS <included grammar files>...])
#
# Runs the grammar converter (tools/grammar/cobolgram.py, which runs Bison) on a grammar file and
# makes a static library <target> of the generated bundle: NAME_tables.cpp (Bison's tables, the
# side tables, symbol names, start table, expected-token lists, area-A list, keyword table and
# constants as one kit::GrammarData `NAME::grammar`) and NAME_actions.cpp (the generated
# action table: one wrapper per action number, called by the engine). Its include directory holds
# NAME_symbols.h and NAME_grammar.h.
# NAME defaults to the file's stem. A conflict beyond the grammar's %expect counts fails the build
# with Bison's counterexamples.
set(COBOL_GRAMMAR_TOOL_DIR ${CMAKE_CURRENT_LIST_DIR}/../tools/grammar)

function(cobol_grammar target)
  cmake_parse_arguments(G "" "GRAMMAR;NAME" "DEPENDS" ${ARGN})
  if(NOT G_GRAMMAR)
    message(FATAL_ERROR "cobol_grammar(${target}): GRAMMAR is required")
  endif()
  get_filename_component(grammar ${G_GRAMMAR} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT G_NAME)
    get_filename_component(G_NAME ${grammar} NAME_WE)
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_generated)
  set(tool ${COBOL_GRAMMAR_TOOL_DIR}/cobolgram.py)
  file(GLOB tool_sources ${COBOL_GRAMMAR_TOOL_DIR}/*.py)
  set(generated ${out}/${G_NAME}_tables.cpp ${out}/${G_NAME}_actions.cpp
                ${out}/${G_NAME}_symbols.h ${out}/${G_NAME}_grammar.h)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND Python3::Interpreter ${tool} ${grammar} --name ${G_NAME} --out ${out}
            --bison ${BISON_EXECUTABLE} --depfile ${out}/${G_NAME}.d
    DEPENDS ${grammar} ${G_DEPENDS} ${tool_sources}
    DEPFILE ${out}/${G_NAME}.d
    COMMENT "Converting grammar ${G_NAME}"
    VERBATIM)
  add_library(${target} STATIC ${out}/${G_NAME}_tables.cpp ${out}/${G_NAME}_actions.cpp)
  target_include_directories(${target} PUBLIC ${out} ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
  target_link_libraries(${target} PUBLIC cobol_kit)
endfunction()

# The converter's own tests (python unittest), once per build tree.
if(NOT TEST grammar_converter)
  add_test(NAME grammar_converter
           COMMAND Python3::Interpreter -m unittest -q test_cobolgram
           WORKING_DIRECTORY ${COBOL_GRAMMAR_TOOL_DIR})
  set_tests_properties(grammar_converter PROPERTIES ENVIRONMENT "BISON=${BISON_EXECUTABLE};PYTHONDONTWRITEBYTECODE=1")
endif()
