# The program in a web page, built with Emscripten (the `web` preset): the
# same program, its console a terminal in the page (xterm.js), its report file
# in Emscripten's in-memory file system. The page is one static folder,
# TRIVELANDORAM_WEB_DIR: index.html, its style and icons, its modules bundled
# with xterm.js by esbuild, and the compiled program.
#
# Reads block through Asyncify, which needs no cross-origin isolation (a
# worker waiting on SharedArrayBuffer would) and runs in every current
# browser (JSPI does not yet, and Emscripten 3.1.6 predates it).

set(TRIVELANDORAM_WEB_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the web build puts the page")
set(trivelandoram_xterm "${CMAKE_SOURCE_DIR}/node_modules/@xterm/xterm")
if(NOT EXISTS "${trivelandoram_xterm}/lib/xterm.mjs" OR NOT EXISTS "${CMAKE_SOURCE_DIR}/node_modules/esbuild")
  message(FATAL_ERROR "The web page takes xterm.js and esbuild from node_modules, which has neither: "
                      "run `npm ci` in ${CMAKE_SOURCE_DIR} first.")
endif()

# Nothing but the program is built for the page.
set(TRIVELANDORAM_TESTS OFF)
set(TRIVELANDORAM_BENCH OFF)
set(TRIVELANDORAM_FUZZ OFF)
set(TRIVELANDORAM_STATIC OFF)

# Emscripten 3.1.6 compiles exceptions away (each throw aborts) unless asked.
foreach(layer ${TRIVELANDORAM_LAYERS})
  target_compile_options(${layer} PUBLIC -fexceptions)
endforeach()
# The picture of the cascade on the page calls the program's own text rule
# and cipher (app/web_cascade.h), and the teaching picture the worked
# arithmetic of a step's cells (app/web_steps.h), the section about the
# cipher a pass as its table (app/web_matrix.h), on memory they take from
# the module's heap: trivelandoram_web_exports, linked in CMakeLists.txt.
target_link_options(trivelandoram PRIVATE
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_trivelandoram_cascade,_trivelandoram_glyph,_trivelandoram_cell,_trivelandoram_halving,_trivelandoram_box,_trivelandoram_report,_trivelandoram_judge,_trivelandoram_verdict,_trivelandoram_exercise,_trivelandoram_pass_matrix]"
  -fexceptions
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=16384
  -sMODULARIZE
  -sEXPORT_NAME=createTrivelandoram
  -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=[ccall,FS]"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH
  -sFILESYSTEM)
set_target_properties(trivelandoram PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${TRIVELANDORAM_WEB_DIR}"
  # Emscripten's tools run on node, and find their modules there only when
  # told where Debian keeps them (a node that is not Debian's own looks
  # elsewhere).
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# The page's folder is made by cmake/page_build.mjs once the program and
# the icons are in it: the files copied as they are, the modules bundled by
# esbuild from the start module's import graph (a module added to web/ needs
# no list here), the service worker, and the list of the page's files,
# TRIVELANDORAM_PAGE_LIST, which the service worker, the web zip and the
# tests take. Then the single-file page, beside the folder (it is no file of
# the page's).
set(trivelandoram_page_copies
  web/index.html web/page.css web/teaching.css web/practice.css web/print.css web/icon.svg web/manifest.webmanifest node_modules/@xterm/xterm/css/xterm.css)
list(TRANSFORM trivelandoram_page_copies PREPEND "${CMAKE_SOURCE_DIR}/")
set(TRIVELANDORAM_PAGE_LIST "${CMAKE_BINARY_DIR}/page_files.txt" CACHE FILEPATH
    "Where the web build lists the files of the page's folder")

# The icons, rasterised from the one drawing web/icon.svg.
find_program(TRIVELANDORAM_RSVG_CONVERT rsvg-convert)
if(NOT TRIVELANDORAM_RSVG_CONVERT)
  message(FATAL_ERROR "The page's icons are rasterised from web/icon.svg by rsvg-convert: "
                      "install librsvg2-bin.")
endif()
find_program(TRIVELANDORAM_NODE node REQUIRED)
set(TRIVELANDORAM_SINGLE_FILE "${CMAKE_BINARY_DIR}/trivelandoram.html" CACHE FILEPATH
    "Where the web build writes the page in one self-contained file")
# The maskable icon fills its square, whatever the drawing leaves
# transparent, with the manifest's background colour.
file(READ "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" trivelandoram_manifest)
string(JSON trivelandoram_icon_background GET "${trivelandoram_manifest}" background_color)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS web/manifest.webmanifest)
set(trivelandoram_icons)
set(trivelandoram_built --built trivelandoram.js --built trivelandoram.wasm)
foreach(icon 192 512 512-maskable)
  string(REGEX MATCH "^[0-9]+" size "${icon}")
  set(background)
  if(icon MATCHES "maskable")
    set(background --background-color=${trivelandoram_icon_background})
  endif()
  add_custom_command(
    OUTPUT "${TRIVELANDORAM_WEB_DIR}/icon-${icon}.png"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${TRIVELANDORAM_WEB_DIR}"
    COMMAND "${TRIVELANDORAM_RSVG_CONVERT}" --width=${size} --height=${size} ${background}
            --output "${TRIVELANDORAM_WEB_DIR}/icon-${icon}.png" "${CMAKE_SOURCE_DIR}/web/icon.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/icon.svg"
    COMMENT "The page's icon of ${size} pixels"
    VERBATIM)
  list(APPEND trivelandoram_icons "${TRIVELANDORAM_WEB_DIR}/icon-${icon}.png")
  list(APPEND trivelandoram_built --built icon-${icon}.png)
endforeach()
list(TRANSFORM trivelandoram_page_copies PREPEND "--copy;" OUTPUT_VARIABLE trivelandoram_copy_args)

# Made on every build (esbuild takes a few hundred milliseconds); an
# unchanged page leaves every file as it was.
add_custom_target(web_page ALL
  COMMAND "${CMAKE_COMMAND}" "-DXTERM=${CMAKE_SOURCE_DIR}/node_modules/@xterm/xterm"
          "-DESBUILD=${CMAKE_SOURCE_DIR}/node_modules/esbuild" -P "${CMAKE_SOURCE_DIR}/cmake/web_check.cmake"
  COMMAND "${TRIVELANDORAM_NODE}" "${CMAKE_SOURCE_DIR}/cmake/page_build.mjs"
          --folder "${TRIVELANDORAM_WEB_DIR}" --list "${TRIVELANDORAM_PAGE_LIST}"
          --single "${TRIVELANDORAM_SINGLE_FILE}" --entry "${CMAKE_SOURCE_DIR}/web/start.js"
          --template "${CMAKE_SOURCE_DIR}/web/sw.js.in" ${trivelandoram_copy_args} ${trivelandoram_built}
  DEPENDS ${trivelandoram_icons}
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  COMMENT "The page in ${TRIVELANDORAM_WEB_DIR}, its service worker and the single-file page"
  VERBATIM)
add_dependencies(web_page trivelandoram)
