// The page in the three engines a phone opens it in (Chromium, Firefox's
// Gecko, WebKit; engines.mjs drives them), as a player's phone would drive
// it: it loads with no error, shows the main menu in Russian, is not blank,
// the "tap to start" cover keeps its lines apart and off the buttons, the
// first tap (right over the language button) reaches no button but starts
// the sound and asks for the full screen, start shows the ship selection and
// a ship the fight, a touch on the right half turns the ship clockwise (and
// the left half anticlockwise), 600 frames run with no error, a hidden page
// stops, a storm of touches logs no error, the query's options reach the
// program (values with control characters refused, shown escaped), a phone
// turned sideways pauses under a hint in the game's language, a recorded
// session replays on the desktop build (--native PROGRAM, else
// build/app/driftwing when it is there) to the same hash, and after the
// first visit it plays offline. In Chromium it also measures the page: the
// time to the first picture, the wasm time of the loop's passes on the main
// menu and in a fight, also with the CPU throttled six times (a cheap
// phone); in every engine, the page's own ?perf figures of the heaviest
// fight.
//
// The checks are a list (`check(name, body, options)` below), run in order
// in each engine on one page: a check that needs a fresh page opens one.
// Where an engine's driver cannot touch, a tap is a mouse click.
//
// usage: node browser_test.mjs SITE_FOLDER [--engines chromium,firefox,webkit]
//        [--shots FOLDER] [--no-measure] [--native PROGRAM] [--only REGEX]
//        node browser_test.mjs --url URL [--stop-url URL] [--engines ONE] [...]
// (--only: the checks whose names match REGEX, and no others; --url tests
// the page another server serves at URL, a sub-folder's too, in one engine:
// the offline check stops that server with a GET of --stop-url)
// WebKit needs a display (xvfb-run -a). Ends with one line per engine,
// "ENGINE: N passed, N failed"; exits 1 when a check failed.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';
import { ENGINES, launch } from './engines.mjs';
import { serve } from './server.mjs';

const PHONE = { width: 540, height: 960, deviceScaleFactor: 1 };
const SIDEWAYS = { width: PHONE.height, height: PHONE.width, deviceScaleFactor: 1 };
const LOAD_SECONDS = 30;
const MEASURE_SECONDS = 4;

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const site = args[0];
const shotsFolder = option('--shots', null);
const pageUrl = option('--url', null);
const stopUrl = option('--stop-url', null);
const measure = !args.includes('--no-measure');
const native = option('--native', 'build/app/driftwing');
const engines = option('--engines', ENGINES.join(',')).split(',');
const only = args.includes('--only') ? new RegExp(option('--only')) : null;

// ---------------------------------------------------------------------------
// The list of checks. A check is a name and an async body given the page's
// session `t` (below); options:
//   needs: a capability of the engine's driver (engines.mjs, `can`) without
//          which the check is left out there, with `why` printed;
//   after: the name of a check that must have passed in that engine first;
//   measuring: run only when measuring (not with --no-measure).
// A check fails by throwing (expect()).
const checks = [];
function check(name, body, options = {}) {
  checks.push({ name, body, ...options });
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// One engine's page and the test's ways of driving it.
class Session {
  constructor(engine, server) {
    this.engine = engine;
    this.server = server;
    this.url = server.url;
    this.can = engine.can;
  }

  // Opens the page at `query` in a viewport of `metrics` (a touch device
  // unless `touch: false`), and waits for its first picture.
  async open(query = '', metrics = PHONE) {
    await this.engine.setViewport(metrics);
    await this.engine.navigate(this.url + query);
    await this.waitFor('window.driftwing !== undefined && driftwing.state().presented > 0',
      LOAD_SECONDS, 'the first picture');
    if (this.can.touch || metrics.touch === false) return;
    // A driver without touch opens a desktop's page; the phone's checks
    // tell the page it has a touch screen.
    await this.evaluate('void Object.defineProperty(navigator, "maxTouchPoints", { configurable: true, get: () => 5 })');
  }

  evaluate(expression) {
    return this.engine.evaluate(expression);
  }

  waitFor(expression, seconds, what) {
    return this.engine.waitFor(expression, seconds, what);
  }

  state() {
    return this.evaluate('driftwing.state()');
  }

  dump() {
    return this.evaluate('driftwing.dump()');
  }

  get consoleErrors() {
    return this.engine.consoleErrors;
  }

  // Canvas pixels to the page's CSS pixels, where touches land.
  async cssPoint(x, y) {
    const ratio = await this.evaluate('document.getElementById("canvas").width / innerWidth');
    return { x: x / ratio, y: y / ratio };
  }

  tap(point) {
    return this.engine.tap(point);
  }

  async waitFrames(count) {
    const start = (await this.state()).frames;
    await this.waitFor(`driftwing.state().frames >= ${start + count}`, 10 + count / 10, `${count} frames`);
  }

  async tapButton(name) {
    const { buttons } = await this.state();
    expect(buttons[name], `no pressable button ${name} (${Object.keys(buttons).join(', ')})`);
    const [x, y, w, h] = buttons[name];
    await this.tap(await this.cssPoint(x + w / 2, y + h / 2));
  }

  async screenshot(file) {
    const bytes = await this.engine.screenshot();
    if (file) writeFileSync(file, bytes);
    return PNG.sync.read(bytes);
  }

  // Turning: the heading's change over some frames with one finger down at
  // `where` (a share of the width), in degrees counter-clockwise. By mouse,
  // the half's button: the left one turns left, the right one right.
  async turnWhileHolding(where) {
    const { screen } = await this.state();
    const point = await this.cssPoint(screen[0] * where, screen[1] * 0.5);
    const before = (await this.state()).heading;
    const finger = await this.engine.hold(point, where < 0.5 ? 'left' : 'right');
    await this.waitFrames(12);
    const after = (await this.state()).heading;
    await finger.release();
    expect(before !== null && after !== null, 'no player ship in play');
    return ((after - before + 540) % 360) - 180;
  }

  async startFight() {
    await this.tapButton('StartButton');
    await this.waitFor('driftwing.dump().screens.includes("SelectShipMenuContainer")', 5, 'the ship selection');
    await this.tapButton('Ship1Text');
    await this.waitFor('driftwing.state().heading !== null', 5, 'the player\'s ship');
  }

  // Errors logged from here on are expected ones: forgotten.
  forgetErrorsAfter(count) {
    this.engine.consoleErrors.length = count;
  }
}

// What a picture shows: how many distinct colours (red, green and blue
// only), and the share of pixels brighter than the dark background.
function pictureStats({ width, height, data }) {
  const colours = new Set();
  let bright = 0;
  for (let i = 0; i < width * height; ++i) {
    const r = data[i * 4], g = data[i * 4 + 1], b = data[i * 4 + 2];
    colours.add((r << 16) | (g << 8) | b);
    if (r + g + b > 120) ++bright;
  }
  return { colours: colours.size, brightShare: bright / (width * height) };
}

const START_COVER = 'document.getElementById("start")';
const HINT = 'document.getElementById("turn")';
const CONTROL = 'document.getElementById("replay")';

// The cover's lines, in CSS pixels, lie on no pressable button and on no
// other line.
async function expectCoverTextClear(t) {
  const lines = await t.evaluate(`[...(() => {
      const range = document.createRange();
      range.selectNodeContents(${START_COVER});
      return range.getClientRects();
    })()].map((r) => [r.left, r.top, r.width, r.height])`);
  expect(lines.length >= 2, `${lines.length} line boxes, not two`);
  const { buttons } = await t.state();
  const ratio = await t.evaluate('document.getElementById("canvas").width / innerWidth');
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

const SOUND = 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state';

// The first tap, right over the language button: the cover takes it and the
// language stays. A full screen asked for is refused, as a browser may;
// where the unprefixed call is missing (Safari before 16.4, WebKit's own
// name), the page asks by the prefixed one.
async function firstTapOverLanguage(t, language) {
  await t.evaluate(`(() => {
    window.fullScreenAsked = 0;
    const refuse = () => {
      window.fullScreenAsked++;
      return Promise.reject(new TypeError('refused by the test'));
    };
    const root = document.documentElement;
    if (${t.engine.name === 'webkit'}) {
      root.requestFullscreen = undefined;
      root.webkitRequestFullscreen = () => { window.fullScreenAsked++; };
    } else {
      root.requestFullscreen = refuse;
    }
  })()`);
  const { buttons } = await t.state();
  expect(buttons.LanguageButton, 'no pressable language button');
  const [x, y, w, h] = buttons.LanguageButton;
  await t.tap(await t.cssPoint(x + w / 2, y + h / 2));
  await t.waitFor(`${START_COVER}.hidden`, 2, 'the cover to go');
  await t.waitFrames(10);
  const shown = (await t.dump()).language;
  expect(shown === language, `the first tap turned the language to ${shown}`);
  await t.tapButton('LanguageButton');  // the next tap is the game's
  await t.waitFor(`driftwing.dump().language !== ${JSON.stringify(language)}`, 2,
    'the second tap to switch the language');
  await t.tapButton('LanguageButton');
  await t.waitFor(`driftwing.dump().language === ${JSON.stringify(language)}`, 2, 'the language back');
}

check('the page loads and draws with no error in the console', async (t) => {
  await t.open();
  expect(t.consoleErrors.length === 0, t.consoleErrors.join('; '));
});
check('the main menu shows in Russian, without the exit button', async (t) => {
  const { texts, buttons } = await t.dump();
  expect(Object.values(texts).includes('Играть'), 'no "Играть" in ' + JSON.stringify(texts));
  expect(buttons.includes('StartButton'), 'no start button in ' + buttons);
  expect(!buttons.includes('ExitButton'), 'the exit button shows in a page');
}, { after: 'the page loads and draws with no error in the console' });
check('a screenshot of the page is not blank', async (t) => {
  const stats = pictureStats(await t.screenshot());
  expect(stats.colours > 50 && stats.brightShare > 0.002, 'blank: ' + JSON.stringify(stats));
}, { after: 'the page loads and draws with no error in the console' });
check('"tap to start" shows clear of the buttons, its lines apart', async (t) => {
  expect(await t.evaluate(`!${START_COVER}.hidden && ${START_COVER}.textContent.includes("Tap to start")`),
    'no "tap to start"');
  await expectCoverTextClear(t);
}, { after: 'the page loads and draws with no error in the console' });
// Regression: the tap on the cover also pressed the button under it.
check('the first tap, over the language button, starts the sound and asks for the full screen', async (t) => {
  await firstTapOverLanguage(t, 'Russian');
  await t.waitFor(`${SOUND} === "running"`, 2, 'the sound to start');
  expect(await t.evaluate('window.fullScreenAsked === 1'), 'the full screen was not asked for once');
  expect(t.consoleErrors.length === 0, 'the refusal was not quiet: ' + t.consoleErrors.join('; '));
}, { after: 'the page loads and draws with no error in the console' });
check('a tap on start shows the ship selection, and a ship the fight', async (t) => {
  await t.tapButton('StartButton');
  await t.waitFor('driftwing.dump().screens.includes("SelectShipMenuContainer")', 5, 'the ship selection');
  expect(!(await t.dump()).buttons.includes('StartButton'), 'the menu is still up');
  await t.tapButton('Ship1Text');
  await t.waitFor('driftwing.state().heading !== null', 5, 'the player\'s ship');
  expect((await t.dump()).screens.includes('GamePlay'), 'no gameplay after a ship');
}, { after: 'the first tap, over the language button, starts the sound and asks for the full screen' });
check('a touch on the right half turns the ship clockwise, the left half anticlockwise', async (t) => {
  const right = await t.turnWhileHolding(0.75);
  expect(right < -5, `the right half turned it by ${right.toFixed(1)} degrees`);
  const left = await t.turnWhileHolding(0.25);
  expect(left > 5, `the left half turned it by ${left.toFixed(1)} degrees`);
}, { after: 'a tap on start shows the ship selection, and a ship the fight' });
check('600 frames run with no error', async (t) => {
  await t.waitFrames(600);
  expect(t.consoleErrors.length === 0, t.consoleErrors.join('; '));
}, { after: 'a tap on start shows the ship selection, and a ship the fight' });
check('a hidden page stops, and goes on when shown', async (t) => {
  const setHidden = (hidden) => t.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await setHidden(true);
  await pause(100);
  const frames = (await t.state()).frames;
  await pause(500);
  expect((await t.state()).frames === frames, 'frames ran while hidden');
  expect(await t.evaluate(`${SOUND} !== "running"`), 'the sound plays on while hidden');
  await setHidden(false);
  await t.waitFrames(10);
}, { after: 'the page loads and draws with no error in the console' });

// Random multi-touch: up to five fingers going down, moving, lifting one at
// a time and (where the driver can) all cancelled at once, `events` events
// from a fixed seed. Every finger still down is sent; one left out is lifted.
async function touchStorm(t, events, seed) {
  let random = seed;
  const next = () => ((random = (random * 1103515245 + 12345) % 2147483648) / 2147483648);
  const point = (id) => ({ x: next() * PHONE.width, y: next() * PHONE.height, id });
  let fingers = [];
  let nextId = 1;
  const send = (type) => t.engine.touches(type, fingers);
  for (let i = 0; i < events; i++) {
    const roll = next();
    if (roll < 0.3 && fingers.length < 5) {
      fingers.push(point(nextId++));
      await send('touchStart');
    } else if (roll < 0.7 && fingers.length > 0) {
      fingers = fingers.map((f) => point(f.id));
      await send('touchMove');
    } else if (roll < 0.93 && fingers.length > 0) {
      fingers.splice(Math.floor(next() * fingers.length), 1);
      await send(fingers.length > 0 ? 'touchMove' : 'touchEnd');
    } else if (fingers.length > 0) {
      fingers = [];
      await send(t.can.touchCancel ? 'touchCancel' : 'touchEnd');
    }
    if (i % 4 === 0) await pause(16);
  }
  if (fingers.length > 0) {
    fingers = [];
    await send('touchEnd');
  }
}

// Regression: the page cancelled touches that cannot be cancelled, and the
// browser logged an error for each.
check('a storm of touches logs no error in the console', async (t) => {
  await touchStorm(t, 300, 20240307);
  await t.waitFrames(10);
  expect(t.consoleErrors.length === 0, t.consoleErrors.slice(0, 3).join('; '));
}, { needs: 'touch', why: 'its driver has no touch input (a touch action is a mouse\'s)',
  after: 'the page loads and draws with no error in the console' });

// The query options reach the program's command line: ?bot plays by
// itself, and a value the program refuses shows its complaint on the page.
check('?bot lets the bot press start and fight', async (t) => {
  await t.open('?bot&seed=5');
  await t.waitFor('driftwing.state().heading !== null', 10, 'the bot\'s fight');
});
check('?lang=en opens the main menu in English, which the first tap leaves', async (t) => {
  await t.open('?lang=en');
  const { texts, language } = await t.dump();
  expect(language === 'English', 'the language is ' + language);
  expect(Object.values(texts).includes('Start'), 'no "Start" in ' + JSON.stringify(texts));
  await firstTapOverLanguage(t, 'English');
});
check('a bad query value shows the program\'s complaint', async (t) => {
  const errorsBefore = t.consoleErrors.length;
  await t.engine.navigate(t.url + '?seed=twelve');
  await t.waitFor('document.getElementById("message")?.hidden === false', LOAD_SECONDS, 'the complaint');
  const text = await t.evaluate('document.getElementById("message").textContent');
  expect(text.includes("--seed: 'twelve' is not a whole number"), 'the page says: ' + text);
  t.forgetErrorsAfter(errorsBefore);  // the complaint is an error, as it should be
});
// Regression: a refused page kept "Loading…" (or "Tap to start") beside
// its complaint, and ?record's download control with it, whether the page
// refused the query or the program did. The query's own rules are in
// tests/web/query_test.mjs.
for (const [query, complaint] of [
  ['record&record', '--record: At Most 1 required but received 2'],
  ['record&seed=twelve', "--seed: 'twelve' is not a whole number"],
]) {
  check(`?${query} shows its complaint alone`, async (t) => {
    const errorsBefore = t.consoleErrors.length;
    await t.engine.navigate(`${t.url}?${query}`);
    await t.waitFor('document.getElementById("message")?.hidden === false', LOAD_SECONDS, 'the complaint');
    await new Promise((r) => setTimeout(r, 300));  // anything the runtime would still show
    const page = await t.evaluate(`JSON.stringify({
      text: document.getElementById("message").textContent,
      cover: !document.getElementById("start").hidden,
      replay: !document.getElementById("replay").hidden })`);
    const { text, cover, replay } = JSON.parse(page);
    expect(text.includes(complaint), 'the page says: ' + text);
    expect(!cover, 'the start cover shows beside the complaint');
    expect(!replay, 'the download control shows beside the complaint');
    t.forgetErrorsAfter(errorsBefore);
  });
}
// Regression: the program's command line ended each value at a NUL, and
// the page showed a complaint only up to a newline.
for (const [query, complaint] of [
  ['start-level=5%00abc', "--start-level: '5\\x00abc' holds a control character"],
  ['seed=7%00-1', "--seed: '7\\x00-1' holds a control character"],
  ['lang=en%00', "--lang: 'en\\x00' holds a control character"],
  ['ship=Gunner%0A--headless', "--ship: 'Gunner\\x0a--headless' holds a control character"],
  ['bot&upgrade=Laser%7F%1B=1', "--upgrade: 'Laser\\x7f\\x1b=1' holds a control character"],
]) {
  check(`?${query} is refused, the value escaped`, async (t) => {
    const errorsBefore = t.consoleErrors.length;
    await t.engine.navigate(`${t.url}?${query}`);
    const shown = `document.getElementById("message")?.textContent === ${JSON.stringify('driftwing: ' + complaint)}`;
    await t.waitFor(shown, LOAD_SECONDS, 'the complaint ' + complaint);
    expect(await t.evaluate('document.querySelector("script[src$=\'driftwing.js\']") === null'),
      'the program was loaded');
    t.forgetErrorsAfter(errorsBefore);
  });
}

// ?record: a short session at level 1 (no turret in play, so no float
// function whose last bit the two C libraries may round apart), downloaded
// through the page's control and replayed by the desktop build. Where the
// driver cannot take a download (WebKit's), the test takes the file the
// control hands the browser, in the page.
check('the download control shows only with ?record', async (t) => {
  await t.open();
  expect(await t.evaluate(`${CONTROL}.hidden`), 'a download control without ?record');
  await t.open('?record&seed=4');
  expect(await t.evaluate(`!${CONTROL}.hidden`), 'no download control with ?record');
});

async function downloadReplay(t) {
  if (t.can.download) {
    await t.evaluate(`${CONTROL}.click()`);
    const file = await t.engine.downloaded('driftwing-replay.txt', 10);
    expect(file, 'no file downloaded');
    return readFileSync(file, 'utf8');
  }
  return t.evaluate(`new Promise((resolve, reject) => {
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      HTMLAnchorElement.prototype.click = click;
      if (this.download !== 'driftwing-replay.txt') reject(new Error('saved as ' + this.download));
      fetch(this.href).then((r) => r.text()).then(resolve, reject);
    };
    ${CONTROL}.click();
  })`);
}

check('a recorded session downloads as a replay script, which the desktop build replays to the same hash',
  async (t) => {
    await t.tap({ x: PHONE.width / 2, y: PHONE.height * 0.2 });  // the cover
    await t.waitFor(`${START_COVER}.hidden`, 2, 'the cover to go');
    await t.waitFrames(10);  // the full screen, where the browser gives it, settles
    await t.startFight();
    await t.turnWhileHolding(0.8);
    const text = await downloadReplay(t);
    expect(/^size \d+x\d+$/m.test(text) && /^seed 4$/m.test(text) && /^exit-button hidden$/m.test(text),
      'no settings in:\n' + text.slice(0, 400));
    expect(/^replay\b/.test(text) && /\nexpect-hash [0-9a-f]{16}\nend\n$/.test(text),
           'not a whole replay (replay first, the hash and end last):\n' + text.slice(-200));
    if (!nativeThere) return;
    const folder = mkdtempSync(path.join(os.tmpdir(), 'driftwing-replay-'));
    try {
      const file = path.join(folder, 'driftwing-replay.txt');
      writeFileSync(file, text);
      execFileSync(native, ['--headless', '--script', file], { stdio: 'pipe' });
    } catch (error) {
      throw new Error(`the desktop replay: exit ${error.status}: ${String(error.stderr).trim()}`);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }, { after: 'the download control shows only with ?record' });

// A phone turned sideways pauses the game under a hint in its language, and
// upright it goes on; the desktop plays in any shape.
async function framesStay(t) {
  const frames = (await t.state()).frames;
  await pause(500);
  return (await t.state()).frames === frames;
}

for (const [query, text] of [['', 'Поверните телефон вертикально'], ['?lang=en', 'Turn your phone upright']]) {
  const expectHeld = async (t) => {
    await t.waitFor(`!${HINT}.hidden`, 2, 'the hint');
    const shown = await t.evaluate(`${HINT}.textContent`);
    expect(shown === text, `the hint says "${shown}"`);
    expect((await t.state()).paused, 'not paused sideways');
    expect(await framesStay(t), 'frames ran sideways');
  };
  const turnUpright = async (t) => {
    await t.engine.setViewport(PHONE);
    await t.waitFor(`${HINT}.hidden`, 2, 'the hint to go');
    await t.waitFrames(10);
  };
  // A driver without touch opens the page as a desktop's and makes it a
  // touch device after its first picture: the page opens upright there.
  check(`a phone opened or turned sideways pauses under "${text}", upright it goes on`, async (t) => {
    if (t.can.touch) {
      await t.open(query, SIDEWAYS);
      await expectHeld(t);
      await turnUpright(t);
    } else {
      await t.open(query);
    }
    await t.engine.setViewport(SIDEWAYS);
    await expectHeld(t);
    await turnUpright(t);
  });
}
check('a desktop page wider than tall plays on', async (t) => {
  await t.open('', { ...SIDEWAYS, touch: false });
  await t.waitFrames(10);
  expect(await t.evaluate(`${HINT}.hidden`), 'the sideways hint on a desktop');
  expect(!(await t.state()).paused, 'paused on a desktop');
}, { needs: 'desktop', why: 'its profile is a phone\'s (touch events, a coarse pointer) for the whole run' });

// A browser without WebGL (blocked, or a headless one with no display):
// the page draws with its software canvas.
check('without WebGL the page draws with its software canvas, with no error', async (t) => {
  const errorsBefore = t.consoleErrors.length;
  const linesBefore = t.engine.consoleLines.length;
  const allowWebGL = await t.engine.beforePage(`(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/i.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  })()`);
  try {
    await t.open();
    await t.waitFrames(30);
    const renderer = t.engine.consoleLines.slice(linesBefore).find((l) => l.startsWith('info: renderer: '));
    expect(renderer === 'info: renderer: software canvas', `the page says ${renderer}`);
    const stats = pictureStats(await t.screenshot());
    expect(stats.colours > 50 && stats.brightShare > 0.002, 'blank: ' + JSON.stringify(stats));
    expect(t.consoleErrors.length === errorsBefore, t.consoleErrors.slice(errorsBefore).join('; '));
  } finally {
    await allowWebGL();
  }
}, { needs: 'preload', why: 'its driver runs no script before the page\'s own' });

// The page's own measurement, ?perf=SECONDS: the level-100 fight with every
// upgrade at its top under ?immortal's rule, each pass one game frame; after
// a warm-up the page prints one console line {"perf": {...}}. Its p95 must
// stay under PERF_LIMIT_MS (the CPU throttled or not): far above the page's
// figures, so that only a gross regression fails on a slow, shared machine.
const PERF_SECONDS = 5;
const PERF_WARMUP_SECONDS = 3;
const PERF_LIMIT_MS = { 1: 40, 6: 160 };

async function perfFigures(t, seconds) {
  const lines = t.engine.consoleLines;
  const before = lines.length;
  const perfLine = () => lines.slice(before).find((l) => l.startsWith('{"perf"'));
  await t.open(`?perf=${seconds}`);
  // A throttled or slow machine may run the frames slower than real time.
  const end = Date.now() + (LOAD_SECONDS + (seconds + PERF_WARMUP_SECONDS) * 10) * 1000;
  while (!perfLine() && Date.now() < end) {
    if (t.can.probe) await t.engine.takeProbe();
    await pause(100);
  }
  const line = perfLine();
  expect(line, `no {"perf": ...} line after ${seconds} s of frames`);
  const { perf } = JSON.parse(line);
  const keys = ['frames', 'mean_ms', 'p50_ms', 'p95_ms', 'max_ms'];
  expect(perf && keys.every((k) => Number.isFinite(perf[k])), 'not a perf line: ' + line);
  expect(perf.frames === seconds * 60, `${perf.frames} frames timed, not ${seconds * 60}`);
  expect(perf.mean_ms > 0 && perf.p50_ms <= perf.p95_ms && perf.p95_ms <= perf.max_ms,
    'figures out of order: ' + line);
  return perf;
}

function passStats(passes) {
  const ms = passes.filter(([, frames]) => frames > 0).map(([time]) => time).sort((a, b) => a - b);
  if (ms.length === 0) return null;
  const mean = ms.reduce((s, time) => s + time, 0) / ms.length;
  const p95 = ms[Math.min(ms.length - 1, Math.floor(ms.length * 0.95))];
  const frames = passes.reduce((s, [, f]) => s + f, 0);
  return { passes: ms.length, meanMs: +mean.toFixed(3), p95Ms: +p95.toFixed(3),
    framesPerPass: +(frames / passes.length).toFixed(2) };
}

async function measurePasses(t) {
  await t.evaluate('driftwing.takePasses()');
  await pause(MEASURE_SECONDS * 1000);
  return passStats(await t.evaluate('driftwing.takePasses()'));
}

// The figures of one configuration: first picture, menu, and the bot's
// fight on level 100 with every upgrade at its top.
async function measureAll(t) {
  const figures = {};
  await t.open();
  figures.firstFrameMs = Math.round((await t.state()).firstFrameMs);
  figures.menu = await measurePasses(t);
  await t.open('?bot&start-level=100&upgrade=all=max');
  await t.tap({ x: PHONE.width / 2, y: PHONE.height * 0.2 });  // the cover, which holds the fight
  await t.waitFor('driftwing.state().fight', 10, 'the bot\'s fight');
  figures.level100AllMax = await measurePasses(t);
  return figures;
}

check('the loop\'s passes are measured, as is and with the CPU throttled six times', async (t) => {
  const figures = { normal: await measureAll(t) };
  await t.engine.setCpuThrottling(6);
  try {
    figures.cpuThrottled6 = await measureAll(t);
  } finally {
    await t.engine.setCpuThrottling(1);
  }
  t.figures.passes = figures;
}, { measuring: true, needs: 'throttle', why: 'its driver cannot throttle the CPU' });
for (const throttle of [1, 6]) {
  check(`?perf times the level-100 fight (CPU throttled ${throttle}x)`, async (t) => {
    if (throttle !== 1) await t.engine.setCpuThrottling(throttle);
    try {
      const perf = await perfFigures(t, PERF_SECONDS);
      t.figures[`perf${throttle === 1 ? '' : `Throttled${throttle}`}`] = perf;
      expect(perf.p95_ms < PERF_LIMIT_MS[throttle], `p95 ${perf.p95_ms} ms, beyond ${PERF_LIMIT_MS[throttle]} ms`);
    } finally {
      if (throttle !== 1) await t.engine.setCpuThrottling(1);
    }
  }, { measuring: true, ...(throttle === 1 ? {} : { needs: 'throttle', why: 'its driver cannot throttle the CPU' }) });
}

// Last: it stops the server.
check('after the first visit the page plays offline', async (t) => {
  await t.open();
  // Controlled once the worker has kept every file and taken the page over.
  await t.waitFor('navigator.serviceWorker && navigator.serviceWorker.controller !== null', LOAD_SECONDS,
    'the service worker');
  await t.server.close();
  await t.engine.reload();
  await t.waitFor('window.driftwing !== undefined && driftwing.state().presented > 0', LOAD_SECONDS,
    'the page from its offline copy');
});

// ---------------------------------------------------------------------------

// The pictures of docs/web.md, from Chromium: the main menu, the ship
// selection and a fight of the bot's at two sizes, and a phone sideways.
async function takeShots(t) {
  const sizes = [{ name: '540x960', width: 540, height: 960, deviceScaleFactor: 1 },
    { name: '1080x2400', width: 360, height: 800, deviceScaleFactor: 3 }];
  for (const size of sizes) {
    await t.open('', size);
    await t.tap({ x: size.width / 2, y: size.height / 2 });
    await t.waitFrames(30);
    await t.screenshot(path.join(shotsFolder, `web-menu-${size.name}.png`));
    await t.tapButton('StartButton');
    await t.waitFor('driftwing.dump().screens.includes("SelectShipMenuContainer")', 5, 'the ship selection');
    await t.waitFrames(10);
    await t.screenshot(path.join(shotsFolder, `web-ships-${size.name}.png`));
    await t.open('?bot&seed=3&start-level=100', size);
    await t.tap({ x: size.width / 2, y: size.height / 2 });
    await t.waitFrames(400);
    await t.screenshot(path.join(shotsFolder, `web-fight-${size.name}.png`));
  }
  // A phone held sideways, the game paused under its hint.
  await t.open('', SIDEWAYS);
  await t.waitFor(`!${HINT}.hidden`, 5, 'the sideways hint');
  await t.screenshot(path.join(shotsFolder, 'web-sideways-960x540.png'));
}

// The page as another server serves it (--url), stopped through --stop-url.
function servedElsewhere(url, stop) {
  let stopped = false;
  const close = () => new Promise((resolve, reject) => {
    if (stopped) {
      resolve();
      return;
    }
    stopped = true;
    if (!stop) {
      reject(new Error(`no --stop-url to stop the server of ${url}`));
      return;
    }
    http.get(stop, (response) => response.resume().on('end', resolve)).on('error', reject);
  });
  return { url, close };
}

const nativeThere = (() => {
  try {
    readFileSync(native);
    return true;
  } catch {
    return false;
  }
})();

// Runs every check in one engine; returns its counts.
async function runEngine(name) {
  const counts = { passed: 0, failed: 0 };
  const fail = (what, error) => {
    counts.failed++;
    console.log(`${name}: FAILED: ${what}: ${error.message.split('\n').slice(0, 6).join('\n  ')}`);
  };
  if (name === 'webkit' && !process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
    fail('WebKit', new Error('needs a display: run the test under xvfb-run -a'));
    return counts;
  }
  let engine = null;
  let server = null;
  try {
    engine = await launch(name);
    server = pageUrl ? servedElsewhere(pageUrl, stopUrl) : await serve(site, { probe: engine.can.probe });
    console.log(`${name}: ${engine.version}`);
    const t = new Session(engine, server);
    t.figures = {};
    const ran = new Set();
    const passed = new Set();
    for (const c of checks) {
      if ((c.measuring && !measure) || (only && !only.test(c.name))) continue;
      if (c.needs && !engine.can[c.needs]) {
        console.log(`${name}: left out: ${c.name} (${c.why})`);
        continue;
      }
      if (c.after && !ran.has(c.after)) {
        console.log(`${name}: left out: ${c.name} (it follows "${c.after}", which --only leaves out)`);
        continue;
      }
      if (c.after && !passed.has(c.after)) {
        fail(c.name, new Error(`not run: "${c.after}" failed`));
        continue;
      }
      ran.add(c.name);
      try {
        await c.body(t);
        passed.add(c.name);
        counts.passed++;
        console.log(`${name}: ok: ${c.name}`);
      } catch (error) {
        fail(c.name, error);
      }
    }
    if (!nativeThere) console.log(`${name}: the desktop replay left out (no ${native}; --native PROGRAM)`);
    const renderers = [...new Set(engine.consoleLines.filter((l) => l.startsWith('info: renderer: ')))];
    if (Object.keys(t.figures).length > 0) {
      console.log(`${name}: measured (${renderers.map((l) => l.slice(6)).join('; ')}): ${JSON.stringify(t.figures)}`);
    }
    if (shotsFolder && name === 'chromium') {
      server = await serve(site);
      t.server = server;
      t.url = server.url;
      await takeShots(t);
    }
  } catch (error) {
    fail('the browser test stopped', error);
  } finally {
    if (engine) await engine.close().catch((error) => fail('closing the browser', error));
    if (server) await server.close();
  }
  return counts;
}

const totals = {};
for (const name of engines) {
  if (!ENGINES.includes(name)) {
    console.log(`browser_test: no engine ${name} (${ENGINES.join(', ')})`);
    process.exit(2);
  }
  const start = Date.now();
  totals[name] = await runEngine(name);
  console.log(`${name}: done in ${Math.round((Date.now() - start) / 1000)} s`);
}
for (const [name, { passed, failed }] of Object.entries(totals)) {
  console.log(`${name}: ${passed} passed, ${failed} failed`);
}
process.exit(Object.values(totals).every((c) => c.failed === 0) ? 0 : 1);
