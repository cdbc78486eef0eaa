/*
 * Tracks the living application and the graphics context settings. The settings sit outside the
 * object, so they can be set and read without an instance.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

Application* current = nullptr;
GLContextAttrs contextAttrs;

}  // namespace

Application::Application() {
  ENGINE_ASSERT(current == nullptr, "a second Application while one lives");
  current = this;
}

Application::~Application() {
  // An instance that is not the registered one leaves the pointer alone.
  if (current == this) current = nullptr;
}

Application* Application::getInstance() {
  return current;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
  contextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
  return contextAttrs;
}

}  // namespace engine
