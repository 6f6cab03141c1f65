// Recorded runs on the page: a link "#replay=<run>" plays that run (the game checks it and says
// when it cannot), and a small overlay at the bottom edge, outside the game's screens, switches
// the best run's ghost on and off and copies a link to the last run. Runs after boot.js, before
// the program starts.
'use strict';

(function () {
  const link = /^#replay=([A-Za-z0-9_-]+)$/.exec(location.hash);
  if (link) Module.velmoraReplay = link[1];
  const state = { replaying: !!link, refused: null, copied: null };
  window.velmoraRuns = state;

  const style = document.createElement('style');
  style.textContent = `
    #runs { position: fixed; z-index: 5; left: 50%; transform: translateX(-50%);
      bottom: calc(env(safe-area-inset-bottom, 0px) + 3px); font-size: 13px;
      display: flex; flex-direction: column-reverse; align-items: center; }
    #runs > button { background: rgba(0, 0, 0, 0.3); color: #fff; border: 0; border-radius: 9px;
      padding: 2px 9px; font: inherit; font-size: 11px; opacity: 0.6; }
    #runs-panel { display: none; margin-bottom: 4px; background: rgba(0, 0, 0, 0.82); padding: 8px 10px;
      border-radius: 8px; white-space: nowrap; }
    #runs.open #runs-panel { display: block; }
    #runs-panel label, #runs-panel button { display: block; margin: 4px 0; font: inherit; color: #fff; }
    #runs-panel button { background: #d8352a; border: 0; border-radius: 6px; padding: 4px 10px; }
    #runs-say { font-size: 12px; opacity: 0.85; max-width: 60vw; white-space: normal; }`;
  document.head.appendChild(style);
  const root = document.createElement('div');
  root.id = 'runs';
  root.innerHTML = `<button id="runs-open" aria-expanded="false">${link ? 'Replay ▴' : 'Runs ▴'}</button>
    <div id="runs-panel">
      <label><input type="checkbox" id="runs-ghost"> Ghost of the best run</label>
      <button id="runs-copy">Copy a link to the last run</button>
      <div id="runs-say" role="status"></div>
    </div>`;
  document.body.appendChild(root);
  // Taps on the overlay are the page's, not the game's.
  for (const type of ['touchstart', 'touchend', 'mousedown', 'pointerdown'])
    root.addEventListener(type, (e) => e.stopPropagation());
  const $ = (id) => document.getElementById(id);
  const say = (text) => { $('runs-say').textContent = text; };
  const ready = () => typeof Module._velmora_ghost_shown === 'function';

  $('runs-open').addEventListener('click', () => {
    const open = root.classList.toggle('open');
    $('runs-open').setAttribute('aria-expanded', String(open));
    if (open && ready()) $('runs-ghost').checked = Module._velmora_ghost_shown() === 1;
  });
  $('runs-ghost').addEventListener('change', (e) => {
    if (ready()) Module._velmora_set_ghost_shown(e.target.checked ? 1 : 0);
  });
  $('runs-copy').addEventListener('click', () => {
    if (!ready()) return say('The game is still loading.');
    const run = Module.ccall('velmora_last_run_link', 'string', [], []);
    if (!run) return say('No run yet: drive one first.');
    const url = location.origin + location.pathname + '#replay=' + run;
    state.copied = url;
    const done = () => say('Link copied: anyone who opens it watches your last run.');
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(url).then(done, () => say(url));
    else say(url);
  });
  Module.replayRefused = (why) => {
    state.refused = why;
    state.replaying = false;
    $('runs-open').textContent = 'Runs ▴';
    root.classList.add('open');
    say('This link\'s run cannot be played here: ' + why + '.');
  };
  // A link to a run opens a new page on it: the hash alone would not start the game again.
  window.addEventListener('hashchange', () => location.reload());
})();
