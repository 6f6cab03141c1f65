// The browser build on a phone's terms: a slow network, a host that lets browsers cache files
// and then deploys a new version, a notched screen, an iPhone's browser (no Fullscreen API,
// gesture events, an icon of its own), and a game controller. Added to run.mjs's tests.
//
// Only the network emulation (and the notch's insets, which no page script can set) use the
// DevTools protocol: the rest runs in any engine.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { PHONE_VIEW, phoneNetwork, tapAndTimeAnswer, tapForward, sceneUp, gamePoint } from './phone.mjs';
import { startServer, sleep, siteManifest } from './harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const SCENE = { vehicles: 0, terrains: 1, garage: 2, race: 3 };

async function open(browser, url, view = PHONE_VIEW, before = null) {
  const page = await browser.newPage();
  if (page.on) page.on('pageerror', (e) => console.log('    page error:', e.message));
  await page.setViewport(view);
  if (before) await before(page);
  await page.goto(url);
  return page;
}
// Runs `script` in the page before its own scripts where the driver can (puppeteer's chromium
// and firefox); where it cannot (WebKit's WebDriver) right after the page has loaded. Resolves
// to whether it ran first.
async function early(page, script) {
  if (page.evaluateOnNewDocument) {
    await page.evaluateOnNewDocument(script);
    return true;
  }
  page.afterLoad = script;
  return false;
}
async function gotoWith(page, url) {
  await page.goto(url);
  if (page.afterLoad) await page.evaluate(page.afterLoad);
}
const ready = (page, timeout = 120000) =>
  page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready, { timeout, polling: 50 });

// Rendering frames the page draws from now until `done(arg)` holds in it (at most `limit`).
function framesUntil(page, done, arg, limit) {
  return page.evaluate((src, a, max) => new Promise((resolve) => {
    const holds = new Function('arg', 'return (' + src + ')(arg)');
    let n = 0;
    const tick = () => {
      if (holds(a)) return resolve(n);
      if (++n >= max) return resolve(n);
      requestAnimationFrame(tick);
    };
    tick();
  }), done.toString(), arg, limit);
}
// The tap was answered: the next scene is made, or the loading sign is up.
const answered = (from) => velmora.scene() !== from || document.getElementById('wait').classList.contains('shown');

export function addPhoneTests(test, { site, native }) {
  test('on a phone network the first screen comes before the other images and every tap answers at once', async ({ browser, url }) => {
    const page = await browser.newPage();
    await page.setViewport(PHONE_VIEW);
    await phoneNetwork(browser, page);
    await page.goto(url);
    await ready(page);
    const first = await page.evaluate(() => {
      const own = new Set([velmoraManifest.pack.url, velmoraManifest.boot, velmoraManifest.runs, velmoraManifest.js, velmoraManifest.wasm]);
      const before = performance.getEntriesByType('resource').filter((e) => e.responseEnd <= velmoraPage.firstFrameMs);
      return { others: before.map((e) => new URL(e.name).pathname.slice(1)).filter((n) => !own.has(n) && !n.startsWith('icons/') && !n.endsWith('.webmanifest')),
        restLoaded: velmoraPage.restLoaded };
    });
    if (first.others.length || first.restLoaded)
      throw new Error(`the first screen waited for more than its own files: ${JSON.stringify(first)}`);
    // NEXT, NEXT and START as soon as each screen is up: each tap is answered within a few
    // frames (the next scene, or the loading sign), and the race starts with only its files in.
    for (const [from, to] of [[SCENE.vehicles, SCENE.terrains], [SCENE.terrains, SCENE.garage], [SCENE.garage, SCENE.race]]) {
      await sceneUp(page, from);
      await tapForward(page);
      // The touch reaches the game at its next frame; a few frames more at most.
      const frames = await framesUntil(page, answered, from, 10);
      if (frames >= 10) {
        const now = await page.evaluate(() => ({ scene: velmora.scene(), files: velmora.fileWaits(), needs: velmoraPage.needs }));
        throw new Error(`a tap on the way to scene ${to} was not answered in ${frames} frames: ${JSON.stringify(now)}`);
      }
      await sceneUp(page, to);
    }
    const atRace = await page.evaluate(() => ({ restLoaded: velmoraPage.restLoaded, sign: document.getElementById('wait').classList.contains('shown'),
      needs: velmoraPage.needs.length }));
    if (atRace.restLoaded || atRace.sign) throw new Error(`the race: ${JSON.stringify(atRace)}`);
    await page.close();
  });
}

// A second build of the site from the same program and images but one (terrain 1's photo is
// terrain 2's): a new version, as a deploy brings it.
function buildSite(native, resources, program, out, change = null) {
  let res = resources;
  if (change) {
    res = out + '-resources';
    fs.cpSync(resources, res, { recursive: true });
    change(res);
  }
  fs.mkdirSync(path.dirname(out), { recursive: true });
  const cache = path.join(path.dirname(out), 'png-cache');
  if (!fs.existsSync(cache)) fs.symlinkSync(path.resolve(program, '../../png-cache'), cache);
  execFileSync(path.join(repo, 'web/site.sh'), [res, program, out],
    { stdio: 'pipe', env: { ...process.env, ASSETGEN: path.join(path.dirname(native), 'assetgen') } });
  return siteManifest(out);
}
// Puts a site on the host folder as a deploy does, every file dated `daysOld` days back.
function deploy(from, host, daysOld) {
  fs.rmSync(host, { recursive: true, force: true });
  fs.cpSync(from, host, { recursive: true });
  const when = new Date(Date.now() - daysOld * 86400e3);
  const touch = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) touch(p); else fs.utimesSync(p, when, when);
    }
  };
  touch(host);
}
const filesOf = (m) => new Set([m.pack.url, m.boot, m.runs, m.js, m.wasm, m.webmanifest, ...m.icons, ...Object.values(m.files)]);

export function addUpdateTests(test, { site, native, work }) {
  test('a host that sends only Last-Modified: a new version runs by the second visit, never mixed with the old', async ({ browser }) => {
    const program = path.resolve(site, '../cmake/bin');
    const resources = path.resolve(path.dirname(native), '../Resources');
    // An unchanged rebuild is the same version, byte for byte.
    const rebuilt = path.join(work, 'update', 'same');
    buildSite(native, resources, program, rebuilt);
    const a = siteManifest(site);
    if (fs.readFileSync(path.join(rebuilt, 'sw.js'), 'utf8') !== fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))
      throw new Error('an unchanged rebuild made a new version');
    const siteB = path.join(work, 'update', 'b');
    const b = buildSite(native, resources, program, siteB, (res) => fs.copyFileSync(path.join(res, 'terrain_2.png'), path.join(res, 'terrain_1.png')));
    if (a.version === b.version) throw new Error('the changed build kept its version');

    const host = path.join(work, 'update', 'host');
    deploy(site, host, 60);
    const { server, url } = await startServer(host, { plain: true });
    try {
      const visit = async (n) => {
        const page = await browser.newPage();
        const got = [];
        page.on('response', (r) => got.push(new URL(r.url()).pathname.slice(1)));
        page.on('pageerror', (e) => console.log(`    visit ${n}: page error:`, e.message));
        await page.setViewport(PHONE_VIEW);
        await page.goto(url);
        await ready(page);
        const version = await page.evaluate(() => velmoraPage.version);
        const own = filesOf(version === a.version ? a : b);
        const foreign = got.filter((f) => f && f !== 'index.html' && f !== 'sw.js' && !own.has(f));
        if (![a.version, b.version].includes(version) || foreign.length)
          throw new Error(`visit ${n} ran version ${version} with files not of it: ${foreign.join(', ')}`);
        return { page, version };
      };
      const first = await visit(1);
      await first.page.waitForFunction(() => velmoraPage.offline === 'complete', { timeout: 60000 });
      await first.page.close();

      deploy(siteB, host, 30);
      const second = await visit(2);
      // The new version is fetched whole in the background; the page says so at the next menu.
      if (second.version === a.version) {
        await second.page.waitForFunction((v) => velmoraPage.updateReady === v, { timeout: 60000 }, b.version);
        await sceneUp(second.page, SCENE.vehicles);
        await tapForward(second.page);
        await sceneUp(second.page, SCENE.terrains);
        await tapForward(second.page);
        await sceneUp(second.page, SCENE.garage);
        const said = await second.page.evaluate(() => velmoraPage.notices.filter((t) => /new version/.test(t)));
        if (said.length !== 1) throw new Error(`the waiting version was said ${said.length} times: ${JSON.stringify(said)}`);
      }
      console.log(`    the visit after the deploy ran ${second.version === a.version ? 'the old version and said the new one is ready' : 'the new version'}`);
      await second.page.close();
      const third = await visit(3);
      if (third.version !== b.version) throw new Error(`the third visit still runs ${third.version}, not ${b.version}`);
      // And it is whole: terrain 1's photo is the new one.
      const photo = await third.page.evaluate(async () => {
        const r = await fetch(velmoraManifest.files['terrain_1.png']);
        return r.ok ? (await r.arrayBuffer()).byteLength : -1;
      });
      if (photo !== fs.statSync(path.join(siteB, b.files['terrain_1.png'])).size) throw new Error(`terrain 1's photo: ${photo} bytes`);
      await third.page.close();
    } finally {
      server.kill();
    }
  });
}

export function addDeviceTests(test, everywhere = ['chromium']) {
  test('a notched phone: the game fills the safe area, the page the rest, and nothing of the game lies under the notch', async ({ browser, url }) => {
    const view = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    const insets = { top: 0, left: 47, right: 47, bottom: 21 };
    const page = await open(browser, url, view, async (p) => {
      const cdp = await p.createCDPSession();
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    });
    await ready(page);
    await sleep(300);
    const got = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      const n = document.getElementById('notice');
      n.textContent = 'a notice';
      n.classList.add('shown');
      const nr = n.getBoundingClientRect();
      n.classList.remove('shown');
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, buffer: [c.width, c.height],
        notice: { left: nr.left, right: nr.right, bottom: nr.bottom }, background: getComputedStyle(document.body).backgroundColor };
    });
    const safe = { left: insets.left, top: insets.top, right: view.width - insets.right, bottom: view.height - insets.bottom };
    const near = (a, b) => Math.abs(a - b) <= 1;
    // The picture is the whole safe area (stretched over it), drawn at the screen's pixel ratio.
    if (!(near(got.left, safe.left) && near(got.top, safe.top) && near(got.right, safe.right) && near(got.bottom, safe.bottom)) ||
        got.buffer[0] !== (safe.right - safe.left) * 2 || got.buffer[1] !== (safe.bottom - safe.top) * 2 ||
        got.notice.left < safe.left || got.notice.right > safe.right || got.notice.bottom > safe.bottom)
      throw new Error(`safe area ${JSON.stringify(safe)}: ${JSON.stringify(got)}`);
    await page.close();
  });

  test('iPhone ways: a 180 px touch icon, no Fullscreen API needed, no gesture zoom, hooks safe before the program', async ({ browser, url }) => {
    const page = await browser.newPage();
    await page.setViewport(PHONE_VIEW);
    const first = await early(page, () => {
      // An iPhone's browser: no Fullscreen API and no orientation lock.
      delete Element.prototype.requestFullscreen;
      delete Element.prototype.webkitRequestFullscreen;
      Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false, configurable: true });
      if (window.ScreenOrientation) delete ScreenOrientation.prototype.lock;
      const callHooks = () => {
        try {
          window.hooksEarly = Object.fromEntries(Object.entries(window.velmora).map(([k, f]) => [k, f('CAR_ID')]));
        } catch (e) {
          window.hooksEarly = 'threw: ' + e.message;
        }
      };
      if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', callHooks); else callHooks();
    });
    await gotoWith(page, url);
    await ready(page);
    // Called before the program was ready (where the driver runs a script that early) they
    // answer zero and null; called at any time they never throw.
    const hooks = await page.evaluate(() => window.hooksEarly);
    if (typeof hooks !== 'object' || (first && (hooks.frames !== 0 || hooks.storeInt !== null)))
      throw new Error(`the hooks before the program was ready: ${JSON.stringify(hooks)}`);
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=apple-touch-icon]');
      if (!link) return null;
      const b = new DataView(await (await fetch(link.href)).arrayBuffer());
      return { sizes: link.getAttribute('sizes'), width: b.getUint32(16), height: b.getUint32(20) };
    });
    if (!icon || icon.sizes !== '180x180' || icon.width !== 180 || icon.height !== 180)
      throw new Error(`apple-touch-icon: ${JSON.stringify(icon)}`);
    const blocked = await page.evaluate(() => ['gesturestart', 'gesturechange', 'dblclick'].map((type) => {
      const e = type === 'dblclick' ? new MouseEvent(type, { bubbles: true, cancelable: true }) : new Event(type, { bubbles: true, cancelable: true });
      document.getElementById('canvas').dispatchEvent(e);
      return e.defaultPrevented;
    }));
    if (blocked.includes(false)) throw new Error(`gesture and double-tap zoom not blocked: ${blocked}`);
    // The first tap (where other phones ask for full screen) acts as any other.
    await sceneUp(page, SCENE.vehicles);
    await tapForward(page);
    await sceneUp(page, SCENE.terrains, 20000);
    await page.close();
  }, everywhere);

  test('a game controller drives the pedals as on the desktop', async ({ browser, url }) => {
    const page = await browser.newPage();
    await page.setViewport(PHONE_VIEW);
    await early(page, () => {
      // A controller with the standard mapping, as the Gamepad API gives it.
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
        axes: [0, 0, 0, 0], buttons };
      window.testPad = {
        set(button, value) { buttons[button] = { pressed: value > 0.5, touched: value > 0, value }; pad.timestamp++; },
        connect() {
          const e = new Event('gamepadconnected');
          Object.defineProperty(e, 'gamepad', { value: pad });
          window.dispatchEvent(e);
        },
      };
      navigator.getGamepads = () => [pad, null, null, null];
    });
    await gotoWith(page, url);
    await ready(page);
    await page.evaluate(() => testPad.connect());
    const held = (want) => page.waitForFunction((w) => velmora.acceleratorHeld() === w, { timeout: 5000 }, want);
    for (const [what, button, value] of [['the A button', 0, 1], ['the right trigger', 7, 0.8]]) {
      await page.evaluate((b, v) => testPad.set(b, v), button, value);
      await held(true).catch(() => { throw new Error(`${what} does not hold the accelerator`); });
      await page.evaluate((b) => testPad.set(b, 0), button);
      await held(false).catch(() => { throw new Error(`${what} let go still holds the accelerator`); });
    }
    await page.close();
  }, everywhere);
}
