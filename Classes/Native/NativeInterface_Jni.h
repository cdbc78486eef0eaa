#pragma once
// The bridge functions: plain exported functions, each calling one static
// method of the host activity class. Texts are UTF-8.

// Slash-separated, as the host's class lookup takes it.
inline constexpr const char* kHostActivityClass = "jp/fenwic/Tarmaquest/Tarmaquest";

extern "C" {
void launchUrlJNI(const char* url);
void launchTwitterJNI(const char* text);
void launchTwitterWithImageJNI(const char* text, const char* imagePath);
void launchReviewJNI();
void showIconAdJNI(int placement);
void showAdSplashJNI(int kind);
void showAdSplashEndingJNI(int kind);
void rankingAllLeaderBoardJNI();
void rankingLeaderBoardJNI(int board);
void rankingReportScoreJNI(int score, int board);
void rankingReportAchievementJNI(int achievement);
void sendStartTrackingJNI(int value);
void sendClearTrackingJNI(int value);
}
