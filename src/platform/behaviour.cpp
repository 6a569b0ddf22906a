// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
#include "platform/behaviour.hpp"

#include <cstdio>
#include <iterator>
#include <string>

#include "platform/engine.hpp"

namespace pp {

namespace {

void LogArgMismatch(const GameObject& target, std::string_view name, const MessageArg& arg,
                    std::string_view takes) {
  std::string line = "message \"";
  line += name;
  line += "\" to ";
  line += target.name();
  line += " carries ";
  line += MessageArgTypeName(arg);
  line += " but its handler takes ";
  line += takes;
  line += "; message dropped";
  if (Engine::Exists())
    Engine::Get().LogError(std::move(line));
  else
    std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace

std::string_view MessageArgTypeName(const MessageArg& arg) {
  constexpr std::string_view kNames[] = {"nothing", "int", "float", "string", "position"};
  // index() picks the name, so the list must follow the order of the variant's alternatives; this
  // check catches a wrong count, not a wrong order.
  static_assert(std::size(kNames) == std::variant_size_v<MessageArg>);
  return kNames[arg.index()];
}

void SendMessage(ObjectRef target, std::string_view name, const MessageArg& arg) {
  // A handler may add behaviours or even destroy the target at once, so the
  // target is re-resolved and the list walked by index.
  for (size_t i = 0;; ++i) {
    GameObject* obj = target.Get();
    if (obj == nullptr || i >= obj->behaviours().size()) return;
    Behaviour* b = obj->behaviours()[i];
    for (const MessageEntry& entry : b->Messages()) {
      if (entry.name == name) {
        // False means no handler ran, so obj has not been destroyed meanwhile and can still be
        // named in the log.
        if (!entry.call(*b, arg)) LogArgMismatch(*obj, name, arg, entry.takes);
        break;
      }
    }
  }
}

}  // namespace pp
