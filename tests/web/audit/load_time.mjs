// The time from opening the page to its first menu on a mid phone: the
// network at 1.6 Mbps down, 750 kbps up, 150 ms round trip, and the CPU 4x
// slower (DevTools' emulation in Debian's headless Chromium), the site served
// compressed, each run from an empty cache (a first visit). Prints each
// run and the median; with --write FILE, puts them in FILE's block between
// the "load-time" markers (docs/web.md).
//
// usage: node tests/web/audit/load_time.mjs SITE_FOLDER [--runs N] [--write docs/web.md]

import os from 'node:os';
import puppeteer from 'puppeteer-core';
import { serve } from '../server.mjs';
import { writeBlock } from './doc_block.mjs';

const args = process.argv.slice(2);
const site = args[0];
const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 3;
const target = args.includes('--write') ? args[args.indexOf('--write') + 1] : null;

const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;
const PHONE = { width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true };

// One first visit: milliseconds from the navigation's start to the first
// picture of the menu, and to the cover's "tap to start".
async function firstVisit(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', NETWORK);
    await session.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => window.driftwing !== undefined && driftwing.state().presented > 0,
      { timeout: 120000, polling: 20 });
    return page.evaluate(() => Math.round(driftwing.state().firstFrameMs));
  } finally {
    await context.close();
  }
}

const server = await serve(site, { compress: true });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
});
try {
  const times = [];
  for (let k = 0; k < runs; k++) {
    times.push(await firstVisit(browser, server.url));
    console.log(`load-time: run ${k + 1}: the first menu after ${times[k]} ms`);
  }
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const text = `The first menu after ${(median / 1000).toFixed(1)} s (the median of ${runs} first visits: ` +
    `${times.map((t) => (t / 1000).toFixed(2)).join(', ')} s; ${os.cpus().length} cores).`;
  console.log(text);
  if (target) writeBlock(target, 'load-time', 'tests/web/audit/load_time.mjs', text);
} finally {
  await browser.close();
  await server.close();
}
