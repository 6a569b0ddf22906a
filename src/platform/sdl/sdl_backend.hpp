// The backend with a window: SDL2 video, input and audio, the renderer that
// projects the 3D scene, the art drawn from material and sprite names, fonts,
// synthesized sounds. Only this folder includes SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.hpp"

namespace pp {

// Keyboard play beside the mouse. The game provides it (it knows where the
// board's cells are); the backend moves a visible cursor with the arrow keys,
// presses at the cursor's cell on Enter or Space through the ordinary pointer
// path, and hands H, R and P to PressKey. Every call runs on the main loop.
class KeyboardPlay {
 public:
  virtual ~KeyboardPlay() = default;
  // The board shown now: cells (1..columns, 1..rows). False when there is none.
  virtual bool Board(Engine& engine, int& columns, int& rows) = 0;
  // World position of a cell's centre.
  virtual Vec3 CellCentre(Engine& engine, int column, int row) = 0;
  // Size of one cell in world units (along x, and along z).
  virtual Vec2 CellSize(Engine& engine) = 0;
  // 'H' hint, 'R' reshuffle, 'P' pause or resume: presses that HUD button.
  virtual void PressKey(Engine& engine, char key) = 0;
};

struct SdlOptions {
  int width = 0, height = 0;  // 0: 9:16 fitting 85 % of the display height
  bool fullscreen = false;
  bool mute = false;
  bool adsPreview = false;
  std::string renderer = "auto";           // "auto", "gpu" or "software"
  std::string screenshotFile;              // when set: offscreen (dummy video driver), save a PNG
  int screenshotFrames = 1;                // ... after this many frames, then the window closes
  bool frameStats = false;                 // print frame statistics at exit
  std::shared_ptr<KeyboardPlay> keyboard;  // null: no keyboard play
};

// Null (with a clear log line on stderr) when SDL cannot start.
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options);

}  // namespace pp
