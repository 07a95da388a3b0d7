// Plays the web build in the system's headless chromium and holds it to the native game.
// Usage: node web-test.mjs WEB-BUILD NATIVE-GAME OUT-DIR
// Every wait is explicit and generous: nothing here races a sleep.
import { spawnSync } from 'node:child_process';
import { createReadStream, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const [webDir, nativeGame, outDir] = process.argv.slice(2).map((p) => resolve(p));
const CHROMIUM = process.env.ZAN_CHROMIUM || '/usr/bin/chromium';
const REFERENCE = { width: 1080, height: 1920 };  // the game's reference screen
const PLAY = { x: 540, y: 974 };                 // the menu's PLAY button
const INTRO = { x: 540, y: 1240 };               // the first level's intro button
const FIRE = { x: 540, y: 1000 };                // a tap on the play field fires
const QUIT_YES = { x: 350, y: 1066 };            // "Yes" of the menu's quit question
const PARITY = ['--headless', '--autoplay', '--seed=7', '--frames=7200'];
const UNCOMPARED = new Set(['realSeconds', 'memoryMB', 'peakMemoryMB']);
const MINUTE = 60_000;

mkdirSync(outDir, { recursive: true });
const results = { checks: [] };
let passed = 0, failed = 0;

function log(text) { console.log(`web-test: ${text}`); }

async function check(name, body) {
  const started = Date.now();
  try {
    const detail = await body();
    passed++;
    results.checks.push({ name, ok: true, detail, seconds: (Date.now() - started) / 1000 });
    log(`ok   ${name}${detail ? ` (${detail})` : ''}`);
  } catch (e) {
    failed++;
    results.checks.push({ name, ok: false, error: String(e && e.stack || e) });
    log(`FAIL ${name}: ${e && e.message || e}`);
  }
}

function assert(condition, message) { if (!condition) throw new Error(message); }

// build-web/ on 127.0.0.1, with the types a browser insists on for wasm.
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json' };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  let file = join(webDir, path.endsWith('/') ? path + 'index.html' : path);
  if (!file.startsWith(webDir + '/')) { res.writeHead(403).end(); return; }
  try {
    if (statSync(file).isDirectory()) file = join(file, 'index.html');
    statSync(file);
  } catch { res.writeHead(404).end(); return; }
  res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-store' });
  createReadStream(file).pipe(res);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;
log(`serving ${webDir} at ${origin}`);

const browser = await chromium.launch({
  executablePath: CHROMIUM,
  headless: true,
  // As root chromium needs no sandbox; software WebGL stands in for a GPU.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

const PHONE = { viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const DESKTOP = { viewport: { width: 1280, height: 720 }, hasTouch: false, isMobile: false };

// Page point of a reference-screen point, through the game's own letterbox.
function toPage(viewport, p) {
  const scale = Math.min(viewport.width / REFERENCE.width, viewport.height / REFERENCE.height);
  const left = (viewport.width - REFERENCE.width * scale) / 2;
  const top = (viewport.height - REFERENCE.height * scale) / 2;
  return { x: left + p.x * scale, y: top + p.y * scale };
}

// The page's own console is the channel before the first tap: an evaluate would count as a
// user gesture and unlock the audio by itself.
function watchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    for (const w of waiters.slice()) if (w.pattern.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.done(text); }
  });
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  return {
    lines,
    // Lines from `since` on (an index into lines).
    waitFor(pattern, timeout, since = 0) {
      const seen = lines.slice(since).find((l) => pattern.test(l));
      if (seen) return Promise.resolve(seen);
      return new Promise((done, fail) => {
        const w = { pattern, done };
        waiters.push(w);
        setTimeout(() => fail(new Error(`no console line ${pattern} in ${timeout / 1000} s; last: ${lines.slice(-5).join(' | ')}`)), timeout);
      });
    },
  };
}

async function tap(page, device, p) {
  const at = toPage(device.viewport, p);
  if (device.hasTouch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

const report = (page) => page.evaluate(() => Module.report());
async function waitForReport(page, what, test, timeout, between) {
  const end = Date.now() + timeout;
  for (;;) {
    const r = await report(page);
    if (test(r)) return r;
    if (Date.now() > end) throw new Error(`${what}: not after ${timeout / 1000} s; report ${JSON.stringify(r)}`);
    if (between) await between(); else await page.waitForTimeout(100);
  }
}

// The menu's buttons slide in and wait for the music: PLAY is pressed until the level is there.
async function pressPlay(page, device) {
  let taps = 0;
  const r = await waitForReport(page, 'PLAY starts the level', (r) => r.scene === 'Menu', MINUTE, async () => {
    if (taps++) await page.screenshot({ path: join(outDir, 'play-not-taken.png') });
    await tap(page, device, PLAY);
    await page.waitForTimeout(1500);
  });
  return r;
}

async function openGame(device, query = '') {
  const context = await browser.newContext(device);
  // Presses that reach the game's canvas, counted from the page's start (not a gesture).
  await context.addInitScript(() => {
    window.canvasPresses = 0;
    for (const type of ['mousedown', 'mouseup', 'touchstart', 'touchend'])
      document.addEventListener(type, (e) => { if (e.target.id === 'canvas') window.canvasPresses++; }, true);
  });
  const page = await context.newPage();
  const output = watchConsole(page);
  await page.goto(`${origin}/index.html${query}`);
  return { context, page, output };
}

// --- the game played by a finger on a phone-sized page --------------------------------------
const phone = await openGame(PHONE);
const { page } = phone;
let firstFrameMs = null;
await check('the first frame is drawn', async () => {
  const line = await phone.output.waitFor(/first frame after/, 2 * MINUTE);
  firstFrameMs = Number(/after (\d+)/.exec(line)[1]);
  results.firstFrameMs = firstFrameMs;
  return `${firstFrameMs} ms after the navigation`;
});
await check('audio waits for a gesture', async () => {
  const line = await phone.output.waitFor(/zantrope: audio /, MINUTE);
  assert(/suspended/.test(line), `before any tap: ${line}`);
  return line.replace('zantrope: ', '');
});
await check('a finger tap starts the game and its audio, and presses nothing beneath', async () => {
  await page.locator('#start').waitFor({ state: 'visible', timeout: MINUTE });
  await page.locator('#start').tap();
  await phone.output.waitFor(/zantrope: audio running/, MINUTE);
  await page.waitForFunction(() => zan.audio === 'running', null, { timeout: MINUTE });
  await page.waitForTimeout(500);
  const presses = await page.evaluate(() => window.canvasPresses);
  assert(presses === 0, `the tap on the cover reached the game ${presses} times`);
  return 'AudioContext running';
});
await check('the menu appears', async () => {
  await waitForReport(page, 'the menu', (r) => r.scene === 'Main', MINUTE);
  await page.waitForTimeout(1500);  // the menu's buttons slide in
  await page.screenshot({ path: join(outDir, 'phone-menu.png') });
  return 'scene Main';
});
await check('the music arrives after the first frame', async () => {
  await page.waitForFunction(() => !Module.arriving('Sound/Bgm') && !Module.arriving('Sound/Challenge'), null,
                             { timeout: MINUTE });
  const [music, first] = await page.evaluate(() => [
    performance.getEntriesByType('resource').find((e) => e.name.endsWith('/zantrope-music.data')), zan.firstFrameMs]);
  assert(music && music.startTime >= first, `the music was fetched at ${music && music.startTime} ms, the first frame at ${first} ms`);
  return `fetched at ${music.startTime.toFixed(0)} ms, after the first frame at ${first.toFixed(0)} ms`;
});
await check('a tap on PLAY starts level 1 and a tap fires', async () => {
  const level = await pressPlay(page, PHONE);
  assert(level.level === 1, `PLAY started level ${level.level}`);
  // The intro's button, then shots at the wheel until one hits.
  const r = await waitForReport(page, 'a hit', (r) => r.hits >= 1, 3 * MINUTE, async () => {
    await tap(page, PHONE, INTRO);
    await page.waitForTimeout(150);
    await tap(page, PHONE, FIRE);
    await page.waitForTimeout(150);
  });
  await page.screenshot({ path: join(outDir, 'phone-level.png') });
  return `shots ${r.shots}, hits ${r.hits}, score ${r.score}`;
});
// Firing every 10 frames from frame 300 loses the first run of seed 3 on level 2, with 6
// points: a headless run, so it repeats exactly.
const LOSING_SCRIPT = ['60 tap 540 974', '200 tap 540 1240',
                       ...Array.from({ length: 270 }, (_, i) => `${300 + 10 * i} tap 540 1000`)].join('\n') + '\n';
const SAVES = '/libsdl/Zantrope/Zantrope';
await check("a lost run's best score is saved in IndexedDB and kept across a reload", async () => {
  // The script goes into the page's own saves, so the run after the reload finds it.
  await page.evaluate(([text]) => { Module.FS.writeFile('/libsdl/lose.txt', text); }, [LOSING_SCRIPT]);
  await page.evaluate(() => new Promise((done) => Module.flushSaves(done)));
  const query = ['--headless', '--seed=3', '--script=/libsdl/lose.txt', '--frames=3000',
                 '--report=/tmp/report.json'].map(encodeURIComponent).join('&');
  await page.goto(`${origin}/index.html?${query}`);
  await page.waitForFunction(() => zan.ended, null, { timeout: 5 * MINUTE, polling: 250 });
  const lost = await page.evaluate(() => JSON.parse(Module.readFile('/tmp/report.json')));
  assert(lost.gameOvers === 1 && lost.bestScore > 0, `the scripted run: ${JSON.stringify(lost)}`);
  const mark = phone.output.lines.length;
  await page.goto(`${origin}/index.html`);
  await phone.output.waitFor(/first frame after/, 2 * MINUTE, mark);
  await page.locator('#start').tap({ timeout: MINUTE });
  await waitForReport(page, 'the menu', (r) => r.scene === 'Main', MINUTE);
  await page.waitForTimeout(1000);
  const level = await pressPlay(page, PHONE);
  assert(level.bestScore === lost.bestScore, `best score ${level.bestScore} after the reload, ${lost.bestScore} before`);
  return `best score ${lost.bestScore}`;
});
await check('a committed save reaches IndexedDB while the game runs', async () => {
  // Starting a level writes the preferences; within a second they commit, then the page flushes.
  await page.waitForTimeout(2500);
  // A commit may land while IndexedDB is read: then the next look, after its flush, agrees.
  let same = null;
  for (let look = 0; look < 20 && !(same && same.equal); look++) {
    if (look) await page.waitForTimeout(500);
    await page.waitForFunction(() => !Module.savesBusy(), null, { timeout: MINUTE });
    same = await readSaved(`${SAVES}/prefs.db`);
  }
  assert(same.writtenThisPage, 'prefs.db was not written since the page opened');
  assert(same.equal, `IndexedDB ${same.stored ? 'holds an older' : 'has no'} prefs.db`);
  return 'prefs.db in IndexedDB is the one on disk';
});
// A save file as IndexedDB holds it, against the one the game sees.
function readSaved(path) {
  return page.evaluate((path) => new Promise((done, fail) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
      get.onerror = () => fail(get.error);
      get.onsuccess = () => {
        const stored = get.result && new Uint8Array(get.result.contents);
        const live = Module.FS.readFile(path);
        const mtime = Module.FS.stat(path).mtime.getTime();
        done({ stored: !!stored, equal: !!stored && stored.length === live.length && stored.every((b, i) => b === live[i]),
               writtenThisPage: mtime > performance.timeOrigin });
      };
    };
  }), path);
}
await phone.context.close();

// --- a window turned from upright to wide, as a rotated phone or a desktop -------------------------
const wide = await openGame({ ...DESKTOP, viewport: PHONE.viewport }, '?--seed=3');
await check('a window resized to 1280x720 keeps the letterbox and the mouse clicks right', async () => {
  await wide.output.waitFor(/first frame after/, 2 * MINUTE);
  await wide.page.locator('#start').click({ timeout: MINUTE });
  await waitForReport(wide.page, 'the menu', (r) => r.scene === 'Main', MINUTE);
  await wide.page.setViewportSize(DESKTOP.viewport);
  await wide.page.waitForTimeout(1500);
  await wide.page.screenshot({ path: join(outDir, 'wide-menu.png') });
  await pressPlay(wide.page, DESKTOP);
  await tap(wide.page, DESKTOP, INTRO);
  await wide.page.waitForTimeout(2000);
  await wide.page.screenshot({ path: join(outDir, 'wide-level.png') });
});
await check('the corner button goes full screen and back', async () => {
  await wide.page.locator('#fullscreen').click({ timeout: MINUTE });
  await wide.page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: MINUTE });
  await wide.page.locator('#fullscreen').click({ timeout: MINUTE });
  await wide.page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: MINUTE });
});
await wide.context.close();

await check("the back key is the game's back: in the menu it asks, and Yes ends the game with its report", async () => {
  const menu = await openGame(DESKTOP, '?--report=/tmp/window-report.json');
  await menu.output.waitFor(/first frame after/, 2 * MINUTE);
  await menu.page.locator('#start').click({ timeout: MINUTE });
  await waitForReport(menu.page, 'the menu', (r) => r.scene === 'Main', MINUTE);
  await menu.page.waitForTimeout(1500);
  await menu.page.goBack();
  await menu.page.waitForTimeout(1500);  // the question fades in
  assert(!(await menu.page.evaluate(() => zan.ended)), 'the game ended before Yes');
  await tap(menu.page, DESKTOP, QUIT_YES);
  await menu.page.waitForFunction(() => zan.ended, null, { timeout: MINUTE });
  const code = await menu.page.evaluate(() => zan.exitCode);
  assert(code === 0, `the game ended with status ${code}`);
  assert(new URL(menu.page.url()).pathname.endsWith('/index.html'), `the page left for ${menu.page.url()}`);
  // The window run's end comes from the page's frame clock, long after main returned.
  const report = await menu.page.evaluate(() => JSON.parse(Module.readFile('/tmp/window-report.json')));
  assert(report.mode === 'window' && report.scene === 'Main' && report.frames > 0,
         `the report: ${JSON.stringify(report)}`);
  await menu.page.screenshot({ path: join(outDir, 'quit.png') });
  await menu.context.close();
  return `ended with status 0 after ${report.frames} frames, its report written; the page stayed`;
});

await check('a link cannot have the game write over the saves', async () => {
  const context = await browser.newContext(DESKTOP);
  const page = await context.newPage();
  const output = watchConsole(page);
  await page.goto(`${origin}/index.html?--headless&--report&/tmp/../libsdl/Zantrope/Zantrope/prefs.db`);
  await output.waitFor(/Not started/, MINUTE);
  await page.waitForFunction(() => zan.loadedMs !== null, null, { timeout: MINUTE });
  const ran = output.lines.some((l) => /headless run of/.test(l));
  await context.close();
  assert(!ran, 'the game ran');
  return 'refused before main';
});

// --- the same headless run as the native game ---------------------------------------------------
// A run's report, and with `shot` its frame 1500 as a PNG.
async function browserRun(args, shot = true) {
  const context = await browser.newContext(DESKTOP);
  const page = await context.newPage();
  const output = watchConsole(page);
  const query = '?' + [...args, '--data-dir=/tmp/run', '--report=/tmp/report.json',
                       ...(shot ? ['--screenshot=1500:/tmp/frame1500.png'] : [])].map(encodeURIComponent).join('&');
  await page.goto(`${origin}/index.html${query}`);
  await page.waitForFunction(() => zan.ended, null, { timeout: 10 * MINUTE, polling: 250 });
  const out = await page.evaluate(() => ({
    exitCode: zan.exitCode,
    report: JSON.parse(Module.readFile('/tmp/report.json')),
  }));
  if (shot) out.png = await page.evaluate(() => Array.from(Module.readFile('/tmp/frame1500.png', true)));
  await context.close();
  assert(out.exitCode === 0, `the browser's run ended with status ${out.exitCode}: ${output.lines.slice(-5).join(' | ')}`);
  return { report: out.report, png: shot ? Buffer.from(out.png) : null };
}

function nativeRun(args, shot = true) {
  const dir = join(outDir, 'native-run');
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  const run = spawnSync(nativeGame, [...args, `--data-dir=${dir}`, `--report=${dir}/report.json`,
                                     ...(shot ? [`--screenshot=1500:${dir}/frame1500.png`] : [])],
                        { encoding: 'utf8' });
  assert(run.status === 0, `the native game ended with status ${run.status}: ${run.stderr}`);
  return { report: JSON.parse(readFileSync(`${dir}/report.json`, 'utf8')),
           png: shot ? readFileSync(`${dir}/frame1500.png`) : null };
}

// Differing pixels of two PNGs, decoded by the browser itself: [pixels that differ at all,
// the largest difference of one channel].
async function differingPixels(a, b) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const n = await page.evaluate(async ([a, b]) => {
    const decode = async (bytes) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
      const c = new OffscreenCanvas(image.width, image.height);
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, data: g.getImageData(0, 0, image.width, image.height).data };
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.w !== y.w || x.h !== y.h) return [-1, 0];
    let differ = 0, most = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                         Math.abs(x.data[i + 2] - y.data[i + 2]));
      if (d > 0) differ++;
      most = Math.max(most, d);
    }
    return [differ, most];
  }, [Array.from(a), Array.from(b)]);
  await context.close();
  return n;
}

// The cut-down CJK faces keep their index in the collection: opened by it, none is missing.
await check('a CJK language draws its own glyphs', async () => {
  const context = await browser.newContext(DESKTOP);
  const page = await context.newPage();
  const output = watchConsole(page);
  // A headless run draws only the frames it shoots.
  await page.goto(`${origin}/index.html?--headless&--lang=ChineseSimplified&--frames=120&--screenshot=100:/tmp/cjk.png` +
                  '&--data-dir=/tmp/run');
  await page.waitForFunction(() => zan.ended, null, { timeout: 2 * MINUTE, polling: 250 });
  await context.close();
  const faults = output.lines.filter((l) => /cannot be opened|a box stands for it/.test(l));
  assert(faults.length === 0, `${faults.length} font faults: ${faults.slice(0, 3).join(' | ')}`);
  return 'every face opened, no glyph missing';
});

await check('the headless autoplay matches the native game', async () => {
  const web = await browserRun(PARITY);
  const native = nativeRun(PARITY);
  writeFileSync(join(outDir, 'web-frame1500.png'), web.png);
  const differ = [];
  for (const key of new Set([...Object.keys(web.report), ...Object.keys(native.report)])) {
    if (UNCOMPARED.has(key)) continue;
    if (JSON.stringify(web.report[key]) !== JSON.stringify(native.report[key]))
      differ.push(`${key}: web ${JSON.stringify(web.report[key])}, native ${JSON.stringify(native.report[key])}`);
  }
  assert(differ.length === 0, `the reports differ: ${differ.join('; ')}`);
  // The SVG rasteriser draws round joins and caps with the C library's cosf, sinf, atan2f and
  // acosf, which the page's (musl) and the native one (glibc) round one ulp apart for some
  // angles: an anti-aliased edge pixel may come out one step apart. Anything more is real.
  const [pixels, most] = await differingPixels(web.png, native.png);
  assert(pixels >= 0, 'frame 1500 differs in size');
  assert(most <= 1 && pixels <= 50, `frame 1500 differs in ${pixels} pixels, by up to ${most}`);
  return `score ${web.report.score}, shots ${web.report.shots}, frame 1500 ` +
         (pixels === 0 ? 'identical' : `within one step in ${pixels} edge pixels`);
});

// --- benchmark: figures, not pass or fail ---------------------------------------------------------
// The first frame, and when each step before it ended: the code fetched, compiled (the game's page
// compiles it itself), the runtime ready (code, data and saves in), main's start over.
async function firstFrame(path) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(`${origin}/${path}`);
  await page.waitForFunction(() => zan.firstFrameMs, null, { timeout: 2 * MINUTE, polling: 10 });
  const phases = await page.evaluate(() => {
    const wasm = performance.getEntriesByType('resource').find((e) => e.name.endsWith('.wasm'));
    return { fetched: wasm ? wasm.responseEnd : null, ...zan.phases };
  });
  await context.close();
  return phases;
}
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const medians = (runs) => Object.fromEntries(Object.keys(runs[0]).map(
  (k) => [k, median(runs.map((r) => r[k]))]));
const round1 = (x) => Math.round(x * 10) / 10;
await check('benchmark', async () => {
  // Interleaved rounds, so that a busy moment of the machine weighs on both sides.
  const game = [], minimal = [];
  for (let i = 0; i < 5; i++) {
    game.push(await firstFrame('index.html'));
    minimal.push(await firstFrame('minimal/index.html'));
  }
  // Game seconds per real second, the page's against the native game's right after it: each round's
  // ratio, and their median. A short run is mostly the start (the browser still compiling the code
  // hot paths want); the frames alone are the difference between a long run and a short one.
  const SHORT = 7200, LONG = 36000;
  const at = (frames) => PARITY.map((a) => (a.startsWith('--frames=') ? `--frames=${frames}` : a));
  const rounds = [];
  for (let i = 0; i < 5; i++) {
    const round = {};
    for (const frames of [SHORT, LONG]) {
      round[`web${frames}`] = (await browserRun(at(frames), false)).report;
      round[`native${frames}`] = nativeRun(at(frames), false).report;
    }
    rounds.push(round);
  }
  const speed = (r) => r.seconds / r.realSeconds;
  const framesSpeed = (short, long) => (long.seconds - short.seconds) / (long.realSeconds - short.realSeconds);
  const ratios = rounds.map((r) => ({
    run: speed(r[`web${SHORT}`]) / speed(r[`native${SHORT}`]),
    frames: framesSpeed(r[`web${SHORT}`], r[`web${LONG}`]) / framesSpeed(r[`native${SHORT}`], r[`native${LONG}`]),
  }));
  const g = medians(game), m = medians(minimal);
  results.benchmark = {
    firstFrameMs: { game: g.firstFrame, minimal: m.firstFrame, ratio: g.firstFrame / m.firstFrame, target: '<= 2',
                    phases: { game: g, minimal: m }, runs: { game, minimal } },
    gameSecondsPerRealSecond: {
      // A whole --frames=7200 run, its start included.
      run: { web: median(rounds.map((r) => speed(r[`web${SHORT}`]))),
             native: median(rounds.map((r) => speed(r[`native${SHORT}`]))), ratio: median(ratios.map((r) => r.run)) },
      // The frames between the 7200th and the 36000th.
      frames: { ratio: median(ratios.map((r) => r.frames)) },
      target: '>= 0.6', rounds: ratios,
    },
  };
  const size = (f) => statSync(join(webDir, f)).size;
  const gz = (f) => gzipSync(readFileSync(join(webDir, f)), { level: 9 }).length;
  results.sizes = Object.fromEntries(['zantrope.wasm', 'zantrope.js', 'zantrope.data', 'zantrope-music.data'].map(
    (f) => [f, { bytes: size(f), gzipBytes: gz(f) }]));
  const b = results.benchmark, s = b.gameSecondsPerRealSecond;
  const steps = (p) => ['fetched', 'compiled', 'loaded', 'started', 'firstFrame'].filter((k) => k in p)
    .map((k) => `${k} ${round1(p[k]).toFixed(0)}`).join(', ');
  return `first frame ${g.firstFrame.toFixed(0)} ms vs ${m.firstFrame.toFixed(0)} ms minimal ` +
         `(${b.firstFrameMs.ratio.toFixed(2)}x; game: ${steps(g)}; minimal: ${steps(m)}); game seconds per ` +
         `real second ${s.run.ratio.toFixed(2)}x native for a whole run, ${s.frames.ratio.toFixed(2)}x for its frames`;
});

await browser.close();
server.close();
writeFileSync(join(outDir, 'results.json'), JSON.stringify(results, null, 2) + '\n');
log(`results and screenshots in ${outDir}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
