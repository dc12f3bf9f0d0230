// Lighthouse's audit of the page, on Debian's Chromium with its mobile
// profile (a mid phone: simulated 1.6 Mbps / 150 ms and a CPU 4x slower),
// the site served compressed as a host would. Prints the four scores and the
// key figures; with --write FILE, puts them in FILE's block between the
// "lighthouse" markers (docs/web.md). Fails when the audit cannot run, never
// on a score: the scores are figures to keep, and a loaded machine moves them.
//
// Chromium composites on its GPU, as a phone's browser does (here
// SwiftShader's, through ANGLE): headless, it would otherwise composite in
// software and read the WebGL canvas back on the main thread every frame,
// a cost no phone has. One more run in that default is reported beside.
//
// usage: node tests/web/audit/audit.mjs SITE_FOLDER [--write docs/web.md] [--runs N]

import lighthouse from 'lighthouse';
import puppeteer from 'puppeteer-core';
import { serve } from '../server.mjs';
import { writeBlock } from './doc_block.mjs';

const args = process.argv.slice(2);
const site = args[0];
const target = args.includes('--write') ? args[args.indexOf('--write') + 1] : null;
const runs = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 3;
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
// The figures kept beside the scores, in Lighthouse's audit names.
const FIGURES = {
  'first-contentful-paint': 'first contentful paint',
  'largest-contentful-paint': 'largest contentful paint',
  'total-blocking-time': 'total blocking time',
  interactive: 'time to interactive',
  'speed-index': 'speed index',
  'cumulative-layout-shift': 'cumulative layout shift',
};

const GPU_COMPOSITING = ['--use-angle=swiftshader', '--ignore-gpu-blocklist', '--enable-gpu-compositing'];

async function auditOnce(url, flags = GPU_COMPOSITING) {
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', ...flags],
  });
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(url, {
      port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES,
    });
    return result.lhr;
  } finally {
    await browser.close();
  }
}

// The run with the median performance score of several: one run on a shared
// machine can land on a busy second.
async function audit(url) {
  const reports = [];
  for (let k = 0; k < runs; k++) reports.push(await auditOnce(url));
  reports.sort((a, b) => a.categories.performance.score - b.categories.performance.score);
  return { median: reports[Math.floor(reports.length / 2)], all: reports };
}

function failures(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .map((ref) => ref.id);
}

function block(lhr, all, software) {
  const scores = CATEGORIES.map((c) => `| ${lhr.categories[c].title} | ${lhr.categories[c].score.toFixed(2)} | ${
    failures(lhr, c).map((id) => `\`${id}\``).join(', ') || '—'} |`);
  const figures = Object.entries(FIGURES).map(([id, name]) =>
    `| ${name} | ${lhr.audits[id].displayValue} |`);
  const performances = all.map((r) => r.categories.performance.score.toFixed(2)).join(', ');
  return [
    `Lighthouse ${lhr.lighthouseVersion}, ${lhr.environment.hostUserAgent.match(/Chrome\/[\d.]+/)[0]}, ` +
      `mobile profile, composited on the GPU; the median of ${all.length} runs by performance (${performances}):`,
    '',
    '| category | score | audits short of full marks |',
    '|---|---|---|',
    ...scores,
    '',
    '| figure (simulated mid phone) | value |',
    '|---|---|',
    ...figures,
    '',
    `In headless Chromium's own software compositing, one run: performance ${
      software.categories.performance.score.toFixed(2)}, total blocking time ${
      software.audits['total-blocking-time'].displayValue}.`,
  ].join('\n');
}


async function main() {
  const server = await serve(site, { compress: true });
  try {
    const { median, all } = await audit(server.url);
    const software = await auditOnce(server.url, []);
    const text = block(median, all, software);
    console.log(text);
    if (target) writeBlock(target, 'lighthouse', 'tests/web/audit/audit.mjs', text);
  } finally {
    await server.close();
  }
}

await main();
