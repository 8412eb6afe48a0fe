// The page's folders are layers, as the program's are: a module imports
// from its own folder and from the folders below it, never from one above
// or from a folder beside it (the page's addons know one another only
// through the model and the page).

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { importsOf, pageModules } from './modules.mjs';

// Bottom up; the folders of one row stand beside one another.
export const kLayers = [
  ['base'],
  ['terminal'],
  ['run'],
  ['model'],
  ['picture', 'teaching', 'practice', 'links', 'offline', 'report', 'box', 'about'],
  ['page'],
  [''],  // web/ itself: the start, the bundle and main.js
];

const folderOf = (module) => (module.includes('/') ? module.slice(0, module.indexOf('/')) : '');
const layerOf = (folder) => kLayers.findIndex((row) => row.includes(folder));

// The imports of `modules` ({module: [imported]}) that go up or sideways.
export function importsAgainstLayers(modules) {
  const wrong = [];
  for (const [module, imports] of Object.entries(modules)) {
    const from = folderOf(module);
    for (const imported of imports) {
      const to = folderOf(imported);
      if (to === from) continue;
      if (layerOf(to) < 0 || layerOf(from) < 0 || layerOf(to) >= layerOf(from)) wrong.push(`${module} -> ${imported}`);
    }
  }
  return wrong;
}

test('every folder of web/ has its place among the layers', () => {
  const unplaced = [...new Set(pageModules().map(folderOf))].filter((folder) => layerOf(folder) < 0);
  assert.deepEqual(unplaced, []);
});

test('the page\'s imports go down the layers only', () => {
  const modules = Object.fromEntries(pageModules().map((module) => [module, importsOf(module)]));
  assert.deepEqual(importsAgainstLayers(modules), []);
});

test('the check finds an import that goes up, one that goes sideways, and one into an unplaced folder', () => {
  assert.deepEqual(importsAgainstLayers({
    'run/runs.js': ['base/lifetime.js', 'run/dialogue.js', 'model/run_model.js'],
    'picture/addon.js': ['model/run_model.js', 'teaching/addon.js'],
    'teaching/addon.js': ['elsewhere/thing.js'],
    'main.js': ['page/texts.js', 'picture/addon.js'],
  }), ['run/runs.js -> model/run_model.js', 'picture/addon.js -> teaching/addon.js', 'teaching/addon.js -> elsewhere/thing.js']);
});
