// The browser build's tests: the served site in Debian's chromium (headless, WebGL on
// SwiftShader), firefox-esr and WebKit's MiniBrowser (both in a window on Xvfb, WebGL on Mesa),
// driven with real touch events (the mouse in WebKit, which has none without a touch screen).
//   node tests/web/run.mjs --site build-web/site --native build/bin/velmora [--only NAME]
//                          [--engines chromium,firefox,webkit] [--keep DIR]
// The native game renders the reference pictures of the same states; each test says what it
// compares and how closely. The core tests run in every engine, the rest in chromium, whose
// DevTools protocol they need (viewports, storage quotas, crashes).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readPng, comparePictures } from './png.mjs';
import { VIEW, ENGINES, startServer, launch, openGame, newGamePage, replay, stopDisplay, sleep, commandLine } from './harness.mjs';
import { addPhoneTests, addUpdateTests, addDeviceTests } from './phone-tests.mjs';
import { contextLossTests } from './contextloss.mjs';
import { restTests } from './rest.mjs';
import { replayTests } from './replays.mjs';
import { staleTests } from './stale.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = commandLine();
const { site, native } = args;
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
// A test runs in chromium unless it names its engines.
const test = (name, fn, engines = ['chromium']) => tests.push({ name, fn, engines });
const everywhere = ENGINES;

// Waits until `check` (an async function of nothing, run here) is true, or fails after `timeout` ms.
async function until(what, check, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > end) throw new Error(`${what}: not within ${timeout / 1000} s`);
    await sleep(100);
  }
}

test('first screen is drawn and matches the native render', async ({ browser, url, engine }) => {
  const page = await openGame(browser, url);
  // The garage is still once its opening frames are past and every image is in: then two
  // pictures in a row are the same, and that picture is the native one.
  await page.waitForFunction(() => velmora.frames() >= 60 && velmoraPage.restLoaded, { timeout: 60000 });
  const web = path.join(keep, `first-screen-${engine}.png`);
  let last = null;
  await until('the first screen settles', async () => {
    const shot = Buffer.from(await page.screenshot({ path: web }));
    const same = last !== null && shot.equals(last);
    last = shot;
    return same;
  });
  expectSame('first screen', web, nativeShot('first-screen', ['--frames', '60']));
  await page.close();
}, everywhere);

test('a hidden page runs no frames, and a shown one runs them again', async ({ browser, url }) => {
  const page = await openGame(browser, url);
  await sleep(300);
  const running = await page.evaluate(() => velmora.running());
  if (!running) throw new Error('the frame loop is not running on a visible page');
  // Another tab in front hides this one.
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
  await page.waitForFunction(() => !velmora.running(), { timeout: 10000 }).catch(() => {});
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

test('the second visit starts from the offline cache with the network gone', async ({ browser, site }) => {
  // A server of its own, stopped once the worker has the files: the network is really gone.
  const own = await startServer(site);
  let stopped = false;
  try {
    const page = await openGame(browser, own.url);
    // The worker controls the page and holds every file once the page has them all (it fills
    // in those that came before it).
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null && velmoraPage.offline === 'complete',
      { timeout: 60000 });
    own.server.kill();
    stopped = true;
    await new Promise((r) => own.server.once('exit', r));
    await page.reload();
    await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready && window.velmoraPage.restLoaded,
      { timeout: 60000 });
    const frames = await page.evaluate(() => velmora.frames());
    if (!(frames > 0)) throw new Error('no frame drawn offline');
    await page.close();
  } finally {
    if (!stopped) own.server.kill();
  }
}, everywhere);

// Up to the race with taps, the accelerator held, and the purchase on the way kept over a
// reload. With touch events the whole session: a second finger pauses while the first holds the
// accelerator, then the Right arrow drives to the end. With the mouse (one finger) it stops once
// the held pedal has driven the car.
test('a race played with touches and keys gives the native pictures, distance and coins, and they survive a reload', async ({ browser, url, engine }) => {
  const page = await openGame(browser, url);
  const whole = page.input === 'touch';
  const pictures = whole ? ['upgrade-scene', 'race-driving', 'race-paused', 'game-over'] : ['upgrade-scene', 'race-driving'];
  const compared = [];
  await replay(page, nativeSession(), {
    until: whole ? null : 'race-driving',
    onShot: async (name, nativeFile) => {
      if (!pictures.includes(name)) return;
      const web = path.join(keep, `${name}-${engine}.png`);
      await page.screenshot({ path: web });
      fs.copyFileSync(nativeFile, path.join(keep, `${name}-native.png`));
      expectSame(name, web, nativeFile);
      compared.push(name);
    },
  });
  if (compared.length !== pictures.length) throw new Error(`only ${compared.join(', ')} were shown`);
  const all = nativeSession().values;
  if (!(all.STAGE_0 > 0) || !(all.CAR_1_TYRE === 2)) throw new Error(`the native session went wrong: ${JSON.stringify(all)}`);
  // The whole session ends with the native store; one stopped in the race has its purchase.
  const want = whole ? all : { CAR_1_TYRE: 2, '10COINS10': 500 };
  expectValues('after the race', await storeValues(page, Object.keys(want)), want);
  // Everything the game flushed is in IndexedDB: a reload finds it.
  await page.evaluate(() => Module._velmora_stepping(0));
  await page.waitForFunction(() => velmoraPage.saves > 0, { timeout: 10000 });
  await page.reload();
  await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready, { timeout: 60000 });
  expectValues('after a reload', await storeValues(page, Object.keys(want)), want);
  await page.close();
}, everywhere);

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

// Coins earned as a race's pickups earn them, and their commit's save to IndexedDB waited for.
async function earn(page, coins) {
  const saves = await page.evaluate(() => velmoraPage.saves);
  await page.evaluate((n) => Module._velmora_add_coins(n), coins);
  await page.waitForFunction((s) => velmoraPage.saves > s && !(velmoraPage.savedCommits < velmoraPage.commits),
    { timeout: 15000 }, saves);
}
const coinsIn = async (page) => Math.max(0, (await storeValues(page, ['10COINS10']))['10COINS10']);
const covered = (page) => page.evaluate(() => {
  const el = document.getElementById('elsewhere');
  return el && el.classList.contains('shown') ? el.textContent : '';
});
// A real tap on the middle of the element `selector`.
async function tapOn(page, selector) {
  const box = await page.evaluate((sel) => {
    const r = document.querySelector(sel).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selector);
  await page.touchscreen.tap(box.x, box.y);
}

test('a purchase survives the tab\'s renderer killed once its save is in, and a browser restart', async ({ browser, url, relaunch }) => {
  const page = await openGame(browser, url);
  await replay(page, nativeSession(), { until: 'bought' });
  const keys = ['10COINS10', 'CAR_1_TYRE'];
  const bought = await storeValues(page, keys);
  if (bought.CAR_1_TYRE !== 2 || bought['10COINS10'] !== 500) throw new Error(`the purchase went wrong: ${JSON.stringify(bought)}`);
  // Every commit's save is in; then the renderer dies outright, with no close-time save.
  await page.waitForFunction(() => !(velmoraPage.savedCommits < velmoraPage.commits), { timeout: 15000 });
  const crashed = new Promise((r) => page.once('error', r));
  const cdp = await page.createCDPSession();
  cdp.send('Page.crash').catch(() => {});
  await crashed;
  const again = await openGame(browser, url);
  expectValues('a new tab after the crash', await storeValues(again, keys), bought);
  await again.close();
  const restarted = await relaunch();
  const last = await openGame(restarted, url);
  expectValues('after a browser restart', await storeValues(last, keys), bought);
  await last.close();
});

// Two tabs of the game: with Web Locks (every engine), and by messages alone where a browser
// offers no Web Locks (plain http other than localhost).
const tabCases = [
  { name: '', engines: everywhere, locks: true, prepare: async () => {} },
  { name: ' (no Web Locks: the pages agree by messages)', engines: ['chromium'], locks: false,
    prepare: (page) => page.evaluateOnNewDocument(() => { delete Navigator.prototype.locks; }) },
];
for (const { name, engines: where, locks, prepare } of tabCases) {
  const tab = async (browser, url) => {
    const page = await newGamePage(browser);
    await prepare(page);
    await page.goto(url);
    await page.waitForFunction(() => window.velmoraPage && (velmoraPage.ready || velmoraPage.store === 'elsewhere'), { timeout: 60000 });
    return page;
  };
  test(`two tabs${name}: the second says the game is open elsewhere, takes over on a tap, and every coin of both is kept`, async ({ browser, url }) => {
    const a = await tab(browser, url);
    if ((await a.evaluate(() => !!navigator.locks)) !== locks) throw new Error(`Web Locks ${locks ? 'missing' : 'still there'}`);
    const base = await coinsIn(a);
    const b = await tab(browser, url);
    await a.bringToFront();
    await earn(a, 1000);
    await b.bringToFront();
    if (!(await b.evaluate(() => velmoraPage.ready))) {
      const said = await covered(b);
      if (!said.includes('Velmora is open in another tab or window')) throw new Error(`the second tab says "${said}"`);
      await tapOn(b, '#elsewhere button');
      await b.waitForFunction(() => velmoraPage.ready, { timeout: 60000 });
      // The first tab has stopped and says where the game went.
      await a.waitForFunction(() => velmoraPage.store === 'elsewhere' && !velmora.running(), { timeout: 10000 }).catch(async (e) => {
        throw new Error(`the first tab did not hand over: ${JSON.stringify(await a.evaluate(() => ({ store: velmoraPage.store, running: velmora.running()})))}`);
      });
      if (!(await covered(a)).includes('Velmora is open in another tab or window')) throw new Error('the first tab does not say the game went elsewhere');
    }
    const inB = await coinsIn(b);
    await earn(b, 500);
    // Both reloaded, the first one first: the playing one sees every coin.
    // (A hidden page runs no frames: each is in front while it starts.)
    await a.bringToFront();
    await a.reload();
    await a.waitForFunction(() => window.velmoraPage && (velmoraPage.ready || velmoraPage.store === 'elsewhere'), { timeout: 60000 });
    await b.bringToFront();
    await b.reload();
    await b.waitForFunction(() => window.velmoraPage && velmoraPage.ready, { timeout: 60000 });
    const after = await coinsIn(b);
    await a.close();
    await b.close();
    const c = await tab(browser, url);
    const alone = await coinsIn(c);
    if (inB !== base + 1000 || after !== base + 1500 || alone !== base + 1500)
      throw new Error(`coins lost: ${base}, 1000 earned in the first tab, the second playing from ${inB} and earning 500, ` +
        `then ${after} after both reloads and ${alone} in a new tab (all ${base + 1500} expected) ${JSON.stringify(await c.evaluate(() => velmoraPage))}`);
    await c.close();
}, where);
}

// Saves that fail, each way a browser fails them: the quota full (the transaction aborts) and
// IndexedDB not answering at all (a write that never completes). Each time the page says so
// once, the game shows it, the coins stay in memory, and the first commit after the storage
// works again saves everything.
const jams = [
  { name: 'a storage quota of 1 KB', jam: async (page, cdp, origin) => cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1024 }),
    unjam: async (page, cdp, origin) => cdp.send('Storage.overrideQuotaForOrigin', { origin }) },
  { name: 'IndexedDB not answering', jam: async (page) => page.evaluate(() => {
      // Every write from now on is taken and never finishes.
      const real = IDBDatabase.prototype.transaction;
      window.unjamStorage = () => { IDBDatabase.prototype.transaction = real; };
      IDBDatabase.prototype.transaction = function (names, mode) {
        if (mode !== 'readwrite') return real.apply(this, arguments);
        const request = () => ({});
        const store = { put: request, delete: request, getAllKeys: request };
        return { objectStore: () => store, abort() {} };
      };
    }),
    unjam: async (page) => page.evaluate(() => window.unjamStorage()) },
];
for (const { name, jam, unjam } of jams) {
  test(`${name}: the page says once that progress is not saved, keeps it, and saves it at the next commit once storage works`, async ({ browser, url }) => {
    const page = await openGame(browser, url);
    const cdp = await page.createCDPSession();
    const origin = new URL(url).origin;
    const base = await coinsIn(page);
    // Jammed before the session's first save (a rewrite of what is already there may fit a full quota).
    await jam(page, cdp, origin);
    const failures = await page.evaluate(() => velmoraPage.failures);
    await page.evaluate(() => Module._velmora_add_coins(200));
    await page.waitForFunction(() => velmoraPage.storage === 'failing', { timeout: 30000 }).catch(async () => {
      throw new Error(`the failed save is not seen: the page says storage "${await page.evaluate(() => velmoraPage.storage)}"`);
    });
    await page.evaluate(() => Module._velmora_add_coins(300));
    await page.waitForFunction((n) => velmoraPage.failures >= n + 2, { timeout: 30000 }, failures);
    const failing = await page.evaluate(() => ({ notices: velmoraPage.notices.filter((t) => /not being saved/.test(t)).length,
      shown: document.getElementById('notice').textContent, persisting: Module._velmora_store_persisting() }));
    if (failing.notices !== 1 || !/not being saved/.test(failing.shown) || failing.persisting !== 0)
      throw new Error(`while saves fail: ${JSON.stringify(failing)}`);
    if ((await coinsIn(page)) !== base + 500) throw new Error('the coins earned meanwhile are not kept in memory');
    await unjam(page, cdp, origin);
    await earn(page, 400);
    const works = await page.evaluate(() => ({ storage: velmoraPage.storage, persisting: Module._velmora_store_persisting() }));
    if (works.storage !== 'kept' || works.persisting !== 1) throw new Error(`once storage works: ${JSON.stringify(works)}`);
    await page.reload();
    await page.waitForFunction(() => window.velmoraPage && velmoraPage.ready, { timeout: 60000 });
    const kept = await coinsIn(page);
    if (kept !== base + 900) throw new Error(`after a reload ${kept} coins, not ${base + 900}`);
    await page.close();
  });
}

contextLossTests(test, { keep, nativeSession, expectSame, storeValues, expectValues });
restTests(test, { keep, nativeSession, expectSame });
replayTests(test);

addPhoneTests(test, { site, native, work });
addUpdateTests(test, { site, native, work });
staleTests(test, { site });
addDeviceTests(test, everywhere);

// ---------------------------------------------------------------------------------------
const only = args.only;
const engines = typeof args.engines === 'string' ? args.engines.split(',') : ENGINES;
for (const e of engines) if (!ENGINES.includes(e)) throw new Error(`no engine ${e} (${ENGINES.join(', ')})`);
const { server, url } = await startServer(site);
let failed = 0, ran = 0;
const started = Date.now();
try {
  for (const engine of engines) {
    for (const t of tests) {
      if (!t.engines.includes(engine) || (only && !t.name.includes(only))) continue;
      ran++;
      const profile = fs.mkdtempSync(path.join(work, 'profile-'));
      const t0 = Date.now();
      let browser = null;
      // The same profile in a new browser process: what a browser restart keeps.
      const relaunch = async () => {
        await browser.close().catch(() => {});  // a browser a test killed is gone already
        browser = await launch(profile, engine);
        return browser;
      };
      try {
        browser = await launch(profile, engine);
        await t.fn({ browser, url, relaunch, engine, site });
        console.log(`ok   [${engine}] ${t.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
      } catch (e) {
        failed++;
        console.log(`FAIL [${engine}] ${t.name}: ${e.message}`);
      } finally {
        if (browser) await browser.close().catch(() => {});
      }
    }
  }
} finally {
  server.kill();
  await stopDisplay();
}
console.log(`web tests: ${ran - failed} passed, ${failed} failed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
if (!args.keep) fs.rmSync(work, { recursive: true, force: true });
process.exit(failed || !ran ? 1 : 0);
