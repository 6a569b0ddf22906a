// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// pairpath: parse the command line, pick the backend, run, shut down.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/autoplay.hpp"
#include "app/backend.hpp"
#include "app/exit_status.hpp"
#include "app/options.hpp"
#include "app/script.hpp"
#include "platform/engine.hpp"
#include "platform/quit_signals.hpp"
#include "scenes/scenes.hpp"
#include "state/shared_names.hpp"
#include "state/shared_state.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_loop.hpp"
#endif

#ifdef __EMSCRIPTEN__
// The browser runs the frames; this never returns, and main's frame (the
// engine) stays alive. A test page drives the scripted mode's commands.
[[noreturn]] void RunInPage(pp::Engine& engine) {
  if (pp::web::TestPage()) {
    static std::ostringstream out, err;
    static app::ScriptedMode scripted(engine, out, err);
    static int number = 0;
    pp::web::SetScriptHook([](std::string_view line) {
      scripted.RunLine(++number, line);
      std::string said = out.str() + err.str();
      out.str(""), err.str("");
      return said;
    });
  }
  pp::web::RunMainLoop(engine);
  __builtin_unreachable();
}
#endif

int main(int argc, char** argv) {
  // ---- parse the command line ------------------------------------------------
  const app::ParsedCommandLine commandLine = app::ParseCommandLine(argc, argv);
  switch (commandLine.action) {
    case app::CommandLineAction::kHelp:
    case app::CommandLineAction::kVersion:
      std::cout << (commandLine.action == app::CommandLineAction::kHelp ? app::UsageText()
                                                                        : app::VersionText())
                << std::flush;
      if (std::cout) return app::kExitOk;
      std::cerr << "pairpath: the text could not be written (" << std::strerror(errno) << ")\n";
      return app::kExitOutputLost;
    case app::CommandLineAction::kError:
      std::cerr << "pairpath: " << commandLine.error << "\n\n" << app::UsageText();
      return app::kExitBadInput;
    case app::CommandLineAction::kRun:
      break;
  }
  const app::Options& options = commandLine.options;

  if (options.adAppId || options.adBannerId || options.adInterstitialId)
    ConfigureAdIds(options.adAppId.value_or(kDefaultAdAppId),
                   options.adBannerId.value_or(kDefaultAdBannerId),
                   options.adInterstitialId.value_or(kDefaultAdInterstitialId));

  // From here on a signal that asks the game to leave is honoured as closing
  // the window is (the window's own close, SIGTERM and SIGINT alike). Opening
  // a script or a screenshot that is a FIFO waits for its other end; a signal
  // meanwhile interrupts that wait and leaves with nothing started.
  pp::InstallQuitSignals();

  // A script that cannot be read stops us before anything starts.
  std::ifstream scriptFile;
  std::istream* script = nullptr;
  if (options.scriptFile == "-") {
    script = &std::cin;
  } else if (!options.scriptFile.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(options.scriptFile, ec)) {
      std::cerr << "pairpath: the script " << options.scriptFile << " is a directory\n";
      return app::kExitBadInput;
    }
    scriptFile.open(options.scriptFile);
    if (!scriptFile && pp::QuitSignalReceived() != 0) return app::kExitOk;
    if (!scriptFile) {
      std::cerr << "pairpath: cannot read the script " << options.scriptFile << "\n";
      return app::kExitBadInput;
    }
    script = &scriptFile;
  }
  // A screenshot that could never be written is said before the game runs.
  if (!options.screenshotFile.empty()) {
    std::string why;
    if (!app::CanWriteFile(options.screenshotFile, why)) {
      if (pp::QuitSignalReceived() != 0) return app::kExitOk;
      std::cerr << "pairpath: cannot write the screenshot " << options.screenshotFile << ": " << why
                << "\n";
      return app::kExitCannotStart;
    }
  }

  // ---- one game per data directory ----------------------------------------------
#ifdef __EMSCRIPTEN__
  const std::string dataDir = pp::web::kDataDir;
#else
  const std::string dataDir =
      options.dataDir.empty() ? pp::Prefs::DefaultDataDir() : options.dataDir;
#endif
  pp::DataDirLock::Outcome locked = pp::DataDirLock::Outcome::kNoDirectory;
  const std::unique_ptr<pp::DataDirLock> lock =
      dataDir.empty() ? nullptr : pp::DataDirLock::Take(dataDir, locked);
  if (locked == pp::DataDirLock::Outcome::kHeldElsewhere) {
    app::ReportStartFault(options, "the game is already running on " + dataDir +
                                       "; only one copy can use it at a time");
    return app::kExitCannotStart;
  }

  // ---- pick the backend --------------------------------------------------------
  std::unique_ptr<pp::Backend> backend = app::MakeBackend(options);
  if (!backend) return app::kExitCannotStart;

  // ---- run -------------------------------------------------------------------
  std::unique_ptr<pp::Prefs> prefs =
      dataDir.empty() ? pp::Prefs::NotSaving("no home directory was found for the saved game")
                      : pp::Prefs::OpenFile(dataDir);
#ifdef __EMSCRIPTEN__
  // The page tells the player itself, above the game, where it covers none
  // of the game's buttons and can be dismissed.
  const bool pageTellsPlayer = !pp::web::StorageAvailable();
  if (pageTellsPlayer) prefs = pp::Prefs::NotSaving("this browser keeps no storage for the page");
#endif
  pp::Engine engine(std::move(backend), std::move(prefs), app::DefaultSeed(options));
#ifdef __EMSCRIPTEN__
  engine.SetSavingNoticeShown(!pageTellsPlayer);
#endif
  engine.SetMuted(options.mute);
  // Without a script stdout carries no answers, so it may say that the log
  // has lost its stderr; a script's stdout holds its dumps alone (its
  // `dump log` has that line).
  if (!script) engine.SetLogFallback(&std::cout);
  if (options.adsPreview) engine.SetAdService(pp::MakeLocalAdService(true));
  // The scripted mode listens to the log before the game's content exists.
  std::optional<app::ScriptedMode> scripted;
  if (script) scripted.emplace(engine, std::cout, std::cerr);
  std::optional<app::AutoplaySession> autoplay;
  if (options.autoplay) {
    const int runs = options.runs >= 0 ? options.runs : options.headless ? 1 : 0;
    autoplay.emplace(engine, app::AutoplayConfig{.seed = app::DefaultSeed(options), .runs = runs});
  }
  RegisterGameContent(engine);
  app::StartDealIfAsked(options);
  engine.world().LoadSceneNow(scene_names::kStart);

  int status = 0;
  if (scripted) {
    status = scripted->Run(*script);
  } else if (autoplay) {
    status = autoplay->Run(options.frames, std::cout);
  } else if (options.frames > 0) {
    for (int i = 0; i < options.frames && engine.RunFrame(); ++i) {
    }
    engine.Quit();
  } else {
#ifdef __EMSCRIPTEN__
    RunInPage(engine);
#endif
    engine.Run();
  }

  // The backend closes now (a scripted screenshot is saved as it closes), so
  // that a screenshot that could not be written fails the run.
  engine.Quit();
  engine.backend().Shutdown();
  if (status == 0 && !engine.backend().Succeeded()) status = app::kExitCannotStart;
  // Progress that never reached the file was reported when the game quit.
  if (status == 0 && engine.prefs().unsavedChanges()) status = app::kExitUnsaved;

  // ---- shut down: the engine commits the prefs and closes the backend --------
  return status;
}
