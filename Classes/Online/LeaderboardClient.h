#pragma once
// The desktop's way to a leaderboard server. Each run takes a token the
// server gave (fetched ahead, kept in the data folder) and draws its traffic
// from the token's seed; at each crash the run so far is kept in a queue
// folder, one file a token, written whole. Once the run is over (the next run
// begins, or the game ends) a thread of its own sends it, and keeps it until
// the server has answered: ranked, or refused with a reason (logged), is
// final; no answer, a server error or "too many requests" is tried again
// later. A file is sent for its token only, which the server takes once, so a
// run is never ranked twice however often it is sent.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Game/Replay/RankedRuns.h"

class LeaderboardClient final : public RankedRuns {
 public:
  struct Config {
    std::string url;     // "http://host:port"
    std::string name;    // valid (PlayerName)
    bool daily = false;  // the day's road instead of a road of the run's own
    std::string folder;  // where the token and the queue are kept
    std::function<int()> missionsDone;
    // How long the game waits at launch for its first token.
    int firstTokenMillis = 2000;
  };

  explicit LeaderboardClient(Config config);
  // Sends what is queued (a few seconds at most), then stops its thread.
  ~LeaderboardClient() override;
  LeaderboardClient(const LeaderboardClient&) = delete;
  LeaderboardClient& operator=(const LeaderboardClient&) = delete;

  // The boards' page.
  std::string pageUrl() const { return config_.url + "/"; }

  // RankedRuns (main thread)
  std::optional<StreamSeed> runStarting(bool previousDrove) override;
  void runRecorded(const RunRecording& recording) override;

 private:
  struct Ticket {
    std::string token;
    std::string seed;
    std::int64_t takenMillis = 0;
    std::string day;
  };
  void sendLoop();
  // Under mutex_: one pass over the queue; false when the server is out of reach.
  bool sendQueued(std::unique_lock<std::mutex>& lock);
  // A token from the server, kept in the folder; none when out of reach.
  std::optional<Ticket> fetchTicket(int timeoutMillis) const;
  std::optional<Ticket> storedTicket() const;
  void keepTicket(const Ticket& ticket) const;
  std::string queuePath(const std::string& token) const;

  Config config_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::optional<Ticket> next_;
  // The token of the run being driven: not sent yet. A run made but never
  // driven (the title's, when the player leaves or picks another character)
  // hands its token on to the next run, or to the next launch.
  std::string live_;
  std::optional<Ticket> liveTicket_;
  bool liveRecorded_ = false;
  std::thread sender_;
};
