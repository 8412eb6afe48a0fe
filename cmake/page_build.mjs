// Builds the page's folder from web/ (run by the web build, cmake/web.cmake):
//
//   node page_build.mjs --folder WEB_DIR --list LIST --single OUTPUT.html
//        --entry web/start.js --template web/sw.js.in
//        [--copy FILE]... [--built NAME]...
//
// Into WEB_DIR: each --copy FILE as it is, but the style sheets index.html
// links for every medium, which go inside it (withStylesInside()); the page's modules as esbuild
// bundles them from --entry (its import graph, dynamic imports included:
// start.js, the chunks it imports and the bundle it imports once the page is
// painted, each minified with its source map); index.html with a
// modulepreload link for each module start.js imports; and last sw.js, the
// service worker (serviceWorker()). The --built NAMEs are files that other
// steps of the build put into WEB_DIR (the program, the icons).
//
// LIST, one name a line, is the page: every file of the build in WEB_DIR.
// The service worker keeps what it lists (but the source maps), the web zip
// holds what it lists, and the tests read it. WEB_DIR is the build's own:
// whatever else it holds (an earlier build's chunk, a file left there) is
// removed.
//
// Then OUTPUT.html, the page in one file (single_file.mjs). Fails with a
// message and exit status 1 where esbuild or the inliner refuses.

import {createHash} from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {Refusal, singleFile} from './single_file.mjs';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Writes `bytes` to `file` only where they differ from what it holds, so
// that an unchanged build leaves every file as it was.
function writeIfChanged(file, bytes) {
  const data = Buffer.from(bytes);
  if (fs.existsSync(file) && fs.readFileSync(file).equals(data)) return;
  fs.mkdirSync(path.dirname(file), {recursive: true});
  fs.writeFileSync(file, data);
}

// Whether the service worker keeps `name` for offline use: everything but
// the source maps, which only developer tools fetch (from the server), and
// the worker itself.
export function keptOffline(name) {
  return name !== 'sw.js' && !name.endsWith('.map');
}

// The text of sw.js for the page in `folder` that consists of `names`: the
// template (web/sw.js.in) with @TRIVELANDORAM_BUILD@ replaced by the files it
// keeps (keptOffline()), each with its SHA-256, and a version made from all
// of them and from the template's own code, so that a change to any of them
// gives a new cache name and an unchanged build the same bytes. Throws where
// a listed file is missing or has a name a JavaScript string cannot hold as
// it is.
export function serviceWorker(template, folder, names) {
  const kept = names.filter(keptOffline).sort();
  let listing = `sw.js.in ${sha256(template)}\n`;
  const entries = kept.map((name) => {
    if (/["\\\n\r\t]/.test(name)) throw new Refusal(`${name}: a file name the service worker cannot hold`);
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) throw new Refusal(`${file}: listed for the service worker, and not there`);
    const hash = sha256(fs.readFileSync(file));
    listing += `${name} ${hash}\n`;
    return `    {"name": "${name}", "sha256": "${hash}"}`;
  });
  if (!kept.includes('index.html')) throw new Refusal(`${folder} has no index.html`);
  const version = sha256(listing).slice(0, 16);
  const build = `{\n  "version": "${version}",\n  "files": [\n${entries.join(',\n')}\n  ]\n}`;
  if (!template.includes('@TRIVELANDORAM_BUILD@')) throw new Refusal('the template has no @TRIVELANDORAM_BUILD@');
  return template.replace('@TRIVELANDORAM_BUILD@', () => build);
}

// The page's list as the build writes it: one name a line, sorted.
const listText = (names) => `${[...names].sort().join('\n')}\n`;

// index.html with a modulepreload link for each of `modules` after the start
// module's script, so that the browser fetches them with it rather than once
// it has read it.
export function withPreloads(html, start, modules) {
  const script = `<script type="module" src="${start}"></script>`;
  if (!html.includes(script)) throw new Refusal(`index.html has no ${script}`);
  const links = modules.map((module) => `\n<link rel="modulepreload" href="${module}">`).join('');
  return html.replace(script, () => script + links);
}

// index.html with each style sheet it links for every medium (no media
// attribute) that is one of `copies` (the files given by name) put inside,
// as a <style>: the first paint then waits for no request but the document.
// Gives {html, inlined: the names of the sheets put inside}, which the
// folder then does not hold. Refused where a sheet's text would end the
// element or fetch something (the single file takes the page as it is).
export function withStylesInside(html, copies) {
  const byName = new Map(copies.map((file) => [path.basename(file), file]));
  const inlined = [];
  const out = html.replace(/<link rel="stylesheet" href="([^"]+)">/g, (whole, name) => {
    if (!byName.has(name)) return whole;
    if (!allowsInlineStyle(html)) throw new Refusal(`index.html's policy allows no style inside it, for ${name}`);
    const text = fs.readFileSync(byName.get(name), 'utf8');
    if (/<\/style/i.test(text)) throw new Refusal(`${name} holds "</style"`);
    if (/@import\b|url\(/.test(text)) throw new Refusal(`${name} fetches what it names, and cannot go inside index.html`);
    inlined.push(name);
    return `<style>/* ${name} */\n${text.replace(/\s+$/, '')}\n</style>`;
  });
  return {html: out, inlined};
}

// Whether the Content-Security-Policy of `html` (none: all) allows style
// elements: its style-src, else its default-src, with 'unsafe-inline'.
function allowsInlineStyle(html) {
  const policy = html.match(/<meta http-equiv="Content-Security-Policy"\s+content="([^"]*)"/i)?.[1];
  if (!policy) return true;
  const directives = new Map(policy.split(';').map((d) => d.trim().split(/\s+/)).filter(([n]) => n)
    .map(([name, ...sources]) => [name, sources]));
  const sources = directives.get('style-src') ?? directives.get('default-src');
  return !sources || sources.includes("'unsafe-inline'");
}

// The page's modules from `entry`, bundled for `folder`: a Map of each
// output's name to its bytes, and the names start.js imports.
async function bundle(entry, folder) {
  const esbuild = await import('esbuild');
  const result = await esbuild.build({
    entryPoints: [entry],
    bundle: true,
    splitting: true,
    format: 'esm',
    platform: 'browser',
    minify: true,
    sourcemap: 'linked',
    charset: 'utf8',
    chunkNames: '[name]-[hash]',
    outdir: folder,
    metafile: true,
    write: false,
    logLevel: 'silent',
  }).catch((error) => {
    throw new Refusal(`esbuild: ${error.message}`);
  });
  if (result.warnings.length) {
    const messages = await esbuild.formatMessages(result.warnings, {kind: 'warning'});
    throw new Refusal(`esbuild warns:\n${messages.join('\n')}`);
  }
  const outputs = new Map(result.outputFiles.map((file) => [path.relative(folder, file.path), file.contents]));
  const startName = path.basename(entry);
  const start = Object.entries(result.metafile.outputs)
    .find(([name]) => path.basename(name) === startName);
  if (!start) throw new Refusal(`esbuild made no ${startName}`);
  const imported = start[1].imports.filter((item) => item.kind === 'import-statement')
    .map((item) => path.basename(item.path));
  return {outputs, imported};
}

function option(args, name) {
  const values = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === name) values.push(args[++i]);
  }
  return values;
}

async function build(args) {
  const [folder, listFile, single, entry, templateFile] =
      ['--folder', '--list', '--single', '--entry', '--template'].map((name) => {
        const [value] = option(args, name);
        if (!value) throw new Refusal(`no ${name}`);
        return path.resolve(value);
      });
  const copies = option(args, '--copy').map((file) => path.resolve(file));
  const built = option(args, '--built');
  fs.mkdirSync(folder, {recursive: true});

  for (const name of built) {
    if (!fs.existsSync(path.join(folder, name))) throw new Refusal(`${name}: not built into ${folder}`);
  }
  const {outputs, imported} = await bundle(entry, folder);
  for (const [name, bytes] of outputs) writeIfChanged(path.join(folder, name), bytes);
  const index = copies.find((file) => path.basename(file) === 'index.html');
  const {html, inlined} = index ? withStylesInside(fs.readFileSync(index, 'utf8'), copies) : {html: null, inlined: []};
  const copied = copies.filter((file) => !inlined.includes(path.basename(file)));
  for (const file of copied) {
    const name = path.basename(file);
    const bytes = name === 'index.html' ? withPreloads(html, path.basename(entry), imported) : fs.readFileSync(file);
    writeIfChanged(path.join(folder, name), bytes);
  }

  const names = [...new Set([...copied.map((file) => path.basename(file)), ...built, ...outputs.keys(), 'sw.js'])];
  for (const name of fs.readdirSync(folder)) {
    if (!names.includes(name)) fs.rmSync(path.join(folder, name), {recursive: true, force: true});
  }
  writeIfChanged(path.join(folder, 'sw.js'), serviceWorker(fs.readFileSync(templateFile, 'utf8'), folder, names));
  writeIfChanged(listFile, listText(names));
  writeIfChanged(single, await singleFile(folder));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  build(process.argv.slice(2)).catch((error) => {
    if (!(error instanceof Refusal)) throw error;
    console.error(`page_build.mjs: ${error.message}`);
    process.exitCode = 1;
  });
}
