/*
 * Wires the HTTP routes to the storage, the daily road and the run check. A run passes through
 * twice: one POST stores a fresh token with its seed, and a later POST claims that token, checks
 * the replay against the stored seed and ranks the score that the check found. The GET routes read
 * the boards and the daily road. The rate limiter stands in front of the routing, and handlers run
 * on several pool threads that share the storage, the limiter and the count of issued tokens. Call
 * bind before serve.
 */
#include "Service.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <thread>

#include "BoardPage.h"
#include "DailyRoad.h"
#include "Online/PlayerName.h"
#include "RunCheck.h"
#include "Tickets.h"
#include "engine/base/Log.h"

namespace leaderboard {
namespace {

// Both JSON boards and the page ask the storage for at most this many rows.
constexpr int kBoardLength = 100;
// Unused tokens older than their lifetime are swept once in this many issues.
constexpr long long kSweepEvery = 1000;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void sendJson(httplib::Response& response, int status, const rapidjson::StringBuffer& json) {
  response.status = status;
  response.set_content(json.GetString(), json.GetSize(), "application/json");
}

// The writer escapes the reason, so quotes or control characters in it still give valid JSON. The
// body set here also tells the error handler in route() to leave the response alone.
void sendError(httplib::Response& response, int status, const std::string& reason) {
  rapidjson::StringBuffer json;
  Writer out(json);
  out.StartObject();
  out.Key("error");
  out.String(reason.c_str(), static_cast<rapidjson::SizeType>(reason.size()));
  out.EndObject();
  sendJson(response, status, json);
}

void sendBoard(httplib::Response& response, const std::vector<BoardRow>& rows) {
  rapidjson::StringBuffer json;
  Writer out(json);
  out.StartArray();
  for (const BoardRow& row : rows) {
    out.StartObject();
    out.Key("name");
    out.String(row.name.c_str(), static_cast<rapidjson::SizeType>(row.name.size()));
    out.Key("score");
    out.Int(row.score);
    out.Key("character");
    out.Int(row.character);
    out.EndObject();
  }
  out.EndArray();
  sendJson(response, 200, json);
}

// A whole number from `low` to `high`, else `fallback`.
int numberParam(const httplib::Request& request, const char* name, int low, int high,
                int fallback) {
  // A missing, malformed or out-of-range parameter gives the same answer, so a caller that must
  // refuse bad input passes a fallback outside the range, as the missions check does with -1 for 0
  // to 9.
  if (!request.has_param(name)) return fallback;
  const std::string text = request.get_param_value(name);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return fallback;
  return value;
}

// Checks the form only: ten characters, with dashes at 4 and 7 and digits elsewhere. This fixed
// width makes string order the same as date order, which the comparison of a day with today relies
// on.
bool validDay(const std::string& day) {
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (day[i] < '0' || day[i] > '9') return false;
  return true;
}

}  // namespace

Service::Service(Storage& storage, ServiceConfig config)
    : storage_(storage),
      config_(config),
      limiter_(config.requestsPerMinute),
      http_(std::make_unique<httplib::Server>()) {
  // hardware_concurrency may answer 0 when the count is unknown, so the automatic choice has a
  // floor of two threads. A configured count is taken as it is, even 1.
  const int threads = config_.threads > 0
                          ? config_.threads
                          : static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  // The server takes ownership of the queue made here. The lambda holds its own copy of the count
  // because it runs later, when the server starts to listen.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // A longer body is answered with 413, to which the error handler in route() adds the JSON text.
  http_->set_payload_max_length(config_.maxReplayBytes);
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(10, 0);
  route();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the complete
// type to delete it.
Service::~Service() = default;

int Service::bind(const std::string& host, int port) {
  // With port 0 the system picks the port, and the answer is the only way for the caller to learn
  // it.
  if (port == 0) return http_->bind_to_any_port(host);
  return http_->bind_to_port(host, port) ? port : -1;
}

void Service::serve() {
  http_->listen_after_bind();
}

void Service::stop() {
  http_->stop();
}

void Service::route() {
  http_->set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        // Unhandled lets the request go on to its route; Handled ends it with the 429 already
        // written.
        if (limiter_.allow(request.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        response.set_header("Retry-After", "60");
        sendError(response, 429, "too many requests from this address; wait a minute");
        return httplib::Server::HandlerResponse::Handled;
      });
  http_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
        // Keeps a text for a thrown object that is no std::exception. The text goes to the log
        // only, and the client gets a fixed message, so database errors stay on the server.
        std::string what = "unknown";
        try {
          std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        engine::logWarning("leaderboard: %s", what.c_str());
        sendError(response, 500, "the server failed; try again later");
      });
  http_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // The library calls this for any error status, including refusals the routes wrote themselves;
    // without this line a route's "no such token" would turn into "no such page".
    if (!response.body.empty()) return;
    if (response.status == 413) sendError(response, 413, "the request is too large");
    if (response.status == 404) sendError(response, 404, "no such page");
  });

  http_->Post("/runs", [this](const httplib::Request& request, httplib::Response& response) {
    const std::int64_t now = nowMillis();
    IssuedRun run{newToken(), newSeed(), now, ""};
    if (request.has_param("daily") && request.get_param_value("daily") == "1") {
      run.day = utcDay(now);
      // The daily road's seed replaces the random one, so everyone who asks that day drives the
      // same road. The day is stored with the token and later decides on which daily board the run
      // stands.
      run.seed = dailyRoad(storage_, run.day, config_.proofSteps).seed;
    }
    // Stored before the answer goes out, so a token the client holds can be claimed; if the
    // storage throws, the client gets a 500 and no token.
    storage_.issue(run);
    // The counter is atomic, so among concurrent requests just one sees each multiple of 1000. The
    // lifetime is widened before the multiplication: a year of 31536000 seconds times 1000 would
    // overflow a 32-bit int.
    if (++issued_ % kSweepEvery == 0)
      storage_.forgetTokensBefore(now - std::int64_t{config_.tokenLifetimeSeconds} * 1000);
    rapidjson::StringBuffer json;
    Writer out(json);
    out.StartObject();
    out.Key("token");
    out.String(run.token.c_str());
    out.Key("seed");
    out.String(run.seed.c_str());
    if (!run.day.empty()) {
      out.Key("day");
      out.String(run.day.c_str());
    }
    out.EndObject();
    sendJson(response, 200, json);
  });

  // The pattern matches the 32 lowercase hexadecimal digits that newToken writes; any other text
  // there matches no route and gets the 404 page.
  http_->Post(R"(/runs/([0-9a-f]{32}))", [this](const httplib::Request& request,
                                                httplib::Response& response) {
    const std::string name = request.get_param_value("name");
    if (!PlayerName::isValid(name))
      return sendError(response, 400,
                       "a player's name is 1 to 24 letters, digits, spaces, '-', '_' or '.'");
    const int missions = numberParam(request, "missions", 0, 9, -1);
    if (missions < 0) return sendError(response, 400, "missions must be a number from 0 to 9");
    std::string error;
    const auto recording = decodeRunRecording(request.body, error);
    if (!recording) return sendError(response, 400, "the replay is refused: " + error);
    const std::string token = request.matches[1];
    // Claiming uses the token up, so the name, the missions and the decoding are checked first: a
    // client refused for one of those can send again with the same token. From here on a refusal
    // costs the token.
    const Claim claim = storage_.claim(token);
    if (claim.state == Claim::State::Unknown) return sendError(response, 404, "no such token");
    if (claim.state == Claim::State::Used)
      return sendError(response, 409, "the token was used already");
    const std::int64_t now = nowMillis();
    const double seconds = static_cast<double>(now - claim.run.issuedMillis) / 1000.0;
    // An expired token gets 410 while its row exists; once the sweep has deleted it unused, the
    // same request gets 404.
    if (seconds > config_.tokenLifetimeSeconds)
      return sendError(response, 410, "the token has expired");
    // The time since the token was issued goes to the check, so 90500 ms become 90.5 seconds. With
    // the real-time check off, 1e12 seconds stand in for it, far beyond any token lifetime the
    // command line accepts.
    const RunClaim claimed{missions, config_.checkRealTime ? seconds : 1e12};
    const Verdict verdict = checkRun(*recording, *parseStreamSeed(claim.run.seed), claimed);
    if (!verdict.ranked) return sendError(response, verdict.status, verdict.reason);
    // The score comes from the verdict and the day from the stored token, so neither is taken from
    // the request's parameters.
    storage_.rank(token, {name, verdict.score, recording->playerType, claim.run.day, now});
    rapidjson::StringBuffer json;
    Writer out(json);
    out.StartObject();
    out.Key("ranked");
    out.Bool(true);
    out.Key("score");
    out.Int(verdict.score);
    out.EndObject();
    sendJson(response, 200, json);
  });

  http_->Get("/boards/all", [this](const httplib::Request& request, httplib::Response& response) {
    // An absent or invalid character becomes 0, which the query reads as any character.
    const int character = numberParam(request, "character", 1, 10, 0);
    sendBoard(response, storage_.board({"", character, kBoardLength}));
  });

  http_->Get("/boards/daily", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string day =
        request.has_param("day") ? request.get_param_value("day") : utcDay(nowMillis());
    // An empty day must stop here, because the board query reads it as no day filter and would
    // answer with all runs.
    if (!validDay(day)) return sendError(response, 400, "a day is written YYYY-MM-DD");
    sendBoard(response, storage_.board({day, 0, kBoardLength}));
  });

  http_->Get(
      "/boards/daily/best", [this](const httplib::Request& request, httplib::Response& response) {
        // Read once, so the choice of road and the decision to show its steering agree even if
        // midnight passes during the request.
        const std::string today = utcDay(nowMillis());
        const std::string day = request.has_param("day") ? request.get_param_value("day") : today;
        if (!validDay(day)) return sendError(response, 400, "a day is written YYYY-MM-DD");
        // Only today's road goes through dailyRoad with the proof length. Other days are just
        // looked up, so a day without a kept road gets 404.
        const auto road = day == today ? std::optional(dailyRoad(storage_, day, config_.proofSteps))
                                       : storage_.daily(day);
        if (!road) return sendError(response, 404, "no daily road that day");
        rapidjson::StringBuffer json;
        Writer out(json);
        out.StartObject();
        out.Key("day");
        out.String(road->day.c_str());
        out.Key("score");
        out.Int(road->bestScore);
        out.Key("character");
        out.Int(road->bestCharacter);
        // Today's road is still being driven: its seed and perfect steering
        // would hand the day to a program.
        if (day < today) {
          out.Key("seed");
          out.String(road->seed.c_str());
          out.Key("steering");
          out.String(road->bestSteering.c_str());
        }
        out.EndObject();
        sendJson(response, 200, json);
      });

  http_->Get("/", [this](const httplib::Request& request, httplib::Response& response) {
    PageBoards boards;
    boards.daily = dailyRoad(storage_, utcDay(nowMillis()), config_.proofSteps);
    // Takes the day from the road just fetched instead of reading the clock again, so the road and
    // its rows belong to the same day.
    boards.dailyRows = storage_.board({boards.daily.day, 0, kBoardLength});
    boards.character = numberParam(request, "character", 1, 10, 0);
    boards.proofSteps = config_.proofSteps;
    boards.allRows = storage_.board({"", boards.character, kBoardLength});
    response.set_content(boardPage(boards), "text/html; charset=utf-8");
  });
}

}  // namespace leaderboard
