// What a phone player expects of the page, as checks that each take a
// puppeteer page (touch emulated unless said otherwise) and the site's
// address, and throw on a fault: the loading bar, the screen wake lock in a
// fight, the buzzes, the tutorial's words for the device in hand, the
// ?record control off the steering area, ?start-level waiting for the
// cover's tap, and the sideways hint alone on the screen. tests/web/audit/phone_test.mjs runs them in Chromium.

export const PHONE = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const DESKTOP = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const LOAD_MS = 60000;

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const state = (page) => page.evaluate(() => driftwing.state());
const dump = (page) => page.evaluate(() => driftwing.dump());

async function open(page, url, viewport = PHONE) {
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => window.driftwing !== undefined && driftwing.state().presented > 0,
    { timeout: LOAD_MS, polling: 50 });
}

async function waitFrames(page, count) {
  const start = (await state(page)).frames;
  await page.waitForFunction((n) => driftwing.state().frames >= n, { timeout: 10000 + count * 100 },
    start + count);
}

// Canvas pixels to CSS pixels.
async function cssPoint(page, x, y) {
  const ratio = await page.evaluate(() => document.getElementById('canvas').width / innerWidth);
  return { x: x / ratio, y: y / ratio };
}

async function tapCover(page) {
  await page.touchscreen.tap(PHONE.width / 2, PHONE.height * 0.2);
  await page.waitForFunction(() => document.getElementById('start').hidden, { timeout: 2000 });
}

async function tapButton(page, name) {
  const { buttons } = await state(page);
  expect(buttons[name], `no pressable button ${name} (${Object.keys(buttons).join(', ')})`);
  const [x, y, w, h] = buttons[name];
  const at = await cssPoint(page, x + w / 2, y + h / 2);
  await page.touchscreen.tap(at.x, at.y);
}

// From the main menu to a fight with the first ship.
async function startFight(page) {
  await tapButton(page, 'StartButton');
  await page.waitForFunction(() => driftwing.dump().screens.includes('SelectShipMenuContainer'),
    { timeout: 5000 });
  await tapButton(page, 'Ship1Text');
  await page.waitForFunction(() => driftwing.state().fight, { timeout: 5000 });
}

async function setHidden(page, hidden) {
  await page.evaluate((on) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => on });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (on ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The loading bar: with the network slowed, the cover's bar grows from
// near empty to full as the program and its data arrive, never back, and
// goes once the cover says "tap to start".
export async function checkLoadingBar(page, url) {
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  await session.send('Network.emulateNetworkConditions', {
    offline: false, latency: 40, downloadThroughput: (8e6 / 8), uploadThroughput: (1e6 / 8),
  });
  try {
    await page.setViewport(PHONE);
    const seen = [];
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    const end = Date.now() + LOAD_MS;
    while (Date.now() < end) {
      const now = await page.evaluate(() => ({
        shown: !document.getElementById('progress').hidden,
        value: Number(document.getElementById('progress').getAttribute('aria-valuenow')),
        ready: window.driftwing !== undefined,
      }));
      if (now.shown) seen.push(now.value);
      if (now.ready) break;
      await sleep(40);
    }
    expect(seen.length > 0, 'no loading bar');
    expect(seen.every((v, k) => k === 0 || v >= seen[k - 1]), `the bar went back: ${seen.join(' ')}`);
    expect(seen[0] < 50, `the bar started at ${seen[0]}%`);
    expect(new Set(seen).size >= 3, `the bar hardly moved: ${seen.join(' ')}`);
    expect(seen[seen.length - 1] >= 95, `the bar ended at ${seen[seen.length - 1]}%`);
    await page.waitForFunction(() => document.getElementById('progress').hidden, { timeout: 5000 });
  } finally {
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
    await session.send('Network.setCacheDisabled', { cacheDisabled: false });
    await session.detach();
  }
}

// A stand-in for the Screen Wake Lock API, installed before the page's own
// script: window.locks counts the locks taken and window.lockHeld says
// whether one is held now.
function fakeWakeLock() {
  window.locks = 0;
  window.lockHeld = false;
  const wakeLock = {
    request: async (type) => {
      if (type !== 'screen') throw new TypeError('not a screen lock');
      window.locks++;
      window.lockHeld = true;
      const listeners = [];
      const lock = {
        released: false,
        addEventListener: (kind, f) => kind === 'release' && listeners.push(f),
        release: async () => {
          if (lock.released) return;
          lock.released = true;
          window.lockHeld = false;
          listeners.forEach((f) => f());
        },
      };
      return lock;
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => wakeLock });
}

async function expectLock(page, held, when) {
  try {
    await page.waitForFunction((on) => window.lockHeld === on, { timeout: 3000 }, held);
  } catch {
    throw new Error(`${when}: the screen lock is ${held ? 'not held' : 'still held'}`);
  }
}

// The screen wake lock: none under the cover or on the menus; taken when a
// fight runs; let go while the phone is held sideways (paused) and while
// the page is hidden, taken again after each; let go on the results.
export async function checkWakeLock(page, url) {
  const script = await page.evaluateOnNewDocument(fakeWakeLock);
  try {
    await open(page, url + '?start-level=100&seed=3');
    await sleep(300);
    await expectLock(page, false, 'under the cover');
    await tapCover(page);
    await expectLock(page, true, 'in the fight');
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
    await expectLock(page, false, 'held sideways');
    await page.setViewport(PHONE);
    await expectLock(page, true, 'upright again');
    await setHidden(page, true);
    await expectLock(page, false, 'hidden');
    await setHidden(page, false);
    await expectLock(page, true, 'shown again');
    const locks = await page.evaluate(() => window.locks);
    expect(locks === 3, `${locks} locks taken, not one for each of the fight's three stretches`);
    // Level 100 without the bot: the player's ship is soon lost.
    await page.waitForFunction(() => !driftwing.state().fight, { timeout: 60000 });
    await expectLock(page, false, 'on the results');
  } finally {
    await page.removeScriptToEvaluateOnNewDocument(script.identifier);
  }
}

// Without the API the fight runs as ever: the errors of the page (gathered
// by the caller) stay empty.
export async function checkNoWakeLockApi(page, url) {
  const script = await page.evaluateOnNewDocument(() => {
    Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => undefined });
    Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, get: () => undefined });
  });
  try {
    await open(page, url);
    await tapCover(page);
    await startFight(page);
    await waitFrames(page, 120);
    await setHidden(page, true);
    await setHidden(page, false);
    await waitFrames(page, 10);
  } finally {
    await page.removeScriptToEvaluateOnNewDocument(script.identifier);
  }
}

// The buzzes: none before the cover's tap; a short one for each hit on the
// player's ship and a long one when it explodes.
export async function checkHaptics(page, url) {
  const script = await page.evaluateOnNewDocument(() => {
    window.buzzes = [];
    Navigator.prototype.vibrate = (pattern) => {
      window.buzzes.push(pattern);
      return true;
    };
  });
  try {
    await open(page, url + '?start-level=100&seed=3');
    await tapCover(page);
    await page.waitForFunction(() => window.buzzes.includes(300), { timeout: 60000 });
    const buzzes = await page.evaluate(() => window.buzzes);
    expect(buzzes.every((b) => b === 40 || b === 300), 'buzzes of other lengths: ' + buzzes);
    expect(buzzes.includes(40), 'no short buzz for a hit before the explosion: ' + buzzes);
  } finally {
    await page.removeScriptToEvaluateOnNewDocument(script.identifier);
  }
}

// The tutorial's first page: on a touch device the screen's halves and no
// keyboard; on the desktop both.
export async function checkTutorialForTheDevice(page, url) {
  for (const [viewport, keyboard] of [[PHONE, false], [DESKTOP, true]]) {
    await open(page, url, viewport);
    if (viewport.hasTouch) {
      await tapCover(page);
    } else {
      await page.mouse.click(PHONE.width / 2, PHONE.height * 0.2);
      await page.waitForFunction(() => document.getElementById('start').hidden, { timeout: 2000 });
    }
    const { buttons } = await state(page);
    const [x, y, w, h] = buttons.TutorialButton;
    const at = await cssPoint(page, x + w / 2, y + h / 2);
    if (viewport.hasTouch) await page.touchscreen.tap(at.x, at.y);
    else await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => Object.values(driftwing.dump().texts).some((t) => t.includes('половину экрана')),
      { timeout: 5000 });
    const texts = Object.values((await dump(page)).texts).join('\n');
    const named = texts.includes('клавиатуре');
    expect(named === keyboard, `${viewport.hasTouch ? 'touch' : 'desktop'}: the keyboard ${named ? 'named' : 'not named'}:\n${texts}`);
  }
}

// ?record: the download control lies outside the canvas, and a finger held
// on it in a fight does not turn the ship.
export async function checkRecordControlOffTheArena(page, url) {
  await open(page, url + '?record&seed=4');
  const [control, canvas] = await page.evaluate(() => ['replay', 'canvas'].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  }));
  expect(control.top >= canvas.bottom, `the control (${JSON.stringify(control)}) lies on the canvas (${JSON.stringify(canvas)})`);
  await tapCover(page);
  await startFight(page);
  await waitFrames(page, 30);  // the ship settled on its course
  const before = (await state(page)).heading;
  const at = { x: (control.left + control.right) / 2, y: (control.top + control.bottom) / 2 };
  await page.touchscreen.touchStart(at.x, at.y);
  await waitFrames(page, 12);
  const after = (await state(page)).heading;
  await page.touchscreen.touchEnd();
  const turned = ((after - before + 540) % 360) - 180;
  expect(Math.abs(turned) < 1, `a finger on the control turned the ship by ${turned.toFixed(1)} degrees`);
}

// ?start-level: the fight shows its first frame under the cover and stands
// still until the cover's tap.
export async function checkStartLevelWaitsForTheTap(page, url) {
  await open(page, url + '?start-level=5&seed=2');
  const frames = (await state(page)).frames;
  await sleep(500);
  const held = await state(page);
  expect(held.frames === frames && held.paused, `the fight ran under the cover: frames ${frames} to ${held.frames}`);
  expect(held.heading !== null, 'no fight under the cover');
  await tapCover(page);
  await waitFrames(page, 30);
  expect((await state(page)).fight, 'no fight after the tap');
}

// Sideways, the hint is the only thing to read: outside its own line no
// pixel of the screenshot stands out from the dark (no word of the cover
// or of the game's veil shows through).
export async function checkSidewaysHintAlone(page, url) {
  await open(page, url, { ...PHONE, width: PHONE.height, height: PHONE.width });
  await page.waitForFunction(() => !document.getElementById('turn').hidden, { timeout: 5000 });
  await sleep(300);
  const picture = await page.screenshot({ encoding: 'base64' });
  const lit = await page.evaluate(async (data) => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('turn'));
    const line = range.getBoundingClientRect();
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const { data: pixels } = context.getImageData(0, 0, image.width, image.height);
    const scale = image.width / innerWidth;
    let count = 0;
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        const inLine = x >= (line.left - 4) * scale && x <= (line.right + 4) * scale &&
          y >= (line.top - 4) * scale && y <= (line.bottom + 4) * scale;
        const k = 4 * (y * image.width + x);
        const luma = 0.2126 * pixels[k] + 0.7152 * pixels[k + 1] + 0.0722 * pixels[k + 2];
        if (!inLine && luma > 12) count++;
      }
    }
    return count;
  }, picture);
  await page.setViewport(PHONE);
  expect(lit === 0, `${lit} pixels outside the hint stand out from the dark`);
}

export const PHONE_CHECKS = [
  ['the cover shows a loading bar that fills as the program and data arrive', checkLoadingBar],
  ['?start-level: the fight waits under the cover for its tap', checkStartLevelWaitsForTheTap],
  ['the screen stays on in a fight only: off on menus, sideways and hidden, on again after', checkWakeLock],
  ['without the wake lock and vibration APIs a fight runs with no error', checkNoWakeLockApi],
  ['a hit on the player\'s ship buzzes briefly, its explosion long', checkHaptics],
  ['the tutorial names the screen\'s halves on a phone, the keyboard too on a desktop', checkTutorialForTheDevice],
  ['?record: the download control lies off the arena, and a finger on it does not steer', checkRecordControlOffTheArena],
  ['sideways, the hint is the only text on the screen', checkSidewaysHintAlone],
];
