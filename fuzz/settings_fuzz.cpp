// The settings file: any bytes as the store's database, read and written the way
// saved progress does.

#include <filesystem>

#include "FuzzSupport.h"
#include "engine/storage/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  namespace fs = std::filesystem;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fuzz::scratchFolder(), error))
    fs::remove(entry.path(), error);
  const std::string path = fuzz::writeScratch("settings.sqlite", data, size);
  {
    engine::SettingsStore store(path);
    store.getBool("Tarmaquest_Sound", true);
    store.getInt("Tarmaquest_BestScore", 0);
    store.getFloat("Tarmaquest_Volume", 1.0f);
    store.getString("Tarmaquest_personaIdentifier", "");
    const int trials = store.getInt("Tarmaquest_GameTrials", 0);
    store.setInt("Tarmaquest_GameTrials", trials < 1000 ? trials + 1 : 0);
    if (store.getInt("Tarmaquest_GameTrials", -1) != (trials < 1000 ? trials + 1 : 0))
      __builtin_trap();  // a value set is what the store answers, written or not
  }
  return 0;
}
