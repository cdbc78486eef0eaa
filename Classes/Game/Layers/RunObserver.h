#pragma once
// What keeps or plays back a run on the game screen: it hears of the run's
// making, steps, controller touches, score and crash, and may supply each
// step's elapsed time and touches itself (a replay). None is installed in
// tests of the screens unless they install one.

class DataManager;

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A game screen is made for the saved character; answers the one it drives.
  // Every random number from here on belongs to the run.
  virtual int runCreated(int playerType) = 0;
  // The title is ready; true starts the run at once, without a touch.
  virtual bool startsItself() const = 0;
  // Before step `step`'s update (0 the first): the seconds it advances by.
  // A replay applies its touches of that step to `manager` here.
  virtual float stepStarting(long long step, float seconds, DataManager& manager) = 0;
  // Whether the player's own touches reach the run.
  virtual bool takesTouches() const = 0;
  // A touch that reached the run controller, before step `step`.
  virtual void touched(long long step, int controller, bool began) = 0;
  virtual void scored(int score) = 0;
  // The player crashed in step `step`.
  virtual void crashed(long long step) = 0;
};

// Not owned; nullptr for none. Main thread only.
void setRunObserver(RunObserver* observer);
RunObserver* runObserver();
