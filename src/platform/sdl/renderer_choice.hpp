// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Which of SDL's renderers draws the window. SDL's GPU renderer is quicker
// only on a hardware GL driver: on a software rasteriser (machines without a
// GPU, virtual machines, remote desktops) it costs many times the CPU of the
// game's own software drawing, takes more memory and starts later. So `auto`
// takes the GPU renderer only when the GL driver is a hardware one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pp::sdl {

enum class RendererKind { Gpu, Software };

// True for a GL_RENDERER string of a software rasteriser ("llvmpipe (LLVM
// 15.0.6, 256 bits)", "softpipe", swrast's "Software Rasterizer"), and for
// an empty one (no GL driver to ask).
bool IsSoftwareGl(std::string_view glRenderer);

// The renderer for the --renderer option ("auto", "gpu" or "software").
// `glRenderer` gives the GL_RENDERER string; it is asked only for "auto".
RendererKind ChooseRenderer(std::string_view option,
                            const std::function<std::string()>& glRenderer);

// The display's GL_RENDERER string, read once from a context on a hidden
// window (SDL's video must be up). Empty when there is no GL, or no GPU
// device a hardware driver could use (then no GL library is loaded at all).
std::string ProbeGlRenderer();

}  // namespace pp::sdl
