// Temporary in-memory store; the SQLite-backed one replaces it.
#include "platform/prefs.hpp"

#include <cstdlib>

namespace pp {

struct Prefs::Store {};

Prefs::Prefs() = default;
Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::OpenFile(const std::string&) { return std::make_unique<Prefs>(); }

std::string Prefs::DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pairpath";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/pairpath";
}

std::optional<PrefValue> Prefs::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}
bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
std::int32_t Prefs::GetInt(std::string_view key) const {
  auto v = Get(key);
  if (v && std::holds_alternative<std::int32_t>(*v)) return std::get<std::int32_t>(*v);
  return 0;
}
float Prefs::GetFloat(std::string_view key) const {
  auto v = Get(key);
  if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
  return 0;
}
std::string Prefs::GetString(std::string_view key) const {
  auto v = Get(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return {};
}
void Prefs::SetInt(std::string_view key, std::int32_t value) {
  values_.insert_or_assign(std::string(key), value);
}
void Prefs::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}
void Prefs::Commit() {}
bool Prefs::persistent() const { return false; }

}  // namespace pp
