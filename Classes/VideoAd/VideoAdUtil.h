#pragma once
// The rewarded video, platform-neutral. The base class answers "no video"; each
// platform's implementation registers itself with share().

#include "VideoAd/VideoAdDelegate.h"

class VideoAdUtil {
 public:
  virtual ~VideoAdUtil();

  virtual bool showAdVideo(VideoAdDelegate* delegate);
  virtual void setDelegate(VideoAdDelegate* delegate);
  virtual void destroyDelegate();
  virtual bool getIsVideoAvailable();
  virtual void reportVideoAdAvailable();
  virtual void didVideoAdShowFinish(bool finished);
  virtual void reportVideoAdClosed();
  virtual void reportVideoShown(float seconds);
  // Ends the video under way early, unrewarded, as its close button does.
  virtual void closeVideo();
  virtual VideoAdDelegate* getDelegate() const;

  // The registered implementation; none until one called share().
  static VideoAdUtil* getInstance();
  void share();

 protected:
  VideoAdUtil() = default;
};
