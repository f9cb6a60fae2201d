// The tools on the sample catalogue the built-in service starts with: the publisher writes the very
// catalogue the service serves the game, and the two checks pass.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "devtools/ToolBench.h"
#include "platform/Lzma.h"
#include "platform/Utf16.h"

namespace {

using devtools_testing::CapitaliseTitles;
using devtools_testing::ToolBench;
using platform::Json;
using platform::backend::ParseQuery;

template <class Done>
void Until(Done done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The catalogue the service hands the game: the file of its "MetaData" row.
Json ServedCatalogue(ToolBench& bench) {
    auto first = bench.Client().First(ParseQuery("MetaData"));
    Until([&] { return first.IsDone(); });
    if (!first.IsCompleted()) throw std::runtime_error("no MetaData row");
    auto file = first.Result().GetFile("metaFile");
    if (!file) throw std::runtime_error(file.message());
    auto download = bench.Http().Get(file->url);
    Until([&] { return download.IsDone(); });
    if (!download.Succeeded()) throw std::runtime_error("cannot fetch " + file->url);
    auto unpacked = platform::DecodeLzmaAlone(platform::ToBytes(download.Body()));
    auto text = platform::text::DecodeUtf16Le(*unpacked);
    return *platform::json::Parse(*text);
}

TEST(SampleCatalogueTools, ThePublishedDocumentIsTheCatalogueTheServiceServes) {
    ToolBench bench;
    ASSERT_EQ(bench.Run({"publish"}), 0);
    Json published = bench.Published();
    Json served = ServedCatalogue(bench);
    // The announcements travel in the served document only: the publisher writes none.
    ASSERT_TRUE(served.contains("OfferPacks"));
    served.erase("OfferPacks");
    CapitaliseTitles(served);
    CapitaliseTitles(published);
    EXPECT_EQ(published, served);
}

TEST(SampleCatalogueTools, TheBackendCheckSignsUpLogsInAndAsksForStatistics) {
    ToolBench bench;
    EXPECT_EQ(bench.Run({"check-backend"}), 0);
    EXPECT_EQ(bench.Run({"check-backend", "--new-user"}), 0);
    auto users = bench.Players();
    ASSERT_EQ(users.size(), 1u);
    const std::string name = users[0].value("username", "");
    EXPECT_EQ(name.size(), 6u);
    EXPECT_EQ(bench.Run({"check-backend", "--login", name}), 0);
    EXPECT_EQ(bench.Run({"check-backend", "--login", "nobody"}), 1);
    bench.Faults().Fail(platform::HttpMethod::Post, {"/functions/getStatistics"});
    EXPECT_EQ(bench.Run({"check-backend"}), 1);
}

TEST(SampleCatalogueTools, TheStorageCheckFetchesAndUnpacksASignedObject) {
    ToolBench bench;
    EXPECT_EQ(bench.Run({"check-storage", "--item", "packs/garden-flowers/thumb_c.zip"}), 0);
    EXPECT_TRUE(bench.Data().FileExists("temp.zip"));
    EXPECT_TRUE(bench.Data().FileExists("thumb_c/1.jpg"));
    EXPECT_EQ(bench.Run({"check-storage", "--item", "packs/no-such-pack/images.zip"}), 1);
    EXPECT_EQ(bench.Run({"check-storage"}), 1);  // the default key is no object of the sample bucket
}

}  // namespace
