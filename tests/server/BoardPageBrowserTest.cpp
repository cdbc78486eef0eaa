// The boards' page as a phone shows it: a real server on loopback with a few
// ranked runs, drawn by headless Chromium at a phone's width.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ImageCompare.h"
#include "ServerHarness.h"

namespace leaderboard::testing {
namespace {

// On PATH, or where TARMAQUEST_CHROMIUM says.
std::string chromium() {
  if (const char* named = std::getenv("TARMAQUEST_CHROMIUM")) return named;
  return std::system("command -v chromium >/dev/null 2>&1") == 0 ? "chromium" : "";
}

bool near(const std::uint8_t* p, int r, int g, int b) {
  return std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8;
}

TEST(BoardPageBrowserTest, APhoneShowsTheBoardsWithinItsWidth) {
  const std::string browser = chromium();
  ASSERT_FALSE(browser.empty()) << "Chromium is not installed (the chromium package)";
  installCatalogue();
  TempFolder folder;
  ServerProcess server(
      {"--db", folder.path() + "/lb.sqlite", "--no-real-time-check", "--proof-steps", "900"});
  auto client = server.client();
  for (const char* name : {"Ann", "Bo Lindqvist-Marquez", "cy_99"}) {
    const Token daily = takeToken(client, true);
    ASSERT_EQ(submit(client, daily.token, encodeRunRecording(drivenRun(daily.seed)), name).first,
              200);
  }
  const std::string shot = folder.path() + "/phone.png";
  // The sandbox will not start as root; a player's browser keeps it. Its
  // crash database and settings cache go by HOME and XDG's folders, not by
  // --user-data-dir: they are pointed into the test's folder too.
  const std::string home = folder.path() + "/home";
  std::filesystem::create_directories(home);
  const std::string command =
      "HOME=" + home + " XDG_CONFIG_HOME=" + home + "/.config XDG_CACHE_HOME=" + home + "/.cache " +
      browser + " --headless --disable-gpu --disable-quic --no-first-run" +
      " --disable-background-networking --disable-component-update --disable-sync" +
      (geteuid() == 0 ? " --no-sandbox" : "") + " --user-data-dir=" + folder.path() +
      "/profile --hide-scrollbars --window-size=390,844 --screenshot=" + shot + " " + server.url() +
      "/ >" + folder.path() + "/chromium.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const auto picture = imgdiff::loadPicture(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 390);
  if (const char* keep = std::getenv("TARMAQUEST_KEEP_PAGE_SHOT"))
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
  // The sky on both sides of the boards' white panels, all the way down the
  // first rows: nothing runs past the phone's edge.
  int skyLeft = 0, skyRight = 0, panel = 0;
  for (int y = 100; y < 400; ++y) {
    const auto at = [&](int x) {
      return &picture->rgba[(std::size_t(y) * picture->width + x) * 4];
    };
    skyLeft += near(at(2), 0x55, 0xd3, 0xff);
    skyRight += near(at(picture->width - 3), 0x55, 0xd3, 0xff);
    panel += near(at(picture->width / 2), 255, 255, 255);
  }
  EXPECT_EQ(skyLeft, 300);
  EXPECT_EQ(skyRight, 300);
  EXPECT_GT(panel, 100);
}

}  // namespace
}  // namespace leaderboard::testing
