#include "app/dumps.hpp"

void DumpBoardFields(nlohmann::json&) {}
nlohmann::json DumpBoard() { return nullptr; }
bool CellScreenPoint(int, int, pp::Vec2&) { return false; }
