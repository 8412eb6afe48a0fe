# Runs the include check (CHECK) on one scratch file per case, in the folder
# SCRATCH, which it removes again: climbing includes must fail the check,
# plain ones pass it.
#
#   cmake -DCHECK=include_check.cmake -DSCRATCH=folder -P include_check_test.cmake

cmake_minimum_required(VERSION 3.25)

set(refused
  "#include \"../run/program.h\""
  "#include \"io/../run/program.h\""
  "  #  include   \"./../app/main.cc\""
  "#include <../run/program.h>"
  "#include \"..\"")
set(passed
  "#include \"io/console.h\""
  "#include <string>"
  "#include \"io/console..h\""
  "// #include \"../run/program.h\", as a comment")

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(wrong "")
set(index 0)
foreach(verdict refused passed)
  foreach(line IN LISTS ${verdict})
    math(EXPR index "${index} + 1")
    set(file "${SCRATCH}/case_${index}.cc")
    file(WRITE "${file}" "// scratch\n${line}\nint x;\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DFILES=${file}" -P "${CHECK}"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(verdict STREQUAL "refused" AND status EQUAL 0)
      string(APPEND wrong "\n  passed, should be refused: ${line}")
    elseif(verdict STREQUAL "passed" AND NOT status EQUAL 0)
      string(APPEND wrong "\n  refused, should pass: ${line}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
if(wrong)
  message(FATAL_ERROR "The include check judged wrongly:${wrong}")
endif()
