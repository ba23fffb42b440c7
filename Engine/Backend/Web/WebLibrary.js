// The browser side of the web backend, linked into qarvel.js (--js-library). Each function is
// declared extern "C" by the C++ file that calls it.
mergeInto(LibraryManager.library, {
  // ---- web requests (Engine/Net/WebClientFetch.cpp) ----
  qe_fetch_start: function (urlPtr, statusOnly, cap, connectMs, totalMs, followRedirects) {
    const net = Module.qeFetch || (Module.qeFetch = {next: 1, live: new Map()});
    const id = net.next++;
    const ctrl = new AbortController();
    const job = {state: 0, status: 0, body: null, reason: '', ctrl: ctrl, timers: []};
    net.live.set(id, job);
    const end = (state, reason) => {
      if (job.state !== 0) return;
      job.state = state;
      job.reason = reason || '';
      job.timers.forEach(clearTimeout);
      if (state !== 1) ctrl.abort();
    };
    job.timers.push(setTimeout(() => end(2, 'timed out'), totalMs));
    const connectTimer = setTimeout(() => end(2, 'no answer in time'), connectMs);
    job.timers.push(connectTimer);
    // A status request only asks whether the server answers: another site's answer counts even
    // when it does not allow the page to read it (an opaque answer, status 0).
    fetch(UTF8ToString(urlPtr), {method: 'GET', redirect: followRedirects ? 'follow' : 'error',
                                 mode: statusOnly ? 'no-cors' : 'cors', signal: ctrl.signal,
                                 credentials: 'omit', cache: 'no-store'})
      .then(async (answer) => {
        clearTimeout(connectTimer);
        job.status = answer.status;
        if (answer.status >= 400) return end(3, 'HTTP status ' + answer.status);
        if (statusOnly) return end(1);
        const announced = Number(answer.headers.get('Content-Length') || '0');
        if (announced > cap) return end(4, 'answer larger than ' + cap + ' bytes');
        const parts = [];
        let size = 0;
        const reader = answer.body.getReader();
        for (;;) {
          const chunk = await reader.read();
          if (chunk.done) break;
          size += chunk.value.length;
          if (size > cap) return end(4, 'answer larger than ' + cap + ' bytes');
          parts.push(chunk.value);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const p of parts) { body.set(p, at); at += p.length; }
        job.body = body;
        end(1);
      })
      .catch(() => end(2, 'connection failed'));
    return id;
  },

  // 0 running, 1 done well, 2 connection error, 3 protocol error, 4 data error.
  qe_fetch_state: function (id, statusPtr, lengthPtr) {
    const job = Module.qeFetch && Module.qeFetch.live.get(id);
    if (!job) return 2;
    HEAP32[statusPtr >> 2] = job.status;
    HEAP32[lengthPtr >> 2] = job.body ? job.body.length : 0;
    return job.state;
  },

  qe_fetch_take: function (id, bodyPtr, reasonPtr, reasonSize) {
    const job = Module.qeFetch && Module.qeFetch.live.get(id);
    if (!job) return;
    if (job.body) HEAPU8.set(job.body, bodyPtr);
    stringToUTF8(job.reason, reasonPtr, reasonSize);
  },

  qe_fetch_drop: function (id) {
    const net = Module.qeFetch;
    const job = net && net.live.get(id);
    if (!job) return;
    job.timers.forEach(clearTimeout);
    if (job.state === 0) job.ctrl.abort();
    net.live.delete(id);
  },

  // ---- addresses (Engine/Net/WebAddressBrowser.cpp) ----
  // Parses with the browser's own URL parser; writes scheme, host and the full address as
  // "scheme\nhost\nhref" into out, or answers 0 when the text is no absolute address.
  qe_url_parse: function (urlPtr, outPtr, outSize) {
    let url;
    try {
      url = new URL(UTF8ToString(urlPtr));
    } catch (e) {
      return 0;
    }
    const text = url.protocol.replace(/:$/, '') + '\n' + url.hostname + '\n' + url.href;
    if (lengthBytesUTF8(text) + 1 > outSize) return 0;
    stringToUTF8(text, outPtr, outSize);
    return 1;
  },

  // ---- storage (Engine/Backend/Web/WebStore.cpp) ----
  qe_store_mount: function (folderPtr) {
    const folder = UTF8ToString(folderPtr);
    // asked: changes handed to IndexedDB; landed: the newest of them that it has committed.
    const store = Module.qeStore = {folder: folder, persistent: false, asked: 0, landed: 0, failed: 0,
                                    lastAskedMs: 0, lastLandedMs: 0, lastLatencyMs: 0, running: false,
                                    again: false, stamp: ''};
    // Size and change time of every file in the folder: a change shows in one of them.
    store.stampNow = () => {
      let stamp = '';
      try {
        for (const name of FS.readdir(folder)) {
          if (name === '.' || name === '..') continue;
          const st = FS.stat(folder + '/' + name);
          stamp += name + ':' + st.size + ':' + st.mtime.getTime() + ';';
        }
      } catch (e) {}
      return stamp;
    };
    // One copy at a time; a change during a copy starts another right after it.
    store.run = () => {
      if (store.running) { store.again = true; return; }
      store.running = true;
      const asked = store.asked, askedAt = store.lastAskedMs;
      FS.syncfs(false, (err) => {
        store.running = false;
        if (err) {
          store.failed++;
          console.error('store: saving into the browser failed: ' + err);
        } else {
          store.landed = asked;
          store.lastLandedMs = performance.now();
          store.lastLatencyMs = store.lastLandedMs - askedAt;
        }
        if (store.again) { store.again = false; store.run(); }
      });
    };
    const done = () => { store.stamp = store.stampNow(); _qe_web_store_mounted(); };
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      console.error('store: no persistent storage in this browser; progress lives until the page closes');
      done();
      return;
    }
    FS.syncfs(true, (err) => {
      if (err) console.error('store: could not read the saved progress: ' + err);
      else store.persistent = true;
      done();
    });
  },

  qe_store_persist_if_changed: function () {
    const store = Module.qeStore;
    if (!store || !store.persistent) return;
    const stamp = store.stampNow();
    if (stamp === store.stamp) return;
    store.stamp = stamp;
    store.asked++;
    store.lastAskedMs = performance.now();
    store.run();
  },

  // ---- platform (Engine/Backend/Web/WebPlatform.cpp) ----
  qe_web_language: function (outPtr, outSize) {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                      : [navigator.language || ''];
    stringToUTF8(String(list[0] || ''), outPtr, outSize);
  },

  qe_web_page_hint: function (textPtr) {
    if (Module.qarvelHint) Module.qarvelHint(UTF8ToString(textPtr));
  },

  qe_web_open_tab: function (urlPtr) {
    // noopener: the opened page gets no handle on the game's page (and the answer is null then
    // even when the tab opened).
    try {
      window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
      return 1;
    } catch (e) {
      return 0;
    }
  },

  qe_web_can_share_files: function () {
    try {
      if (!navigator.share || !navigator.canShare) return 0;
      const probe = new File([new Uint8Array(8)], 'probe.png', {type: 'image/png'});
      return navigator.canShare({files: [probe]}) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  qe_web_share: function (filePtr, titlePtr, textPtr) {
    try {
      const data = {title: UTF8ToString(titlePtr), text: UTF8ToString(textPtr)};
      const path = UTF8ToString(filePtr);
      if (path) data.files = [new File([FS.readFile(path)], path.split('/').pop(), {type: 'image/png'})];
      if (navigator.canShare && !navigator.canShare(data)) return 0;
      // The player may close the sheet; that is no fault of the game's.
      navigator.share(data).catch(() => {});
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // ---- the backend (Engine/Backend/Web/WebBackend.cpp) ----
  // The page's input into the game, at the fractions of a CSS pixel the browser reports (the
  // runtime's own callbacks round them to whole ones, too coarse for aiming on a dense screen).
  // Kinds: 0 press, 1 drag, 2 release. Gestures go through synchronously, inside the browser's own
  // event, so that sound and fullscreen may start there.
  qe_web_listen: function () {
    const canvas = Module.canvas;
    const at = (e) => {
      const r = canvas.getBoundingClientRect();
      return [e.clientX - r.left, e.clientY - r.top];
    };
    let finger = null;
    let mouse = false;
    const touch = (e) => {
      e.preventDefault();  // no scrolling, zooming, pull-to-refresh or mouse events made up from it
      for (const t of e.changedTouches) {
        const [x, y] = at(t);
        if (e.type === 'touchstart' && finger === null && !mouse) {
          finger = t.identifier;
          _qe_web_pointer(0, x, y);
        } else if (t.identifier === finger) {
          if (e.type === 'touchmove') {
            _qe_web_pointer(1, x, y);
          } else {
            finger = null;
            _qe_web_pointer(2, x, y);
          }
        }
      }
      if (e.type === 'touchend') _qe_web_gesture(1);
    };
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
      canvas.addEventListener(type, touch, {passive: false});
    canvas.addEventListener('mousedown', (e) => {
      if (e.button !== 0 || finger !== null || mouse) return;
      mouse = true;
      const [x, y] = at(e);
      _qe_web_pointer(0, x, y);
    });
    window.addEventListener('mousemove', (e) => {
      if (!mouse) return;
      const [x, y] = at(e);
      _qe_web_pointer(1, x, y);
    });
    window.addEventListener('mouseup', (e) => {
      if (e.button !== 0 || !mouse) return;
      mouse = false;
      const [x, y] = at(e);
      _qe_web_pointer(2, x, y);
      _qe_web_gesture(0);
    });
    window.addEventListener('keydown', (e) => {
      if (e.key !== 'Escape' || e.repeat) return;
      e.preventDefault();
      _qe_web_back();
      _qe_web_gesture(0);
    });
    document.addEventListener('visibilitychange', () => _qe_web_visible(document.hidden ? 0 : 1));
  },

  // SDL's sound code calls the runtime's dynCall from its inline JavaScript, which does not pull it in.
  qe_web_first_gesture__deps: ['$dynCall'],
  qe_web_first_gesture: function (byTouch) {
    // Sound: the browser lets the audio context run only after a gesture.
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    // A phone game fills the screen held sideways; a desktop window stays as it is.
    if (!byTouch) return;
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({navigationUI: 'hide'})
        .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
        .catch(() => {});
    }
  },

  qe_web_audio_running: function (run) {
    const sdl = Module.SDL2;
    if (!sdl || !sdl.audioContext) return;
    if (run) sdl.audioContext.resume(); else sdl.audioContext.suspend();
  },
});
