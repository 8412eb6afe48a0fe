# Every download from one command, in a fresh clone as in any checkout:
#
#   cmake -P cmake/dist.cmake
#
# installs the web page's npm packages as locked (npm ci), builds the Debian
# package, the Windows program and the web page in build/dist/, and writes
# dist/ anew:
#
#   trivelandoram_VERSION_ARCH.deb    the Debian package (dpkg -i)
#   trivelandoram-VERSION-win64.zip   the Windows program, its read-me and license, in its folder
#   trivelandoram-VERSION-web.zip     the page's folder, as a static server serves it
#   trivelandoram.html                the page in one file, to open from disk
#   SHA256SUMS                        the checksums of the four (sha256sum -c)
#
# The same commit gives the same bytes wherever, by whomever and under
# whatever umask and time zone it is built: everything is dated by the last
# commit (or by SOURCE_DATE_EPOCH where that is set; a tree without git
# history needs it).

cmake_minimum_required(VERSION 3.25)

get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(work "${source}/build/dist")
set(out "${source}/dist")

file(READ "${source}/CMakeLists.txt" lists)
if(NOT lists MATCHES "project\\(trivelandoram VERSION ([0-9.]+)")
  message(FATAL_ERROR "No project version in ${source}/CMakeLists.txt")
endif()
set(version "${CMAKE_MATCH_1}")

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_program(GIT git)
  if(GIT)
    execute_process(COMMAND "${GIT}" -C "${source}" log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  endif()
  if(NOT GIT OR failed OR NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The downloads are dated by the last commit, and ${source} has no git history: "
                        "set SOURCE_DATE_EPOCH (seconds since 1970).")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/build_jobs.cmake")
trivelandoram_build_jobs(jobs)
# What the tools print and how they sort does not depend on the builder.
set(ENV{LC_ALL} C)
set(ENV{TZ} UTC0)

foreach(tool npm python3)
  string(TOUPPER "${tool}" variable)
  find_program(${variable} ${tool})
  if(NOT ${variable})
    message(FATAL_ERROR "The downloads need ${tool} on PATH.")
  endif()
endforeach()

# Runs a command in the checkout; a failure ends the script.
function(step what)
  message(STATUS "dist: ${what}")
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${source}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE "${work}/out" "${work}/stage")
step("the web page's npm packages, as locked" "${NPM}" ci --no-audit --no-fund)

step("the Debian package: configure" "${CMAKE_COMMAND}" -S "${source}" --preset package -B "${work}/package")
step("the Debian package: build" "${CMAKE_COMMAND}" --build "${work}/package" --parallel ${jobs})
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB -B "${work}/out"
                WORKING_DIRECTORY "${work}/package" COMMAND_ERROR_IS_FATAL ANY)

step("the Windows zip: configure" "${CMAKE_COMMAND}" -S "${source}" --preset windows -B "${work}/windows")
step("the Windows zip: build" "${CMAKE_COMMAND}" --build "${work}/windows" --parallel ${jobs})
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G ZIP -B "${work}/out"
                WORKING_DIRECTORY "${work}/windows" COMMAND_ERROR_IS_FATAL ANY)

# The web build is made afresh, as in a fresh clone: nothing of an earlier
# configuration reaches it.
file(REMOVE_RECURSE "${work}/web" "${work}/emscripten")
step("the web page: configure" "${CMAKE_COMMAND}" -S "${source}" --preset web -B "${work}/emscripten"
     "-DTRIVELANDORAM_WEB_DIR=${work}/web" "-DTRIVELANDORAM_SINGLE_FILE=${work}/trivelandoram.html")
step("the web page: build" "${CMAKE_COMMAND}" --build "${work}/emscripten" --parallel ${jobs})

# The page's zip holds the files the web build lists as the page's
# (page_files.txt, which its service worker keeps too) and nothing else the
# folder may hold, in a folder named for the version, dated and ordered as
# the Windows zip (reproducible_zip.py).
set(web_name "trivelandoram-${version}-web")
file(STRINGS "${work}/emscripten/page_files.txt" page_files)
if(NOT "index.html" IN_LIST page_files OR NOT "sw.js" IN_LIST page_files)
  message(FATAL_ERROR "${work}/emscripten/page_files.txt lists no page: ${page_files}")
endif()
file(MAKE_DIRECTORY "${work}/stage/${web_name}")
foreach(name IN LISTS page_files)
  file(COPY_FILE "${work}/web/${name}" "${work}/stage/${web_name}/${name}")
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${work}/out/${web_name}.zip" --format=zip -- "${web_name}"
                WORKING_DIRECTORY "${work}/stage" COMMAND_ERROR_IS_FATAL ANY)
step("the web page's zip" "${PYTHON3}" "${source}/cmake/reproducible_zip.py" "${work}/out/${web_name}.zip"
     "$ENV{SOURCE_DATE_EPOCH}")
file(COPY_FILE "${work}/trivelandoram.html" "${work}/out/trivelandoram.html")

file(GLOB debs "${work}/out/*.deb")
set(downloads ${debs} "${work}/out/trivelandoram-${version}-win64.zip" "${work}/out/${web_name}.zip"
    "${work}/out/trivelandoram.html")
list(LENGTH debs deb_count)
if(NOT deb_count EQUAL 1)
  message(FATAL_ERROR "Expected one .deb in ${work}/out, found: ${debs}")
endif()

file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}")
set(sums "")
set(names "")
foreach(download IN LISTS downloads)
  get_filename_component(name "${download}" NAME)
  file(COPY_FILE "${download}" "${out}/${name}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
foreach(name IN LISTS names)
  file(SHA256 "${out}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${out}/SHA256SUMS" "${sums}")
message(STATUS "dist: ${out}\n${sums}")
