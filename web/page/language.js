// The page's texts on the page: every element marked data-text (its text)
// or data-label (its aria-label) with a key of texts.js, the title, the
// description, the explanation, and `lang` on the document; the choice of
// language remembered in local storage.

import { kTexts, chooseLanguage } from './texts.js';

const kStorageKey = 'trivelandoram-language';

function storage() {
  try {
    return globalThis.localStorage ?? null;
  } catch (error) {
    return null;  // storage refused (a sandbox, or the visitor's settings)
  }
}

// The language to show: the remembered choice, else the browser's.
export function initialLanguage() {
  let stored = null;
  try {
    stored = storage()?.getItem(kStorageKey) ?? null;
  } catch (error) {
    // as if none were stored
  }
  return chooseLanguage(stored, globalThis.navigator?.languages ?? [globalThis.navigator?.language]);
}

export function rememberLanguage(language) {
  try {
    storage()?.setItem(kStorageKey, language);
  } catch (error) {
    // not remembered: the page still switches
  }
}

function paragraphs(document, about) {
  return about.map((pieces) => {
    const paragraph = document.createElement('p');
    for (const piece of pieces) {
      if (typeof piece === 'string') {
        paragraph.append(piece);
      } else {
        const code = document.createElement('code');
        code.lang = 'hu';  // letters of the program's alphabet
        code.textContent = piece.code;
        paragraph.append(code);
      }
    }
    return paragraph;
  });
}

// Puts the texts of `language` on `document`; gives those texts. What is
// already so (index.html's English at load) is left alone: a text put anew
// is painted anew, and would count as the page's late largest paint.
export function applyTexts(document, language) {
  const texts = kTexts[language];
  const same = document.documentElement.lang === language;
  document.documentElement.lang = language;
  document.title = texts.title;
  document.querySelector('meta[name="description"]').content = texts.description;
  for (const element of document.querySelectorAll('[data-text]')) {
    const text = texts[element.dataset.text];
    if (element.textContent !== text) element.textContent = text;
  }
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', texts[element.dataset.label]);
  }
  if (!same) document.getElementById('about').replaceChildren(...paragraphs(document, texts.about));
  const toggle = document.getElementById('language');
  toggle.lang = texts.switchLanguage;
  return texts;
}
