// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// What the browser test and the web figures play: a pair that links.

// Two cells of one kind joined by at most three straight segments through
// empty cells, inside the board and its empty ring.
export function findPair(board) {
  const k = board.kinds, maxX = board.DefMaxX, maxY = board.DefMaxY;
  const empty = (x, y) => x >= 0 && y >= 0 && x <= maxX && y <= maxY && k[y][x] === 0;
  const linked = (a, b) => {
    const dirs = [[1, 0], [-1, 0], [0, 1], [0, -1]];
    let frontier = [[a[0], a[1], -1, 0]];
    const seen = new Set();
    while (frontier.length) {
      const next = [];
      for (const [x, y, d, turns] of frontier) {
        for (let nd = 0; nd < 4; nd++) {
          const t = d === -1 || d === nd ? turns : turns + 1;
          if (t > 2) continue;
          let cx = x + dirs[nd][0], cy = y + dirs[nd][1];
          while (true) {
            if (cx === b[0] && cy === b[1]) return true;
            if (!empty(cx, cy)) break;
            const key = `${cx},${cy},${nd}`;
            if (!seen.has(key)) { seen.add(key); next.push([cx, cy, nd, t]); }
            cx += dirs[nd][0]; cy += dirs[nd][1];
          }
        }
      }
      frontier = next;
    }
    return false;
  };
  const cells = [];
  for (let y = 0; y <= maxY; y++) for (let x = 0; x <= maxX; x++) if (k[y][x] !== 0) cells.push([x, y]);
  for (let i = 0; i < cells.length; i++)
    for (let j = i + 1; j < cells.length; j++) {
      const a = cells[i], b = cells[j];
      if (k[a[1]][a[0]] === k[b[1]][b[0]] && linked(a, b)) return [a, b];
    }
  return null;
}

