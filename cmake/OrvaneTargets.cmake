# Helpers that give every folder the same library, warning and test setup.

set(ORVANE_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wsuggest-override)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # gcc's -Wsuggest-override has a clang spelling of its own
  list(REMOVE_ITEM ORVANE_WARNINGS -Wsuggest-override)
  list(APPEND ORVANE_WARNINGS -Winconsistent-missing-override)
endif()
if(ORVANE_WERROR)
  list(APPEND ORVANE_WARNINGS -Werror)
endif()

# orvane_warnings(target): the project's warning set on one target.
function(orvane_warnings target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${ORVANE_WARNINGS}>)
endfunction()

# orvane_library(name [WHOLE_ARCHIVE] DEPS a b ...): one static library from every source file of the
# calling folder. Includes are written from the repository root ("engine/core/RefObject.h").
# WHOLE_ARCHIVE: the folder holds objects that enter themselves in lists from static constructors
# nothing else references (map-object kinds, spells), so every program links all of its objects.
function(orvane_library name)
  cmake_parse_arguments(ARG "WHOLE_ARCHIVE" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    # A folder whose code is still to come: its dependants already link it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  if(ARG_WHOLE_ARCHIVE)
    add_library(${name}_objects STATIC ${sources})
    target_include_directories(${name}_objects PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_objects PUBLIC ${ARG_DEPS})
    orvane_warnings(${name}_objects)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  orvane_warnings(${name})
endfunction()

# orvane_test(name DEPS a b ...): one GoogleTest program from every test source of the
# calling folder, each test registered with CTest.
function(orvane_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} orvane_testsupport GTest::gtest GTest::gtest_main)
  orvane_warnings(${name})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       # one value per property: a list would be split into separate arguments here
                       PROPERTIES ENVIRONMENT "ORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                                  ENVIRONMENT_MODIFICATION "ORVANE_BINARY_DIR=set:${PROJECT_BINARY_DIR}")
endfunction()
