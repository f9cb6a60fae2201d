/*
 * Builds requests, checks them and hands them to the transport, while the caller polls a handle
 * for the outcome. Get, Post and Download only fill in a request and pass it to Send, so the same
 * checks cover them all. A refused request never reaches the transport: its handle comes back
 * already done and carrying the error, so callers meet refusals the same way as network failures.
 */
#include "platform/HttpClient.h"

#include "platform/Log.h"

namespace platform {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is folded to lower case, so the prefix must be given in lower case.
        char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

bool HasLineBreak(std::string_view s) {
    // The zero byte needs its own search, because the literal given to find_first_of ends before
    // it.
    return s.find_first_of("\r\n", 0) != std::string_view::npos || s.find('\0') != std::string_view::npos;
}

std::string Refusal(const HttpRequest& request) {
    if (!IsWebAddress(request.url)) return "only http and https addresses are fetched";
    for (const auto& h : request.headers) {
        if (h.name.empty() || HasLineBreak(h.name) || HasLineBreak(h.value) ||
            h.name.find(':') != std::string::npos) {
            return "the header '" + h.name + "' is malformed";
        }
    }
    return {};
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    std::size_t schemeEnd = 0;
    if (StartsWithIgnoringCase(url, "http://"))
        schemeEnd = 7;
    else if (StartsWithIgnoringCase(url, "https://"))
        schemeEnd = 8;
    else
        return false;
    return url.size() > schemeEnd && url[schemeEnd] != '/' && !HasLineBreak(url);
}

HttpHandle& HttpHandle::operator=(HttpHandle&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled before its pointer is replaced, as the destructor
        // would do. The self-assignment test keeps a handle from cancelling its own request.
        Cancel();
        exchange_ = std::move(other.exchange_);
    }
    return *this;
}

const std::string& HttpHandle::Body() const {
    static const std::string empty;
    // Until the exchange is done its body may still be growing, so callers get a shared empty
    // string instead.
    return exchange_ && exchange_->IsDone() ? exchange_->Body() : empty;
}

const Error* HttpHandle::GetError() const {
    if (!exchange_ || !exchange_->IsDone()) return nullptr;
    const auto& error = exchange_->GetError();
    return error ? &*error : nullptr;
}

HttpHandle HttpClient::Send(HttpRequest request) {
    auto exchange = std::make_shared<HttpExchange>(std::move(request));
    if (auto why = Refusal(exchange->Request()); !why.empty()) {
        spdlog::warn("Refused the request {}: {}", exchange->Request().url, why);
        exchange->Fail(MakeError(ErrorKind::Refused, "refused " + exchange->Request().url + ": " + why));
        return HttpHandle(std::move(exchange));
    }
    transport_->Start(exchange);
    return HttpHandle(std::move(exchange));
}

HttpHandle HttpClient::Get(std::string url, std::vector<HttpHeader> headers) {
    return Send({.method = HttpMethod::Get, .url = std::move(url), .headers = std::move(headers)});
}

HttpHandle HttpClient::Post(std::string url, std::string body, std::vector<HttpHeader> headers) {
    return Send({.method = HttpMethod::Post,
                 .url = std::move(url),
                 .headers = std::move(headers),
                 .body = std::move(body)});
}

HttpHandle HttpClient::Download(std::string url, std::filesystem::path file,
                                std::vector<HttpHeader> headers) {
    return Send({.method = HttpMethod::Get,
                 .url = std::move(url),
                 .headers = std::move(headers),
                 .downloadTo = std::move(file)});
}

}  // namespace platform
