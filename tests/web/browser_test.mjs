// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The browser test: the web build in Debian's Chromium, driven through the
// DevTools protocol. Loads the served page as a phone would (390 x 844, touch),
// waits for the menu, taps Mahjong and Easy at their screen points, plays one
// pair (found from the page's test hook: the scripted mode's `dump board`),
// reloads, checks that Continue is offered and brings back the same board,
// and checks a screenshot by its pixels. Then, each in a fresh profile: a
// page whose language is Chinese shows the Chinese menu, a page loaded once
// with its service worker reloads offline and reaches the menu, a build
// deployed over the one a player has reaches them at their next load,
// failed loads (no WebAssembly, a download blocked, JavaScript off) say so,
// a browser that keeps no storage shows one notice above the game, and the
// game's log reaches the console only with #debug. Last, the published
// folder: a maskable icon, and the large files sent compressed.
//   node browser_test.mjs URL CHROMIUM OUT_DIR DEPLOY_URL BUILDS DEPLOY_DIR
// DEPLOY_URL serves DEPLOY_DIR, into which the test copies BUILDS/first, then
// BUILDS/next (the same program, changed).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {findPair} from './pairs.mjs';

const [url, chromium, outDir, deployUrl, builds, deployDir] = process.argv.slice(2);
const W = 390, H = 844;
let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++; else failures++;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs one scripted-mode line in the page and parses its JSON answer.
async function script(page, line) {
  const out = await page.evaluate((l) => window.pairpathScript(l), line);
  if (out.startsWith('line ')) throw new Error(`${line}: ${out.trim()}`);
  if (out.trim() === '') return null;
  try { return JSON.parse(out.split('\n')[0]); } catch { throw new Error(`${line}: ${out}`); }
}
async function until(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    // The page may load again meanwhile (a new build taking over).
    const state = await page.evaluate(() => typeof window.pairpathScript === 'function' &&
                                            window.Module && window.Module.pairpathStarted === true)
                      .then((ready) => ready ? script(page, 'dump state') : null, () => null);
    if (state && test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
// A UI object's centre in CSS pixels (the game's UI has y upward, in drawable
// pixels; the test page has one drawable pixel per CSS pixel).
async function uiPoint(page, objectPath) {
  const objects = await script(page, `dump objects ${objectPath}`);
  const o = objects.find((x) => x.path === objectPath);
  if (!o) throw new Error(`no object ${objectPath}`);
  return {x: o.position[0], y: H - o.position[1], active: o.active};
}
// The object's point once it is active (or as it is after `seconds`).
async function shown(page, objectPath, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const p = await uiPoint(page, objectPath);
    if (p.active || Date.now() > end) return p;
    await sleep(100);
  }
}

// Taps until the tap took effect: a screen that has just come up may still
// ignore the pointer for a moment, as it does for a player.
async function retap(page, tap, tookEffect, seconds = 3) {
  for (let attempt = 0; attempt < 3; attempt++) {
    await tap();
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await tookEffect()) return true;
      await sleep(100);
    }
  }
  return false;
}

// Pixels of the screenshot: tiles (light faces) over the board's middle, and
// the HUD's texts and buttons along the top.
function checkPicture(png) {
  const {data, width, height} = png;
  const px = (x, y) => { const i = 4 * (y * width + x); return [data[i], data[i + 1], data[i + 2]]; };
  let light = 0, total = 0;
  for (let y = Math.floor(height * 0.25); y < height * 0.75; y += 2)
    for (let x = Math.floor(width * 0.1); x < width * 0.9; x += 2) {
      const [r, g, b] = px(x, y);
      total++;
      if (r > 215 && g > 205 && b > 170) light++;
    }
  check(light / total > 0.15, `tiles on the board (${(100 * light / total).toFixed(0)} % light tile faces)`);
  const colours = new Set();
  for (let y = 0; y < height * 0.12; y += 2)
    for (let x = 0; x < width; x += 2) {
      const [r, g, b] = px(x, y);
      colours.add(`${r >> 4},${g >> 4},${b >> 4}`);
    }
  check(colours.size > 20, `the HUD shown (${colours.size} colours along the top)`);
}

// Chrome's screenshots are PNG; node has zlib, so a small reader suffices.
async function readPng(buffer) {
  const zlib = await import('node:zlib');
  let pos = 8, width = 0, height = 0, idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos), type = buffer.toString('ascii', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 6 && body[9] !== 2)) throw new Error('unexpected PNG format'); 
      var channels = body[9] === 6 ? 4 : 3; }
    if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = f === 1 ? a : f === 2 ? b : f === 3 ? (a + b) >> 1 : f === 4 ? (pa <= pb && pa <= pc ? a : pb <= pc ? b : c) : 0;
      line[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < width; x++) {
      out[4 * (y * width + x)] = line[x * channels];
      out[4 * (y * width + x) + 1] = line[x * channels + 1];
      out[4 * (y * width + x) + 2] = line[x * channels + 2];
      out[4 * (y * width + x) + 3] = 255;
    }
    prev = line;
  }
  return {width, height, data: out};
}

// The menu scene is loaded at the end of a frame and its behaviours start in
// the next one: until then both titles are up and no page is chosen.
const menuUp = (s) => s.scene === 'Menu' && s.frame > 10 && s['MenuScript.RunStep'] >= 1;
const hasChinese = (text) => /[\u4e00-\u9fff]/.test(text || '');
async function objectOf(page, objectPath) {
  const o = (await script(page, `dump objects ${objectPath}`)).find((x) => x.path === objectPath);
  if (!o) throw new Error(`no object ${objectPath}`);
  return o;
}

// The page's language is the interface language, as the desktop's locale is.
async function chineseMenu(browser) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'language', {get: () => 'zh-CN'});
      Object.defineProperty(navigator, 'languages', {get: () => ['zh-CN', 'zh']});
    });
    await page.goto(url + '#test');
    await until(page, 'the menu in Chinese', menuUp, 60);
    // The menu picks its title in its first frames.
    let zh, en;
    for (let end = Date.now() + 5000; ; await sleep(100)) {
      zh = await objectOf(page, 'MenuGroup/Canvas/Title_zh');
      en = await objectOf(page, 'MenuGroup/Canvas/Title_en');
      if ((zh.active && !en.active) || Date.now() > end) break;
    }
    check(zh.active && !en.active && hasChinese(zh.text),
          `zh-CN: the Chinese title (${zh.text}; zh ${zh.active ? 'shown' : 'hidden'}, en ${en.active ? 'shown' : 'hidden'})`);
    const label = await objectOf(page, 'MenuGroup/Canvas/PbPlayMahjong/Label');
    check(hasChinese(label.text), `zh-CN: the buttons in Chinese (${label.text})`);
  } finally {
    await context.close();
  }
}

// The deals in the browser: a day's board is the one every build deals, the
// day is the page's local date, and relaxed play undoes a match by touch.
async function dealsInBrowser(browser) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await page.goto(url + '#test');
    await until(page, 'the menu for the deals', menuUp, 60);
    const local = await page.evaluate(() => {
      const d = new Date();
      const two = (n) => String(n).padStart(2, '0');
      return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
    });
    check((await script(page, 'dump deal')).date === local, `the daily deal goes by the page's date (${local})`);
    await script(page, 'date 2027-01-04');
    const day = await script(page, 'dump deal');
    check(JSON.stringify(day.todayBoard[0]) === '[17,6,1,20,7,8,24,17,29,11,21,23]' &&
              day.today.set === 'Summer' && day.today.level === 'Medium',
          'the deal of 2027-01-04 is the desktop\'s (Medium, Summer, the same first row)');
    await script(page, 'deal 31 animal easy relaxed');
    await until(page, 'a relaxed deal', (s) => s['DealPlay.phase'] === 'playing', 30);
    const first = await script(page, 'dump board');
    const pair = findPair(first);
    if (!check(pair !== null, 'deals: a pair that links')) return;
    await sleep(3200);  // the buttons' guard after the deal
    await script(page, `tap-cell ${pair[0][0]} ${pair[0][1]}`);
    await sleep(300);
    await script(page, `tap-cell ${pair[1][0]} ${pair[1][1]}`);
    await until(page, 'the match kept', (s) => s['DealPlay.canUndo'] === true, 10);
    const undo = await uiPoint(page, 'DealHud/Canvas/pb_undo');
    await page.touchscreen.tap(undo.x, undo.y);
    await until(page, 'the undo', (s) => s['DealPlay.undos'] === 1, 10);
    await sleep(600);
    const back = await script(page, 'dump board');
    check(JSON.stringify(back.kinds) === JSON.stringify(first.kinds) &&
              JSON.stringify(back.indices) === JSON.stringify(first.indices),
          'relaxed play: a tap on undo gives the first board back');
  } finally {
    await context.close();
  }
}

// After one visit the service worker has every file: offline, a reload still
// reaches the menu.
async function offlineReload(browser) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await page.goto(url + '#test-offline');
    await until(page, 'the menu of the page with its service worker', menuUp, 60);
    // Ready once installed, which is once every file is in its cache.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => null));
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    // Offline, and without the browser's HTTP cache, for the page and for its
    // worker (whose own requests the page's settings do not reach): only what
    // the worker keeps can load.
    await page.setOfflineMode(true);
    await page.setCacheEnabled(false);
    const worker = await context.waitForTarget((t) => t.type() === 'service_worker', {timeout: 10000});
    const workerSession = await worker.createCDPSession();
    await workerSession.send('Network.enable');
    await workerSession.send('Network.setCacheDisabled', {cacheDisabled: true});
    await workerSession.send('Network.emulateNetworkConditions',
                             {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await page.reload();
    await until(page, 'the menu offline', menuUp, 30);
    const served = await page.evaluate(() => !navigator.onLine && navigator.serviceWorker.controller !== null);
    check(served, 'offline, a reload reaches the menu from the service worker\'s cache');
  } finally {
    await context.close();
  }
}

// A build deployed over the one a player has: it is installed beside the one
// running, which goes on untouched, and the next load runs it, its three files
// together. The first build's files are a day old, so the browser's HTTP cache
// would still hand them out as fresh.
async function deployReachesPlayer(browser) {
  const context = await browser.createBrowserContext();
  try {
    const deploy = (name, kept) =>
      fs.cpSync(path.join(builds, name), deployDir, {recursive: true, preserveTimestamps: kept});
    deploy('first', true);
    const page = await context.newPage();
    await page.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await page.goto(deployUrl + '#test-offline');
    await until(page, 'the first build\'s menu', menuUp, 60);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    const first = await page.evaluate(() => window.Module.pairpathBuild);
    await page.evaluate(() => {
      window.switched = false;
      navigator.serviceWorker.addEventListener('controllerchange', () => { window.switched = true; });
    });

    deploy('next', false);
    // The browser looks for a new worker at loads and now and then; the
    // test asks at once.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    const end = Date.now() + 30000;
    let installed = false;
    while (!installed && Date.now() < end) {
      installed = await page.evaluate(() => navigator.serviceWorker.getRegistration()
        .then((r) => r.waiting !== null || window.switched));
      if (!installed) await sleep(200);
    }
    check(installed, 'a deployed build is installed while the page runs');
    await sleep(1000);
    const running = await page.evaluate(() => ({switched: window.switched, build: window.Module.pairpathBuild}));
    await script(page, 'dump state');
    check(!running.switched && running.build === first,
          'the running page keeps its build and its worker until it loads again');

    await page.reload();
    await until(page, 'the menu after the deploy', menuUp, 60);
    const now = await page.evaluate(async () => ({
      build: window.Module.pairpathBuild,
      deployed: window.Module.pairpathDeployed,
      caches: await Promise.all((await caches.keys()).map(async (k) =>
        [k, (await (await caches.open(k)).keys()).map((r) => r.url)])),
    }));
    check(now.build !== first && now.deployed === 'next',
          `a reload runs the new build (${first} -> ${now.build}, ${now.deployed ? 'its' : 'the old'} pairpath.js)`);
    const kept = now.caches.filter(([k]) => k.startsWith('pairpath-'));
    const program = kept.length === 1 ? kept[0][1].filter((u) => /pairpath\.(js|wasm|data)/.test(u)) : [];
    check(kept.length === 1 && kept[0][0] === `pairpath-${now.build}` && program.length === 3 &&
            program.every((u) => u.endsWith(`?v=${now.build}`)),
          `the worker keeps one build, its three files together (${JSON.stringify(kept.map(([k, u]) => [k, u.length]))})`);
  } finally {
    await context.close();
  }
}

// A load that cannot go on says so in the page's language, with a button to
// load again where that can help; a page without JavaScript says it needs it.
async function failedLoads(browser) {
  const cases = [
    {what: 'no WebAssembly', noWasm: true, text: /no WebAssembly/, retry: false},
    {what: 'pairpath.js not downloaded', block: /pairpath\.js/, text: /could not be downloaded/, retry: true},
    {what: 'pairpath.wasm not downloaded', block: /pairpath\.wasm/, text: /could not be downloaded/, retry: true},
    {what: 'pairpath.data not downloaded, in Chinese, then a retry', block: /pairpath\.data/, language: 'zh-CN',
     text: /下载失败/, retry: true, thenRetry: true},
  ];
  for (const c of cases) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
      if (c.noWasm) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
      if (c.language)
        await page.evaluateOnNewDocument((l) => {
          Object.defineProperty(navigator, 'language', {get: () => l});
          Object.defineProperty(navigator, 'languages', {get: () => [l]});
        }, c.language);
      let blocking = Boolean(c.block);
      if (c.block) {
        await page.setRequestInterception(true);
        page.on('request', (r) => (blocking && c.block.test(r.url()) ? r.abort() : r.continue()));
      }
      await page.goto(url + '#test');
      const said = () => page.evaluate(() => ({
        status: document.getElementById('status').innerText,
        retry: !document.getElementById('retry').hidden,
      }));
      let shown = await said();
      for (let end = Date.now() + 20000; !c.text.test(shown.status) && Date.now() < end; shown = await said())
        await sleep(200);
      check(c.text.test(shown.status) && shown.retry === c.retry,
            `${c.what}: "${shown.status}"${shown.retry ? ' with a retry button' : ''}`);
      if (c.thenRetry) {
        blocking = false;
        await page.click('#retry');
        await until(page, 'the menu after the retry', menuUp, 60);
        check(true, `${c.what}: the retry loads the game`);
      }
    } finally {
      await context.close();
    }
  }
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(url);
    const text = await page.evaluate(() => document.body.innerText);
    check(/needs JavaScript/.test(text) && /Loading/.test(text) === false,
          `without JavaScript: "${text.trim().split('\n')[0]}"`);
  } finally {
    await context.close();
  }
}

// A browser that keeps no storage for the page: one notice says so, above
// the game (the game draws none), wrapped inside the screen, over none of
// the game's buttons, until the player dismisses it.
// Browsers refuse in two ways: IndexedDB will not open (private modes), or
// there is none.
async function noStorageNotice(browser) {
  await storageRefused(browser, 'IndexedDB refused', () => {
    IDBFactory.prototype.open = () => { throw new DOMException('no storage here', 'InvalidStateError'); };
  });
  await storageRefused(browser, 'no IndexedDB', () => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
  });
}
async function storageRefused(browser, how, refuse) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await page.evaluateOnNewDocument(refuse);
    await page.goto(url + '#test');
    await until(page, `the menu (${how})`, menuUp, 60);
    await sleep(500);
    const box = (sel) => page.$eval(sel, (e) => {
      const r = e.getBoundingClientRect();
      return {top: r.top, bottom: r.bottom, left: r.left, right: r.right, height: r.height,
              shown: getComputedStyle(e).display !== 'none', overflows: e.scrollWidth > e.clientWidth};
    });
    const note = await box('#note'), canvas = await box('#canvas');
    check(note.shown && note.left >= 0 && note.right <= W && !note.overflows && note.height < H / 6,
          `${how}: the notice shows, wrapped inside the screen (${note.height.toFixed(0)} px tall)`);
    check(canvas.top >= note.bottom && canvas.bottom <= H,
          `${how}: the game lies below it, under nothing (canvas ${canvas.top.toFixed(0)}-${canvas.bottom.toFixed(0)})`);
    // The game's own notice line would be drawn at the top of its screen
    // (reddish orange; the sound button at the right is left out).
    const shot = await readPng(await page.screenshot({clip: {x: 0, y: canvas.top, width: W * 0.7, height: 30}}));
    let orange = 0;
    for (let i = 0; i < shot.data.length; i += 4) {
      const [r, g, b] = [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
      if (r > 200 && g > 80 && g < 150 && b < 110) orange++;
    }
    check(orange < 20, `${how}: the game draws no notice of its own (${orange} pixels of its colour)`);
    const dismiss = await page.$('#note button');
    if (check(dismiss !== null, `${how}: the notice has a button to dismiss it`)) {
      await dismiss.click();
      await page.waitForFunction((h) => document.getElementById('canvas').getBoundingClientRect().height === h,
                                 {timeout: 5000}, H).catch(() => null);
      const after = await box('#note'), whole = await box('#canvas');
      check(!after.shown && whole.top === 0 && whole.height === H, `${how}: dismissed, it goes and the game takes the page`);
      // The canvas changed its size: the game drew it whole again.
      await sleep(500);
      const menu = await readPng(await page.screenshot());
      const colours = new Set();
      for (let i = 0; i < menu.data.length; i += 4 * 7)
        colours.add(`${menu.data[i] >> 4},${menu.data[i + 1] >> 4},${menu.data[i + 2] >> 4}`);
      check(colours.size > 40, `${how}: the menu drawn again at the new size (${colours.size} colours)`);
    }
  } finally {
    await context.close();
  }
}

// A phone's screen at a device pixel ratio of 3: the canvas has a pixel per
// device pixel, and after a pair is played (frames that send only the areas
// that changed) the picture is whole: tiles on the board, the HUD along the top.
async function phoneAtRatio3(browser) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: W, height: H, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    await page.goto(url + '#test');
    await until(page, 'the menu at ratio 3', menuUp, 60);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(size[0] === 3 * W && size[1] === 3 * H, `ratio 3: a ${size[0]}x${size[1]} canvas`);
    // Touches land where the player sees the buttons (the UI's pixels are
    // device pixels, y upward).
    const touch = async (objectPath) => {
      const o = await objectOf(page, objectPath);
      await page.touchscreen.tap(o.position[0] / 3, H - o.position[1] / 3);
    };
    check(await retap(page, () => touch('MenuGroup/Canvas/PbPlayMahjong'),
                      async () => (await objectOf(page, 'MenuGroup/Canvas/PbEasy')).active),
          'ratio 3: a touch on Mahjong shows the difficulties');
    check(await retap(page, () => touch('MenuGroup/Canvas/PbEasy'),
                      async () => (await script(page, 'dump state'))['PlayScript.ReadyRunFlag'] === true, 20),
          'ratio 3: a touch on Easy deals');
    const pair = findPair(await script(page, 'dump board'));
    const gone = (b) => b.kinds[pair[0][1]][pair[0][0]] === 0 && b.kinds[pair[1][1]][pair[1][0]] === 0;
    await retap(page, () => script(page, `tap-cell ${pair[0][0]} ${pair[0][1]}`),
                async () => (await script(page, 'dump state'))['MakeCube.SeledCount'] === 1);
    check(await retap(page, () => script(page, `tap-cell ${pair[1][0]} ${pair[1][1]}`),
                      async () => gone(await script(page, 'dump board')), 10),
          'ratio 3: a pair played');
    await sleep(1500);
    checkPicture(await readPng(await page.screenshot({path: path.join(outDir, 'web_board_390x844_ratio3.png')})));
  } finally {
    await context.close();
  }
}

// A page opened with #debug shows the game's log in the console.
async function debugLog(browser) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await page.goto(url + '#debug');
    await page.waitForFunction(() => window.Module && window.Module.pairpathStarted === true, {timeout: 60000});
    await sleep(1000);
    const kept = await page.evaluate(() => window.Module.pairpathLog);
    check(kept.length > 0 && kept.every((l) => lines.includes(l)),
          `#debug: the game's log in the console (${lines.length} lines)`);
  } finally {
    await context.close();
  }
}

// One HTTP GET of the test server, the body as sent.
function get(address, headers) {
  return new Promise((resolve, reject) => {
    http.get(address, {headers}, (res) => {
      const parts = [];
      res.on('data', (b) => parts.push(b));
      res.on('end', () => resolve({headers: res.headers, body: Buffer.concat(parts)}));
    }).on('error', reject);
  });
}

// What a publisher expects of the folder: a maskable icon whose background
// reaches its corners, and the large files sent compressed to a browser
// that takes brotli or gzip (scripts/web's server), as themselves otherwise;
// a coding the browser refuses (q=0) is never sent.
async function publishedFolder() {
  const manifest = JSON.parse((await get(url + 'manifest.webmanifest', {})).body.toString());
  const maskable = manifest.icons.find((i) => (i.purpose || '').split(' ').includes('maskable'));
  let corners = false;
  if (maskable) {
    const icon = await readPng((await get(url + maskable.src, {})).body);
    const alpha = (x, y) => icon.data[4 * (y * icon.width + x) + 3];
    corners = `${icon.width}x${icon.height}` === maskable.sizes &&
              [[0, 0], [icon.width - 1, 0], [0, icon.height - 1], [icon.width - 1, icon.height - 1]]
                .every(([x, y]) => alpha(x, y) === 255);
  }
  check(corners, `a maskable icon, full-bleed (${maskable ? maskable.src : 'none'})`);
  const zlib = await import('node:zlib');
  const decode = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b};
  for (const file of ['pairpath.js', 'pairpath.wasm', 'pairpath.data']) {
    const plain = (await get(url + file, {})).body;
    const sent = [];
    let same = true;
    for (const [accept, expected] of [['br, gzip', 'br'], ['gzip', 'gzip'], ['', undefined],
                                      ['br;q=0, gzip', 'gzip'], ['gzip;q=0', undefined],
                                      ['GZip', 'gzip']]) {
      const {headers, body} = await get(`${url}${file}?v=1`, accept ? {'accept-encoding': accept} : {});
      const encoding = headers['content-encoding'];
      if (sent.length < 3) sent.push(`${encoding || 'plain'} ${(body.length / 1e6).toFixed(2)} MB`);
      same = same && encoding === expected && decode[encoding](body).equals(plain);
    }
    check(same, `${file} sent as ${sent.join(', ')}`);
  }
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pairpath-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--no-first-run', '--no-default-browser-check', '--disable-background-timer-throttling'],
});
const log = [];
try {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  await page.setViewport({width: W, height: H, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await page.goto(url + '#test');

  await until(page, 'the menu', menuUp, 60);
  check(true, 'the menu is up');
  check(await page.$eval('#note', (n) => getComputedStyle(n).display === 'none'),
        'with storage, no notice about it');
  await sleep(500);
  await page.screenshot({path: path.join(outDir, 'web_menu_390x844.png')});
  const mahjong = await uiPoint(page, 'MenuGroup/Canvas/PbPlayMahjong');
  const freshContinue = await uiPoint(page, 'MenuGroup/Canvas/PbContinue');
  check(!freshContinue.active, 'a fresh page offers no Continue');
  const ready = async () => (await script(page, 'dump state'))['PlayScript.ReadyRunFlag'] === true;
  check(await retap(page, () => page.touchscreen.tap(mahjong.x, mahjong.y),
                    async () => (await uiPoint(page, 'MenuGroup/Canvas/PbEasy')).active),
        'tapping Mahjong shows the difficulties');
  const easy = await uiPoint(page, 'MenuGroup/Canvas/PbEasy');
  check(await retap(page, () => page.touchscreen.tap(easy.x, easy.y), ready, 20),
        'tapping Easy deals a Mahjong board');

  const before = await script(page, 'dump board');
  const pair = findPair(before);
  if (!check(pair !== null, 'a pair that links is on the board')) throw new Error('no pair');
  const gone = (b) => b.kinds[pair[0][1]][pair[0][0]] === 0 && b.kinds[pair[1][1]][pair[1][0]] === 0;
  await retap(page, () => script(page, `tap-cell ${pair[0][0]} ${pair[0][1]}`),
              async () => (await script(page, 'dump state'))['MakeCube.SeledCount'] === 1);
  let after = before;
  await retap(page, () => script(page, `tap-cell ${pair[1][0]} ${pair[1][1]}`),
              async () => gone(after = await script(page, 'dump board')), 10);
  check(gone(after), `the pair (${pair[0]}) and (${pair[1]}) is taken off`);
  // Let the store's copy to persistent storage finish before leaving.
  await sleep(500);
  await page.waitForFunction(() => !window.Module.pairpathSyncing, {timeout: 10000});

  await page.reload();
  await until(page, 'the menu after the reload', menuUp, 60);
  const cont = await shown(page, 'MenuGroup/Canvas/PbContinue');
  check(cont.active, 'after the reload the menu offers Continue');
  check(await retap(page, () => page.touchscreen.tap(cont.x, cont.y), ready, 20),
        'tapping Continue goes back to the board');
  const again = await script(page, 'dump board');
  check(JSON.stringify(again.kinds) === JSON.stringify(after.kinds), 'Continue brings back the same board');

  await sleep(1000);
  const shot = path.join(outDir, 'web_board_390x844.png');
  await page.screenshot({path: shot});
  checkPicture(await readPng(fs.readFileSync(shot)));
  // (The browser's own messages, GL's and the audio's, are not the game's.)
  const kept = await page.evaluate(() => window.Module.pairpathLog);
  const inConsole = kept.filter((l) => log.includes(l));
  check(kept.length > 0 && inConsole.length === 0,
        `the game's ${kept.length} log lines stay out of the console (${inConsole.length} there${
          inConsole.length ? ': ' + inConsole.slice(0, 3).join(' / ') : ''})`);
} catch (e) {
  check(false, e.message);
  console.log('page log:\n  ' + log.slice(-30).join('\n  '));
}
for (const part of [chineseMenu, dealsInBrowser, offlineReload, deployReachesPlayer, failedLoads,
                    noStorageNotice, phoneAtRatio3, debugLog, publishedFolder]) {
  try {
    await part(browser);
  } catch (e) {
    check(false, `${part.name}: ${e.message}`);
  }
}
await browser.close();
fs.rmSync(profile, {recursive: true, force: true});
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
