// The window's sound without a device.
#include <gtest/gtest.h>

#include "platform/sdl/sound.hpp"

namespace pp::sdl {
namespace {

TEST(Sound, AClosedDevicePlaysNothing) {
  Sound closed;
  closed.Play("Paired", 1);  // no device opened: nothing happens
  EXPECT_FALSE(closed.open());
}

}  // namespace
}  // namespace pp::sdl
