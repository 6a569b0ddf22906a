// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "look/screen_looks.hpp"

namespace look {

void SetBurst(pp::ParticleSystem& system, const Burst& burst) {
  system.startLifetime = burst.lifetime;
  system.startSpeed = burst.speed;
  system.startSize = burst.size;
  system.startColor = burst.start;
  system.endColor = burst.end;
  system.burstCount = burst.count;
  system.gravity = burst.gravity;
}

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

const PlayLook kPlay{
    .hudText = {1, 1, 1, 1},
    .hudFontSize = 24,
    .prizeLabel = {1.0f, 0.93f, 0.35f, 1.0f},
    .prizeFontSize = 40,
    .timeLabel = {0.37f, 0.28f, 0.08f, 1.0f},
    .timeFontSize = 28,
    .seconds = {0.3f, 0.22f, 0.14f, 1},
    .secondsHurry = {0.86f, 0.14f, 0.1f, 1},
    .dialogLine = {0.45f, 0.32f, 0.2f, 1},
    .newBest = {1.0f, 0.62f, 0.1f, 1},
    .onTable = {1.0f, 0.97f, 0.88f, 1},
    .confetti = {.lifetime = 2.0f,
                 .speed = 2.5f,
                 .size = 0.12f,
                 .start = {1.0f, 0.85f, 0.3f, 1},
                 .count = 60,
                 .gravity = 1.5f},
    .confettiOther = {1.0f, 0.5f, 0.7f, 1},
    .bubbles = {.lifetime = 3.0f,
                .speed = 0.8f,
                .size = 0.25f,
                .start = {0.75f, 0.9f, 1.0f, 0.8f},
                .count = 30,
                .gravity = -0.4f},
    .hud = {.topBand = 170,
            .bottomBand = 184,
            .captionY = 24,
            .captionSize = {200, 28},
            .value = {.y = 58, .size = {200, 48}, .fontSize = 36},
            .best = {.y = 34, .size = {200, 48}, .fontSize = 20},
            .stageX = 0.16f,
            .tilesX = 0.5f,
            .scoreX = 0.84f,
            .barY = 128,
            .barHeight = 22,
            .barLeft = 0.1f,
            .barWidth = 0.7f,
            .secondsX = 0.9f,
            .secondsWidth = 0.14f,
            .seconds = {.size = {0, 40}, .fontSize = 30},
            .clockSide = 52,
            .markerSide = 64,
            .buttonSide = 124,
            .homeX = 0.125f,
            .hintX = 0.375f,
            .reshuffleX = 0.625f,
            .pauseX = 0.875f,
            .badgeOffset = 44,
            .badgeSide = 48,
            .badgeFontSize = 28},
    .endPanel = {.margin = 16,
                 .size = {600, 660},
                 .title = {.y = 205, .size = {560, 80}, .fontSize = 48},
                 .score = {.y = -68, .size = {540, 52}, .fontSize = 40},
                 .best = {.y = -112, .size = {540, 36}, .fontSize = 28},
                 .newBest = {.y = -150, .size = {540, 36}, .fontSize = 30},
                 .buttonsY = -230,
                 .buttonsApart = 130,
                 .buttonSize = {220, 100}},
    .stageWon = {.ribbon = {600, 140},
                 .ribbonFromTop = 270,
                 .gap = 8,
                 .title = {.y = 22, .size = {560, 70}, .fontSize = 44},
                 .prompt = {.size = {560, 40}, .fontSize = 30},
                 .buttonsY = 250,
                 .buttonsApart = 130,
                 .buttonSize = {220, 100}},
    // Large enough to fill the view behind the board on any portrait screen.
    .backgroundSize = {8, 12},
    .backgroundAt = {0, -0.5f, 0},
    .windmillSize = {1.2f, 1.6f},
    .fanSize = {1.2f, 1.2f},
    .windmillAt = {-1.35f, -0.45f, -2.2f},
    .fanAt = {-1.35f, -0.4f, -1.75f},
    .endTextSize = {3.0f, 0.8f, 0.05f},
};

const MenuLook kMenu{
    .label = {1, 1, 1, 1},
    .title = {0.55f, 0.2f, 0.05f, 1},
    .subline = {1, 0.97f, 0.88f, 1},
    .startBackground = {0.99f, 0.89f, 0.76f, 1},
    .titleOfWidth = 0.11f,
    .titleOfHeight = 0.07f,
    .titleSmallest = 16,
    .titleAt = {0.5f, 0.8f},  // the top fifth
    .titleSpacing = 0.12f,
    .textWidth = 0.9f,
    .titleBoxHeight = 1.4f,
    .buttonHeight = 0.075f,
    .buttonAspect = 5.0f,
    .buttonMostWidth = 0.62f,
    .firstSlot = 0.6f,
    .slotStep = 0.1f,
    .labelFont = 0.45f,
    .smallestFont = 12,
    .continueUp = 0.13f,
    .continueFont = 0.38f,
    .sublineDown = 0.27f,
    .sublineFont = 0.22f,
    .sublineSmallest = 10,
    .headingAbove = 0.85f,
    .headingHeight = 0.6f,
    .headingFont = 0.42f,
    .soundOfWidth = 0.12f,
    .soundOfHeight = 0.08f,
    .soundInset = 0.75f,
};

}  // namespace look
