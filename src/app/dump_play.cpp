#include "app/dumps.hpp"

void DumpPlayFields(nlohmann::json&) {}
