#pragma once
// The names of every file the game asks for by name, and the texts it keeps in
// more than one place. The game reads them from here, the asset generator makes
// exactly these files, and the tests check one against the other: a name
// lives nowhere else. Names only, so anything may include it.

#include <array>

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

// The sprite atlas of every screen, and the riders' English names, an atlas of
// their own that only an English game loads.
inline constexpr const char* kAtlasFile = "main_gameimage.plist";
inline constexpr const char* kAtlasTexture = "main_gameimage.png";
inline constexpr const char* kEnglishNamesAtlasFile = "names_en.plist";
inline constexpr const char* kEnglishNamesAtlasTexture = "names_en.png";
// The desktop window's icon: the atlas's car button as a file of its own.
inline constexpr const char* kWindowIcon = "window_icon.png";
inline constexpr const char* kWindowIconFrame = "main_btn_kart.png";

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
