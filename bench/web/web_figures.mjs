// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Figures of the web build in Debian's headless Chromium (scripts/web-test --bench):
// - the compressed size of everything a first visit loads (gzip -9, brotli),
// - page load to the first menu frame,
// - main-loop frame times during 600 frames of scripted play at 720 x 1280,
// - a phone's frame: 390 x 844 at device pixel ratios 1, 2 and 3, the same
//   scripted play; the time between frames, and the pixels each frame sends
//   to the page (a WebGL frame that drew: its whole canvas; a 2D canvas: the
//   areas put into it), as a share of the canvas.
//   node web_figures.mjs URL CHROMIUM SITE_DIR [AGAINST_URL]
// With AGAINST_URL (another build's page, say main's), the phone's figures of
// both builds, measured in turns in the same run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import {findPair} from './pairs.mjs';

const [url, chromium, site, against] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const first = ['index.html', 'pairpath.js', 'pairpath.wasm', 'pairpath.data', 'manifest.webmanifest',
               'icon-192.png', 'sw.js'];
let raw = 0, packed = 0, brotli = 0;
for (const f of first) {
  const bytes = fs.readFileSync(path.join(site, f));
  raw += bytes.length;
  packed += zlib.gzipSync(bytes, {level: 9}).length;
  brotli += zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
}
console.log(`first visit: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB compressed (gzip -9), ` +
            `${(brotli / 1e6).toFixed(2)} MB (brotli)`);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];

// The scripted play of the phone's figures on a page of one build at one
// device pixel ratio, in a fresh profile.
// Plays a linked pair every 40 frames until the page has recorded `count`
// frames in window[list]; `s` runs a script line in the page. Returns how
// many pairs it tapped.
async function playPairs(page, s, list, count) {
  let pairs = 0;
  for (;;) {
    const n = await page.evaluate((l) => window[l].length, list);
    if (n >= count) break;
    if (n >= pairs * 40) {
      const board = JSON.parse(await s('dump board'));
      const pair = board && findPair(board);
      if (pair) {
        await s(`tap-cell ${pair[0][0]} ${pair[0][1]}`);
        await sleep(50);
        await s(`tap-cell ${pair[1][0]} ${pair[1][1]}`);
      }
      pairs++;
    }
    await sleep(20);
  }
  return pairs;
}

async function phoneFrames(browser, address, ratio) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
    await page.evaluateOnNewDocument(() => {
      const frames = (window.__phone = []);
      let sent = 0, drew = false, t0 = 0;
      const canvasArea = () => { const c = document.getElementById('canvas'); return c ? c.width * c.height : 0; };
      for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean))
        for (const f of ['drawArrays', 'drawElements']) {
          const call = C.prototype[f];
          C.prototype[f] = function (...a) { drew = true; return call.apply(this, a); };
        }
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (img, dx, dy, x, y, w, h) {
        sent += arguments.length >= 7 ? Math.max(0, w) * Math.max(0, h) : img.width * img.height;
        return put.apply(this, arguments);
      };
      const M = (window.Module = window.Module || {});
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get() { return M; },
        set(v) {
          Object.assign(M, v);
          M.preMainLoop = () => { t0 = performance.now(); sent = 0; drew = false; };
          M.postMainLoop = () => {
            const area = canvasArea();
            frames.push({start: t0, work: performance.now() - t0, sent: (drew ? area : sent) / Math.max(1, area)});
          };
        },
      });
    });
    await page.goto(address + '#test');
    const s = (l) => page.evaluate((x) => window.pairpathScript(x), l);
    await page.waitForFunction(() => window.pairpathScript && window.Module.pairpathStarted &&
                                     JSON.parse(window.pairpathScript('dump state')).scene === 'Menu',
                               {timeout: 60000, polling: 100});
    await sleep(1500);
    await s('click MenuGroup/Canvas/PbPlayMahjong');
    await sleep(300);
    await s('click MenuGroup/Canvas/PbEasy');
    await page.waitForFunction(() => JSON.parse(window.pairpathScript('dump state'))['PlayScript.ReadyRunFlag'] === true,
                               {timeout: 60000, polling: 200});
    await sleep(1000);
    const canvas = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
    // The menu and the deal drew whole screens; the play after them, parts.
    const wholeScreens = await page.evaluate(() => Math.max(...window.__phone.map((f) => f.work)));
    await page.evaluate(() => { window.__phone.length = 0; });
    await playPairs(page, s, '__phone', 300);
    const frames = (await page.evaluate(() => window.__phone)).slice(0, 300);
    const between = frames.slice(1).map((f, i) => f.start - frames[i].start);
    const sent = frames.map((f) => 100 * f.sent);
    return {canvas, between: median(between), between95: pct(between, 0.95), sent: median(sent),
            sentMean: sent.reduce((a, b) => a + b, 0) / sent.length, work: median(frames.map((f) => f.work)),
            workMax: Math.max(...frames.map((f) => f.work)), wholeScreens};
  } finally {
    await context.close();
  }
}

// The load up to the menu's first frame and 600 frames of scripted play at
// 720 x 1280, on a page of one build in a fresh profile.
async function loadAndPlay(browser, name, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 720, height: 1280, deviceScaleFactor: 1});
  // Main-loop work per frame, from emscripten's hooks around each frame; a
  // frame that drew made WebGL draw calls or put pixels in a 2D canvas. The
  // milestones of the load are times from the start of navigation.
  await page.evaluateOnNewDocument(() => {
    window.__frames = [];
    const at = (window.__at = {});
    const mark = (k) => { if (!(k in at)) at[k] = performance.now(); };
    let draws = 0;
    for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean))
      for (const f of ['drawArrays', 'drawElements']) {
        const call = C.prototype[f];
        C.prototype[f] = function (...a) { draws++; return call.apply(this, a); };
      }
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) { draws++; return put.apply(this, a); };
    let t0 = 0;
    const M = (window.Module = window.Module || {});
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get() { return M; },
      set(v) {
        Object.assign(M, v);
        // preRun runs once the program and its data are in.
        M.preRun = [() => mark('program and data in')].concat(M.preRun || []);
        M.preMainLoop = () => { t0 = performance.now(); draws = 0; mark('first frame'); };
        M.postMainLoop = () => {
          window.__frames.push(performance.now() - t0);
          if (draws) mark('first picture');
          if (at['menu built']) {
            if (draws) mark('menu drawn');
          } else if (window.pairpathScript) {
            const o = JSON.parse(window.pairpathScript('dump objects MenuGroup/Canvas/PbPlayMahjong'));
            if (o.length) mark('menu built');
          }
        };
      },
    });
  });
  await page.goto(address + '#test');
  await page.waitForFunction(() => window.__at['menu drawn'] > 0, {timeout: 60000, polling: 50});
  const load = await page.evaluate(() => window.__at);
  // The page waits up to 3 s for the browser's storage before the game starts.
  const storage = await page.evaluate(() => window.Module.pairpathStorage);
  if (storage !== 'ready') console.log(`storage: ${storage} (the load below waited for it)`);
  console.log(`${name}: page load to the first menu frame: ${load['menu drawn'].toFixed(0)} ms from the start of ` +
              `navigation (the start-up screen shows for 0.75 s of game time by design)`);
  console.log('    ' + Object.entries(load).sort((a, b) => a[1] - b[1])
                         .map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', '));

  const s = (l) => page.evaluate((x) => window.pairpathScript(x), l);
  await s('click MenuGroup/Canvas/PbPlayMahjong');
  await sleep(300);
  await s('click MenuGroup/Canvas/PbEasy');
  await page.waitForFunction(() => JSON.parse(window.pairpathScript('dump state'))['PlayScript.ReadyRunFlag'] === true,
                             {timeout: 60000, polling: 200});
  await sleep(500);
  await page.evaluate(() => { window.__frames = []; });
  // 600 frames of play: a linked pair every 40 frames.
  const pairs = await playPairs(page, s, '__frames', 600);
  const frames = (await page.evaluate(() => window.__frames)).slice(0, 600).sort((a, b) => a - b);
  const at = (p) => frames[Math.min(frames.length - 1, Math.floor(p * frames.length))];
  console.log(`${name}: 600 frames at 720x1280: median ${at(0.5).toFixed(2)} ms, 95th ${at(0.95).toFixed(2)} ms, ` +
              `99th ${at(0.99).toFixed(2)} ms, slowest ${frames[frames.length - 1].toFixed(2)} ms, ` +
              `${frames.filter((f) => f > 16.7).length} over 16.7 ms (${pairs} pairs tapped)`);

  await context.close();
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pairpath-bench-'));
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  const builds = against ? [['this build', url], ['against', against]] : [['this build', url]];
  for (const [name, address] of builds) await loadAndPlay(browser, name, address);

  console.log('a phone\'s frame, 390x844, 300 frames of scripted play after the deal:');
  for (const ratio of [1, 2, 3])
    for (const [name, address] of builds) {
      const f = await phoneFrames(browser, address, ratio);
      console.log(`  ${name}, ratio ${ratio} (${f.canvas} canvas): between frames median ${f.between.toFixed(1)} ms ` +
                  `(95th ${f.between95.toFixed(1)}); pixels sent per frame median ${f.sent.toFixed(1)} % of the ` +
                  `canvas, mean ${f.sentMean.toFixed(1)} %; game's work median ${f.work.toFixed(2)} ms, ` +
                  `slowest ${f.workMax.toFixed(1)} ms (of the menu and the deal before: ` +
                  `${f.wholeScreens.toFixed(1)} ms)`);
    }
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
