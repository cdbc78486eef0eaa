#pragma once
// What keeps or plays back a run on the game screen: it hears of the run's
// making, steps, controller touches, continues, score and crashes, and may
// supply each step's elapsed time, touches and continues itself (a replay).
// None is installed in tests of the screens unless they install one.

#include "Game/Replay/RunRecording.h"

class DataManager;

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A game screen is made for the saved character; answers the one it drives.
  virtual int runCreated(int playerType) = 0;
  // The run's own work (its making, placing its first cars, each step) begins
  // or ends. Only the random numbers drawn inside it are the run's: the
  // screens' effects (the result screen's confetti, a scene fading out) draw
  // theirs at moments of their own.
  virtual void runWork(bool inside) = 0;
  // A replay's run: it starts itself at the title, takes none of the player's
  // touches and continues where the recording did, not by a video.
  virtual bool isPlayingBack() const = 0;
  // Before step `step`'s update (0 the first): the seconds it advances by.
  // A replay applies its touches of that step to `manager` here.
  virtual float stepStarting(long long step, float seconds, DataManager& manager) = 0;
  // A replay's continue due before step `step`, one per call; false when none.
  virtual bool continueDue(long long step, RunContinue& what) = 0;
  // A touch that reached the run controller, before step `step`.
  virtual void touched(long long step, int controller, bool began) = 0;
  // The continue's stages as the game screen went through them, before step `step`.
  virtual void continued(long long step, RunContinue what) = 0;
  virtual void scored(int score) = 0;
  // The player crashed in step `step`.
  virtual void crashed(long long step) = 0;
};

// Not owned; nullptr for none. Main thread only.
void setRunObserver(RunObserver* observer);
RunObserver* runObserver();

// The run's own work for as long as it lives (see RunObserver::runWork).
class RunWorkScope {
 public:
  explicit RunWorkScope(RunObserver* observer = runObserver());
  ~RunWorkScope();
  RunWorkScope(const RunWorkScope&) = delete;
  RunWorkScope& operator=(const RunWorkScope&) = delete;

 private:
  RunObserver* observer_;
};
