// An old copy of the page, kept by a browser's cache past a deploy, names files the host no
// longer has: the page fetches the current copy once, past the cache, and starts from it. A
// page whose files stay missing says the game could not start instead of reloading for ever.
// The old copy is served in place of the host's page by request interception (the browser's
// cache, as it were), so these run in chromium.
import fs from 'node:fs';
import path from 'node:path';
import { newGamePage, siteManifest, sleep } from './harness.mjs';

// The site's page as an older version of it would be: the same, but the page's own files
// (boot.js, runs.js, the program) and the version under names the host does not have.
function oldCopyOf(site, ownFiles) {
  let html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const manifest = siteManifest(site);
  for (const key of ownFiles) {
    const name = manifest[key];
    html = html.split(name).join(name.replace(/\.[0-9a-f]{12}\./, '.000000000000.'));
  }
  return html.split(manifest.version).join('0000000000000000');
}

// A page on the game whose page requests get `answer(n)` (the n-th, from 1): a body to serve in
// place of the host's page, or null for the host's own.
async function pageServing(browser, answer) {
  const page = await newGamePage(browser, { width: 800, height: 360 });
  const seen = { pages: 0, missing: [] };
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.isNavigationRequest() && request.resourceType() === 'document') {
      const body = answer(++seen.pages);
      if (body) return request.respond({ status: 200, contentType: 'text/html; charset=utf-8', body });
    }
    return request.continue();
  });
  page.on('response', (r) => { if (r.status() === 404) seen.missing.push(new URL(r.url()).pathname.slice(1)); });
  return { page, seen };
}

export function staleTests(test, { site }) {
  const cases = [
    // boot.js is what would have caught a missing file, so its own absence is the hard case.
    { what: 'its boot file', files: ['boot', 'runs', 'js', 'wasm'] },
    { what: 'its program', files: ['js', 'wasm'] },
  ];
  for (const { what, files } of cases) {
    test(`an old copy of the page that names ${what}, gone from the host, starts the current version once`, async ({ browser, url }) => {
      const old = oldCopyOf(site, files);
      const { page, seen } = await pageServing(browser, (n) => (n === 1 ? old : null));
      try {
        await page.goto(url);
        await page.waitForFunction(() => window.velmoraPage && window.velmoraPage.ready, { timeout: 60000 });
        const version = await page.evaluate(() => velmoraPage.version);
        const current = siteManifest(site).version;
        if (version !== current) throw new Error(`the page runs version ${version}, not the host's ${current}`);
        // The old copy's page, the fetch past the cache and the reload: no more.
        if (seen.pages !== 2) throw new Error(`${seen.pages} page loads, not 2 (the old copy and the current one)`);
        console.log(`    missing on the host: ${seen.missing.join(', ')}; the current version runs after one reload`);
      } finally {
        await page.close();
      }
    });
  }

  test('a page whose files stay missing after a fresh copy says the game could not start, and stops', async ({ browser, url }) => {
    const old = oldCopyOf(site, ['boot', 'runs', 'js', 'wasm']);
    const { page, seen } = await pageServing(browser, () => old);
    try {
      await page.goto(url);
      await page.waitForFunction(() => document.getElementById('loading-text').textContent === 'The game could not start.',
        { timeout: 30000 });
      await sleep(3000);  // time for any further reload
      if (seen.pages !== 2) throw new Error(`${seen.pages} page loads, not 2 (the first and the one fresh copy)`);
      const shown = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none');
      if (!shown) throw new Error('the words are not on the screen');
    } finally {
      await page.close();
    }
  });
}
