// tessora-tools as a developer runs it: its own process, the built-in service when no settings
// file is found, and an exit status that says whether the whole job was done.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/ToolBench.h"
#include "platform/DataDir.h"
#include "platform/Lzma.h"
#include "platform/RunProgram.h"
#include "platform/TempFolder.h"
#include "platform/Utf16.h"
#include "platform/backend/BackendServices.h"
#include "support/BuildPaths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kTools = testing_support::BinaryDir() / "tessora-tools";

// Runs the tools with the environment of this process but for the given variables, so that no
// settings file of the machine's user is found; gives the exit status, or -1.
int RunTools(std::vector<std::string> args, const std::vector<std::string>& environment) {
    args.insert(args.begin(), kTools.string());
    std::vector<std::string> variables = environment;
    for (char** v = environ; *v; ++v) {
        std::string variable = *v;
        bool replaced = false;
        for (const auto& mine : environment)
            replaced = replaced || variable.substr(0, variable.find('=')) == mine.substr(0, mine.find('='));
        if (!replaced) variables.push_back(variable);
    }
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(ToolsExecutable, PublishesTheBuiltInCatalogueWithoutASettingsFile) {
    platform::testing::TempFolder folder;
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + (folder / "config").string(),
                                                  "XDG_DATA_HOME=" + (folder / "share").string()};
    EXPECT_EQ(RunTools({"--help"}, environment), 0);
    EXPECT_EQ(RunTools({"publish", "--app"}, environment), 2);

    const fs::path data = folder / "data";
    ASSERT_EQ(RunTools({"publish", "--data-dir", data.string(), "--seed", "3"}, environment), 0);
    platform::testing::RunOptions unpack;
    unpack.stdinFile = data / "metaServer.lzma";
    unpack.stdoutFile = folder / "metaServer.utf16";
    EXPECT_EQ(platform::testing::RunProgram({"xz", "--format=lzma", "-d"}, unpack), 0);
    auto packed = platform::ReadWholeFile(folder / "metaServer.utf16", 64u << 20);
    auto plain = platform::ReadWholeFile(data / "metaServer.txt", 64u << 20);
    ASSERT_TRUE(packed && plain);
    auto text = platform::text::DecodeUtf16Le(*packed);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, platform::AsText(*plain));
    // The built-in service kept its rows beside the output.
    EXPECT_TRUE(fs::exists(data / "backend.sqlite"));

    // Without --data-dir the game's own folder on the tablet.
    ASSERT_EQ(RunTools({"publish", "--seed", "3"}, environment), 0);
    EXPECT_TRUE(fs::exists(folder / "share" / "tessora" / "tablet" / "metaServer.lzma"));
}

TEST(ToolsExecutable, ASettingsFileThatCannotBeReadStopsBeforeAnyWork) {
    platform::testing::TempFolder folder;
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + (folder / "config").string()};
    EXPECT_EQ(RunTools({"publish", "--settings", (folder / "missing.toml").string(), "--data-dir",
                        (folder / "data").string()},
                       environment),
              1);
    EXPECT_FALSE(fs::exists(folder / "data" / "metaServer.txt"));
}

TEST(ToolsExecutable, PublishesTheCatalogueOfARealBackendAndChecksIt) {
    auto services = backend_testing::RealServices();
    if (!services) GTEST_SKIP() << "no real services: ./test starts them";
    platform::testing::TempFolder folder;
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + (folder / "config").string()};
    const std::string data = (folder / "data").string();

    // The real backend was seeded with the sample catalogue's tables, as they were built.
    ASSERT_EQ(RunTools({"publish", "--settings", services->settingsFile, "--data-dir", data}, environment),
              0);
    auto published = platform::DataDir::Open(data)->ReadBytes("metaServer.lzma");
    auto built =
        platform::ReadWholeFile(backend_testing::CatalogueDir() / "files" / "metaData.lzma", 64u << 20);
    ASSERT_TRUE(published && built);
    auto read = [](const platform::Bytes& packed) {
        auto text = platform::text::DecodeUtf16Le(*platform::DecodeLzmaAlone(packed));
        return *platform::json::Parse(*text);
    };
    platform::Json mine = read(*published);
    platform::Json theirs = read(*built);
    theirs.erase("OfferPacks");
    devtools_testing::CapitaliseTitles(mine);
    devtools_testing::CapitaliseTitles(theirs);
    // The backend gives a file column the address of its own files route: the banners keep only
    // their names.
    for (auto* document : {&mine, &theirs})
        for (auto& promotion : (*document)["Promotions"])
            for (const char* banner : {"image", "image_NHD"}) {
                std::string address = promotion[banner];
                promotion[banner] = address.substr(address.rfind('/') + 1);
            }
    EXPECT_EQ(mine, theirs);

    EXPECT_EQ(
        RunTools({"check-backend", "--settings", services->settingsFile, "--new-user", "--data-dir", data},
                 environment),
        0);
}

}  // namespace
