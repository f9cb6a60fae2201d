// Cloud storage and content delivery: the sample catalogue's tree, the one behind signed GETs of
// the bucket, the other open to all. Storage answers as the storage service does, in its XML
// error form, and refuses a request whose signature or date does not hold.
#include <cctype>

#include "local/LocalService.h"
#include "local/WebAddress.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/backend/StorageSignature.h"

namespace local {

using platform::HeaderValue;
using platform::HttpRequest;

namespace {

using Answer = LocalService::Answer;

// The code and message go into the XML unescaped, so they must hold no markup characters; the
// callers pass fixed texts.
Answer StorageError(int status, std::string_view code, std::string_view message) {
    return {status, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>" + std::string(code) +
                        "</Code><Message>" + std::string(message) + "</Message></Error>"};
}

// "Wed, 05 Mar 2031 12:00:00 GMT", the only form the game writes.
std::optional<platform::DateTime> ParseHttpDate(std::string_view text) {
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The exact length makes every fixed position read below fall inside the text.
    if (text.size() != 29 || text.substr(25) != " GMT") return std::nullopt;
    // Reads n digits from a fixed position, so "05" gives 5. A character that is not a digit gives
    // -1, which no real field can have.
    auto number = [&](std::size_t at, std::size_t n) -> int {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    int month = 0;
    // Month names must match exactly, capitals included: "Mar" gives 3, and 0 is left to mean no
    // match.
    for (int m = 0; m < 12; ++m)
        if (text.substr(8, 3) == kMonths[m]) month = m + 1;
    // The positions follow the sample above: day at 5, year at 12, hour at 17, minute at 20,
    // second at 23. The weekday and the separators between the fields are not checked.
    int day = number(5, 2), year = number(12, 4), hour = number(17, 2), minute = number(20, 2),
        second = number(23, 2);
    if (!month || day < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    return platform::DateTime::FromCivil(year, month, day, hour, minute, second);
}

// The loop gathers the differences of all characters instead of stopping at the first, so the time
// taken does not show how much of a signature was right.
bool SafeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

// The checks run from the form of the request to its content, each with its own error code, and
// the file is read only after all of them have passed.
LocalService::Answer LocalService::Storage(const HttpRequest& request, const std::string& key) {
    if (request.method != platform::HttpMethod::Get)
        return StorageError(405, "MethodNotAllowed",
                            "The specified method is not allowed against this resource.");
    std::string date = HeaderValue(request, "x-amz-date");
    std::string authorization = HeaderValue(request, "Authorization");
    std::string prefix = "AWS " + connection_.accessKeyId + ":";
    // A missing date or another authorization scheme is told apart from a well-formed header with
    // an unknown key id, which the next test answers.
    if (date.empty() || authorization.rfind("AWS ", 0) != 0)
        return StorageError(403, "AccessDenied", "Access Denied");
    if (authorization.rfind(prefix, 0) != 0)
        return StorageError(403, "InvalidAccessKeyId",
                            "The AWS Access Key Id you provided does not exist in our records.");
    // The signature covers the key exactly as it travels, percent-encoding and all.
    std::string expected = platform::backend::StorageSignature(
        connection_.secretAccessKey,
        platform::backend::StorageStringToSign("GET", date, connection_.bucket, key));
    // The prefix has matched by now, so what follows it is the signature alone.
    if (!SafeEquals(authorization.substr(prefix.size()), expected))
        return StorageError(403, "SignatureDoesNotMatch",
                            "The request signature we calculated does not match the signature you provided.");
    auto when = ParseHttpDate(date);
    auto now = options_.clock->NowUtc();
    // The difference counts in both directions: a request 16 minutes early is refused like one 16
    // minutes late, and exactly 15 minutes still passes. The date is part of the signed text, so
    // it cannot be changed without breaking the signature.
    if (!when || std::llabs((*when - now).count()) > kStorageSkewMilliseconds)
        return StorageError(403, "RequestTimeTooSkewed",
                            "The difference between the request time and the current time is too large.");
    auto bytes = catalogue_.ReadFile(PercentDecode(key), workFolder_);
    if (!bytes) {
        // Missing and refused keys are ordinary answers and are not logged. Other failures are,
        // because the client sees the same 404 for all of them.
        if (bytes.kind() != platform::ErrorKind::NotFound && bytes.kind() != platform::ErrorKind::Refused)
            spdlog::error("built-in service: storage key {}: {}", key, bytes.message());
        return StorageError(404, "NoSuchKey", "The specified key does not exist.");
    }
    return {200, std::move(*bytes)};
}

// Reads from the same catalogue and work folder as Storage, but needs no signature or date and
// answers errors in plain text.
LocalService::Answer LocalService::Delivery(const HttpRequest& request, const std::string& path) {
    if (request.method != platform::HttpMethod::Get) return {405, "Method Not Allowed"};
    auto bytes = catalogue_.ReadFile(PercentDecode(path), workFolder_);
    if (!bytes) {
        if (bytes.kind() != platform::ErrorKind::NotFound && bytes.kind() != platform::ErrorKind::Refused)
            spdlog::error("built-in service: delivery of {}: {}", path, bytes.message());
        return {404, "Not Found"};
    }
    return {200, std::move(*bytes)};
}

}  // namespace local
