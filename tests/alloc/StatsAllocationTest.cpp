// The frame-rate line (F3) refreshes its text twice a second; with it shown a
// steady frame still allocates nothing.

#include <gtest/gtest.h>

#include <string>

#include "CountingAllocator.h"
#include "SceneHarness.h"
#include "engine/nodes/FrameStatsDisplay.h"
#include "engine/render/NullRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {

using engine::testing::SceneHarness;

TEST(SteadyFrame, WithTheFrameRateLineShownAFrameAllocatesNothing) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const auto savedPaths = files.getSearchPaths();
  files.setSearchPaths({std::string(TARMAQUEST_ASSET_DIR) + "/fonts"});
  {
    SceneHarness::Options options;
    options.frameInterval = 1.0 / 90;
    SceneHarness harness(options);
    engine::NullRenderer renderer;
    harness.director().setRenderer(&renderer);
    harness.director().setStatsOverlayMaker(engine::FrameStatsDisplay::maker("result_font.fnt"));
    harness.director().setDisplayStats(true);
    const auto* stats =
        dynamic_cast<const engine::FrameStatsDisplay*>(harness.director().getStatsDisplay());
    ASSERT_NE(stats, nullptr);
    harness.run(engine::Scene::create());
    harness.step(180);  // a few refreshes: the text's buffers reach their size

    const long long before = engine::testing::allocationCount();
    harness.step(270);  // six refreshes
    EXPECT_EQ(engine::testing::allocationCount() - before, 0) << "allocations in 270 frames";
    EXPECT_EQ(stats->getText().rfind("90.0 fps", 0), 0u) << stats->getText();
  }
  files.setSearchPaths(savedPaths);
}

}  // namespace
