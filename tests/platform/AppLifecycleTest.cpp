#include "engine/platform/sdl/AppLifecycle.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"

namespace {

class CountingApplication final : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls += "B"; }
  void applicationWillEnterForeground() override { calls += "F"; }
  std::string calls;
};

// Focus loss and minimising often come together; the game hears one
// background step, and one foreground step when it is back.
TEST(AppLifecycleTest, BackgroundAndForegroundAlternate) {
  CountingApplication application;
  engine::sdl::AppLifecycle lifecycle(application);
  lifecycle.shown();  // already in front
  lifecycle.hidden();
  lifecycle.hidden();
  lifecycle.shown();
  lifecycle.shown();
  lifecycle.hidden();
  EXPECT_EQ(application.calls, "BFB");
  EXPECT_TRUE(lifecycle.inBackground());
}

}  // namespace
