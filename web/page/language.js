// The page's texts on the page: every element marked data-text (its text)
// or data-label (its aria-label) with a key of texts.js's merged table, the
// title, the description, the explanation, `lang` on the document, and the
// language switch (a button for every other language of the list); the
// choice of language remembered in local storage.

import { chooseLanguage, otherLanguages } from './texts.js';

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

// Puts `texts` (one language's merged table) of `language` on `document`.
// What is already so (index.html's English at load) is left alone: a text
// put anew is painted anew, and would count as the page's late largest
// paint.
export function applyTexts(document, language, texts) {
  const same = document.documentElement.lang === language;
  document.documentElement.lang = language;
  document.title = texts.title;
  document.querySelector('meta[name="description"]').content = texts.description;
  for (const element of document.querySelectorAll('[data-text]')) {
    const text = texts[element.dataset.text];
    if (typeof text === 'string' && element.textContent !== text) element.textContent = text;
  }
  for (const element of document.querySelectorAll('[data-label]')) {
    const label = texts[element.dataset.label];
    if (typeof label === 'string') element.setAttribute('aria-label', label);
  }
  if (!same) document.getElementById('about').replaceChildren(...paragraphs(document, texts.about));
}

// The switch in `container` (index.html's #languages) of `document`: a button for each
// language but `current` of `languages` (texts.js's list), named as the
// language calls itself. The first keeps the id
// "language" that index.html gives it; buttons already so are kept.
export function showLanguageSwitch(document, container, current, languages = undefined) {
  const others = otherLanguages(current, languages);
  const buttons = [...container.children];
  const same = buttons.length === others.length &&
    buttons.every((button, i) => button.dataset.language === others[i].code);
  if (same) return;
  container.replaceChildren(...others.map(({code, name}, i) => {
    const button = document.createElement('button');
    button.type = 'button';
    if (i === 0) button.id = 'language';
    button.lang = code;
    button.dataset.language = code;
    button.textContent = name;
    return button;
  }));
}

// Calls choose(code) for a click on any of the switch's buttons.
export function onLanguageChosen(container, choose) {
  container.addEventListener('click', (event) => {
    const button = event.target.closest?.('button[data-language]');
    if (button) choose(button.dataset.language);
  });
}
