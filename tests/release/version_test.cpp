// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// The version is written once (the project version, state/version.hpp) and
// every file of a release that repeats it agrees with it: --version, the
// metainfo's releases, NEWS.md, debian/changelog and the manual page. The
// manual page also names every option --help lists, every key of the help's
// table and every exit status the README's table gives.

// GCC 12 takes a std::function inside <regex> for maybe uninitialized under
// the sanitizers: a false alarm, and an error with -Werror.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "look/help_text.hpp"
#include "state/version.hpp"
#include "support/child_process.hpp"

namespace {

const std::string kVersion(version::kVersion);

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Source(const char* path) {
  return Read(std::filesystem::path(PAIRPATH_SOURCE_DIR) / path);
}

// The manual page as the build wrote it, beside the program.
std::string ManPage() {
  return Read(std::filesystem::path(PAIRPATH_BINARY).parent_path() / "pairpath.6");
}

// Every match of `pattern`'s first group (and second, when it has one).
std::vector<std::pair<std::string, std::string>> All(const std::string& text,
                                                     const std::string& pattern) {
  std::vector<std::pair<std::string, std::string>> found;
  const std::regex re(pattern, std::regex::multiline);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.emplace_back((*it)[1].str(), it->size() > 2 ? (*it)[2].str() : "");
  return found;
}

std::set<std::string> Firsts(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::set<std::string> firsts;
  for (const auto& p : pairs) firsts.insert(p.first);
  return firsts;
}

// "--size", "--data-dir", ... as a text names them (a man page escapes "-" as "\-").
std::set<std::string> Options(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  return Firsts(All(text, R"((--[a-z][a-z-]*[a-z]))"));
}

TEST(Version, IsAReleaseNumber) {
  EXPECT_TRUE(std::regex_match(kVersion, std::regex(R"(\d+\.\d+\.\d+)"))) << kVersion;
}

TEST(Version, EveryFileThatNamesItAgrees) {
  const auto run = pp::test::RunGame({"--version"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "pairpath " + kVersion + "\n");

  const auto releases = All(Source("data/io.github.pairpath.PairPath.metainfo.xml"),
                            R"re(<release version="([^"]+)" date="([^"]+)")re");
  ASSERT_FALSE(releases.empty()) << "the metainfo lists no <release>";
  EXPECT_EQ(releases.front().first, kVersion) << "the metainfo's newest release";

  const auto news = All(Source("NEWS.md"), R"(^## (\S+) \((\d{4}-\d\d-\d\d)\)$)");
  ASSERT_FALSE(news.empty()) << "NEWS.md has no '## VERSION (DATE)' heading";
  EXPECT_EQ(news.front().first, kVersion) << "NEWS.md's newest release";
  EXPECT_EQ(news, releases) << "NEWS.md and the metainfo list other releases or dates";

  const auto changelog = All(Source("debian/changelog"), R"(^pairpath \(([^)-]+)-[^)]+\) )");
  ASSERT_FALSE(changelog.empty()) << "debian/changelog names no pairpath (VERSION-REVISION)";
  EXPECT_EQ(changelog.front().first, kVersion) << "debian/changelog's newest entry";

  const auto title = All(ManPage(), R"re(^\.TH PAIRPATH 6 "([^"]+)" "Pair Path ([^"]+)")re");
  ASSERT_EQ(title.size(), 1u) << "the manual page has no .TH line";
  EXPECT_EQ(title.front(), std::make_pair(releases.front().second, kVersion))
      << "the manual page's date and version";
}

TEST(Version, ReleasesRunNewestFirstWithADescriptionEach) {
  const std::string metainfo = Source("data/io.github.pairpath.PairPath.metainfo.xml");
  const auto releases = All(metainfo, R"re(<release version="[^"]+" date="([^"]+)")re");
  for (size_t i = 0; i + 1 < releases.size(); ++i)
    EXPECT_GT(releases[i].first, releases[i + 1].first) << "release " << i << " is not newer";
  const auto described =
      All(metainfo, R"re(<release version="([^"]+)"[^>]*>\s*<description>\s*<p>)re");
  EXPECT_EQ(described.size(), releases.size()) << "a release without its few lines";
}

TEST(ManPage, NamesEveryOptionKeyAndExitStatus) {
  const std::string page = ManPage();
  EXPECT_EQ(Options(page), Options(pp::test::RunGame({"--help"}, "").out))
      << "data/pairpath.6.in and --help name other options";

  // Each key of the help's table ("Arrows, Tab", "H  R  P") is set in bold
  // in the page's KEYS section.
  const size_t keysAt = page.find(".SH KEYS");
  const std::string keys = page.substr(keysAt, page.find(".SH FILES") - keysAt);
  for (const look::KeyHelp& k : look::kKeyHelp) {
    std::istringstream names(std::regex_replace(k.keys, std::regex(","), " "));
    for (std::string name; names >> name;) {
      const std::string literal =
          std::regex_replace(name, std::regex(R"([.^$|()[\]{}*+?\\])"), R"(\$&)");
      const std::regex bold("^\\.BR? (.*[ \"])?" + literal + "([ \",]|$)", std::regex::multiline);
      EXPECT_TRUE(std::regex_search(keys, bold))
          << "data/pairpath.6.in has no key " << name << " in its KEYS";
    }
  }

  const std::string readme = Source("README.md");
  const auto table = readme.substr(readme.find("## Exit statuses"));
  const std::string statuses = page.substr(page.find(".SH EXIT STATUS"));
  EXPECT_EQ(Firsts(All(statuses.substr(0, statuses.find(".SH", 1)), R"(^\.B (\d+)$)")),
            Firsts(All(table, R"(^\| (\d+) \|)")))
      << "data/pairpath.6.in and the README's table list other exit statuses";
}

}  // namespace
