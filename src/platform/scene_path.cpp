// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/scene_path.hpp"

#include "platform/object.hpp"

namespace pp {

std::string PathOf(const GameObject& obj) {
  std::string path = obj.name();
  for (const GameObject* p = obj.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace pp
