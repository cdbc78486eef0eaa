/*
 * Binds the shared director to this fixture's window size, renderer and clock, so a test only
 * builds a scene, runs it and steps frames by a fixed dt.
 */
#pragma once
// Whole scenes through the director onto the GL renderer, on a virtual clock.

#include "GlTestSupport.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"

namespace rendertest {

class DirectorTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    useWindow();
  }
  void TearDown() override {
    director().reset();
    director().setRenderer(nullptr);
    // The director is a singleton and outlives the fixture, so it must let go of clock_ before
    // that member is destroyed.
    director().setClock(nullptr);
    GlTest::TearDown();
  }
  void useWindow() {
    director().reset();
    director().setFrameSize(width(), height());
    director().setDesignResolutionSize(480, 320);
    director().setClock(&clock_);
    director().setRenderer(&renderer());
  }
  engine::Director& director() { return engine::Director::getInstance(); }
  void frames(int count, float dt = 1.0f / 100) {
    for (int i = 0; i < count; ++i) director().runFrame(dt);
  }

  engine::VirtualClock clock_;
};

}  // namespace rendertest
