#pragma once
// Where one visit of the playing screen stands, and which moves between those
// places the scene may make. Every change goes through `isAllowedMove`; a move
// it refuses is a report out of order (a host callback, a replay's event), and
// the scene stays where it was.

namespace GameSceneState {

enum class State {
  Loading,       // the curtain hides the world; the title is not awake yet
  Title,         // the title overlay takes the start touch
  Running,       // the run is stepped and steers
  Paused,        // the pause overlay is up; the run stands still
  CountingDown,  // 3-2-1 before the run drives again (after a pause or a continue)
  Over,          // the crash is booked; the result screen comes after its delay
  ResultDue,     // the result screen's time came; it waits for the new best's picture
  Result,        // the result screen is up
  Video,         // a rewarded video is on screen over the result screen
  Continuing,    // the video was watched: the run waits behind a "3" for it to close
  Leaving,       // retry or reward: the fade to the next scene is under way
};

// What the one continue by video of a visit has come to.
enum class Continue {
  Offered,  // still to be had
  Granted,  // earned: the run waits in its restarting movie
  Used,     // the continued run drives (or none was ever offered)
};

bool isAllowedMove(State from, State to);
const char* name(State state);

// The two flags the start-up and the overlays ask about.
inline bool isGameStarted(State state) {
  return state != State::Loading && state != State::Title;
}
inline bool isGameOver(State state) {
  return state == State::Over || state == State::ResultDue || state == State::Result ||
         state == State::Video || state == State::Leaving;
}

}  // namespace GameSceneState
