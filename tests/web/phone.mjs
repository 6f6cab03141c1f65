// A phone's day for the browser tests and the benchmark: its network (emulated through the
// DevTools protocol, the only way to slow a browser's network from a test, for the page and its
// offline worker alike), its screen, and the taps from the first screen
// to a race.

// 1.6 Mbit/s down, 750 kbit/s up, 150 ms: a phone on a weak mobile connection.
export const PHONE_NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
export const PHONE_VIEW = { width: 915, height: 412, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// The forward button (NEXT on both selections, START in the garage), as a share of the game's
// picture at PHONE_VIEW (the menus' layout follows the screen's shape).
export const FORWARD = [747 / 915, 320 / 412];

// Applies the network to the page and to every worker of the browser, those started later too;
// counts the bytes each receives (what came from a worker's cache counts nothing).
export async function phoneNetwork(browser, page, conditions = PHONE_NETWORK) {
  const bytes = { total: 0 };
  const watch = async (session, fromPage) => {
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', conditions);
    const viaWorker = new Set();
    session.on('Network.responseReceived', (e) => { if (e.response.fromServiceWorker) viaWorker.add(e.requestId); });
    session.on('Network.loadingFinished', (e) => {
      if (!(fromPage && viaWorker.has(e.requestId))) bytes.total += e.encodedDataLength;
    });
  };
  await watch(await page.createCDPSession(), true);
  const seen = new Set();
  const onTarget = async (target) => {
    if (target.type() !== 'service_worker' || seen.has(target)) return;
    seen.add(target);
    try { await watch(await target.createCDPSession(), false); } catch { /* gone already */ }
  };
  browser.on('targetcreated', onTarget);
  for (const t of browser.targets()) await onTarget(t);
  return bytes;
}

// A point of the game's picture (shares of its width and height) in the page's CSS pixels.
export async function gamePoint(page, [fx, fy]) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  return { x: r.x + fx * r.w, y: r.y + fy * r.h };
}

export async function tapForward(page) {
  const p = await gamePoint(page, FORWARD);
  await page.touchscreen.tap(p.x, p.y);
}

// Resolves once the scene `id` is up: made, and no change queued or fading.
export function sceneUp(page, id, timeout = 120000) {
  return page.waitForFunction((s) => velmora.scene() === s && !velmora.changingScene(), { timeout, polling: 50 }, id);
}

// Taps the forward button and resolves with how long the page took to answer it: the next
// scene made (the tap acted) or the "Loading…" sign up.
export async function tapAndTimeAnswer(page) {
  const before = await page.evaluate(() => ({ scene: velmora.scene(), signs: velmoraPage.waitShownMs.length }));
  const t0 = Date.now();
  await tapForward(page);
  await page.waitForFunction((b) => velmora.scene() !== b.scene || velmoraPage.waitShownMs.length > b.signs,
    { timeout: 120000, polling: 'raf' }, before);
  return Date.now() - t0;
}
