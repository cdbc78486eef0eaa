/*
 * Keeps the one pointer through which callers reach the current video implementation, null until
 * share() sets it, along with the base class's do-nothing answers.
 */
#include "VideoAd/VideoAdUtil.h"

namespace {

VideoAdUtil* sharedInstance = nullptr;

}  // namespace

VideoAdDelegate::~VideoAdDelegate() {
  VideoAdUtil* videos = VideoAdUtil::getInstance();
  // Compared first, so an old delegate destroyed after a newer one was set leaves the newer one in
  // place.
  if (videos && videos->getDelegate() == this) videos->destroyDelegate();
}

VideoAdUtil::~VideoAdUtil() {
  // An implementation registered later stays registered when an earlier one is destroyed.
  if (sharedInstance == this) sharedInstance = nullptr;
}

bool VideoAdUtil::showAdVideo(VideoAdDelegate*) {
  return false;
}
void VideoAdUtil::setDelegate(VideoAdDelegate*) {}
void VideoAdUtil::destroyDelegate() {}
bool VideoAdUtil::getIsVideoAvailable() {
  return false;
}
void VideoAdUtil::reportVideoAdAvailable() {}
void VideoAdUtil::didVideoAdShowFinish(bool) {}
void VideoAdUtil::reportVideoAdClosed() {}
void VideoAdUtil::reportVideoShown(float) {}
void VideoAdUtil::closeVideo() {}
VideoAdDelegate* VideoAdUtil::getDelegate() const {
  return nullptr;
}

VideoAdUtil* VideoAdUtil::getInstance() {
  return sharedInstance;
}

void VideoAdUtil::share() {
  sharedInstance = this;
}
