#include "platform/backend/LogRedaction.h"

#include <array>
#include <cctype>

namespace platform::backend {

namespace {

bool IsSecretName(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kSecret = {"password", "sessiontoken", "token",
                                                                "key",      "signature",    "secret"};
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto s : kSecret)
        if (lower.find(s) != std::string::npos) return true;
    return false;
}

}  // namespace

std::string RedactUrl(std::string_view url) {
    auto q = url.find('?');
    if (q == std::string_view::npos) return std::string(url);
    std::string out(url.substr(0, q + 1));
    std::string_view rest = url.substr(q + 1);
    bool first = true;
    while (!rest.empty()) {
        auto amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (!first) out += '&';
        first = false;
        auto eq = pair.find('=');
        std::string_view name = pair.substr(0, eq);
        if (eq != std::string_view::npos && IsSecretName(name)) {
            out += std::string(name) + "=***";
        } else {
            out += std::string(pair);
        }
    }
    return out;
}

std::string DescribeForLog(const HttpRequest& request) {
    return std::string(request.method == HttpMethod::Post ? "POST " : "GET ") + RedactUrl(request.url);
}

}  // namespace platform::backend
