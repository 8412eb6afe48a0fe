# Run by the web build before it copies xterm.js: says what to do where
# node_modules has gone since the configure step.
if(NOT EXISTS "${XTERM}/lib/xterm.js")
  message(FATAL_ERROR "No xterm.js in node_modules: run `npm ci` in the checkout, then build again.")
endif()
