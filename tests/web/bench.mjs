// The browser build's load size and speed, in headless chromium on localhost (bench/web.sh):
// what the first visit transfers (compressed, as served) in all and before the first screen,
// the time to the first drawn frame, and during a race with the accelerator held: game frames
// and display frames per second and the game's own milliseconds per display frame.
//   node tests/web/bench.mjs --site build-web/site --native build/bin/velmora [--seconds 5] [--runs 3]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { VIEW, startServer, launch, openGame, replay } from './harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) => {
  if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1] && !all[i + 1].startsWith('--') ? all[i + 1] : true]);
  return acc;
}, []));
const site = path.resolve(args.site || path.join(repo, 'build-web/site'));
const native = path.resolve(args.native || path.join(repo, 'build/bin/velmora'));
const seconds = Number(args.seconds || 5);
const runs = Number(args.runs || 3);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-web-bench-'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// The native session, up to the start of the race.
const sessionDir = path.join(work, 'reference');
execFileSync(path.join(path.dirname(native), 'velmora-webref'), [sessionDir, `${VIEW.width}x${VIEW.height}`],
  { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', FONTCONFIG_FILE: path.join(repo, 'tests/web/fonts.conf'),
    XDG_CACHE_HOME: path.join(work, 'cache') }, stdio: 'pipe' });
const session = { dir: sessionDir, steps: fs.readFileSync(path.join(sessionDir, 'session.txt'), 'utf8').trim().split('\n').map((l) => l.split(' ')) };

const { server, url } = await startServer(site);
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
console.log(`velmora web bench: ${runs} runs (medians), ${VIEW.width}x${VIEW.height}, headless chromium, WebGL on SwiftShader, localhost`);
for (const [k, v] of Object.entries(report)) console.log(`  ${k.padEnd(44)} ${v}`);
