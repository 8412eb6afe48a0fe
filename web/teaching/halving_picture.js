// The halving of a decoding step, as a small inline SVG: its two candidates,
// the code at the step's position and that code + 31 (the same place of the
// wheel), the odd one dashed and crossed out, the even one framed and
// halved below it into the step's amount. Its text alternative (the
// role="img" element's label and <title>) is the sentence of the same
// numbers. Every number is the model's halving() answer (pictures.js): which
// candidate is the even one is the program's `even`, not worked out here.

const kSvg = 'http://www.w3.org/2000/svg';
const kWidth = 240;
const kHeight = 96;
const kBox = {width: 104, height: 34, top: 4};
const kLefts = [8, 128];

export class HalvingPicture {
  // `document`: the page's. The SVG is `this.element`, for the caller to place.
  constructor(document) {
    this.document = document;
    this.element = this.make('svg', {viewBox: `0 0 ${kWidth} ${kHeight}`, role: 'img', class: 'halving-picture'});
    this.title = this.make('title');
    this.element.append(this.title);
    this.candidates = kLefts.map((left) => {
      const group = this.make('g', {class: 'halving-candidate'});
      const middle = left + kBox.width / 2;
      const number = this.make('text', {x: middle, y: kBox.top + kBox.height / 2, class: 'halving-number'});
      const parity = this.make('text', {x: middle, y: kBox.top + kBox.height + 12, class: 'halving-parity'});
      group.append(this.make('rect', {x: left, y: kBox.top, width: kBox.width, height: kBox.height, rx: 6}), number,
                   parity, this.make('line', {x1: left + 6, y1: kBox.top + kBox.height - 6, x2: left + kBox.width - 6,
                                              y2: kBox.top + 6, class: 'halving-strike'}));
      this.element.append(group);
      return {group, left, number, parity};
    });
    this.arrow = this.make('path', {class: 'halving-arrow'});
    this.divided = this.make('text', {y: kHeight - 8, class: 'halving-divided'});
    this.element.append(this.arrow, this.divided);
  }

  make(name, attributes = {}) {
    const element = this.document.createElementNS(kSvg, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    return element;
  }

  // Draws `halving` (the model's halving() of the step, with its
  // `position`) in `texts` (one language of the teaching words).
  show(halving, texts) {
    const sentence = texts.teachHalvingSentence(halving);
    this.title.textContent = sentence;
    this.element.setAttribute('aria-label', sentence);
    const {value, even, half, lifted} = halving;
    const numbers = [String(value), texts.teachHalvingLifted(value, lifted)];
    // The program's even number is one of the two candidates: that one is chosen.
    const chosen = even === value ? 0 : 1;
    this.candidates.forEach(({group, left, number, parity}, i) => {
      group.classList.toggle('even', i === chosen);
      group.classList.toggle('odd', i !== chosen);
      group.setAttribute('data-number', String(i === 0 ? value : lifted));
      number.textContent = numbers[i];
      parity.textContent = i === chosen ? texts.teachHalvingEven : texts.teachHalvingOdd;
      if (i === chosen) {
        const middle = left + kBox.width / 2;
        const [top, tip] = [kBox.top + kBox.height + 18, kHeight - 22];
        this.arrow.setAttribute('d', `M ${middle} ${top} L ${middle} ${tip - 5} M ${middle - 4} ${tip - 6} ` +
                                     `L ${middle + 4} ${tip - 6} L ${middle} ${tip} z`);
        this.divided.setAttribute('x', String(middle));
      }
    });
    this.divided.textContent = texts.teachHalvingDivided(even, half);
    this.element.setAttribute('data-even', String(even));
    this.element.setAttribute('data-half', String(half));
  }
}
