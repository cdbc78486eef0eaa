#include "engine/platform/jni/JniHelper.h"

#include <gtest/gtest.h>

namespace {

// The two shapes AttachCurrentThreadAsDaemon has in the desktop and phone
// headers; the helper must compile against both and hand back the environment.
struct DesktopShapedVM {
  jint AttachCurrentThreadAsDaemon(void** env, void*) {
    *env = &marker;
    return JNI_OK;
  }
  int marker = 0;
};

struct PhoneShapedVM {
  jint AttachCurrentThreadAsDaemon(JNIEnv** env, void*) {
    *env = reinterpret_cast<JNIEnv*>(&marker);
    return JNI_OK;
  }
  int marker = 0;
};

TEST(JniHelper, AttachCompilesAgainstBothHeaderShapes) {
  DesktopShapedVM desktop;
  PhoneShapedVM phone;
  JNIEnv* env = nullptr;
  EXPECT_EQ(engine::jni::attachAsDaemon(desktop, &env), JNI_OK);
  EXPECT_EQ(static_cast<void*>(env), static_cast<void*>(&desktop.marker));
  EXPECT_EQ(engine::jni::attachAsDaemon(phone, &env), JNI_OK);
  EXPECT_EQ(static_cast<void*>(env), static_cast<void*>(&phone.marker));
}

TEST(JniHelper, WithoutAVirtualMachineLookupsFailCleanly) {
  EXPECT_EQ(engine::jni::getJavaVM(), nullptr);
  EXPECT_EQ(engine::jni::attachCurrentThread(), nullptr);
  engine::jni::StaticMethodInfo info;
  EXPECT_FALSE(engine::jni::getStaticMethodInfo(info, "a/B", "c", "()V"));
  EXPECT_EQ(info.env, nullptr);
}

}  // namespace
