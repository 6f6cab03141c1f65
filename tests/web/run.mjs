// The browser build's tests: the served site in Debian's chromium (headless, WebGL on
// SwiftShader), driven with real touch events through the DevTools protocol.
//   node tests/web/run.mjs --site build-web/site --native build/bin/velmora [--only NAME] [--keep DIR]
// The native game renders the reference pictures of the same states; each test says what it
// compares and how closely.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readPng, comparePictures } from './png.mjs';
import { VIEW, startServer, launch, openGame, replay } from './harness.mjs';
import { contextLossTests } from './contextloss.mjs';
import { restTests } from './rest.mjs';
import { replayTests } from './replays.mjs';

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

function nativeShot(name, extra = []) {
  const out = path.join(keep, `${name}-native.png`);
  const data = fs.mkdtempSync(path.join(work, 'data-'));
  execFileSync(native, ['--headless', '--window', `${VIEW.width}x${VIEW.height}`, '--data-dir', data,
    '--screenshot', out, ...extra], { env: nativeEnv, stdio: 'pipe' });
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
// The native game as the reference: offscreen GL, and the browser's font for "Helvetica" whatever
// fonts this machine has (fontconfig answers Nimbus Sans where the URW fonts are installed).
const nativeEnv = { ...process.env, SDL_VIDEODRIVER: 'offscreen', FONTCONFIG_FILE: path.join(here, 'fonts.conf'),
  XDG_CACHE_HOME: path.join(work, 'cache') };

// The native session (tests/web/reference): its steps, its pictures and the store at its end.
let reference = null;
function nativeSession() {
  if (reference) return reference;
  const dir = path.join(work, 'reference');
  const tool = path.join(path.dirname(native), 'velmora-webref');
  execFileSync(tool, [dir, `${VIEW.width}x${VIEW.height}`], { env: nativeEnv, stdio: 'pipe' });
  const steps = fs.readFileSync(path.join(dir, 'session.txt'), 'utf8').trim().split('\n').map((l) => l.split(' '));
  const values = Object.fromEntries(steps.filter((s) => s[0] === 'value').map((s) => [s[1], Number(s[2])]));
  reference = { dir, steps, values };
  return reference;
}

async function storeValues(page, keys) {
  return page.evaluate((ks) => Object.fromEntries(ks.map((k) => [k, Module.ccall('velmora_store_int', 'number', ['string'], [k])])), keys);
}
function expectValues(what, got, want) {
  for (const [k, v] of Object.entries(want))
    if (got[k] !== v) throw new Error(`${what}: ${k} is ${got[k]}, natively ${v} (all: ${JSON.stringify(got)})`);
}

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
  const before = await page.evaluate(() => ({ frames: velmora.frames(), running: velmora.running(), drawn: velmora.displayFrames() }));
  await sleep(1000);
  const after = await page.evaluate(() => velmora.frames());
  if (before.running || after !== before.frames)
    throw new Error(`hidden page: frame loop ${before.running ? 'still running' : 'stopped'}, frames ${before.frames} -> ${after}`);
  await page.bringToFront();
  // Shown again it runs, and draws the screen again (then rests, as nothing on it moves).
  await page.waitForFunction((n) => velmora.running() && velmora.displayFrames() > n, { timeout: 5000 }, before.drawn);
  await other.close();
  await page.close();
});

test('a phone held in portrait shows the turn screen and the game waits', async ({ browser, url }) => {
  const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.goto(url);
  await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready, { timeout: 60000 });
  const landscape = await page.evaluate(() => ({ running: velmora.running(), turn: document.getElementById('turn').classList.contains('shown'),
    canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height] }));
  // The canvas is the whole screen in device pixels.
  if (!landscape.running || landscape.turn || landscape.canvas.join('x') !== '2532x1170')
    throw new Error(`landscape phone: ${JSON.stringify(landscape)}`);
  await page.setViewport({ ...phone, width: 390, height: 844 });
  await page.waitForFunction(() => document.getElementById('turn').classList.contains('shown') && !velmora.running(), { timeout: 5000 });
  const held = await page.evaluate(() => velmora.frames());
  const drawn = await page.evaluate(() => velmora.displayFrames());
  await sleep(500);
  if ((await page.evaluate(() => velmora.frames())) !== held) throw new Error('the game ran on in portrait');
  await page.setViewport(phone);
  await page.waitForFunction((n) => !document.getElementById('turn').classList.contains('shown') && velmora.running() &&
    velmora.displayFrames() > n, { timeout: 5000 }, drawn);
  await page.close();
});

test('the page never scrolls, zooms, selects text or opens a context menu', async ({ browser, url }) => {
  const page = await openGame(browser, url, { ...VIEW, isMobile: true });
  const finger = await page.touchscreen.touchStart(400, 500);
  await finger.move(400, 100);
  await finger.end();
  const got = await page.evaluate(() => {
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById('canvas').dispatchEvent(menu);
    const style = getComputedStyle(document.body);
    return { scrolled: window.scrollY + document.scrollingElement.scrollTop, menuPrevented: menu.defaultPrevented,
      touchAction: style.touchAction, userSelect: style.userSelect || style.webkitUserSelect,
      viewport: document.querySelector('meta[name=viewport]').content, selection: String(getSelection()) };
  });
  if (got.scrolled !== 0 || !got.menuPrevented || got.touchAction !== 'none' || got.userSelect !== 'none' ||
      !/user-scalable=no/.test(got.viewport) || got.selection !== '')
    throw new Error(JSON.stringify(got));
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

test('a race played with touches and keys gives the native pictures, distance and coins, and they survive a reload', async ({ browser, url }) => {
  const page = await openGame(browser, url);
  const compared = [];
  await replay(page, nativeSession(), {
    onShot: async (name, nativeFile) => {
      if (!['upgrade-scene', 'race-driving', 'race-paused', 'game-over'].includes(name)) return;
      const web = path.join(keep, `${name}-web.png`);
      await page.screenshot({ path: web });
      fs.copyFileSync(nativeFile, path.join(keep, `${name}-native.png`));
      expectSame(name, web, nativeFile);
      compared.push(name);
    },
  });
  if (compared.length !== 4) throw new Error(`only ${compared.join(', ')} were shown`);
  const want = nativeSession().values;
  if (!(want.STAGE_0 > 0) || !(want.CAR_1_TYRE === 2)) throw new Error(`the native session went wrong: ${JSON.stringify(want)}`);
  expectValues('after the race', await storeValues(page, Object.keys(want)), want);
  // Everything the game flushed is in IndexedDB: a reload finds it.
  await page.evaluate(() => Module._velmora_stepping(0));
  await page.waitForFunction(() => velmoraPage.saves > 0, { timeout: 10000 });
  await page.reload();
  await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready, { timeout: 60000 });
  expectValues('after a reload', await storeValues(page, Object.keys(want)), want);
  await page.close();
});

test('a purchase survives the tab closed half a second later, and a browser restart', async ({ browser, url, relaunch }) => {
  const page = await openGame(browser, url);
  await replay(page, nativeSession(), { until: 'bought' });
  const keys = ['10COINS10', 'CAR_1_TYRE'];
  const bought = await storeValues(page, keys);
  if (bought.CAR_1_TYRE !== 2 || bought['10COINS10'] !== 500) throw new Error(`the purchase went wrong: ${JSON.stringify(bought)}`);
  await sleep(500);
  await page.close();
  const again = await openGame(browser, url);
  expectValues('a new tab', await storeValues(again, keys), bought);
  await again.close();
  const restarted = await relaunch();
  const last = await openGame(restarted, url);
  expectValues('after a browser restart', await storeValues(last, keys), bought);
  await last.close();
});

// A phone's browser may discard a hidden tab without pagehide: the race is credited when the
// page is hidden (and again, for what came after, when it is frozen), so a browser killed then
// keeps the run.
test('a race hidden or frozen mid-way is credited, and a browser killed then keeps it', async ({ browser, url, relaunch }) => {
  const page = await openGame(browser, url);
  await replay(page, nativeSession(), { until: 'race' });
  const keys = ['10COINS10', 'STAGE_0'];
  const before = await storeValues(page, keys);
  const savesBefore = await page.evaluate(() => velmoraPage.saves);
  await page.keyboard.down('ArrowRight');
  await page.evaluate(() => Module._velmora_step(600));  // ten seconds: the first coins
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
  const hidden = await storeValues(page, keys);
  if (!(hidden['10COINS10'] > before['10COINS10']) || !(hidden.STAGE_0 > before.STAGE_0))
    throw new Error(`hiding the page credited nothing: ${JSON.stringify(before)} -> ${JSON.stringify(hidden)}`);
  await page.bringToFront();
  await other.close();
  await page.evaluate(() => Module._velmora_step(240));  // the race goes on, and is kept as it runs
  const running = await storeValues(page, ['RUN_KEPT_METRES']);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  const frozen = await storeValues(page, [...keys, 'RUN_KEPT_METRES']);
  if (!(running.RUN_KEPT_METRES > hidden.STAGE_0) || frozen.STAGE_0 < running.RUN_KEPT_METRES ||
      frozen.RUN_KEPT_METRES !== 0 || frozen['10COINS10'] < hidden['10COINS10'])
    throw new Error(`freezing the page did not credit the rest: ${JSON.stringify(hidden)}, running ${JSON.stringify(running)} -> ${JSON.stringify(frozen)}`);
  delete frozen.RUN_KEPT_METRES;
  await page.waitForFunction((n) => velmoraPage.saves > n, { timeout: 10000 }, savesBefore);
  await sleep(1000);  // the last write to IndexedDB
  browser.process().kill('SIGKILL');  // no pagehide, no unload
  const restarted = await relaunch();
  const last = await openGame(restarted, url);
  expectValues('after the browser was killed', await storeValues(last, keys), frozen);
  await last.close();
});

test('refused storage: the game plays from memory and the page says so once', async ({ browser, url }) => {
  const page = await browser.newPage();
  // A browser that keeps nothing (private mode, no quota) offers no IndexedDB.
  await page.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  await page.setViewport({ ...VIEW, deviceScaleFactor: 1, hasTouch: true });
  await page.goto(url);
  await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready, { timeout: 60000 });
  await replay(page, nativeSession(), { until: 'bought' });
  const state = await page.evaluate(() => ({ storage: velmoraPage.storage, notices: velmoraPage.notices,
    text: document.getElementById('notice').textContent }));
  const values = await storeValues(page, ['CAR_1_TYRE']);
  if (state.storage !== 'refused' || state.notices.length !== 1 || !/will not be kept/.test(state.text) ||
      values.CAR_1_TYRE !== 2)
    throw new Error(`storage refused: ${JSON.stringify({ ...state, ...values })}`);
  await page.close();
});

contextLossTests(test, { keep, nativeSession, expectSame, storeValues, expectValues });
restTests(test, { keep, nativeSession, expectSame });
replayTests(test);

// ---------------------------------------------------------------------------------------
const only = args.only;
const { server, url } = await startServer(site);
let failed = 0, ran = 0;
const started = Date.now();
try {
  for (const t of tests) {
    if (only && !t.name.includes(only)) continue;
    ran++;
    const profile = fs.mkdtempSync(path.join(work, 'profile-'));
    let browser = await launch(profile);
    // The same profile in a new browser process: what a browser restart keeps.
    const relaunch = async () => {
      await browser.close().catch(() => {});  // a browser a test killed is gone already
      browser = await launch(profile);
      return browser;
    };
    const t0 = Date.now();
    try {
      await t.fn({ browser, url, relaunch });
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
