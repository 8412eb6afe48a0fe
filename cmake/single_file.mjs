// Makes the page's one self-contained file from a built page's folder:
//
//   node single_file.mjs PAGE_FOLDER OUTPUT.html
//
// (page_build.mjs calls singleFile() itself.) From PAGE_FOLDER/index.html:
// each <link rel="stylesheet"> becomes a <style>; each classic <script src>
// an inline script; each <script type="module" src> one inline module, the
// module and everything it imports joined by esbuild (its dynamic imports
// too, which then need no fetch); the other links to the page's own files
// (the icon) data: URLs; the web app manifest's link goes (the single file is
// no app to install, and so has no service worker), and so do the preloads
// (what they fetch is inside). The program, trivelandoram.wasm where the
// folder has it, goes in base64 into <script type="application/octet-stream"
// id="trivelandoram-wasm">, where the page looks for it. The page's
// Content-Security-Policy is kept, with the page's own files replaced by
// what the file holds: its inline scripts by their SHA-256, its images as
// data: URLs.
//
// Anything the file would still fetch, and anything outside PAGE_FOLDER, is
// refused with a message and exit status 1: a single file that quietly needs
// the network would defeat its purpose.

import {createHash} from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

export class Refusal extends Error {}

function refuse(message) {
  throw new Refusal(message);
}

const kTypes = {
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webp': 'image/webp',
  '.jpg': 'image/jpeg',
};

// The HTML parser turns CR LF and CR into LF; the hashes are of what it sees.
const lf = (text) => text.replace(/\r\n?/g, '\n');

const kEntities = {amp: '&', quot: '"', apos: '\'', lt: '<', gt: '>', '#39': '\''};
function decodeEntities(value) {
  return value.replace(/&(amp|quot|apos|lt|gt|#39);/g, (_, name) => kEntities[name]);
}

function escapeAttribute(value) {
  return value.replace(/&/g, '&amp;').replace(/"/g, '&quot;');
}

// The attributes of a start tag's inside ("link rel=x href='y'").
function attributesOf(inside) {
  const attributes = {};
  const pattern = /([^\s=/>"']+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))?/g;
  for (const [, name, double, single, bare] of inside.matchAll(pattern)) {
    attributes[name.toLowerCase()] = decodeEntities(double ?? single ?? bare ?? '');
  }
  return attributes;
}

function isOwnFile(reference) {
  return !/^([a-z][a-z0-9+.-]*:|\/\/|#)/i.test(reference);
}

// The file of `folder` that `reference` (relative to `from`, a file of the
// folder) names; refused where it is another place's or outside the folder.
function ownFile(folder, reference, what, from = path.join(folder, 'index.html')) {
  if (!isOwnFile(reference)) refuse(`${what} ${reference} is not one of the page's own files`);
  const file = path.resolve(path.dirname(from), decodeURIComponent(reference.split(/[?#]/)[0]));
  if (!file.startsWith(folder + path.sep)) refuse(`${what} ${reference} is outside ${folder}`);
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) refuse(`${what} ${reference}: no such file in ${folder}`);
  return file;
}

function dataUrl(file) {
  const type = kTypes[path.extname(file).toLowerCase()];
  if (!type) refuse(`${file}: no known type for a data: URL`);
  return `data:${type};base64,${fs.readFileSync(file).toString('base64')}`;
}

// A script's text, safe between <script> and </script>.
function scriptText(text, where) {
  if (/<!--/.test(text)) refuse(`${where} holds "<!--", which would change how HTML parses the script`);
  return lf(text).replace(/<\/(script)/gi, '<\\/$1');
}

function styleText(text, where) {
  if (/<\/style/i.test(text)) refuse(`${where} holds "</style"`);
  if (/@import\b/.test(text)) refuse(`${where} imports a style sheet`);
  for (const [, reference] of text.matchAll(/url\(\s*["']?([^"')]*)/g)) {
    if (!reference.startsWith('data:')) refuse(`${where} refers to ${reference}, which the single file would fetch`);
  }
  return lf(text);
}

// The module `file` and all it imports, joined by esbuild into one module
// that imports nothing: each import must name a file of `folder`.
async function joinedModule(folder, file) {
  const esbuild = await import('esbuild');
  const ownFilesOnly = {
    name: 'own-files-only',
    setup(build) {
      build.onResolve({filter: /.*/}, (args) => {
        if (args.kind === 'entry-point') return {path: args.path};
        if (!/^\.\.?\//.test(args.path)) refuse(`${path.relative(folder, args.importer)} imports ${args.path}, ` +
                                                'which is not one of the page\'s own files');
        return {path: ownFile(folder, args.path, `${path.relative(folder, args.importer)} imports`, args.importer)};
      });
    },
  };
  let result;
  try {
    result = await esbuild.build({
      entryPoints: [file], bundle: true, format: 'esm', platform: 'browser', minify: true, charset: 'utf8',
      legalComments: 'none', write: false, logLevel: 'silent', plugins: [ownFilesOnly],
    });
  } catch (error) {
    // A refusal from the plugin comes back as esbuild's error.
    const refusal = error.errors?.find((message) => message.detail instanceof Refusal);
    if (refusal) throw refusal.detail;
    refuse(`esbuild: ${error.message}`);
  }
  // A dynamic import esbuild cannot follow (a name made at run time) would
  // be fetched.
  if (result.warnings.length) refuse(`esbuild warns: ${result.warnings.map((warning) => warning.text).join('; ')}`);
  return result.outputFiles[0].text;
}

// The page's policy with its own files replaced by what the file holds.
// Inline styles are allowed by their hashes where the page does not allow
// them all already ('unsafe-inline', which hashes beside it would revoke).
function singleFilePolicy(policy, scriptHashes, styleHashes) {
  const directives = policy.split(';').map((d) => d.trim()).filter(Boolean).map((directive) => {
    const [name, ...sources] = directive.split(/\s+/);
    if (name === 'script-src' && sources.includes('\'unsafe-inline\'')) refuse('the page allows inline scripts');
    let kept = sources.filter((source) => source !== '\'self\'' && source !== '\'none\'');
    if (sources.some((source) => source !== '\'self\'' && source !== '\'none\'' && !source.startsWith('\'') &&
                     !/^(data|blob):$/.test(source))) {
      refuse(`the page's policy allows other places: ${directive}`);
    }
    if (name === 'script-src') kept = [...scriptHashes.map((hash) => `'sha256-${hash}'`), ...kept];
    if (name === 'img-src' && sources.includes('\'self\'')) kept.push('data:');
    if (name === 'style-src' && !sources.includes('\'unsafe-inline\'')) {
      kept = [...styleHashes.map((hash) => `'sha256-${hash}'`), ...kept];
    }
    return [name, ...(kept.length ? kept : ['\'none\''])].join(' ');
  });
  if (!directives.some((directive) => directive.startsWith('script-src '))) {
    refuse('the page\'s policy has no script-src');
  }
  if (styleHashes.length && !directives.some((directive) => directive.startsWith('style-src '))) {
    refuse('the page\'s policy has no style-src for its style sheets');
  }
  return directives.join('; ');
}

// The single file's text for the page in `folder`; rejects with a Refusal.
export async function singleFile(folder) {
  folder = path.resolve(folder);
  const html = lf(fs.readFileSync(path.join(folder, 'index.html'), 'utf8'));
  const wasmFile = path.join(folder, 'trivelandoram.wasm');
  const scripts = [];  // the inline scripts' texts, for their hashes
  const styles = [];  // and the styles'
  let policy = null;
  let wasmPlaced = !fs.existsSync(wasmFile);
  const wasmElement = () => {
    if (wasmPlaced) return '';
    wasmPlaced = true;
    return `<script type="application/octet-stream" id="trivelandoram-wasm">${
      fs.readFileSync(wasmFile).toString('base64')}</script>\n`;
  };

  // The modules are joined first (esbuild is asynchronous), each once.
  const modules = new Map();
  // Comments stay as they are, and what looks like a tag inside one is none.
  const elements = 'link|meta|img|source|iframe|embed|object|audio|video|track|input';
  const pattern = new RegExp(`<!--[\\s\\S]*?-->|<script\\b([^>]*)>([\\s\\S]*?)</script\\s*>|<(${elements})\\b([^>]*)>`, 'gi');
  for (const [whole, scriptInside] of html.matchAll(pattern)) {
    if (whole.startsWith('<!--') || scriptInside === undefined) continue;
    const attributes = attributesOf(scriptInside);
    if ((attributes.type || '').toLowerCase() === 'module' && 'src' in attributes) {
      const file = ownFile(folder, attributes.src, 'the script');
      if (!modules.has(file)) modules.set(file, await joinedModule(folder, file));
    }
  }

  let out = html.replace(pattern, (whole, scriptInside, scriptBody, tag, inside) => {
    if (whole.startsWith('<!--')) return whole;
    if (scriptInside !== undefined) {
      const attributes = attributesOf(scriptInside);
      const type = (attributes.type || '').toLowerCase();
      if (!('src' in attributes)) {
        if (type === '' || type === 'module' || /javascript/.test(type)) {
          refuse('index.html has an inline script already; the page\'s scripts are its own files');
        }
        return whole;  // data, as the program's own element would be
      }
      const file = ownFile(folder, attributes.src, 'the script');
      let text;
      if (type === 'module') {
        text = scriptText(modules.get(file), attributes.src);
      } else if (type === '' || /javascript/.test(type)) {
        text = scriptText(fs.readFileSync(file, 'utf8'), attributes.src);
      } else {
        refuse(`a script of type ${type}`);
      }
      scripts.push(text);
      return `${wasmElement()}<script${type === 'module' ? ' type="module"' : ''}>${text}</script>`;
    }
    const attributes = attributesOf(inside);
    const name = tag.toLowerCase();
    if (name === 'meta') {
      if ((attributes['http-equiv'] || '').toLowerCase() !== 'content-security-policy') return whole;
      policy = attributes.content || '';
      return '@SINGLE_FILE_POLICY@';
    }
    if (name === 'link') {
      const rel = (attributes.rel || '').toLowerCase().split(/\s+/);
      // The manifest is for a served page; the modules and the program that
      // a served page preloads are inside the file.
      if (rel.includes('manifest') || rel.includes('modulepreload') || rel.includes('preload')) return '';
      if (rel.includes('stylesheet')) {
        const file = ownFile(folder, attributes.href, 'the style sheet');
        const media = attributes.media ? ` media="${escapeAttribute(attributes.media)}"` : '';
        const text = `\n${styleText(fs.readFileSync(file, 'utf8'), attributes.href)}`;
        styles.push(text);
        return `<style${media}>${text}</style>`;
      }
      if (attributes.href === undefined || attributes.href.startsWith('data:')) return whole;
      const file = ownFile(folder, attributes.href, 'the link');
      return whole.replace(/\bhref\s*=\s*("[^"]*"|'[^']*'|[^\s>]+)/i, `href="${dataUrl(file)}"`);
    }
    // An image or other element that loads what it names.
    for (const attribute of ['src', 'srcset', 'poster', 'data']) {
      const value = attributes[attribute];
      if (value === undefined || value.startsWith('data:')) continue;
      if (attribute !== 'src') refuse(`<${name} ${attribute}="${value}">`);
      const file = ownFile(folder, value, `<${name}>`);
      whole = whole.replace(/\bsrc\s*=\s*("[^"]*"|'[^']*'|[^\s>]+)/i, `src="${dataUrl(file)}"`);
    }
    return whole;
  });
  // The style elements index.html holds already (the build puts the page's
  // style sheets inside it): allowed by their hashes too.
  for (const [, text] of html.replace(/<!--[\s\S]*?-->/g, '').matchAll(/<style\b[^>]*>([\s\S]*?)<\/style\s*>/gi)) {
    styles.push(text);
  }
  if (policy === null) refuse('index.html has no Content-Security-Policy to keep');
  if (!wasmPlaced) refuse('index.html has no script before which the program could go');
  const hash = (text) => createHash('sha256').update(text, 'utf8').digest('base64');
  out = out.replace('@SINGLE_FILE_POLICY@', () => `<meta http-equiv="Content-Security-Policy" content="${
    escapeAttribute(singleFilePolicy(policy, scripts.map(hash), styles.map(hash)))}">`);
  return out;
}

async function main(argv) {
  if (argv.length !== 2) {
    console.error('Usage: node single_file.mjs PAGE_FOLDER OUTPUT.html');
    return 2;
  }
  const folder = path.resolve(argv[0]);
  try {
    const html = await singleFile(folder);
    fs.mkdirSync(path.dirname(path.resolve(argv[1])), {recursive: true});
    // Written anew only where it changes, so that a build without changes
    // leaves it as it is.
    const previous = fs.existsSync(argv[1]) ? fs.readFileSync(argv[1], 'utf8') : null;
    if (previous !== html) fs.writeFileSync(argv[1], html);
    return 0;
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    console.error(`single_file.mjs: ${path.join(folder, 'index.html')}: ${error.message}`);
    return 1;
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  main(process.argv.slice(2)).then((status) => {
    process.exitCode = status;
  });
}
