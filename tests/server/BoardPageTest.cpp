/*
 * Fills a PageBoards by hand, with no server or storage, and searches the HTML that boardPage
 * returns for escaped names, the best possible score and the viewport tag.
 */
#include "BoardPage.h"

#include <gtest/gtest.h>

namespace leaderboard {
namespace {

TEST(BoardPageTest, WhatPlayersWroteIsEscaped) {
  PageBoards boards;
  boards.daily = {"2027-01-04", "", 4321, 7, ""};
  boards.dailyRows = {{"<script>alert('x')</script>", 120, 1}};
  boards.allRows = {{"Tom & \"Jerry\"", 900, 2}};
  // 54000 steps, which at 90 a second make the "10 min" looked for below.
  boards.proofSteps = 90 * 60 * 10;
  const std::string page = boardPage(boards);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("Tom &amp; &quot;Jerry&quot;"), std::string::npos);
  EXPECT_NE(page.find("a perfect driver, 10 min)</td><td class=n>4321 m"), std::string::npos)
      << "the best possible beside the players";
  EXPECT_NE(page.find("name=viewport"), std::string::npos);
}

}  // namespace
}  // namespace leaderboard
