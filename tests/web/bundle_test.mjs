// The web bundle as a host would serve it: the zip of make web-dist unpacked
// into an empty folder, served gzip-compressed under a sub-folder path
// (tests/web/bundle_server.mjs), and the browser test run against it. Then:
// every file the page fetched came compressed, no request left the page's
// folder, and the zip's version (its name's) is the manifest's and the
// worker's, whose cache keeps the notices the page links as its licence.
//
// usage: node bundle_test.mjs ZIP [browser test arguments]
// Ends with "bundle: ok" or a FAILED line; exits 1 when a check failed.

import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveMounted } from './bundle_server.mjs';

const MOUNT = '/games/';
const here = path.dirname(fileURLToPath(import.meta.url));
const [zip, ...browserArgs] = process.argv.slice(2);
const folder = mkdtempSync(path.join(os.tmpdir(), 'driftwing-bundle-'));
const faults = [];
try {
  execFileSync('unzip', ['-q', path.resolve(zip), '-d', folder]);
  for (const name of ['HOSTING.md', 'driftwing/index.html', 'driftwing/NOTICES.txt']) {
    if (!existsSync(path.join(folder, name))) faults.push(`the zip has no ${name}`);
  }
  const version = path.basename(zip).match(/^driftwing-web-(\d+\.\d+\.\d+)\.zip$/)?.[1];
  const read = (name) => readFileSync(path.join(folder, 'driftwing', name), 'utf8');
  if (!version) faults.push(`${zip} is not named driftwing-web-VERSION.zip`);
  if (JSON.parse(read('manifest.webmanifest')).version !== version) {
    faults.push(`the manifest's version is not ${version}`);
  }
  const worker = read('service-worker.js');
  if (!worker.includes(`const CACHE = 'driftwing-${version}-`)) faults.push(`the worker's cache is not named for ${version}`);
  if (!JSON.parse(worker.match(/^const FILES = (\[.*\]);$/m)[1]).includes('NOTICES.txt')) {
    faults.push('the worker does not keep NOTICES.txt');
  }
  if (!read('index.html').includes('<link rel="license" href="NOTICES.txt">')) {
    faults.push('the page does not link NOTICES.txt as its licence');
  }
  const server = await serveMounted(folder, MOUNT);
  const pageUrl = `${server.url}driftwing/`;
  console.log(`bundle: ${zip} unpacked into ${folder}, served gzip-compressed at ${pageUrl}`);
  const code = await new Promise((resolve) => {
    spawn(process.execPath, [path.join(here, 'browser_test.mjs'), '--url', pageUrl,
      '--stop-url', server.stopUrl, '--engines', 'chromium', ...browserArgs], { stdio: 'inherit' })
      .on('exit', (status) => resolve(status));
  });
  if (code !== 0) faults.push(`the browser test exited ${code}`);
  const page = server.requests.filter((r) => r.name !== '/.stop');
  const outside = page.filter((r) => !r.name.startsWith(`${MOUNT}driftwing/`));
  if (outside.length > 0) faults.push(`requests outside the page's folder: ${outside.map((r) => r.name)}`);
  const plain = page.filter((r) => r.status === 200 && !r.gzip);
  if (plain.length > 0) faults.push(`served uncompressed: ${plain.map((r) => r.name)}`);
  for (const name of ['driftwing.wasm', 'NOTICES.txt', 'service-worker.js']) {
    if (!page.some((r) => r.status === 200 && r.name.endsWith(`/${name}`))) {
      faults.push(`the page never fetched ${name}`);
    }
  }
  console.log(`bundle: ${page.length} requests, ${page.filter((r) => r.gzip).length} gzip-compressed`);
} catch (error) {
  faults.push(`stopped: ${error.stack}`);
} finally {
  rmSync(folder, { recursive: true, force: true });
}
for (const fault of faults) console.log(`FAILED: bundle: ${fault}`);
if (faults.length === 0) console.log('bundle: ok');
process.exit(faults.length === 0 ? 0 : 1);
