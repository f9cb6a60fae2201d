#pragma once
// A developer's desk for the tool tests: the built-in service on a catalogue of the test's own
// tables (or on the sample catalogue), an app data folder, a transport that can be told to fail
// requests, and the tools run on them as tessora-tools runs them, with frames stepped at once.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/ToolCommandLine.h"
#include "devtools/ToolServices.h"
#include "local/LocalService.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/HttpClient.h"
#include "platform/HttpTransport.h"
#include "platform/Json.h"
#include "platform/TempFolder.h"
#include "platform/backend/ParseClient.h"

namespace devtools_testing {

// A clock that moves on a millisecond every time it is read, so that rows saved one after another
// have creation times in the order they were saved, as on a real backend with its network delay.
class TickingClock : public platform::Clock {
  public:
    explicit TickingClock(platform::DateTime start) : now_(start) {}
    platform::DateTime NowUtc() const override {
        now_ = now_.AddMilliseconds(1);
        return now_;
    }
    int UtcOffsetMinutes() const override { return 0; }

  private:
    mutable platform::DateTime now_;
};

// Carries requests to another transport, failing those that match a rule as if the network had
// dropped them: a request matches when its method is the rule's and its address holds every one of
// the rule's parts; the first `after` matches pass, the next `times` fail.
class FaultyTransport : public platform::HttpTransport {
  public:
    explicit FaultyTransport(std::shared_ptr<platform::HttpTransport> inner) : inner_(std::move(inner)) {}

    void Fail(platform::HttpMethod method, std::vector<std::string> parts, int after = 0, int times = 1);
    int Failed() const { return failed_; }

    void Start(std::shared_ptr<platform::HttpExchange> exchange) override;

  private:
    struct Rule {
        platform::HttpMethod method;
        std::vector<std::string> parts;
        int after = 0;
        int times = 0;
    };
    std::shared_ptr<platform::HttpTransport> inner_;
    std::vector<Rule> rules_;
    int failed_ = 0;
};

// Titles are held in capitals; the sample catalogue's own build capitalises only A to Z, so two
// documents are compared with every title capitalised alike.
void CapitaliseTitles(platform::Json& document);

// A row pointer and a date in the backend's REST form.
platform::Json Pointer(std::string_view table, std::string_view objectId);
platform::Json Date(std::string_view iso);

class ToolBench {
  public:
    // The built-in service on these nine tables (a JSON object of table name to rows).
    explicit ToolBench(const platform::Json& tables);
    // The built-in service on the built sample catalogue.
    ToolBench();
    ~ToolBench();

    // Runs a tool as `tessora-tools <args>` would; gives its exit status.
    int Run(const std::vector<std::string>& args);

    FaultyTransport& Faults() { return *faults_; }
    platform::backend::ParseClient& Client() { return *client_; }
    platform::HttpClient& Http() { return *http_; }
    const platform::DataDir& Data() const { return *data_; }
    const std::filesystem::path& Folder() const { return folder_.path(); }
    local::LocalService& Service() { return *service_; }

    // Every row of a table, in creation order.
    std::vector<platform::backend::ParseObject> Rows(std::string_view table);
    // The service's players, read with the master key: players' rows are private to them.
    std::vector<platform::Json> Players();
    // The published "metaServer.lzma" as `xz --format=lzma -d` unpacks it, read as UTF-16LE JSON.
    platform::Json Published() const;

  private:
    void Open(const std::filesystem::path& catalogueDir);

    platform::testing::TempFolder folder_;
    std::shared_ptr<TickingClock> clock_;
    std::shared_ptr<local::LocalService> service_;
    std::shared_ptr<FaultyTransport> faults_;
    std::unique_ptr<platform::backend::ParseClient> client_;
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<platform::DataDir> data_;
    devtools::ToolServices services_;
};

}  // namespace devtools_testing
