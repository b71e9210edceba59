# Run by ctest before the tests (tests/CMakeLists.txt, tolvexan_add_test ... GROUPED): lists the
# tests of one executable and adds one ctest test for each plain suite (TEST and TEST_F), named
# "<Suite>.*", that runs the suite's tests in one process. Parameterised tests (their names hold a
# "/") and those EXCLUDE names (a gtest filter: patterns with * and ?, joined by ":") are left to
# gtest_discover_tests, a ctest test each.

# The gtest filter pattern Pattern as a regular expression of a whole name.
function(tolvexan_filter_regex pattern out)
  string(REGEX REPLACE "([][.+^$(){}|\\\\])" "\\\\\\1" regex "${pattern}")
  string(REPLACE "*" ".*" regex "${regex}")
  string(REPLACE "?" "." regex "${regex}")
  set(${out} "^${regex}$" PARENT_SCOPE)
endfunction()

function(tolvexan_list_suite_groups)
  cmake_parse_arguments(ARG "" "EXECUTABLE;EXECUTOR;EXCLUDE;PROPERTIES;CTEST_FILE" "" ${ARGN})
  execute_process(
    COMMAND ${ARG_EXECUTOR} "${ARG_EXECUTABLE}" --gtest_list_tests
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${ARG_EXECUTABLE} failed (${result}):\n${listing}")
  endif()

  set(excluded)
  string(REPLACE ":" ";" patterns "${ARG_EXCLUDE}")
  foreach(pattern IN LISTS patterns)
    if(pattern)
      tolvexan_filter_regex("${pattern}" regex)
      list(APPEND excluded "${regex}")
    endif()
  endforeach()

  # "Suite." then "  Test" lines, each maybe followed by "  # GetParam() = ...".
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  (.+)$" AND suite)
      set(full "${suite}.${CMAKE_MATCH_1}")
      if(full MATCHES "/")
        continue()
      endif()
      set(keep TRUE)
      foreach(regex IN LISTS excluded)
        if(full MATCHES "${regex}")
          set(keep FALSE)
        endif()
      endforeach()
      if(keep)
        if(NOT suite IN_LIST suites)
          list(APPEND suites "${suite}")
          set(tests_${suite})
        endif()
        list(APPEND tests_${suite} "${full}")
      endif()
    endif()
  endforeach()

  set(content "")
  foreach(suite IN LISTS suites)
    list(JOIN tests_${suite} ":" filter)
    set(name "${suite}.*")
    string(APPEND content "add_test([==[${name}]==]")
    foreach(word IN LISTS ARG_EXECUTOR ARG_EXECUTABLE)
      string(APPEND content " [==[${word}]==]")
    endforeach()
    string(APPEND content " [==[--gtest_filter=${filter}]==])\n")
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES")
    foreach(word IN LISTS ARG_PROPERTIES)
      string(APPEND content " [==[${word}]==]")
    endforeach()
    string(APPEND content ")\n")
  endforeach()
  file(WRITE "${ARG_CTEST_FILE}" "${content}")
endfunction()
