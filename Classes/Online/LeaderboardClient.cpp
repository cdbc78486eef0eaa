/*
 * Gets run tokens from the server, keeps finished recordings on disk and posts them. A ticket read
 * from the folder or fetched waits in next_ until runStarting makes it the live one; runRecorded
 * then writes the recording to a queue file named after its token, and sendQueued posts that file
 * once live_ has moved on. The main thread and the sender thread share next_, live_ and stopping_
 * under mutex_, which is released around the sender's network calls so that the game does not wait
 * for the server.
 */
#include "Online/LeaderboardClient.h"

#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/WholeFile.h"
#include "engine/storage/DurableFile.h"

namespace {

constexpr std::size_t kMaxQueuedFile = std::size_t{8} << 20;
constexpr std::size_t kMaxTicketFile = 512;
// The server lets a token wait a day; one older than this is not risked.
constexpr std::int64_t kTicketMillis = std::int64_t{20} * 3600 * 1000;
// The pause between passes when nothing wakes the sender earlier.
constexpr auto kRetryEvery = std::chrono::seconds(30);
constexpr int kExitSendMillis = 3000;

std::int64_t nowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Today in UTC, in the form that a ticket's day is compared with as text.
std::string utcDay() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

// Reading and writing get five times the connection's limit: 2000 ms to connect allows 10 s for
// each.
httplib::Client clientFor(const std::string& url, int timeoutMillis) {
  httplib::Client client(url);
  client.set_connection_timeout(std::chrono::milliseconds(timeoutMillis));
  client.set_read_timeout(std::chrono::milliseconds(timeoutMillis * 5));
  client.set_write_timeout(std::chrono::milliseconds(timeoutMillis * 5));
  return client;
}

// The "error" of a refusal, or the body as it came.
std::string reasonOf(const std::string& body) {
  rapidjson::Document json;
  json.Parse(body.c_str(), body.size());
  if (!json.HasParseError() && json.IsObject() && json.HasMember("error") &&
      json["error"].IsString())
    return json["error"].GetString();
  // Cut to 200 bytes, as this ends up in a log line.
  return body.substr(0, 200);
}

}  // namespace

// Prefers the ticket left in the folder and asks the server only without a usable one. The thread
// starts last, so next_ can be set here without the lock.
LeaderboardClient::LeaderboardClient(Config config) : config_(std::move(config)) {
  std::error_code ignored;
  std::filesystem::create_directories(config_.folder + "/queue", ignored);
  next_ = storedTicket();
  // The first run is made at launch: it waits a moment for its token.
  if (!next_) next_ = fetchTicket(config_.firstTokenMillis);
  sender_ = std::thread([this] { sendLoop(); });
}

LeaderboardClient::~LeaderboardClient() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // With no live token, the sender's last pass no longer skips the final run's file.
    live_.clear();  // the game is over, and so is its run
    // A ticket whose run recorded nothing is still unspent, so it goes back to the folder for the
    // next launch.
    if (liveTicket_ && !liveRecorded_) keepTicket(*liveTicket_);
  }
  wake_.notify_all();
  // Joined before the members go, since the thread uses them until it returns.
  sender_.join();
}

// Returns the seed for the new run, or nothing when the run has no usable token; live_ then stays
// empty and runRecorded ignores the run.
std::optional<StreamSeed> LeaderboardClient::runStarting(bool previousDrove) {
  std::optional<StreamSeed> seed;
  {
    const std::lock_guard lock(mutex_);
    // An undriven run's unspent ticket takes the place of the one fetched ahead.
    if (!previousDrove && liveTicket_ && !liveRecorded_) next_ = liveTicket_;
    live_.clear();
    liveTicket_.reset();
    liveRecorded_ = false;
    // A daily ticket held past midnight UTC no longer matches and is dropped.
    if (next_ && (!config_.daily || next_->day == utcDay())) {
      seed = parseStreamSeed(next_->seed);
      if (seed) {
        live_ = next_->token;
        liveTicket_ = next_;
      }
    }
    next_.reset();
    std::error_code ignored;
    // The stored copy goes too, or the next launch could pick up a token already handed to a run.
    std::filesystem::remove(config_.folder + "/ticket", ignored);
  }
  if (!seed) engine::logWarning("leaderboard: no token for this run; it stays on this computer");
  // The previous run's file may be sent now, and a new ticket is needed: wake the sender rather
  // than leave it to its timer.
  wake_.notify_all();
  return seed;
}

void LeaderboardClient::runRecorded(const RunRecording& recording) {
  std::string token;
  {
    const std::lock_guard lock(mutex_);
    token = live_;
  }
  if (token.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    // From here the token counts as spent, so neither the next run nor the destructor passes it
    // on.
    liveRecorded_ = true;
  }
  const int missions = config_.missionsDone ? config_.missionsDone() : 0;
  // File layout: name, newline, missions, newline, then the encoded recording. A later crash in
  // the same run writes to the same path and replaces the earlier state.
  const std::string bytes =
      config_.name + "\n" + std::to_string(missions) + "\n" + encodeRunRecording(recording);
  std::string error;
  if (!engine::writeFileWhole(queuePath(token), bytes, error))
    engine::logWarning("leaderboard: cannot keep the run to send: %s", error.c_str());
}

// sendQueued gets the token back from the file's stem, so the name must stay the bare token plus
// ".run".
std::string LeaderboardClient::queuePath(const std::string& token) const {
  return config_.folder + "/queue/" + token + ".run";
}

std::optional<LeaderboardClient::Ticket> LeaderboardClient::storedTicket() const {
  std::string problem;
  const auto text = engine::readWholeFile(config_.folder + "/ticket", kMaxTicketFile, problem,
                                          engine::Links::Refuse);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  Ticket ticket;
  in >> ticket.token >> ticket.seed >> ticket.takenMillis >> ticket.day;
  // Turns down a ticket that is incomplete, too old, of the other kind (daily or not) or for
  // another day.
  if (!in || !parseStreamSeed(ticket.seed) || nowMillis() - ticket.takenMillis > kTicketMillis ||
      (config_.daily != (ticket.day != "-")) || (config_.daily && ticket.day != utcDay()))
    return std::nullopt;
  if (ticket.day == "-") ticket.day.clear();
  return ticket;
}

std::optional<LeaderboardClient::Ticket> LeaderboardClient::fetchTicket(int timeoutMillis) const {
  auto client = clientFor(config_.url, timeoutMillis);
  const auto response = client.Post(config_.daily ? "/runs?daily=1" : "/runs");
  if (!response || response->status != 200) return std::nullopt;
  rapidjson::Document json;
  json.Parse(response->body.c_str(), response->body.size());
  if (json.HasParseError() || !json.IsObject() || !json.HasMember("token") ||
      !json["token"].IsString() || !json.HasMember("seed") || !json["seed"].IsString())
    return std::nullopt;
  Ticket ticket{json["token"].GetString(), json["seed"].GetString(), nowMillis(),
                json.HasMember("day") && json["day"].IsString() ? json["day"].GetString() : ""};
  // The token becomes a file name and part of a request path, so only lower-case hex digits are
  // accepted.
  if (!parseStreamSeed(ticket.seed) ||
      ticket.token.find_first_not_of("0123456789abcdef") != std::string::npos)
    return std::nullopt;
  keepTicket(ticket);
  return ticket;
}

void LeaderboardClient::keepTicket(const Ticket& ticket) const {
  std::string error;
  // Fields are split at blanks when read back, so an empty day is written as "-" to keep the
  // fourth field present. takenMillis stays the time of fetching; keeping a ticket again does not
  // renew its age.
  const std::string line = ticket.token + " " + ticket.seed + " " +
                           std::to_string(ticket.takenMillis) + " " +
                           (ticket.day.empty() ? "-" : ticket.day) + "\n";
  if (!engine::writeFileWhole(config_.folder + "/ticket", line, error))
    engine::logWarning("leaderboard: cannot keep the next token: %s", error.c_str());
}

void LeaderboardClient::sendLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    const bool reached = sendQueued(lock);
    // A ticket is fetched only after a pass that was not cut short, which spares a second wait on
    // a server that just failed to answer.
    if (reached && !next_ && !stopping_) {
      lock.unlock();
      auto ticket = fetchTicket(config_.firstTokenMillis);
      lock.lock();
      // When stopping, the ticket is not taken into next_; fetchTicket has already written it to
      // the folder.
      if (ticket && !stopping_) next_ = std::move(ticket);
    }
    // Checked under the lock before waiting, as a notification sent during the pass would
    // otherwise be missed.
    if (stopping_) return;
    wake_.wait_for(lock, kRetryEvery);
    if (stopping_) {
      sendQueued(lock);
      return;
    }
  }
}

// Enters and leaves with the lock held, but releases it around each post, so shared state may
// change between files. An empty queue counts as reached.
bool LeaderboardClient::sendQueued(std::unique_lock<std::mutex>& lock) {
  std::error_code failure;
  std::vector<std::filesystem::path> files;
  // Paths are collected first because the loop below removes files.
  for (const auto& entry : std::filesystem::directory_iterator(config_.folder + "/queue", failure))
    if (entry.path().extension() == ".run") files.push_back(entry.path());
  const int timeout = stopping_ ? kExitSendMillis : config_.firstTokenMillis * 2;
  for (const auto& file : files) {
    const std::string token = file.stem().string();
    // The live run's file may still be replaced by a later crash, and the server takes a token
    // once, so it waits until the run is over.
    if (token == live_) continue;
    std::string problem;
    const auto bytes =
        engine::readWholeFile(file.string(), kMaxQueuedFile, problem, engine::Links::Refuse);
    const std::size_t nameEnd = bytes ? bytes->find('\n') : std::string::npos;
    const std::size_t missionsEnd =
        nameEnd == std::string::npos ? nameEnd : bytes->find('\n', nameEnd + 1);
    if (missionsEnd == std::string::npos) {
      engine::logWarning("leaderboard: dropped a damaged queued run %s", file.c_str());
      std::filesystem::remove(file, failure);
      continue;
    }
    // For "Ann", newline, "3", newline, nameEnd is 3 and missionsEnd 5: the name is bytes 0 to 2,
    // missions is byte 4 and the recording starts at 6.
    const httplib::Params query{
        {"name", bytes->substr(0, nameEnd)},
        {"missions", bytes->substr(nameEnd + 1, missionsEnd - nameEnd - 1)}};
    const std::string path = httplib::append_query_params("/runs/" + token, query);
    const std::string replay = bytes->substr(missionsEnd + 1);
    lock.unlock();
    auto client = clientFor(config_.url, timeout);
    const auto response = client.Post(path, replay, "application/octet-stream");
    lock.lock();
    // The file stays for a later pass, and the rest of the queue is not tried now.
    if (!response || response->status >= 500 || response->status == 429) return false;
    if (response->status == 200)
      engine::log("leaderboard: the run is ranked");
    else
      engine::logWarning("leaderboard: the server refused the run (%d): %s", response->status,
                         reasonOf(response->body).c_str());
    // Reached for a ranking and for a refusal alike, since neither answer would change on another
    // try.
    std::filesystem::remove(file, failure);
  }
  return true;
}
