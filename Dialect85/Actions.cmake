# The action functions of Dialect85Rules, linked into every grammar that includes the rule set.
add_library(cobol_dialect85_actions STATIC
  ${CMAKE_CURRENT_LIST_DIR}/RuleAccess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Conventions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Conditions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefixedLiterals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Procedure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExceptionHandlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialectRules.cpp)
target_include_directories(cobol_dialect85_actions PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
target_link_libraries(cobol_dialect85_actions PUBLIC cobol_frame)

# A test grammar of the shared rules (GRAMMAR in FOLDER, tables NAME, target
# cobol_dialect85_KIND_test_grammar) and the golden-dump test program dialect85_KIND_tests of
# FOLDER, which scans with the COBOL-85 scanner over those tables. The test grammars take their
# symbol numbers from the Siemens data file; they link no Siemens library.
function(dialect85_grammar_tests kind folder grammar name)
  file(GLOB grammars ${CMAKE_CURRENT_SOURCE_DIR}/*.grammar ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.grammar
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.grammar ${CMAKE_SOURCE_DIR}/grammars/siemens/SiemensData.grammar)
  cobol_grammar(cobol_dialect85_${kind}_test_grammar GRAMMAR ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${grammar}
                NAME ${name} DEPENDS ${grammars})
  target_link_libraries(cobol_dialect85_${kind}_test_grammar PUBLIC cobol_dialect85_actions cobol_dialect85_test_support)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  cobol_test(dialect85_${kind}_tests SOURCES ${tests}
             LIBS cobol_dialect85_${kind}_test_grammar cobol_dialect85_test_support)
  target_include_directories(dialect85_${kind}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
endfunction()

if(TARGET cobol_scanner85)
  # Parsing fragments under a test goal and dumping the tree, for the three test programs.
  add_library(cobol_dialect85_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/test-support/ParseFixture.cpp
              ${CMAKE_CURRENT_LIST_DIR}/test-support/GoldenCases.cpp
              ${CMAKE_CURRENT_LIST_DIR}/test-support/DialectActionStubs.cpp)
  target_link_libraries(cobol_dialect85_test_support PUBLIC cobol_dialect85_actions cobol_scanner85 GTest::gtest)
  dialect85_grammar_tests(actions actions-tests ActionsTest.grammar d85test)
endif()
