// The library's load and unload hooks, called by the host's virtual machine.
#include <jni.h>

#include "Native/NativeInterface_Jni.h"
#include "engine/platform/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  return engine::jni::onLoad(vm, kHostActivityClass);
}

extern "C" JNIEXPORT void JNI_OnUnload(JavaVM*, void*) {
  engine::jni::onUnload();
}
