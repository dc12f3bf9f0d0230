// A static file server for the page, on 127.0.0.1 only, serving the site
// folder as a web host would: each file with its type, compressed (gzip)
// when the browser takes it so, never cached by the browser unchecked.
//
// `probe`: a script put first in index.html's head, for an engine whose
// driver reports no console (WebKit's): it keeps every console error and
// uncaught error in window.driftwingProbe for the test to take.
//
// `compress: false` serves every file as it is on disk.

import { readFile, stat } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

// The types a host sends for the site's files (tests/web/bundle_server.mjs too).
export const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
};
// A PNG is compressed already.
const COMPRESSED = new Set(['.png']);

export const PROBE = `<script>
window.driftwingProbe = [];
(() => {
  const keep = (type, args) => window.driftwingProbe.push([type, args.map(String).join(' ')]);
  for (const type of ['error', 'assert', 'warn', 'log', 'info']) {
    const original = console[type].bind(console);
    console[type] = (...args) => {
      if (type !== 'assert' || !args[0]) keep(type, type === 'assert' ? args.slice(1) : args);
      original(...args);
    };
  }
  addEventListener('error', (e) => keep('error', [e.message + (e.filename ? ' ' + e.filename : '')]));
  addEventListener('unhandledrejection', (e) => keep('error', ['unhandled rejection: ' + e.reason]));
})();
</script>`;

// Serves `folder` on a free port; resolves to { url, requests, close() }.
export function serve(folder, { probe = false, compress = true } = {}) {
  const root = path.resolve(folder);
  const requests = [];
  const zipped = new Map();  // file -> [modified time, gzipped body]
  const gzip = async (file, body) => {
    const { mtimeMs } = await stat(file);
    const kept = zipped.get(file);
    if (kept && kept[0] === mtimeMs && !probe) return kept[1];
    const packed = gzipSync(body);
    zipped.set(file, [mtimeMs, packed]);
    return packed;
  };
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    requests.push(name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const extension = path.extname(file);
    if (probe && path.basename(file) === 'index.html') {
      body = Buffer.from(body.toString('utf8').replace('<head>', '<head>\n' + PROBE));
    }
    const headers = { 'Content-Type': TYPES[extension] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (compress && !COMPRESSED.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = await gzip(file, body);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      requests,
      close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
    }));
  });
}
