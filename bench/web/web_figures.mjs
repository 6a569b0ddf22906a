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
  // Main-loop work per frame, from emscripten's hooks around each frame.
  await page.evaluateOnNewDocument(() => {
    window.__frames = [];
    window.__menuAt = 0;
    window.__menuFrameAt = 0;
    let t0 = 0;
    const M = (window.Module = window.Module || {});
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get() { return M; },
      set(v) {
        Object.assign(M, v);
        M.preMainLoop = () => { t0 = performance.now(); };
        M.postMainLoop = () => {
          window.__frames.push(performance.now() - t0);
          if (!window.__firstFrameAt) window.__firstFrameAt = performance.now();
          // The frame after the one that built the menu scene draws it
          // (the game holds a scene back only while its pictures are painted).
          if (window.__menuAt && !window.__menuFrameAt) window.__menuFrameAt = performance.now();
          if (!window.__menuAt && window.pairpathScript) {
            const o = JSON.parse(window.pairpathScript('dump objects MenuGroup/Canvas/PbPlayMahjong'));
            if (o.length) window.__menuAt = performance.now();
          }
        };
      },
    });
  });
  await page.goto(url + '#test');
  await page.waitForFunction(() => window.__menuFrameAt > 0, {timeout: 60000, polling: 50});
  const menu = await page.evaluate(() => ({built: window.__menuAt, frame: window.__menuFrameAt,
                                           first: window.__firstFrameAt}));
  console.log(`page load to the first menu frame: ${menu.frame.toFixed(0)} ms from the start of ` +
              `navigation (the game's first frame at ${menu.first.toFixed(0)} ms; the start-up ` +
              `screen shows for 0.75 s of game time by design)`);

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
