# The data and environment division actions, in the rule set's action library.
target_sources(cobol_dialect85_actions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DataDivision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Environment.cpp)

# Golden trees of data and environment divisions under a test grammar of their own.
if("grammars/siemens" IN_LIST COMPONENTS)
  file(GLOB d85_data_grammars ${CMAKE_CURRENT_LIST_DIR}/*.grammar ${CMAKE_CURRENT_LIST_DIR}/tests/*.grammar
       ${CMAKE_CURRENT_LIST_DIR}/data-tests/*.grammar ${CMAKE_SOURCE_DIR}/grammars/siemens/SiemensData.grammar)
  cobol_grammar(cobol_dialect85_data_test_grammar GRAMMAR ${CMAKE_CURRENT_LIST_DIR}/data-tests/DataTest.grammar
                NAME d85data DEPENDS ${d85_data_grammars})
  target_link_libraries(cobol_dialect85_data_test_grammar PUBLIC cobol_dialect85_actions cobol_dialect85_test_support)
  file(GLOB d85_data_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data-tests/*.cpp)
  cobol_test(dialect85_data_tests SOURCES ${d85_data_tests}
             LIBS cobol_dialect85_data_test_grammar cobol_dialect85_test_support)
  target_include_directories(dialect85_data_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/data-tests)
endif()
