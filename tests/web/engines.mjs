// The three browser engines a phone opens the page in, behind one small
// interface for the browser test: Chromium (Debian's chromium, through its
// DevTools protocol) and Gecko (Debian's firefox-esr, through WebDriver
// BiDi), both driven by puppeteer-core, and WebKit (WebKitGTK's MiniBrowser
// through Debian's WebKitWebDriver), driven by selenium-webdriver; it needs a
// display (the test runs under xvfb-run).
//
// Each engine says what its driver can do (`can`): where it cannot touch, a
// tap is a mouse click and a finger held is a mouse button held; where it
// reports no console, the test's server puts a probe in the page (server.mjs)
// and the engine reads what it recorded.

import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { Key, Origin, WebDriver } from 'selenium-webdriver';
import http from 'selenium-webdriver/http/index.js';
import input from 'selenium-webdriver/lib/input.js';
import remote from 'selenium-webdriver/remote/index.js';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until `probe()` is true, polling; fails after `seconds`. A poll that
// meets a page on its way (navigating, its context not yet made) counts as
// not yet.
async function pollUntil(probe, seconds, what) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    try {
      if (await probe()) return;
    } catch (error) {
      if (!/navigat|context|destroyed|detached|no such|unload|JavaScript/i.test(error.message)) throw error;
      last = error;
    }
    await pause(50);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}${last ? ` (${last.message.split('\n')[0]})` : ''}`);
}

// What every engine shares: the console's errors and lines, the download
// folder, and the waits built on evaluate().
class Engine {
  constructor(name) {
    this.name = name;
    this.consoleErrors = [];
    this.consoleLines = [];
    this.downloads = mkdtempSync(path.join(os.tmpdir(), `driftwing-${name}-downloads-`));
  }

  noteConsole(type, text) {
    this.consoleLines.push(text);
    if (type === 'error' || type === 'assert') this.consoleErrors.push(text);
  }

  waitFor(expression, seconds, what) {
    return pollUntil(async () => this.evaluate(expression), seconds, what || expression);
  }

  // The file the page saved last, once it is whole, as text; null after
  // `seconds`.
  async downloaded(name, seconds) {
    const file = path.join(this.downloads, name);
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const partial = readdirSync(this.downloads).some((f) => /\.(part|crdownload|download)$/.test(f));
      if (existsSync(file) && !partial) return file;
      await pause(100);
    }
    return null;
  }

  removeDownloads() {
    rmSync(this.downloads, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

// Chromium and Firefox through puppeteer-core.
class PuppeteerEngine extends Engine {
  static async launch(name) {
    const engine = new PuppeteerEngine(name);
    const chromium = name === 'chromium';
    engine.can = {
      touch: true,            // touch events, one finger or several
      touchCancel: chromium,  // a touchcancel, through the DevTools protocol
      desktop: chromium,      // the same browser as a desktop (no touch, a fine pointer)
      throttle: chromium,     // CPU throttling
      deviceScale: chromium,  // a pixel ratio other than 1
      download: true,         // a file the page saves lands in the test's folder
      preload: true,          // a script run before the page's own
    };
    engine.browser = await puppeteer.launch(chromium ? {
      browser: 'chrome',
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      defaultViewport: null,
      args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--mute-audio', '--no-first-run',
        '--no-default-browser-check'],
    } : {
      browser: 'firefox',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      defaultViewport: null,
      // A phone's Firefox: touch events, a coarse pointer, five touch points;
      // downloads straight to the test's folder; a sound device of its own.
      extraPrefsFirefox: {
        'dom.w3c_touch_events.enabled': 1,
        'ui.primaryPointerCapabilities': 1,
        'dom.maxtouchpoints.testing.value': 5,
        'browser.download.folderList': 2,
        'browser.download.dir': engine.downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
        // Headless, Firefox opens no sound device and its audio contexts
        // never run: its test backend stands in for one (the autoplay
        // policy still holds them until a gesture).
        'media.cubeb.force_mock_context': true,
        'media.volume_scale': '0.0',
      },
    });
    engine.version = await engine.browser.version();
    [engine.page] = await engine.browser.pages();
    if (!engine.page) engine.page = await engine.browser.newPage();
    engine.page.on('console', (message) => engine.noteConsole(message.type(), message.text()));
    engine.page.on('pageerror', (error) => engine.noteConsole('error', String(error.message || error)));
    if (chromium) {
      engine.cdp = await engine.page.createCDPSession();
      await engine.cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: engine.downloads });
    }
    return engine;
  }

  // A phone's viewport, or with `touch: false` a desktop's: Chromium
  // emulates either (a mobile viewport, touch on or off); Firefox's profile
  // is a phone's throughout.
  async setViewport({ width, height, deviceScaleFactor = 1, touch = true }) {
    const chromium = this.name === 'chromium';
    await this.page.setViewport({ width, height, deviceScaleFactor: this.can.deviceScale ? deviceScaleFactor : 1,
      isMobile: chromium && touch, hasTouch: touch });
  }

  async navigate(url) {
    await this.page.goto(url, { waitUntil: 'load' });
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
  }

  async evaluate(expression) {
    return this.page.evaluate(expression);
  }

  async tap({ x, y }) {
    await this.page.touchscreen.tap(x, y);
  }

  // A finger held at a point: its handle lifts it.
  async hold({ x, y }) {
    const finger = await this.page.touchscreen.touchStart(x, y);
    return { release: () => finger.end() };
  }

  // Fingers down, moving and lifted as the touch storm makes them: `fingers`
  // the ones still down after the event (a finger left out is lifted).
  async touches(type, fingers) {
    if (this.cdp) {
      await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: fingers });
      return;
    }
    this.held ??= new Map();
    if (type === 'touchStart') {
      const added = fingers.find((f) => !this.held.has(f.id));
      this.held.set(added.id, await this.page.touchscreen.touchStart(added.x, added.y));
    } else if (type === 'touchMove') {
      for (const [id, handle] of this.held) {
        const finger = fingers.find((f) => f.id === id);
        if (finger) await handle.move(finger.x, finger.y);
        else {
          await handle.end();
          this.held.delete(id);
        }
      }
    } else {
      for (const handle of this.held.values()) await handle.end();
      this.held.clear();
    }
  }

  async screenshot() {
    return Buffer.from(await this.page.screenshot({ type: 'png' }));
  }

  // Runs `script` before the page's own scripts in every page opened until
  // the returned function is called.
  async beforePage(script) {
    const { identifier } = await this.page.evaluateOnNewDocument(script);
    return () => this.page.removeScriptToEvaluateOnNewDocument(identifier);
  }

  async setCpuThrottling(rate) {
    await this.page.emulateCPUThrottling(rate);
  }

  async close() {
    await this.browser.close();
    this.removeDownloads();
  }
}

// What the probe in the page recorded (server.mjs), taken once.
const TAKE_PROBE = `const taken = window.driftwingProbe ? window.driftwingProbe.splice(0) : [];
  return taken;`;

// WebKitGTK through WebKitWebDriver, its MiniBrowser in a window under Xvfb.
class WebKitEngine extends Engine {
  static async launch() {
    const engine = new WebKitEngine('webkit');
    engine.can = { touch: false, touchCancel: false, desktop: true, throttle: false,
      deviceScale: false, download: false, preload: false, probe: true };
    const driver = process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
    engine.service = new remote.DriverService.Builder(driver).setLoopback(true).build();
    const url = await engine.service.start();
    engine.driver = await WebDriver.createSession(new http.Executor(new http.HttpClient(url)), {
      'webkitgtk:browserOptions': { args: ['--automation'] },
    });
    const capabilities = await engine.driver.getCapabilities();
    engine.version = `${capabilities.get('browserName')}/${capabilities.get('browserVersion')}`;
    return engine;
  }

  // The window's size for a viewport of this size: the window less its
  // viewport is the browser's own frame. On a display with no window
  // manager (Xvfb) a resized window loses the focus, and no click gives it
  // back: the page is told it has it again, as a player's window would.
  async setViewport({ width, height }) {
    const window = this.driver.manage().window();
    for (let attempt = 0; attempt < 3; attempt++) {
      const rect = await window.getRect();
      const [innerWidth, innerHeight] = await this.driver.executeScript('return [innerWidth, innerHeight]');
      if (innerWidth === width && innerHeight === height) break;
      await window.setRect({ width: width + rect.width - innerWidth, height: height + rect.height - innerHeight });
      await pause(100);
    }
    await this.driver.executeScript('window.dispatchEvent(new FocusEvent("focus"))');
  }

  async navigate(url) {
    await this.driver.get(url);
  }

  async reload() {
    await this.driver.navigate().refresh();
  }

  async evaluate(expression) {
    const value = await this.driver.executeScript(`return (${expression});`);
    await this.takeProbe();
    return value;
  }

  // The console lines and uncaught errors the probe kept since last asked.
  async takeProbe() {
    let taken = [];
    try {
      taken = await this.driver.executeScript(TAKE_PROBE);
    } catch {
      return;  // the page is on its way
    }
    for (const [type, text] of taken) this.noteConsole(type, text);
  }

  async waitFor(expression, seconds, what) {
    // A promise is awaited in the page, as puppeteer does.
    return pollUntil(async () => {
      const value = await this.driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
        Promise.resolve(${expression}).then((v) => done(!!v), (e) => done('error: ' + e));`);
      if (typeof value === 'string') throw new Error(value);
      await this.takeProbe();
      return value;
    }, seconds, what || expression);
  }

  // No touch here (WebKitGTK's driver makes a touch action a mouse's): a tap
  // is a click.
  async tap(point) {
    const mouse = new input.Pointer('mouse', input.Pointer.Type.MOUSE);
    await this.driver.actions({ async: true }).insert(mouse,
      mouse.move({ x: Math.round(point.x), y: Math.round(point.y), origin: Origin.VIEWPORT }),
      mouse.press(input.Button.LEFT), mouse.release(input.Button.LEFT)).perform();
  }

  // A finger held on a half is that side's arrow key held, as the desktop
  // steers (a right mouse button would do, but this driver releases it as a
  // left one, and the page then takes no press until the next session).
  async hold(point, side) {
    const key = side === 'right' ? Key.ARROW_RIGHT : Key.ARROW_LEFT;
    await this.driver.actions({ async: true }).keyDown(key).perform();
    return {
      release: async () => {
        await this.driver.actions({ async: true }).keyUp(key).perform();
        await this.driver.actions().clear();
      },
    };
  }

  async screenshot() {
    return Buffer.from(await this.driver.takeScreenshot(), 'base64');
  }

  async close() {
    try {
      await this.driver.quit();
    } finally {
      await this.service.kill();
      this.removeDownloads();
    }
  }
}

export async function launch(name) {
  return name === 'webkit' ? WebKitEngine.launch() : PuppeteerEngine.launch(name);
}
