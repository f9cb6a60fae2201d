/*
 * Answers the game's HTTP requests inside the process, choosing a handler by the host of the
 * address. Open loads the catalogue, opens the rows, then seeds and refreshes them before anyone
 * gets the service. Start takes each request through the online check, the daily refresh and one
 * of Rest, Storage or Delivery, and hands the answer to the exchange. The rows, the catalogue and
 * the online flag are shared between requests, so Start works on them under mutex_ and lets go of
 * it before delivering the answer.
 */
#include "local/LocalService.h"

#include <stdlib.h>

#include "local/WebAddress.h"
#include "platform/Hash.h"
#include "platform/HttpExchange.h"
#include "platform/Log.h"

namespace local {

using platform::ErrorKind;
using platform::Json;
using platform::MakeError;

namespace {

constexpr std::string_view kBackendHost = "backend.tessora.local";
constexpr int kBackendPort = 1337;
// The closing slash matters: Start cuts exactly this length off the path, so "/parse/login"
// reaches Rest as "login".
constexpr std::string_view kBackendPath = "/parse/";
constexpr std::string_view kStorageHost = "s3.tessora.local";
constexpr std::string_view kBucket = "tessora-packs";
// The sample catalogue's banner addresses are absolute and name this base.
constexpr std::string_view kCdnHost = "cdn.tessora.local";

// Letters and digits drawn from the seed: the service's keys are its own, different for every
// seed, and protect nothing outside this process.
std::string KeyFrom(std::uint64_t seed, std::string_view purpose, std::size_t length, bool upperOnly) {
    static constexpr std::string_view kAll = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view kUpper = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string_view alphabet = upperOnly ? kUpper : kAll;
    std::string key;
    // One SHA-1 digest yields 20 characters, so a key of 40 takes two rounds and one of 20 a
    // single round. The round number is part of the hashed text; without it the second half would
    // repeat the first.
    for (int round = 0; key.size() < length; ++round) {
        auto digest =
            platform::Sha1(std::string(purpose) + ":" + std::to_string(seed) + ":" + std::to_string(round));
        for (auto byte : digest) {
            if (key.size() == length) break;
            // A byte of 200 gives 200 % 62 = 14, 'E', from the full alphabet, and 200 % 36 = 20,
            // 'K', from the upper-case one.
            key += alphabet[byte % alphabet.size()];
        }
    }
    return key;
}

// The same seed gives the same keys at every start, so nothing about them has to be stored. The
// purpose words keep the keys of one seed apart, and changing a word changes its key.
LocalConnection MakeConnection(std::uint64_t seed) {
    LocalConnection c;
    c.serverUrl = "http://" + std::string(kBackendHost) + ":" + std::to_string(kBackendPort) +
                  std::string(kBackendPath);
    c.applicationId = KeyFrom(seed, "application", 40, false);
    c.clientKey = KeyFrom(seed, "client", 40, false);
    c.restKey = KeyFrom(seed, "rest", 40, false);
    c.masterKey = KeyFrom(seed, "master", 40, false);
    c.bucket = std::string(kBucket);
    c.storageHost = std::string(kStorageHost);
    c.accessKeyId = KeyFrom(seed, "access", 20, true);
    c.secretAccessKey = KeyFrom(seed, "secret", 40, false);
    c.cdnBaseUrl = "http://" + std::string(kCdnHost);
    return c;
}

}  // namespace

platform::Result<std::shared_ptr<LocalService>> LocalService::Open(LocalServiceOptions options) {
    if (!options.clock) return MakeError(ErrorKind::Refused, "the built-in service needs a clock");
    auto catalogue = LocalCatalogue::Load(options.catalogueDir);
    if (!catalogue) return catalogue.error();
    // Stays empty when there is no data folder, which makes LocalRows keep everything in memory.
    std::filesystem::path databaseFile;
    if (!options.dataFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataFolder, ec);
        // The error code is tested rather than the return value, since create_directories also
        // returns false when the folder is already there.
        if (ec)
            return MakeError(ErrorKind::Io,
                             "cannot make " + options.dataFolder.string() + ": " + ec.message());
        databaseFile = options.dataFolder / kDatabaseFile;
    }
    auto rows = LocalRows::Open(databaseFile, options.seed);
    // Only damage leads to a new start; other failures are returned below with the file left where
    // it is.
    if (!rows && rows.kind() == ErrorKind::Corrupt && !databaseFile.empty()) {
        // The game must start all the same: the damaged rows are kept aside for whoever wants to
        // look at them, and the service begins again from the catalogue.
        std::filesystem::path aside = databaseFile;
        aside += ".damaged";
        std::error_code ec;
        std::filesystem::rename(databaseFile, aside, ec);
        // SQLite's side files belong to the database just moved away and must not be picked up by
        // the new one under the same name. One that does not exist is no error for remove.
        for (const char* extra : {"-wal", "-shm"}) {
            std::filesystem::path part = databaseFile;
            part += extra;
            std::filesystem::remove(part, ec);
        }
        spdlog::error("built-in service: {}; set aside as {}", rows.message(), aside.string());
        rows = LocalRows::Open(databaseFile, options.seed);
    }
    if (!rows) return rows.error();
    std::shared_ptr<LocalService> service(
        new LocalService(std::move(options), std::move(*rows), std::move(*catalogue)));
    // The constructor cannot return an error, so a temporary folder that could not be made shows
    // up here as an empty path.
    if (service->workFolder_.empty())
        return MakeError(ErrorKind::Io, "the built-in service has no work folder");
    // Seed puts the built catalogue's rows in place first; Refresh then brings them to the present
    // day.
    if (auto seeded = service->catalogue_.Seed(service->rows_, service->NowIso()); !seeded)
        return seeded.error();
    if (auto fresh = service->catalogue_.Refresh(service->rows_, service->options_.clock->NowUtc(),
                                                 service->connection_);
        !fresh)
        return fresh.error();
    return service;
}

// Members are initialised in the order they are declared, so options_ has to be declared ahead of
// connection_, which reads the seed from it. The parameter has been moved from by then, which is
// why the body uses options_ as well.
LocalService::LocalService(LocalServiceOptions options, LocalRows rows, LocalCatalogue catalogue)
    : options_(std::move(options)),
      connection_(MakeConnection(options_.seed)),
      rows_(std::move(rows)),
      catalogue_(std::move(catalogue)) {
    if (!options_.dataFolder.empty()) {
        workFolder_ = options_.dataFolder;
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessora-service-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so pattern holds the real path
        // afterwards. Only a folder made here is marked as owned, and the destructor leaves a
        // caller's data folder alone.
        if (::mkdtemp(pattern.data())) {
            workFolder_ = pattern;
            ownsWorkFolder_ = true;
        }
    }
}

LocalService::~LocalService() {
    if (ownsWorkFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(workFolder_, ec);
    }
}

void LocalService::SetOnline(bool online) {
    std::lock_guard lock(mutex_);
    online_ = online;
}

bool LocalService::IsOnline() const {
    std::lock_guard lock(mutex_);
    return online_;
}

void LocalService::ExpireSessions() {
    std::lock_guard lock(mutex_);
    (void)rows_.ExpireSessions(options_.clock->NowUtc().UnixMilliseconds());
}

std::string LocalService::NowIso() const {
    return options_.clock->NowUtc().FormatIso8601();
}

// A failure is logged and not passed on, so the request that caused the refresh is still answered.
// Start calls this with mutex_ held.
void LocalService::Freshen() {
    if (auto fresh = catalogue_.Refresh(rows_, options_.clock->NowUtc(), connection_); !fresh)
        spdlog::error("built-in service: cannot bring the catalogue to today: {}", fresh.message());
}

void LocalService::Start(std::shared_ptr<platform::HttpExchange> exchange) {
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        if (!online_) {
            exchange->Fail(MakeError(ErrorKind::Network, "could not connect to " + exchange->Request().url +
                                                             ": the network is off"));
            return;
        }
        // Done before routing, so a service left running into a new day moves its packs on with
        // the first request of that day.
        Freshen();
        auto address = WebAddress::Parse(exchange->Request().url);
        if (!address) {
            exchange->Fail(MakeError(ErrorKind::Refused, "not an address: " + exchange->Request().url));
            return;
        }
        const std::string& host = address->host;
        // The backend needs host, port and path to match; another port or path falls through to
        // the unresolved host error at the end. The other hosts are matched by name alone.
        if (host == kBackendHost && (address->port == kBackendPort) &&
            address->path.rfind(kBackendPath, 0) == 0) {
            answer = Rest(exchange->Request(), address->path.substr(kBackendPath.size()), address->query);
        } else if (host == connection_.bucket + "." + connection_.storageHost) {
            // The handlers take paths without the leading slash: "/packs/a.jpg" becomes
            // "packs/a.jpg".
            answer = Storage(exchange->Request(), address->path.substr(1));
        } else if (host == connection_.storageHost) {
            // The path form of a storage address, with the bucket as the first path segment
            // instead of the first host label. Both forms hand Storage the same key.
            std::string prefix = "/" + connection_.bucket + "/";
            answer = address->path.rfind(prefix, 0) == 0
                         ? Storage(exchange->Request(), address->path.substr(prefix.size()))
                         : Answer{404, "<Error><Code>NoSuchBucket</Code></Error>"};
        } else if (host == kCdnHost) {
            answer = Delivery(exchange->Request(), address->path.substr(1));
        } else {
            exchange->Fail(MakeError(ErrorKind::Network, "could not resolve host " + host));
            return;
        }
    }
    if (exchange->IsCancelled()) return;
    // Status and total size are set before the body is delivered, and Finish follows only when the
    // whole body was accepted.
    exchange->SetStatus(answer.status);
    exchange->SetTotal(answer.body.size());
    // A refused delivery (too large, a full disk, a cancel) has already ended the exchange.
    if (!exchange->Deliver(answer.body.data(), answer.body.size())) return;
    exchange->Finish();
}

}  // namespace local
