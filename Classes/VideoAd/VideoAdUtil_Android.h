#pragma once
// The rewarded video through the host's VideoAdActivity class. One static
// instance exists, registered when the library is loaded. Its delegate is only
// touched on the engine's main thread: the host's reports, which may come from
// any host thread, are handed over to the main-thread queue first.

#include "VideoAd/VideoAdUtil.h"

class VideoAdUtil_Android final : public VideoAdUtil {
 public:
  VideoAdUtil_Android();

  bool showAdVideo(VideoAdDelegate* delegate) override;
  void setDelegate(VideoAdDelegate* delegate) override;
  void destroyDelegate() override;
  bool getIsVideoAvailable() override;
  void reportVideoAdAvailable() override;
  // Whatever `finished` says, the delegate hears of success: the host decides
  // whether a video counts, and reports a skipped one by closing it only.
  void didVideoAdShowFinish(bool finished) override;
  void reportVideoAdClosed() override;
  void reportVideoShown(float seconds) override;
  void closeVideo() override;
  VideoAdDelegate* getDelegate() const override { return delegate; }

 private:
  VideoAdDelegate* delegate = nullptr;  // not owned
};
