// What the browser spends while the game is at rest (bench/web.sh): the CPU time of all of
// Chromium's processes per second of wall time on still screens of the game (the vehicle
// selection; the same first menu once the note of a kept run has gone; a race standing
// paused), beside reference pages in the same browser and viewport: an idle page, a page that
// only runs an empty animation-frame loop, and a page with a WebGL canvas of the screen's size
// drawn once (what a still WebGL page costs at all). The race and the kept run are reached by
// the browser tests' native session (velmora-webref, beside --native), replayed up to its race.
//   node tests/web/restbench.mjs --site build-web/site [--native build/bin/velmora]
//                                [--seconds 10] [--runs 3] [--only NAME]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer, launch, replay, sleep, commandLine } from './harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = commandLine();
const { site, native } = args;
const seconds = Number(args.seconds || 10);
const runs = Number(args.runs || 3);
const only = typeof args.only === 'string' ? args.only : null;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-rest-bench-'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const PHONE = { width: 667, height: 375, deviceScaleFactor: 2, hasTouch: true, isMobile: false };
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim()) || 100;

// User and system time of a process and all its descendants, in ms.
function treeCpuMs(rootPid) {
  const parent = new Map(), ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');  // from the state on
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));  // utime + stime
    } catch { /* gone meanwhile */ }
  }
  let sum = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p) || 0)
      if (p === rootPid) { sum += t; break; }
  }
  return (sum * 1000) / ticksPerSecond;
}

const PAGES = {
  'idle page': 'data:text/html,<body style="background:#000"></body>',
  'empty animation-frame loop': 'data:text/html,<canvas></canvas><script>requestAnimationFrame(function f(){requestAnimationFrame(f)})</script>',
  'a WebGL canvas drawn once': 'data:text/html,<body style="margin:0"><canvas id=c style="width:100vw;height:100vh"></canvas><script>' +
    'const c=document.getElementById("c");c.width=innerWidth*devicePixelRatio;c.height=innerHeight*devicePixelRatio;' +
    'const g=c.getContext("webgl",{alpha:false});g.clearColor(0.2,0.5,0.8,1);g.clear(g.COLOR_BUFFER_BIT)</script>',
};

// One browser, one page: the CPU per second once it has settled (`open` may ask for a longer
// settling than 2 s). `profile` is the browser's folder (a fresh one when not given).
async function measure(open, profile = fs.mkdtempSync(path.join(work, 'profile-'))) {
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const extra = await open(page);
    await sleep(extra?.settleMs || 2000);
    const pid = browser.process().pid;
    const a = { cpu: treeCpuMs(pid), t: Date.now(), ...(await extra?.sample()) };
    await sleep(seconds * 1000);
    const b = { cpu: treeCpuMs(pid), t: Date.now(), ...(await extra?.sample()) };
    const wall = (b.t - a.t) / 1000;
    return { msPerSecond: (b.cpu - a.cpu) / wall, callbacksPerSecond: extra ? (b.callbacks - a.callbacks) / wall : null };
  } finally {
    await browser.close();
  }
}

// The browser tests' native session, recorded at this viewport's size (its touches in its pixels).
let reference = null;
function nativeSession() {
  if (reference) return reference;
  const dir = path.join(work, 'reference');
  const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', FONTCONFIG_FILE: path.join(repo, 'tests/web/fonts.conf'),
    XDG_CACHE_HOME: path.join(work, 'cache') };
  execFileSync(path.join(path.dirname(native), 'velmora-webref'), [dir, `${PHONE.width}x${PHONE.height}`], { env, stdio: 'pipe' });
  const steps = fs.readFileSync(path.join(dir, 'session.txt'), 'utf8').trim().split('\n').map((l) => l.split(' '));
  reference = { dir, steps };
  return reference;
}

const storeInt = (page, key) => page.evaluate((k) => Module.ccall('velmora_store_int', 'number', ['string'], [k]), key);
const counters = (page, settleMs) => ({ settleMs, sample: () => page.evaluate(() => ({ callbacks: velmora.callbacks() })) });
async function gameUp(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.restLoaded, { timeout: 60000 });
  // The offline copy is filled once every file is in: at rest is after that.
  await page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 20000))]));
}
// The session's taps up to its race, then the page's own clock again.
async function intoTheRace(page) {
  await replay(page, nativeSession(), { until: 'race' });
  await page.evaluate(() => Module._velmora_stepping(0));
}

// Each game screen: how it is reached (and, for some, what a browser before it must leave).
const SCREENS = {
  'the game at rest (vehicle selection)': {
    open: (url) => async (page) => { await gameUp(page, url); return counters(page); },
  },
  'the first menu after a kept run, its note gone': {
    // A race under way when the browser is killed: the next start credits it and shows the note.
    prepare: async (url, profile) => {
      const browser = await launch(profile);
      try {
        const page = await browser.newPage();
        await page.setViewport(PHONE);
        await gameUp(page, url);
        await intoTheRace(page);
        await page.keyboard.down('ArrowRight');
        await page.evaluate(() => Module._velmora_stepping(1));
        const saves = await page.evaluate(() => velmoraPage.saves);
        await page.evaluate(() => Module._velmora_step(600));
        await page.waitForFunction((n) => velmoraPage.saves > n, { timeout: 10000 }, saves);
        await sleep(1000);  // the last write to IndexedDB
        if ((await storeInt(page, 'RUN_KEPT')) !== 1) throw new Error('the race left no run to keep');
      } finally {
        browser.process().kill('SIGKILL');  // no pagehide, no unload: the run stays pending
        await new Promise((r) => (browser.process().exitCode !== null ? r() : browser.process().once('exit', r)));
      }
    },
    open: (url) => async (page) => {
      await gameUp(page, url);
      if ((await storeInt(page, 'RUN_KEPT')) !== 0) throw new Error('the kept run was not credited');
      // The note shows for six seconds of game frames.
      await page.waitForFunction(() => velmora.frames() > 7 * 60, { timeout: 30000 });
      return counters(page);
    },
  },
  'a paused race': {
    open: (url) => async (page) => {
      await gameUp(page, url);
      await intoTheRace(page);
      await page.keyboard.press('p');
      // The race's images and the replay's garbage take a few seconds to settle.
      return counters(page, 6000);
    },
  },
};

const { server, url } = await startServer(site);
const wanted = (name) => !only || name.includes(only);
const results = Object.fromEntries([...Object.keys(PAGES), ...Object.keys(SCREENS)].filter(wanted).map((k) => [k, []]));
const callbacks = Object.fromEntries(Object.keys(SCREENS).filter(wanted).map((k) => [k, []]));
try {
  for (let run = 0; run < runs; run++) {
    for (const [name, address] of Object.entries(PAGES))
      if (wanted(name)) results[name].push((await measure(async (page) => { await page.goto(address); })).msPerSecond);
    for (const [name, screen] of Object.entries(SCREENS)) {
      if (!wanted(name)) continue;
      const profile = fs.mkdtempSync(path.join(work, 'profile-'));
      if (screen.prepare) await screen.prepare(url, profile);
      const game = await measure(screen.open(url), profile);
      results[name].push(game.msPerSecond);
      callbacks[name].push(game.callbacksPerSecond);
    }
  }
} finally {
  server.kill();
  fs.rmSync(work, { recursive: true, force: true });
}

console.log(`velmora web rest bench: ${runs} runs (medians) of ${seconds} s, ${PHONE.width}x${PHONE.height} at ${PHONE.deviceScaleFactor}x, ` +
  'CPU of all of headless chromium\'s processes');
// The game's screens also with the game's animation-frame callbacks per second.
const runsOf = (values) => values.map((v) => v.toFixed(1)).join(', ');
for (const [name, values] of Object.entries(results)) {
  const calls = callbacks[name] ? `, ${median(callbacks[name]).toFixed(1)} callbacks/s (runs: ${runsOf(callbacks[name])})` : '';
  console.log(`  ${name.padEnd(48)} ${median(values).toFixed(1)} ms/s (runs: ${runsOf(values)})${calls}`);
}
