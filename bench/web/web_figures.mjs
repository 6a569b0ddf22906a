// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Figures of the web build in Debian's headless Chromium (scripts/web-test --bench):
// - the compressed size of everything a first visit loads (gzip -9),
// - page load to the first menu frame,
// - main-loop frame times during 600 frames of scripted play at 720 x 1280.
//   node web_figures.mjs URL CHROMIUM SITE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import {findPair} from './pairs.mjs';

const [url, chromium, site] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const first = ['index.html', 'pairpath.js', 'pairpath.wasm', 'pairpath.data', 'manifest.webmanifest',
               'icon-192.png', 'sw.js'];
let raw = 0, packed = 0;
for (const f of first) {
  const bytes = fs.readFileSync(path.join(site, f));
  raw += bytes.length;
  packed += zlib.gzipSync(bytes, {level: 9}).length;
}
console.log(`first visit: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB compressed (gzip -9)`);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pairpath-bench-'));
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({width: 720, height: 1280, deviceScaleFactor: 1});
  // Main-loop work per frame, from emscripten's hooks around each frame; a
  // frame that drew made WebGL draw calls. The milestones of the load are
  // times from the start of navigation.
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
  await page.goto(url + '#test');
  await page.waitForFunction(() => window.__at['menu drawn'] > 0, {timeout: 60000, polling: 50});
  const load = await page.evaluate(() => window.__at);
  // The page waits up to 3 s for the browser's storage before the game starts.
  const storage = await page.evaluate(() => window.Module.pairpathStorage);
  if (storage !== 'ready') console.log(`storage: ${storage} (the load below waited for it)`);
  console.log(`page load to the first menu frame: ${load['menu drawn'].toFixed(0)} ms from the start of ` +
              `navigation (the start-up screen shows for 0.75 s of game time by design)`);
  console.log('  ' + Object.entries(load).sort((a, b) => a[1] - b[1])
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
  let pairs = 0;
  for (;;) {
    const n = await page.evaluate(() => window.__frames.length);
    if (n >= 600) break;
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
  const frames = (await page.evaluate(() => window.__frames)).slice(0, 600).sort((a, b) => a - b);
  const at = (p) => frames[Math.min(frames.length - 1, Math.floor(p * frames.length))];
  console.log(`600 frames at 720x1280: median ${at(0.5).toFixed(2)} ms, 95th ${at(0.95).toFixed(2)} ms, ` +
              `99th ${at(0.99).toFixed(2)} ms, slowest ${frames[frames.length - 1].toFixed(2)} ms, ` +
              `${frames.filter((f) => f > 16.7).length} over 16.7 ms (${pairs} pairs tapped)`);
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
