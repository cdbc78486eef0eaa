#pragma once
// What the engine needs from a phone, one service a declaration, each beside
// the desktop function that does the same today. Nothing here is built yet:
// this is the template the Android backend fills (README.md beside it). The
// desktop's versions say how each must behave; these keep their shapes so the
// game's library does not change.

#include <android/asset_manager.h>
#include <android/input.h>
#include <android/native_window.h>
#include <jni.h>

#include <cstdint>
#include <string>

namespace engine::android {

// The GL surface: an EGL window surface on the activity's ANativeWindow with
// an OpenGL ES 3.0 context of the application's attributes (8/8/8/8, depth
// 24, stencil 8), made when the window arrives and let go when it goes; the
// textures and meshes are uploaded again into a new context.
// Desktop: engine::sdl::SdlWindow::open (engine/platform/sdl/SdlWindow.h), with
// gl::GlApi::Es30 the same context through EGL.
bool attachWindow(ANativeWindow* window);
void detachWindow();

// Touches: each pointer of an AMotionEvent (the native side of MotionEvent) as
// a touch with its pointer id, in pixels from the top left, turned into the
// engine's begin / move / end / cancel.
// Desktop: engine::sdl::InputMapper (SDL's mouse and finger events).
bool handleMotion(const AInputEvent* event);

// The life cycle: the activity's onPause / onResume reach
// Application::applicationDidEnterBackground / WillEnterForeground and stop or
// start the frame loop; onDestroy ends the run.
// Desktop: engine::sdl::AppLifecycle (window hidden and shown, SDL's
// background events).
void activityPaused();
void activityResumed();

// Assets: files read from the APK through AAssetManager ("fonts/...",
// "images/...") instead of the folder beside the library.
// Desktop: engine::FileUtils over build/assets (Classes/App/AssetRoot).
void setAssetManager(AAssetManager* assets);

// The data folder: the activity's getFilesDir(), handed over at start.
// Desktop: engine::FileUtils::getWritablePath (XDG data folder).
void setWritablePath(const std::string& folder);

// Audio: an AudioEngine on AAudio (API 26 and up; OpenSL ES below), mixing the
// decoded effects and music as SdlMixerAudioEngine does.
// Desktop: engine::SdlMixerAudioEngine (engine/platform/sdlmixer).
void installAudio();

// The log: every line to __android_log_print, debug lines at ANDROID_LOG_DEBUG
// with the tag "NativeInterface" for the bridge's, warnings at
// ANDROID_LOG_WARN.
// Desktop: engine::LogRouter with Classes/App/DesktopLog (terminal and file).
void installLog();

}  // namespace engine::android

// The bridge's entry: keeps the virtual machine and the activity class's
// loader, as engine/platform/jni does on the desktop (Classes/Native/JniLoad.cpp
// exports it today, unchanged on a phone).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
