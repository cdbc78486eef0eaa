#include "media/MediaCatalog.h"

namespace assetgen::media {

std::vector<std::string> numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i) + suffix);
  return names;
}

const std::vector<std::string>& characterNames() {
  static const std::vector<std::string> names = {
      "白バイ隊員", "ピザ屋さん", "郵便屋さん", "愚連隊員",     "ミニスカポリス",
      "そば屋さん", "かーちゃん", "ヒーロー",   "パッパーくん", "おっさん"};
  return names;
}

const std::vector<std::string>& characterEnglishNames() {
  static const std::vector<std::string> names = {
      "Motorcycle Officer", "Pizza Rider", "Postman", "Gang Rider", "Police Girl",
      "Noodle Rider",       "Mum",         "Hero",    "Papper",     "Old Man"};
  return names;
}

std::vector<std::string> frameNames() {
  std::vector<std::string> names = {"main_bg.png",
                                    "main_controller_l.png",
                                    "main_controller_r.png",
                                    "main_btn_start.png",
                                    "main_btn_kart.png",
                                    "main_btn_sound.png",
                                    "main_pause.png",
                                    "main_icon_mission.png",
                                    "main_ending_ad_frame.png",
                                    "main_text_bestscore.png",
                                    "main_icon_reward.png",
                                    "main_pager.png",
                                    "main_text_reward.png",
                                    "main_text_video.png",
                                    "main_btn_video.png",
                                    "main_btn_twitter.png",
                                    "main_btn_twitter_2.png",
                                    "main_btn_play.png",
                                    "main_btn_ranking.png",
                                    "main_btn_reward.png",
                                    "main_best_effect.png",
                                    "main_btn_select.png",
                                    "main_btn_lock.png",
                                    "main_btn_back.png"};
  for (const char* prefix : {"main_title_", "main_text_player_name_"})
    for (auto& name : numbered(prefix, 1, 10, ".png")) names.push_back(std::move(name));
  for (auto& name : numbered("main_ending_frame_", 1, 3, ".png")) names.push_back(std::move(name));
  return names;
}

std::vector<std::string> englishNameFrameNames() {
  std::vector<std::string> names;
  for (const char* prefix : {"main_title_", "main_text_player_name_"})
    for (auto& name : numbered(prefix, 1, 10, "_en.png")) names.push_back(std::move(name));
  return names;
}

std::vector<std::string> skyboxImages() {
  return {"skybox_positive_x.png", "skybox_negative_x.png", "skybox_positive_y.png",
          "skybox_negative_y.png", "skybox_positive_z.png", "skybox_negative_z.png",
          "skybox_select.png"};
}

namespace {

// Every letter the texts of both languages hold (their printf fields filled
// with digits and the characters' names).
std::string everyTextsLetters() {
  std::string letters = "0123456789";
  for (const LocalizedText& text : localizedTexts()) letters += text.english + text.japanese;
  return letters;
}

}  // namespace

const std::vector<FontAsset>& fonts() {
  // Scores, distances and counts are numbers with "m"; the count reads "3/10".
  static const std::vector<FontAsset> assets = {
      {"main_font.fnt", "0123456789m"},         {"main_mission_font.fnt", "0123456789m"},
      {"select_font.fnt", "0123456789/"},       {"result_font.fnt", "0123456789m"},
      {"result_score_font.fnt", "0123456789m"}, {kTextFont, everyTextsLetters()},
  };
  return assets;
}

const std::vector<SoundAsset>& sounds() {
  using enum SoundKind;
  static const std::vector<SoundAsset> assets = {
      {"BGM_InGame_1.mp3", Music, 24.0},
      {"BGM_InGame_2.mp3", Music, 26.0},
      {"BGM_InGame_3.mp3", Music, 28.0},
      {"BGM_InGame_4.mp3", Music, 22.5},
      {"BGM_InGame_5.mp3", Music, 30.0},
      {"BGM_InGame_6.mp3", Music, 25.0},
      {"BGM_InGame_7.mp3", Music, 32.0},
      {"BGM_InGame_8.mp3", Music, 27.0},
      {"BGM_Clear.mp3", Music, 20.0},
      {"BGM_Select.mp3", Music, 32.0},
      {"SE_Enter.mp3", Effect, 0.16},
      {"SE_Select.mp3", Effect, 0.22},
      {"SE_Walk.mp3", Effect, 0.5},
      {"SE_Die.mp3", Effect, 1.4},
      {"SE_Peace.mp3", Effect, 1.0},
      {"SE_BestRecord.mp3", Effect, 1.8},
      {"SE_Pause.mp3", Effect, 0.25},
      {"SE_Horn.mp3", Effect, 0.6},
      {"SE_Start.mp3", Effect, 1.6},
      // The engine loops replay every interval, so each lasts exactly one interval.
      {"SE_Bike.mp3", Effect, 5.027},
      {"SE_Turn.mp3", Effect, 2.866},
      {"SE_BicycleStart.mp3", Effect, 1.1},
      {"SE_BicycleStraight.mp3", Effect, 11.99},
      {"SE_BicycleTurn.mp3", Effect, 5.25},
      {"SE_Siren.mp3", Effect, 2.0},
      {"SE_Car.mp3", Effect, 0.6},
      {"SE_Fire.mp3", Effect, 2.5},
      {"SE_Score.mp3", Effect, 0.7},
      {"SE_Present.mp3", Effect, 3.2},
      {"SE_Fanfare.mp3", Effect, 2.6},
      {"SE_Gang.mp3", Effect, 1.3},
      {"SE_Bell.mp3", Effect, 0.9},
      {"SE_Hero.mp3", Effect, 1.3},
      {"SE_Telepathy.mp3", Effect, 1.4},
      {"SE_Coin.mp3", Effect, 0.55},
      {"SE_CountDown_1.mp3", Effect, 0.3},
      {"SE_CountDown_2.mp3", Effect, 0.7},
  };
  return assets;
}

std::vector<std::string> stringsFiles() {
  return {"en.lproj/Localizable.strings", "ja.lproj/Localizable.strings"};
}

const std::vector<LocalizedText>& localizedTexts() {
  static const std::vector<LocalizedText> texts = [] {
    std::vector<LocalizedText> list = {
        {"app_title", "Tarmaquest", "タルマクエスト"},
        {"share_score", "I drove %d m!! Android game: %s #%s",
         "%dm走破！！ Android アプリゲーム「%s」 #%s"},
        {"share_reward", "I got %s!! Android game: %s #%s",
         "%sゲット！！ Android アプリゲーム「%s」 #%s"},
        {"unlock_distance", "Reach %dm to unlock", "%dm 走ると解放"},
        {"best_score", "Best", "ベスト"},
        {"continue_video", "Watch a video to continue", "動画を見てコンティニュー"},
        {"video_seconds_left", "%d s left", "あと%d秒"},
        {"video_close", "Close", "閉じる"},
        {"next_rider", "Next rider", "次のキャラクター"},
        {"key_hint", "← → steer · Space start · P pause · F11 fullscreen",
         "← → ハンドル · Space スタート · P ポーズ · F11 全画面"},
    };
    for (int i = 0; i < 10; ++i)
      list.push_back({"player_name_" + std::to_string(i + 1), characterEnglishNames()[i],
                      characterNames()[i]});
    return list;
  }();
  return texts;
}

}  // namespace assetgen::media
