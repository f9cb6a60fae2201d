/*
 * Scans a request's headers in order and returns a copy of the first matching value.
 */
#include "platform/HttpRequest.h"

#include <cctype>

namespace platform {

std::string HeaderValue(const HttpRequest& request, std::string_view name) {
    for (const auto& h : request.headers) {
        // Names of unequal length cannot match, and equal lengths let one index serve both below.
        if (h.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(h.name[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return h.value;
    }
    return {};
}

}  // namespace platform
