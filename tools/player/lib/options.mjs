// Command line of render.mjs.
import fs from 'node:fs';
import { parseSteps, parseStepArg, StepError } from './steps.mjs';

export const USAGE = `usage:
  node render.mjs swf  MOVIE.swf OUT.png [options]   play one movie at its stage size
  node render.mjs page PAGE.html OUT.png [options]   open a page; Ruffle plays its <object>/<embed> movies
  node render.mjs page|swf --batch LIST [options]    several inputs in one browser, each in its own tab;
                        LIST has one "INPUT<TAB>OUT.png[<TAB>WxH]" a line (WxH: that item's size in place
                        of --width/--height); each item writes OUT.report
options:
  --width W --height H  swf: player size in pixels (default: the stage size); page: window size (default 1024x768)
  --wait-ms N           let the movie run N ms after the steps before the last screenshot (default 500)
  --timeout-ms N        fail when the movie has not loaded N ms after the page did (default 20000)
  --script FILE         steps to run after the first frame, one per line (see README.md)
  --do STEP             one step, e.g. --do "click 40 30"; repeatable, runs after --script
  --series MS,MS,...    also write OUT-<MS>ms.png at these times after the first frame (after the steps)
  --root DIR            web root to serve (default: the folder of MOVIE or PAGE, which must be inside it)
  --ruffle DIR          Ruffle's self-hosted files (default: node_modules/@ruffle-rs/ruffle beside this script)
  --background #RRGGBB  swf: stage colour in place of the movie's own
  --allow-errors        an ERROR in Ruffle's log is not a failure (a panic still is)
  --report FILE         write a machine-readable report (see README.md)
  --as-is               page: serve pages unchanged, without the harness's Ruffle, and keep Chromium's
                        own autoplay rules (the page must bring its player)
  --no-scripts          page: JavaScript off; no movie is awaited, the page is shot as it shows
  --no-wasm             page: as --as-is in a browser without WebAssembly; no movie is awaited, the page
                        is shot as it shows
  --touch               a phone's screen: touch input (the "tap" step) and the page's viewport tag honoured
  --text                report the page's visible text and links before the last screenshot
  --renderer NAME       Ruffle's renderer: webgl, wgpu-webgl or canvas (cheaper without a GPU)
  --parallel N          a batch plays N inputs at a time (default 1)
  --box ID              report where the element with this id sits in the page (repeatable)
  --picture WxH         the last screenshot becomes a picture that fits in W x H: the movie's stage (swf) or
                        the window (page) averaged down with its proportions kept, as the galleries show it
  --scale F             the screen's pixels per CSS pixel (default 1; 2 shoots a window twice as wide and tall,
                        its vector drawings and texts drawn finely, as on a high-density screen)
  --timing              print how long each phase took
exit status: 0 ok; 1 the movie did not load or failed (panic, ERROR in Ruffle's log, page error, timeout);
2 bad usage, or Node.js, Chromium, playwright-core or Ruffle missing.`;

export class UsageError extends Error {}

// The items of a --batch list: one "INPUT<TAB>OUT.png" a line, optionally
// followed by "<TAB>WxH", the item's own window (page) or player (swf) size.
function readBatch(file) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    throw new UsageError(`cannot read the batch list ${file}: ${e.code || e.message}`);
  }
  const items = [];
  for (const [n, line] of text.split(/\r?\n/).entries()) {
    if (!line.trim()) continue;
    const [input, output, size, extra] = line.split('\t');
    const m = size === undefined ? null : /^(\d+)x(\d+)$/.exec(size);
    if (!input || !output || extra !== undefined || (size !== undefined && (!m || m[1] === '0' || m[2] === '0'))) {
      throw new UsageError(`${file}:${n + 1}: expected INPUT<TAB>OUT.png or INPUT<TAB>OUT.png<TAB>WxH`);
    }
    items.push({ input, output, ...(m ? { width: Number(m[1]), height: Number(m[2]) } : {}) });
  }
  if (!items.length) throw new UsageError(`the batch list ${file} is empty`);
  return items;
}

export function parseOptions(argv) {
  let [mode, input, output, ...rest] = argv;
  if (mode === '--help' || mode === '-h') throw new UsageError('');
  if (!['swf', 'page'].includes(mode)) throw new UsageError('the first argument must be "swf" or "page"');
  let items;
  if (input === '--batch') {
    if (!output) throw new UsageError('--batch needs a list');
    items = readBatch(output);
  } else {
    if (!input || !output || input.startsWith('--') || output.startsWith('--')) {
      throw new UsageError('expected an input file and OUT.png');
    }
    items = [{ input, output }];
  }
  for (const item of items) {
    if (!/\.png$/i.test(item.output)) throw new UsageError(`the output must be a .png file: ${item.output}`);
  }
  const o = {
    mode, items, batch: input === '--batch', output: items[0].output, width: null, height: null, waitMs: 500,
    timeoutMs: 20000, steps: [], series: [], root: null, ruffleDir: null, background: null,
    allowErrors: false, report: null, timing: false, asIs: false, noScripts: false, noWasm: false, touch: false, boxes: [], text: false, parallel: 1, renderer: null,
    picture: null, scale: 1,
  };
  const doSteps = [];
  let scriptFile = null;
  for (let i = 0; i < rest.length; i++) {
    const name = rest[i];
    const value = () => {
      if (i + 1 >= rest.length) throw new UsageError(`${name} needs a value`);
      return rest[++i];
    };
    const count = () => {
      const v = value();
      if (!/^\d+$/.test(v)) throw new UsageError(`${name} needs a whole number, not "${v}"`);
      return Number(v);
    };
    switch (name) {
      case '--width': o.width = count(); break;
      case '--height': o.height = count(); break;
      case '--wait-ms': o.waitMs = count(); break;
      case '--timeout-ms': o.timeoutMs = count(); break;
      case '--script': scriptFile = value(); break;
      case '--do': doSteps.push(value()); break;
      case '--series': {
        const v = value();
        if (!/^\d+(,\d+)*$/.test(v)) throw new UsageError(`--series needs times in ms separated by commas, not "${v}"`);
        o.series = v.split(',').map(Number);
        break;
      }
      case '--root': o.root = value(); break;
      case '--ruffle': o.ruffleDir = value(); break;
      case '--background': {
        o.background = value();
        if (!/^#[0-9a-fA-F]{6}$/.test(o.background)) throw new UsageError('--background needs #RRGGBB');
        break;
      }
      case '--allow-errors': o.allowErrors = true; break;
      case '--report': o.report = value(); break;
      case '--timing': o.timing = true; break;
      case '--as-is': o.asIs = true; break;
      case '--no-scripts': o.noScripts = true; break;
      case '--no-wasm': o.noWasm = true; break;
      case '--touch': o.touch = true; break;
      case '--box': o.boxes.push(value()); break;
      case '--text': o.text = true; break;
      case '--parallel': o.parallel = count(); break;
      case '--picture': {
        const v = value();
        const m = /^(\d+)x(\d+)$/.exec(v);
        if (!m || Number(m[1]) === 0 || Number(m[2]) === 0) throw new UsageError(`--picture needs WxH above 0, not "${v}"`);
        o.picture = { width: Number(m[1]), height: Number(m[2]) };
        break;
      }
      case '--scale': {
        const v = value();
        if (!/^\d+(\.\d+)?$/.test(v) || Number(v) < 0.25 || Number(v) > 4) throw new UsageError(`--scale needs a number from 0.25 to 4, not "${v}"`);
        o.scale = Number(v);
        break;
      }
      case '--renderer': {
        o.renderer = value();
        if (!['webgl', 'wgpu-webgl', 'webgpu', 'canvas'].includes(o.renderer)) throw new UsageError(`unknown renderer ${o.renderer}`);
        break;
      }
      default: throw new UsageError(`unknown option ${name}`);
    }
  }
  if ((o.asIs || o.noScripts || o.noWasm) && mode !== 'page') {
    throw new UsageError('--as-is, --no-scripts and --no-wasm are for pages');
  }
  // Without JavaScript or WebAssembly no player runs: the page is shot as it shows.
  o.noPlayer = o.noScripts || o.noWasm;
  if (o.batch && o.report) throw new UsageError('--report is for one input; a batch writes OUT.report per item');
  if (o.parallel < 1) throw new UsageError('--parallel needs 1 or more');
  if ((o.width === null) !== (o.height === null)) throw new UsageError('give --width and --height together');
  if (o.width === 0 || o.height === 0) throw new UsageError('--width and --height must be above 0');
  try {
    if (scriptFile !== null) {
      let text;
      try {
        text = fs.readFileSync(scriptFile, 'utf8');
      } catch (e) {
        throw new UsageError(`cannot read the script ${scriptFile}: ${e.code || e.message}`);
      }
      o.steps.push(...parseSteps(text, scriptFile));
    }
    doSteps.forEach((s, n) => o.steps.push(parseStepArg(s, n + 1)));
  } catch (e) {
    if (e instanceof StepError) throw new UsageError(e.message);
    throw e;
  }
  if (o.steps.some((s) => s.op === 'tap') && !o.touch) throw new UsageError('the "tap" step needs --touch');
  for (const ms of o.series) o.steps.push({ op: 'at', ms }, { op: 'shot', name: `${ms}ms` });
  return o;
}
