// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The window's renderer: `auto` takes SDL's GPU renderer only on a hardware
// GL driver, and asks the driver only when it has to choose.
#include "platform/sdl/renderer_choice.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pp::sdl {
namespace {

TEST(RendererChoice, TellsSoftwareRasterisersFromHardwareDrivers) {
  struct Case {
    const char* gl;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"LLVMPIPE", true},
      {"", true},  // no GL driver answered
      {"  ", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"virgl (Intel(R) UHD Graphics)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gl);
    EXPECT_EQ(IsSoftwareGl(c.gl), c.software);
  }
}

TEST(RendererChoice, AutoAsksTheDriverOnceAndTheOthersForce) {
  int asked = 0;
  auto gl = [&asked](std::string name) {
    return [&asked, name] {
      ++asked;
      return name;
    };
  };
  EXPECT_EQ(ChooseRenderer("auto", gl("llvmpipe (LLVM 15.0.6, 256 bits)")), RendererKind::Software);
  EXPECT_EQ(ChooseRenderer("auto", gl("")), RendererKind::Software);
  EXPECT_EQ(ChooseRenderer("auto", gl("Mesa Intel(R) Xe Graphics (TGL GT2)")), RendererKind::Gpu);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(ChooseRenderer("gpu", gl("llvmpipe")), RendererKind::Gpu);
  EXPECT_EQ(ChooseRenderer("software", gl("NVIDIA GeForce RTX 3060/PCIe/SSE2")),
            RendererKind::Software);
  EXPECT_EQ(asked, 3);  // a forced choice loads no GL
}

}  // namespace
}  // namespace pp::sdl
