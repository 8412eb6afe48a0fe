#!/usr/bin/env node
// The page against the native program: each dialogue of the table is typed
// into the page in headless Chromium, and into the native program (built
// from the same commit) at a Linux UTF-8 pseudo-terminal. The terminal's
// stream and its screen, the report's bytes and the exit status must be the
// same.
//
// Usage: differential_test.js WEB_DIR NATIVE_BINARY. Exits 77 (skipped) where
// the web build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const [webDir, nativeBinary] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = h.requirePage(webDir);
h.skipUnless(nativeBinary && fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const ENTER = '\r';
const BACKSPACE = '\x7f';
const CTRL_C = '\x03';
const CTRL_D = '\x04';
const CTRL_U = '\x15';
const CTRL_W = '\x17';

// A whole dialogue: each answer typed once its prompt is on the screen.
function dialogue(mode, text, name) {
  const steps = [[MENU, mode + ENTER], [TEXT, text + ENTER], [NAME, name + ENTER]];
  if (mode === '3') steps.push([PAUSE, ENTER]);
  steps.push([CLOSING, ENTER]);
  return steps;
}

const LETTERS = 'aábcdeéfghijklmnoöpqrstuüvwxyz_ ';
const longText = Array.from({length: 250}, (_, i) => LETTERS[(i * 7) % LETTERS.length]).join('');

const CASES = [
  {name: 'mode 1', steps: dialogue('1', 'abc', 'abc.txt')},
  {name: 'mode 2', steps: dialogue('2', 'áfö', 'r.txt')},
  {name: 'mode 3, letters, blanks and what is no letter', steps: dialogue('3', 'a b_c árvíztűrő', 'r.txt')},
  {name: 'the empty text', steps: dialogue('3', '', 'empty.txt')},
  {name: 'more than 200 letters', steps: dialogue('3', longText, 'long.txt')},
  {name: 'the name asked again after an empty line',
   steps: [[MENU, '1' + ENTER], [TEXT, 'ab' + ENTER], [NAME, ENTER], [NAME, 'r.txt' + ENTER], [CLOSING, ENTER]]},
  {name: 'a menu number out of range, then 3',
   steps: [[MENU, '5' + ENTER], [MENU, '0' + ENTER], [MENU, ' +3 abc' + ENTER], ...dialogue('3', 'ab', 'r').slice(1)]},
  {name: 'a huge menu answer', steps: [[MENU, '99999999999' + ENTER]]},
  {name: 'an invalid menu answer', steps: [[MENU, '2a' + ENTER]]},
  {name: 'a name with accents', steps: dialogue('1', 'ab', 'szöveg és éjjel.txt')},
  {name: 'a name of 60 characters keeps 50', steps: dialogue('1', 'ab', 'ő'.repeat(30) + 'x'.repeat(30))},
  {name: 'a name in a folder that does not exist', steps: [[MENU, '1' + ENTER], [TEXT, 'ab' + ENTER],
                                                           [NAME, 'nincs/r.txt' + ENTER]]},
  {name: 'a name that is a folder', steps: [[MENU, '1' + ENTER], [TEXT, 'ab' + ENTER], [NAME, '.' + ENTER]]},
  {name: 'a name with markup and quotes', steps: dialogue('1', 'ab', '<img src=x onerror=alert(1)>"\'&.txt')},
  {name: 'a name one folder up', steps: dialogue('1', 'ab', '../fent.txt')},
  // A folder or a device: the page has none, and answers as the native run does.
  {name: 'a name that ends with a slash', steps: [[MENU, '1' + ENTER], [TEXT, 'ab' + ENTER], [NAME, 'dir/' + ENTER]]},
  {name: 'a name that is the full device', steps: [[MENU, '1' + ENTER], [TEXT, 'ab' + ENTER],
                                                   [NAME, '/dev/full' + ENTER]]},
  {name: 'a name that is the null device', steps: dialogue('1', 'ab', '/dev/null')},
  {name: 'Backspace over accented letters and over the line end it cannot cross',
   steps: [[MENU, '3' + ENTER], [TEXT, 'aéö' + BACKSPACE + BACKSPACE + 'bü' + ENTER],
           [NAME, 'szé' + BACKSPACE + BACKSPACE + BACKSPACE + BACKSPACE + 'név.txt' + ENTER],
           [PAUSE, ENTER], [CLOSING, ENTER]]},
  {name: 'Backspace across a wrapped row',
   steps: dialogue('1', 'a'.repeat(79) + 'bc' + BACKSPACE + BACKSPACE + BACKSPACE + 'z', 'r.txt')},
  {name: 'Ctrl-W erases a word, Ctrl-U the line',
   steps: [[MENU, '3' + ENTER], [TEXT, 'ab, cé_d  ' + CTRL_W + 'x' + CTRL_W + CTRL_W + 'öt' + ENTER],
           [NAME, 'rossz név' + CTRL_U + 'jó.txt' + ENTER], [PAUSE, ENTER], [CLOSING, ENTER]]},
  {name: 'Ctrl-D at the text and at the pause ends one read',
   steps: [[MENU, '3' + ENTER], [TEXT, 'ab' + CTRL_D + CTRL_D], [NAME, 'r.txt' + ENTER], [PAUSE, CTRL_D],
           [CLOSING, ENTER]]},
  {name: 'Ctrl-D at the menu ends the run', steps: [[MENU, CTRL_D]]},
  {name: 'Ctrl-D at the name ends the run', steps: [[MENU, '1' + ENTER], [TEXT, 'ab' + ENTER], [NAME, CTRL_D]]},
  // Once "ab" is on the screen: Linux drops an echo still pending at Ctrl-C.
  {name: 'Ctrl-C at the text', steps: [[MENU, '1' + ENTER], [TEXT, 'ab'], ['ab', CTRL_C]]},
  // A line holds 4095 bytes, as Linux's: the 4096th is echoed and dropped,
  // the line end taken. Long lines are pasted into the page (written at
  // once to the native terminal), which the line discipline takes alike.
  {name: 'a full line: 4095 blanks, then a 3 that is dropped',
   steps: [[MENU, ' '.repeat(4095) + '3' + ENTER, 'paste'], ['3\r\n', '3' + ENTER], ...dialogue('3', 'ab', 'r').slice(1)]},
  {name: 'a line one byte short of full takes its last byte',
   steps: [[MENU, ' '.repeat(4094) + '1' + ENTER, 'paste'], ...dialogue('1', 'ab', 'r').slice(1)]},
  {name: 'a full line: Backspace erases the last byte kept',
   steps: [[MENU, ' '.repeat(4095) + '3' + BACKSPACE + '2' + ENTER, 'paste'], ...dialogue('2', 'ab', 'r').slice(1)]},
  {name: 'a letter of two bytes where one is left keeps its first byte',
   steps: [[MENU, '1' + ENTER], [TEXT, ' '.repeat(4094) + 'é' + ENTER, 'paste'], [NAME, 'r.txt' + ENTER],
           [CLOSING, ENTER]]},
  {name: 'Ctrl-C at the pause leaves the report as far as written',
   steps: [[MENU, '3' + ENTER], [TEXT, 'abc' + ENTER], [NAME, 'r.txt' + ENTER], [PAUSE, CTRL_C]]},
];

const native = (steps) => h.runNative(nativeBinary, steps.map((step) => step.slice(0, 2)));

// The rows a plain 80-column terminal shows for `stream`: CR, LF, Backspace
// (reverse wrap-around, as the page has it), printable characters wrapping
// at the margin. Trailing blanks dropped, as the page's rows are read.
function render(stream) {
  const rows = [[]];
  let y = 0;
  let x = 0;
  for (const ch of stream) {
    if (ch === '\r') {
      x = 0;
    } else if (ch === '\n') {
      y += 1;
      rows[y] = rows[y] || [];
    } else if (ch === '\b') {
      if (x > 0) {
        x -= 1;
      } else if (y > 0) {
        y -= 1;
        x = 79;
      }
    } else {
      if (x === 80) {
        x = 0;
        y += 1;
        rows[y] = rows[y] || [];
      }
      while (rows[y].length < x) rows[y].push(' ');
      rows[y][x] = ch;
      x += 1;
    }
  }
  const text = rows.map((row) => row.join('').trimEnd());
  while (text.length > 0 && text[text.length - 1] === '') text.pop();
  return text;
}

async function main() {
  const server = await h.serve(webDir);
  const browser = await h.launchChromium(puppeteer);
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-downloads-'));
  const tally = new h.Tally();
  try {
    for (const testCase of CASES) {
      await tally.check(testCase.name, async () => {
        const expected = native(testCase.steps);
        const session = await h.PageSession.open(browser, server.url);
        for (const [shown, typed, how] of testCase.steps) {
          await session.waitFor(shown);
          if (how === 'paste') {
            await session.page.evaluate((data) => window.trivelandoramPage.terminal.input(data), typed);
          } else {
            await session.type(typed);
          }
        }
        const status = await session.ended();
        const transcript = await session.transcript();
        assert.strictEqual(transcript, expected.stream, 'the terminal\'s stream');
        assert.deepStrictEqual((await session.screenRows()).map((row) => row.trimEnd()), render(expected.stream),
                               'the terminal\'s screen');
        assert.strictEqual(status, expected.status, 'the exit status');
        const names = Object.keys(expected.files);
        const offered = await session.report(downloads);
        if (names.length === 0) {
          assert.strictEqual(offered, null, 'no report offered');
          assert.strictEqual(await session.page.$eval('#report-state', (p) => p.textContent),
                             'The report appears here once the run has written and closed it.',
                             'no report announced: none was created');
        } else {
          assert.strictEqual(names.length, 1);
          assert.ok(offered, 'a report offered');
          assert.strictEqual(path.normalize(offered.name), names[0], 'the report\'s name as typed');
          assert.ok(offered.bytes.equals(expected.files[names[0]]), 'the report\'s bytes');
          const complete = expected.status === 0;
          assert.strictEqual(offered.state.includes('incomplete'), !complete, offered.state);
          assert.strictEqual(offered.shownText, new TextDecoder('windows-1250').decode(offered.bytes));
        }
        await session.page.close();
      });
    }
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(downloads, {recursive: true, force: true});
  }
  tally.finish();
}

h.runMain(main);
