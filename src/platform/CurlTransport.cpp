#include "platform/CurlTransport.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <chrono>
#include <map>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr int kIdlePollMs = 1000;  // the thread sleeps this long at most when nothing happens

// One transfer on the thread: the exchange and what curl needs kept alive for it.
struct Transfer {
    std::shared_ptr<HttpExchange> exchange;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    bool statusSeen = false;
    // Our own stall watch: curl's low-speed limit averages over seconds, so a burst of bytes
    // followed by silence would hold a transfer open for several seconds past its time.
    std::chrono::steady_clock::duration stallAfter{};
    std::chrono::steady_clock::time_point lastMovement = std::chrono::steady_clock::now();
    curl_off_t lastBytes = -1;
    bool stalled = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (!t->statusSeen) {
        // The body only comes once the final headers are in (curl skips the bodies of the
        // redirects it follows), so this is the status the body belongs to.
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        t->exchange->SetStatus(static_cast<int>(status));
        t->statusSeen = true;
    }
    std::size_t n = size * count;
    return t->exchange->Deliver(data, n) ? n : 0;  // 0 makes curl stop with a write error
}

// Called often while bytes move and about once a second while they do not.
int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto* t = static_cast<Transfer*>(user);
    if (downloadTotal > 0) t->exchange->SetTotal(static_cast<std::uint64_t>(downloadTotal));
    auto now = std::chrono::steady_clock::now();
    if (downloaded + uploaded != t->lastBytes) {
        t->lastBytes = downloaded + uploaded;
        t->lastMovement = now;
    } else if (now - t->lastMovement >= t->stallAfter) {
        t->stalled = true;
        return 1;
    }
    return t->exchange->IsCancelled() ? 1 : 0;  // non-zero aborts the transfer
}

Error CurlError(CURLcode code, const Transfer& t) {
    const std::string& url = t.exchange->Request().url;
    std::string detail = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    std::string message = url + ": " + detail;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return MakeError(ErrorKind::Timeout, "timed out: " + message);
        case CURLE_UNSUPPORTED_PROTOCOL:
            return MakeError(ErrorKind::Refused, "refused: " + message);
        case CURLE_ABORTED_BY_CALLBACK:
            if (t.stalled) {
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.stallAfter).count();
                return MakeError(ErrorKind::Timeout, "timed out: " + url + ": nothing arrived for " +
                                                         fmt::format("{:g}", ms / 1000.0) + " s");
            }
            return MakeError(ErrorKind::Cancelled, "cancelled: " + message);
        case CURLE_FILESIZE_EXCEEDED:
            return MakeError(ErrorKind::TooLarge, "too large: " + message);
        case CURLE_TOO_MANY_REDIRECTS:
            return MakeError(ErrorKind::Refused, "too many redirects: " + message);
        default:
            return MakeError(ErrorKind::Network, message);
    }
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// What the thread and the callers share. The multi handle lives here so that a cancel from
// the main thread can wake the thread with curl_multi_wakeup, which is safe from any thread.
struct CurlTransport::Shared {
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpExchange>> incoming;
    bool stopping = false;
    CURLM* multi = nullptr;

    void Wake() {
        std::lock_guard lock(mutex);
        if (multi) curl_multi_wakeup(multi);
    }
};

CurlTransport::CurlTransport(CurlOptions options)
    : options_(std::move(options)), shared_(std::make_shared<Shared>()) {
    InitCurlOnce();
    shared_->multi = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        curl_multi_wakeup(shared_->multi);
    }
    thread_.join();
    std::lock_guard lock(shared_->mutex);
    curl_multi_cleanup(shared_->multi);
    shared_->multi = nullptr;
}

void CurlTransport::Start(std::shared_ptr<HttpExchange> exchange) {
    std::weak_ptr<Shared> shared = shared_;
    exchange->OnCancel([shared] {
        if (auto s = shared.lock()) s->Wake();
    });
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) {
        exchange->Fail(
            MakeError(ErrorKind::Cancelled, "the network is shutting down: " + exchange->Request().url));
        return;
    }
    shared_->incoming.push_back(std::move(exchange));
    curl_multi_wakeup(shared_->multi);
}

void CurlTransport::Run() {
    CURLM* multi = shared_->multi;
    std::map<CURL*, std::unique_ptr<Transfer>> active;

    auto release = [&](CURL* easy) {
        auto it = active.find(easy);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        if (it != active.end()) {
            curl_slist_free_all(it->second->headers);
            active.erase(it);
        }
    };

    auto begin = [&](std::shared_ptr<HttpExchange> exchange) {
        const HttpRequest& r = exchange->Request();
        auto t = std::make_unique<Transfer>();
        t->exchange = std::move(exchange);
        CURL* easy = curl_easy_init();
        if (!easy) {
            t->exchange->Fail(MakeError(ErrorKind::Network, "cannot start a transfer for " + r.url));
            return;
        }
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options_.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
        t->stallAfter = r.stallTimeout;
        if (r.totalTimeout.count() > 0) {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.totalTimeout.count()));
        }
        auto bound = r.downloadTo.empty() ? r.maxBodyBytes : r.maxFileBytes;
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bound));
        if (r.method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.data());
            // Without this curl waits a second for a "100 Continue" before a large body.
            t->headers = curl_slist_append(t->headers, "Expect:");
        }
        for (const auto& h : r.headers) {
            // "Name;" is curl's way of sending a header with an empty value.
            std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
            t->headers = curl_slist_append(t->headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
        active.emplace(easy, std::move(t));
        curl_multi_add_handle(multi, easy);
    };

    for (;;) {
        std::vector<std::shared_ptr<HttpExchange>> incoming;
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->stopping) break;
            incoming.swap(shared_->incoming);
        }
        for (auto& exchange : incoming) {
            if (!exchange->IsCancelled()) begin(std::move(exchange));
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            Transfer& t = *active.at(easy);
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            t.exchange->SetStatus(static_cast<int>(status));
            if (code == CURLE_OK) {
                t.exchange->Finish();
            } else {
                t.exchange->Fail(CurlError(code, t));
            }
            release(easy);
        }
        // A cancelled transfer that is waiting on a silent server never reaches its progress
        // callback's abort soon enough: drop it here.
        std::vector<CURL*> cancelled;
        for (const auto& [easy, t] : active) {
            if (t->exchange->IsCancelled()) cancelled.push_back(easy);
        }
        for (CURL* easy : cancelled) release(easy);

        curl_multi_poll(multi, nullptr, 0, kIdlePollMs, nullptr);
    }

    for (auto& [easy, t] : active) {
        t->exchange->Fail(
            MakeError(ErrorKind::Cancelled, "the network is shutting down: " + t->exchange->Request().url));
    }
    while (!active.empty()) release(active.begin()->first);
    std::lock_guard lock(shared_->mutex);
    for (auto& exchange : shared_->incoming) {
        exchange->Fail(
            MakeError(ErrorKind::Cancelled, "the network is shutting down: " + exchange->Request().url));
    }
    shared_->incoming.clear();
}

}  // namespace platform
