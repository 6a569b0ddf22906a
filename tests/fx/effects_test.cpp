// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The slow spin, the single explosion holder and the play scene's effects.
#include <memory>

#include "fx/cs_rotator.hpp"
#include "fx/special_effects_script.hpp"
#include "scenes/scenes.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::test::TestEngine;

// The angle in degrees of the turn that leads from a to b, near 0 when they agree. Normalizing
// first keeps rounding in the product from distorting the angle.
float AngleBetween(pp::Quat a, pp::Quat b) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

TEST(CsRotatorTest, SpinsFiveDegreesPerSecondAboutItsOwnZ) {
  TestEngine t;
  pp::GameObject& fan = t.world().CreateObject("Fan");
  // The tilt moves the object's own z axis away from the world's, so a spin about the wrong axis
  // would miss the expected rotation.
  const pp::Quat tilt = pp::EulerToQuat({30, 40, 0});
  fan.SetRotation(tilt);
  fan.AddComponent<CS_Rotator>();
  t.Frames(8, 0.25f);  // 2 s
  // 2 s at 5 degrees per second is 10 degrees. The spin stands to the right of the tilt, which
  // turns it about the object's own z; the other order would turn it about the world's.
  const pp::Quat expected = tilt * pp::EulerToQuat({0, 0, 10});
  EXPECT_LT(AngleBetween(fan.rotation(), expected), 0.01f);
}

// A particle template whose copies live `lifetime` seconds.
void AddEffect(pp::Resources& r, const char* path, float lifetime) {
  // The lifetime is captured by value, so the template's builder stays valid after this function
  // returns.
  r.AddTemplate(path, [lifetime](pp::GameObject& root) {
    root.AddComponent<pp::ParticleSystem>().startLifetime = lifetime;
  });
}

// A null effect is enough for tests that look only at which holder is the current Instance.
SpecialEffectsScript& AddHolder(pp::World& world, const pp::Template* effect) {
  return world.CreateObject("Effects").AddComponentWith<SpecialEffectsScript>(
      [effect](SpecialEffectsScript& s) { s.fireEffect = effect; });
}

TEST(SpecialEffectsScriptTest, SecondHolderLogsAndTakesOverAndAGoneHolderIsCleared) {
  TestEngine t;
  SpecialEffectsScript& first = AddHolder(t.world(), nullptr);
  EXPECT_EQ(SpecialEffectsScript::Instance, &first);
  EXPECT_FALSE(t.Logged("Multiple instances of SpecialEffectsHelper!"));

  SpecialEffectsScript& second = AddHolder(t.world(), nullptr);
  EXPECT_EQ(SpecialEffectsScript::Instance, &second);
  // Logged() is given only the text, so the loop also checks that the line is marked as an error.
  bool error = false;
  for (const pp::LogLine& l : t.log())
    error |= l.error && l.text == "Multiple instances of SpecialEffectsHelper!";
  EXPECT_TRUE(error);

  // The first holder is no longer the current one, so its removal must leave Instance on the
  // second; only the current holder's removal clears it.
  t.world().Destroy(&first.gameObject());
  t.Frames(1);
  EXPECT_EQ(SpecialEffectsScript::Instance, &second);
  t.world().Destroy(&second.gameObject());
  t.Frames(1);
  EXPECT_EQ(SpecialEffectsScript::Instance, nullptr);
}

TEST(SpecialEffectsScriptTest, EachExplosionIsACopyRemovedAfterItsOwnLifetime) {
  TestEngine t;
  pp::Resources& r = t.engine().resources();
  AddEffect(r, "Particles/Short", 0.5f);
  AddEffect(r, "Particles/Long", 1.0f);
  SpecialEffectsScript& holder = AddHolder(t.world(), r.LoadTemplate("Particles/Long"));

  holder.Explosion({0, 0, 0.5f});
  holder.Explosion({1, 2, 3});
  // Made from another template than the holder's own, to show that removal follows the lifetime of
  // the copy and not that of fireEffect.
  pp::ObjectRef shortOne = holder.instantiate(r.LoadTemplate("Particles/Short"), {4, 0, 0});
  int copies = 0;
  t.world().ForEach([&](pp::GameObject& o) {
    // Copies are found by the last part of their template's path. The return leaves only this
    // callback, and the walk goes on with the next object.
    if (o.name() != "Long") return;
    ++copies;
    EXPECT_EQ(o.eulerAngles(), pp::Vec3(0, 0, 0));
    auto* p = o.GetComponent<pp::ParticleSystem>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->sortingLayer, "Galaxy");
    EXPECT_EQ(p->sortingOrder, -50);
  });
  EXPECT_EQ(copies, 2);
  ASSERT_TRUE(shortOne);
  EXPECT_EQ(shortOne->position(), pp::Vec3(4, 0, 0));
  EXPECT_NE(t.world().Find("Long"), nullptr);

  // 0.75 s lies between the two lifetimes of 0.5 and 1.0 s.
  t.Frames(3, 0.25f);  // 0.75 s: the short effect has gone, the long ones stay
  EXPECT_FALSE(shortOne);
  EXPECT_NE(t.world().Find("Long"), nullptr);
  // Now 1.25 s in all, past the long lifetime too.
  t.Frames(2, 0.25f);
  EXPECT_EQ(t.world().Find("Long"), nullptr);
}

TEST(PlayEffectsTest, FanSpinsWhenPresentAndTheHolderCarriesTheFireEffect) {
  // Each pass builds its own engine, so the case without a fan can't find the one from the pass
  // before.
  for (bool withFan : {true, false}) {
    TestEngine t;
    RegisterFxResources(t.engine().resources());
    pp::GameObject* fan = nullptr;
    if (withFan) {
      pp::GameObject& bg = t.world().CreateObject("Background");
      fan = &t.world().CreateObject("play_windmail_fan", &bg);
    }
    AttachPlayEffects(t.world());
    if (fan != nullptr) {
      EXPECT_NE(fan->GetComponent<CS_Rotator>(), nullptr);
    }
    ASSERT_NE(SpecialEffectsScript::Instance, nullptr);
    EXPECT_EQ(SpecialEffectsScript::Instance->fireEffect,
              t.engine().resources().LoadTemplate("Particles/FireEffect"));
    // The comparison above would also hold if both sides were null, so this check is what proves
    // that the template was found.
    ASSERT_NE(SpecialEffectsScript::Instance->fireEffect, nullptr);
    SpecialEffectsScript::Instance->Explosion({0, 0, 0.5f});
    EXPECT_NE(t.world().Find("FireEffect"), nullptr);
  }
}

}  // namespace
