# The action functions of Dialect85Rules, linked into every grammar that includes the rule set.
add_library(cobol_dialect85_actions STATIC
  ${CMAKE_CURRENT_LIST_DIR}/RuleAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Conventions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Conditions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Procedure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExceptionHandlers.cpp)
target_include_directories(cobol_dialect85_actions PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
target_link_libraries(cobol_dialect85_actions PUBLIC cobol_frame)

# The golden-dump tests scan with the Siemens scanner over the tables of the test grammar.
if("grammars/siemens" IN_LIST COMPONENTS)
  file(GLOB d85_grammars ${CMAKE_CURRENT_LIST_DIR}/*.grammar ${CMAKE_CURRENT_LIST_DIR}/tests/*.grammar
       ${CMAKE_SOURCE_DIR}/grammars/siemens/SiemensData.grammar)
  cobol_grammar(cobol_dialect85_actions_test_grammar GRAMMAR ${CMAKE_CURRENT_LIST_DIR}/actions-tests/ActionsTest.grammar
                NAME d85test DEPENDS ${d85_grammars})
  target_link_libraries(cobol_dialect85_actions_test_grammar PUBLIC cobol_dialect85_actions cobol_dialect85_test_support)
  # Parsing fragments under a test goal and dumping the tree, for the three test programs.
  add_library(cobol_dialect85_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/test-support/ParseFixture.cpp
              ${CMAKE_CURRENT_LIST_DIR}/test-support/DialectActionStubs.cpp)
  target_link_libraries(cobol_dialect85_test_support PUBLIC cobol_dialect85_actions cobol_grammar_siemens)
  file(GLOB d85_action_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/actions-tests/*.cpp)
  cobol_test(dialect85_actions_tests SOURCES ${d85_action_tests}
             LIBS cobol_dialect85_actions_test_grammar cobol_dialect85_test_support)
  target_include_directories(dialect85_actions_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/actions-tests)
endif()
