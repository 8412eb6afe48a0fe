// Text to the clipboard, through the asynchronous Clipboard API; a browser
// that refuses (no permission, no secure context) is told apart.

// A Promise of true once `text` is on the clipboard, false if refused.
export async function copyText(text) {
  try {
    await globalThis.navigator.clipboard.writeText(text);
    return true;
  } catch (error) {
    return false;
  }
}
