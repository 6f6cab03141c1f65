// Starts the game on the page: storage first (saved progress read back from IndexedDB), the
// images of the first screen with the program, the rest in the background once the first
// frame is up. Also the page's own jobs: the "turn your phone" screen in portrait, full screen
// and the landscape lock on the first tap, the one-time notice when progress cannot be kept,
// and the offline cache (sw.js).
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const coarse = window.matchMedia('(pointer: coarse)');
  const state = {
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
  };
  window.velmoraPage = state;

  function notice(text) {
    state.notices.push(text);
    const el = $('notice');
    el.textContent = text;
    el.classList.add('shown');
    setTimeout(() => el.classList.remove('shown'), 8000);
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

  // --- the game -------------------------------------------------------------------------
  window.Module = {
    canvas: canvas,
    preRun: [mountStorage],
    persistData: persistData,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    fail: (why) => {
      $('loading-text').textContent = why === 'no-webgl'
        ? 'This browser cannot draw the game (no WebGL).' : 'The game could not start.';
      $('loading').classList.add('shown');
    },
    onAbort: () => Module.fail('abort'),
    postRun: [() => waitForFirstFrame()],
    monitorRunDependencies: (left) => { if (!state.ready) progress(left ? 0.5 : 0.9); },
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
      loadRest();
      return;
    }
    requestAnimationFrame(waitForFirstFrame);
  }

  // Until the vehicle and terrain images are in, taps on the game wait (a thin bar shows it).
  function swallow(e) {
    if (!state.restLoaded && e.target === canvas) { e.stopImmediatePropagation(); e.preventDefault(); }
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'mousedown'])
    window.addEventListener(type, swallow, { capture: true, passive: false });
  function loadRest() {
    load('data-rest.js').catch((e) => console.warn(e));
    const check = () => {
      // The packager's loader has put its files in place once its run dependency is gone.
      if (Module.velmoraRestReady || (typeof FS !== 'undefined' && restInPlace())) {
        state.restLoaded = true;
        keepOffline();
        return;
      }
      setTimeout(check, 50);
    };
    check();
  }
  function restInPlace() {
    try { return FS.analyzePath('/res/.rest-complete').exists; } catch (e) { return false; }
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

  // Full screen and landscape where the browser allows it, asked for on the first tap on a phone.
  const installed = window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)');
  function goFullscreen() {
    window.removeEventListener('pointerdown', goFullscreen, true);
    if (!coarse.matches || installed.matches || document.fullscreenElement) return;
    const root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
      .catch(() => {});
  }
  window.addEventListener('pointerdown', goFullscreen, true);
  window.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('selectstart', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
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

  // The offline copy is made once every file is in, so it takes nothing from the first screen;
  // the files it fetches come from the browser's HTTP cache (revalidated, not sent again).
  function keepOffline() {
    if ('serviceWorker' in navigator && (location.protocol === 'https:' || ['localhost', '127.0.0.1'].includes(location.hostname)))
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('velmora: no offline copy:', e));
  }

  // For tests and the benchmark: the game's own counters.
  window.velmora = {
    frames: () => (Module._velmora_game_frames ? Module._velmora_game_frames() : 0),
    callbacks: () => (Module._velmora_callbacks ? Module._velmora_callbacks() : 0),
    frameMs: () => (Module._velmora_frame_ms ? Module._velmora_frame_ms() : 0),
    workMs: () => (Module._velmora_work_ms ? Module._velmora_work_ms() : 0),
    displayFrames: () => (Module._velmora_display_frames ? Module._velmora_display_frames() : 0),
    running: () => (Module._velmora_running ? Module._velmora_running() === 1 : false),
    resting: () => (Module._velmora_resting ? Module._velmora_resting() === 1 : false),
    lastFrameMs: () => (Module._velmora_last_frame_ms ? Module._velmora_last_frame_ms() : 0),
  };

  progress(0.1);
  load('data-first.js').then(() => load('velmora.js')).catch((e) => {
    console.warn(e);
    Module.fail('load');
  });
})();
