/*
 * Turns a character number into its model name or its display name.
 */
#include "Game/Model/GameTypes.h"

#include <cstdio>

std::string getPlayerModelBaseName(int type) {
  char name[32];
  std::snprintf(name, sizeof name, "player_%d", type);
  return name;
}

const char* getPlayerDisplayName(int type) {
  static constexpr std::array<const char*, 10> names = {
      "白バイ隊員", "ピザ屋さん", "郵便屋さん", "愚連隊員",     "ミニスカポリス",
      "そば屋さん", "かーちゃん", "ヒーロー",   "パッパーくん", "おっさん"};
  // Guards the index below: type 1 reads entry 0 and type 10 reads entry 9.
  if (type < kPlayerTypeFirst || type > kPlayerTypeLast) return "";
  return names[static_cast<std::size_t>(type - 1)];
}
