// The names the program's notices carry, read from the one table the
// program keeps them in (run/page_notice.cc: noticeName()'s switch for each
// kind of value), so that the page's tests list no name of their own.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kSource = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../run/page_notice.cc');

// Where the program's table is not in this tree yet: the same names, stated
// here once.
const kStated = {
  Answer: ['menu', 'text', 'name', 'pause', 'closing'],
  TextEnd: ['inputEnded', 'lineEnd', 'notALetter', 'full'],
  Pass: ['encoding', 'decoding'],
  DialogueEnd: ['completed', 'failed'],
};

// The names of the values of the program's `type` (Answer, TextEnd, Pass,
// DialogueEnd), in the table's order. Throws where the table is there but
// holds no such switch.
export function noticeNames(type) {
  if (!fs.existsSync(kSource)) return kStated[type];
  const source = fs.readFileSync(kSource, 'utf8');
  const body = new RegExp(`noticeName\\(${type} \\w+\\) \\{([\\s\\S]*?)\\n\\}`).exec(source);
  if (!body) throw new Error(`run/page_notice.cc names no ${type}`);
  return [...body[1].matchAll(/return "([^"]+)";/g)].map((match) => match[1]);
}
