# The number of build jobs follows CMAKE_BUILD_PARALLEL_LEVEL, and no preset
# fixes one: a build or test preset's "jobs" would outrank the environment
# (CMAKE_BUILD_PARALLEL_LEVEL, CTEST_PARALLEL_LEVEL), in a workflow too.
#
#   cmake -DPRESETS=CMakePresets.json -P build_jobs_test.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/build_jobs.cmake")

set(wrong "")
cmake_host_system_information(RESULT processors QUERY NUMBER_OF_LOGICAL_CORES)
# The environment's value, and what a script builds with under it.
set(cases "3=3" "12=12" "=${processors}" "0=${processors}" "many=${processors}")
foreach(case IN LISTS cases)
  string(REPLACE "=" ";" parts "${case}=")
  list(GET parts 0 level)
  list(GET parts 1 expected)
  set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} "${level}")
  trivelandoram_build_jobs(jobs)
  if(NOT jobs STREQUAL expected)
    string(APPEND wrong "  CMAKE_BUILD_PARALLEL_LEVEL=\"${level}\" gives ${jobs} jobs, not ${expected}\n")
  endif()
endforeach()
unset(ENV{CMAKE_BUILD_PARALLEL_LEVEL})
trivelandoram_build_jobs(jobs)
if(NOT jobs STREQUAL processors)
  string(APPEND wrong "  unset, CMAKE_BUILD_PARALLEL_LEVEL gives ${jobs} jobs, not ${processors}\n")
endif()

file(READ "${PRESETS}" presets)
foreach(kind buildPresets testPresets)
  string(JSON count LENGTH "${presets}" ${kind})
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON name GET "${presets}" ${kind} ${index} name)
    if(kind STREQUAL buildPresets)
      string(JSON jobs ERROR_VARIABLE absent GET "${presets}" ${kind} ${index} jobs)
    else()
      string(JSON jobs ERROR_VARIABLE absent GET "${presets}" ${kind} ${index} execution jobs)
    endif()
    if(NOT absent)
      string(APPEND wrong "  the ${kind} entry \"${name}\" fixes jobs at ${jobs}\n")
    endif()
  endforeach()
endforeach()

if(wrong)
  message(FATAL_ERROR "Build and test jobs:\n${wrong}")
endif()
