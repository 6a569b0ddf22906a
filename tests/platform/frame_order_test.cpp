#include <gtest/gtest.h>

#include "support/test_engine.hpp"

namespace {

struct Counter : pp::Behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(FrameOrder, UpdateRunsOncePerFrame) {
  pp::test::TestEngine t;
  auto& c = t.world().CreateObject("A").AddComponent<Counter>();
  t.Frames(3);
  EXPECT_EQ(c.updates, 3);
}

}  // namespace
