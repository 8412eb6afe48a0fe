# Writes the page's service worker, PAGE/sw.js, from TEMPLATE (web/sw.js.in)
# once every other file of the page's folder PAGE is in place:
#
#   cmake -DPAGE=folder -DTEMPLATE=web/sw.js.in -P cmake/service_worker.cmake
#
# The worker keeps every file of the folder but itself, each with its SHA-256,
# and names its cache by all of them and by its own code: whatever files the
# page consists of, any change to one gives a new cache, and an unchanged
# build gives the same bytes (sw.js is left untouched then).

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${PAGE}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "Usage: cmake -DPAGE=folder -DTEMPLATE=web/sw.js.in -P service_worker.cmake")
endif()
get_filename_component(PAGE "${PAGE}" ABSOLUTE)

file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${PAGE}" "${PAGE}/*")
list(REMOVE_ITEM names sw.js)
# Source maps are for developer tools, which fetch them from the server:
# kept offline they would be most of what a visitor downloads.
list(FILTER names EXCLUDE REGEX "\\.map$")
list(SORT names)
if(NOT "index.html" IN_LIST names)
  message(FATAL_ERROR "${PAGE} has no index.html: build the page first.")
endif()

file(SHA256 "${TEMPLATE}" code_sha256)
set(entries "")
set(listing "sw.js.in ${code_sha256}\n")
foreach(name IN LISTS names)
  # The names go into a JavaScript string as they are.
  if(name MATCHES "[\"\\\\\n\r\t]")
    message(FATAL_ERROR "${PAGE}/${name}: a file name the service worker cannot hold")
  endif()
  file(SHA256 "${PAGE}/${name}" sha256)
  list(APPEND entries "    {\"name\": \"${name}\", \"sha256\": \"${sha256}\"}")
  string(APPEND listing "${name} ${sha256}\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 version)
list(JOIN entries ",\n" entries)
set(TRIVELANDORAM_BUILD "{\n  \"version\": \"${version}\",\n  \"files\": [\n${entries}\n  ]\n}")
configure_file("${TEMPLATE}" "${PAGE}/sw.js" @ONLY)
