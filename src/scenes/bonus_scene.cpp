// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The bonus card templates and the bonus round on "Scripts".
//
// Card faces the window draws, by material name (the face is the card's
// local +z side; the back is the generic card back of the "Card" mesh):
//   bonus_5s, bonus_10s, bonus_15s, bonus_20s   more time
//   bonus_hint        one more hint
//   bonus_reshuffle   one more reshuffle
#include "bonus/bonus_script.hpp"
#include "look/look.hpp"
#include "look/picture_names.hpp"
#include "look/pictures.hpp"
#include "scenes/scenes.hpp"

namespace {

struct CardSpec {
  const char* name;      // template "Bonus/" + name
  const char* material;  // the prize picture
};

// By prize value 0..5.
constexpr CardSpec kCards[] = {
    {"BonusCard01", look::pic::kBonus5s},   {"BonusCard02", look::pic::kBonus10s},
    {"BonusCard03", look::pic::kBonus15s},  {"BonusCard04", look::pic::kBonus20s},
    {"BonusCard10", look::pic::kBonusHint}, {"BonusCard20", look::pic::kBonusReshuffle},
};

// A thin card, face on local +z; scaled by the bonus round to about 0.5 x 0.7.
const pp::Vec3 kCardSize{0.3f, 0.4f, 0.04f};

}  // namespace

void RegisterBonusResources(pp::Resources& resources) {
  for (const CardSpec& card : kCards) {
    const pp::Material material{card.material, look::kWhite};
    resources.AddMaterial(std::string("BonusMaterials/") + card.material, material);
    resources.AddTemplate(std::string("Bonus/") + card.name, [material](pp::GameObject& root) {
      auto& renderer = root.AddComponent<pp::MeshRenderer>();
      renderer.kind = look::CardKind();
      renderer.size = kCardSize;
      renderer.materials = {material};
      auto& collider = root.AddComponent<pp::BoxCollider>();
      collider.size = kCardSize;
    });
  }
}

void AttachBonus(pp::GameObject& scripts) { scripts.AddComponent<BonusScript>(); }
