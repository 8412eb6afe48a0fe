// A visitor's words (a report's name, a text, what was copied, a link) in
// the page's sentences, isolated (FSI … PDI) in both languages, so that a
// name or text holding a right-to-left override (U+202E) cannot turn the
// page's own words around it. Every sentence of the merged tables that takes
// arguments is in one of the two lists below: one taking a visitor's words
// cannot be added unnoticed.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kTexts } from '../../web/page/texts.js';

const kOverride = 'r.txt\u202E1250 page';
const isolated = (words) => `\u2068${words}\u2069`;

// key -> the call of it with `words` where the visitor's words go.
const kVisitorWords = {
  reportUnreadable: (f, words) => f(words),
  reportLink: (f, words) => f(words, 1250),
  reportNotice: (f, words) => f(words),
  reportNoticeIncomplete: (f, words) => f(words),
  reportUtf8: (f, words) => f(words, 1250),
  stoppedAt: (f, words) => f({character: '\u202E', kept: words, dropped: words}),
  stoppedFull: (f, words) => f({dropped: words}),
  copied: (f, words) => f(words),
  copyRefused: (f, words) => f(words),
  shared: (f, words) => f(words),
  teachCopied: (f, words) => f(words),
  teachCopyRefused: (f, words) => f(words),
  practiceWorksheetSeed: (f, words) => f(words),
};
// Sentences whose arguments are the page's or the program's own: numbers,
// letters of the alphabet (a result, an exercise), the program's status and
// error, the page's own reasons and verdicts, a fixed file name, the
// section about the cipher's fixed example.
const kOwnWords = ['failed', 'interrupted', 'loadFailed', 'undoes', 'letterCount', 'explainEncoding', 'explainDecoding',
  'explainText', 'explainStart', 'teachCellWorked', 'teachCellUntouched', 'teachRowSentence', 'teachCellRead', 'teachCellStart',
  'teachStartSentence', 'teachUndoes', 'teachHalvingWorked', 'teachChartMarked', 'teachPaceSeconds', 'teachStepShown',
  'teachDownloaded', 'practiceStep', 'practiceGridCaption', 'practiceField', 'practiceHintFor', 'practiceShowFor',
  'practiceHintAmount', 'practiceHintSum', 'practiceCellSaid', 'practiceStepDone', 'practiceShownCell', 'practiceStarted',
  'practiceTally', 'practiceTallySlips', 'practiceWorksheetHeading', 'practiceWorksheetTask', 'practiceKeyResult',
  'practiceRowStep', 'boxCount', 'boxStopped', 'boxShareRefused', 'boxAnnounce', 'aboutCipherCaption',
  'aboutCipherColumn', 'aboutCipherResultCell', 'aboutCipherWorked', 'teachCellHidden',
  'glossMenu', 'glossText', 'glossName', 'teachWheelSentence', 'teachWheelMiddle',
  'teachHalvingSentence', 'teachHalvingLifted', 'teachHalvingDivided'];

test('every sentence that takes a visitor\'s words isolates them, in both languages', () => {
  for (const [language, texts] of Object.entries(kTexts)) {
    const taking = Object.keys(texts).filter((key) => typeof texts[key] === 'function').sort();
    assert.deepEqual(taking, [...Object.keys(kVisitorWords), ...kOwnWords].sort(), `${language}: every sentence listed`);
    for (const [key, call] of Object.entries(kVisitorWords)) {
      const sentence = call(texts[key], kOverride);
      assert.ok(sentence.includes(isolated(kOverride)), `${language} ${key}: ${JSON.stringify(sentence)}`);
      // Outside the isolates, no override, embedding or isolate left open.
      const outside = sentence.replaceAll(/\u2068[^\u2068\u2069]*\u2069/g, '');
      assert.doesNotMatch(outside, /[\u202A-\u202E\u2066-\u2069]/, `${language} ${key}: ${JSON.stringify(sentence)}`);
    }
  }
});
