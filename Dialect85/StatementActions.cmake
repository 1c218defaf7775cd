# The statement actions of Dialect85Rules, in the library of the rule set's actions.
target_sources(cobol_dialect85_actions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StatementsAD.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementsEI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementsMR.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementsSW.cpp)

# Golden trees of the statements, scanned with the Siemens scanner over the tables of a test
# grammar whose goal is a statement sequence.
if("grammars/siemens" IN_LIST COMPONENTS)
  file(GLOB d85stmt_grammars ${CMAKE_CURRENT_LIST_DIR}/*.grammar ${CMAKE_CURRENT_LIST_DIR}/tests/*.grammar
       ${CMAKE_CURRENT_LIST_DIR}/statements-tests/*.grammar ${CMAKE_SOURCE_DIR}/grammars/siemens/SiemensData.grammar)
  cobol_grammar(cobol_dialect85_statements_test_grammar
                GRAMMAR ${CMAKE_CURRENT_LIST_DIR}/statements-tests/StatementsTest.grammar
                NAME d85stmt DEPENDS ${d85stmt_grammars})
  target_link_libraries(cobol_dialect85_statements_test_grammar PUBLIC cobol_dialect85_actions cobol_dialect85_test_support)
  file(GLOB d85stmt_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/statements-tests/*.cpp)
  cobol_test(dialect85_statements_tests SOURCES ${d85stmt_tests}
             LIBS cobol_dialect85_statements_test_grammar cobol_dialect85_test_support)
  target_include_directories(dialect85_statements_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/statements-tests)
endif()

# The NIST acceptance check of the statement rules (COBOL_NIST_CORPUS=<corpus> to run it); built
# beside the tests, not registered with CTest.
if("grammars/siemens" IN_LIST COMPONENTS)
  add_executable(dialect85_statements_corpus
    ${CMAKE_CURRENT_LIST_DIR}/statements-tests/corpus/procedure_divisions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statements-tests/StatementParse.cpp)
  target_link_libraries(dialect85_statements_corpus PRIVATE cobol_dialect85_statements_test_grammar
    cobol_dialect85_test_support GTest::gtest GTest::gtest_main)
endif()
