#pragma once
// What the rewarded video reports back, always on the engine's main thread.

class VideoAdDelegate {
 public:
  // A delegate that goes away is forgotten by the video facility first, so that
  // no report can reach a destroyed object.
  virtual ~VideoAdDelegate();

  virtual void onReportVideoAdAvailable() {}
  virtual void showVideoAdCallbackDidFinishVideoSucceeded() = 0;
  virtual void onReportVideoAdClosed() {}
  // The host plays a video with no picture of its own (the desktop's stand-in)
  // for `seconds`: the game shows its own card meanwhile.
  virtual void onVideoShown(float seconds) { (void)seconds; }
};
