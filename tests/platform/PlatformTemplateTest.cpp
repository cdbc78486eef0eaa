// The desktop gives every entry of the platform template: a service renamed
// or reshaped on either side stops the build here, not a port later.

#include <type_traits>

#include "engine/platform/PlatformTemplate.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/AppLifecycle.h"
#include "engine/platform/sdl/DesktopRunner.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/InputMapper.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdlmixer/SdlMixerAudioEngine.h"

namespace {

namespace platform = engine::platform;
namespace sdl = engine::sdl;

static_assert(
    std::is_same_v<decltype(&sdl::runApplication), platform::RunFunction<sdl::RunOptions>>);
static_assert(std::is_same_v<decltype(&sdl::requestStop), platform::StopFunction>);
static_assert(std::is_same_v<decltype(&sdl::runSeconds), platform::RunClockFunction>);
static_assert(platform::DrawingSurface<sdl::SdlWindow>);
static_assert(std::is_same_v<decltype(&engine::gl::GlRenderer::maker), platform::RendererChoice>);
static_assert(platform::TouchSource<sdl::InputMapper>);
static_assert(platform::KeySource<sdl::InputMapper>);
static_assert(platform::LifeCycle<sdl::AppLifecycle>);
static_assert(platform::FramePacing<sdl::FramePacer>);
static_assert(platform::AudioBackend<engine::SdlMixerAudioEngine>);

// The services are told apart: one type does not pass for another's.
static_assert(!platform::TouchSource<sdl::FramePacer>);
static_assert(!platform::LifeCycle<sdl::InputMapper>);
static_assert(!platform::AudioBackend<engine::gl::GlRenderer>);

}  // namespace
