// What the browser spends while the game is at rest (bench/web.sh): the CPU time of all of
// Chromium's processes per second of wall time on the vehicle selection with nothing moving,
// beside reference pages in the same browser and viewport: an idle page, a page that only
// runs an empty animation-frame loop, and a page with a WebGL canvas of the screen's size
// drawn once (what a still WebGL page costs at all).
//   node tests/web/restbench.mjs --site build-web/site [--seconds 10] [--runs 3]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer, launch, sleep } from './harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) => {
  if (a.startsWith('--')) acc.push([a.slice(2), all[i + 1] && !all[i + 1].startsWith('--') ? all[i + 1] : true]);
  return acc;
}, []));
const site = path.resolve(args.site || path.join(repo, 'build-web/site'));
const seconds = Number(args.seconds || 10);
const runs = Number(args.runs || 3);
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

// One browser, one page: the CPU per second once it has settled.
async function measure(open) {
  const browser = await launch(fs.mkdtempSync(path.join(work, 'profile-')));
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const extra = await open(page);
    await sleep(2000);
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

const { server, url } = await startServer(site);
const results = Object.fromEntries([...Object.keys(PAGES), 'the game at rest (vehicle selection)'].map((k) => [k, []]));
const callbacks = [];
try {
  for (let run = 0; run < runs; run++) {
    for (const [name, address] of Object.entries(PAGES)) results[name].push((await measure(async (page) => { await page.goto(address); })).msPerSecond);
    const game = await measure(async (page) => {
      await page.goto(url);
      await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.restLoaded, { timeout: 60000 });
      // The offline copy is filled once every file is in: at rest is after that.
      await page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 20000))]));
      return { sample: () => page.evaluate(() => ({ callbacks: velmora.callbacks() })) };
    });
    results['the game at rest (vehicle selection)'].push(game.msPerSecond);
    callbacks.push(game.callbacksPerSecond);
  }
} finally {
  server.kill();
  fs.rmSync(work, { recursive: true, force: true });
}

console.log(`velmora web rest bench: ${runs} runs (medians) of ${seconds} s, ${PHONE.width}x${PHONE.height} at ${PHONE.deviceScaleFactor}x, ` +
  'CPU of all of headless chromium\'s processes');
for (const [name, values] of Object.entries(results))
  console.log(`  ${name.padEnd(44)} ${median(values).toFixed(1)} ms/s  (runs: ${values.map((v) => v.toFixed(1)).join(', ')})`);
console.log(`  ${"the game's animation-frame callbacks at rest".padEnd(44)} ${median(callbacks).toFixed(1)} /s`);
