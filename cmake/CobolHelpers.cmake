include(${CMAKE_CURRENT_LIST_DIR}/CobolLinking.cmake)

# cobol_test(NAME src... LIBS lib...): one GoogleTest executable, its cases registered with CTest.
function(cobol_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # testsupport/NistCorpus.h reads both: the corpus tests skip when COBOL_CORPUS_DIR is empty.
  # One variable per property: gtest_discover_tests splits a list value.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/testsupport)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "COBOL_CORPUS_DIR=${COBOL_CORPUS_PATH}"
               ENVIRONMENT_MODIFICATION "COBOL_SOURCE_DIR=set:${CMAKE_SOURCE_DIR}")
endfunction()

# cobol_sources(OUT dir): the .cpp files of a component folder and its sub-folders, tests excluded.
# Components that several people extend at once take their sources this way, so that adding a file
# needs no edit of a shared list.
function(cobol_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# cobol_folder_tests(prefix dir LIBS ...): one test program per tests/ folder below dir.
function(cobol_folder_tests prefix dir)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  list(FILTER tsrcs INCLUDE REGEX "/tests/")
  set(groups "")
  foreach(f IN LISTS tsrcs)
    get_filename_component(d ${f} DIRECTORY)
    # A sub-folder with a CMakeLists.txt of its own registers its tests itself.
    set(owned FALSE)
    get_filename_component(up ${d} DIRECTORY)
    while(NOT up STREQUAL dir)
      string(FIND "${up}" "${dir}/" below)
      if(NOT below EQUAL 0)
        break()
      endif()
      if(EXISTS ${up}/CMakeLists.txt)
        set(owned TRUE)
      endif()
      get_filename_component(up ${up} DIRECTORY)
    endwhile()
    if(NOT owned)
      list(APPEND groups ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(d IN LISTS groups)
    file(GLOB gsrcs CONFIGURE_DEPENDS ${d}/*.cpp)
    file(RELATIVE_PATH rel ${dir} ${d})
    string(REPLACE "/" "_" tag "${rel}")
    string(REPLACE "_tests" "" tag "${tag}")
    string(REPLACE "tests" "" tag "${tag}")
    if(tag STREQUAL "")
      set(name ${prefix}_tests)
    else()
      set(name ${prefix}_${tag}_tests)
    endif()
    cobol_test(${name} SOURCES ${gsrcs} LIBS ${T_LIBS})
    target_include_directories(${name} PRIVATE ${d})
  endforeach()
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/CobolGrammar.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CobolDialect.cmake)
