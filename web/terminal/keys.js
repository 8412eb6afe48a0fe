// Which keys the page takes from the terminal before xterm.js sees them, as
// web terminals do: the copy and paste keys, and Tab where it moves the
// focus on.

// What a keydown in the terminal does:
//   'copy'      copy the terminal's selection (the run goes on)
//   'paste'     leave it to the browser, which pastes into the terminal
//   'leave'     leave it to the browser, which moves the focus on
//   'terminal'  xterm.js takes it (a key typed to the program)
// `hasSelection`: text is selected in the terminal; `live`: a run is on it.
export function keyAction(event, {hasSelection, live}) {
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const command = event.ctrlKey || event.metaKey;
  if (command && !event.altKey && key === 'c' && hasSelection) return 'copy';
  if (command && !event.altKey && key === 'v') return 'paste';
  if (key === 'Tab' && (event.shiftKey || !live)) return 'leave';
  return 'terminal';
}
