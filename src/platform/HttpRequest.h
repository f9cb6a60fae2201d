#pragma once
// One HTTP request as the game asks for it: plain data, handed to HttpClient::Send.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http or https only
    std::vector<HttpHeader> headers;
    std::string body;  // sent with a POST

    // Empty: the answer is kept in memory. Otherwise it streams into this file, which appears
    // only when the whole answer has arrived; a failed download leaves whatever was there.
    std::filesystem::path downloadTo;

    std::chrono::milliseconds connectTimeout{15000};
    // Nothing moving either way for this long ends the transfer (checked about once a second).
    std::chrono::milliseconds stallTimeout{30000};
    std::chrono::milliseconds totalTimeout{0};  // 0: no limit on the whole transfer

    std::uint64_t maxBodyBytes = 64ull << 20;  // for answers kept in memory
    std::uint64_t maxFileBytes = 4ull << 30;   // for downloads into a file
};

// The value of the request's first header of that name, names compared without case as HTTP
// does; empty when there is none.
std::string HeaderValue(const HttpRequest& request, std::string_view name);

// How far a transfer has come: total is 0 while the size is unknown.
struct HttpProgress {
    std::uint64_t received = 0;
    std::uint64_t total = 0;

    float Fraction() const { return total ? static_cast<float>(received) / static_cast<float>(total) : 0.0f; }
};

}  // namespace platform
