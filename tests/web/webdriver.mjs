// WebKit for the browser tests: Debian's WebKitWebDriver starting its MiniBrowser (on the X
// display the tests run), driven by plain W3C WebDriver calls. What it hands back looks like
// the part of puppeteer's Browser and Page the engine-independent tests use: newPage, goto,
// reload, evaluate, waitForFunction, screenshot, setViewport, touchscreen, keyboard, close.
// WebKitGTK has no touch events without a touch screen (its WebDriver turns "touch" pointers
// into mouse events), so the touchscreen here is the mouse: one finger at a time.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

const MINIBROWSER = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/webkit2gtk-4.1/MiniBrowser'];
// The W3C key values of the keys the sessions press.
const KEYS = { ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Escape: '\uE00C' };

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on('error', reject);
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function launchWebKit(display) {
  const binary = MINIBROWSER.find((p) => fs.existsSync(p));
  if (!binary) throw new Error('no MiniBrowser (Debian package libwebkit2gtk-4.1-0)');
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const res = await fetch(base + where, { method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const json = await res.json();
    if (json.value && json.value.error) throw new Error(`WebDriver ${method} ${where}: ${json.value.error}: ${json.value.message}`);
    return json.value;
  };
  let session = null;
  for (let tries = 0; !session; tries++) {
    try {
      session = await call('POST', '/session', { capabilities: { alwaysMatch: { browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary, args: ['--automation'] } } } });
    } catch (e) {
      if (tries > 50) { driver.kill(); throw e; }
      await sleep(100);  // the driver is still starting
    }
  }
  return new WebKitBrowser(driver, call, `/session/${session.sessionId}`);
}

class WebKitBrowser {
  constructor(driver, call, session) {
    this.engine = 'webkit';
    this.driver = driver;
    this.call = (method, where, body) => call(method, session + where, body);
    this.pages = [];
    this.current = null;
  }

  async newPage() {
    // The session's first window is the first page, and the blank one left when the last page
    // closed (closing every window would end the session); others are new windows.
    let handle = this.spare;
    if (!handle) handle = this.firstUsed ? (await this.call('POST', '/window/new', { type: 'window' })).handle : await this.call('GET', '/window');
    this.firstUsed = true;
    this.spare = null;
    const page = new WebKitPage(this, handle);
    this.pages.push(page);
    await page.focus();
    return page;
  }

  async close() {
    try { await this.call('DELETE', ''); } catch { /* the session is gone already */ }
    this.driver.kill();
  }
}

class WebKitPage {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.input = 'mouse';
    this.mouseDown = false;
    const page = this;
    this.touchscreen = {
      async tap(x, y) {
        await (await this.touchStart(x, y)).end();
      },
      async touchStart(x, y) {
        if (page.mouseDown) throw new Error('WebKit here has one pointer (the mouse): a second finger cannot be held');
        await page.pointer([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
          { type: 'pointerDown', button: 0 }]);
        page.mouseDown = true;
        return {
          move: (nx, ny) => page.pointer([{ type: 'pointerMove', x: Math.round(nx), y: Math.round(ny), origin: 'viewport', duration: 0 }]),
          end: async () => {
            await page.pointer([{ type: 'pointerUp', button: 0 }]);
            page.mouseDown = false;
          },
        };
      },
    };
    this.keyboard = {
      down: (key) => page.keys([{ type: 'keyDown', value: KEYS[key] || key }]),
      up: (key) => page.keys([{ type: 'keyUp', value: KEYS[key] || key }]),
    };
  }

  on() { return this; }  // page events: not reported by WebDriver

  async focus() {
    if (this.browser.current === this) return;
    await this.browser.call('POST', '/window', { handle: this.handle });
    this.browser.current = this;
  }
  async bringToFront() { await this.focus(); }

  async pointer(actions) {
    await this.focus();
    await this.browser.call('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  }
  async keys(actions) {
    await this.focus();
    await this.browser.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
  }

  // The window sized so that the page's own viewport is the size asked for.
  async setViewport({ width, height }) {
    await this.focus();
    for (let i = 0; i < 3; i++) {
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      const rect = await this.browser.call('GET', '/window/rect');
      await this.browser.call('POST', '/window/rect', { width: rect.width + width - inner[0], height: rect.height + height - inner[1] });
      await sleep(100);
    }
    const inner = await this.evaluate(() => [innerWidth, innerHeight]);
    if (inner[0] !== width || inner[1] !== height) throw new Error(`WebKit's viewport is ${inner.join('x')}, not ${width}x${height}`);
  }

  async goto(url) {
    await this.focus();
    await this.browser.call('POST', '/url', { url });
  }
  async reload() {
    await this.focus();
    await this.browser.call('POST', '/refresh', {});
  }

  async evaluate(fn, ...args) {
    await this.focus();
    // The result travels as JSON text made in the page (undefined as null).
    const body = typeof fn === 'function' ? `(${fn}).apply(null, arguments)` : `(${fn})`;
    const script = `return Promise.resolve(${body}).then((v) => JSON.stringify(v === undefined ? null : v));`;
    const text = await this.browser.call('POST', '/execute/sync', { script, args });
    return JSON.parse(text);
  }

  async waitForFunction(fn, options = {}, ...args) {
    const timeout = options.timeout ?? 30000;
    const until = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(fn, ...args);
      } catch (e) {
        value = undefined;  // the page is between documents
      }
      if (value) return value;
      if (Date.now() > until) throw new Error(`waiting failed: ${timeout} ms exceeded (${String(fn).slice(0, 80)})`);
      await sleep(50);
    }
  }

  async screenshot({ path } = {}) {
    await this.focus();
    const png = Buffer.from(await this.browser.call('GET', '/screenshot'), 'base64');
    if (path) fs.writeFileSync(path, png);
    return png;
  }

  async close() {
    const browser = this.browser;
    browser.pages = browser.pages.filter((p) => p !== this);
    if (!browser.pages.length && !browser.spare) {
      // The last page: a blank window stays so that the session does.
      await this.focus();
      await browser.call('POST', '/url', { url: 'about:blank' });
      browser.spare = this.handle;
      browser.current = null;
      return;
    }
    await this.focus();
    await browser.call('DELETE', '/window');
    browser.current = null;
    if (browser.pages.length) await browser.pages[0].focus();
  }
}
