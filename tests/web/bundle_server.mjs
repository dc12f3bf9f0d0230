// Serves a folder as a web host serves an uploaded site: under a sub-folder
// path (MOUNT, as /games/), gzip-compressed to a client that accepts it,
// with the types a host sends. Every request is kept, so that a test can
// tell whether the page asked for anything outside its folder; a GET of
// /.stop (outside the mount) stops the server, as --stop-url of the browser
// test wants.

import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { TYPES } from './server.mjs';

const STOP = '/.stop';

// Resolves to { url (the mount's), stopUrl, requests: [{ name, status, gzip }], closed }.
export function serveMounted(folder, mount) {
  const root = path.resolve(folder);
  const requests = [];
  let finish;
  const closed = new Promise((resolve) => { finish = resolve; });
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const record = { name, status: 404, gzip: false };
    requests.push(record);
    if (name === STOP) {
      record.status = 200;
      response.writeHead(200).end();
      server.closeAllConnections();
      server.close(finish);
      return;
    }
    const inside = name.startsWith(mount) ? name.slice(mount.length) : null;
    const file = inside === null ? null
      : path.join(root, inside === '' || inside.endsWith('/') ? inside + 'index.html' : inside);
    if (!file || !file.startsWith(root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      Vary: 'Accept-Encoding' };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = gzipSync(body);
      headers['Content-Encoding'] = 'gzip';
      record.gzip = true;
    }
    record.status = 200;
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const origin = `http://127.0.0.1:${server.address().port}`;
      resolve({ url: origin + mount, stopUrl: origin + STOP, requests, closed });
    });
  });
}
