// The operator's road of docs/backend.md, walked as a new operator walks it, on a Parse Server and
// an S3 server of its own whose tables start empty: rows entered by hand (over a thousand
// pictures, so that every tool reads more than one page), the links filled, the tags uploaded, the
// catalogue published and put into the "MetaData" row with the commands the page gives, and then
// the game, started on those servers, has that catalogue and its shop finds the packs by the
// uploaded tags.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "journeys/menus/MenuJourney.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/RunProgram.h"
#include "platform/TempFolder.h"
#include "platform/Utf16.h"
#include "platform/backend/BackendServices.h"
#include "support/BuildPaths.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using platform::Json;

const fs::path kSources = testing_support::SourceDir();
const fs::path kTools = testing_support::BinaryDir() / "tessora-tools";

// The catalogue the operator enters: a large pack whose pictures fill more than one page of every
// read, and a small one.
constexpr int kLargePackPictures = 1004;
constexpr int kSmallPackPictures = 4;
constexpr const char* kLargePack = "Harbour Lights";
constexpr const char* kSmallPack = "Quiet Meadows";
// A tag of the large pack's last pictures, which the image sheet gives, and one of the small pack.
constexpr const char* kPictureTag = "lanternfish";
constexpr const char* kPackTag = "buttercup";
// Requests in flight at once while the rows are entered.
constexpr std::size_t kRowsInFlight = 16;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

class OperatorRoad : public MenuJourney {
  protected:
    void SetUp() override {
        const char* shared = std::getenv("TESSORA_SERVICES");
        if (!shared || !*shared) GTEST_SKIP() << "no real services: ./test installs and starts them";
        // The install that the running services came from: INSTALL/run/services.json.
        install = fs::path(shared).parent_path().parent_path();
        servers = folder / "servers";
        ASSERT_EQ(Run({"env", "SERVERS_INSTALL=" + install.string(), "SERVERS_EMPTY=1",
                       (kSources / "scripts/servers/start").string(), servers.string()}),
                  0);
        started = true;
        auto found = backend_testing::ServicesFrom(servers / "run" / "services.json");
        ASSERT_TRUE(found);
        services = *found;
        http = std::make_unique<platform::HttpClient>(services.transport);
    }
    void TearDown() override {
        if (game) Close();
        if (started) Run({(kSources / "scripts/servers/stop").string(), servers.string()});
    }

    int Run(const std::vector<std::string>& args, const fs::path& output = {}) {
        platform::testing::RunOptions options;
        options.stdoutFile = output;
        return platform::testing::RunProgram(args, options);
    }
    // The tools as the operator runs them: the scene's words, then the settings and data folder.
    int Tool(std::vector<std::string> args) {
        args.insert(args.begin(), kTools.string());
        args.insert(args.end(), {"--settings", toolSettings.string(), "--data-dir", toolData.string()});
        return Run(args);
    }

    std::vector<platform::HttpHeader> MasterHeaders() const {
        return {{"X-Parse-Application-Id", services.settings.applicationId},
                {"X-Parse-Master-Key", services.settings.masterKey},
                {"Content-Type", "application/json"}};
    }
    // POSTs rows to their tables, a few at a time, as an operator's script would; gives their ids.
    std::vector<std::string> Enter(const std::string& table, const std::vector<Json>& rows) {
        std::vector<std::string> ids(rows.size());
        std::deque<std::pair<std::size_t, platform::HttpHandle>> flying;
        auto land = [&] {
            auto& [index, answer] = flying.front();
            while (!answer.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            auto body = platform::json::Parse(answer.Body());
            EXPECT_TRUE(answer.Succeeded() && body && body->contains("objectId"))
                << table << ": " << answer.Body();
            if (body && body->contains("objectId")) ids[index] = (*body)["objectId"];
            flying.pop_front();
        };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (flying.size() == kRowsInFlight) land();
            flying.emplace_back(i, http->Post(services.settings.serverUrl + "classes/" + table,
                                              rows[i].dump(), MasterHeaders()));
        }
        while (!flying.empty()) land();
        return ids;
    }
    Json Find(const std::string& table, const Json& where) {
        auto answer = http->Get(
            services.settings.serverUrl + "classes/" + table + "?limit=1000&where=" + Escaped(where.dump()),
            MasterHeaders());
        while (!answer.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto body = platform::json::Parse(answer.Body());
        EXPECT_TRUE(answer.Succeeded() && body) << answer.Body();
        return body && body->contains("results") ? (*body)["results"] : Json::array();
    }
    static std::string Escaped(const std::string& text) {
        std::string out;
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
                out += static_cast<char>(c);
            } else {
                constexpr char kHex[] = "0123456789ABCDEF";
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        return out;
    }
    // The page's curl commands, with the settings' values filled in; gives curl's exit status and
    // its answer.
    int Curl(const std::vector<std::string>& request, Json* answer = nullptr) {
        std::string server = services.settings.serverUrl;
        server.pop_back();
        std::vector<std::string> args{"curl", "-sS", "--fail-with-body"};
        for (const std::string& a : request) {
            std::string filled = a;
            if (auto at = filled.find("$SERVER"); at != std::string::npos) filled.replace(at, 7, server);
            args.push_back(filled);
        }
        for (const std::string& header : {"X-Parse-Application-Id: " + services.settings.applicationId,
                                          "X-Parse-Master-Key: " + services.settings.masterKey}) {
            args.push_back("-H");
            args.push_back(header);
        }
        const fs::path out = folder / "curl.out";
        const int status = Run(args, out);
        if (answer) *answer = platform::json::Parse(ReadText(out)).valueOr(Json());
        return status;
    }
    static Json Pointer(const std::string& table, const std::string& id) {
        return Json{{"__type", "Pointer"}, {"className", table}, {"objectId", id}};
    }
    std::string PackId(const std::string& title) const {
        for (const auto& [id, name] : packs)
            if (name == title) return id;
        return {};
    }

    platform::testing::TempFolder folder;
    fs::path install, servers;
    bool started = false;
    backend_testing::ServiceUnderTest services;
    std::unique_ptr<platform::HttpClient> http;
    fs::path toolSettings, toolData;
    std::vector<std::pair<std::string, std::string>> packs;  // id, title
};

TEST_F(OperatorRoad, FromAnEmptyBackendToAGameThatFindsThePacksByTheirTags) {
    // The settings: the game's file, and the tools' copy with the master key added under [backend].
    const fs::path gameSettings = services.settingsFile;
    toolSettings = folder / "tools.toml";
    toolData = folder / "tools-data";
    std::string settings = ReadText(gameSettings);
    const std::string section = "[backend]\n";
    ASSERT_NE(settings.find(section), std::string::npos);
    settings.insert(settings.find(section) + section.size(),
                    "master_key = \"" + services.settings.masterKey + "\"\n");
    WriteText(toolSettings, settings);
    fs::permissions(toolSettings, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(Tool({"check-backend"}), 0);

    // The rows entered by hand: an edition, two categories, two live packs and their pictures.
    const std::string app = Enter("Application", {Json::object()}).front();
    const auto categories = Enter(
        "Category", {Json{{"name", "COAST"}, {"sortOrder", 1}}, Json{{"name", "MEADOW"}, {"sortOrder", 2}}});
    ASSERT_FALSE(app.empty());
    auto pack = [&](const char* title, const std::string& category, int order) {
        return Json{{"subCatname", std::string(title)},
                    {"subCatDisplayName", std::string(title)},
                    {"directoryURL", "packs/" + std::string(title)},
                    {"CategoryType", Pointer("Category", category)},
                    {"publishStatus", "Live"},
                    {"isNew", true},
                    {"isPurchaseItem", false},
                    {"sortOrder", order},
                    {"sortOrderPopular", order},
                    {"versionNumber", 1},
                    {"year", 2026},
                    {"month", 12}};
    };
    const auto packIds =
        Enter("SubCategory", {pack(kLargePack, categories[0], 1), pack(kSmallPack, categories[1], 2)});
    packs = {{packIds[0], kLargePack}, {packIds[1], kSmallPack}};
    std::vector<Json> pictures;
    for (const auto& [id, count] :
         {std::pair{packIds[0], kLargePackPictures}, {packIds[1], kSmallPackPictures}})
        for (int n = 1; n <= count; ++n)
            pictures.push_back(Json{{"SubCategory", Pointer("SubCategory", id)},
                                    {"imageId", n},
                                    {"title", "Picture " + std::to_string(n)},
                                    {"caption", ""},
                                    {"credits", "Our own"},
                                    {"copyRightDisplay", false}});
    for (const std::string& id : Enter("Images", pictures)) ASSERT_FALSE(id.empty());

    // The links, in the page's order, with the two columns set by hand between them.
    ASSERT_EQ(Tool({"link-categories"}), 0);
    for (const Json& link : Find("Application_Category", Json::object())) {
        const std::string id = link["objectId"];
        ASSERT_EQ(Curl({"-X", "PUT", "$SERVER/classes/Application_Category/" + id, "-H",
                        "Content-Type: application/json", "-d", R"({"displayCategory": true})"}),
                  0);
    }
    ASSERT_EQ(Tool({"link-packs"}), 0);
    const Json packLinks = Find("Subcategory_Application_Category", Json::object());
    ASSERT_EQ(packLinks.size(), 2u);
    for (const Json& link : packLinks) {
        const std::string id = link["objectId"];
        ASSERT_EQ(Curl({"-X", "PUT", "$SERVER/classes/Subcategory_Application_Category/" + id, "-H",
                        "Content-Type: application/json", "-d", R"({"thumbURL": "tile"})"}),
                  0);
    }
    ASSERT_EQ(Tool({"link-pictures"}), 0);

    // The tags: the image sheet names the large pack's last pictures, past the first page of
    // pictures (a pack found by picture tags alone needs three of them); the pack sheet names the
    // small pack.
    Json tagged = Json::array();
    for (int n = kLargePackPictures - 2; n <= kLargePackPictures; ++n)
        tagged.push_back(
            Json{{"Unique ID", std::to_string(n)}, {"Tags", Json::array({kPictureTag, "harbour"})}});
    const Json imageSheet = {{packIds[0], tagged}};
    const Json packSheet = {
        {"meadows", Json::array({Json{{"Subcategory ID", packIds[1]}, {"Tags", Json::array({kPackTag})}}})}};
    WriteText(folder / "images.json", imageSheet.dump());
    WriteText(folder / "packs.json", packSheet.dump());
    ASSERT_EQ(Tool({"tag-pictures", "--all-packs", "--sheet", (folder / "images.json").string()}), 0);
    ASSERT_EQ(Tool({"tag-packs", "--sheet", (folder / "packs.json").string()}), 0);

    // Publish, and read the compressed file as the page says.
    ASSERT_EQ(Tool({"publish", "--app", app}), 0);
    const fs::path lzma = toolData / "metaServer.lzma";
    platform::testing::RunOptions unpack;
    unpack.stdinFile = lzma;
    unpack.stdoutFile = folder / "metaServer.utf16";
    ASSERT_EQ(platform::testing::RunProgram({"xz", "--format=lzma", "-d"}, unpack), 0);
    const std::string utf16 = ReadText(folder / "metaServer.utf16");
    auto unpacked = platform::text::DecodeUtf16Le(
        std::span(reinterpret_cast<const std::uint8_t*>(utf16.data()), utf16.size()));
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(*unpacked, ReadText(toolData / "metaServer.txt"));
    auto document = platform::json::Parse(*unpacked);
    ASSERT_TRUE(document);
    std::size_t published = 0;
    std::size_t taggedPictures = 0;
    for (const Json& category : (*document)["Categories"])
        for (const Json& p : category["subcategories"]) {
            published += p["imagesData"].size();
            for (const Json& picture : p["imagesData"]) taggedPictures += picture.contains("tags");
        }
    EXPECT_EQ(taggedPictures, 3u);
    EXPECT_EQ(published, static_cast<std::size_t>(kLargePackPictures + kSmallPackPictures))
        << "every picture";

    // Into the "MetaData" row, and a configuration that names a catalogue version the game has not
    // got, with the page's commands.
    Json file;
    ASSERT_EQ(Curl({"-X", "POST", "$SERVER/files/metaServer.lzma", "-H",
                    "Content-Type: application/octet-stream", "--data-binary", "@" + lzma.string()},
                   &file),
              0);
    ASSERT_TRUE(file.contains("name")) << file.dump();
    const Json row = {{"version", KTConstants::KT_SERVER_META_VERSION},
                      {"appId", std::string(KTConstants::APPLICATION_ID)},
                      {"plateform", "Android"},
                      {"metaFile", Json{{"__type", "File"}, {"name", file["name"]}}}};
    ASSERT_EQ(Curl({"-X", "POST", "$SERVER/classes/MetaData", "-H", "Content-Type: application/json", "-d",
                    row.dump()}),
              0);
    // The game's own configuration, as the page says to start from it.
    const fs::path builtIn = backend_testing::CatalogueDir().parent_path() / "resources" / "gameConfig.json";
    auto configuration = platform::json::Parse(ReadText(builtIn));
    ASSERT_TRUE(configuration) << builtIn;
    for (const char* key : {"metaDataVersionAndroid", "metaDataVersion", "metaDataVersionAmazon"})
        (*configuration)[key] = "2";
    const Json config = {{"appId", std::string(KTConstants::APPLICATION_ID)},
                         {"configuration", configuration->dump()}};
    ASSERT_EQ(Curl({"-X", "POST", "$SERVER/classes/Configurations", "-H", "Content-Type: application/json",
                    "-d", config.dump()}),
              0);

    // The game on the same servers: the catalogue is the operator's.
    Start(/*offline=*/false, gameSettings.string());
    ASSERT_TRUE(ReachMenu(kStartGuardSeconds, /*realPace=*/true));
    GameDirector* hub = Hub();
    ASSERT_TRUE(hub && hub->MetaDataModel);
    std::vector<std::string> titles;
    for (const auto& p : hub->MetaDataModel->_subCategoryModelList) titles.push_back(p->SubCatDisplayName());
    EXPECT_EQ(titles, (std::vector<std::string>{kLargePack, kSmallPack}));

    // Its shop finds each pack by an uploaded tag.
    game->wait(2);
    ASSERT_NO_FATAL_FAILURE(Press("Button - Shop"));
    game->wait(2);
    for (int i = 0; i < 4; ++i) {
        KTPopupController* popups = KTPopupController::Instance(game->world());
        if (!popups || !popups->Current()) break;
        ASSERT_NO_FATAL_FAILURE(Press("Button - OK"));
        game->wait(0.8);
    }
    for (const auto& [tag, title] : {std::pair{kPackTag, kSmallPack}, {kPictureTag, kLargePack}}) {
        SCOPED_TRACE(tag);
        ASSERT_NO_FATAL_FAILURE(Press("Input - Search"));
        ASSERT_TRUE(game->type(tag).ok());
        game->wait(0.8);
        std::vector<std::string> found;
        for (const driver::ScreenObject& o : game->screen())
            if (o.path.find("/Search Results/") != std::string::npos &&
                o.path.ends_with("/Subcategory/Title") && o.text)
                found.push_back(*o.text);
        EXPECT_EQ(found, std::vector<std::string>{title});
        ASSERT_NO_FATAL_FAILURE(Press("Button - Clear Search"));
        game->wait(0.8);
    }
}

}  // namespace
}  // namespace journeys
