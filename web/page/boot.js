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
    storage: 'pending',    // 'kept' | 'refused'
    saves: 0,              // writes of the progress to IndexedDB that completed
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
  // cache, and the page starts again from it.
  function staleCopy() {
    if (sessionStorage.getItem('velmora-reloaded') === state.version) return false;
    sessionStorage.setItem('velmora-reloaded', state.version);
    fetch('./', { cache: 'reload' }).catch(() => {}).then(() => location.reload());
    return true;
  }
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

  // --- saved progress -----------------------------------------------------------------------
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
  function unpackFirst() {
    Module.addRunDependency('velmora-first-pack');
    packBytes.then((bytes) => {
      for (const [name, offset, size] of manifest.pack.files) writeFile(name, bytes.subarray(offset, offset + size));
      progress(0.8);
      Module.removeRunDependency('velmora-first-pack');
    });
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
    const held = portrait();
    $('turn').classList.toggle('shown', held);
    if (state.ready && Module._velmora_hold) Module._velmora_hold(held ? 1 : 0);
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
      if (v && v.version && v.version !== state.version) state.updateReady = v.version;
    }).catch(() => {});
  }
  function fillOffline() {
    if (state.offline === 'none') return;
    askWorker({ fill: true }).then((r) => {
      if (r && r.complete) state.offline = 'complete';
    }).catch(() => {});
  }
  // The game's scenes as they start: the update notice waits for a menu.
  const RACE = 3;
  let lastScene = -1;
  function watchScenes() {
    setInterval(() => {
      const scene = Module._velmora_scene ? Module._velmora_scene() : -1;
      if (scene === lastScene) return;
      const started = lastScene !== -1;
      lastScene = scene;
      if (started && state.updateReady && !state.updateSaid && scene !== RACE) {
        state.updateSaid = true;
        notice('A new version of Velmora is ready: it starts the next time you open the game.');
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
    acceleratorHeld: () => call('_velmora_accelerator_held', 0)() === 1,
    storeInt: (key) => (state.ready ? Module.ccall('velmora_store_int', 'number', ['string'], [key]) : null),
  };

  progress(0.1);
  load(manifest.js).catch((e) => {
    console.warn(e);
    if (!staleCopy()) Module.fail('load');
  });
})();
