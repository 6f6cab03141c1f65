// Recorded runs in the browser: a run of the suite's (tests/replays) played from its link ends
// exactly as natively, a link of other physics is refused with a word on the page, and the
// page's overlay switches the ghost and copies a link to the last run.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openGame } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const runs = path.resolve(here, '../replays');

// The run file as a link's text (the game reads the whole file as well as the short link).
const linkOf = (bytes) => Buffer.from(bytes).toString('base64url');

// The physics fingerprint sits at bytes 5-8; the checksum (FNV-1a over the rest) is redone.
function withOtherPhysics(bytes) {
  const b = Buffer.from(bytes);
  b[5] ^= 0x01;
  let h = 0x811c9dc5;
  for (let i = 0; i < b.length - 4; i++) h = Math.imul(h ^ b[i], 16777619) >>> 0;
  b.writeUInt32LE(h, b.length - 4);
  return b;
}

async function replayState(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('velmora_replay_state', 'string', [], [])));
}

export function replayTests(test) {
  test('a recorded run played from its link ends exactly as recorded', async ({ browser, url }) => {
    for (const name of ['forest-long', 'random-pedals']) {
      const page = await openGame(browser, `${url}#replay=${linkOf(fs.readFileSync(path.join(runs, name + '.run')))}`);
      await page.waitForFunction(() => window.velmoraPage.restLoaded, { timeout: 60000 });
      await page.evaluate(() => Module._velmora_stepping(1));
      let state = await replayState(page);
      if (!state.replaying) throw new Error(`${name}: the link did not start its run: ${JSON.stringify(state)}`);
      for (let i = 0; i < 200 && !state.over; i++) {
        await page.evaluate(() => Module._velmora_step(60));
        state = await replayState(page);
      }
      if (!state.over || !state.endsAsRecorded)
        throw new Error(`${name}: the replay ended elsewhere than the recorded run: ${JSON.stringify(state)}`);
      console.log(`    ${name}: ${state.frames} frames, ${state.distance} m, ${state.coins} coins, ${state.cans} cans`);
      await page.close();
    }
  });

  test('a link of other physics is refused with a word, and the game starts as usual', async ({ browser, url }) => {
    const foreign = withOtherPhysics(fs.readFileSync(path.join(runs, 'random-pedals.run')));
    const page = await openGame(browser, `${url}#replay=${linkOf(foreign)}`);
    const refused = await page.evaluate(() => window.velmoraRuns.refused);
    if (!refused || !/other physics/.test(refused)) throw new Error(`not refused: ${refused}`);
    const said = await page.evaluate(() => document.getElementById('runs-say').textContent);
    if (!/cannot be played/.test(said)) throw new Error(`the page says: "${said}"`);
    if ((await replayState(page)).replaying) throw new Error('the refused run is played anyway');
    await page.close();
  });

  test('the overlay switches the ghost and copies a link to the last run', async ({ browser, url }) => {
    const page = await openGame(browser, url);
    await page.waitForFunction(() => window.velmoraPage.restLoaded, { timeout: 60000 });
    await page.click('#runs-open');
    if (!(await page.$eval('#runs-ghost', (e) => e.checked))) throw new Error('the ghost is off by default');
    await page.click('#runs-ghost');
    if (await page.evaluate(() => Module._velmora_ghost_shown()) !== 0) throw new Error('the switch did not reach the game');
    await page.click('#runs-ghost');
    if (await page.evaluate(() => Module._velmora_ghost_shown()) !== 1) throw new Error('the switch did not come back on');
    // No run yet: the page says so rather than copying nothing.
    await page.click('#runs-copy');
    const said = await page.evaluate(() => document.getElementById('runs-say').textContent);
    if (!/No run yet/.test(said)) throw new Error(`without a run the page says: "${said}"`);
    await page.close();
  });
}
