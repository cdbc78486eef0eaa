/*
 * Builds the whole leaderboard page as one string, from rows the caller has already fetched.
 * boardPage writes the head and style, then the day's section and the all-time section. The append
 * helpers add to the end of that same string, so the order of calls is the order on the page.
 * Names and the day go through escapeHtml, while numbers go in as they are.
 */
#include "BoardPage.h"

namespace leaderboard {
namespace {

constexpr const char* kStyle = R"(
body{margin:0;font-family:sans-serif;background:#55d3ff;color:#123}
main{max-width:36rem;margin:0 auto;padding:1rem}
h1{font-size:1.6rem;margin:.2rem 0 1rem;color:#fff;text-shadow:0 2px #0004}
section{background:#fff;border-radius:.8rem;padding:.8rem 1rem;margin-bottom:1rem}
h2{font-size:1.15rem;margin:0 0 .5rem}
table{width:100%;border-collapse:collapse;font-size:1rem}
td,th{padding:.35rem .3rem;text-align:left;border-bottom:1px solid #e3eef5}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}
tr.best td{background:#fff7c2;font-weight:bold}
p.empty{color:#567}
nav{font-size:.95rem;line-height:1.9}
nav a{display:inline-block;padding:0 .45rem;margin:0 .1rem;border-radius:.4rem;background:#e3f6ff;color:#035;text-decoration:none}
nav a.on{background:#035;color:#fff}
)";

// Places are counted from the order of the rows, so the caller must pass them ranked. Two rows
// with equal scores still get different places, such as 1 and 2.
void appendRows(std::string& html, const std::vector<BoardRow>& rows) {
  int place = 0;
  for (const BoardRow& row : rows) {
    html += "<tr><td class=n>" + std::to_string(++place) + "</td><td>" + escapeHtml(row.name) +
            "</td><td class=n>" + std::to_string(row.score) + " m</td><td class=n>" +
            std::to_string(row.character) + "</td></tr>\n";
  }
}

void appendBoard(std::string& html, const std::vector<BoardRow>& rows, const BoardRow* best) {
  // A proven best without any player rows still draws the table, holding just the starred row.
  if (rows.empty() && !best) {
    html += "<p class=empty>No runs yet.</p>\n";
    return;
  }
  html +=
      "<table><tr><th class=n>#</th><th>Player</th><th class=n>Score</th>"
      "<th class=n>Character</th></tr>\n";
  // The starred row stands outside the numbering, so the first player below it keeps place 1.
  if (best)
    html += "<tr class=best><td class=n>&#9733;</td><td>" + escapeHtml(best->name) +
            "</td><td class=n>" + std::to_string(best->score) + " m</td><td class=n>" +
            std::to_string(best->character) + "</td></tr>\n";
  appendRows(html, rows);
  html += "</table>\n";
}

void appendCharacterLinks(std::string& html, int chosen) {
  // The std::string around the conditional makes the pluses join text; two plain C strings can't
  // be added. The 10 below has to keep step with kCharacters in DailyRoad.cpp and RunCheck.cpp.
  html +=
      "<nav>Character: <a href=\"/\"" + std::string(chosen == 0 ? " class=on" : "") + ">all</a>";
  for (int character = 1; character <= 10; ++character)
    html += "<a href=\"/?character=" + std::to_string(character) + "\"" +
            (chosen == character ? " class=on" : "") + ">" + std::to_string(character) + "</a>";
  html += "</nav>\n";
}

}  // namespace

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Both kinds of quote are replaced too, so the result also fits inside a quoted attribute.
    // Text that is already escaped gets escaped again: "&lt;" becomes "&amp;lt;".
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string boardPage(const PageBoards& boards) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=en><head><meta charset=utf-8>"
      "<meta name=viewport content=\"width=device-width,initial-scale=1\">"
      "<title>Tarmaquest leaderboard</title><style>";
  html += kStyle;
  html += "</style></head><body><main>\n<h1>Tarmaquest leaderboard</h1>\n";
  html += "<section><h2>Daily road " + escapeHtml(boards.daily.day) + "</h2>\n";
  // Whole division drops a part second. 54000 steps give 600 s, shown as "10 min", while 8100
  // steps give 90 s, shown as "90 s".
  const long long seconds = boards.proofSteps / 90;
  const std::string length =
      seconds % 60 == 0 ? std::to_string(seconds / 60) + " min" : std::to_string(seconds) + " s";
  const BoardRow best{"Best possible (a perfect driver, " + length + ")", boards.daily.bestScore,
                      boards.daily.bestCharacter};
  // A bestScore of -1 is what proveRoad starts from, so a negative score means no proof to show,
  // while 0 is still a result.
  appendBoard(html, boards.dailyRows, boards.daily.bestScore >= 0 ? &best : nullptr);
  html += "</section>\n<section><h2>All time" +
          (boards.character ? ", character " + std::to_string(boards.character) : "") + "</h2>\n";
  appendCharacterLinks(html, boards.character);
  appendBoard(html, boards.allRows, nullptr);
  html +=
      "</section>\n<p>Every run here was replayed by the server and reproduced its score.</p>"
      "\n</main></body></html>\n";
  return html;
}

}  // namespace leaderboard
