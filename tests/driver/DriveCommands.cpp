/*
 * Turns one line of text into a call on the driver and answers with JSON text. The first word is
 * looked up in a table of commands; what follows it is handed over both split into words and as a
 * whole. A command checks its arguments before it acts on the driver, so a malformed line leaves
 * the game as it was. It returns its reply, or a null value when the arguments do not fit, and the
 * null becomes the usage message at the end. Once the driver says the game has ended, known
 * commands are refused.
 */
#include "DriveCommands.h"

#include "PuzzleCommands.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace driver {

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys as inserted, so "ok" comes first in the text.
Json Ok() {
    return Json{{"ok", true}};
}

Json Fail(const std::string& why) {
    return Json{{"ok", false}, {"error", why}};
}

// Device pixels to a tenth: enough to aim with, short to read.
double Tenths(float v) {
    // 12.34 becomes 123.4, rounds to 123 and gives 12.3. The result stays a double because a float
    // 12.3 would be widened when stored and print as 12.300000190734863.
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

// The words of a command's arguments, and the rest of the line for commands that take text.
struct Args {
    std::vector<std::string> words;
    // Keeps the spacing between words, which the split above loses.
    std::string rest;
};

std::optional<float> Number(const std::string& word) {
    float v = 0;
    const auto* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    // The whole word must be used up, so "12px" is refused. from_chars also reads "inf" and "nan",
    // which the last test keeps out.
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> Finger(const std::string& word) {
    int v = 0;
    const auto* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    // Parsing as an int stops at a point, so "1.0" is refused just like "-1".
    if (ec != std::errc() || p != end || v < 0) return std::nullopt;
    return v;
}

struct Command {
    const char* usage;
    // A null Json means wrong usage; a command that was understood but failed returns an object
    // with its error instead.
    std::function<Json(Driver&, const Args&)> run;
};

// Reads `count` numbers, or answers none when a word is missing, extra or not a number.
std::optional<std::vector<float>> Numbers(const Args& a, std::size_t first, std::size_t count) {
    // The count must match exactly: "down 0 10 20" has three words, one before the numbers and two
    // numbers. This also keeps the loop from running when words are missing.
    if (a.words.size() != first + count) return std::nullopt;
    std::vector<float> out;
    for (std::size_t i = first; i < a.words.size(); ++i) {
        auto v = Number(a.words[i]);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

Json FromOutcome(const Outcome& o) {
    return o.ok() ? Ok() : Fail(o.error);
}

// Built on the first call and kept until the program ends, so the reference stays valid. The
// transparent std::less<> lets find take a string_view without making a string.
const std::map<std::string, Command, std::less<>>& Table() {
    static const std::map<std::string, Command, std::less<>> table{
        {"wait",
         {"wait SECONDS",
          [](Driver& d, const Args& a) -> Json {
              auto n = Numbers(a, 0, 1);
              if (!n || (*n)[0] < 0) return Json();
              d.wait((*n)[0]);
              return Ok();
          }}},
        {"down",
         {"down F X Y",
          [](Driver& d, const Args& a) -> Json {
              // The test for an empty list must come first, as words[0] does not exist for a bare
              // "down".
              auto f = a.words.empty() ? std::nullopt : Finger(a.words[0]);
              auto n = Numbers(a, 1, 2);
              if (!f || !n) return Json();
              d.down(*f, {(*n)[0], (*n)[1]});
              return Ok();
          }}},
        {"move",
         {"move F X Y",
          [](Driver& d, const Args& a) -> Json {
              auto f = a.words.empty() ? std::nullopt : Finger(a.words[0]);
              auto n = Numbers(a, 1, 2);
              if (!f || !n) return Json();
              d.move(*f, {(*n)[0], (*n)[1]});
              return Ok();
          }}},
        {"up",
         {"up F",
          [](Driver& d, const Args& a) -> Json {
              auto f = a.words.size() == 1 ? Finger(a.words[0]) : std::nullopt;
              if (!f) return Json();
              return FromOutcome(d.up(*f));
          }}},
        {"tap",
         {"tap X Y",
          [](Driver& d, const Args& a) -> Json {
              auto n = Numbers(a, 0, 2);
              if (!n) return Json();
              d.tap({(*n)[0], (*n)[1]});
              return Ok();
          }}},
        {"drag",
         {"drag X1 Y1 X2 Y2 SECONDS",
          [](Driver& d, const Args& a) -> Json {
              auto n = Numbers(a, 0, 5);
              if (!n || (*n)[4] < 0) return Json();
              d.drag({(*n)[0], (*n)[1]}, {(*n)[2], (*n)[3]}, (*n)[4]);
              return Ok();
          }}},
        {"press",
         {"press NAME",
          [](Driver& d, const Args& a) -> Json {
              // Takes the whole rest, so a name may hold spaces.
              if (a.rest.empty()) return Json();
              return FromOutcome(d.press(a.rest));
          }}},
        {"type",
         {"type TEXT",
          [](Driver& d, const Args& a) -> Json {
              // Spaces inside the text are typed as given, but those at either end have been
              // trimmed and cannot be typed this way.
              if (a.rest.empty()) return Json();
              return FromOutcome(d.type(a.rest));
          }}},
        {"back",
         {"back",
          [](Driver& d, const Args& a) -> Json {
              // Extra words are refused, not ignored, here and in the other commands without
              // arguments.
              if (!a.words.empty()) return Json();
              d.back();
              return Ok();
          }}},
        {"pause",
         {"pause",
          [](Driver& d, const Args& a) -> Json {
              if (!a.words.empty()) return Json();
              d.pause();
              return Ok();
          }}},
        {"resume",
         {"resume",
          [](Driver& d, const Args& a) -> Json {
              if (!a.words.empty()) return Json();
              d.resume();
              return Ok();
          }}},
        {"screen",
         {"screen",
          [](Driver& d, const Args& a) -> Json {
              if (!a.words.empty()) return Json();
              Json objects = Json::array();
              for (const ScreenObject& o : d.screen()) {
                  Json entry{
                      {"path", o.path},
                      {"rect", {Tenths(o.rect.x), Tenths(o.rect.y), Tenths(o.rect.w), Tenths(o.rect.h)}}};
                  // The key is left out when the object has no text, which keeps that apart from
                  // an empty text.
                  if (o.text) entry["text"] = *o.text;
                  objects.push_back(std::move(entry));
              }
              Json reply = Ok();
              reply["objects"] = std::move(objects);
              return reply;
          }}},
        {"notify",
         {"notify JSON",
          [](Driver& d, const Args& a) -> Json {
              if (a.rest.empty()) return Json();
              return FromOutcome(d.notify(a.rest));
          }}},
        {"network",
         {"network on|off",
          [](Driver& d, const Args& a) -> Json {
              // Both words are checked, so that a misspelt "on" is not taken for "off".
              if (a.words.size() != 1 || (a.words[0] != "on" && a.words[0] != "off")) return Json();
              return FromOutcome(d.network(a.words[0] == "on"));
          }}},
        {"puzzle",
         {"puzzle COUNT r|s t|nt new|continue",
          [](Driver& d, const Args& a) -> Json {
              auto choice = ParsePuzzleChoice(a.words);
              // A choice that cannot be parsed is wrong usage; one that parses but cannot be
              // started gets the error from StartPuzzle.
              if (!choice) return Json();
              return FromOutcome(StartPuzzle(d, *choice));
          }}},
        {"board",
         {"board",
          [](Driver& d, const Args& a) -> Json {
              if (!a.words.empty()) return Json();
              std::string why;
              auto board = ReadBoard(d, why);
              // The board is itself the reply and gets no "ok" added here; the reason is used only
              // when there is no board.
              return board ? *board : Fail(why);
          }}},
        {"shot",
         {"shot FILE",
          [](Driver& d, const Args& a) -> Json {
              if (a.rest.empty()) return Json();
              return FromOutcome(d.shot(a.rest));
          }}},
        {"quit",
         {"quit",
          [](Driver& d, const Args& a) -> Json {
              if (!a.words.empty()) return Json();
              d.quit();
              return Ok();
          }}},
    };
    return table;
}

std::string_view Trim(std::string_view s) {
    // The carriage return is among the blanks, so lines ending in CR LF work too. The result
    // points into the caller's text and must not outlive it.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::string DriveCommands::run(const std::string& line) {
    const std::string_view text = Trim(line);
    const auto space = text.find_first_of(" \t");
    // With no blank in the line, space is npos and the name is the whole text.
    const std::string_view name = text.substr(0, space);
    if (name.empty()) return Fail("empty command").dump();
    const auto& table = Table();
    const auto it = table.find(name);
    if (it == table.end()) return Fail("unknown command '" + std::string(name) + "'").dump();
    // Asked after the lookup, so an unknown word is named as such even when the game has ended.
    if (driver_.ended()) return Fail("the game has quit").dump();

    Args args;
    if (space != std::string_view::npos) {
        // "press Big  Button" gives the rest "Big  Button" with both spaces, and the words "Big"
        // and "Button".
        args.rest = std::string(Trim(text.substr(space)));
        std::istringstream words(args.rest);
        for (std::string w; words >> w;) args.words.push_back(w);
    }
    Json reply = it->second.run(driver_, args);
    if (reply.is_null()) reply = Fail(std::string("usage: ") + it->second.usage);
    // Without an indent dump writes a single line, and line breaks inside strings are escaped, so
    // one command gets one line back.
    return reply.dump();
}

}  // namespace driver
