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
async function waitForMovies(page, o) {
  const settleMs = o.mode === 'page' ? 300 : 0;
  const deadline = Date.now() + o.timeoutMs;
  let last = '';
  let since = Date.now();
  for (;;) {
    const state = await page.evaluate(probePlayers);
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

// Runs the whole job; returns the exit status. Fills `report` as it goes.
async function play(o, report) {
  const tools = await loadTools(o);
  report.time('setup');
  const input = path.resolve(o.input);
  if (!fs.statSync(input, { throwIfNoEntry: false })?.isFile()) {
    report.fail(`no such file: ${o.input}`);
    return 1;
  }
  const webRoot = path.resolve(o.root || path.dirname(input));
  const relative = path.relative(webRoot, input);
  if (relative.startsWith('..') || path.isAbsolute(relative)) {
    throw new UsageError(`${o.input} is not inside the web root ${webRoot}`);
  }
  const inputUrl = '/' + relative.split(path.sep).map(encodeURIComponent).join('/');

  let size = { width: o.width, height: o.height };
  let stageKnown = o.width !== null;
  if (o.mode === 'swf') {
    let header;
    try {
      header = readSwfHeader(input);
    } catch (e) {
      report.fail(`${o.input}: ${e.message}`);
      return 1;
    }
    if (!stageKnown && header.width) {
      size = { width: header.width, height: header.height };
      stageKnown = true;
    }
    if (!stageKnown) size = { width: 550, height: 400 };  // until Ruffle tells the stage size
  } else if (!stageKnown) {
    size = { width: 1024, height: 768 };
  }

  const config = ruffleConfig({ background: o.background });
  const generated = new Map();
  if (o.mode === 'swf') generated.set('movie.html', moviePage({ movieUrl: inputUrl, ...size, config }));
  const server = await startServer({
    webRoot, ruffleDir: tools.ruffleDir, generated,
    inject: o.mode === 'page' ? ruffleScripts(config) : null,
    onError: (line) => report.log(`[http] ${line}`),
  });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marvique-player-'));
  let context = null;
  try {
    context = await tools.chromium.launchPersistentContext(profile, {
      executablePath: tools.executable, headless: true, args: CHROMIUM_FLAGS,
      viewport: size, deviceScaleFactor: 1, timeout: o.timeoutMs,
    });
    report.time('chromium');
    // Only the loopback server may be reached.
    await context.route((url) => url.origin !== server.origin, (route) => {
      report.log(`[blocked] ${route.request().url()}`);
      return route.abort('blockedbyclient');
    });
    // A getURL is recorded, not followed.
    await context.exposeFunction('__marviqueNavigate', (url, target) => report.navigate(url, target));
    await context.addInitScript(recordNavigations);
    const page = context.pages()[0] || await context.newPage();
    // A getURL into the page's own window changes its location instead
    // (Ruffle does that for an empty target): record it and stay.
    let pageLoaded = false;
    await page.route('**/*', (route) => {
      const request = route.request();
      if (!pageLoaded || !request.isNavigationRequest() || request.frame() !== page.mainFrame()) return route.fallback();
      report.navigate(request.url(), '');
      return route.abort('aborted');
    });
    // Console messages are read one after another so trace lines keep their order.
    let consoleQueue = Promise.resolve();
    page.on('console', (msg) => {
      consoleQueue = consoleQueue.then(() => readConsoleMessage(msg)).then((m) => m && report.console(m), () => {});
    });
    page.on('pageerror', (e) => report.pageError(e.message));

    const pageUrl = o.mode === 'swf' ? `${server.origin}${GENERATED_URL}movie.html` : `${server.origin}${inputUrl}`;
    await page.goto(pageUrl, { waitUntil: 'load', timeout: o.timeoutMs });
    pageLoaded = true;
    report.time('page');
    const state = await waitForMovies(page, o);
    report.time('load');
    if (state.failure) {
      await consoleQueue;
      report.fail(state.failure);
      return 1;
    }
    for (const p of state.players) report.movie(p);
    await page.evaluate(hideNotices);
    if (o.mode === 'swf' && !stageKnown && state.players[0].width) {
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

    const outStem = path.resolve(o.output).replace(/\.png$/i, '');
    // The one-movie page holds just the player at (0, 0): the window is the stage.
    const shoot = (file) => page.screenshot({ path: file, fullPage: o.mode === 'page' });
    await runSteps(o.steps, page, {
      sinceFirstFrame: () => Date.now() - firstFrame,
      shoot: async (name) => {
        const file = `${outStem}-${name}.png`;
        await shoot(file);
        report.shot(name, file);
      },
      log: (line) => report.log(`player: ${line}`),
    });
    await page.waitForTimeout(o.waitMs);
    report.time('steps+wait');

    // A movie can still fail while it runs.
    const after = await page.evaluate(probePlayers);
    await shoot(path.resolve(o.output));
    report.shot(null, path.resolve(o.output));
    report.time('screenshot');
    await consoleQueue;
    const panicked = after.players.filter((p) => p.panic);
    if (panicked.length) report.fail(panicked.map((p) => `Ruffle stopped on ${p.url}: ${p.panic}`).join('; '));
    else if (o.mode === 'swf' && report.pageErrors.length) report.fail(`error in the player page: ${report.pageErrors[0]}`);
    else if (report.ruffleErrors.length && !o.allowErrors) {
      report.fail(`Ruffle logged ${report.ruffleErrors.length} error(s), the first: ${report.ruffleErrors[0]}`);
    }
    return report.failed ? 1 : 0;
  } finally {
    if (context) await context.close().catch(() => {});
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    report.time('close');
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
  const report = new Report({ timing: o.timing });
  // Never leave an old picture behind a failed run.
  const outStem = path.resolve(o.output).replace(/\.png$/i, '');
  fs.rmSync(`${outStem}.png`, { force: true });
  for (const s of o.steps) if (s.op === 'shot') fs.rmSync(`${outStem}-${s.name}.png`, { force: true });
  fs.mkdirSync(path.dirname(outStem), { recursive: true });

  let status;
  try {
    status = await play(o, report);
  } catch (e) {
    if (e instanceof SetupError || e instanceof UsageError) {
      report.fail(e.message);
      status = 2;
    } else {
      report.fail(e.message.split('\n')[0]);
      status = 1;
    }
  }
  report.finish(status, o);
  if (o.report) report.write(o.report);
  return status;
}

main().then((status) => process.exit(status), (e) => {
  say(`internal error: ${e && e.stack ? e.stack : e}`);
  process.exit(1);
});
