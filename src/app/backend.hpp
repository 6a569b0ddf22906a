// Picks the backend the command line asks for.
#pragma once

#include <memory>

#include "app/options.hpp"
#include "platform/engine.hpp"

namespace app {

// The headless backend for --headless, else the window. Null, with a line on
// stderr, when the window cannot open (or this build has none).
std::unique_ptr<pp::Backend> MakeBackend(const Options& options);

}  // namespace app
