// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "play/text_proc.hpp"

#include "play/play_names.hpp"

namespace {

pp::GameObject* CreateBanner(const pp::Template* tmpl, pp::Vec3 pos, pp::Quat rot) {
  if (!tmpl) {
    pp::LogError("TextProc: no banner template set");
    return nullptr;
  }
  return pp::TheWorld().Instantiate(tmpl, pos, rot);
}

// Moves `obj` by `step` along its own axes while it is above `end`; at or below it, the
// banner is put exactly at `end`.
void MoveTowardsRest(pp::GameObject& obj, pp::Vec3 end, pp::Vec3 step) {
  // Only height is tested. With the default positions start and end are both at y 0, so the first
  // call already places the banner at its end.
  if (obj.position().y > end.y)
    obj.Translate(step, pp::Space::Self);
  else
    obj.SetPosition(end);
}

}  // namespace

void TextProc::CreateNewRecord(const std::string& /*sDir*/) {
  pp::Log("Create new record text!\n");
  childNewRecordObj = CreateBanner(NewRecordObj, NewRecordObjStartPosition, quatAng);
}

void TextProc::CreateGameOver(const std::string& /*sDir*/) {
  pp::Log("Create game over!\n");
  childGemaOverObj = CreateBanner(GemaOverObj, GemaOverObjStartPosition, quatAng);
}

void TextProc::DestroyGameOver(const std::string& /*sDir*/) {
  if (pp::GameObject* obj = childGemaOverObj.Get()) pp::TheWorld().Destroy(obj);
}

void TextProc::Update() {
  const float dt = pp::DeltaTime();
  if (pp::GameObject* banner = childNewRecordObj.Get()) {
    NewRecordCurrentTime += dt;
    const float t = NewRecordCurrentTime;
    // Between 1 and 3 s no branch applies, so the banner holds still; from 3 to 5.5 s it moves
    // opposite to its entry. The 5.5 test must precede the 3 test, or removal would never be
    // reached.
    if (t < 1) {
      pp::Log("p1!\n");
      MoveTowardsRest(*banner, NewRecordObjEndPosition, {0, NewRecordObjSpeed.y * dt, 0});
    } else if (t > 5.5f) {
      pp::Log("p3!\n");
      pp::TheWorld().Destroy(banner);
    } else if (t > 3) {
      pp::Log("p2!\n");
      banner->Translate({0, -NewRecordObjSpeed.y * dt, 0}, pp::Space::Self);
    }
  }
  if (pp::GameObject* banner = childGemaOverObj.Get()) {
    MoveTowardsRest(*banner, GemaOverObjEndPosition,
                    {GemaOverObjSpeed.x * dt, GemaOverObjSpeed.y * dt, 0});
  }
}

std::span<const pp::MessageEntry> TextProc::Messages() const {
  // Static, because the returned span only points at the table and must outlive this call.
  static constexpr pp::MessageEntry kMessages[] = {
      pp::Handle<&TextProc::CreateNewRecord>(play::kMsgCreateNewRecord),
      pp::Handle<&TextProc::CreateGameOver>(play::kMsgCreateGameOver),
      pp::Handle<&TextProc::DestroyGameOver>(play::kMsgDestroyGameOver),
  };
  return kMessages;
}
