#include "platform/behaviour.hpp"

#include <cstdio>
#include <string>

#include "platform/engine.hpp"

namespace pp {

void SendMessage(ObjectRef target, std::string_view name, const MessageArg& arg) {
  // A handler may add behaviours or even destroy the target at once, so the
  // target is re-resolved and the list walked by index.
  for (size_t i = 0;; ++i) {
    GameObject* obj = target.Get();
    if (obj == nullptr || i >= obj->behaviours().size()) return;
    Behaviour* b = obj->behaviours()[i];
    for (const MessageEntry& entry : b->Messages()) {
      if (entry.name == name) {
        entry.call(*b, arg);
        break;
      }
    }
  }
}

namespace detail {

void LogMessageArgMismatch(std::string_view method) {
  std::string line = "message argument does not fit the ";
  line += method;
  line += " handler; message dropped";
  if (Engine::Exists())
    Engine::Get().LogError(std::move(line));
  else
    std::fprintf(stderr, "error: %s\n", line.c_str());
}

}  // namespace detail

}  // namespace pp
