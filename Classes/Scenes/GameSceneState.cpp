#include "Scenes/GameSceneState.h"

namespace GameSceneState {

bool isAllowedMove(State from, State to) {
  using S = State;
  switch (from) {
    case S::Loading:
      return to == S::Title;
    case S::Title:
      return to == S::Running;
    case S::Running:
      return to == S::Paused || to == S::Over;
    case S::Paused:
      // A run's end still reaches the scene under the overlay (nothing steps a
      // paused run, but its kill may be reported from outside the step).
      return to == S::CountingDown || to == S::Running || to == S::Over;
    case S::CountingDown:
      // A replayed continue drives on in its recorded step, before the
      // count-down that only shows it is over, and may crash again.
      return to == S::Running || to == S::Paused || to == S::Over;
    case S::Over:
      // A replayed continue may come before the result screen would have.
      return to == S::ResultDue || to == S::Result || to == S::Continuing;
    case S::ResultDue:
      return to == S::Result || to == S::Continuing;
    case S::Result:
      // A replay grants its recorded continue without a video.
      return to == S::Video || to == S::Continuing || to == S::Leaving;
    case S::Video:
      return to == S::Result || to == S::Continuing || to == S::Leaving;
    case S::Continuing:
      // The application may go to the background while the video still shows.
      return to == S::CountingDown || to == S::Paused;
    case S::Leaving:
      return false;
  }
  return false;
}

const char* name(State state) {
  switch (state) {
    case State::Loading:
      return "loading";
    case State::Title:
      return "title";
    case State::Running:
      return "running";
    case State::Paused:
      return "paused";
    case State::CountingDown:
      return "counting down";
    case State::Over:
      return "over";
    case State::ResultDue:
      return "result due";
    case State::Result:
      return "result";
    case State::Video:
      return "video";
    case State::Continuing:
      return "continuing";
    case State::Leaving:
      return "leaving";
  }
  return "unknown";
}

}  // namespace GameSceneState
