#include "Common/PrivateUserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "ScratchStore.h"
#include "engine/base/Log.h"

namespace {

using P = PrivateUserDefault;

std::string testName() {
  return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

TEST(PrivateUserDefault, FreshStoreReadsAFreshInstallation) {
  ScratchStore scratch(testName());
  EXPECT_TRUE(P::getSound());
  EXPECT_EQ(P::getPlayerType(), 1);
  EXPECT_EQ(P::getBestScore(), 0);
  EXPECT_EQ(P::getGameTrials(), 0);
  EXPECT_EQ(P::getMissionDone(), 0);
  EXPECT_EQ(P::getUUID(), "");
  EXPECT_FALSE(P::getInitialLaunch());
  EXPECT_FALSE(P::getInitialPlay());
  // Character 0 does not exist, but falls on the unlocked side of the rule.
  EXPECT_TRUE(P::getPlayerUnlocked(0));
  EXPECT_TRUE(P::getPlayerUnlocked(1));
  for (int n = 2; n <= 10; ++n) EXPECT_FALSE(P::getPlayerUnlocked(n)) << "character " << n;
}

TEST(PrivateUserDefault, ASavedCharacterOutsideTheTenReadsAsTheFirstSaidOnce) {
  ScratchStore scratch(testName());
  for (const int saved : {0, -1, 11, 99, 5}) {
    SCOPED_TRACE(saved);
    scratch.store().setInt(P::getKeyName("PlayerType"), saved);
    engine::LogCapture capture;
    const int read = P::getPlayerType();
    EXPECT_EQ(P::getPlayerType(), read);
    const bool valid = saved >= 1 && saved <= 10;
    EXPECT_EQ(read, valid ? saved : 1);
    ASSERT_EQ(capture.lines().size(), valid ? 0u : 1u) << testing::PrintToString(capture.lines());
    EXPECT_EQ(capture.contains("Tarmaquest_PlayerType holds character"), !valid);
  }
}

TEST(PrivateUserDefault, KeyNamesCarryTheProductPrefix) {
  EXPECT_EQ(P::getKeyName("Sound"), "Tarmaquest_Sound");
  EXPECT_EQ(P::getKeyName("PlayerUnlocked_%d", 3), "Tarmaquest_PlayerUnlocked_3");
  EXPECT_EQ(P::getKeyName("PlayerUnlocked_%d", 10), "Tarmaquest_PlayerUnlocked_10");
}

// Each accessor pair against its stored name: what the setter writes lands under
// that name, and what is stored under that name is what the getter reads. Both
// values of a flag are tried, so a getter that reads a neighbour's key shows.
TEST(PrivateUserDefault, AccessorsUseTheirStoredNames) {
  ScratchStore scratch(testName());
  auto& store = scratch.store();
  enum class Kind { Bool, Int };
  struct Case {
    const char* name;
    Kind kind;
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const Case cases[] = {
      {"Tarmaquest_InitialLaunch", Kind::Bool, [](int v) { P::setInitialLaunch(v); },
       [] { return int{P::getInitialLaunch()}; }},
      {"Tarmaquest_Sound", Kind::Bool, [](int v) { P::setSound(v); },
       [] { return int{P::getSound()}; }},
      {"Tarmaquest_InitialPlay", Kind::Bool, [](int v) { P::setInitialPlay(v); },
       [] { return int{P::getInitialPlay()}; }},
      {"Tarmaquest_PlayerUnlocked_1", Kind::Bool, [](int v) { P::setPlayerUnlocked(1, v); },
       [] { return int{P::getPlayerUnlocked(1)}; }},
      {"Tarmaquest_PlayerUnlocked_3", Kind::Bool, [](int v) { P::setPlayerUnlocked(3, v); },
       [] { return int{P::getPlayerUnlocked(3)}; }},
      {"Tarmaquest_PlayerUnlocked_10", Kind::Bool, [](int v) { P::setPlayerUnlocked(10, v); },
       [] { return int{P::getPlayerUnlocked(10)}; }},
      {"Tarmaquest_GameTrials", Kind::Int, P::setGameTrials, P::getGameTrials},
      {"Tarmaquest_BestScore", Kind::Int, P::setBestScore, P::getBestScore},
      {"Tarmaquest_PlayerType", Kind::Int, P::setPlayerType, P::getPlayerType},
      {"Tarmaquest_MissionDone", Kind::Int, P::setMissionDone, P::getMissionDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool isBool = c.kind == Kind::Bool;
    const std::vector<int> values =
        isBool ? std::vector<int>{1, 0} : std::vector<int>{7, 3};  // characters too
    for (const int v : values) {
      c.set(v);
      EXPECT_EQ(isBool ? int{store.getBool(c.name, !v)} : store.getInt(c.name, -1), v);
    }
    for (const int v : values) {
      isBool ? store.setBool(c.name, v) : store.setInt(c.name, v);
      EXPECT_EQ(c.get(), v);
    }
  }
  P::setUUID("id-1");
  EXPECT_EQ(store.getString("Tarmaquest_personaIdentifier"), "id-1");
  store.setString("Tarmaquest_personaIdentifier", "id-2");
  EXPECT_EQ(P::getUUID(), "id-2");
}

TEST(PrivateUserDefault, GenericValuesRoundTripWithTheirDefaults) {
  ScratchStore scratch(testName());
  // A string literal default is a string, not the bool a pointer would convert to.
  EXPECT_EQ(P::getValue("absent", "fallback"), "fallback");
  EXPECT_EQ(P::getValue("absent", 2.5f), 2.5f);
  P::setValue("text", "written");
  P::setValue("number", 0.25f);
  P::setValue("count", -3);
  P::setValue("flag", true);
  EXPECT_EQ(P::getValue("text", ""), "written");
  EXPECT_EQ(P::getValue("number", 0.0f), 0.25f);
  EXPECT_EQ(P::getValue("count", 0), -3);
  EXPECT_TRUE(P::getValue("flag", false));
}

// The child sets its values and is killed the moment the last setter returns;
// the parent's next launch (a fresh open of the same file) finds all of them.
TEST(PrivateUserDefault, AValueSetSurvivesAKillRightAfterTheCall) {
  ScratchStore scratch(testName(), /*openNow=*/false);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::SettingsStore store(scratch.path());
    PrivateUserDefault::setStore(&store);
    P::setBestScore(4321);
    P::setPlayerUnlocked(10, true);
    P::setSound(false);
    ::kill(::getpid(), SIGKILL);
    ::_exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  scratch.open();
  EXPECT_EQ(P::getBestScore(), 4321);
  EXPECT_TRUE(P::getPlayerUnlocked(10));
  EXPECT_FALSE(P::getSound());
}

}  // namespace
