#include "app/dumps.hpp"

void DumpMenuFields(nlohmann::json&) {}
nlohmann::json DumpAds() { return nlohmann::json::array(); }
