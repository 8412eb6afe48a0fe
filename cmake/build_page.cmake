# The web page for the browser tests of the default build: target `page`, a
# step of the test command (cmake --workflow --preset default).
#
#   cmake -DSOURCE=CHECKOUT [-DWARNINGS_AS_ERRORS=ON] -P cmake/build_page.cmake
#
# Where its tools are there, it installs npm's packages as locked (npm ci,
# again only when package-lock.json is newer than what npm installed) and
# builds the web preset, as `npm ci && cmake --preset web && cmake --build
# --preset web` would, into build/emscripten and build/web, where the browser
# tests look. Where one is missing, or npm cannot install, it says so and
# builds nothing: the browser tests then skip, and the test command's last
# step names them and what they need.

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE}")
  message(FATAL_ERROR "Usage: cmake -DSOURCE=CHECKOUT -P cmake/build_page.cmake")
endif()

set(missing "")
foreach(tool_and_package emcc:emscripten rsvg-convert:librsvg2-bin node:nodejs npm:npm)
  string(REPLACE ":" ";" tool_and_package "${tool_and_package}")
  list(GET tool_and_package 0 tool)
  list(GET tool_and_package 1 package)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    list(APPEND missing "${tool} (Debian package ${package})")
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(STATUS "page: not built, for want of ${missing}: the browser tests will be skipped")
  return()
endif()

set(installed "${SOURCE}/node_modules/.package-lock.json")
if(NOT EXISTS "${installed}" OR "${SOURCE}/package-lock.json" IS_NEWER_THAN "${installed}")
  message(STATUS "page: npm's packages, as locked (npm ci)")
  execute_process(COMMAND "${found_npm}" ci --no-audit --no-fund WORKING_DIRECTORY "${SOURCE}" RESULT_VARIABLE failed)
  if(failed)
    message(STATUS "page: not built, npm ci failed: the browser tests will be skipped")
    return()
  endif()
endif()

if(NOT EXISTS "${SOURCE}/build/emscripten/CMakeCache.txt")
  set(warnings "")
  if(WARNINGS_AS_ERRORS)
    set(warnings -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" --preset web ${warnings}
                  WORKING_DIRECTORY "${SOURCE}" COMMAND_ERROR_IS_FATAL ANY)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/build_jobs.cmake")
trivelandoram_build_jobs(jobs)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${SOURCE}/build/emscripten" --parallel ${jobs}
                COMMAND_ERROR_IS_FATAL ANY)
