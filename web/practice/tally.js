// What the learner has worked in this tab (sessionStorage: gone with the
// tab): how many cells were right at the first try, which slips came up
// and how often, and the last exercise's own count, from which the next
// exercise's length is suggested.

export const kTallyKey = 'trivelandoram.practice';
export const kLengths = [3, 5, 8];  // the lengths the program's exercises come in
const kLonger = 0.8;  // right at the first try this often: the next exercise longer
const kShorter = 0.5;  // below this: shorter

const empty = () => ({cells: 0, firstRight: 0, slips: {}, last: null});

export class Tally {
  // `storage`: the tab's sessionStorage, or null where the browser refuses
  // it (the tally then lasts as long as the page).
  constructor(storage) {
    this.storage = storage;
    this.data = empty();
    try {
      const kept = JSON.parse(storage?.getItem(kTallyKey) ?? 'null');
      if (kept && Number.isInteger(kept.cells) && Number.isInteger(kept.firstRight)) this.data = {...empty(), ...kept};
    } catch {
      // Nothing kept, or what was kept is not a tally: a fresh one.
    }
  }

  save() {
    try {
      this.storage?.setItem(kTallyKey, JSON.stringify(this.data));
    } catch {
      // A storage that is full or refused: the tally lasts as long as the page.
    }
  }

  // A cell resolved: right at the first try or not.
  cell(firstRight) {
    this.data.cells += 1;
    if (firstRight) this.data.firstRight += 1;
    if (this.data.last) {
      this.data.last.cells += 1;
      if (firstRight) this.data.last.firstRight += 1;
    }
    this.save();
  }

  // A wrong answer, by the program's verdict.
  slip(verdict) {
    this.data.slips[verdict] = (this.data.slips[verdict] ?? 0) + 1;
    this.save();
  }

  // An exercise of `length` letters begins: the suggestion follows it.
  exercise(length) {
    this.data.last = {length, cells: 0, firstRight: 0};
    this.save();
  }

  // {cells, firstRight, slips: [verdict names, the most frequent first, at
  // most `most`], suggested: the next exercise's length}.
  summary(most = 3) {
    const slips = Object.entries(this.data.slips).sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : 1))
      .slice(0, most).map(([name]) => name);
    return {cells: this.data.cells, firstRight: this.data.firstRight, slips, suggested: suggestLength(this.data.last)};
  }
}

// The next exercise's length after `last` ({length, cells, firstRight} or
// null): longer where most cells were right at the first try, shorter
// where fewer than half were, else the same.
export function suggestLength(last, lengths = kLengths) {
  const at = Math.max(0, lengths.indexOf(last?.length));
  if (!last || last.cells === 0) return lengths[at];
  const share = last.firstRight / last.cells;
  if (share >= kLonger) return lengths[Math.min(at + 1, lengths.length - 1)];
  if (share < kShorter) return lengths[Math.max(at - 1, 0)];
  return lengths[at];
}
