// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Runs before the game starts (emcc --pre-js). Mounts the browser's persistent
// storage where the prefs store keeps its file and loads what an earlier visit
// saved; wires the page's life (hidden, closed, the back gesture) to the game.
var Module = typeof Module !== 'undefined' ? Module : {};

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  var dir = '/data';
  FS.mkdir(dir);
  Module.pairpathStorage = 'pending';
  // Without IndexedDB at all, mounting it would stop the program.
  if (!(window.indexedDB || window.webkitIndexedDB)) {
    Module.pairpathStorage = 'refused';
    return;
  }
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    Module.pairpathStorage = 'refused';
    return;
  }
  addRunDependency('pairpath-storage');
  var done = false;
  var finish = function (state) {
    if (done) return;
    done = true;
    Module.pairpathStorage = state;
    if (state === 'ready') Module.pairpathTakeKept();
    removeRunDependency('pairpath-storage');
  };
  // Private modes may refuse IndexedDB outright, or never answer. A busy phone
  // can take seconds to answer, and giving up too soon would leave a stored
  // run unoffered and this visit unsaved, so the wait is generous.
  var timer = setTimeout(function () { finish('refused'); }, 10000);
  try {
    FS.syncfs(true, function (err) {
      clearTimeout(timer);
      finish(err ? 'refused' : 'ready');
    });
  } catch (e) {
    clearTimeout(timer);
    finish('refused');
  }
}]);

// What the game asks of the page (kept here: JavaScript written inside C++
// is reformatted as C++).
Module.pairpathStorageReady = function () { return Module.pairpathStorage === 'ready' ? 1 : 0; };
// "#test" and "#test-offline" (the same with the service worker) are the
// browser test's pages.
Module.pairpathTestPage = function () { return /^#test(-offline)?$/.test(location.hash) ? 1 : 0; };

// A page that is going away cannot wait for IndexedDB, which answers later;
// localStorage writes at once. So the last commit, made as the page closes,
// is kept there, and the next visit takes it back into the data folder (and
// on to IndexedDB) before the game starts.
var kKept = 'pairpath:closed-data';
Module.pairpathKeepNow = function () {
  if (Module.pairpathStorage !== 'ready') return;
  try {
    var files = {};
    FS.readdir('/data').forEach(function (name) {
      var path = '/data/' + name;
      if (name === '.' || name === '..' || !FS.isFile(FS.stat(path).mode)) return;
      var bytes = FS.readFile(path), text = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      files[name] = btoa(text);
    });
    localStorage.setItem(kKept, JSON.stringify(files));
  } catch (e) {
    console.warn('storage: the last save could not be kept', e);
  }
};
Module.pairpathTakeKept = function () {
  var kept = null;
  try { kept = localStorage.getItem(kKept); } catch (e) { return; }
  if (!kept) return;
  try {
    var files = JSON.parse(kept);
    Object.keys(files).forEach(function (name) {
      if (name.indexOf('/') >= 0) return;
      var text = atob(files[name]), bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      FS.writeFile('/data/' + name, bytes);
    });
  } catch (e) {
    console.warn('storage: the save kept at the last close is unreadable; it is dropped', e);
  }
  FS.syncfs(false, function (err) {
    if (!err) localStorage.removeItem(kKept);
  });
};

// Setting the canvas's size clears it, even to the size it has, and SDL sets
// it at every resize event of the page; the game then draws it whole again.
Module.pairpathCanvasReset = false;
window.addEventListener('resize', function () { Module.pairpathCanvasReset = true; });
// So does a browser that dropped the canvas's pixels (a 2D context lost and
// restored, as under memory pressure).
if (Module['canvas'])
  Module['canvas'].addEventListener('contextrestored', function () { Module.pairpathCanvasReset = true; });
Module.pairpathTakeCanvasReset = function () {
  var reset = Module.pairpathCanvasReset;
  Module.pairpathCanvasReset = false;
  return reset ? 1 : 0;
};

// The game's pixels for one area of the canvas: w x h pixels in RGBA order at
// ptr in the program's memory, put at (x, y).
Module.pairpathPut = function (ptr, x, y, w, h) {
  var canvas = Module['canvas'];
  if (Module.pairpathCanvas !== canvas) {
    Module.pairpathCanvas = canvas;
    Module.pairpathContext = canvas.getContext('2d', {alpha: false});
  }
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4);
  Module.pairpathContext.putImageData(new ImageData(pixels, w, h), x, y);
};

// Copies the data folder to persistent storage; a request while one runs is
// taken up when it ends.
Module.pairpathSync = function () {
  if (Module.pairpathStorage !== 'ready') return;
  if (Module.pairpathSyncing) {
    Module.pairpathSyncAgain = true;
    return;
  }
  Module.pairpathSyncing = true;
  FS.syncfs(false, function (err) {
    Module.pairpathSyncing = false;
    if (err) console.warn('storage: the save did not reach persistent storage', err);
    if (Module.pairpathSyncAgain) {
      Module.pairpathSyncAgain = false;
      Module.pairpathSync();
    }
  });
};

Module['onRuntimeInitialized'] = function () {
  var started = function () { return Module.pairpathStarted; };
  document.addEventListener('visibilitychange', function () {
    if (!started()) return;
    if (document.visibilityState === 'hidden') Module._pairpath_page_hidden();
  });
  window.addEventListener('pagehide', function () {
    if (!started()) return;
    Module._pairpath_page_closed();
    Module.pairpathKeepNow();
  });
  // A page kept in the browser's back-forward cache has quit its game: a
  // fresh one starts when it is shown again.
  window.addEventListener('pageshow', function (e) {
    if (e.persisted) location.reload();
  });
  // The browser's back gesture is the game's back key; the page keeps an
  // entry of its own in the history to catch it.
  history.pushState({pairpath: true}, '');
  window.addEventListener('popstate', function () {
    if (started()) Module._pairpath_back_key();
    history.pushState({pairpath: true}, '');
  });
};
