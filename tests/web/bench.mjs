// The browser build's load size and speed, in headless chromium (bench/web.sh). First a phone's
// first visit over its network (1.6 Mbit/s down, 750 kbit/s up, 150 ms, emulated for the page
// and its worker) on a 915 x 412 touch screen: the first frame, how long the first tap waits
// for an answer, the first race started with NEXT, NEXT and START tapped as soon as each screen
// is up (the three 2-second fades included), the bytes received by then, and the whole site's
// bytes once everything is in; beside today's figures of the same visit. Then on localhost:
// what the first visit transfers (compressed, as served) in all and before the first screen,
// the time to the first drawn frame, and during a race with the accelerator held: game frames
// and display frames per second and the game's own milliseconds per display frame.
//   node tests/web/bench.mjs --site build-web/site --native build/bin/velmora [--seconds 5] [--runs 3] [--phone-runs 1]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { VIEW, startServer, launch, openGame, replay, sleep, commandLine } from './harness.mjs';
import { PHONE_VIEW, phoneNetwork, tapAndTimeAnswer, sceneUp } from './phone.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = commandLine();
const { site, native } = args;
const seconds = Number(args.seconds || 5);
const runs = Number(args.runs || 3);
const phoneRuns = Number(args['phone-runs'] || 1);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-web-bench-'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// The native session, up to the start of the race.
const sessionDir = path.join(work, 'reference');
execFileSync(path.join(path.dirname(native), 'velmora-webref'), [sessionDir, `${VIEW.width}x${VIEW.height}`],
  { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', FONTCONFIG_FILE: path.join(repo, 'tests/web/fonts.conf'),
    XDG_CACHE_HOME: path.join(work, 'cache') }, stdio: 'pipe' });
const session = { dir: sessionDir, steps: fs.readFileSync(path.join(sessionDir, 'session.txt'), 'utf8').trim().split('\n').map((l) => l.split(' ')) };

const { server, url } = await startServer(site);
const phones = [];
try {
  for (let run = 0; run < phoneRuns; run++) {
    const browser = await launch(fs.mkdtempSync(path.join(work, 'profile-')));
    try {
      const page = await browser.newPage();
      await page.setViewport(PHONE_VIEW);
      const bytes = await phoneNetwork(browser, page);
      const t0 = Date.now();
      await page.goto(url);
      await page.waitForFunction(() => window.velmoraPage && velmoraPage.ready, { timeout: 300000, polling: 50 });
      const firstFrame = await page.evaluate(() => velmoraPage.firstFrameMs);
      const answers = [];
      for (const [from, to] of [[0, 1], [1, 2], [2, 3]]) {
        await sceneUp(page, from, 300000);
        answers.push(await tapAndTimeAnswer(page));
        await sceneUp(page, to, 300000);
      }
      const raceMs = await page.evaluate(() => performance.now());
      const raceBytes = bytes.total;
      await page.waitForFunction(() => velmoraPage.restLoaded, { timeout: 600000, polling: 200 });
      await page.waitForFunction(() => velmoraPage.offline === 'complete', { timeout: 120000, polling: 200 }).catch(() => {});
      await sleep(500);
      phones.push({ firstFrame, firstTap: answers[0], slowestTap: Math.max(...answers), raceMs, raceBytes,
        allBytes: bytes.total, allMs: Date.now() - t0 });
      await page.close();
    } finally {
      await browser.close();
    }
  }
} catch (e) {
  server.kill();
  throw e;
}
const loads = [];
const races = [];
try {
  for (let run = 0; run < runs; run++) {
    const browser = await launch(fs.mkdtempSync(path.join(work, 'profile-')));
    try {
      // First visit, empty caches: every byte on the wire as the page's resource timing sees it.
      const page = await openGame(browser, url);
      await page.waitForFunction(() => window.velmoraPage.restLoaded, { timeout: 60000 });
      await sleep(300);
      loads.push(await page.evaluate(() => {
        const first = velmoraPage.firstFrameMs;
        const nav = performance.getEntriesByType('navigation')[0];
        const all = [nav, ...performance.getEntriesByType('resource')];
        const sum = (list) => list.reduce((n, e) => n + (e.transferSize || 0), 0);
        return { firstFrameMs: first, total: sum(all), beforeFirst: sum(all.filter((e) => e.responseEnd <= first)),
          files: all.length };
      }));
      // The race: replayed up to its start, then on the page's own frame clock with a finger on
      // the accelerator.
      await replay(page, session, { until: 'race' });
      const pedal = session.steps.find((s) => s[0] === 'touch' && s[1] === 'began' &&
        session.steps.indexOf(s) > session.steps.findIndex((t) => t[0] === 'mark' && t[1] === 'race'));
      const finger = await page.touchscreen.touchStart(Number(pedal[3]), Number(pedal[4]));
      await page.evaluate(() => Module._velmora_stepping(0));
      await sleep(500);
      const sample = () => page.evaluate(() => ({ t: performance.now(), game: velmora.frames(), display: velmora.displayFrames(),
        work: velmora.workMs() }));
      const a = await sample();
      await sleep(seconds * 1000);
      const b = await sample();
      await finger.end();
      const dt = (b.t - a.t) / 1000;
      races.push({ gameFps: (b.game - a.game) / dt, displayFps: (b.display - a.display) / dt,
        msPerFrame: (b.work - a.work) / Math.max(1, b.display - a.display) });
      await page.close();
    } finally {
      await browser.close();
    }
  }
} finally {
  server.kill();
  fs.rmSync(work, { recursive: true, force: true });
}

const report = {
  'total transfer, first visit (compressed)': mb(median(loads.map((l) => l.total))),
  'transfer before the first screen': mb(median(loads.map((l) => l.beforeFirst))),
  'time to the first drawn frame': `${median(loads.map((l) => l.firstFrameMs)).toFixed(0)} ms`,
  'race: game frames per second': median(races.map((r) => r.gameFps)).toFixed(1),
  'race: display frames per second': median(races.map((r) => r.displayFps)).toFixed(1),
  "race: the game's own ms per display frame": median(races.map((r) => r.msPerFrame)).toFixed(2),
};
const s = (ms) => (ms / 1000).toFixed(1) + ' s';
console.log(`velmora web bench, a phone's first visit: ${phoneRuns} run(s) (medians), ${PHONE_VIEW.width}x${PHONE_VIEW.height} touch, 1.6 Mbit/s down, 750 kbit/s up, 150 ms`);
console.log(`  ${''.padEnd(52)} ${'now'.padStart(9)} ${'before'.padStart(9)} ${'goal'.padStart(9)}`);
const phoneRows = [
  ['first frame', s(median(phones.map((p) => p.firstFrame))), '15.6 s', '6 s'],
  ['first tap (NEXT) acted or showed it is loading', s(median(phones.map((p) => p.firstTap))), '43 s', 'at once'],
  ['slowest of the three taps to answer', s(median(phones.map((p) => p.slowestTap))), '', 'at once'],
  ['first race started (NEXT, NEXT, START, fades)', s(median(phones.map((p) => p.raceMs))), '> 43 s', '15 s'],
  ['received by then', mb(median(phones.map((p) => p.raceBytes))), '11.24 MB', '4 MB'],
  ['whole site received', mb(median(phones.map((p) => p.allBytes))), '11.24 MB', '7 MB'],
  ['every file in (and kept offline) after', s(median(phones.map((p) => p.allMs))), '~58 s', ''],
];
for (const [k, now, before, goal] of phoneRows) console.log(`  ${k.padEnd(52)} ${now.padStart(9)} ${before.padStart(9)} ${goal.padStart(9)}`);
console.log(`velmora web bench: ${runs} runs (medians), ${VIEW.width}x${VIEW.height}, headless chromium, WebGL on SwiftShader, localhost`);
for (const [k, v] of Object.entries(report)) console.log(`  ${k.padEnd(44)} ${v}`);
