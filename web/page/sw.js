// The offline copy. Every file but the page (index.html) and this worker has a hash of its
// content in its name, so a file under a name never changes: all versions share one cache of
// files, and a page can only load the files of its own version. The page itself is kept apart:
// the newest version whose files are all in the cache, served for every visit (offline too).
//
// A new build is a new worker (site.sh writes the version and the file lists below; the browser
// fetches this file past its HTTP cache and compares its bytes). Installing, it fetches the new
// page past every cache, checks that it is the page of this version, brings in each of its files
// not cached yet, and only then makes that page the one served: a visit runs either the old
// version or the new one whole, never a mix, whatever the host says about caching. An unchanged
// rebuild gives the same bytes here, so nothing is fetched again.
'use strict';
const VERSION = '__VERSION__';
const SHELL = __SHELL__;   // what the first screen needs: the page and the program
const FILES = __FILES__;   // every file of this version (hashed names)
const FILE_CACHE = 'velmora-files';
const PAGE_CACHE = 'velmora-page';
const scope = new URL('./', self.location).href;
const scopePath = new URL(scope).pathname;
const absolute = (u) => new URL(u, scope).href;
const KEPT = new Set(FILES);  // the names a fetch may add to the file cache
// The page served for every visit, looked up in its cache alone (undefined when there is none;
// a lookup makes no cache).
const servedPage = () => caches.match(scope, { cacheName: PAGE_CACHE });

async function fetchMissing(cache, urls) {
  const queue = urls.map(absolute);
  const one = async () => {
    while (queue.length) {
      const url = queue.shift();
      if (await cache.match(url)) continue;
      // A hashed name never changes its content, so the browser's cache may answer.
      const response = await fetch(url);
      if (!response.ok) throw new Error(url + ': ' + response.status);
      await cache.put(url, response);
    }
  };
  await Promise.all([one(), one(), one()]);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const page = await fetch(scope, { cache: 'reload' });
    const html = await page.clone().text();
    // A host in the middle of a deploy, or one that sent an older page: this version is not
    // installed now (the browser tries again at a later visit).
    if (!page.ok || !html.includes('"version":"' + VERSION + '"')) throw new Error('the host does not have version ' + VERSION);
    const files = await caches.open(FILE_CACHE);
    const pages = await caches.open(PAGE_CACHE);
    // The first install happens while the first visit fetches the images itself (they come
    // here as it does); an update brings in everything before its page is served.
    const updating = !!(await pages.match(scope));
    await fetchMissing(files, updating ? SHELL.slice(1).concat(FILES) : SHELL.slice(1));
    await pages.put(scope, page);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // Caches of the earlier scheme (one per version) go.
    for (const key of await caches.keys())
      if (key.startsWith('velmora-') && key !== FILE_CACHE && key !== PAGE_CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate' || url.href === scope || url.href === scope + 'index.html') {
    event.respondWith(servedPage().then((hit) => hit || fetch(request)));
    return;
  }
  // One lookup in the file cache; it is opened only to keep what the network brought.
  const key = url.origin + url.pathname;
  event.respondWith(caches.match(key, { cacheName: FILE_CACHE }).then(async (hit) => {
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && response.status === 200 && KEPT.has(url.pathname.slice(scopePath.length))) {
      const copy = response.clone();  // now, before the page reads the body
      caches.open(FILE_CACHE).then((cache) => cache.put(key, copy)).catch(() => {});
    }
    return response;
  }));
});

self.addEventListener('message', (event) => {
  const data = event.data || {};
  const reply = (value) => { if (event.ports[0]) event.ports[0].postMessage(value); };
  if (data.version) {
    // The version the next visit runs.
    event.waitUntil(servedPage().then((r) => (r ? r.text() : ''))
      .then((html) => { const m = /"version":"([0-9a-f]+)"/.exec(html); reply({ version: m ? m[1] : null }); }));
  } else if (data.fill) {
    // The page has every file now: the cache gets those it missed (from the browser's cache).
    event.waitUntil(caches.open(FILE_CACHE).then((c) => fetchMissing(c, FILES))
      .then(() => reply({ complete: true }), (e) => reply({ complete: false, error: String(e) })));
  } else if (data.prune) {
    // Files neither this version nor the page that asks uses go, when no other page runs.
    event.waitUntil((async () => {
      const windows = await self.clients.matchAll({ type: 'window' });
      if (windows.length > 1) return;
      const keep = new Set(FILES.concat(data.prune).map(absolute));
      const cache = await caches.open(FILE_CACHE);
      for (const request of await cache.keys()) if (!keep.has(request.url)) await cache.delete(request);
    })());
  }
});
