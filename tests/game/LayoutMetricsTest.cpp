/*
 * Checks the scale and adjust rates worked out from a window size and a reference screen, first on
 * LayoutMetrics built directly from a table of windows, then through CommonFunction, which reads
 * the window from the shared director. Since the director outlives a test, the second part runs in
 * a fixture that remembers its sizes and restores them afterwards.
 */
#include "Common/LayoutMetrics.h"

#include <gtest/gtest.h>

#include "Common/CommonFunction.h"
#include "engine/scene/Director.h"

namespace {

TEST(LayoutMetrics, RatesAgainstTheReferenceScreen) {
  using R = ReferenceScreen;
  struct Case {
    engine::Size window;
    R reference;
    bool portrait;
    float scale, adjust, adHeight;
  };
  // The smaller of the two side ratios decides the scale: 960 x 1600 gives min(960 / 640, 1600 /
  // 960) = 1.5. Against R::Other the adjust rate is twice the scale, against R::IPhone it equals
  // it, so 160 x 480 gives 0.5 for both.
  const Case cases[] = {
      {{360, 480}, R::Other, true, 0.5f, 1.0f, 100},  // min(360 / 640, 480 / 960)
      {{480, 320}, R::Other, false, 0.5f, 1.0f, 100},
      {{568, 320}, R::Other, false, 0.5f, 1.0f, 100},          // against 960 x 640
      {{320, 320}, R::Other, false, 1.0f / 3, 2.0f / 3, 100},  // a square is not portrait
      {{960, 1600}, R::Other, true, 1.5f, 3.0f, 100},
      {{320, 480}, R::IPhone, true, 1.0f, 1.0f, 50},
      {{568, 320}, R::IPhone, false, 1.0f, 1.0f, 50},
      {{160, 480}, R::IPhone, true, 0.5f, 0.5f, 50},
      {{0, 0}, R::Other, false, 0.0f, 0.0f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height
                                    << (c.reference == R::IPhone ? " iPhone" : " other"));
    const LayoutMetrics metrics(c.window, c.reference);
    EXPECT_EQ(metrics.isOrientationPortrait(), c.portrait);
    EXPECT_FLOAT_EQ(metrics.getScaleRate(), c.scale);
    EXPECT_FLOAT_EQ(metrics.getAdjustRate(), c.adjust);
    EXPECT_FLOAT_EQ(metrics.getScaleRateFill(), c.scale);
    EXPECT_FLOAT_EQ(metrics.getAdjustRateFill(), c.adjust);
    // Values grow by the adjust rate, not the scale rate: at 360 x 480, 10 stays 10.
    EXPECT_FLOAT_EQ(metrics.getValueOnScale(10), 10 * c.adjust);
    EXPECT_EQ(metrics.getAdHeight(), c.adHeight);
  }
}

// Sets the director's window for one test and puts the one before back.
class DirectorWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    director().setDesignResolutionSize(design_.width, design_.height);
    director().setFrameSize(static_cast<int>(frame_.width), static_cast<int>(frame_.height));
  }
  static engine::Director& director() { return engine::Director::getInstance(); }
  // A window of `width` x `height` design units.
  static void setWindow(int width, int height) {
    director().setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
    director().setFrameSize(width, height);
    // A failed ASSERT leaves only this helper, so the calling test would still go on.
    ASSERT_EQ(director().getWinSize(),
              engine::Size(static_cast<float>(width), static_cast<float>(height)));
  }

 private:
  // Read while the fixture is constructed, before the test body can call setWindow.
  engine::Size design_ = director().getDesignResolutionSize();
  engine::Size frame_ = director().getFrameSize();
};

TEST_F(DirectorWindowTest, MetricsReadTheDirectorsWindowAgainstTheOtherReference) {
  setWindow(360, 480);
  EXPECT_TRUE(CommonFunction::isOrientationPortrait());
  EXPECT_FLOAT_EQ(CommonFunction::getScaleRate(), 0.5f);
  EXPECT_FLOAT_EQ(CommonFunction::getAdjustRate(), 1.0f);
  EXPECT_FLOAT_EQ(CommonFunction::getScaleRateFill(), 0.5f);
  EXPECT_FLOAT_EQ(CommonFunction::getAdjustRateFill(), 1.0f);
  EXPECT_FLOAT_EQ(CommonFunction::getValueOnScale(24), 24.0f);
  EXPECT_EQ(CommonFunction::getAdHeight(), 100.0f);

  // A second window in the same test shows that the rates follow the director instead of keeping
  // their first values: min(1136 / 960, 640 / 640) = 1.
  setWindow(1136, 640);
  EXPECT_FALSE(CommonFunction::isOrientationPortrait());
  EXPECT_FLOAT_EQ(CommonFunction::getScaleRate(), 1.0f);
  EXPECT_FLOAT_EQ(CommonFunction::getAdjustRate(), 2.0f);
}

}  // namespace
