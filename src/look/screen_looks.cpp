// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "look/screen_looks.hpp"

namespace look {

const BoardLook kBoard{
    .lineColor = {1.0f, 0.9f, 0.3f, 1},
    // A wide faint halo under the strip and a light core over it.
    .lineGlow = {.haloWidth = 2.2f, .haloAlpha = 0.3f, .coreWidth = 0.35f, .coreWhite = 0.7f},
    .lineWidth = 0.08f,
    .lineWidthStep = 0.04f,
    .tileSize = {0.27f, 0.36f, 0.374f},
    .maskSize = {0.30f, 0.39f, 0.30f},
    .hintSize = {0.29f, 0.38f, 0.40f},
    .maskColor = {1.0f, 0.6f, 0.08f, 1},
    .hintColor = {0.3f, 0.9f, 1.0f, 0.6f},
    .matchSparks = {.lifetime = 0.6f,
                    .speed = 1.2f,
                    .size = 0.06f,
                    .start = {1.0f, 0.7f, 0.2f, 1},
                    .end = {1.0f, 0.3f, 0.1f, 0},
                    .count = 24},
};

}  // namespace look
