#pragma once
// The names of every file the game asks for by name, and the texts it keeps in
// more than one place. The game reads them from here, the asset generator makes
// exactly these files, and the tests check one against the other: a name
// lives nowhere else. Names only, so anything may include it.

#include <array>
#include <string>
#include <string_view>

namespace AssetNames {

// The game's title: the window's, and the strings files' "app_title" that the
// share texts quote.
inline constexpr const char* kTitle = "Tarmaquest";
inline constexpr const char* kTitleJapanese = "タルマクエスト";

// The best run's screenshot in the data folder, which the share text attaches.
inline constexpr const char* kBestScreenshot = "screenshot_best.jpg";

// Folders under the asset root, added as search paths at start-up.
inline constexpr const char* kFontsFolder = "fonts";
inline constexpr const char* kImagesFolder = "images";
inline constexpr const char* kSoundsFolder = "sounds";
inline constexpr const char* kModelsFolder = "models";
inline constexpr std::array kSearchPaths = {kFontsFolder, kImagesFolder, kSoundsFolder,
                                            kModelsFolder};

// A model's file and its texture's, by the model's name ("road_1_1":
// "road_1_1.c3b" and "road_1_1_uv.png"), in the models folder.
inline std::string modelFile(std::string_view model) {
  return std::string(model) + ".c3b";
}
inline std::string modelTexture(std::string_view model) {
  return std::string(model) + "_uv.png";
}

// The sprite atlas of every screen, and the riders' English names, an atlas of
// their own that only an English game loads.
inline constexpr const char* kAtlasFile = "main_gameimage.plist";
inline constexpr const char* kAtlasTexture = "main_gameimage.png";
inline constexpr const char* kEnglishNamesAtlasFile = "names_en.plist";
inline constexpr const char* kEnglishNamesAtlasTexture = "names_en.png";
// The desktop window's icon: the atlas's car button as a file of its own.
inline constexpr const char* kWindowIcon = "window_icon.png";

// The atlas's sprite frames.
namespace Frame {
inline constexpr const char* kBg = "main_bg.png";
inline constexpr const char* kControllerL = "main_controller_l.png";
inline constexpr const char* kControllerR = "main_controller_r.png";
inline constexpr const char* kBtnStart = "main_btn_start.png";
inline constexpr const char* kBtnKart = "main_btn_kart.png";
inline constexpr const char* kBtnSound = "main_btn_sound.png";
inline constexpr const char* kPause = "main_pause.png";
inline constexpr const char* kIconMission = "main_icon_mission.png";
inline constexpr const char* kEndingAdFrame = "main_ending_ad_frame.png";
inline constexpr const char* kTextBestscore = "main_text_bestscore.png";
inline constexpr const char* kIconReward = "main_icon_reward.png";
inline constexpr const char* kPager = "main_pager.png";
inline constexpr const char* kTextReward = "main_text_reward.png";
inline constexpr const char* kTextVideo = "main_text_video.png";
inline constexpr const char* kBtnVideo = "main_btn_video.png";
inline constexpr const char* kBtnTwitter = "main_btn_twitter.png";
inline constexpr const char* kBtnTwitter2 = "main_btn_twitter_2.png";
inline constexpr const char* kBtnPlay = "main_btn_play.png";
inline constexpr const char* kBtnRanking = "main_btn_ranking.png";
inline constexpr const char* kBtnReward = "main_btn_reward.png";
inline constexpr const char* kBestEffect = "main_best_effect.png";
inline constexpr const char* kBtnSelect = "main_btn_select.png";
inline constexpr const char* kBtnLock = "main_btn_lock.png";
inline constexpr const char* kBtnBack = "main_btn_back.png";
// Frames of one a character or a card: prefix + n + the language's suffix.
inline constexpr const char* kTitlePrefix = "main_title_";
inline constexpr const char* kPlayerNamePrefix = "main_text_player_name_";
inline constexpr const char* kEndingFramePrefix = "main_ending_frame_";
}  // namespace Frame
inline constexpr std::array kFrames = {Frame::kBg,
                                       Frame::kControllerL,
                                       Frame::kControllerR,
                                       Frame::kBtnStart,
                                       Frame::kBtnKart,
                                       Frame::kBtnSound,
                                       Frame::kPause,
                                       Frame::kIconMission,
                                       Frame::kEndingAdFrame,
                                       Frame::kTextBestscore,
                                       Frame::kIconReward,
                                       Frame::kPager,
                                       Frame::kTextReward,
                                       Frame::kTextVideo,
                                       Frame::kBtnVideo,
                                       Frame::kBtnTwitter,
                                       Frame::kBtnTwitter2,
                                       Frame::kBtnPlay,
                                       Frame::kBtnRanking,
                                       Frame::kBtnReward,
                                       Frame::kBestEffect,
                                       Frame::kBtnSelect,
                                       Frame::kBtnLock,
                                       Frame::kBtnBack};
inline constexpr const char* kWindowIconFrame = Frame::kBtnKart;
inline constexpr int kCharacters = 10;  // main_title_1 ... main_title_10
inline constexpr int kEndingFrames = 3;

// A numbered frame ("main_ending_frame_2.png"); the riders' titles and name
// plates are pictures of words, so an English game asks for their "_en.png".
inline constexpr const char* kFrameSuffix = ".png";
inline constexpr const char* kEnglishFrameSuffix = "_en.png";
inline std::string numberedFrame(const char* prefix, int n, const char* suffix = kFrameSuffix) {
  return prefix + std::to_string(n) + suffix;
}

// The sky: the driving screen's six faces, and the select screen's one.
inline constexpr std::array kSkyFaces = {"skybox_positive_x.png", "skybox_negative_x.png",
                                         "skybox_positive_y.png", "skybox_negative_y.png",
                                         "skybox_positive_z.png", "skybox_negative_z.png"};
inline constexpr const char* kSelectSky = "skybox_select.png";

// Bitmap fonts.
namespace Font {
inline constexpr const char* kMain = "main_font.fnt";
inline constexpr const char* kMission = "main_mission_font.fnt";
inline constexpr const char* kSelect = "select_font.fnt";
inline constexpr const char* kResult = "result_font.fnt";
inline constexpr const char* kResultScore = "result_score_font.fnt";
inline constexpr const char* kText = "text_font.fnt";  // the screens' words, either language
}  // namespace Font

// Each language's texts: <folder>/Localizable.strings on the search paths.
inline constexpr const char* kStringsFile = "Localizable.strings";
inline constexpr const char* kEnglishFolder = "en.lproj";
inline constexpr const char* kJapaneseFolder = "ja.lproj";

namespace Music {
inline constexpr const char* kInGame1 = "BGM_InGame_1.mp3";
inline constexpr const char* kInGame2 = "BGM_InGame_2.mp3";
inline constexpr const char* kInGame3 = "BGM_InGame_3.mp3";
inline constexpr const char* kInGame4 = "BGM_InGame_4.mp3";
inline constexpr const char* kInGame5 = "BGM_InGame_5.mp3";
inline constexpr const char* kInGame6 = "BGM_InGame_6.mp3";
inline constexpr const char* kInGame7 = "BGM_InGame_7.mp3";
inline constexpr const char* kInGame8 = "BGM_InGame_8.mp3";
inline constexpr const char* kClear = "BGM_Clear.mp3";
inline constexpr const char* kSelect = "BGM_Select.mp3";
}  // namespace Music

namespace Effect {
inline constexpr const char* kEnter = "SE_Enter.mp3";
inline constexpr const char* kSelect = "SE_Select.mp3";
inline constexpr const char* kWalk = "SE_Walk.mp3";
inline constexpr const char* kDie = "SE_Die.mp3";
inline constexpr const char* kPeace = "SE_Peace.mp3";
inline constexpr const char* kBestRecord = "SE_BestRecord.mp3";
inline constexpr const char* kPause = "SE_Pause.mp3";
inline constexpr const char* kHorn = "SE_Horn.mp3";
inline constexpr const char* kStart = "SE_Start.mp3";
inline constexpr const char* kBike = "SE_Bike.mp3";
inline constexpr const char* kTurn = "SE_Turn.mp3";
inline constexpr const char* kBicycleStart = "SE_BicycleStart.mp3";
inline constexpr const char* kBicycleStraight = "SE_BicycleStraight.mp3";
inline constexpr const char* kBicycleTurn = "SE_BicycleTurn.mp3";
inline constexpr const char* kSiren = "SE_Siren.mp3";
inline constexpr const char* kCar = "SE_Car.mp3";
inline constexpr const char* kFire = "SE_Fire.mp3";
inline constexpr const char* kScore = "SE_Score.mp3";
inline constexpr const char* kPresent = "SE_Present.mp3";
inline constexpr const char* kFanfare = "SE_Fanfare.mp3";
inline constexpr const char* kGang = "SE_Gang.mp3";
inline constexpr const char* kBell = "SE_Bell.mp3";
inline constexpr const char* kHero = "SE_Hero.mp3";
inline constexpr const char* kTelepathy = "SE_Telepathy.mp3";
inline constexpr const char* kCoin = "SE_Coin.mp3";
inline constexpr const char* kCountDown1 = "SE_CountDown_1.mp3";
inline constexpr const char* kCountDown2 = "SE_CountDown_2.mp3";
}  // namespace Effect

// Every tune and every effect, in the order start-up preloads them.
inline constexpr std::array kMusicFiles = {
    Music::kInGame1, Music::kInGame2, Music::kInGame3, Music::kInGame4, Music::kInGame5,
    Music::kInGame6, Music::kInGame7, Music::kInGame8, Music::kClear,   Music::kSelect};
inline constexpr std::array kEffectFiles = {Effect::kEnter,
                                            Effect::kSelect,
                                            Effect::kWalk,
                                            Effect::kDie,
                                            Effect::kPeace,
                                            Effect::kBestRecord,
                                            Effect::kPause,
                                            Effect::kHorn,
                                            Effect::kStart,
                                            Effect::kBike,
                                            Effect::kTurn,
                                            Effect::kBicycleStart,
                                            Effect::kBicycleStraight,
                                            Effect::kBicycleTurn,
                                            Effect::kSiren,
                                            Effect::kCar,
                                            Effect::kFire,
                                            Effect::kScore,
                                            Effect::kPresent,
                                            Effect::kFanfare,
                                            Effect::kGang,
                                            Effect::kBell,
                                            Effect::kHero,
                                            Effect::kTelepathy,
                                            Effect::kCoin,
                                            Effect::kCountDown1,
                                            Effect::kCountDown2};

}  // namespace AssetNames
