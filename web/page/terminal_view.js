// The terminal on the page and what the visitor works it with: its keys
// (copy and paste as web terminals have them, Tab out once the run is
// over), the on-screen keys, Run again, the screen reader mode, its fixed
// size, the frame that follows its cursor, and the run's view around it
// (run_view.js).

import { followCursor } from '../terminal/follow_cursor.js';
import { keyAction } from '../terminal/keys.js';
import { installRunView } from './run_view.js';
import { mark } from '../base/marks.js';

const kKeys = {'enter': '\r', 'backspace': '\x7f', 'ctrl-d': '\x04', 'ctrl-c': '\x03'};

// The keys the page takes from the terminal, and what the terminal is typed.
function takeKeys(terminal, runs) {
  // Shift+Tab always, and Tab once the run has ended, move the focus on.
  terminal.attachCustomKeyEventHandler((event) => {
    const hasSelection = terminal.hasSelection();
    if (event.type !== 'keydown') return keyAction(event, {hasSelection, live: true}) === 'terminal';
    const action = keyAction(event, {hasSelection, live: runs.current?.live ?? false});
    if (action === 'copy') navigator.clipboard?.writeText(terminal.getSelection()).catch(() => {});
    return action === 'terminal';
  });
  terminal.onData((data) => runs.input(data));
}

// `page` as main.js makes it; `elements`: {frame, element, keys, again,
// reader, choices, next} (index.html's #terminal-frame, #terminal, #keys,
// #again, #reader, #menu-choices, #run-next).
export function installTerminal(page, elements) {
  const {terminal, runs, view, window} = page;
  takeKeys(terminal, runs);
  // The on-screen keys (shown where there is no keyboard): each types its
  // key, and leaves the focus where it was, so that a phone's keyboard stays up.
  for (const button of elements.keys.querySelectorAll('button')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => runs.input(kKeys[button.dataset.key]));
  }
  // A new run throws the current one away, and its report if not downloaded: asked first where that loses work.
  elements.again.addEventListener('click', () => {
    if (view.losesWork() && !window.confirm(page.texts.current.newRunAsk)) return;
    runs.start();
    terminal.focus();
  });
  elements.reader.addEventListener('change', (event) => {
    terminal.options.screenReaderMode = event.target.checked;
    terminal.focus();
    if (event.target.checked) view.announceWhere();
  });
  mark('open-begins');
  terminal.open(elements.element);
  mark('open-ends');
  // The terminal's own size, fixed: 80 columns and its scroll bar. A width
  // from the content would be computed anew at every row written.
  elements.element.style.width = `${terminal.element.scrollWidth}px`;
  elements.element.style.height = `${terminal.element.scrollHeight}px`;
  const follower = followCursor(terminal, elements.frame, () => {
    const keys = elements.keys.getBoundingClientRect();
    return keys.height > 0 ? Math.max(0, window.innerHeight - keys.top) : 0;
  });
  runs.on('running', () => follower.answered());
  installRunView({choices: elements.choices, keys: elements.keys, next: elements.next, again: elements.again},
                 {runs, terminal});
  terminal.focus();
}
