#pragma once
// Calls to the host's VideoAdActivity class; false when it cannot be reached.

inline constexpr const char* kVideoAdActivityClass = "jp/fenwic/Tarmaquest/VideoAdActivity";

extern "C" {
bool showAdVideoJNI();
bool getIsVideoAvailableJNI();
void closeVideoJNI();
}
