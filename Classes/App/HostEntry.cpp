#include "App/HostEntry.h"

#include <jni.h>

#include "engine/base/Log.h"

// The engine's main loop and the game's application object are not there yet:
// until they are, the entry says so and ends cleanly.
int runGameFromHost() {
  engine::log("Tarmaquest: the game screens are not built yet; there is nothing to run.");
  return 0;
}

extern "C" JNIEXPORT jint JNICALL Java_jp_fenwic_Tarmaquest_Tarmaquest_runGame(JNIEnv*, jclass,
                                                                               jobjectArray) {
  return runGameFromHost();
}
