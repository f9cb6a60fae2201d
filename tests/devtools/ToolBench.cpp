/*
 * Runs the developer tools inside the test process against the built-in service, with the files in
 * a temporary folder. Both constructors end in Open, which puts one FaultyTransport in front of
 * the service and hands it to the backend client and the HTTP client alike. Run then takes a
 * command line as the real program would, and Rows, Players and Published read back what it left
 * behind. Rows and Players use the same transport, so a fault rule that is not used up can hit
 * them too. The clock's start and the seeds are fixed to keep runs repeatable.
 */
#include "devtools/ToolBench.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/BuildInfo.h"
#include "core/KTConstants.h"
#include "devtools/ToolRunner.h"
#include "platform/Lzma.h"
#include "platform/RunProgram.h"
#include "platform/Unicode.h"
#include "platform/Utf16.h"

namespace devtools_testing {

namespace fs = std::filesystem;
using platform::Json;
using platform::backend::ParseObject;
using platform::backend::ParseQuery;

namespace {

// Far more frames than any tool here needs; a tool that never ends fails its test instead.
constexpr std::uint64_t kMaxFrames = 100000;
// Page size and end mark in one: Rows takes a page shorter than this for the last.
constexpr int kReadPage = 1000;

// Gives up after 30 seconds without reporting it, so the caller has to check how the task ended.
// The steady clock keeps the deadline independent of changes to the system time.
template <class T>
void Wait(const platform::backend::Task<T>& task) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!task.IsDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

// A rule applies to requests with this method whose URL contains all the parts. The first `after`
// of them pass and the next `times` fail: with 2 and 1, the third fails and the fourth goes
// through.
void FaultyTransport::Fail(platform::HttpMethod method, std::vector<std::string> parts, int after,
                           int times) {
    rules_.push_back(Rule{method, std::move(parts), after, times});
}

// Rules are tried in the order they were added, and the first one ready to fail the request ends
// the search. A rule still counting down lets the search go on, so one request can count for
// several rules.
void FaultyTransport::Start(std::shared_ptr<platform::HttpExchange> exchange) {
    const auto& request = exchange->Request();
    for (auto& rule : rules_) {
        // A used-up rule is passed over, which leaves later rules free to match.
        if (rule.method != request.method || rule.times == 0) continue;
        bool matches = true;
        for (const auto& part : rule.parts) matches = matches && request.url.find(part) != std::string::npos;
        if (!matches) continue;
        if (rule.after > 0) {
            --rule.after;
            continue;
        }
        --rule.times;
        ++failed_;
        // The request is not handed on, so the service's data stays as it was, as if the
        // connection broke before the request arrived.
        exchange->Fail(platform::MakeError(platform::ErrorKind::Network, "connection reset (injected)"));
        return;
    }
    inner_->Start(std::move(exchange));
}

// Changes the document in place, so that two documents can be compared without regard to the case
// of their titles. The check for "imagesData" matters: indexing a missing member would add it and
// make the documents differ.
void CapitaliseTitles(Json& document) {
    for (auto& category : document["Categories"])
        for (auto& pack : category["subcategories"])
            if (pack.contains("imagesData"))
                for (auto& picture : pack["imagesData"])
                    picture["title"] = platform::text::ToUpper(picture["title"].get<std::string>());
}

// A reference in the backend's JSON form. Whether the row exists is not checked, so tests can also
// build pointers that lead nowhere.
Json Pointer(std::string_view table, std::string_view objectId) {
    return Json{{"__type", "Pointer"}, {"className", table}, {"objectId", objectId}};
}

Json Date(std::string_view iso) {
    return Json{{"__type", "Date"}, {"iso", iso}};
}

// The folder has to be complete before Open, because the service is opened on it.
ToolBench::ToolBench(const Json& tables) {
    // The service reads a catalogue folder: its rows, and the document it would serve itself.
    const fs::path catalogue = folder_.path() / "catalogue";
    fs::create_directories(catalogue / "files");
    auto dir = platform::DataDir::Open(catalogue);
    if (!dir) throw std::runtime_error(dir.message());
    (void)dir->WriteFile("backend.json",
                         Json{{"Configurations", Json::array()}, {"MetaData", Json::array()}}.dump());
    (void)dir->WriteFile("tables.json", tables.dump());
    auto document = platform::EncodeLzmaAlone(platform::text::EncodeUtf16Le("{}"));
    (void)dir->WriteFile("files/metaData.lzma",
                         std::span<const std::uint8_t>(document->data(), document->size()));
    Open(catalogue);
}

// Opens the sample catalogue straight from the asset folder; the tools' own output still goes to
// the temporary folder.
ToolBench::ToolBench() {
    Open(app::DefaultAssetDir() / "catalogue");
}

ToolBench::~ToolBench() = default;

void ToolBench::Open(const fs::path& catalogueDir) {
    // Noon on 5 March 2031 is later than the 2030 date that HandEnteredTables gives one premium
    // picture, so that picture's date has passed when the tools run.
    clock_ = std::make_shared<TickingClock>(*platform::DateTime::FromCivil(2031, 3, 5, 12));
    local::LocalServiceOptions options;
    options.catalogueDir = catalogueDir;
    options.clock = clock_;
    options.seed = 11;
    auto service = local::LocalService::Open(options);
    if (!service) throw std::runtime_error("the built-in service does not open: " + service.message());
    service_ = *service;
    // Wraps the service before the clients are made, as both must send through it for the fault
    // rules to reach them.
    faults_ = std::make_shared<FaultyTransport>(service_);

    const local::LocalConnection& c = service_->Connection();
    platform::backend::ParseSettings settings;
    settings.serverUrl = c.serverUrl;
    settings.applicationId = c.applicationId;
    settings.clientKey = c.clientKey;
    settings.restKey = c.restKey;
    client_ = std::make_unique<platform::backend::ParseClient>(settings, faults_);
    http_ = std::make_unique<platform::HttpClient>(faults_);
    // Kept apart from the catalogue folder, so files written by a tool do not mix with those the
    // service reads.
    fs::create_directories(folder_.path() / "data");
    data_ = std::make_unique<platform::DataDir>(*platform::DataDir::Open(folder_.path() / "data"));

    // These are bare pointers to objects the bench owns, so services_ is usable only while the
    // bench lives.
    services_.backend = client_.get();
    services_.http = http_.get();
    services_.dataDir = data_.get();
    services_.clock = clock_.get();
    services_.functionsUrl = client_->FunctionsUrl();
    services_.applicationId = c.applicationId;
    services_.restKey = c.restKey;
    services_.defaultPassword = "tessora-test-password";
    services_.storage = {c.accessKeyId, c.secretAccessKey, c.bucket};
    services_.storageUrl = c.StorageUrl();
    services_.seed = 5;
}

// The first word takes the place of the program name. When parsing gives no request, the exit code
// it set is returned and no tool runs.
int ToolBench::Run(const std::vector<std::string>& args) {
    std::vector<std::string> line = {"tessora-tools"};
    line.insert(line.end(), args.begin(), args.end());
    int exitCode = devtools::kExitDone;
    auto request = devtools::ParseToolCommandLine(line, exitCode);
    if (!request) return exitCode;
    devtools::ToolPacing pacing;
    // Frames do not wait for real time, and the frame limit ends a tool that would otherwise run
    // on.
    pacing.realTime = false;
    pacing.maxFrames = kMaxFrames;
    return devtools::RunTool(*request, services_, pacing);
}

// Reads page by page until a short one. The 1106 "Images" rows of HandEnteredTables take two
// pages, 1000 and 106; a table of exactly 1000 rows takes a second, empty one. A failed page
// throws, so a partial list is not mistaken for the table.
std::vector<ParseObject> ToolBench::Rows(std::string_view table) {
    std::vector<ParseObject> rows;
    for (int skip = 0;; skip += kReadPage) {
        ParseQuery query{std::string(table)};
        query.Limit(kReadPage).Skip(skip);
        auto page = client_->Find(query);
        Wait(page);
        if (!page.IsCompleted()) throw std::runtime_error("cannot read " + std::string(table));
        rows.insert(rows.end(), page.Result().begin(), page.Result().end());
        if (static_cast<int>(page.Result().size()) < kReadPage) return rows;
    }
}

// Asks over plain HTTP with the master key instead of going through the backend client. It reads a
// single page, so at most kReadPage players come back.
std::vector<Json> ToolBench::Players() {
    const local::LocalConnection& c = service_->Connection();
    auto answer =
        http_->Get(c.serverUrl + "users?limit=" + std::to_string(kReadPage),
                   {{"X-Parse-Application-Id", c.applicationId}, {"X-Parse-Master-Key", c.masterKey}});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!answer.IsDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Also catches the timeout above, since an unfinished answer has not succeeded.
    if (!answer.Succeeded()) throw std::runtime_error("cannot read the players");
    auto document = platform::json::Parse(answer.Body());
    if (!document || !document->contains("results") || !(*document)["results"].is_array())
        throw std::runtime_error("the players' answer is no list");
    return std::vector<Json>((*document)["results"].begin(), (*document)["results"].end());
}

// Unpacks with the xz program, not with the platform's own decoder, so the published file is
// checked by an independent reader; xz must therefore be installed. The bytes then go from
// UTF-16LE to text to JSON, and a step that fails throws with its reason.
Json ToolBench::Published() const {
    const fs::path packed = data_->Root() / "metaServer.lzma";
    const fs::path unpacked = folder_.path() / "published.utf16";
    platform::testing::RunOptions options;
    options.stdinFile = packed;
    options.stdoutFile = unpacked;
    if (platform::testing::RunProgram({"xz", "--format=lzma", "-d"}, options) != 0)
        throw std::runtime_error("xz cannot unpack " + packed.string());
    // Reads at most 64 MiB (64 * 2^20 bytes).
    auto bytes = platform::ReadWholeFile(unpacked, 64u << 20);
    if (!bytes) throw std::runtime_error(bytes.message());
    auto text = platform::text::DecodeUtf16Le(*bytes);
    if (!text) throw std::runtime_error(text.message());
    auto document = platform::json::Parse(*text);
    if (!document) throw std::runtime_error(document.message());
    return *document;
}

}  // namespace devtools_testing
