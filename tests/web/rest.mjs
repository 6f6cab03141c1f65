// The page at rest: while nothing on the screen can change it asks for no animation frames,
// and a touch, a key or a resize starts them again, with the game's clock where it would be.
import fs from 'node:fs';
import path from 'node:path';
import { newGamePage, openGame, sleep } from './harness.mjs';

export function restTests(test, { keep, nativeSession, expectSame }) {
  test('at rest the page asks for no frames, and a key, a touch or a resize wakes it as if it had run', async ({ browser, url }) => {
    const page = await openGame(browser, url);
    await page.waitForFunction(() => window.velmoraPage.restLoaded, { timeout: 60000 });
    const state = () => page.evaluate(() => ({ t: performance.now(), callbacks: velmora.callbacks(), frames: velmora.frames(),
      resting: velmora.resting(), running: velmora.running(), lastFrameMs: velmora.lastFrameMs() }));
    const waitForRest = () => page.waitForFunction(() => velmora.resting(), { timeout: 10000 });
    await waitForRest();
    const a = await state();
    await sleep(1000);
    const b = await state();
    if (!b.running || !b.resting || b.callbacks !== a.callbacks)
      throw new Error(`at rest: ${JSON.stringify(a)} -> ${JSON.stringify(b)}`);
    // The game's clock goes on at rest, 60 frames a second, across the wake by a key and on.
    const at = (s) => a.frames + ((s.t - a.t) / 1000) * 60;
    if (Math.abs(b.frames - at(b)) > 2) throw new Error(`at rest the clock counted ${b.frames - a.frames} frames in ${b.t - a.t} ms`);
    await page.keyboard.press('p');
    await page.waitForFunction((n) => velmora.callbacks() > n, { timeout: 5000 }, b.callbacks);
    await waitForRest();
    await sleep(300);
    const c = await state();
    console.log(`    ${((c.t - a.t) / 1000).toFixed(2)} s with a rest, a key and a rest: game frames ${a.frames} -> ${c.frames} ` +
      `(${at(c).toFixed(1)} at 60 a second)`);
    if (Math.abs(c.frames - at(c)) > 2) throw new Error(`the game's clock moved on by ${c.frames - a.frames} frames in ${c.t - a.t} ms`);

    // Touches: NEXT twice, each once the page rests again, as the native session taps them.
    const session = nativeSession();
    const taps = session.steps.filter((s) => s[0] === 'touch' && s[1] === 'began').slice(0, 2);
    for (const [, , , x, y] of taps) {
      const before = await state();
      const finger = await page.touchscreen.touchStart(Number(x), Number(y));
      await sleep(50);
      await finger.end();
      await page.waitForFunction((n) => velmora.callbacks() > n, { timeout: 5000 }, before.callbacks);
      await sleep(200);
      await waitForRest();
    }
    const web = path.join(keep, 'upgrade-scene-after-rests-web.png');
    await page.screenshot({ path: web });
    const native = path.join(session.dir, 'upgrade-scene.png');
    fs.copyFileSync(native, path.join(keep, 'upgrade-scene-native.png'));
    expectSame('the upgrade scene, reached by touches that woke the page', web, native);

    // A new size is drawn at once, and then it rests again.
    const d = await state();
    await page.setViewport({ width: 900, height: 600, deviceScaleFactor: 1, hasTouch: true });
    await page.waitForFunction((n) => velmora.callbacks() > n && document.getElementById('canvas').width === 900,
      { timeout: 5000 }, d.callbacks);
    await waitForRest();
    await page.close();
  });

  test('at rest the page wakes for no timer either', async ({ browser, url }) => {
    const page = await newGamePage(browser);
    // Every timer callback the page's scripts run, with the place that set it.
    await page.evaluateOnNewDocument(() => {
      window.velmoraTimerCalls = [];
      for (const name of ['setTimeout', 'setInterval']) {
        const original = window[name];
        window[name] = function (callback, ms, ...rest) {
          const from = `${name} ${ms} ms ${(new Error().stack.split('\n')[2] || '').trim()}`;
          return original.call(window, function (...args) {
            window.velmoraTimerCalls.push(from);
            return typeof callback === 'function' ? callback.apply(this, args) : undefined;
          }, ms, ...rest);
        };
      }
    });
    await page.goto(url);
    await page.waitForFunction(() => window.velmoraPage && velmoraPage.restLoaded, { timeout: 60000 });
    await page.waitForFunction(() => velmora.resting(), { timeout: 10000 });
    await sleep(2000);  // whatever was under way when the last image came in has ended
    const from = await page.evaluate(() => velmoraTimerCalls.length);
    await sleep(3000);
    const calls = await page.evaluate((n) => velmoraTimerCalls.slice(n), from);
    if (calls.length) throw new Error(`at rest ${calls.length} timer callbacks ran in 3 s: ${[...new Set(calls)].join('; ')}`);
    await page.close();
  });
}
