// What runs inside the browser: Ruffle's configuration, the page that plays one
// movie, the probe that reads the state of every player on a page, and the
// reading of the browser console (Ruffle's log, trace() output).
import { RUFFLE_URL } from './server.mjs';

// Ruffle's web configuration (window.RufflePlayer.config) for a harness run:
// play at once, no splash or overlay, no letterbox bars around the stage; a
// movie may open links in its own window as in a browser that allows it
// (Ruffle refuses a getURL to _self, _parent or _top without script access),
// and recordNavigations catches them all.
export function ruffleConfig({ logLevel = 'info', background = null, renderer = null } = {}) {
  const config = {
    publicPath: RUFFLE_URL,
    autoplay: 'on',
    unmuteOverlay: 'hidden',
    splashScreen: false,
    letterbox: 'off',
    contextMenu: 'off',
    warnOnUnsupportedContent: false,
    allowScriptAccess: true,
    logLevel,
  };
  if (background) config.backgroundColor = background;
  if (renderer) config.preferredRenderer = renderer;
  return config;
}

// The <script> tags that bring Ruffle into a page. A page's own configuration,
// if it sets one later, still wins for the keys it names.
export function ruffleScripts(config) {
  return `<script>window.RufflePlayer = window.RufflePlayer || {};`
    + `window.RufflePlayer.config = Object.assign(${JSON.stringify(config)}, window.RufflePlayer.config || {});</script>`
    + `<script src="${RUFFLE_URL}ruffle.js"></script>`;
}

// The page for one movie: a single player of exactly width x height pixels in
// the top left corner, so page coordinates are stage pixels.
export function moviePage({ movieUrl, width, height, config }) {
  return `<!doctype html>
<html><head><meta charset="utf-8"><title>player</title><link rel="icon" href="data:,">
<style>html, body { margin: 0; padding: 0; overflow: hidden; background: #fff; }
#movie { display: block; width: ${width}px; height: ${height}px; }</style>
${ruffleScripts({ ...config, polyfills: false })}
</head><body><script>
const player = window.RufflePlayer.newest().createPlayer();
player.id = 'movie';
document.body.appendChild(player);
player.ruffle().load({ url: ${JSON.stringify(movieUrl)} }).catch((e) => {
  window.playerLoadError = 'the player refused the movie: ' + (e && e.message ? e.message : e);
});
</script></body></html>`;
}

// Runs in the page (passed to page.evaluate): the state of every Ruffle player.
// readyState 2 means the movie's header has been read and it is running.
export function probePlayers() {
  const players = [...document.querySelectorAll('ruffle-player, ruffle-object, ruffle-embed')];
  const visibleText = (node) => {
    if (!node) return '';
    const copy = node.cloneNode(true);
    copy.querySelectorAll('br, p, li').forEach((n) => n.after(' '));
    return copy.textContent.replace(/\s+/g, ' ').trim();
  };
  return {
    loadError: window.playerLoadError || null,
    players: players.map((el) => {
      const panic = el.shadowRoot && el.shadowRoot.querySelector('#panic');
      let url = null;
      try {
        url = el.loadedConfig && el.loadedConfig.url;
      } catch {
        // not configured yet
      }
      const meta = el.metadata || null;
      const rect = el.getBoundingClientRect();
      return {
        url: url || el.getAttribute('data') || el.getAttribute('src') || el.getAttribute('movie') || '(unnamed)',
        readyState: el.readyState,
        panic: panic ? (visibleText(panic.querySelector('#panic-title')) + ' '
          + visibleText(panic.querySelector('#panic-body'))).trim() || 'the player stopped with an error' : null,
        width: meta ? meta.width : null,
        height: meta ? meta.height : null,
        frameRate: meta ? meta.frameRate : null,
        swfVersion: meta ? meta.swfVersion : null,
        as3: meta ? meta.isActionScript3 : null,
        box: { x: rect.x, y: rect.y, width: rect.width, height: rect.height },
      };
    }),
  };
}

// Runs in the page once the movies have loaded. With a software renderer (as
// here, with the GPU off) Ruffle opens a "hardware acceleration is disabled"
// notice over the movie the first time the mouse enters it, which would cover
// what the steps are testing; hide it.
export function hideNotices() {
  for (const el of document.querySelectorAll('ruffle-player, ruffle-object, ruffle-embed')) {
    if (!el.shadowRoot || el.shadowRoot.getElementById('player-harness-style')) continue;
    const style = document.createElement('style');
    style.id = 'player-harness-style';
    style.textContent = '#hardware-acceleration-modal { display: none !important; }';
    el.shadowRoot.appendChild(style);
  }
}

// Runs in every page before its own scripts. A movie's getURL reaches the
// page as window.open(url, target) (Ruffle 0.6.0 opens every target that
// way); the harness records the request through `notify` and leaves the page
// where it is, so the steps go on and no request leaves the machine.
export function recordNavigations() {
  window.open = function (url, target) {
    window.__marviqueNavigate(String(url), target === undefined || target === null ? '' : String(target));
    return null;
  };
}

// Ruffle 0.6.0 logs through the browser console: each message's first argument
// is "%cLEVEL%c source.rs:LINE%c text", followed by three CSS arguments for the
// %c markers. A movie's trace() arrives as one INFO message from
// web/src/log_adapter.rs whose text is exactly what the movie traced. The text
// is taken from the raw first argument, so a trace containing "%c" or line
// breaks stays intact. Re-check this when moving to another Ruffle version.
const RUFFLE_LINE = /^%c(TRACE|DEBUG|INFO|WARN|ERROR)%c ?(\S*)%c(?: ([^]*))?$/;
const TRACE_SOURCE = /^web\/src\/log_adapter\.rs:\d+$/;
// Software GL in headless Chromium warns about slow pixel reads on every screenshot.
const NOISE = /GPU stall due to ReadPixels/;

/**
 * Classifies a console message: { kind: 'trace', text } for trace() output,
 * { kind: 'error', text } for an error Ruffle logged, { kind: 'log', text } for
 * anything else, or null for known noise.
 */
export async function readConsoleMessage(msg) {
  const args = msg.args();
  const first = args.length ? await args[0].jsonValue().catch(() => null) : null;
  const ruffle = typeof first === 'string' ? RUFFLE_LINE.exec(first) : null;
  if (ruffle) {
    const [, level, source, text = ''] = ruffle;
    if (level === 'INFO' && TRACE_SOURCE.test(source)) return { kind: 'trace', text };
    return { kind: level === 'ERROR' ? 'error' : 'log', text: [level, source, text].filter(Boolean).join(' ') };
  }
  const text = msg.text();
  if (NOISE.test(text)) return null;
  // Ruffle's own banner is styled with %c too; drop the CSS arguments.
  const plain = typeof first === 'string' && first.includes('%c') ? first.replace(/%c/g, '') : text;
  return { kind: 'log', text: `console.${msg.type()}: ${plain}` };
}
