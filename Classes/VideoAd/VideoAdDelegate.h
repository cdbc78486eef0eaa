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
};
