#pragma once
// Every service a platform gives the engine, in one place: what a port (the
// phone's, next) must write, grouped by service, with the desktop's
// implementation named beside each. Each service is a concept over the type
// that gives it, or the type of a function it exports;
// tests/platform/PlatformTemplateTest.cpp checks at compile time that the
// desktop gives every entry, so this list cannot drift from what runs.
//
// Shared by every platform, nothing to write: the core (scene graph, actions,
// touch dispatch, resources, the settings store), the OpenGL renderer
// (engine/platform/gl: ES 3.0 on a phone, which every GL test also runs), the
// host bridge (engine/platform/jni; the library's JNI_OnLoad is in
// Classes/Native/JniLoad.cpp, unchanged on a phone) and the log router
// (engine/base/LogRouter), to which a platform adds its destinations (the
// desktop's terminal and file: Classes/App/DesktopLog; a phone's system log:
// __android_log_print, tag "NativeInterface" for the bridge's lines).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/KeyTouchTable.h"
#include "engine/math/Geometry.h"
#include "engine/render/BlockChoice.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Image.h"

namespace engine::platform {

// --- the run -----------------------------------------------------------------
// Starts the application (initGLContextAttrs, then its launch, whose first
// View::create opens the surface and calls the maker in its context), drives
// Director::mainLoop once a frame until the end, and answers the exit code;
// a stop asked from any thread ends it after the frame being drawn; the run's
// seconds on the clock it runs by.
// Desktop: engine::sdl::runApplication, requestStop, runSeconds
//   (engine/platform/sdl/DesktopRunner.h).
// Phone: the activity's native entry (android_main, or its native methods),
//   a frame for each display refresh.
template <typename Options>
using RunFunction = int (*)(Application&, const Options&, const RendererMaker&);
using StopFunction = void (*)();
using RunClockFunction = double (*)();

// --- the drawing surface -------------------------------------------------------
// A window with an OpenGL context current on the main thread for the run's
// life: its size in pixels as the window system has it, the frame shown, the
// window's title and icon (where a platform shows them).
// Desktop: engine::sdl::SdlWindow (engine/platform/sdl/SdlWindow.h; 3.3 core,
//   or ES 3.0 through EGL with --gles).
// Phone: an EGL window surface on the activity's ANativeWindow with an ES 3.0
//   context, made when the window arrives and let go when it goes (textures
//   and meshes upload again into the next context); title and icon do nothing.
template <typename S>
concept DrawingSurface = requires(S& surface, const S& shown, const std::string& title,
                                  const Image& icon) {
  { shown.drawableSize() } -> std::same_as<Size>;
  surface.swap();
  surface.setTitle(title);
  surface.setIcon(icon);
};

// --- the renderer --------------------------------------------------------------
// What the platform is handed to draw with (the caller chooses it): a maker
// for the block files the command line or the environment chose.
// Desktop and phone alike: engine::gl::GlRenderer::maker.
using RendererChoice = RendererMaker (*)(BlockChoice);

// --- touches -------------------------------------------------------------------
// The platform's pointers as the engine's touches (TouchInput, in design
// units): each finger by its own id from its down to its up, and every touch
// that is down cancelled when the application loses the screen.
// Desktop: engine::sdl::InputMapper (engine/platform/sdl/InputMapper.h; the
//   mouse is touch 0 besides).
// Phone: each pointer of an AMotionEvent (MotionEvent's native side).
template <typename T>
concept TouchSource = requires(T& touches, std::int64_t finger, Vec2 at) {
  touches.fingerDown(finger, at);
  touches.fingerMoved(finger, at);
  touches.fingerUp(finger, at);
  touches.cancelAll();
};

// --- keys and game controllers -------------------------------------------------
// Named inputs (KeyTouchTable's names: keys by their names, pad buttons by
// kPadInputs) pressed as the running scene's table says, and the holds asked
// again before every frame.
// Desktop: engine::sdl::InputMapper with KeyBindings (SDL's keys and game
//   controllers).
// Phone: the back key as "Escape"; a paired controller's buttons by kPadInputs.
template <typename K>
concept KeySource = requires(K& keys, std::string_view input, const KeyTouchTable& table) {
  keys.inputDown(input, table);
  keys.inputUp(input);
  keys.refresh(table);
};

// --- the life cycle ------------------------------------------------------------
// The application's background and foreground steps, each once a change
// however many events announce it, and whether it is in the background (no
// frames are drawn then).
// Desktop: engine::sdl::AppLifecycle (window hidden and shown).
// Phone: the activity's onPause and onResume; onDestroy ends the run.
template <typename L>
concept LifeCycle = std::constructible_from<L, Application&> && requires(L& life, const L& seen) {
  life.hidden();
  life.shown();
  { seen.inBackground() } -> std::same_as<bool>;
};

// --- frame pacing --------------------------------------------------------------
// How long to wait before the next frame at the director's interval, and a new
// beat after a stop.
// Desktop: engine::sdl::FramePacer (a steady beat; a late frame starts anew).
// Phone: the display's refresh (Choreographer) paces; a frame is due at each.
template <typename P>
concept FramePacing = requires(P& pacer, double now, double interval) {
  { pacer.nextWait(now, interval) } -> std::same_as<double>;
  pacer.restart();
};

// --- sound -----------------------------------------------------------------
// An AudioEngine the application installs at launch (engine::setAudioEngine),
// mixing the decoded effects and the music.
// Desktop: engine::SdlMixerAudioEngine::create (engine/platform/sdlmixer).
// Phone: one on AAudio (API 26 and up; OpenSL ES below).
template <typename A>
concept AudioBackend = std::derived_from<A, AudioEngine>;

// --- files -----------------------------------------------------------------
// Nothing to implement, two things to set before launch reads a file:
// FileUtils::setAssetRoot (desktop: Classes/App/AssetRoot, build/assets; a
// phone's assets must be unpacked from the APK to a folder first, as FileUtils
// reads files) and FileUtils::setWritablePath (desktop: the XDG data folder
// by default; phone: the activity's getFilesDir()).

}  // namespace engine::platform
