// Byte strings as the page passes them between the terminal and the program.

// The parts (Uint8Arrays) one after another in one new Uint8Array. Cannot
// fail but for memory.
export function joined(parts) {
  const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}
