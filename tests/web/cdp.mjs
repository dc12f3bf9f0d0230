// A small client of Chromium's debugging protocol: headless Chromium
// started with its debugging port, and a WebSocket written here (node 18
// has none built in, and no npm package is used): the opening handshake,
// masked text frames out, text frames in (Chromium sends them whole).

import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';

const OPCODE_TEXT = 0x1;
const OPCODE_CLOSE = 0x8;
const OPCODE_PING = 0x9;
const OPCODE_PONG = 0xa;

// One WebSocket connection to ws://host:port/path; `onText` gets each message.
function connect(url, onText) {
  const { hostname, port, pathname } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), hostname);
    let buffer = Buffer.alloc(0);
    let open = false;
    socket.on('error', reject);
    socket.on('connect', () => {
      socket.write(`GET ${pathname} HTTP/1.1\r\nHost: ${hostname}:${port}\r\n` +
        'Upgrade: websocket\r\nConnection: Upgrade\r\n' +
        `Sec-WebSocket-Key: ${randomBytes(16).toString('base64')}\r\n` +
        'Sec-WebSocket-Version: 13\r\n\r\n');
    });
    socket.on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      if (!open) {
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) return;
        const status = buffer.subarray(0, buffer.indexOf('\r\n')).toString();
        if (!status.includes(' 101 ')) return reject(new Error('WebSocket refused: ' + status));
        buffer = buffer.subarray(end + 4);
        open = true;
        resolve({ send: (text) => socket.write(frame(OPCODE_TEXT, Buffer.from(text))), close: () => socket.destroy() });
      }
      buffer = readFrames(buffer, socket, onText);
    });
  });
}

// A client's frame: final, masked, with the payload's length in 7, 16 or 64 bits.
function frame(opcode, payload) {
  const mask = randomBytes(4);
  let header;
  if (payload.length < 126) {
    header = Buffer.from([0x80 | opcode, 0x80 | payload.length]);
  } else if (payload.length < 65536) {
    header = Buffer.alloc(4);
    header.writeUInt16BE(payload.length, 2);
    header[1] = 0x80 | 126;
  } else {
    header = Buffer.alloc(10);
    header.writeBigUInt64BE(BigInt(payload.length), 2);
    header[1] = 0x80 | 127;
  }
  header[0] = 0x80 | opcode;
  const masked = Buffer.from(payload);
  for (let i = 0; i < masked.length; ++i) masked[i] ^= mask[i % 4];
  return Buffer.concat([header, mask, masked]);
}

// Hands every whole frame in `buffer` on; returns what is left of it.
function readFrames(buffer, socket, onText) {
  for (;;) {
    if (buffer.length < 2) return buffer;
    const opcode = buffer[0] & 0x0f;
    let length = buffer[1] & 0x7f;
    let at = 2;
    if (length === 126) {
      if (buffer.length < 4) return buffer;
      length = buffer.readUInt16BE(2);
      at = 4;
    } else if (length === 127) {
      if (buffer.length < 10) return buffer;
      length = Number(buffer.readBigUInt64BE(2));
      at = 10;
    }
    if (buffer.length < at + length) return buffer;
    const payload = buffer.subarray(at, at + length);
    buffer = buffer.subarray(at + length);
    if (opcode === OPCODE_TEXT) onText(payload.toString());
    else if (opcode === OPCODE_PING) socket.write(frame(OPCODE_PONG, payload));
    else if (opcode === OPCODE_CLOSE) socket.destroy();
  }
}

// Headless Chromium and one page in it, driven through the protocol.
export class Browser {
  static async launch({ width, height }) {
    const profile = mkdtempSync(path.join(tmpdir(), 'driftwing-chromium-'));
    const chromium = spawn(process.env.CHROMIUM || 'chromium', [
      '--headless', '--no-sandbox', '--enable-unsafe-swiftshader', '--no-first-run',
      '--no-default-browser-check', '--mute-audio', '--remote-debugging-port=0',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe'] });
    const url = await new Promise((resolve, reject) => {
      let text = '';
      chromium.stderr.on('data', (chunk) => {
        text += chunk;
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (found) resolve(found[1]);
      });
      chromium.on('exit', (code) => reject(new Error(`chromium exited (${code}): ${text}`)));
    });
    const browser = new Browser(chromium, profile);
    browser.socket = await connect(url, (text) => browser.receive(JSON.parse(text)));
    const { targetInfos } = await browser.send('Target.getTargets');
    const target = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
    browser.sessionId = sessionId;
    return browser;
  }

  constructor(process, profile) {
    this.process = process;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.sessionId = undefined;
  }

  receive(message) {
    if (message.id !== undefined) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message.method, message.params);
  }

  // A command to the browser, or to the page once attached.
  send(method, params = {}) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (this.sessionId) message.sessionId = this.sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify(message));
    });
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // The value of a JavaScript expression in the page (awaited if a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) {
      const text = exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text;
      throw new Error(`${expression}: ${text}`);
    }
    return result.value;
  }

  // Waits until the expression is true, polling; fails after `seconds`.
  // A poll that meets a page on its way (navigating, its context not yet
  // made) counts as not yet.
  async waitFor(expression, seconds, what) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      try {
        if (await this.evaluate(expression)) return;
      } catch (error) {
        if (!/navigated or closed|context/i.test(error.message)) throw error;
      }
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what || expression}`);
  }

  async close() {
    if (this.process.exitCode === null) {
      const exited = new Promise((r) => this.process.once('exit', r));
      this.process.kill();
      await exited;
    }
    this.socket.close();
    // Chromium's helper processes may still be writing there for a moment.
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}
