#pragma once
// The built-in service: the backend, the cloud storage of the pack archives and the content
// delivery network in one, inside the process, behind the HTTP transport, so that with no
// settings file the whole game works with no server to start and no port opened. It answers the
// same requests as the real services: the backend's REST interface (rows in SQLite, players with
// salted password hashes and sessions that expire, files, the cloud functions "updateTime" and
// "getStatistics"), storage GETs whose signature it checks, and content delivery from the sample
// catalogue's folder tree. Game code cannot tell it from a real backend.
//
// Requests are answered at once on the caller's thread, in the order they come, so that with
// the same clock and seed a run repeats exactly.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "local/LocalCatalogue.h"
#include "local/LocalConnection.h"
#include "local/LocalRows.h"
#include "platform/Clock.h"
#include "platform/HttpTransport.h"
#include "platform/Json.h"

namespace local {

struct LocalServiceOptions {
    // The built catalogue: build/assets/catalogue/.
    std::filesystem::path catalogueDir;
    // Where the rows are kept between runs (backend.sqlite); empty: in memory for this run only.
    std::filesystem::path dataFolder;
    // The service's clock: the server time, session ends, signature dates, the daily packs.
    std::shared_ptr<const platform::Clock> clock;
    // Ids, tokens and keys are drawn from it.
    std::uint64_t seed = 0;
};

class LocalService : public platform::HttpTransport {
  public:
    static constexpr std::string_view kDatabaseFile = "backend.sqlite";
    static constexpr std::int64_t kSessionMilliseconds = 365LL * 24 * 3600 * 1000;
    // Storage refuses a request dated further than this from its own clock.
    static constexpr std::int64_t kStorageSkewMilliseconds = 15LL * 60 * 1000;
    static constexpr int kDefaultQueryLimit = 100;

    static platform::Result<std::shared_ptr<LocalService>> Open(LocalServiceOptions options);
    ~LocalService() override;

    void Start(std::shared_ptr<platform::HttpExchange> exchange) override;

    // The addresses and keys to give the game.
    const LocalConnection& Connection() const { return connection_; }

    // Off: every request fails as if the device had no network.
    void SetOnline(bool online);
    bool IsOnline() const;
    // Every session ends now, as when the backend's sessions run out.
    void ExpireSessions();

    struct Answer {
        int status = 200;
        std::string body;
    };
    // A request the REST side has read: method after any override, path below the server
    // address, parameters, body, and who is asking.
    struct RestCall;

  private:
    LocalService(LocalServiceOptions options, LocalRows rows, LocalCatalogue catalogue);

    // LocalServiceRest.cpp
    Answer Rest(const platform::HttpRequest& request, const std::string& path, const std::string& query);
    Answer Classes(RestCall& call);
    Answer Users(RestCall& call);
    Answer Files(RestCall& call);
    Answer Functions(RestCall& call);
    Answer FindRows(RestCall& call, const std::string& className);
    Answer CreateRow(RestCall& call, const std::string& className);
    Answer UpdateRow(RestCall& call, const std::string& className, const std::string& objectId);
    Answer SignUp(RestCall& call);
    Answer LogIn(RestCall& call);
    std::optional<Answer> CheckColumns(const std::string& className, const platform::Json& columns);
    platform::Json RowToRest(const std::string& className, const StoredRow& row);
    std::string NewSession(const std::string& userId);

    // LocalServiceStorage.cpp
    Answer Storage(const platform::HttpRequest& request, const std::string& key);
    Answer Delivery(const platform::HttpRequest& request, const std::string& path);

    std::string NowIso() const;
    void Freshen();

    LocalServiceOptions options_;
    LocalConnection connection_;
    LocalRows rows_;
    LocalCatalogue catalogue_;
    std::filesystem::path workFolder_;
    bool ownsWorkFolder_ = false;
    bool online_ = true;
    mutable std::mutex mutex_;
};

}  // namespace local
