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
