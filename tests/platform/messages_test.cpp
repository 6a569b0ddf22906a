// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
// Named messages: every handler of the target, at once, with the argument fitted.
#include <gtest/gtest.h>

#include "platform/probe.hpp"
#include "support/test_engine.hpp"

namespace {

using pp::MessageArg;
using pp::test::TestEngine;

// Handlers are members of components and cannot see the fixture, so they record through this
// pointer. It is set only between SetUp and TearDown; a handler run at another time would
// dereference null.
std::vector<std::string>* g_calls = nullptr;

struct Board : pp::Behaviour {
  std::string id = "board";
  void Start1() { g_calls->push_back(id + ".Start1"); }
  void Seled(std::string name) { g_calls->push_back(id + ".Seled " + name); }
  void Count(int n) { g_calls->push_back(id + ".Count " + std::to_string(n)); }
  void Wait(float s) { g_calls->push_back(id + ".Wait " + std::to_string(s)); }
  void Line(pp::Vec3 p) { g_calls->push_back(id + ".Line " + std::to_string(p.x)); }
  // The name in the table is what SendMessage looks up, and it need not match the method:
  // "SeledObject" runs Seled and "SetLine0" runs Line.
  static constexpr pp::MessageEntry kMessages[] = {
      pp::Handle<&Board::Start1>("Start1"), pp::Handle<&Board::Seled>("SeledObject"),
      pp::Handle<&Board::Count>("Count"),   pp::Handle<&Board::Wait>("Wait"),
      pp::Handle<&Board::Line>("SetLine0"),
  };
  // The span points into a static array, so it stays valid however long the caller keeps it.
  std::span<const pp::MessageEntry> Messages() const override { return kMessages; }
};

struct Cards : pp::Behaviour {
  void Start1() { g_calls->push_back("cards.Start1"); }
  static constexpr pp::MessageEntry kMessages[] = {pp::Handle<&Cards::Start1>("Start1")};
  std::span<const pp::MessageEntry> Messages() const override { return kMessages; }
};

class MessagesTest : public testing::Test {
 protected:
  void SetUp() override { g_calls = &calls_; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls_;
  // Declared after calls_, so the engine and its components are destroyed first, while the vector
  // still exists.
  TestEngine t_;
};

TEST_F(MessagesTest, EveryHandlerOfTheTargetRunsAtOnceInAttachOrder) {
  pp::GameObject& scripts = t_.world().CreateObject("Scripts");
  scripts.AddComponent<Board>();
  scripts.AddComponent<pp::Behaviour>();  // handles nothing
  scripts.AddComponent<Cards>();
  // A second Board on the same object gets its own call; the changed id tells the two apart in the
  // recorded order.
  scripts.AddComponent<Board>().id = "board2";
  // No frame runs between the send and the check, so the handlers must have finished by the time
  // SendMessage returns.
  pp::SendMessage(&scripts, "Start1");
  EXPECT_EQ(calls_, (std::vector<std::string>{"board.Start1", "cards.Start1", "board2.Start1"}));
}

TEST_F(MessagesTest, ArgumentsAreFittedToTheHandler) {
  pp::GameObject& scripts = t_.world().CreateObject("Scripts");
  scripts.AddComponent<Board>();
  struct Case {
    const char* message;
    MessageArg arg;
    const char* call;  // empty: dropped with this error line
    const char* error = "";
  };
  // Start1 takes no parameter, so whatever argument comes along is ignored. An int is widened for
  // a float handler: 2 arrives as 2.0 and std::to_string prints "2.000000". Other mismatches, such
  // as a string for an int, drop the message, and so does a missing argument where one is needed.
  for (const Case& c :
       {Case{"Start1", std::string(""), "board.Start1"}, Case{"Start1", 5, "board.Start1"},
        Case{"SeledObject", std::string("MJ:3:1:2"), "board.Seled MJ:3:1:2"},
        Case{"Count", 7, "board.Count 7"}, Case{"Wait", 2, "board.Wait 2.000000"},
        Case{"Wait", 0.5f, "board.Wait 0.500000"},
        Case{"SetLine0", pp::Vec3(1.5f, 0, 0), "board.Line 1.500000"},
        Case{"Count", std::string("x"), "",
             "message \"Count\" to Scripts carries string but its handler takes int; "
             "message dropped"},
        Case{"Wait", MessageArg{}, "",
             "message \"Wait\" to Scripts carries nothing but its handler takes float; "
             "message dropped"},
        Case{"SeledObject", pp::Vec3(1, 2, 3), "",
             "message \"SeledObject\" to Scripts carries position but its handler takes "
             "string; message dropped"}}) {
    SCOPED_TRACE(c.message);
    calls_.clear();
    // The log is cleared for each case so that the size check below counts the lines of this send
    // alone.
    t_.ClearLog();
    pp::SendMessage(&scripts, c.message, c.arg);
    if (*c.call) {
      EXPECT_EQ(calls_, std::vector<std::string>{c.call});
      EXPECT_TRUE(t_.log().empty());
    } else {
      EXPECT_TRUE(calls_.empty());
      ASSERT_EQ(t_.log().size(), 1u);
      EXPECT_TRUE(t_.log()[0].error);
      EXPECT_EQ(t_.log()[0].text, c.error);
    }
  }
}

TEST_F(MessagesTest, InactiveTargetsStillReceiveAndNobodyHandlingIsSilent) {
  pp::GameObject& scripts = t_.world().CreateObject("Scripts");
  // The behaviour is disabled and its object inactive, so neither state may hold a message back.
  scripts.AddComponent<Board>().enabled = false;
  scripts.SetActive(false);
  pp::SendMessage(&scripts, "Start1");
  // Unlike an argument of the wrong type, a name that no component handles logs nothing, and
  // neither does an empty or dead target.
  pp::SendMessage(&scripts, "NoSuchMessage", 3);
  pp::SendMessage(pp::ObjectRef(), "Start1");
  pp::ObjectRef gone(&t_.world().CreateObject("Gone"));
  t_.world().Destroy(gone.Get());
  // The destroy takes effect when the frame ends; without this frame `gone` would still resolve to
  // a live object.
  t_.Frames(1);
  pp::SendMessage(gone, "Start1");
  EXPECT_EQ(calls_, std::vector<std::string>{"board.Start1"});
  EXPECT_TRUE(t_.log().empty());
}

}  // namespace
