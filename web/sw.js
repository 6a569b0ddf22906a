// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Keeps one build of the page for offline play. scripts/web writes the
// build's stamp in place of "@BUILD@": the cache is named after it, and the
// page asks for the program's files with it ("pairpath.js?v=STAMP"), so the
// files of two builds never meet in one cache or in one page.
const BUILD = '@BUILD@';
const CACHE = 'pairpath-' + BUILD;
// The program's three files and their digests: a file that does not match
// (a deploy half done, a proxy's stale copy) fails the install, and the
// build before stays in use until the browser tries again.
const PROGRAM = @DIGESTS@;
const PAGE = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
              'icon-maskable-512.png', 'icon.svg'];

// From the network, never straight from the browser's HTTP cache, which may
// still hold the build before ('no-cache' has the server confirm a kept copy).
async function take(url, integrity) {
  const response = await fetch(new Request(url, {cache: 'no-cache', integrity: integrity || ''}));
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  return response;
}

async function install() {
  const cache = await caches.open(CACHE);
  const program = Object.keys(PROGRAM).map(async (file) => {
    const url = `${file}?v=${BUILD}`;
    await cache.put(url, await take(url, PROGRAM[file]));
  });
  const page = PAGE.map(async (url) => {
    const response = await take(url);
    // The page must be this build's, the one that asks for these files.
    if ((url === './' || url === 'index.html') && !(await response.clone().text()).includes(BUILD))
      throw new Error(`${url} is not the page of build ${BUILD}`);
    await cache.put(url, response);
  });
  try {
    await Promise.all(program.concat(page));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(install()));

// A new build waits beside the one in use until a page that is loading and
// has not started its game asks it to take over (see index.html): a game in
// play never has its files changed under it.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('pairpath-') && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// This build's cache first, the network for anything else. A page's address
// may carry a query; a program file's query is its build, which must match.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, {ignoreSearch: request.mode === 'navigate'}))
    .then((hit) => hit || fetch(request)));
});
