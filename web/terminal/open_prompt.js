// What a screen reader is told when its mode is switched on: the prompt the
// program waits at, whatever the terminal wrote since (an answer half
// typed). That is the paragraph that ends where the read began: the lines
// back to the last empty one, the text prompt's own empty line skipped.

// `shown`: the terminal's stream (screen.js's transcript) as it stood when
// the program began to read.
export function openPrompt(shown) {
  const lines = shown.replace(/\r/g, '').split('\n');
  let end = lines.length;
  while (end > 0 && lines[end - 1].trim() === '') --end;
  let start = end;
  while (start > 0 && lines[start - 1].trim() !== '') --start;
  return lines.slice(start, end).map((line) => line.trim()).join('\n');
}
