# The statement actions of Dialect85Rules, in the library of the rule set's actions.
target_sources(cobol_dialect85_actions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StatementsAD.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementsEI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementsMR.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementsSW.cpp)

# Golden trees of the statements, scanned with the COBOL-85 scanner over the tables of a test
# grammar whose goal is a statement sequence.
if(TARGET cobol_dialect85_test_support)
  dialect85_grammar_tests(statements statements-tests StatementsTest.grammar d85stmt)
endif()

# The NIST acceptance check of the statement rules (COBOL_NIST_CORPUS=<corpus> to run it); built
# beside the tests, not registered with CTest.
if(TARGET cobol_dialect85_test_support)
  add_executable(dialect85_statements_corpus
    ${CMAKE_CURRENT_LIST_DIR}/statements-tests/corpus/procedure_divisions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statements-tests/StatementParse.cpp)
  target_link_libraries(dialect85_statements_corpus PRIVATE cobol_dialect85_statements_test_grammar
    cobol_dialect85_test_support GTest::gtest GTest::gtest_main)
endif()
