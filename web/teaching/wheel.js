// The wheel of the 31 codes for the chosen cell, as inline SVG: every code
// round a circle with its letter (the program's, `glyph(code)`), 0 at the
// top; the code the cell held before the step marked with a dashed ring, the
// amount drawn as an arrow round the wheel from it (clockwise when encoding,
// back when decoding), the code after marked with a solid ring. A sum that
// passes 30 (or a difference below 0) is drawn to its unreduced value, so
// the arrow visibly passes 0 on its way round. Its text alternative (the
// role="img" element's label and <title>) is the sentence of the same
// numbers. Nothing here adds: every number is the model's (pictures.js).

const kSvg = 'http://www.w3.org/2000/svg';
export const kCodes = 31;
const kSize = 240;
const kMiddle = kSize / 2;
const kLetterRing = 106;
const kNumberRing = 88;
const kArcRing = 72;
const kSpot = 11;

// Where code (or unreduced value) `at` stands on a ring of `radius`: 0 at
// the top, clockwise, a whole turn every 31.
function pointAt(at, radius) {
  const angle = (at / kCodes) * 2 * Math.PI;
  return [kMiddle + radius * Math.sin(angle), kMiddle - radius * Math.cos(angle)];
}
const fixed = (n) => n.toFixed(2);

export class Wheel {
  // `document`: the page's; `glyph(code)`: a letter as the console shows it.
  // The SVG is `this.element`, for the caller to place.
  constructor(document, glyph) {
    this.document = document;
    this.element = this.make('svg', {viewBox: `0 0 ${kSize} ${kSize}`, role: 'img', class: 'wheel'});
    this.title = this.make('title');
    const defs = this.make('defs');
    const head = this.make('marker', {id: 'teaching-wheel-head', viewBox: '0 0 10 10', refX: 5, refY: 5,
                                      markerWidth: 4, markerHeight: 4, orient: 'auto-start-reverse'});
    head.append(this.make('path', {d: 'M 0 0 L 10 5 L 0 10 z', class: 'wheel-head'}));
    defs.append(head);
    // The seam at 0, across the arrow's track: an arrow that wraps crosses it.
    const [ix, iy] = pointAt(0, kArcRing - 8);
    const [ox, oy] = pointAt(0, kArcRing + 8);
    this.seam = this.make('line', {x1: fixed(ix), y1: fixed(iy), x2: fixed(ox), y2: fixed(oy), class: 'wheel-seam'});
    this.element.append(this.title, defs, this.make('circle', {cx: kMiddle, cy: kMiddle, r: kArcRing, class: 'wheel-track'}),
                        this.seam);
    this.codes = [];  // by code: its <g>
    for (let code = 0; code < kCodes; ++code) this.element.append(this.codeMark(code, glyph(code)));
    this.arc = null;
    this.middle = this.make('text', {x: kMiddle, y: kMiddle, class: 'wheel-middle'});
    this.element.append(this.middle);
  }

  make(name, attributes = {}) {
    const element = this.document.createElementNS(kSvg, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    return element;
  }

  // One code's place: a spot for its marks, its letter outside, its number inside.
  codeMark(code, letter) {
    const group = this.make('g', {class: 'wheel-code', 'data-code': code});
    const [sx, sy] = pointAt(code, kNumberRing);
    const [lx, ly] = pointAt(code, kLetterRing);
    const spot = this.make('circle', {cx: fixed(sx), cy: fixed(sy), r: kSpot, class: 'wheel-spot'});
    const number = this.make('text', {x: fixed(sx), y: fixed(sy), class: 'wheel-number'});
    number.textContent = String(code);
    const glyphText = this.make('text', {x: fixed(lx), y: fixed(ly), class: 'wheel-letter', lang: 'hu'});
    glyphText.textContent = letter;
    group.append(spot, number, glyphText);
    this.codes[code] = group;
    return group;
  }

  // Draws `picture` (pictures.js's cellPicture() with its letters, or null:
  // nothing marked) in `texts` (one language of the teaching words).
  show(picture, texts) {
    for (const group of this.codes) {
      for (const mark of ['before', 'result', 'passed']) group.classList.remove(mark);
    }
    this.seam.classList.remove('passed');
    this.arc?.remove();
    this.arc = null;
    this.middle.replaceChildren();
    const sentence = picture ? texts.teachWheelSentence(picture) : '';
    this.title.textContent = sentence;
    this.element.setAttribute('aria-label', sentence);
    if (!picture) return;
    this.codes[picture.before].classList.add('before');
    this.codes[picture.result].classList.add('result');
    if (picture.shape === 'worked' && picture.amount > 0) this.drawArc(picture);
    // The wrap: 0 is passed on the way round.
    if (picture.wraps) this.codes[0].classList.add('passed');
    this.seam.classList.toggle('passed', picture.wraps);
    this.writeMiddle(texts.teachWheelMiddle(picture));
  }

  // The amount as an arrow from the code before to the unreduced sum or
  // difference, which stands where the code after does, a turn on or back.
  drawArc({kind, before, amount, unreduced}) {
    const [x0, y0] = pointAt(before, kArcRing);
    const [x1, y1] = pointAt(unreduced, kArcRing);
    const large = amount / kCodes > 0.5 ? 1 : 0;
    const clockwise = kind === 'encoding' ? 1 : 0;
    this.arc = this.make('path', {
      d: `M ${fixed(x0)} ${fixed(y0)} A ${kArcRing} ${kArcRing} 0 ${large} ${clockwise} ${fixed(x1)} ${fixed(y1)}`,
      class: 'wheel-arc', pathLength: 1, 'marker-end': 'url(#teaching-wheel-head)',
      'data-from': before, 'data-to': unreduced, 'data-turn': kind === 'encoding' ? 'clockwise' : 'anticlockwise',
    });
    // Below the codes, so that the rings stay on top of it.
    this.element.insertBefore(this.arc, this.codes[0]);
  }

  writeMiddle(lines) {
    const first = kMiddle - ((lines.length - 1) * 18) / 2;
    lines.forEach((line, i) => {
      const span = this.make('tspan', {x: kMiddle, y: first + i * 18, class: i === 0 ? 'wheel-sum' : 'wheel-then'});
      span.textContent = line;
      this.middle.append(span);
    });
  }
}
