// What the browser tests and the browser benchmark share: a browser found and started (Debian's
// chromium, firefox-esr or WebKit's MiniBrowser), the site served, the game opened on a page, and
// a recorded native session replayed with real touches (the mouse where the engine has none).
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { launchWebKit, sleep } from './webdriver.mjs';

export { sleep };

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const VIEW = { width: 960, height: 640 };

// The command line of the tests and benchmarks: `--name value`, or `--name` alone for true; the
// served site and the native game where the build puts them unless given.
export function commandLine(argv = process.argv.slice(2)) {
  const args = Object.fromEntries(argv.reduce((acc, a, i, all) => {
    if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1] && !all[i + 1].startsWith('--') ? all[i + 1] : true]);
    return acc;
  }, []));
  args.site = path.resolve(args.site || path.join(repo, 'build-web/site'));
  args.native = path.resolve(args.native || path.join(repo, 'build/bin/velmora'));
  return args;
}

// The manifest a built site's page carries (velmoraManifest: its version and its files' names).
export function siteManifest(site) {
  return JSON.parse(/window\.velmoraManifest = (.*);<\/script>/.exec(fs.readFileSync(path.join(site, 'index.html'), 'utf8'))[1]);
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// Serves the site on a free port of 127.0.0.1; `plain` answers as a host that sends only
// Last-Modified. Resolves to the server and its address.
export function startServer(site, { plain = false } = {}) {
  return new Promise((resolve, reject) => {
    const args = [path.join(repo, 'web/serve.mjs'), site, '0'];
    if (plain) args.push('--plain-host');
    const server = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(chunk.toString());
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// One X display for the engines that draw WebGL only in a window (firefox-esr, WebKitGTK):
// Xvfb on the first free display number. Resolves to { display, stop }.
let xvfb = null;
export function startDisplay() {
  if (xvfb) return xvfb;
  xvfb = new Promise((resolve, reject) => {
    const proc = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    proc.on('error', reject);
    proc.on('exit', (code) => reject(new Error(`Xvfb stopped (${code})`)));
    proc.stdout.once('data', (d) => resolve({ display: ':' + d.toString().trim(), stop: () => proc.kill() }));
  });
  return xvfb;
}
export async function stopDisplay() {
  if (!xvfb) return;
  (await xvfb).stop();
  xvfb = null;
}

export const ENGINES = ['chromium', 'firefox', 'webkit'];

// A browser of the given engine on the profile folder `userDataDir` (WebKit's automation
// session keeps its own, for the session). Each answers newPage() and close(), and its pages
// the puppeteer calls the tests use; `browser.engine` names it and `page.input` says whether its
// touchscreen sends touch events ('touch') or is the mouse ('mouse').
export async function launch(userDataDir, engine = 'chromium') {
  let browser;
  if (engine === 'chromium') browser = await launchChromium(userDataDir);
  else if (engine === 'firefox') browser = await launchFirefox(userDataDir);
  else if (engine === 'webkit') browser = await launchWebKit((await startDisplay()).display);
  else throw new Error(`no engine ${engine}`);
  browser.engine = engine;
  return browser;
}

async function launchFirefox(userDataDir) {
  const { display } = await startDisplay();
  return puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false, userDataDir, env: { ...process.env, DISPLAY: display },
    // Touch events as on a phone (a desktop Firefox enables them only with a touch screen).
    extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1, 'browser.shell.checkDefaultBrowser': false } });
}

async function launchChromium(userDataDir) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling'];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir, args: flags });
}

export async function openGame(browser, url, view = VIEW) {
  const page = await newGamePage(browser, view);
  await page.goto(url);
  await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready, { timeout: 60000 });
  return page;
}

// A page of the given size, not yet on the game.
export async function newGamePage(browser, view = VIEW) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('    page error:', e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log('    console:', m.text()); });
  await page.setViewport({ ...view, deviceScaleFactor: 1, hasTouch: true });
  if (!page.input) page.input = 'touch';
  return page;
}

// Replays the session's steps in the page with the game's clock in the test's hands: real touch
// events (each finger its own, through the DevTools protocol or WebDriver BiDi; the mouse where
// the engine has no touch) between steps of whole game frames, so each reaches the same game
// frame as natively. Stops at the mark `until`, or just after the shot of that name, when given.
export async function replay(page, session, { until = null, onShot = null } = {}) {
  await page.waitForFunction(() => window.velmoraPage.restLoaded, { timeout: 60000 });
  await page.evaluate(() => Module._velmora_stepping(1));
  // An input event sent may reach the page after the next call into it (Firefox queues them):
  // each step waits until the page has had its event, so the game's next frame sees it.
  const mouse = page.input === 'mouse';
  await page.evaluate((types) => {
    window.velmoraInputs = {};
    for (const t of types) {
      window.velmoraInputs[t] = 0;
      window.addEventListener(t, () => { window.velmoraInputs[t]++; }, true);
    }
  }, ['touchstart', 'touchend', 'mousedown', 'mouseup', 'keydown', 'keyup']);
  const sent = {};
  const arrived = async (type) => {
    sent[type] = (sent[type] || 0) + 1;
    await page.waitForFunction((t, n) => window.velmoraInputs[t] >= n, { timeout: 10000 }, type, sent[type]);
  };
  const fingers = new Map();  // the session's touch id -> the finger on the page's touch screen
  for (const step of session.steps) {
    const [kind, ...rest] = step;
    if (kind === 'frames') {
      await page.evaluate((n) => Module._velmora_step(n), Number(rest[0]));
    } else if (kind === 'touch') {
      const [phase, id, x, y] = [rest[0], Number(rest[1]), Number(rest[2]), Number(rest[3])];
      if (phase === 'began') {
        fingers.set(id, await page.touchscreen.touchStart(x, y));
        await arrived(mouse ? 'mousedown' : 'touchstart');
      } else if (phase === 'moved') {
        await fingers.get(id).move(x, y);
      } else {
        await fingers.get(id).end();
        fingers.delete(id);
        await arrived(mouse ? 'mouseup' : 'touchend');
      }
    } else if (kind === 'key') {
      if (rest[0] === 'down') await page.keyboard.down(rest[1]);
      else await page.keyboard.up(rest[1]);
      await arrived(rest[0] === 'down' ? 'keydown' : 'keyup');
    } else if (kind === 'shot') {
      if (onShot) await onShot(rest[0], path.join(session.dir, `${rest[0]}.png`));
      if (rest[0] === until) break;
    } else if (kind === 'mark' && rest[0] === until) {
      break;
    }
  }
}

