// What the page shows around the terminal of where the run is: the menu's
// choices as buttons while the program waits at the menu (shown where the
// terminal is narrower than its lines, page.css), the on-screen keys only
// while a run is on the terminal, and once a run is over, that Enter in the
// terminal starts a new run, which it then does. The terminal's bytes are
// the program's: a choice types its answer as a key would.

// `elements`: {choices, keys, next, again} (index.html's #menu-choices,
// #keys, #run-next and the Run again button); `terminal`: the xterm.js
// Terminal the runs of `runs` (run.js's Runs) are on.
export function installRunView(elements, {runs, terminal}) {
  const {choices, keys, next, again} = elements;
  const show = ({menu, over}) => {
    choices.hidden = !menu;
    keys.hidden = over;
    next.hidden = !over;
  };
  runs.on('started', () => show({menu: false, over: false}));
  runs.on('waiting', ({answer}) => show({menu: answer === 'menu', over: false}));
  runs.on('running', () => show({menu: false, over: false}));
  runs.on('ended', () => show({menu: false, over: true}));
  for (const button of choices.querySelectorAll('button[data-answer]')) {
    // The focus stays where it was, as with the on-screen keys.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => runs.input(`${button.dataset.answer}\r`));
  }
  terminal.onData((data) => {
    if (data === '\r' && runs.current && !runs.current.live && runs.current.state === 'ended') again.click();
  });
}
