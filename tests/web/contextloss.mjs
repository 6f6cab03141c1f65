// The browser takes the WebGL context away and gives it back (WEBGL_lose_context, as a phone
// does after a long background, a GPU reset or under memory pressure): in the middle of a race
// and at rest in the garage.
import fs from 'node:fs';
import path from 'node:path';
import { readPng, comparePictures } from './png.mjs';
import { openGame, replay, sleep } from './harness.mjs';

// Listens on the page for the context's events and keeps every console line the loss could
// cause; `lose` and `restore` resolve once the page has seen the event.
async function watchContext(page) {
  const lines = [];
  page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    window.contextEvents = [];
    // Registered after the game's own listeners: they have run when these do.
    canvas.addEventListener('webglcontextlost', (e) => window.contextEvents.push({ type: 'lost', prevented: e.defaultPrevented }));
    canvas.addEventListener('webglcontextrestored', () => window.contextEvents.push({ type: 'restored' }));
  });
  const waitFor = (type, count) => page.waitForFunction((t, n) => window.contextEvents.filter((e) => e.type === t).length >= n,
    { timeout: 10000 }, type, count);
  let losses = 0;
  return {
    lines,
    lose: async () => {
      losses++;
      // A lost context gives no extension: the one that restores it is taken now.
      await page.evaluate(() => {
        window.loseExtension = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
        window.loseExtension.loseContext();
      });
      await waitFor('lost', losses);
      const lost = await page.evaluate(() => window.contextEvents.filter((e) => e.type === 'lost').pop());
      if (!lost.prevented) throw new Error('the game did not prevent the default of webglcontextlost: the browser may not restore it');
    },
    restore: async () => {
      await page.evaluate(() => window.loseExtension.restoreContext());
      await waitFor('restored', losses);
    },
    // Anything the loss may have made the page say: WebGL's complaints but the loss itself,
    // the game's shader errors, an exception.
    complaints: () => lines.filter((l) => /pageerror|shader|does not (compile|link)|restoration not allowed|WebGL: (?!CONTEXT_LOST_WEBGL: loseContext)/i.test(l)),
  };
}

export function contextLossTests(test, { keep, nativeSession, expectSame, storeValues, expectValues }) {
  test('the GL context lost and given back mid-race: the race goes on and is drawn again', async ({ browser, url }) => {
    const page = await openGame(browser, url);
    const context = await watchContext(page);
    // The loss falls between the 120th and the 121st frame of driving: the 121st is the native
    // picture `race-driving`, and the race goes on to the native pause, game over and store.
    const session = nativeSession();
    const steps = [...session.steps];
    const at = steps.findIndex((s, i) => s[0] === 'shot' && s[1] === 'race-driving' && steps[i - 1][0] === 'frames');
    if (at < 0) throw new Error('the session has no race-driving shot after frames');
    const driven = Number(steps[at - 1][1]);
    steps.splice(at - 1, 1, ['frames', String(driven - 1)], ['shot', 'lose-context'], ['frames', '1']);
    const compared = [];
    await replay(page, { ...session, steps }, {
      onShot: async (name, nativeFile) => {
        if (name === 'lose-context') {
          const before = path.join(keep, 'context-before-loss-web.png');
          await page.screenshot({ path: before });
          const frames = await page.evaluate(() => velmora.frames());
          await context.lose();
          // The frames wait: a step of the test's clock does nothing, and so does real time.
          await page.evaluate(() => Module._velmora_step(10));
          await sleep(300);
          const lostFrames = await page.evaluate(() => velmora.frames());
          if (lostFrames !== frames) throw new Error(`frames ran while the context was lost: ${frames} -> ${lostFrames}`);
          await context.restore();
          compared.push(name);
          return;
        }
        if (!['race-driving', 'race-paused', 'game-over'].includes(name)) return;
        const web = path.join(keep, `${name}-after-loss-web.png`);
        await page.screenshot({ path: web });
        fs.copyFileSync(nativeFile, path.join(keep, `${name}-native.png`));
        expectSame(`${name} after the loss`, web, nativeFile);
        if (name === 'race-driving') {
          // One game frame after the picture before the loss: only the race's own motion differs.
          const motion = comparePictures(readPng(path.join(keep, 'context-before-loss-web.png')), readPng(web));
          console.log(`    one frame before the loss vs. the first after: ${(motion.differing * 100).toFixed(2)} % of pixels differ`);
          if (motion.sizeMismatch || motion.differing > 0.2)
            throw new Error(`the first frame after the loss is not the race that was drawn: ${JSON.stringify(motion)}`);
        }
        compared.push(name);
      },
    });
    if (compared.join() !== 'lose-context,race-driving,race-paused,game-over')
      throw new Error(`only ${compared.join(', ')} were reached`);
    expectValues('after the race', await storeValues(page, Object.keys(session.values)), session.values);

    // At rest in the garage, on the page's own clock: no frame while lost, the same picture
    // drawn again after.
    await page.evaluate(() => Module._velmora_stepping(0));
    await page.waitForFunction(() => velmora.running(), { timeout: 5000 });
    await sleep(500);
    const rest = path.join(keep, 'garage-before-loss-web.png');
    await page.screenshot({ path: rest });
    await context.lose();
    const waiting = await page.evaluate(() => ({ running: velmora.running(), frames: velmora.frames() }));
    await sleep(500);
    const stillWaiting = await page.evaluate(() => velmora.frames());
    if (waiting.running || stillWaiting !== waiting.frames)
      throw new Error(`the frame loop ran on while the context was lost: ${JSON.stringify(waiting)} -> ${stillWaiting}`);
    const drawn = await page.evaluate(() => velmora.displayFrames());
    await context.restore();
    // Drawn again at once, though nothing on the screen moves.
    await page.waitForFunction((n) => velmora.running() && velmora.displayFrames() > n, { timeout: 5000 }, drawn);
    await sleep(300);
    const again = path.join(keep, 'garage-after-loss-web.png');
    await page.screenshot({ path: again });
    expectSame('the garage after the loss', again, rest);
    const complaints = context.complaints();
    if (complaints.length) throw new Error(`the page complained:\n      ${complaints.join('\n      ')}`);
    await page.close();
  });
}
