# Helpers that give every target of the project the same settings.

# Warnings are errors where the project's own builds run (the dev and tsan presets, CI), never
# in a user's build, where a newer compiler's new warning must not stop the install.
set(TF_WARNINGS -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
if(TF_WERROR)
  list(APPEND TF_WARNINGS -Werror)
endif()
# GCC 12 reports -Wrestrict inside std::string concatenations at -O2 where no
# overlap can happen (GCC bug 105329); the warning is left out for that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TF_WARNINGS -Wno-restrict)
endif()

# tf_library(<name> SOURCES ... [DEPS ...])
# One static library per folder; includes are written from the project root.
function(tf_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TF_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# tf_executable(<name> SOURCES ... [DEPS ...])
function(tf_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TF_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# tf_test(<name> SOURCES ... [DEPS ...] [LABELS label] [ENVIRONMENT var=value]
#         [PROPERTIES name value ...])
# Every TEST becomes its own CTest entry, named "<name>.<Suite>.<Test>".
function(tf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ENVIRONMENT;PROPERTIES" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${TF_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    TF_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TF_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # gtest_discover_tests splits list values, so a test program takes one
  # label ("unit", "threads", "e2e", "gui") and at most one variable.
  list(GET ARG_LABELS 0 labels)
  if(WIN32)
    # Under Wine every start of a program costs a second: the program runs once, as one test
    # labelled "windows", instead of once for each of its tests.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "windows;${labels}" ${ARG_PROPERTIES})
    if(ARG_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    return()
  endif()
  # An empty ENVIRONMENT value would vanish from the list and take the next property's name
  # as its value (a RESOURCE_LOCK after it was lost that way): it is passed only when set.
  set(properties LABELS "${labels}")
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties} ${ARG_PROPERTIES})
  if(labels STREQUAL "threads")
    add_dependencies(tsan_tests ${name})
  endif()
endfunction()
