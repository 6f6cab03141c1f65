// The browser build's tests: the served site in Debian's chromium (headless, WebGL on
// SwiftShader), driven with real touch events through the DevTools protocol.
//   node tests/web/run.mjs --site build-web/site --native build/bin/velmora [--only NAME] [--keep DIR]
// The native game renders the reference pictures of the same states; each test says what it
// compares and how closely.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { readPng, comparePictures } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) => {
  if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1] && !all[i + 1].startsWith('--') ? all[i + 1] : true]);
  return acc;
}, []));
const site = path.resolve(args.site || path.join(repo, 'build-web/site'));
const native = path.resolve(args.native || path.join(repo, 'build/bin/velmora'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-web-'));
const keep = args.keep ? path.resolve(args.keep) : path.join(work, 'pictures');
fs.mkdirSync(keep, { recursive: true });

// Screens are compared pixel by pixel: a pixel differs when a channel is more than 40 apart;
// at most 1 % of the pixels may differ and the mean difference must stay under 2 (of 255).
const TOLERANCE = { differing: 0.01, meanDiff: 2 };
const VIEW = { width: 960, height: 640 };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(repo, 'web/serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(chunk.toString());
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

async function launch(userDataDir) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling'];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir, args: flags });
}

async function openGame(browser, url, view = VIEW) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('    page error:', e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log('    console:', m.text()); });
  await page.setViewport({ ...view, deviceScaleFactor: 1, hasTouch: true });
  await page.goto(url);
  await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready, { timeout: 60000 });
  return page;
}

function nativeShot(name, extra = []) {
  const out = path.join(keep, `${name}-native.png`);
  const data = fs.mkdtempSync(path.join(work, 'data-'));
  execFileSync(native, ['--headless', '--window', `${VIEW.width}x${VIEW.height}`, '--data-dir', data,
    '--screenshot', out, ...extra], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, stdio: 'pipe' });
  return out;
}

function expectSame(name, webFile, nativeFile) {
  const r = comparePictures(readPng(webFile), readPng(nativeFile));
  const ok = !r.sizeMismatch && r.differing <= TOLERANCE.differing && r.meanDiff <= TOLERANCE.meanDiff;
  const what = r.sizeMismatch || `${(r.differing * 100).toFixed(3)} % of pixels differ, mean difference ${r.meanDiff.toFixed(3)}`;
  if (!ok) throw new Error(`${name}: the browser's picture is not the native one: ${what} (pictures in ${keep})`);
  console.log(`    ${name}: ${what}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---------------------------------------------------------------------------------------
const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test('first screen is drawn and matches the native render', async ({ browser, url }) => {
  const page = await openGame(browser, url);
  // The garage is still: a frame a second later is the same picture as the native one.
  await sleep(1000);
  const web = path.join(keep, 'first-screen-web.png');
  await page.screenshot({ path: web });
  expectSame('first screen', web, nativeShot('first-screen', ['--frames', '60']));
  await page.close();
});

test('a hidden page runs no frames, and a shown one runs them again', async ({ browser, url }) => {
  const page = await openGame(browser, url);
  await sleep(300);
  const running = await page.evaluate(() => velmora.running());
  if (!running) throw new Error('the frame loop is not running on a visible page');
  // Another tab in front hides this one.
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
  await sleep(200);
  const before = await page.evaluate(() => ({ frames: velmora.frames(), running: velmora.running() }));
  await sleep(1000);
  const after = await page.evaluate(() => velmora.frames());
  if (before.running || after !== before.frames)
    throw new Error(`hidden page: frame loop ${before.running ? 'still running' : 'stopped'}, frames ${before.frames} -> ${after}`);
  await page.bringToFront();
  await page.waitForFunction((n) => velmora.frames() > n + 10, { timeout: 5000 }, after);
  await other.close();
  await page.close();
});

test('the second visit starts from the offline cache with the network cut', async ({ browser, url }) => {
  const page = await openGame(browser, url);
  // The worker has cached every file once it controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 }).catch(async () => {
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  });
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready && window.velmoraPage.restLoaded,
    { timeout: 60000 });
  const frames = await page.evaluate(() => velmora.frames());
  if (!(frames > 0)) throw new Error('no frame drawn offline');
  await page.setOfflineMode(false);
  await page.close();
});

// ---------------------------------------------------------------------------------------
const only = args.only;
const { server, url } = await startServer();
let failed = 0, ran = 0;
const started = Date.now();
try {
  for (const t of tests) {
    if (only && !t.name.includes(only)) continue;
    ran++;
    const profile = fs.mkdtempSync(path.join(work, 'profile-'));
    const browser = await launch(profile);
    const t0 = Date.now();
    try {
      await t.fn({ browser, url });
      console.log(`ok   ${t.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${t.name}: ${e.message}`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.kill();
}
console.log(`web tests: ${ran - failed} passed, ${failed} failed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
if (!args.keep) fs.rmSync(work, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
