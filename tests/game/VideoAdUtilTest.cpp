/*
 * Checks the path of a video report from the Java host to the game. The exported JNI functions log
 * and queue a report on the calling thread, and MainThreadQueue::drain later hands it to the
 * delegate that VideoAdUtil holds at that moment. The tests play both sides: they call the exports
 * directly and drain the queue by hand.
 */
#include "VideoAd/VideoAdUtil_Android.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

extern "C" {
// The virtual machine finds these by name, built from package, class and method, so a rename on
// either side breaks the link. The tests pass null for the environment and class, which works only
// while the functions use neither.
void Java_jp_fenwic_Tarmaquest_VideoAdActivity_reportVideoAdAvailable(JNIEnv*, jclass);
void Java_jp_fenwic_Tarmaquest_VideoAdActivity_didVideoAdShowFinish(JNIEnv*, jclass, jboolean);
void Java_jp_fenwic_Tarmaquest_VideoAdActivity_reportVideoAdClosed(JNIEnv*, jclass);
}

namespace {

// The host's three reports, as its threads call them.
void hostReportsAvailable() {
  Java_jp_fenwic_Tarmaquest_VideoAdActivity_reportVideoAdAvailable(nullptr, nullptr);
}
void hostReportsFinished(bool finished) {
  Java_jp_fenwic_Tarmaquest_VideoAdActivity_didVideoAdShowFinish(nullptr, nullptr,
                                                                 finished ? JNI_TRUE : JNI_FALSE);
}
void hostReportsClosed() {
  Java_jp_fenwic_Tarmaquest_VideoAdActivity_reportVideoAdClosed(nullptr, nullptr);
}

// Takes the thread that constructs it as the main thread, so it must be created there. The list
// has no lock, as reports are expected on that thread alone, and allOnMainThread stays false after
// one stray call.
class RecordingDelegate final : public VideoAdDelegate {
 public:
  void onReportVideoAdAvailable() override { record("available"); }
  void showVideoAdCallbackDidFinishVideoSucceeded() override { record("succeeded"); }
  void onReportVideoAdClosed() override { record("closed"); }

  std::vector<std::string> calls;
  bool allOnMainThread = true;

 private:
  void record(const char* call) {
    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
    calls.emplace_back(call);
  }
  std::thread::id mainThread = std::this_thread::get_id();
};

class VideoAdFacade : public ::testing::Test {
 protected:
  // Empties the shared queue, so reports left by an earlier test do not count in this one.
  void SetUp() override { engine::MainThreadQueue::instance().drain(); }
  void TearDown() override {
    // The delegate goes before the drain, so leftover reports run without reaching it.
    videos()->destroyDelegate();
    engine::MainThreadQueue::instance().drain();
  }
  static VideoAdUtil* videos() { return VideoAdUtil::getInstance(); }
  static std::size_t drain() { return engine::MainThreadQueue::instance().drain(); }
};

TEST_F(VideoAdFacade, TheLibrarysOwnInstanceIsShared) {
  ASSERT_NE(videos(), nullptr);
  EXPECT_NE(dynamic_cast<VideoAdUtil_Android*>(videos()), nullptr);
}

TEST_F(VideoAdFacade, HostReportsReachTheDelegateOnlyWhenTheMainThreadRunsThem) {
  RecordingDelegate delegate;
  videos()->setDelegate(&delegate);
  engine::LogCapture capture;
  hostReportsAvailable();
  hostReportsFinished(false);  // an unfinished video still counts as success
  hostReportsClosed();
  // The log lines are written at the call itself, while the delegate hears nothing until drain
  // runs.
  EXPECT_TRUE(delegate.calls.empty());
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"reportVideoAdAvailable", "didVideoAdShowFinish",
                                      "reportVideoAdClosed"}));
  EXPECT_EQ(drain(), 3u);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"available", "succeeded", "closed"}));
}

TEST_F(VideoAdFacade, ReportsFromSeveralHostThreadsAreDeliveredOnTheMainThread) {
  RecordingDelegate delegate;
  videos()->setDelegate(&delegate);
  std::vector<std::thread> hostThreads;
  for (int t = 0; t < 4; ++t)
    hostThreads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) {
        hostReportsAvailable();
        hostReportsFinished(t % 2 == 0);
        hostReportsClosed();
      }
    });
  std::size_t delivered = 0;
  for (auto& thread : hostThreads) {
    delivered += drain();  // the main loop keeps running while reports arrive
    thread.join();
  }
  delivered += drain();
  // 4 threads with 25 rounds of 3 reports make 300. The drain after the last join picks up what
  // arrived after the earlier ones. The order between threads is open, so only counts are
  // compared.
  EXPECT_EQ(delivered, 300u);
  EXPECT_EQ(delegate.calls.size(), 300u);
  EXPECT_TRUE(delegate.allOnMainThread);
}

TEST_F(VideoAdFacade, ForgottenOrDestroyedDelegatesHearNothing) {
  auto delegate = std::make_unique<RecordingDelegate>();
  videos()->setDelegate(delegate.get());
  hostReportsClosed();
  // The report is already queued here. It still reaches nobody, because the delegate is looked up
  // when the report runs and not when it is queued.
  videos()->destroyDelegate();
  drain();
  EXPECT_TRUE(delegate->calls.empty());

  // A screen destroyed while a report waits in the queue: the delegate leaves
  // the facility as it goes, so the report finds nobody (sanitizers would see
  // a call on the freed object).
  videos()->setDelegate(delegate.get());
  hostReportsFinished(true);
  delegate.reset();
  EXPECT_EQ(videos()->getDelegate(), nullptr);
  // The queued report still runs and is counted, though no delegate is left to hear it.
  EXPECT_EQ(drain(), 1u);

  // Another object going away does not clear the current delegate.
  RecordingDelegate current;
  videos()->setDelegate(&current);
  { RecordingDelegate bystander; }
  hostReportsAvailable();
  drain();
  EXPECT_EQ(current.calls, std::vector<std::string>{"available"});
}

TEST_F(VideoAdFacade, WithoutAHostNoVideoIsOfferedButTheDelegateIsKept) {
  RecordingDelegate delegate;
  engine::LogCapture capture;
  EXPECT_FALSE(videos()->getIsVideoAvailable());
  EXPECT_FALSE(videos()->showAdVideo(&delegate));
  // The line is matched in two pieces, which leaves open what stands between them.
  EXPECT_TRUE(capture.contains("Classes/VideoAd/VideoAdUtil_Jni "));
  EXPECT_TRUE(capture.contains(": error to get methodInfo"));
  // showAdVideo registers the delegate even when it returns false.
  EXPECT_EQ(videos()->getDelegate(), &delegate);
}

}  // namespace
