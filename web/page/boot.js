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
    storage: 'pending',    // 'kept' | 'refused'
    saves: 0,              // writes of the progress to IndexedDB that completed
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
  let syncing = false, again = false;
  function storageRefused(why) {
    if (state.storage === 'refused') return;
    state.storage = 'refused';
    console.warn('velmora: the browser keeps no storage for this page:', why);
    notice('This browser does not let the game keep anything: your progress will not be kept after you leave.');
  }
  function mountStorage() {
    try {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      storageRefused(e);
      return;
    }
    // Reading the saved progress back: the game starts when it is in place, or without it
    // when the browser does not answer (the game then plays from memory).
    Module.addRunDependency('velmora-storage');
    let done = false;
    const finish = (err) => {
      if (done) return;
      done = true;
      if (err) storageRefused(err); else state.storage = 'kept';
      Module.removeRunDependency('velmora-storage');
    };
    const timer = setTimeout(() => finish('no answer from IndexedDB'), 5000);
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.syncfs(true, (err) => { clearTimeout(timer); finish(err); });
    } catch (e) {
      clearTimeout(timer);
      finish(e);
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  // Called by the game after a frame in which the store committed.
  function persistData() {
    if (state.storage === 'refused') return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) { storageRefused(err); return; }
      state.saves++;
      if (again) { again = false; persistData(); }
    });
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
  function swallow(e) { if (!state.restLoaded) { e.stopImmediatePropagation(); e.preventDefault(); } }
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
    const held = portrait();
    $('turn').classList.toggle('shown', held);
    if (state.ready && Module._velmora_hold) Module._velmora_hold(held ? 1 : 0);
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
    if (!e.persisted && Module._velmora_page_closing) Module._velmora_page_closing();
    persistData();
  });

  // A hidden page may never run again (a phone's browser discards background tabs, often
  // without pagehide), and a frozen one runs no more code: the race under way is credited
  // when the page is hidden or frozen; the commit goes to IndexedDB as every commit does.
  function keepRun() {
    if (state.ready && Module._velmora_keep_run) Module._velmora_keep_run();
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
