#pragma once
// The parts of an address as the built-in service routes it, and the decoding of the parts.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace local {

struct WebAddress {
    std::string scheme;  // lower case
    std::string host;    // lower case, without the port
    int port = 0;        // 0: the scheme's own
    std::string path;    // still percent-encoded, from the first "/"
    std::string query;   // after "?", still encoded

    static std::optional<WebAddress> Parse(std::string_view url);
};

// "%20" and, where asked, "+" become what they stand for; a broken escape is kept as it is.
std::string PercentDecode(std::string_view text, bool plusIsSpace = false);
// name=value pairs of a query or a form body; a later repeat of a name wins.
std::map<std::string, std::string> ParseForm(std::string_view text);

}  // namespace local
