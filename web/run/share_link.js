// The link that replays a run: its answers in the page's fragment, which
// never reaches a server, as #mode=3&text=abc&name=abc.txt, with the step
// the picture shows beside them (&step=4) where a teacher's link opens at one.
//
// What a fragment holds is only ever typed into the terminal as text: a
// fragment with a control character (an Enter, a Ctrl-C) would be keys, so
// it is refused, as is one the program could not take as typed answers.

import { kMaxLetters } from './protocol.js';

// The program keeps at most kMaxLetters letters and 50 characters of a
// name; a link holds at most twice that, so that typing it out stays short.
export const kMaxTextChars = 2 * kMaxLetters;
export const kMaxNameChars = 100;
const kKeys = ['mode', 'text', 'name'];

const isControl = (text) => /[\u0000-\u001f\u007f-\u009f]/u.test(text);

// The fragment's fields, decoded; null where its percent-encoding is broken.
function fieldsOf(fragment) {
  const fields = new Map();
  for (const part of fragment.split('&')) {
    if (part === '') continue;
    const at = part.indexOf('=');
    const key = at < 0 ? part : part.slice(0, at);
    let value;
    try {
      value = decodeURIComponent(at < 0 ? '' : part.slice(at + 1));
    } catch (error) {
      return null;
    }
    if (!fields.has(key)) fields.set(key, value);  // the first of a repeated key
  }
  return fields;
}

// What `hash` (location.hash, with or without its "#") asks for:
//   null                    no replay: no fragment, or one that names none
//                           of mode, text and name (an anchor)
//   {answers: {mode, text, name}}   a run to replay: mode 1..3 (a number),
//                           text and name as they are to be typed
//   {refused: reason}       a replay that cannot be played, reason one of
//                           'encoding', 'mode', 'noText', 'noName',
//                           'longText', 'longName', 'control'
// Never throws.
export function parseShareLink(hash) {
  const fragment = String(hash ?? '').replace(/^#/, '');
  if (!/(^|&)(mode|text|name)(=|&|$)/.test(fragment)) return null;
  const fields = fieldsOf(fragment);
  if (fields === null) return {refused: 'encoding'};
  const mode = fields.get('mode');
  if (mode === undefined || !/^[123]$/.test(mode)) return {refused: 'mode'};
  const text = fields.get('text');
  const name = fields.get('name');
  if (text === undefined) return {refused: 'noText'};
  if (name === undefined || name === '') return {refused: 'noName'};
  if (isControl(text) || isControl(name)) return {refused: 'control'};
  if (Array.from(text).length > kMaxTextChars) return {refused: 'longText'};
  if (Array.from(name).length > kMaxNameChars) return {refused: 'longName'};
  return {answers: {mode: Number(mode), text, name}};
}

// The fragment of `answers` ({mode, text, name}) at the step `step` (a
// whole number, or null for none): "#mode=…&text=…&name=…&step=…", which
// parseShareLink() reads back as the same answers and stepOfFragment() as
// the same step. The one format of the page's links: the Share button and
// the address written for a step both give it.
export function formatShareLink({mode, text, name}, step = null) {
  const values = {mode: String(mode), text, name};
  return withStep('#' + kKeys.map((key) => `${key}=${encodeURIComponent(values[key])}`).join('&'), step);
}

// The step a fragment asks to open at ("step=4" among its fields): a whole
// number, or null where there is none or it is no whole number.
export function stepOfFragment(hash) {
  for (const part of String(hash ?? '').replace(/^#/, '').split('&')) {
    const match = /^step=(\d{1,4})$/.exec(part);
    if (match) return Number(match[1]);
    if (part.startsWith('step=')) return null;
  }
  return null;
}

// `hash` with its step field set to `shown` (null: removed), every other
// field as it was: "#mode=3&text=abc&name=r.txt&step=4".
export function withStep(hash, shown) {
  const parts = String(hash ?? '').replace(/^#/, '').split('&').filter((part) => part !== '' && !part.startsWith('step='));
  if (shown !== null) parts.push(`step=${shown}`);
  return parts.length > 0 ? `#${parts.join('&')}` : '';
}
