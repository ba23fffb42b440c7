// The browser build on a phone held sideways, in Debian's headless Chromium: the first training
// course played by touch with its stored solution, progress kept over a reload and over a killed
// browser, a start without network from the service worker, screenshots at the phone's size, and
// the figures of a start (times, bytes, memory, frame cost).
//
// Usage: node browser-proof.mjs SITE_DIR OUT_DIR   (run by run-browser-test.sh, which installs the
// browser-automation library; it never downloads a browser).
import {spawn} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../..');
const [site, out] = [resolve(process.argv[2] || join(repo, 'build/web/site')), resolve(process.argv[3] || join(repo, 'build/web/proof'))];
const require = createRequire(process.env.QARVEL_NODE_MODULES ? join(process.env.QARVEL_NODE_MODULES, 'x.js') : import.meta.url);
const {chromium} = require('playwright-core');

// A phone held sideways: 915 x 412 CSS pixels at a device pixel ratio of 2.625, touch, mobile.
const phone = {viewport: {width: 915, height: 412}, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};
const worldWidth = 16.7;  // the camera always shows this many world units across
const report = {};
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

// Stored reference solutions: "position: strength@angle ...".
const solutions = new Map();
for (const line of readFileSync(join(repo, 'Assets/Courses/solutions.txt'), 'utf8').split('\n')) {
  const m = /^(\d+):\s*(.*)$/.exec(line.trim());
  if (m) solutions.set(Number(m[1]), m[2].trim().split(/\s+/).map((s) => s.split('@').map(Number)));
}
// The arrow a strength label stands for: a dead zone of 1 unit plus 2.5 units over the label's range.
const arrowLength = (strength) => 1 + strength / 40;

function startServer() {
  return new Promise((ok, fail) => {
    const server = spawn(process.execPath, [join(repo, 'Tools/Web/serve.mjs'), site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
    server.stdout.once('data', (d) => ok({server, address: String(d).trim()}));
    server.once('exit', (code) => fail(new Error('the server ended: ' + code)));
  });
}

let currentProfile = '';
let lastPage = null;  // for a picture of what the page showed when a step failed
async function launch(profile) {
  currentProfile = profile;
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, ...phone,
  });
  const page = context.pages()[0] || await context.newPage();
  lastPage = page;
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log('page: ' + m.text()); });
  return {context, page};
}

const state = (page) => page.evaluate(() => window.qarvel && window.qarvel.state());

// Milliseconds from navigation to the first frame of a course (the page's clock starts at navigation).
async function firstCourseFrame(page) {
  const handle = await page.waitForFunction(() => {
    const s = window.qarvel && window.qarvel.state();
    return s && s.game.scene === 'MainScene' && s.frame.frames > 0 ? performance.now() : false;
  }, null, {polling: 'raf', timeout: 60000});
  return handle.jsonValue();
}

async function waitFrames(page, count) {
  const start = (await state(page)).frame.frames;
  await page.waitForFunction((n) => window.qarvel.state().frame.frames >= n, start + count, {polling: 'raf', timeout: 30000});
}

function courseShown(s) {
  for (const label of s.game.labels) {
    const m = /^(\d+)\/100$/.exec(label);
    if (m) return Number(m[1]);
  }
  return 0;
}

async function tap(page, point) {
  const touch = await page.context().newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await waitFrames(page, 3);
  await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await touch.detach();
}

// Waits until the game has run `count` frames since the page started.
async function firstFrames(page, count) {
  await page.waitForFunction((n) => { const x = window.qarvel.state(); return x && x.frame.frames > n; }, count, {timeout: 60000});
}

// The button under the object `under` whose path of objects names `name`, from the page's state.
function findButton(s, under, name) {
  return (s.buttons || []).find((b) => b.path.includes(under) && b.path.split('/').includes(name)) || null;
}

// A tap in the middle of a button; the state gives its rectangle in screen pixels.
async function tapButton(page, s, button) {
  if (!button) return;
  const scale = phone.viewport.width / s.frame.screen[0];
  const [x, y, w, h] = button.rect;
  await tap(page, {x: (x + w / 2) * scale, y: (y + h / 2) * scale});
}

// Plays a course by touch with its stored solution: press in the middle, pull back, let go.
async function playByTouch(page, touch, position, sampleAim) {
  for (const [strength, angle] of solutions.get(position)) {
    // The aim frees once the ball rests; the solutions were found that way.
    await page.waitForFunction(() => window.qarvel.state().frame.frames > 0, null, {timeout: 10000});
    await waitFrames(page, 100);
    const cx = phone.viewport.width / 2, cy = phone.viewport.height / 2;
    const length = arrowLength(strength) * phone.viewport.width / worldWidth;
    const a = angle * Math.PI / 180;
    const fx = cx - Math.cos(a) * length, fy = cy + Math.sin(a) * length;
    await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: cx, y: cy}]});
    await waitFrames(page, 2);
    for (let i = 1; i <= 6; ++i) {
      const t = i / 6;
      await touch.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: cx + (fx - cx) * t, y: cy + (fy - cy) * t}]});
      await waitFrames(page, 1);
    }
    if (sampleAim) {
      // Held at full pull: the frame cost while aiming.
      await waitFrames(page, 60);
      const s = await state(page);
      report.aimFrameMs = {average: s.frame.averageFrameMs, last: s.frame.lastFrameMs};
      await page.screenshot({path: join(out, 'web-aiming.png'), scale: 'css'});
    }
    await waitFrames(page, 2);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await waitFrames(page, 2);
  }
}

// Waits until the course at `position` shows stars, then until its save has landed in IndexedDB;
// answers the milliseconds from the first frame that showed the stars to the landing.
async function holedAndSaved(page, position) {
  const handle = await page.waitForFunction((p) => {
    const s = window.qarvel.state();
    const stars = (s.game.keys.LvlsPrefs || '')[p];
    if (!(stars >= '1' && stars <= '3')) return false;
    // The save the hole asked for, and none older, must have landed.
    window.qarvelHole = window.qarvelHole || {ms: performance.now(), asked: s.store.asked};
    if (s.store.landed < window.qarvelHole.asked) return false;
    return {stars, holeSeenMs: window.qarvelHole.ms, landedMs: s.store.lastLandedMs, latencyMs: s.store.lastLatencyMs};
  }, position, {polling: 'raf', timeout: 60000});
  const seen = await handle.jsonValue();
  await page.evaluate(() => { delete window.qarvelHole; });
  return seen;
}

async function main() {
  mkdirSync(out, {recursive: true});
  const profile = mkdtempSync(join(tmpdir(), 'qarvel-browser-'));
  const {server, address: root} = await startServer();
  // The connectivity check asks the page's own server (as the desktop tests use loopback), and the
  // house-ads list is one that is not there: the game goes on without the carousel.
  const online = 'probe=' + encodeURIComponent(root + 'manifest.webmanifest') +
                 '&house-ads-list=' + encodeURIComponent(root + 'no-house-ads.txt');
  const address = root + '?' + online;
  let browser;
  try {
    // ---- first visit: cold start, play the first training course by touch ----
    browser = await launch(profile);
    let {page} = browser;
    let bytes = 0;
    const counting = async (response) => {
      try {
        const sizes = await response.request().sizes();
        bytes += sizes.responseBodySize + sizes.responseHeadersSize;
      } catch (e) { /* a response the page dropped */ }
    };
    page.on('response', counting);
    await page.goto(address);
    report.coldFirstCourseFrameMs = Math.round(await firstCourseFrame(page));
    let s = await state(page);
    check(s.game.keys.LevelsTraining === 'true' || courseShown(s) === 1, 'a first start plays the training run');
    check(courseShown(s) === 1, 'the first course shown is course 1');
    check(s.store.persistent, 'the store is kept in the browser (IndexedDB)');
    await waitFrames(page, 60);
    await page.screenshot({path: join(out, 'web-course.png'), scale: 'css'});
    await page.screenshot({path: join(out, 'web-course-device-pixels.png')});
    const progressBefore = (s.game.keys.LvlsPrefs || '')[0];
    const touch = await page.context().newCDPSession(page);
    await playByTouch(page, touch, 0, true);
    const hole = await holedAndSaved(page, 0);
    report.firstHole = hole;
    report.holeToLandedMs = Math.round(hole.landedMs - hole.holeSeenMs);
    check(progressBefore === '0', 'course 1 was open and unplayed before the shot');
    check(hole.stars === '3', `course 1 holed by touch in one stroke (stars ${hole.stars})`);
    // A figure for the report, not a check: times depend on the machine's load.
    console.log(`     its save landed ${hole.latencyMs.toFixed(1)} ms after it was written`);
    page.off('response', counting);
    report.firstLoadBytes = bytes;
    check(bytes <= 3 * 1024 * 1024, `the first load moved ${(bytes / 1048576).toFixed(2)} MB (at most 3 MB)`);
    const metrics = await touch.send('Performance.enable').then(() => touch.send('Performance.getMetrics'));
    const metric = (name) => (metrics.metrics.find((m) => m.name === name) || {}).value;
    s = await state(page);
    report.memory = {wasmHeapBytes: s.frame.heapBytes, jsHeapUsedBytes: metric('JSHeapUsedSize'),
                     jsHeapTotalBytes: metric('JSHeapTotalSize')};

    // ---- reload: the progress is back, and the service worker now holds the game ----
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    report.warmFirstCourseFrameMs = Math.round(await firstCourseFrame(page));
    s = await state(page);
    const progress = s.game.keys.LvlsPrefs || '';
    check(progress[0] === '3' && progress[1] === '0', `a reload keeps the progress (${progress.slice(0, 4)})`);
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker controls the page');

    // ---- course 2, then the browser killed right after its hole has landed ----
    const next = 1;
    await page.goto(address + '&scene=MainScene&course=2');
    await firstCourseFrame(page);
    check(courseShown(await state(page)) === 2, 'course 2 opens from the address');
    const touch2 = await page.context().newCDPSession(page);
    await playByTouch(page, touch2, next, false);
    const second = await holedAndSaved(page, next);
    report.secondHole = second;
    // No goodbye to the page: the process dies as a phone's browser does when the system ends it.
    const pid = await browserPid();
    if (pid) process.kill(pid, 'SIGKILL');
    await browser.context.close().catch(() => {});
    browser = await launch(profile);
    page = browser.page;
    await page.goto(address);
    await firstCourseFrame(page);
    s = await state(page);
    const kept = (s.game.keys.LvlsPrefs || '')[next];
    check(pid !== 0, 'the browser was killed');
    check(kept === second.stars, `a killed browser keeps course ${next + 1}'s stars (${kept})`);

    // ---- a start without network ----
    await page.context().setOffline(true);
    await page.goto(address);
    report.offlineFirstCourseFrameMs = Math.round(await firstCourseFrame(page));
    s = await state(page);
    check(s.game.scene === 'MainScene', 'without network the service worker starts the game');
    await page.context().setOffline(false);

    // ---- panels: the training run skipped by touch, then the pause panel and a finished course ----
    const corner = {x: 40, y: 40};  // the menu button: skip during the training run, pause after it
    await page.goto(address);
    await firstCourseFrame(page);
    for (let i = 0; i < 6 && (await state(page)).game.scene === 'MainScene'; ++i) {
      const before = courseShown(await state(page));
      await waitFrames(page, 60);
      await tap(page, corner);
      await page.waitForFunction((n) => {
        const x = window.qarvel.state();
        return x.game.scene !== 'MainScene' || (x.game.labels.includes(`${n + 1}/100`));
      }, before, {polling: 'raf', timeout: 20000}).catch(() => {});
      const now = await state(page);
      console.log(`     tapped the menu button on course ${before}: ${now.game.scene} ${courseShown(now)}`);
    }
    check((await state(page)).game.keys.LevelsTraining === 'false', 'the menu button skips the training run');
    await page.goto(address + '&scene=MainScene&course=2');
    await firstCourseFrame(page);
    await waitFrames(page, 30);
    await tap(page, corner);
    await waitFrames(page, 40);
    await page.screenshot({path: join(out, 'web-pause-panel.png'), scale: 'css'});
    await page.goto(address + '&scene=MainScene&course=2');
    await firstCourseFrame(page);
    await playByTouch(page, await page.context().newCDPSession(page), 1, false);
    await waitFrames(page, 400);  // the panel fades in and its stars appear one by one
    await page.screenshot({path: join(out, 'web-course-completed.png'), scale: 'css'});

    // ---- the menu at the phone's size ----
    await page.goto(address + '&scene=LevelManager');
    await page.waitForFunction(() => { const x = window.qarvel.state(); return x && x.frame.frames > 90; }, null, {timeout: 60000});
    await page.screenshot({path: join(out, 'web-menu.png'), scale: 'css'});

    // ---- the share prompt: the native sheet only where the browser can share a picture ----
    await page.goto(address + '&scene=Pack1Completed');
    await firstFrames(page, 90);
    const browserShares = await page.evaluate(() => {
      try {
        const probe = new File([new Uint8Array(8)], 'x.png', {type: 'image/png'});
        return !!(navigator.share && navigator.canShare && navigator.canShare({files: [probe]}));
      } catch (e) { return false; }
    });
    check(!!findButton(await state(page), 'PanelShare/', 'ButtonShare') === browserShares,
          `the share button is ${browserShares ? 'offered' : 'left out'} as this browser ${browserShares ? 'can' : 'cannot'} share files`);
    // A browser that can: the page's share functions are stood in for, to see what the game hands them.
    await page.context().addInitScript(() => {
      window.qarvelShares = [];
      Object.defineProperty(Navigator.prototype, 'canShare', {configurable: true,
        value: (data) => !!data && (data.files || []).every((f) => f.type === 'image/png')});
      Object.defineProperty(Navigator.prototype, 'share', {configurable: true, value: async (data) => {
        const active = navigator.userActivation.isActive;  // the real sheet needs the player's gesture
        const file = (data.files || [])[0];
        const bytes = file ? new Uint8Array(await file.arrayBuffer()) : new Uint8Array(0);
        window.qarvelShares.push({active, title: data.title, text: data.text, name: file && file.name,
                                  type: file && file.type, size: file ? file.size : 0, head: Array.from(bytes.slice(0, 24))});
      }});
    });
    await page.goto(address + '&scene=Pack1Completed');
    await firstFrames(page, 90);
    s = await state(page);
    const share = findButton(s, 'PanelShare/', 'ButtonShare');
    check(!!share, 'with a browser that shares files the share button is offered');
    await tapButton(page, s, findButton(s, 'PanelRateApp/', 'ButtonClose'));  // the rate prompt lies on top
    await waitFrames(page, 30);
    await page.screenshot({path: join(out, 'web-share-panel.png'), scale: 'css'});
    if (share) await tapButton(page, s, share);
    const shared = await page.waitForFunction(() => window.qarvelShares.length && window.qarvelShares, null,
                                              {polling: 'raf', timeout: 10000}).then((h) => h.jsonValue()).catch(() => []);
    check(shared.length === 1, `one tap opens the share sheet once (${shared.length})`);
    if (shared.length) {
      const [sent] = shared;
      const head = sent.head;
      const be32 = (i) => ((head[i] << 24) | (head[i + 1] << 16) | (head[i + 2] << 8) | head[i + 3]) >>> 0;
      const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
      check(sent.type === 'image/png' && sent.name === 'shared img.png', `the sheet gets the PNG file (${sent.name}, ${sent.type})`);
      check(signature.every((b, i) => head[i] === b) && be32(16) === 512 && be32(20) === 512 && sent.size > 1000,
            `the file is the game's 512 x 512 picture (${be32(16)} x ${be32(20)}, ${sent.size} bytes)`);
      check(sent.title === 'Share' && /^Mini Golf Qarvel\n/.test(sent.text || ''), 'the sheet gets the title and the share text');
      check(sent.active, 'the sheet is asked for while the tap still counts as the player\'s gesture');
      report.sharedFile = {name: sent.name, type: sent.type, bytes: sent.size};
    }

    // ---- held upright: the hint, in the game's language ----
    await page.setViewportSize({width: phone.viewport.height, height: phone.viewport.width});
    await page.goto(address + '&lang=de');
    await firstFrames(page, 10);
    const hint = await page.evaluate(() => {
      const el = document.getElementById('turn');
      return {shown: getComputedStyle(el).display !== 'none', text: el.innerText.trim()};
    });
    check(hint.shown && hint.text === 'Drehen Sie Ihr Handy quer', `held upright the page asks to turn the phone, in German ("${hint.text}")`);
    await page.screenshot({path: join(out, 'web-portrait-hint.png'), scale: 'css'});
    await page.setViewportSize(phone.viewport);
  } catch (e) {
    if (lastPage) {
      await lastPage.screenshot({path: join(out, 'failure.png')}).catch(() => {});
      console.log('state at the failure: ' + JSON.stringify(await state(lastPage).catch(() => null)));
    }
    throw e;
  } finally {
    if (browser) await browser.context.close().catch(() => {});
    server.kill();
    rmSync(profile, {recursive: true, force: true});
  }
  writeFileSync(join(out, 'report.json'), JSON.stringify(report, null, 2) + '\n');
  console.log(JSON.stringify(report, null, 2));
  if (failures.length) {
    console.log(`${failures.length} check(s) failed`);
    process.exit(1);
  }
}

// The browser's own process, found from the profile folder its command line names.
async function browserPid() {
  const {execFileSync} = await import('node:child_process');
  try {
    const list = execFileSync('ps', ['-eo', 'pid=,args='], {encoding: 'utf8'});
    const dir = currentProfile;
    for (const line of list.split('\n')) {
      const m = /^\s*(\d+)\s+(.*)$/.exec(line);
      if (m && m[2].includes('--user-data-dir=' + dir) && !m[2].includes('--type=')) return Number(m[1]);
    }
  } catch (e) { /* no ps */ }
  return 0;
}

main().catch((e) => {
  console.log('FAIL ' + (e && e.stack || e));
  process.exit(1);
});
