// Keyboard play for the window: the board's cells for the arrow-key cursor,
// and the HUD buttons behind H (hint), R (reshuffle) and P (pause/resume).
#pragma once

#include <memory>

#include "platform/sdl/sdl_backend.hpp"

std::shared_ptr<pp::KeyboardPlay> MakeKeyboardPlay();
