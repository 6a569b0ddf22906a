// `dump state` and `dump objects`: the class-level fields of the game and the
// live scene graph, as JSON.
#include <charconv>
#include <cstdlib>

#include "app/dumps.hpp"
#include "platform/ui.hpp"
#include "state/shared_state.hpp"

using nlohmann::json;

json DumpFloat(float value) {
  if (value == 0) value = 0;  // -0 reads as 0
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

json DumpVec3(pp::Vec3 v) { return json::array({DumpFloat(v.x), DumpFloat(v.y), DumpFloat(v.z)}); }

json DumpRef(const pp::ObjectRef& ref) {
  if (const pp::GameObject* obj = ref.Get()) return obj->name();
  return nullptr;
}

std::string ObjectPath(const pp::GameObject& obj) {
  std::string path = obj.name();
  for (const pp::GameObject* p = obj.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

namespace {

template <size_t N>
json DumpRefs(const std::array<pp::ObjectRef, N>& refs) {
  json out = json::array();
  for (const auto& r : refs) out.push_back(DumpRef(r));
  return out;
}

// Grids as arrays of columns: grid[x] is column x.
json DumpGrid(const Grid50& grid) { return grid; }

void AddMenuScript(json& s, bool arrays) {
  using M = MenuScriptState;
  s["MenuScript.CurrentScore"] = M::CurrentScore;
  s["MenuScript.CurrentTotalScore"] = M::CurrentTotalScore;
  s["MenuScript.ReshuffleCount"] = M::ReshuffleCount;
  s["MenuScript.HintCount"] = M::HintCount;
  s["MenuScript.SelStyle"] = M::SelStyle;
  s["MenuScript.SelLevel"] = M::SelLevel;
  s["MenuScript.SelStep"] = M::SelStep;
  s["MenuScript.SelNewStep"] = M::SelNewStep;
  s["MenuScript.SelSoundFlag"] = M::SelSoundFlag;
  s["MenuScript.SelContinueFlag"] = M::SelContinueFlag;
  s["MenuScript.CurrentRunTime"] = DumpFloat(M::CurrentRunTime);
  if (arrays) s["MenuScript.TabDefBuf"] = M::TabDefBuf;
  s["MenuScript.SavedFileFlag"] = M::SavedFileFlag;
}

void AddPlayScript(json& s) {
  using P = PlayScriptState;
  s["PlayScript.FinalFlag"] = P::FinalFlag;
  s["PlayScript.enPairAmounmt"] = P::enPairAmounmt;
  s["PlayScript.CardAmount"] = P::CardAmount;
  s["PlayScript.ReadyRunFlag"] = P::ReadyRunFlag;
  s["PlayScript.PauseFlag"] = P::PauseFlag;
  s["PlayScript.ProgressCleanFlag"] = P::ProgressCleanFlag;
  s["PlayScript.SeledBonusFlag"] = P::SeledBonusFlag;
  s["PlayScript.SeledBonusValue"] = P::SeledBonusValue;
  s["PlayScript.PlayAudioIndex"] = P::PlayAudioIndex;
  s["PlayScript.DirectNextPlay"] = P::DirectNextPlay;
}

void AddMakeCube(json& s, bool arrays) {
  using C = MakeCubeState;
  if (arrays) {
    s["MakeCube.TabDef"] = DumpGrid(C::TabDef);
    s["MakeCube.childCubeObj"] = DumpRefs(C::childCubeObj);
    s["MakeCube.childCubeObjIdx"] = DumpGrid(C::childCubeObjIdx);
    s["MakeCube.childCubeObjType"] = DumpGrid(C::childCubeObjType);
    s["MakeCube.TabDefInit"] = C::TabDefInit;
  }
  s["MakeCube.MasterX"] = DumpFloat(C::MasterX);
  s["MakeCube.MasterZ"] = DumpFloat(C::MasterZ);
  s["MakeCube.MasterRot"] = C::MasterRot;
  s["MakeCube.DefMaxX"] = C::DefMaxX;
  s["MakeCube.DefMaxY"] = C::DefMaxY;
  s["MakeCube.RepTime"] = DumpFloat(C::RepTime);
  s["MakeCube.BusyTime"] = DumpFloat(C::BusyTime);
  s["MakeCube.enPairAmounmt"] = C::enPairAmounmt;
  s["MakeCube.SeledCount"] = C::SeledCount;
  s["MakeCube.ShowHintTime"] = DumpFloat(C::ShowHintTime);
}

void AddBonusScript(json& s, bool arrays) {
  using B = BonusScriptState;
  if (arrays) s["BonusScript.childCubeObj"] = DumpRefs(B::childCubeObj);
  s["BonusScript.SeledFlag"] = B::SeledFlag;
  s["BonusScript.SeledCardOpened"] = B::SeledCardOpened;
}

void AddStartScript(json& s) {
  using S = StartScriptState;
  s["StartScript.AD_BANNER_ID"] = S::AD_BANNER_ID;
  s["StartScript.AD_INTER_ID"] = S::AD_INTER_ID;
  s["StartScript.AD_REWARD_ID"] = S::AD_REWARD_ID;
  s["StartScript.APP_ID"] = S::APP_ID;
  s["StartScript.TEST_ID"] = S::TEST_ID;
  s["StartScript.outputMessage"] = S::outputMessage;
  s["StartScript.BannerViewCloseFlag"] = S::BannerViewCloseFlag;
  s["StartScript.BannerViewReloadFlag"] = S::BannerViewReloadFlag;
  s["StartScript.InterstitialShowFlag"] = S::InterstitialShowFlag;
  s["StartScript.InterstitialReloadFlag"] = S::InterstitialReloadFlag;
  s["StartScript.Langauge"] = S::Langauge;
  s["StartScript.SystemNowYear"] = S::SystemNowYear;
}

}  // namespace

json DumpState(pp::Engine& engine, bool arrays) {
  json s = json::object();
  AddMenuScript(s, arrays);
  AddPlayScript(s);
  AddMakeCube(s, arrays);
  AddBonusScript(s, arrays);
  AddStartScript(s);
  s["scene"] = engine.world().activeScene();
  s["time"] = engine.time();
  s["frame"] = engine.frameCount();
  DumpBoardFields(s);
  DumpPlayFields(s);
  DumpMenuFields(s);
  return s;
}

json DumpObjects(pp::Engine& engine, std::string_view pathPrefix) {
  json out = json::array();
  engine.world().ForEach([&](pp::GameObject& obj) {
    std::string path = ObjectPath(obj);
    if (!std::string_view(path).starts_with(pathPrefix)) return;
    json o = {{"path", path},
              {"name", obj.name()},
              {"active", obj.activeSelf()},
              {"position", DumpVec3(obj.position())},
              {"euler", DumpVec3(obj.eulerAngles())}};
    if (const auto* text = obj.GetComponent<pp::UiText>()) o["text"] = text->text();
    out.push_back(std::move(o));
  });
  return out;
}
