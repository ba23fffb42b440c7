// The page around the game: development options from the address, the fonts the device's language
// needs, the back gesture, the service worker, and `window.qarvel` for the state report.
'use strict';
(function () {
  const status = document.getElementById('status');
  const params = new URLSearchParams(location.search);
  const args = [];
  for (const [name, flag] of [['scene', '--scene'], ['course', '--course'], ['lang', '--lang'], ['seed', '--seed']]) {
    if (params.has(name)) args.push(flag, params.get(name));
  }
  if (params.has('endless')) args.push('--endless');
  // The online addresses, as the desktop's settings file or command line gives them.
  for (const url of params.getAll('probe')) args.push('--probe-url', url);
  if (params.has('house-ads-list')) args.push('--house-ads-list', params.get('house-ads-list'));
  if (params.has('house-ads-pictures')) args.push('--house-ads-pictures', params.get('house-ads-pictures'));

  // Latin, Greek and Cyrillic come with every start; other scripts only when the language needs them.
  const noto = 'truetype/noto/';
  const fonts = [noto + 'NotoSans-Regular.ttf', noto + 'NotoSans-Bold.ttf'];
  const byLanguage = {
    ar: [noto + 'NotoSansArabic-Regular.ttf', noto + 'NotoSansArabic-Bold.ttf'],
    he: [noto + 'NotoSansHebrew-Regular.ttf', noto + 'NotoSansHebrew-Bold.ttf'],
    th: [noto + 'NotoSansThai-Regular.ttf', noto + 'NotoSansThai-Bold.ttf'],
    ko: ['truetype/nanum/NanumGothic.ttf', 'truetype/nanum/NanumGothicBold.ttf'],
    zh: ['truetype/droid/DroidSansFallbackFull.ttf'],
    ja: ['truetype/droid/DroidSansFallbackFull.ttf'],
  };
  byLanguage.iw = byLanguage.he;
  byLanguage.fa = byLanguage.ur = byLanguage.ar;
  const tag = params.get('lang') || (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  fonts.push(...(byLanguage[tag.toLowerCase().split(/[-_]/)[0]] || []));

  const timing = {navigationStart: 0, started: null};
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preRun: [() => {
      for (const file of fonts) {
        const id = 'font ' + file;
        Module.addRunDependency(id);
        fetch('fonts/' + file)
          .then((answer) => (answer.ok ? answer.arrayBuffer() : Promise.reject(answer.status)))
          .then((bytes) => {
            const path = '/usr/share/fonts/' + file;
            Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
            Module.FS.writeFile(path, new Uint8Array(bytes));
          })
          // The game draws what it can without the face; it logs the missing file itself.
          .catch(() => console.error('could not load the font ' + file))
          .finally(() => Module.removeRunDependency(id));
      }
    }],
    qarvelStarted: () => {
      timing.started = performance.now();
      status.remove();
    },
    qarvelFailed: (message) => { status.textContent = message; },
    // The portrait hint in the game's language (the page's own text is the English one, for a
    // browser that cannot run the game).
    qarvelHint: (text) => { if (text) document.getElementById('turn-text').textContent = text; },
  };

  // SDL's sound code asks the runtime to wake its audio context at the first gesture; the runtime
  // of this Emscripten does not have that helper yet.
  globalThis.autoResumeAudioContext = globalThis.autoResumeAudioContext || ((context) => {
    const wake = () => {
      if (context.state !== 'running') context.resume();
      for (const type of ['touchend', 'mouseup', 'keydown']) document.removeEventListener(type, wake, true);
    };
    for (const type of ['touchend', 'mouseup', 'keydown']) document.addEventListener(type, wake, true);
  });

  // The back gesture or button: the page keeps one history entry of its own and turns a step back
  // into the game's back key. Browsers skip entries made before the first gesture, so it is made
  // again then.
  let ownEntry = false;
  const keepEntry = () => {
    if (history.state && history.state.qarvel) return;
    history.pushState({qarvel: true}, '');
    ownEntry = true;
  };
  keepEntry();
  window.addEventListener('pointerdown', () => { if (!ownEntry) keepEntry(); }, {once: true});
  window.addEventListener('popstate', () => {
    ownEntry = false;
    keepEntry();
    if (Module._qarvel_web_back) Module._qarvel_web_back();
  });
  // No context menu on a long press, no pinch zoom on browsers that ignore the viewport's wish.
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.error('no offline start: ' + e));
  }

  window.qarvel = {
    timing,
    // The desktop's --print-state report, the frame figures, and when the last save landed.
    state() {
      if (timing.started === null) return null;
      const report = JSON.parse(Module.UTF8ToString(Module._qarvel_web_state()));
      if (!report) return null;
      const store = Module.qeStore || {};
      report.store = {
        persistent: !!store.persistent, asked: store.asked || 0, landed: store.landed || 0,
        failed: store.failed || 0, pending: (store.asked || 0) !== (store.landed || 0),
        lastAskedMs: store.lastAskedMs || 0, lastLandedMs: store.lastLandedMs || 0,
        lastLatencyMs: store.lastLatencyMs || 0,
      };
      report.started = timing.started;
      return report;
    },
  };
})();
