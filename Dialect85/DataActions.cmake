# The data and environment division actions, in the rule set's action library.
target_sources(cobol_dialect85_actions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataDivision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Environment.cpp)

# Golden trees of data and environment divisions under a test grammar of their own.
if(TARGET cobol_dialect85_test_support)
  dialect85_grammar_tests(data data-tests DataTest.grammar d85data)
endif()
