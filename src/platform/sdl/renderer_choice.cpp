// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/sdl/renderer_choice.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pp::sdl {

namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

// A hardware GL driver needs a GPU device node: DRM's (Mesa's drivers) or
// NVIDIA's own. Without one, GL can only be a software rasteriser, so it
// need not be loaded to be asked.
bool HasGpuDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                                "software rasterizer"};
  if (glRenderer.find_first_not_of(" \t") == std::string_view::npos) return true;
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view w) { return ContainsNoCase(glRenderer, w); });
}

RendererKind ChooseRenderer(std::string_view option,
                            const std::function<std::string()>& glRenderer) {
  if (option == "software") return RendererKind::Software;
  if (option == "gpu") return RendererKind::Gpu;
#ifdef __EMSCRIPTEN__
  // A page draws with the software renderer and sends the canvas only the
  // areas that changed: through WebGL every frame that changed anything
  // would hand the page the whole canvas (millions of pixels on a phone).
  return RendererKind::Software;
#endif
  return IsSoftwareGl(glRenderer()) ? RendererKind::Software : RendererKind::Gpu;
}

std::string ProbeGlRenderer() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if ((forced && *forced && std::string_view(forced) != "0") || !HasGpuDevice()) return {};
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return {};
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (const unsigned char* s = getString ? getString(kGlRenderer) : nullptr)
      name = reinterpret_cast<const char*>(s);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

}  // namespace pp::sdl
