// The text of a PDF as Chromium prints it (Skia's PDF: objects in the
// open, content and fonts deflated, each font a Type0 font with a
// ToUnicode map, text shown as hex glyph strings), page by page and line by
// line: enough to compare two printouts by what they say, not a general
// PDF reader. Throws where the file is not such a PDF.
'use strict';

const zlib = require('zlib');

// Every object of `bytes` (a Buffer): Map(number -> {dict, stream}), the
// dictionary as text, the stream (inflated where deflated) or null.
function objectsOf(bytes) {
  const text = bytes.toString('latin1');
  const objects = new Map();
  const header = /(\d+) 0 obj\s*/g;
  for (let match = header.exec(text); match; match = header.exec(text)) {
    const start = header.lastIndex;
    const end = text.indexOf('endobj', start);
    const streamAt = text.indexOf('stream', start);
    let dict = text.slice(start, end);
    let stream = null;
    if (streamAt >= 0 && streamAt < end) {
      dict = text.slice(start, streamAt);
      const dataAt = streamAt + 'stream'.length + (text[streamAt + 6] === '\r' ? 2 : 1);
      const length = /\/Length (\d+)(?!\s+\d+\s+R)/.exec(dict);
      const dataEnd = length ? dataAt + Number(length[1]) : text.indexOf('endstream', dataAt);
      stream = bytes.subarray(dataAt, dataEnd);
      if (/\/Filter\s*\/FlateDecode/.test(dict)) stream = zlib.inflateSync(stream);
      header.lastIndex = text.indexOf('endobj', dataEnd);
    } else {
      header.lastIndex = end;
    }
    objects.set(Number(match[1]), {dict, stream});
  }
  return objects;
}

const utf16 = (hex) => {
  let out = '';
  for (let i = 0; i + 4 <= hex.length; i += 4) out += String.fromCharCode(parseInt(hex.slice(i, i + 4), 16));
  return out;
};

// A ToUnicode CMap's text: Map(glyph code -> text).
function toUnicode(cmap) {
  const map = new Map();
  for (const [, body] of cmap.matchAll(/beginbfchar([\s\S]*?)endbfchar/g)) {
    for (const [, from, to] of body.matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) map.set(parseInt(from, 16), utf16(to));
  }
  for (const [, body] of cmap.matchAll(/beginbfrange([\s\S]*?)endbfrange/g)) {
    for (const [, low, high, to] of body.matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) {
      const first = parseInt(to, 16);
      for (let code = parseInt(low, 16); code <= parseInt(high, 16); ++code) {
        map.set(code, String.fromCharCode(first + code - parseInt(low, 16)));
      }
    }
  }
  return map;
}

const kToken = /<<|>>|\[|\]|<[0-9A-Fa-f\s]*>|\((?:\\.|[^\\)])*\)|\/[^\s/<>[\]()]+|[-+]?(?:\d+\.?\d*|\.\d+)|[A-Za-z'"*]+/g;

// The lines a page's content stream shows, its fonts `fonts` (Map(resource
// name -> glyph map)): a line per text object, and a new one where the
// text moves down or up.
function linesOf(content, fonts) {
  const lines = [];
  let line = '';
  let font = null;
  let operands = [];
  const end = () => {
    if (line !== '') lines.push(line);
    line = '';
  };
  const show = (hex) => {
    const digits = hex.replace(/[<>\s]/g, '');
    for (let i = 0; i + 4 <= digits.length; i += 4) line += font?.get(parseInt(digits.slice(i, i + 4), 16)) ?? '\uFFFD';
  };
  for (const [token] of content.matchAll(kToken)) {
    if (/^[A-Za-z'"*]+$/.test(token)) {
      if (token === 'Tf') font = fonts.get(operands[0]) ?? null;
      else if (token === 'Tj') operands.filter((o) => o.startsWith('<')).forEach(show);
      else if (token === 'TJ') operands.filter((o) => o.startsWith('<') && o !== '<<').forEach(show);
      else if (token === 'ET' || token === 'T*' || (token === 'Td' && Number(operands.at(-1)) !== 0)) end();
      else if (token === 'Tm') end();
      operands = [];
    } else {
      operands.push(token);
    }
  }
  end();
  return lines;
}

// The text of the PDF `bytes` (a Buffer or a Uint8Array, as page.pdf()
// gives it): [[line of page 1, ...], ...] in the pages' order.
function pdfText(bytes) {
  const objects = objectsOf(Buffer.from(bytes.buffer ?? bytes, bytes.byteOffset ?? 0, bytes.byteLength ?? bytes.length));
  const dictOf = (number) => objects.get(number)?.dict ?? '';
  const root = [...objects.values()].find(({dict}) => /\/Type\s*\/Pages\b/.test(dict) && !/\/Parent\b/.test(dict));
  if (!root) throw new Error('no page tree in the PDF');
  const pages = Array.from(/\/Kids\s*\[([^\]]*)\]/.exec(root.dict)[1].matchAll(/(\d+) 0 R/g), (m) => Number(m[1]));
  return pages.map((number) => {
    const page = dictOf(number);
    const fonts = new Map();
    const fontDict = /\/Font\s*<<([^>]*)>>/.exec(page)?.[1] ?? '';
    for (const [, name, ref] of fontDict.matchAll(/\/([^\s/]+)\s+(\d+) 0 R/g)) {
      const cmap = /\/ToUnicode (\d+) 0 R/.exec(dictOf(Number(ref)));
      fonts.set(`/${name}`, cmap ? toUnicode(objects.get(Number(cmap[1])).stream.toString('latin1')) : new Map());
    }
    const contents = /\/Contents\s*(\[[^\]]*\]|\d+ 0 R)/.exec(page)?.[1] ?? '';
    const streams = Array.from(contents.matchAll(/(\d+) 0 R/g), (m) => objects.get(Number(m[1])).stream.toString('latin1'));
    return linesOf(streams.join('\n'), fonts);
  });
}

module.exports = {pdfText};
