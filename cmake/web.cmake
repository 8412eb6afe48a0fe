# The program in a web page, built with Emscripten (the `web` preset): the
# same program, its console a terminal in the page (xterm.js), its report file
# in Emscripten's in-memory file system. The page is one static folder,
# TRIVELANDORAM_WEB_DIR: index.html, its modules, style and icon, xterm.js
# and the compiled program.
#
# Reads block through Asyncify, which needs no cross-origin isolation (a
# worker waiting on SharedArrayBuffer would) and runs in every current
# browser (JSPI does not yet, and Emscripten 3.1.6 predates it).

set(TRIVELANDORAM_WEB_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the web build puts the page")
set(trivelandoram_xterm "${CMAKE_SOURCE_DIR}/node_modules/@xterm/xterm")
if(NOT EXISTS "${trivelandoram_xterm}/lib/xterm.js")
  message(FATAL_ERROR "The web page takes xterm.js from node_modules, which has none: "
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
# and cipher (app/web_cascade.h), on memory it takes from the module's heap.
target_sources(trivelandoram PRIVATE app/web_cascade.h app/web_cascade.cc)
# The teaching picture's worked arithmetic of a step's cells (app/web_steps.h).
target_sources(trivelandoram PRIVATE app/web_steps.h app/web_steps.cc)
target_link_options(trivelandoram PRIVATE
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_trivelandoram_cascade,_trivelandoram_glyph,_trivelandoram_cell,_trivelandoram_halving]"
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

# The page's own files (web/), each module named: what the build puts beside
# the program. Add a new page file here.
set(TRIVELANDORAM_PAGE_FILES
  web/index.html
  web/page.css
  web/icon.svg
  web/main.js
  web/bytes.js
  web/columns.js
  web/follow_cursor.js
  web/language.js
  web/leave_guard.js
  web/line_discipline.js
  web/open_prompt.js
  web/probe.js
  web/program.js
  web/report_panel.js
  web/run.js
  web/run_view.js
  web/screen.js
  web/status.js
  web/terminal_keys.js
  web/terminal_protocol.js
  web/texts.js
  web/warm_up.js
  web/cascade_binding.js
  web/cascade_model.js
  web/cascade_picture.js
  web/cascade_actions.js
  web/cascade_texts.js
  web/share_link.js
  web/cascade_page.js
  web/cascade_panel.js
  web/cascade_table.js
  web/clipboard.js
  web/replay.js
  web/dialogue.js
  web/lifetime.js
  web/link_navigation.js
  web/messages.js
  web/report_utf8.js

  # The teaching picture.
  web/steps_binding.js
  web/step_explain.js
  web/pass_rows.js
  web/step_through.js
  web/pass_export.js
  web/code_chart.js
  web/teaching_texts.js
  web/cascade_teaching.js
  web/teaching.css
  web/print.css)
list(TRANSFORM TRIVELANDORAM_PAGE_FILES PREPEND "${CMAKE_SOURCE_DIR}/" OUTPUT_VARIABLE trivelandoram_page_paths)
# What the page takes of xterm.js: its script, the source map the script
# names, and its style.
set(trivelandoram_xterm_files
  "${trivelandoram_xterm}/lib/xterm.js" "${trivelandoram_xterm}/lib/xterm.js.map" "${trivelandoram_xterm}/css/xterm.css")

# Copied on every build.
add_custom_target(web_page ALL
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${TRIVELANDORAM_WEB_DIR}"
  COMMAND "${CMAKE_COMMAND}" "-DXTERM=${trivelandoram_xterm}" -P "${CMAKE_SOURCE_DIR}/cmake/web_check.cmake"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${trivelandoram_page_paths} ${trivelandoram_xterm_files}
          "${TRIVELANDORAM_WEB_DIR}"
  COMMENT "The page in ${TRIVELANDORAM_WEB_DIR}"
  VERBATIM)

# Offline and installable: the manifest, the icons rasterised from the one
# drawing web/icon.svg, the offline module, and last the service worker, whose
# list of files and cache name come from whatever the page's folder holds
# once every other file is in place. Then the single-file page, beside the
# folder (it is no file of the page's).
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
endforeach()
add_custom_target(web_offline ALL
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different
          "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" "${CMAKE_SOURCE_DIR}/web/icon.svg"
          "${CMAKE_SOURCE_DIR}/web/offline.js" "${CMAKE_SOURCE_DIR}/web/update_notice.js"
          "${TRIVELANDORAM_WEB_DIR}"
  COMMAND "${CMAKE_COMMAND}" "-DPAGE=${TRIVELANDORAM_WEB_DIR}" "-DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in"
          -P "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake"
  COMMAND "${TRIVELANDORAM_NODE}" "${CMAKE_SOURCE_DIR}/cmake/single_file.mjs"
          "${TRIVELANDORAM_WEB_DIR}" "${TRIVELANDORAM_SINGLE_FILE}"
  DEPENDS ${trivelandoram_icons}
  COMMENT "The service worker and the single-file page"
  VERBATIM)
add_dependencies(web_offline web_page trivelandoram)
