// The page's modules as files: each module of web/ with the modules it
// imports, read from its text (static imports, and import() of a literal).

import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, normalize, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

export const kWeb = fileURLToPath(new URL('../../web/', import.meta.url));

// Every .js module under web/, as a path relative to web/ ('run/runs.js').
export function pageModules() {
  const found = [];
  const walk = (folder) => {
    for (const entry of readdirSync(join(kWeb, folder), {withFileTypes: true})) {
      const path = folder ? `${folder}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(path);
      else if (entry.name.endsWith('.js')) found.push(path);
    }
  };
  walk('');
  return found.sort();
}

// The modules `module` imports, relative to web/.
export function importsOf(module) {
  const code = readFileSync(join(kWeb, module), 'utf8');
  const imports = [];
  for (const [, path] of code.matchAll(/(?:\bfrom|^import|\bimport\()\s*['"](\.{1,2}\/[^'"]+)['"]/gm)) {
    imports.push(relative(kWeb, normalize(join(kWeb, dirname(module), path))).split('\\').join('/'));
  }
  return imports;
}
