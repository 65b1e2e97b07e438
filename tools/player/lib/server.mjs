// Static file server for the player harness. It listens on 127.0.0.1 only, on a
// port the system picks, so parallel runs never collide. Three URL spaces:
//   /-ruffle/...   the Ruffle self-hosted files (the .wasm must come with application/wasm)
//   /-player/NAME  pages the harness generates (the one-movie player page)
//   /...           files under the web root (the movie's or the page's folder)
// With `inject` set, every HTML file under the web root is served with that
// snippet placed at the start of its <head>, so Ruffle is present before the
// page's own scripts look for a Flash plugin.
import http from 'node:http';
import fsp from 'node:fs/promises';
import path from 'node:path';

export const RUFFLE_URL = '/-ruffle/';
export const GENERATED_URL = '/-player/';

const CONTENT_TYPES = new Map(Object.entries({
  '.html': 'text/html; charset=utf-8', '.htm': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.map': 'application/json',
  '.wasm': 'application/wasm', '.swf': 'application/x-shockwave-flash',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.gif': 'image/gif',
  '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8',
  '.xml': 'application/xml', '.mp3': 'audio/mpeg', '.flv': 'video/x-flv',
}));

// Maps a URL path onto a file below `dir`; null when it would leave `dir`.
function fileBelow(dir, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.join(dir, path.posix.normalize('/' + decoded));
  return file === dir || file.startsWith(dir + path.sep) ? file : null;
}

export function injectIntoHead(html, snippet) {
  const open = /<head\b[^>]*>/i.exec(html) || /<html\b[^>]*>/i.exec(html);
  if (open) {
    const at = open.index + open[0].length;
    return html.slice(0, at) + snippet + html.slice(at);
  }
  const doctype = /^\s*<!doctype[^>]*>/i.exec(html);
  const at = doctype ? doctype[0].length : 0;
  return html.slice(0, at) + snippet + html.slice(at);
}

/**
 * Starts the server; `plain` makes it a plain static server for pages played
 * as they are (no exception for /favicon.ico). `onError(line)` hears about every request answered with an
 * error status, `onRequest(urlPath)` about every request.
 * Returns { origin, close() }.
 */
export async function startServer({ webRoot, ruffleDir, generated = new Map(), inject = null, plain = false,
  onError = () => {}, onRequest = () => {} }) {
  webRoot = path.resolve(webRoot);
  ruffleDir = ruffleDir ? path.resolve(ruffleDir) : null;  // null: no /-ruffle/ files

  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    onRequest(url.pathname);
    // Ruffle's files do not change during a run: a batch fetches and compiles them once.
    const cache = url.pathname.startsWith(RUFFLE_URL) ? 'max-age=3600' : 'no-store';
    const reply = (status, body, type) => {
      if (status >= 400) onError(`${status} ${req.method} ${url.pathname}`);
      res.writeHead(status, { 'Content-Type': type || 'text/plain; charset=utf-8', 'Cache-Control': status < 400 ? cache : 'no-store' });
      res.end(req.method === 'HEAD' ? undefined : body);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return reply(405, 'method not allowed');

    if (url.pathname.startsWith(GENERATED_URL)) {
      const page = generated.get(url.pathname.slice(GENERATED_URL.length));
      return page === undefined ? reply(404, 'not found') : reply(200, page, CONTENT_TYPES.get('.html'));
    }
    const fromRuffle = url.pathname.startsWith(RUFFLE_URL);
    if (fromRuffle && !ruffleDir) return reply(404, 'not found');
    let file = fromRuffle
      ? fileBelow(ruffleDir, url.pathname.slice(RUFFLE_URL.length))
      : fileBelow(webRoot, url.pathname);
    if (!file) return reply(403, 'forbidden');
    try {
      if ((await fsp.stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const ext = path.extname(file).toLowerCase();
      let body = await fsp.readFile(file);
      if (inject && !fromRuffle && (ext === '.html' || ext === '.htm')) {
        body = Buffer.from(injectIntoHead(body.toString('utf8'), inject), 'utf8');
      }
      reply(200, body, CONTENT_TYPES.get(ext) || 'application/octet-stream');
    } catch {
      // Browsers ask for a favicon on their own when a page links no icon; its
      // absence is not the fault of a movie the harness plays. A plain static
      // server (pages played as they are) answers 404 like any other.
      if (url.pathname === '/favicon.ico' && !plain) return reply(204, '');
      reply(404, 'not found');
    }
  });

  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    close: () => new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(() => resolve());
    }),
  };
}
