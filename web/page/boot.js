// Starts the game on the page, as a phone game loads: the program (compiled while it downloads)
// and one pack with what the first screen draws, fetched at once and side by side; saved
// progress read back from IndexedDB; then, once the first frame is up, every other image in the
// background, nearest-needed first. A scene whose images are not in yet asks for them (the game
// calls Module.velmoraNeed): they are fetched before any other, and the page shows at once that
// it is loading until they are in. Also the page's own jobs: the "turn your phone" screen in
// portrait, full screen and the landscape lock on the first tap where the browser has them, the
// one-time notices, and the offline copy (sw.js), registered as soon as the first frame is up.
//
// index.html carries the manifest (velmoraManifest): the version and, for each file the game
// asks for by name, the name it has on the host, which carries a hash of its content.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const coarse = window.matchMedia('(pointer: coarse)');
  const manifest = window.velmoraManifest;
  const state = {
    version: manifest.version,
    ready: false,          // the game's first frame is drawn
    restLoaded: false,     // every image is in place
    firstFrameMs: null,    // since navigation start
    storage: 'pending',    // 'kept' | 'refused' (nothing is kept) | 'failing' (saves fail, retried)
    store: 'waiting',      // 'owner' | 'elsewhere' (another page has it) | 'handing-over'
    commits: 0,            // commits the game made
    saves: 0,              // writes of the progress to IndexedDB that completed
    savedCommits: 0,       // commits in IndexedDB (the last completed write had them all)
    failures: 0,           // writes that failed (each retried at the next commit)
    notices: [],
    needs: [],             // every file the game asked for before it was in (name, ms asked, ms in)
    waitShownMs: [],       // when the "Loading…" sign went up, for each time it did
    offline: 'none',       // 'registered' once the worker is asked for, 'complete' once it holds every file
    updateReady: null,     // the version installed beside this one, which starts at the next visit
    updateSaid: false,     // the page said so
  };
  window.velmoraPage = state;

  function notice(text) {
    state.notices.push(text);
    const el = $('notice');
    el.textContent = text;
    el.classList.add('shown');
    setTimeout(() => el.classList.remove('shown'), 8000);
  }

  // --- fetching files -----------------------------------------------------------------------
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  // A file with this page's hashed name that the host no longer has means this page is an old
  // copy (a browser cache kept it past a deploy): the current one is fetched once, past the
  // cache, and the page starts again from it (index.html's velmoraStaleCopy, which also
  // catches a missing boot.js). False when that was tried already.
  const staleCopy = () => window.velmoraStaleCopy();
  async function fetchBytes(url) {
    for (let attempt = 0; ; attempt++) {
      let response;
      try {
        response = await fetch(url);
      } catch (e) {
        response = null;  // no network: tried again, less and less often
      }
      if (response && response.ok) return new Uint8Array(await response.arrayBuffer());
      if (response && response.status === 404 && staleCopy()) return new Promise(() => {});
      await sleep(Math.min(8000, 500 * 2 ** attempt));
    }
  }

  // --- the game's images: the first pack, then the stream ------------------------------------
  const packBytes = fetchBytes(manifest.pack.url);
  const inPlace = new Set();       // names written to /res
  const fetching = new Map();      // name -> promise
  const wanted = new Set();        // names the game asked for and waits for
  function writeFile(name, bytes) {
    const dir = ('/res/' + name).replace(/\/[^/]*$/, '');
    FS.mkdirTree(dir);
    FS.writeFile('/res/' + name, bytes);
    inPlace.add(name);
  }
  function fetchFile(name) {
    if (inPlace.has(name)) return Promise.resolve();
    if (!fetching.has(name)) {
      const url = manifest.files[name];
      if (!url) return Promise.resolve();  // not a game file: the game's own log says it is missing
      fetching.set(name, fetchBytes(url).then((bytes) => {
        writeFile(name, bytes);
        fetching.delete(name);
        arrived(name);
      }));
    }
    return fetching.get(name);
  }
  function arrived(name) {
    for (const n of state.needs) if (n.name === name && n.inMs === null) n.inMs = performance.now();
    wanted.delete(name);
    if (wanted.size === 0) $('wait').classList.remove('shown');
    if (Module._velmora_files_arrived) Module._velmora_files_arrived();
  }
  // The game asks for files a scene draws that are not in yet (one name a line).
  function need(list) {
    for (const name of list.split('\n').filter(Boolean)) {
      if (inPlace.has(name) || !manifest.files[name]) continue;
      if (!wanted.has(name)) state.needs.push({ name, askedMs: performance.now(), inMs: null });
      wanted.add(name);
      fetchFile(name);
    }
    if (wanted.size && !$('wait').classList.contains('shown')) {
      $('wait').classList.add('shown');
      state.waitShownMs.push(performance.now());
    }
  }
  // Everything else, a few at a time, in the manifest's order (a first race's files first); a
  // file the game asks for starts at once besides these.
  async function stream() {
    const queue = manifest.order.filter((n) => !inPlace.has(n));
    const worker = async () => {
      while (queue.length) await fetchFile(queue.shift());
    };
    await Promise.all([worker(), worker(), worker()]);
    await Promise.all([...fetching.values()]);
    state.restLoaded = true;
    fillOffline();
  }

  // --- saved progress -------------------------------------------------------------------
  // The store's file lives in memory (/data) and is copied whole to IndexedDB after every
  // commit, in the layout of emscripten's IDBFS (database "/data", one entry per file and
  // folder). Only one page owns it: the one holding the Web Lock below. Another page of the
  // game (a second tab, the installed app beside a tab) says so and waits; "Play here" asks the
  // owner to hand over (it saves, stops and says so), and the new owner then reads what the old
  // one saved, so neither page writes its copy over the other's coins. A save that fails (the
  // quota full, the transaction aborted, no answer) is said once; the file stays in memory and
  // every later commit tries again.
  const STORE_LOCK = 'velmora-store';
  const DB = '/data', FILES = 'FILE_DATA';
  const ANSWER_MS = 10000;          // how long IndexedDB may take before it counts as not answering
  const HANDOVER_MS = 3000;         // how long an owner may take to hand over before it is overruled
  const TAKE_OVER = 'velmora-take-over';
  const channel = 'BroadcastChannel' in window ? new BroadcastChannel(STORE_LOCK) : null;
  let release = null;               // gives the lock up
  let failNoticed = false;

  function storageRefused(why) {
    if (state.storage === 'refused') return;
    state.storage = 'refused';
    console.warn('velmora: the browser keeps no storage for this page:', why);
    notice('This browser does not let the game keep anything: your progress will not be kept after you leave.');
  }
  const owns = () => state.store === 'owner' || state.store === 'handing-over';

  // Resolves once this page owns the store. A page that asked to play here (its "Play here"
  // reloaded it) asks the owner at once. Otherwise the lock is waited for a second (a reload's
  // own lock takes a moment to go); then the page says the game is open elsewhere and waits for
  // a tap on "Play here" (so a reload of the page playing keeps its place). Where the browser
  // offers no Web Locks (plain http other than localhost) the pages agree by messages: a new
  // page asks, the owner answers, and a page no one answers within half a second owns the store.
  function acquireStore() {
    return new Promise((resolve) => {
      const locks = navigator.locks;
      let askedHere = false;
      try {
        askedHere = sessionStorage.getItem(TAKE_OVER) === '1';
        sessionStorage.removeItem(TAKE_OVER);
      } catch (e) { /* no session storage: asked again by a tap */ }
      let granted = false, waiting = null, asked = false, answered = false;
      const hold = () => {
        if (granted) return null;
        granted = true;
        state.store = 'owner';
        hideElsewhere();
        resolve();
        if (!locks) { release = () => channel && channel.postMessage('released'); return null; }
        return new Promise((r) => { release = r; });
      };
      if (!locks && !channel) { hold(); return; }
      // A held lock taken by force: another page did not hear back in time (this one was frozen).
      const lost = (e) => { if (granted && e && e.name === 'AbortError') storeLost(); };
      const wait = () => {
        if (!locks) return;  // the owner's "released", or the time-out below
        waiting = new AbortController();
        locks.request(STORE_LOCK, { signal: waiting.signal }, hold).catch(lost);
      };
      const takeOver = () => {
        if (granted) return;
        asked = true;
        if (waiting) waiting.abort();
        wait();
        if (channel) channel.postMessage('take-over');
        setTimeout(() => {
          if (granted) return;
          if (!locks) { hold(); return; }
          waiting.abort();
          locks.request(STORE_LOCK, { steal: true }, hold).catch(lost);
        }, HANDOVER_MS);
      };
      if (channel) channel.addEventListener('message', (e) => {
        if (e.data === 'owned') answered = true;
        else if (e.data === 'released' && asked && !locks) hold();
      });
      const elsewhere = () => {
        if (granted) return;
        if (waiting && !asked) waiting.abort();
        state.store = 'elsewhere';
        showElsewhere(takeOver);
      };
      const after = (ms, then) => setTimeout(() => { if (!granted) then(); }, ms);
      if (askedHere) {
        takeOver();
        after(1000, elsewhere);
      } else if (!locks) {
        channel.postMessage('who-owns');
        after(500, () => (answered ? elsewhere() : hold()));
      } else {
        // A second for a reload's own lock to go. Then a playing page answers, and the game is
        // open elsewhere; a page no one answers for is closing (or frozen) and is waited for.
        wait();
        after(1000, () => {
          if (channel) channel.postMessage('who-owns');
          after(500, () => (answered || !channel ? elsewhere() : after(8000, elsewhere)));
        });
      }
    });
  }
  // The owner is asked to hand over: a race under way is credited as at a page's close, the
  // game holds, what was committed is saved, and then the lock goes.
  if (channel) channel.onmessage = (e) => {
    if (e.data === 'who-owns' && state.store === 'owner' && !leaving) channel.postMessage('owned');
    if (e.data !== 'take-over' || state.store !== 'owner') return;
    state.store = 'handing-over';
    if (state.ready && Module._velmora_page_closing) Module._velmora_page_closing();
    holdForOrientation();
    whenSaved().then(() => {
      state.store = 'elsewhere';
      showElsewhere(playHereAgain);
      if (release) release();
    });
  };
  function storeLost() {
    state.store = 'elsewhere';
    holdForOrientation();
    showElsewhere(playHereAgain);
  }
  // This page's game ran on a store that is no longer its own: it starts again from the saved one.
  function playHereAgain() {
    try { sessionStorage.setItem(TAKE_OVER, '1'); } catch (e) { /* the reload then offers "Play here" again */ }
    location.reload();
  }
  function showElsewhere(onPlayHere) {
    let el = $('elsewhere');
    if (!el) {
      el = document.createElement('div');
      el.id = 'elsewhere';
      el.className = 'cover';
      el.style.zIndex = 5;
      el.innerHTML = '<div>Velmora is open in another tab or window</div>' +
        '<button type="button" style="margin-top:18px;font:inherit;padding:10px 28px;border:0;border-radius:8px;' +
        'background:#d8352a;color:#fff">Play here</button>';
      document.body.appendChild(el);
    }
    const button = el.querySelector('button');
    button.disabled = false;
    button.onclick = () => { button.disabled = true; onPlayHere(); };
    el.classList.add('shown');
  }
  function hideElsewhere() { const el = $('elsewhere'); if (el) el.classList.remove('shown'); }
  let leaving = false;  // the page is going (closed, reloaded or into the back-forward cache)
  window.addEventListener('pagehide', () => { leaving = true; });
  window.addEventListener('pageshow', () => { leaving = false; });
  const owner = acquireStore();

  // IndexedDB's answer, or an error after ANSWER_MS: `work(done)` calls done(err) once.
  function answered(work, done) {
    let over = false;
    const finish = (err) => { if (!over) { over = true; clearTimeout(timer); done(err); } };
    const timer = setTimeout(() => finish(new Error('IndexedDB did not answer')), ANSWER_MS);
    try { work(finish); } catch (e) { finish(e); }
  }
  function forgetDB() {
    const db = IDBFS.dbs[DB];
    delete IDBFS.dbs[DB];  // opened again by the next attempt
    try { if (db) db.close(); } catch (e) { /* closed already */ }
  }
  // The saved files into memory (only when they all came, and in time).
  function readStore(done) {
    IDBFS.getDB(DB, (err, db) => {
      if (err) return done(err);
      const entries = [];
      const tx = db.transaction([FILES], 'readonly');
      tx.onabort = () => done(tx.error || new Error('reading the progress was aborted'));
      tx.objectStore(FILES).openCursor().onsuccess = (e) => {
        const cursor = e.target.result;
        if (cursor) { entries.push([cursor.key, cursor.value]); cursor.continue(); }
      };
      tx.oncomplete = () => done(null, entries);
    });
  }
  function restore(entries) {
    entries.sort((a, b) => (a[0] < b[0] ? -1 : 1));  // folders before what they hold
    for (const [path, entry] of entries) {
      if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
      else FS.writeFile(path, entry.contents, { canOwn: true });
      FS.chmod(path, entry.mode);
      FS.utime(path, entry.timestamp, entry.timestamp);
    }
  }
  // Every file and folder under /data as it is now, in one transaction; entries of files no
  // longer there go.
  function writeStore(done) {
    IDBFS.getDB(DB, (err, db) => {
      if (err) return done(err);
      IDBFS.getLocalSet(FS.lookupPath(DB).node.mount, (err2, local) => {
        if (err2) return done(err2);
        let tx;
        try {
          tx = db.transaction([FILES], 'readwrite');
        } catch (e) {
          return done(e);  // the database was closed under us
        }
        tx.oncomplete = () => done(null);
        tx.onabort = () => done(tx.error || new Error('the save was aborted'));
        try {
          const files = tx.objectStore(FILES);
          for (const path of Object.keys(local.entries)) {
            IDBFS.loadLocalEntry(path, (e, entry) => {
              if (e) throw e;
              files.put(entry, path);
            });
          }
          files.getAllKeys().onsuccess = (e) => {
            for (const key of e.target.result) if (!(key in local.entries)) files.delete(key);
          };
        } catch (e) {
          tx.abort();
        }
      });
    });
  }

  function mountStorage() {
    try {
      FS.mkdir(DB);
      FS.mount(IDBFS, {}, DB);
    } catch (e) {
      storageRefused(e);
      return;
    }
    // Reading the saved progress back, once this page owns it: the game starts when it is in
    // place, or without it when the browser does not answer (the game then plays from memory
    // and never writes over what the browser may still hold).
    Module.addRunDependency('velmora-storage');
    owner.then(() => {
      answered((done) => {
        if (!window.indexedDB) throw new Error('no IndexedDB');
        readStore((err, entries) => { if (!err) restore(entries); done(err); });
      }, (err) => {
        if (err) storageRefused(err); else state.storage = 'kept';
        Module.removeRunDependency('velmora-storage');
      });
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    });
  }

  // Called by the game after each commit.
  function persistData() {
    state.commits++;
    save();
  }
  let saving = false, again = false;
  const waiters = [];
  function save() {
    if (state.storage !== 'kept' && state.storage !== 'failing') return;
    // Nothing new (a page going into the back-forward cache must not leave a transaction open
    // there: it would hold up every other page's reads until the browser drops it).
    if (!owns() || state.savedCommits >= state.commits) return;
    if (saving) { again = true; return; }
    saving = true;
    const upTo = state.commits;
    answered(writeStore, (err) => {
      saving = false;
      if (err) saveFailed(err); else saved(upTo);
      if (again) { again = false; save(); }
      if (!saving) waiters.splice(0).forEach((w) => w());
    });
  }
  // Resolves when every commit so far was tried (saved or failed).
  function whenSaved() {
    if (!saving) save();
    return saving ? new Promise((r) => waiters.push(r)) : Promise.resolve();
  }
  function saved(upTo) {
    state.saves++;
    state.savedCommits = Math.max(state.savedCommits, upTo);
    if (state.storage !== 'failing') return;
    state.storage = 'kept';
    if (Module._velmora_store_copy_failing) Module._velmora_store_copy_failing(0);
    notice('Saving works again: all your progress is kept.');
  }
  function saveFailed(err) {
    state.failures++;
    forgetDB();
    console.warn('velmora: saving the progress failed:', err);
    if (state.storage === 'failing') return;
    state.storage = 'failing';
    if (Module._velmora_store_copy_failing) Module._velmora_store_copy_failing(1);
    if (failNoticed) return;
    failNoticed = true;
    notice('Progress is not being saved: this browser\'s storage is full or not answering. ' +
      'The game keeps your progress and tries again at every save.');
  }

  function unpackFirst() {
    Module.addRunDependency('velmora-first-pack');
    packBytes.then((bytes) => {
      for (const [name, offset, size] of manifest.pack.files) writeFile(name, bytes.subarray(offset, offset + size));
      progress(0.8);
      Module.removeRunDependency('velmora-first-pack');
    });
  }
  // --- the game -------------------------------------------------------------------------
  let runtimeReady = false;  // the program is compiled and its runtime up: its exports may be called
  // The program downloads while velmora.js does, and compiles as it arrives.
  const wasm = fetch(manifest.wasm);
  window.Module = {
    canvas: canvas,
    preRun: [mountStorage, unpackFirst],
    persistData: persistData,
    velmoraNeed: need,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    fail: (why) => {
      $('loading-text').textContent = why === 'no-webgl'
        ? 'This browser cannot draw the game (no WebGL).' : 'The game could not start.';
      $('loading').classList.add('shown');
    },
    onAbort: () => Module.fail('abort'),
    onRuntimeInitialized: () => { runtimeReady = true; },
    postRun: [() => waitForFirstFrame()],
    locateFile: (file) => (file === 'velmora.wasm' ? manifest.wasm : file),
    instantiateWasm: (imports, receive) => {
      wasm.then((response) => {
        if (!response.ok) throw new Error('the program is not on the host (' + response.status + ')');
        const copy = response.clone();
        const streaming = WebAssembly.instantiateStreaming
          ? WebAssembly.instantiateStreaming(response, imports) : Promise.reject(new Error('no streaming'));
        // A host that sends the program with another type than application/wasm: compiled whole.
        return streaming.catch(() => copy.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports)));
      }).then((r) => { progress(0.7); receive(r.instance, r.module); }).catch((e) => {
        console.warn(e);
        if (!staleCopy()) Module.fail('load');
      });
      return {};
    },
    monitorRunDependencies: (left) => { if (!state.ready && left === 0) progress(0.9); },
  };
  function progress(f) { $('bar').firstElementChild.style.width = Math.round(f * 100) + '%'; }

  function load(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(s);
    });
  }

  function waitForFirstFrame() {
    const frames = Module._velmora_game_frames;
    if (frames && frames() > 0) {
      state.ready = true;
      state.firstFrameMs = performance.now();
      $('loading').classList.remove('shown');
      holdForOrientation();
      keepOffline();
      stream();
      watchScenes();
      return;
    }
    requestAnimationFrame(waitForFirstFrame);
  }

  // --- the page around it -----------------------------------------------------------------
  function portrait() { return coarse.matches && window.innerHeight > window.innerWidth; }
  function holdForOrientation() {
    const turned = portrait();
    $('turn').classList.toggle('shown', turned);
    // A page handing its store over, or whose store went to another page, stays held too.
    if (state.ready && Module._velmora_hold) Module._velmora_hold(turned || state.store !== 'owner' ? 1 : 0);
  }
  window.addEventListener('resize', holdForOrientation);
  window.addEventListener('orientationchange', holdForOrientation);

  // Full screen and landscape where the browser allows it, asked for on the first tap on a
  // phone. iPhones have neither: the page is laid out for the browser's own window anyway.
  const installed = window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)');
  function goFullscreen() {
    window.removeEventListener('pointerdown', goFullscreen, true);
    if (!coarse.matches || installed.matches || document.fullscreenElement) return;
    const root = document.documentElement;
    if (typeof root.requestFullscreen !== 'function') return;
    try {
      Promise.resolve(root.requestFullscreen({ navigationUI: 'hide' }))
        .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
        .catch(() => {});
    } catch (e) { /* refused: the game plays in the window it has */ }
  }
  window.addEventListener('pointerdown', goFullscreen, true);
  window.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('selectstart', (e) => e.preventDefault());
  // No pinch or double-tap zoom (iPhones ignore user-scalable=no): WebKit's gesture events, and
  // a second tap soon after the first.
  for (const type of ['gesturestart', 'gesturechange', 'gestureend'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  document.addEventListener('dblclick', (e) => e.preventDefault(), { passive: false });
  let lastTouchEnd = 0;
  document.addEventListener('touchend', (e) => {
    const now = e.timeStamp;
    if (now - lastTouchEnd < 350 && e.cancelable) e.preventDefault();
    lastTouchEnd = now;
  }, { passive: false });
  // Leaving the page for good (not into the back-forward cache): a race under way is credited,
  // and whatever was committed goes to IndexedDB now.
  window.addEventListener('pagehide', (e) => {
    if (!state.ready) return;
    if (!e.persisted && owns() && Module._velmora_page_closing) Module._velmora_page_closing();
    save();
  });

  // A hidden page may never run again (a phone's browser discards background tabs, often
  // without pagehide), and a frozen one runs no more code: the race under way is credited
  // when the page is hidden or frozen; the commit goes to IndexedDB as every commit does.
  function keepRun() {
    if (state.ready && owns() && Module._velmora_keep_run) Module._velmora_keep_run();
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') keepRun(); });
  document.addEventListener('freeze', keepRun);

  // --- the offline copy and updates ----------------------------------------------------------
  // Registered as soon as the first frame is up; the worker keeps what the page fetches from
  // then on, and fills in the rest (from the browser's cache) once the page has it all. A newer
  // version on the host is installed by the worker in the background, whole, and starts at the
  // next visit; the page says so once, at the next menu it shows.
  let registration = null;
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    state.offline = 'registered';
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then((reg) => {
      registration = reg;
      const watch = (w) => w && w.addEventListener('statechange', () => { if (w.state === 'activated') checkVersion(); });
      watch(reg.installing);
      reg.addEventListener('updatefound', () => watch(reg.installing));
      checkVersion();
      // The files of versions no page runs any more go (the worker keeps them while another tab runs).
      navigator.serviceWorker.ready.then((r) => r.active.postMessage({ prune: pageFiles() }));
      reg.update().catch(() => {});
    }).catch((e) => console.warn('velmora: no offline copy:', e));
  }
  function pageFiles() {
    return [manifest.pack.url, manifest.boot, manifest.runs, manifest.js, manifest.wasm, manifest.webmanifest, ...manifest.icons, ...Object.values(manifest.files)];
  }
  function askWorker(message) {
    return navigator.serviceWorker.ready.then((r) => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(e.data);
      r.active.postMessage(message, [channel.port2]);
    }));
  }
  function checkVersion() {
    if (!registration) return;
    askWorker({ version: true }).then((v) => {
      if (v && v.version && v.version !== state.version) {
        state.updateReady = v.version;
        watchScenes();
      }
    }).catch(() => {});
  }
  function fillOffline() {
    if (state.offline === 'none') return;
    askWorker({ fill: true }).then((r) => {
      if (r && r.complete) state.offline = 'complete';
    }).catch(() => {});
  }
  // The game's scenes as they start: the update notice waits for the next menu. They are
  // watched only while a new version waits to be said, so a resting page is not woken for them.
  const RACE = 3;
  let lastScene = -1;
  let sceneWatch = null;
  function watchScenes() {
    if (sceneWatch !== null || !state.ready || !state.updateReady || state.updateSaid) return;
    lastScene = -1;
    sceneWatch = setInterval(() => {
      const scene = Module._velmora_scene ? Module._velmora_scene() : -1;
      if (scene === lastScene) return;
      const started = lastScene !== -1;
      lastScene = scene;
      if (started && scene !== RACE) {
        state.updateSaid = true;
        notice('A new version of Velmora is ready: it starts the next time you open the game.');
        clearInterval(sceneWatch);
      }
    }, 250);
  }

  // For tests and the benchmark: the game's own counters. Each may be called at any time; before
  // the program is ready they give zero (or false, or null).
  const call = (name, fallback) => (...a) => (runtimeReady && Module[name] ? Module[name](...a) : fallback);
  window.velmora = {
    frames: call('_velmora_game_frames', 0),
    callbacks: call('_velmora_callbacks', 0),
    frameMs: call('_velmora_frame_ms', 0),
    workMs: call('_velmora_work_ms', 0),
    displayFrames: call('_velmora_display_frames', 0),
    running: () => call('_velmora_running', 0)() === 1,
    scene: call('_velmora_scene', -1),
    fileWaits: call('_velmora_file_waits', 0),
    changingScene: () => call('_velmora_changing_scene', 0)() === 1,
    resting: () => call('_velmora_resting', 0)() === 1,
    lastFrameMs: call('_velmora_last_frame_ms', 0),
    acceleratorHeld: () => call('_velmora_accelerator_held', 0)() === 1,
    storeInt: (key) => (state.ready ? Module.ccall('velmora_store_int', 'number', ['string'], [key]) : null),
  };

  progress(0.1);
  load(manifest.js).catch((e) => {
    console.warn(e);
    if (!staleCopy()) Module.fail('load');
  });
})();
