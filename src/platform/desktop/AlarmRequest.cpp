/*
 * Splits the request at its first three colons, then reads seconds and id as strict whole numbers.
 * A failure returns a Corrupt error that quotes the request.
 */
#include "platform/desktop/AlarmRequest.h"

#include <charconv>

namespace platform::desktop {

namespace {

// Succeeds only if the number uses up the whole text: "12x" stops at "x" and fails, as does a
// value out of range for T.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(begin, end, out);
    return error == std::errc() && at == end;
}

}  // namespace

Result<AlarmRequest> ParseAlarmRequest(std::string_view request) {
    auto bad = [&](std::string_view why) {
        return MakeError(ErrorKind::Corrupt,
                         "alarm request '" + std::string(request) + "': " + std::string(why));
    };
    const auto first = request.find(':');
    // A missing colon is passed on, since npos + 1 wraps to 0: "60:7" would find its first colon
    // again as the third.
    const auto second = first == std::string_view::npos ? first : request.find(':', first + 1);
    const auto third = second == std::string_view::npos ? second : request.find(':', second + 1);
    if (third == std::string_view::npos) return bad("it needs seconds, id, title and text parted by colons");
    AlarmRequest parsed;
    if (!ParseWhole(request.substr(0, first), parsed.seconds)) return bad("the seconds are no whole number");
    if (!ParseWhole(request.substr(first + 1, second - first - 1), parsed.id))
        return bad("the id is no 32-bit whole number");
    parsed.title = std::string(request.substr(second + 1, third - second - 1));
    // "60:7:Hi:Back at 5:30" has its colons at 2, 4 and 7, so the text is "Back at 5:30".
    parsed.text = std::string(request.substr(third + 1));
    return parsed;
}

}  // namespace platform::desktop
