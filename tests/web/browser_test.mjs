// The page in headless Chromium, driven as a player's phone would drive it:
// it loads with no error, shows the main menu in Russian, is not blank, the
// "tap to start" cover keeps its lines apart and off the buttons, the first
// tap (right over the language button) reaches no button but starts the
// sound and asks for the full screen, start shows the ship selection and a ship the
// fight, a touch on the right half turns the ship clockwise (and the left half
// counter-clockwise), 600 frames run with no error, a hidden page stops,
// a storm of touches logs no error, the query's options reach the program
// (values with control characters refused, shown escaped), a phone turned
// sideways pauses under a hint in the game's language, and after the
// first visit it plays offline. Then it measures the page:
// the time to the first picture, and the wasm time of the loop's passes on
// the main menu and in a fight, also with the CPU throttled six times (a
// cheap phone), and the page's own ?perf figures of the heaviest fight.
//
// A session recorded with ?record is downloaded through its control and
// replayed by the desktop build (--native PROGRAM, else build/app/driftwing
// when it is there) to the same state hash.
//
// usage: node browser_test.mjs SITE_FOLDER [--shots FOLDER] [--no-measure] [--native PROGRAM]
// Ends with "N passed, N failed"; exits 1 when a check failed.

import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Browser } from './cdp.mjs';
import { decodePng, pictureStats } from './png.mjs';
import { serve } from './server.mjs';

const PHONE = { width: 540, height: 960, deviceScaleFactor: 1 };
const LOAD_SECONDS = 30;
const MEASURE_SECONDS = 4;

const args = process.argv.slice(2);
const site = args[0];
const shotsFolder = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : null;
const measure = !args.includes('--no-measure');
const native = args.includes('--native') ? args[args.indexOf('--native') + 1] : 'build/app/driftwing';

const results = { passed: 0, failed: 0 };
const consoleErrors = [];
const renderers = new Set();  // the game's "renderer: ..." lines, for the figures

async function check(name, body) {
  try {
    await body();
    results.passed++;
    console.log(`ok: ${name}`);
    return true;
  } catch (error) {
    results.failed++;
    console.log(`FAILED: ${name}: ${error.message}`);
    return false;
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

function watchConsole(browser) {
  browser.on((method, params) => {
    const first = method === 'Runtime.consoleAPICalled' && params.args[0] ? String(params.args[0].value) : '';
    if (first.startsWith('info: renderer: ')) renderers.add(first.slice('info: '.length));
    if (method === 'Runtime.consoleAPICalled' && (params.type === 'error' || params.type === 'assert')) {
      consoleErrors.push(params.args.map((a) => a.value ?? a.description).join(' '));
    } else if (method === 'Runtime.exceptionThrown') {
      const d = params.exceptionDetails;
      consoleErrors.push(d.exception ? d.exception.description : d.text);
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      consoleErrors.push(`${params.entry.text} ${params.entry.url || ''}`);
    }
  });
}

async function openPage(browser, url, metrics = PHONE) {
  await browser.send('Emulation.setDeviceMetricsOverride', { ...metrics, mobile: true });
  await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await browser.send('Page.navigate', { url });
  await browser.waitFor('window.driftwing !== undefined && driftwing.state().presented > 0',
    LOAD_SECONDS, 'the first picture');
}

const state = (browser) => browser.evaluate('driftwing.state()');
const dump = (browser) => browser.evaluate('driftwing.dump()');

// Canvas pixels to the page's CSS pixels, where touches land.
async function cssPoint(browser, x, y) {
  const ratio = await browser.evaluate('document.getElementById("canvas").width / innerWidth');
  return { x: x / ratio, y: y / ratio };
}

async function touch(browser, type, point) {
  await browser.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }],
  });
}

async function tap(browser, point) {
  await touch(browser, 'touchStart', point);
  await touch(browser, 'touchEnd', point);
}

async function waitFrames(browser, count) {
  const start = (await state(browser)).frames;
  await browser.waitFor(`driftwing.state().frames >= ${start + count}`, 10 + count / 10,
    `${count} frames`);
}

async function tapButton(browser, name) {
  const { buttons } = await state(browser);
  expect(buttons[name], `no pressable button ${name} (${Object.keys(buttons).join(', ')})`);
  const [x, y, w, h] = buttons[name];
  await tap(browser, await cssPoint(browser, x + w / 2, y + h / 2));
}

const START_COVER = 'document.getElementById("start")';

// The cover's lines, in CSS pixels, lie on no pressable button and on no
// other line.
async function expectCoverTextClear(browser) {
  const lines = await browser.evaluate(`[...(() => {
      const range = document.createRange();
      range.selectNodeContents(${START_COVER});
      return range.getClientRects();
    })()].map((r) => [r.left, r.top, r.width, r.height])`);
  expect(lines.length >= 2, `${lines.length} line boxes, not two`);
  const { buttons } = await state(browser);
  const ratio = await browser.evaluate('document.getElementById("canvas").width / innerWidth');
  const overlap = ([ax, ay, aw, ah], [bx, by, bw, bh]) =>
    ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
  lines.forEach((line, k) => {
    for (const [name, rect] of Object.entries(buttons)) {
      expect(!overlap(line, rect.map((v) => v / ratio)), `line ${k} ${line} lies on ${name} ${rect}`);
    }
    for (const other of lines.slice(k + 1)) {
      expect(!overlap(line, other), `lines ${line} and ${other} overlap`);
    }
  });
}

// The first tap, right over the language button: the cover takes it and the
// language stays. A full screen asked for is refused, as a browser may.
async function firstTapOverLanguage(browser, language) {
  await browser.evaluate(`window.fullScreenAsked = 0;
    document.documentElement.requestFullscreen = () => {
      window.fullScreenAsked++;
      return Promise.reject(new TypeError('refused by the test'));
    };`);
  const { buttons } = await state(browser);
  expect(buttons.LanguageButton, 'no pressable language button');
  const [x, y, w, h] = buttons.LanguageButton;
  await tap(browser, await cssPoint(browser, x + w / 2, y + h / 2));
  await browser.waitFor(`${START_COVER}.hidden`, 2, 'the cover to go');
  await waitFrames(browser, 10);
  const shown = (await dump(browser)).language;
  expect(shown === language, `the first tap turned the language to ${shown}`);
  await tapButton(browser, 'LanguageButton');  // the next tap is the game's
  await browser.waitFor(`driftwing.dump().language !== ${JSON.stringify(language)}`, 2,
    'the second tap to switch the language');
  await tapButton(browser, 'LanguageButton');
  await browser.waitFor(`driftwing.dump().language === ${JSON.stringify(language)}`, 2,
    'the language back');
}

async function screenshot(browser, file) {
  const { data } = await browser.send('Page.captureScreenshot', { format: 'png' });
  const bytes = Buffer.from(data, 'base64');
  if (file) writeFileSync(file, bytes);
  return decodePng(bytes);
}

// Turning: the heading's change over some frames with one finger down at
// `where` (a share of the width), in degrees counter-clockwise.
async function turnWhileTouching(browser, where) {
  const { screen } = await state(browser);
  const point = await cssPoint(browser, screen[0] * where, screen[1] * 0.5);
  const before = (await state(browser)).heading;
  await touch(browser, 'touchStart', point);
  await waitFrames(browser, 12);
  const after = (await state(browser)).heading;
  await touch(browser, 'touchEnd', point);
  expect(before !== null && after !== null, 'no player ship in play');
  return ((after - before + 540) % 360) - 180;
}

// Random multi-touch: up to five fingers going down, moving, lifting one at
// a time and all cancelled at once, `events` events from a fixed seed. The
// protocol sends every finger still down; a finger left out is lifted.
async function touchStorm(browser, events, seed) {
  let state = seed;
  const random = () => ((state = (state * 1103515245 + 12345) % 2147483648) / 2147483648);
  const point = (id) => ({ x: random() * PHONE.width, y: random() * PHONE.height, id });
  let fingers = [];
  let nextId = 1;
  const send = (type) => browser.send('Input.dispatchTouchEvent', { type, touchPoints: fingers });
  for (let i = 0; i < events; i++) {
    const roll = random();
    if (roll < 0.3 && fingers.length < 5) {
      fingers.push(point(nextId++));
      await send('touchStart');
    } else if (roll < 0.7 && fingers.length > 0) {
      fingers = fingers.map((f) => point(f.id));
      await send('touchMove');
    } else if (roll < 0.93 && fingers.length > 0) {
      fingers.splice(Math.floor(random() * fingers.length), 1);
      await send(fingers.length > 0 ? 'touchMove' : 'touchEnd');
    } else if (fingers.length > 0) {
      fingers = [];
      await send('touchCancel');
    }
    if (i % 4 === 0) await new Promise((r) => setTimeout(r, 16));
  }
  if (fingers.length > 0) {
    fingers = [];
    await send('touchEnd');
  }
}

function passStats(passes) {
  const ms = passes.filter(([, frames]) => frames > 0).map(([t]) => t).sort((a, b) => a - b);
  if (ms.length === 0) return null;
  const mean = ms.reduce((s, t) => s + t, 0) / ms.length;
  const p95 = ms[Math.min(ms.length - 1, Math.floor(ms.length * 0.95))];
  const frames = passes.reduce((s, [, f]) => s + f, 0);
  return { passes: ms.length, meanMs: +mean.toFixed(3), p95Ms: +p95.toFixed(3),
    framesPerPass: +(frames / passes.length).toFixed(2) };
}

async function measurePasses(browser) {
  await browser.evaluate('driftwing.takePasses()');
  await new Promise((r) => setTimeout(r, MEASURE_SECONDS * 1000));
  return passStats(await browser.evaluate('driftwing.takePasses()'));
}

// The page's own measurement, ?perf=SECONDS: the level-100 fight with every
// upgrade at its top under ?immortal's rule, each pass one game frame; after
// a warm-up the page prints one console line {"perf": {...}}. Its p95 must
// stay under PERF_LIMIT_MS (the CPU throttled or not): far above the page's
// figures, so that only a gross regression fails on a slow, shared machine.
const PERF_SECONDS = 5;
const PERF_WARMUP_SECONDS = 3;
const PERF_LIMIT_MS = { 1: 40, 6: 160 };
const perfLines = [];

function watchPerfLines(browser) {
  browser.on((method, params) => {
    if (method !== 'Runtime.consoleAPICalled' || !params.args[0]) return;
    const text = String(params.args[0].value);
    if (text.startsWith('{"perf"')) perfLines.push(text);
  });
}

// Opens ?perf=SECONDS and returns its figures, checked for form.
async function perfFigures(browser, url, seconds) {
  const before = perfLines.length;
  await openPage(browser, `${url}?perf=${seconds}`);
  // A throttled or slow machine may run the frames slower than real time.
  const end = Date.now() + (LOAD_SECONDS + (seconds + PERF_WARMUP_SECONDS) * 10) * 1000;
  while (perfLines.length === before && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  expect(perfLines.length > before, `no {"perf": ...} line after ${seconds} s of frames`);
  const { perf } = JSON.parse(perfLines[before]);
  const keys = ['frames', 'mean_ms', 'p50_ms', 'p95_ms', 'max_ms'];
  expect(perf && keys.every((k) => Number.isFinite(perf[k])), 'not a perf line: ' + perfLines[before]);
  expect(perf.frames === seconds * 60, `${perf.frames} frames timed, not ${seconds * 60}`);
  expect(perf.mean_ms > 0 && perf.p50_ms <= perf.p95_ms && perf.p95_ms <= perf.max_ms,
    'figures out of order: ' + perfLines[before]);
  return perf;
}

async function checkPerf(browser, url, figures, throttle) {
  await check(`?perf times the level-100 fight (CPU throttled ${throttle}x)`, async () => {
    await browser.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    try {
      const perf = await perfFigures(browser, url, PERF_SECONDS);
      figures[`perfThrottled${throttle}`] = perf;
      expect(perf.p95_ms < PERF_LIMIT_MS[throttle],
        `p95 ${perf.p95_ms} ms, beyond ${PERF_LIMIT_MS[throttle]} ms`);
    } finally {
      await browser.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
  });
}

// The figures of one configuration: first picture, menu, and the bot's
// fight on level 100 with every upgrade at its top.
async function measureAll(browser, url) {
  const figures = {};
  await openPage(browser, url);
  figures.firstFrameMs = Math.round((await state(browser)).firstFrameMs);
  figures.menu = await measurePasses(browser);
  await openPage(browser, url + '?bot&start-level=100&upgrade=all=max');
  await browser.waitFor('driftwing.state().heading !== null', 10, 'the bot\'s fight');
  figures.level100AllMax = await measurePasses(browser);
  return figures;
}

async function takeShots(browser, url) {
  const sizes = [{ name: '540x960', width: 540, height: 960, deviceScaleFactor: 1 },
    { name: '1080x2400', width: 360, height: 800, deviceScaleFactor: 3 }];
  for (const size of sizes) {
    await openPage(browser, url, size);
    await tap(browser, { x: size.width / 2, y: size.height / 2 });
    await waitFrames(browser, 30);
    await screenshot(browser, path.join(shotsFolder, `web-menu-${size.name}.png`));
    await tapButton(browser, 'StartButton');
    await browser.waitFor('driftwing.dump().screens.includes("SelectShipMenuContainer")', 5,
                          'the ship selection');
    await waitFrames(browser, 10);
    await screenshot(browser, path.join(shotsFolder, `web-ships-${size.name}.png`));
    await openPage(browser, url + '?bot&seed=3&start-level=100', size);
    await tap(browser, { x: size.width / 2, y: size.height / 2 });
    await waitFrames(browser, 400);
    await screenshot(browser, path.join(shotsFolder, `web-fight-${size.name}.png`));
  }
  // A phone held sideways, the game paused under its hint.
  await openPage(browser, url, { width: PHONE.height, height: PHONE.width, deviceScaleFactor: 1 });
  await browser.waitFor('!document.getElementById("turn").hidden', 5, 'the sideways hint');
  await screenshot(browser, path.join(shotsFolder, 'web-sideways-960x540.png'));
  await browser.send('Emulation.setDeviceMetricsOverride', { ...PHONE, mobile: true });
}

async function run() {
  const server = await serve(site);
  const browser = await Browser.launch(PHONE);
  watchConsole(browser);
  watchPerfLines(browser);
  for (const domain of ['Runtime', 'Log', 'Page']) await browser.send(`${domain}.enable`);
  try {
    await testPlay(browser, server);
    await testQueryOptions(browser, server);
    await testReplay(browser, server);
    await testSideways(browser, server);
    if (shotsFolder) await takeShots(browser, server.url);
    if (measure) {
      const figures = { normal: await measureAll(browser, server.url) };
      await browser.send('Emulation.setCPUThrottlingRate', { rate: 6 });
      figures.cpuThrottled6 = await measureAll(browser, server.url);
      await browser.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      for (const throttle of [1, 6]) await checkPerf(browser, server.url, figures, throttle);
      console.log(`measured (${[...renderers].join('; ')}): ${JSON.stringify(figures)}`);
    }
    await testOffline(browser, server);
  } finally {
    await browser.close();
    await server.close();
  }
}

async function testPlay(browser, server) {
  const loaded = await check('the page loads and draws with no error in the console', async () => {
    await openPage(browser, server.url);
    expect(consoleErrors.length === 0, consoleErrors.join('; '));
  });
  if (!loaded) return;
  await check('the main menu shows in Russian, without the exit button', async () => {
    const { texts, buttons } = await dump(browser);
    expect(Object.values(texts).includes('Играть'), 'no "Играть" in ' + JSON.stringify(texts));
    expect(buttons.includes('StartButton'), 'no start button in ' + buttons);
    expect(!buttons.includes('ExitButton'), 'the exit button shows in a page');
  });
  await check('a screenshot of the page is not blank', async () => {
    const stats = pictureStats(await screenshot(browser));
    expect(stats.colours > 50 && stats.brightShare > 0.002, 'blank: ' + JSON.stringify(stats));
  });
  await check('"tap to start" shows clear of the buttons, its lines apart', async () => {
    expect(await browser.evaluate(`!${START_COVER}.hidden && ${START_COVER}.textContent.includes("Tap to start")`),
      'no "tap to start"');
    await expectCoverTextClear(browser);
  });
  // Regression: the tap on the cover also pressed the button under it.
  await check('the first tap, over the language button, starts the sound and asks for the full screen', async () => {
    await firstTapOverLanguage(browser, 'Russian');
    const sound = 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state';
    await browser.waitFor(`${sound} === "running"`, 2, 'the sound to start');
    expect(await browser.evaluate('window.fullScreenAsked === 1'), 'the full screen was not asked for once');
    expect(consoleErrors.length === 0, 'the refusal was not quiet: ' + consoleErrors.join('; '));
  });
  const fighting = await check('a tap on start shows the ship selection, and a ship the fight', async () => {
    await tapButton(browser, 'StartButton');
    await browser.waitFor('driftwing.dump().screens.includes("SelectShipMenuContainer")', 5,
                          'the ship selection');
    expect(!(await dump(browser)).buttons.includes('StartButton'), 'the menu is still up');
    await tapButton(browser, 'Ship1Text');
    await browser.waitFor('driftwing.state().heading !== null', 5, 'the player\'s ship');
    expect((await dump(browser)).screens.includes('GamePlay'), 'no gameplay after a ship');
  });
  if (fighting) {
    await check('a touch on the right half turns the ship clockwise, the left half anticlockwise', async () => {
      const right = await turnWhileTouching(browser, 0.75);
      expect(right < -5, `the right half turned it by ${right.toFixed(1)} degrees`);
      const left = await turnWhileTouching(browser, 0.25);
      expect(left > 5, `the left half turned it by ${left.toFixed(1)} degrees`);
    });
  }
  await check('600 frames run with no error', async () => {
    await waitFrames(browser, 600);
    expect(consoleErrors.length === 0, consoleErrors.join('; '));
  });
  await check('a hidden page stops, and goes on when shown', async () => {
    const setHidden = (hidden) => browser.evaluate(`
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
      document.dispatchEvent(new Event('visibilitychange'));`);
    await setHidden(true);
    await new Promise((r) => setTimeout(r, 100));
    const frames = (await state(browser)).frames;
    await new Promise((r) => setTimeout(r, 500));
    expect((await state(browser)).frames === frames, 'frames ran while hidden');
    await setHidden(false);
    await waitFrames(browser, 10);
  });
  // Regression: the page cancelled touches that cannot be cancelled, and the
  // browser logged an error for each.
  await check('a storm of touches logs no error in the console', async () => {
    await touchStorm(browser, 300, 20240307);
    await waitFrames(browser, 10);
    expect(consoleErrors.length === 0, consoleErrors.slice(0, 3).join('; '));
  });
}

// The query options reach the program's command line: ?bot plays by
// itself, and a value the program refuses shows its complaint on the page.
async function testQueryOptions(browser, server) {
  await check('?bot lets the bot press start and fight', async () => {
    await openPage(browser, server.url + '?bot&seed=5');
    await browser.waitFor('driftwing.state().heading !== null', 10, 'the bot\'s fight');
  });
  await check('?lang=en opens the main menu in English, which the first tap leaves', async () => {
    await openPage(browser, server.url + '?lang=en');
    const { texts, language } = await dump(browser);
    expect(language === 'English', 'the language is ' + language);
    expect(Object.values(texts).includes('Start'), 'no "Start" in ' + JSON.stringify(texts));
    await firstTapOverLanguage(browser, 'English');
  });
  await check('a bad query value shows the program\'s complaint', async () => {
    const errorsBefore = consoleErrors.length;
    await browser.send('Page.navigate', { url: server.url + '?seed=twelve' });
    await browser.waitFor('document.getElementById("message")?.hidden === false', LOAD_SECONDS, 'the complaint');
    const text = await browser.evaluate('document.getElementById("message").textContent');
    expect(text.includes("--seed: 'twelve' is not a whole number"), 'the page says: ' + text);
    consoleErrors.length = errorsBefore;  // the complaint is an error, as it should be
  });
  // Regression: a refused page kept "Loading…" (or "Tap to start") beside
  // its complaint, and ?record's download control with it, whether the page
  // refused the query or the program did. The query's own rules are in
  // tests/web/query_test.mjs.
  for (const [query, complaint] of [
    ['record&record', '--record: At Most 1 required but received 2'],
    ['record&seed=twelve', "--seed: 'twelve' is not a whole number"],
  ]) {
    await check(`?${query} shows its complaint alone`, async () => {
      const errorsBefore = consoleErrors.length;
      await browser.send('Page.navigate', { url: `${server.url}?${query}` });
      await browser.waitFor('document.getElementById("message")?.hidden === false', LOAD_SECONDS, 'the complaint');
      await new Promise((r) => setTimeout(r, 300));  // anything the runtime would still show
      const page = await browser.evaluate(`JSON.stringify({
        text: document.getElementById("message").textContent,
        cover: !document.getElementById("start").hidden,
        replay: !document.getElementById("replay").hidden })`);
      const { text, cover, replay } = JSON.parse(page);
      expect(text.includes(complaint), 'the page says: ' + text);
      expect(!cover, 'the start cover shows beside the complaint');
      expect(!replay, 'the download control shows beside the complaint');
      consoleErrors.length = errorsBefore;
    });
  }
  // Regression: the program's command line ended each value at a NUL, and
  // the page showed a complaint only up to a newline.
  const refused = [
    ['start-level=5%00abc', "--start-level: '5\\x00abc' holds a control character"],
    ['seed=7%00-1', "--seed: '7\\x00-1' holds a control character"],
    ['lang=en%00', "--lang: 'en\\x00' holds a control character"],
    ['ship=Gunner%0A--headless', "--ship: 'Gunner\\x0a--headless' holds a control character"],
    ['bot&upgrade=Laser%7F%1B=1', "--upgrade: 'Laser\\x7f\\x1b=1' holds a control character"],
  ];
  for (const [query, complaint] of refused) {
    await check(`?${query} is refused, the value escaped`, async () => {
      const errorsBefore = consoleErrors.length;
      await browser.send('Page.navigate', { url: `${server.url}?${query}` });
      const shown = `document.getElementById("message")?.textContent === ${JSON.stringify('driftwing: ' + complaint)}`;
      await browser.waitFor(shown, LOAD_SECONDS, 'the complaint ' + complaint);
      expect(await browser.evaluate('document.querySelector("script[src$=\'driftwing.js\']") === null'),
        'the program was loaded');
      consoleErrors.length = errorsBefore;
    });
  }
}

// ?record: a short session at level 1 (no turret in play, so no float
// function whose last bit the two C libraries may round apart), downloaded
// through the page's control and replayed by the desktop build.
async function testReplay(browser, server) {
  const control = 'document.getElementById("replay")';
  await check('the download control shows only with ?record', async () => {
    await openPage(browser, server.url);
    expect(await browser.evaluate(`${control}.hidden`), 'a download control without ?record');
    await openPage(browser, server.url + '?record&seed=4');
    expect(await browser.evaluate(`!${control}.hidden`), 'no download control with ?record');
  });
  const folder = mkdtempSync(path.join(os.tmpdir(), 'driftwing-replay-'));
  try {
    let file = null;
    const recorded = await check('a recorded session downloads as a replay script', async () => {
      await tap(browser, { x: PHONE.width / 2, y: PHONE.height * 0.2 });  // the cover
      await tapButton(browser, 'StartButton');
      await browser.waitFor('driftwing.dump().screens.includes("SelectShipMenuContainer")', 5,
                            'the ship selection');
      await tapButton(browser, 'Ship1Text');
      await browser.waitFor('driftwing.state().heading !== null', 5, 'the player\'s ship');
      await turnWhileTouching(browser, 0.8);
      await browser.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
      await browser.evaluate(`${control}.click()`);
      file = path.join(folder, 'driftwing-replay.txt');
      const deadline = Date.now() + 10000;
      while (!existsSync(file) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 100));
      expect(existsSync(file), 'no file downloaded');
      const text = readFileSync(file, 'utf8');
      expect(/^size \d+x\d+$/m.test(text) && /^seed 4$/m.test(text) &&
             /^exit-button hidden$/m.test(text), 'no settings in:\n' + text.slice(0, 400));
      expect(/^replay\b/.test(text) && /\nexpect-hash [0-9a-f]{16}\nend\n$/.test(text),
             'not a whole replay (replay first, the hash and end last):\n' + text.slice(-200));
    });
    if (!recorded) return;
    if (!existsSync(native)) {
      console.log(`skipped: the desktop replay of the page's recording (no ${native}; --native PROGRAM)`);
      return;
    }
    await check('the page\'s replay replays on the desktop build to the same hash', async () => {
      try {
        execFileSync(native, ['--headless', '--script', file], { stdio: 'pipe' });
      } catch (error) {
        throw new Error(`exit ${error.status}: ${String(error.stderr).trim()}`);
      }
    });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// A phone turned sideways pauses the game under a hint in its language, and
// upright it goes on; the desktop plays in any shape.
async function testSideways(browser, server) {
  const SIDEWAYS = { width: PHONE.height, height: PHONE.width, deviceScaleFactor: 1 };
  const hint = 'document.getElementById("turn")';
  const framesStay = async () => {
    const frames = (await state(browser)).frames;
    await new Promise((r) => setTimeout(r, 500));
    return (await state(browser)).frames === frames;
  };
  for (const [query, text] of [['', 'Поверните телефон вертикально'], ['?lang=en', 'Turn your phone upright']]) {
    const expectHeld = async () => {
      await browser.waitFor(`!${hint}.hidden`, 2, 'the hint');
      const shown = await browser.evaluate(`${hint}.textContent`);
      expect(shown === text, `the hint says "${shown}"`);
      expect((await state(browser)).paused, 'not paused sideways');
      expect(await framesStay(), 'frames ran sideways');
    };
    const turnUpright = async () => {
      await browser.send('Emulation.setDeviceMetricsOverride', { ...PHONE, mobile: true });
      await browser.waitFor(`${hint}.hidden`, 2, 'the hint to go');
      await waitFrames(browser, 10);
    };
    await check(`a phone opened or turned sideways pauses under "${text}", upright it goes on`, async () => {
      await openPage(browser, server.url + query, SIDEWAYS);
      await expectHeld();
      await turnUpright();
      await browser.send('Emulation.setDeviceMetricsOverride', { ...SIDEWAYS, mobile: true });
      await expectHeld();
      await turnUpright();
    });
  }
  await check('a desktop page wider than tall plays on', async () => {
    await browser.send('Emulation.setTouchEmulationEnabled', { enabled: false });
    await browser.send('Emulation.setDeviceMetricsOverride', { ...SIDEWAYS, mobile: false });
    try {
      await browser.send('Page.navigate', { url: server.url });
      await browser.waitFor('window.driftwing !== undefined && driftwing.state().presented > 0',
        LOAD_SECONDS, 'the first picture');
      await waitFrames(browser, 10);
      expect(await browser.evaluate(`${hint}.hidden`), 'the sideways hint on a desktop');
      expect(!(await state(browser)).paused, 'paused on a desktop');
    } finally {
      await browser.send('Emulation.setDeviceMetricsOverride', { ...PHONE, mobile: true });
      await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    }
  });
}

async function testOffline(browser, server) {
  await check('after the first visit the page plays offline', async () => {
    await openPage(browser, server.url);
    // Controlled once the worker has kept every file and taken the page over.
    await browser.waitFor('navigator.serviceWorker.controller !== null', LOAD_SECONDS,
      'the service worker');
    await server.close();
    await browser.send('Page.reload');
    await browser.waitFor('window.driftwing !== undefined && driftwing.state().presented > 0',
      LOAD_SECONDS, 'the page from its offline copy');
  });
}

await run().catch((error) => {
  results.failed++;
  console.log(`FAILED: the browser test stopped: ${error.stack}`);
});
console.log(`browser: ${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
