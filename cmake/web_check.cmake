# Run by the web build before it makes the page: says what to do where
# node_modules has gone since the configure step.
if(NOT EXISTS "${XTERM}/lib/xterm.mjs" OR NOT EXISTS "${ESBUILD}/package.json")
  message(FATAL_ERROR "No xterm.js or esbuild in node_modules: run `npm ci` in the checkout, then build again.")
endif()
