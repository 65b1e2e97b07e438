#!/usr/bin/env node
// Marvique's player harness: plays a SWF movie (or an HTML page that embeds
// movies) in the Ruffle Flash player inside headless Chromium, runs a few mouse
// steps, writes PNG screenshots and reports the movie's trace() output.
// Everything stays on this machine: files come from a loopback server and every
// other request is refused. Usage: node render.mjs --help; details in README.md.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { USAGE, UsageError, parseOptions } from './lib/options.mjs';
import { startServer, GENERATED_URL } from './lib/server.mjs';
import { readSwfHeader } from './lib/swf-header.mjs';
import {
  ruffleConfig, ruffleScripts, moviePage, probePlayers, hideNotices, readConsoleMessage, recordNavigations,
} from './lib/page.mjs';
import { runSteps } from './lib/steps.mjs';
import { scaledPicture, pauseAtMoment } from './lib/picture.mjs';
import { Report } from './lib/report.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const MIN_NODE_MAJOR = 20;  // playwright-core 1.66 refuses older Node.js
const CHROMIUM_FLAGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=no-user-gesture-required',
  // No host name resolves except the loopback server's address.
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];

const say = (line) => process.stderr.write(`player: ${line}\n`);

class SetupError extends Error {}

// Checks what the harness needs outside this folder; throws SetupError naming what is missing.
async function loadTools(o) {
  const nodeMajor = Number(process.versions.node.split('.')[0]);
  if (nodeMajor < MIN_NODE_MAJOR) {
    throw new SetupError(`Node.js ${MIN_NODE_MAJOR} or newer is needed (this is ${process.version}); `
      + 'playwright-core 1.66 does not run on older versions');
  }
  const ruffleDir = path.resolve(o.ruffleDir || path.join(HERE, 'node_modules', '@ruffle-rs', 'ruffle'));
  const hasWasm = fs.existsSync(ruffleDir) && fs.readdirSync(ruffleDir).some((f) => f.endsWith('.wasm'));
  if (!fs.existsSync(path.join(ruffleDir, 'ruffle.js')) || !hasWasm) {
    throw new SetupError(`Ruffle's files (ruffle.js and its .wasm) are not in ${ruffleDir}; `
      + 'build the "player" target, which installs the npm packages');
  }
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch (e) {
    throw new SetupError(`playwright-core is not installed beside ${HERE} (${e.code || e.message}); `
      + 'build the "player" target, which installs the npm packages');
  }
  const executable = process.env.MARVIQUE_CHROMIUM || '/usr/bin/chromium';
  if (!fs.existsSync(executable)) {
    throw new SetupError(`no Chromium at ${executable}; scripts/install-deps installs Debian's chromium`);
  }
  return { ruffleDir, chromium, executable };
}

// Waits until every player on the page has loaded its movie. Returns
// { players } or { failure }. A page may add players late, so in page mode the
// state must hold for a moment before it counts.
async function waitForMovies(evaluate, page, o) {
  const settleMs = o.mode === 'page' ? 300 : 0;
  const deadline = Date.now() + o.timeoutMs;
  let last = '';
  let since = Date.now();
  for (;;) {
    const state = await evaluate(probePlayers);
    if (state.loadError) return { failure: state.loadError };
    const panicked = state.players.filter((p) => p.panic);
    if (panicked.length) return { failure: panicked.map((p) => `Ruffle stopped on ${p.url}: ${p.panic}`).join('; ') };
    const key = JSON.stringify(state.players.map((p) => [p.url, p.readyState]));
    if (key !== last) {
      last = key;
      since = Date.now();
    }
    const stable = Date.now() - since >= settleMs;
    if (stable && state.players.length > 0 && state.players.every((p) => p.readyState === 2)) return state;
    if (o.mode === 'page' && state.players.length === 0 && Date.now() - since >= 1500) {
      return { failure: 'no Flash movie (<object> or <embed>) on the page' };
    }
    if (Date.now() > deadline) {
      const waiting = state.players.filter((p) => p.readyState !== 2).map((p) => p.url);
      return { failure: `the movie did not load within ${o.timeoutMs} ms: ${waiting.join(', ') || 'no player started'}` };
    }
    await page.waitForTimeout(40);
  }
}

// How the harness runs its own scripts in a page. Playwright's evaluate counts
// as a click of the user (it lets the page start its sound); a page played as
// it is must not get one, so there the scripts go through the DevTools
// protocol without it. That session also reports each audio context's state
// ("audio STATE STEPS": STEPS is the number of steps begun when it changed).
async function pageEvaluator(context, page, o, report) {
  if (!o.asIs && !o.noPlayer) return (fn, arg) => page.evaluate(fn, arg);
  const cdp = await context.newCDPSession(page);
  const audio = (event) => report.add('audio', event.context.contextState, report.stepsBegun);
  cdp.on('WebAudio.contextCreated', audio);
  cdp.on('WebAudio.contextChanged', audio);
  await cdp.send('WebAudio.enable');
  return async (fn, arg) => {
    const call = `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`;
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
      expression: call, returnByValue: true, awaitPromise: true, userGesture: false,
    });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    return result.value;
  };
}

// Checks an input and gives its URL path below the web root; a folder (page
// mode) is its address with a closing "/", which the server answers with its
// index.html, as a web host does.
function inputUrl(webRoot, input, folder) {
  const relative = path.relative(webRoot, input);
  if (relative.startsWith('..') || path.isAbsolute(relative)) {
    throw new UsageError(`${input} is not inside the web root ${webRoot}`);
  }
  const url = '/' + (relative ? relative.split(path.sep).map(encodeURIComponent).join('/') : '');
  return folder && !url.endsWith('/') ? `${url}/` : url;
}

// Plays one input in its own tab of the running browser; returns its exit status.
async function visit(context, server, o, item, index) {
  const { report } = item;
  const input = path.resolve(item.input);
  const stat = fs.statSync(input, { throwIfNoEntry: false });
  if (!stat?.isFile() && !(o.mode === 'page' && stat?.isDirectory() && fs.existsSync(path.join(input, 'index.html')))) {
    report.fail(`no such file: ${item.input}`);
    return 1;
  }
  let size = item.size;
  const page = await context.newPage();
  try {
    if (size) await page.setViewportSize(size);
    const evaluate = await pageEvaluator(context, page, o, report);
    page.on('request', (r) => report.add('request', r.url()));
    // Every request that did not get its file: an error status, or no answer at all.
    const harnessAborted = new Set();
    page.on('response', (r) => { if (r.status() >= 400) report.add('failed', r.status(), r.url()); });
    // A body the browser stops reading after a good answer (Chromium does that
    // with a WebAssembly module it compiles from its cache) is no failure.
    page.on('requestfailed', async (r) => {
      if (harnessAborted.has(r)) return;
      const answer = await r.response().catch(() => null);
      if (!answer || answer.status() >= 400) report.add('failed', r.failure()?.errorText || 'failed', r.url());
    });
    // A getURL into the page's own window changes its location instead
    // (Ruffle does that for an empty target): record it and stay.
    let pageLoaded = false;
    await page.route('**/*', (route) => {
      const request = route.request();
      if (!pageLoaded || !request.isNavigationRequest() || request.frame() !== page.mainFrame()) return route.fallback();
      report.navigate(request.url(), '');
      harnessAborted.add(request);
      return route.abort('aborted');
    });
    // Console messages are read one after another so trace lines keep their order.
    let consoleQueue = Promise.resolve();
    page.on('console', (msg) => {
      consoleQueue = consoleQueue.then(() => readConsoleMessage(msg)).then((m) => m && report.console(m), () => {});
    });
    page.on('pageerror', (e) => report.pageError(e.message));

    const pageUrl = o.mode === 'swf' ? `${server.origin}${GENERATED_URL}movie-${index}.html` : `${server.origin}${item.url}`;
    await page.goto(pageUrl, { waitUntil: 'load', timeout: o.timeoutMs });
    pageLoaded = true;
    report.time('page');
    const outStem = path.resolve(item.output).replace(/\.png$/i, '');
    // A phone's screen is shot as it shows (a whole-page shot of a page whose
    // body is zoomed comes out at the unzoomed width there).
    const shoot = (file) => page.screenshot({ path: file, fullPage: o.mode === 'page' && !o.touch });
    const reportBoxes = async () => {
      const scroll = await evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
      report.add('scroll', ...scroll);
      for (const id of o.boxes) {
        const box = await evaluate((name) => {
          const el = document.getElementById(name);
          if (!el) return null;
          const r = el.getBoundingClientRect();
          return [r.x + window.scrollX, r.y + window.scrollY, r.width, r.height].map(Math.round);
        }, id);
        if (box) report.add('box', id, ...box);
      }
      if (!o.text) return;
      // What a reader sees: the page's visible text and its visible links.
      const seen = await evaluate(() => ({
        text: document.body ? document.body.innerText : '',
        links: [...document.querySelectorAll('a[href]')].filter((a) => a.getClientRects().length > 0)
          .map((a) => [a.href, a.target || '', a.innerText.replace(/\s+/g, ' ').trim()]),
      }));
      report.add('text', seen.text);
      for (const link of seen.links) report.add('link', ...link.map((v) => v.replace(/ /g, '%20')));
    };
    if (o.noPlayer) {
      // Nothing plays: the page as a browser without scripts or WebAssembly shows it.
      await page.waitForTimeout(o.waitMs);
      await reportBoxes();
      await shoot(path.resolve(item.output));
      report.shot(null, path.resolve(item.output));
      return 0;
    }
    if (o.picture) await evaluate(pauseAtMoment, o.waitMs);
    const state = await waitForMovies(evaluate, page, o);
    report.time('load');
    if (state.failure) {
      await consoleQueue;
      report.fail(state.failure);
      return 1;
    }
    for (const p of state.players) report.movie(p);
    await evaluate(hideNotices);
    if (o.mode === 'swf' && !item.stageKnown && state.players[0].width) {
      size = { width: Math.round(state.players[0].width), height: Math.round(state.players[0].height) };
      await page.evaluate(({ width, height }) => {
        const el = document.getElementById('movie');
        el.style.width = `${width}px`;
        el.style.height = `${height}px`;
      }, size);
      await page.setViewportSize(size);
    }
    // "Loaded" comes one frame interval before the first frame is drawn.
    const frameMs = Math.max(...state.players.map((p) => Math.min(1000, 1000 / (p.frameRate || 24))));
    await page.waitForTimeout(frameMs + 50);
    const firstFrame = Date.now();
    report.time('first-frame');

    await runSteps(o.steps, page, {
      sinceFirstFrame: () => Date.now() - firstFrame,
      shoot: async (name) => {
        const file = `${outStem}-${name}.png`;
        await shoot(file);
        report.shot(name, file);
      },
      log: (line) => report.log(`player: ${line}`),
      begin: () => { report.stepsBegun += 1; },
    });
    // A picture shows the moment waitMs after the first frame, counted in the page.
    if (o.picture) await page.waitForFunction(() => window.__marviquePaused === true, null, { timeout: o.timeoutMs + o.waitMs });
    else await page.waitForTimeout(o.waitMs);
    report.time('steps+wait');

    // A movie can still fail while it runs.
    const after = await evaluate(probePlayers);
    await reportBoxes();
    if (o.picture) {
      // What shows in the window (the stage, or the top of the page), scaled down.
      const shot = await page.screenshot();
      // The shot's own size (PNG header): the window times --scale.
      fs.writeFileSync(path.resolve(item.output), await scaledPicture(page, shot, shot.readUInt32BE(16), shot.readUInt32BE(20), o.picture));
    } else {
      await shoot(path.resolve(item.output));
    }
    report.shot(null, path.resolve(item.output));
    report.time('screenshot');
    await consoleQueue;
    const panicked = after.players.filter((p) => p.panic);
    if (panicked.length) report.fail(panicked.map((p) => `Ruffle stopped on ${p.url}: ${p.panic}`).join('; '));
    else if (o.mode === 'swf' && report.pageErrors.length) report.fail(`error in the player page: ${report.pageErrors[0]}`);
    else if (report.ruffleErrors.length && !o.allowErrors) {
      report.fail(`Ruffle logged ${report.ruffleErrors.length} error(s), the first: ${report.ruffleErrors[0]}`);
    }
    return report.failed ? 1 : 0;
  } catch (e) {
    report.fail(e.message.split('\n')[0]);
    return 1;
  } finally {
    await page.close().catch(() => {});
  }
}

// Runs the whole job in one browser; returns the exit status of each item.
// Fills each item's report as it goes.
async function play(o, items) {
  const tools = await loadTools(o);
  for (const item of items) item.report.time('setup');
  const webRoot = path.resolve(o.root || path.dirname(path.resolve(items[0].input)));
  const config = ruffleConfig({ background: o.background, renderer: o.renderer });
  const generated = new Map();
  items.forEach((item, index) => {
    const input = path.resolve(item.input);
    item.url = inputUrl(webRoot, input, o.mode === 'page' && fs.statSync(input, { throwIfNoEntry: false })?.isDirectory());
    let size = item.width ? { width: item.width, height: item.height }
      : o.width !== null ? { width: o.width, height: o.height } : null;
    item.stageKnown = size !== null;
    if (o.mode === 'swf') {
      let header = null;
      try {
        header = readSwfHeader(input);
      } catch {
        // reported when the item is visited
      }
      if (!size && header && header.width) {
        size = { width: header.width, height: header.height };
        item.stageKnown = true;
      }
      if (!size) size = { width: 550, height: 400 };  // until Ruffle tells the stage size
      generated.set(`movie-${index}.html`, moviePage({ movieUrl: item.url, ...size, config }));
    }
    item.size = size || { width: 1024, height: 768 };
  });
  const swfProblems = new Map();
  if (o.mode === 'swf') {
    for (const item of items) {
      if (!fs.statSync(path.resolve(item.input), { throwIfNoEntry: false })?.isFile()) continue;
      try {
        readSwfHeader(path.resolve(item.input));
      } catch (e) {
        swfProblems.set(item, e.message);
      }
    }
  }
  const asIs = o.asIs || o.noPlayer;
  const server = await startServer({
    webRoot, ruffleDir: asIs ? null : tools.ruffleDir, generated,
    inject: o.mode === 'page' && !asIs ? ruffleScripts(config) : null, plain: asIs,
    onError: (line) => items.forEach((item) => item.current && item.report.log(`[http] ${line}`)),
  });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marvique-player-'));
  let context = null;
  try {
    // A page played as it is meets the browser's own autoplay rules.
    const flags = asIs ? CHROMIUM_FLAGS.filter((f) => !f.startsWith('--autoplay-policy')) : CHROMIUM_FLAGS;
    context = await tools.chromium.launchPersistentContext(profile, {
      executablePath: tools.executable, headless: true, args: flags,
      viewport: items[0].size, deviceScaleFactor: o.scale, timeout: o.timeoutMs, javaScriptEnabled: !o.noScripts,
      hasTouch: o.touch, isMobile: o.touch,
    });
    for (const item of items) item.report.time('chromium');
    // Only the loopback server may be reached.
    await context.route((url) => url.origin !== server.origin, (route) => {
      for (const item of items) if (item.current) item.report.log(`[blocked] ${route.request().url()}`);
      return route.abort('blockedbyclient');
    });
    // A browser without WebAssembly, as the page's scripts see it (Chromium's
    // engine flag for that no longer takes it away).
    if (o.noWasm) await context.addInitScript(() => { delete globalThis.WebAssembly; });
    // A getURL is recorded, not followed; pages played as they are get no script of the harness.
    if (!asIs) {
      await context.exposeFunction('__marviqueNavigate', (url, target) => {
        for (const item of items) if (item.current) item.report.navigate(url, target);
      });
      await context.addInitScript(recordNavigations);
    }
    // A batch plays o.parallel inputs at a time, each in its own tab.
    let next = 0;
    const worker = async () => {
      while (next < items.length) {
        const index = next++;
        const item = items[index];
        if (swfProblems.has(item)) {
          item.report.fail(`${item.input}: ${swfProblems.get(item)}`);
          item.status = 1;
          continue;
        }
        item.current = true;
        item.status = await visit(context, server, o, item, index);
        item.current = false;
      }
    };
    await Promise.all(Array.from({ length: Math.min(o.parallel, items.length) }, worker));
  } finally {
    if (context) await context.close().catch(() => {});
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    for (const item of items) item.report.time('close');
  }
}

async function main() {
  let o;
  try {
    o = parseOptions(process.argv.slice(2));
  } catch (e) {
    if (!(e instanceof UsageError)) throw e;
    if (e.message) say(e.message);
    process.stderr.write(`${USAGE}\n`);
    return 2;
  }
  // One input, or a batch: each item has its own output, report and status.
  const items = o.items.map((item, index) => ({
    ...item, report: new Report({ timing: o.timing }),
    reportFile: o.batch ? item.output.replace(/\.png$/i, '') + '.report' : o.report,
    steps: o.steps, index,
  }));
  // Never leave an old picture behind a failed run.
  for (const item of items) {
    const outStem = path.resolve(item.output).replace(/\.png$/i, '');
    fs.rmSync(`${outStem}.png`, { force: true });
    for (const s of o.steps) if (s.op === 'shot') fs.rmSync(`${outStem}-${s.name}.png`, { force: true });
    fs.mkdirSync(path.dirname(outStem), { recursive: true });
  }

  try {
    await play(o, items);
  } catch (e) {
    const status = e instanceof SetupError || e instanceof UsageError ? 2 : 1;
    for (const item of items) {
      if (item.status !== undefined) continue;
      item.report.fail(status === 2 ? e.message : e.message.split('\n')[0]);
      item.status = status;
    }
  }
  let worst = 0;
  for (const item of items) {
    const status = item.status ?? 1;
    if (item.status === undefined) item.report.fail('not played');
    if (items.length > 1) item.report.log(`player: ${item.input}:`);
    item.report.finish(status, o);
    if (item.reportFile) item.report.write(item.reportFile);
    worst = Math.max(worst, status);
  }
  return worst;
}

main().then((status) => process.exit(status), (e) => {
  say(`internal error: ${e && e.stack ? e.stack : e}`);
  process.exit(1);
});
