// The command line of tessora-tools and the settings file it reads.
#include <gtest/gtest.h>

#include "devtools/ToolCommandLine.h"
#include "devtools/ToolSettings.h"

namespace {

using devtools::ParseToolCommandLine;
using devtools::ReadToolSettings;

// The parser expects the program's name in front, as in argv. The list is taken by value, so
// putting the name in leaves the caller's own list as it was.
std::optional<devtools::ToolRequest> Parse(std::vector<std::string> args, int& exitCode) {
    args.insert(args.begin(), "tessora-tools");
    return ParseToolCommandLine(args, exitCode);
}

TEST(ToolCommandLine, EachSceneTakesItsOwnValuesAndTheGameFlagsOnEitherSide) {
    int exitCode = -1;
    // The shared flags stand on both sides of the tool's name: --data-dir before it, --settings
    // after the tool's own --app.
    auto publish =
        Parse({"--data-dir", "/tmp/d", "publish", "--app", "AppTessora", "--settings", "s.toml"}, exitCode);
    ASSERT_TRUE(publish);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(publish->tool, "publish");
    EXPECT_EQ(publish->applicationId, "AppTessora");
    EXPECT_EQ(publish->dataDir, "/tmp/d");
    EXPECT_TRUE(publish->settingsGiven);
    EXPECT_EQ(publish->settingsFile, "s.toml");

    // With no --app the request still carries an application, and settingsGiven tells this run
    // from one where --settings was on the command line.
    auto byDefault = Parse({"publish"}, exitCode);
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->applicationId, "Wm4KxpZq7R");
    EXPECT_FALSE(byDefault->settingsGiven);

    auto pictures = Parse({"tag-pictures", "--sheet", "/x/tags.json", "--pack", "PkOne"}, exitCode);
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->sheet, "/x/tags.json");
    EXPECT_EQ(pictures->packId, "PkOne");
    EXPECT_FALSE(pictures->allPacks);

    auto check = Parse({"check-backend", "--login", "tester", "--new-user", "--seed", "9"}, exitCode);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->login, "tester");
    EXPECT_TRUE(check->newUser);
    EXPECT_EQ(check->seed, 9u);
}

TEST(ToolCommandLine, WrongWordsAreUsageErrors) {
    // In turn: no tool at all, a misspelt tool, a flag this tool does not take, two choices that
    // exclude each other, and a stray word. The first entry spells out its type because the bare
    // braces after it give the compiler nothing to deduce one from.
    for (std::vector<std::string> args : {std::vector<std::string>{},
                                          {"publsh"},
                                          {"publish", "--pack", "PkOne"},
                                          {"tag-pictures", "--pack", "PkOne", "--all-packs"},
                                          {"link-packs", "extra"}}) {
        // Set afresh for each case, so that a status left by the case before cannot pass for this
        // one.
        int exitCode = -1;
        EXPECT_FALSE(Parse(args, exitCode));
        EXPECT_EQ(exitCode, devtools::kExitUsage) << (args.empty() ? "" : args[0]);
    }
    int exitCode = -1;
    // Help yields no request either, yet its status is 0: a caller has to go by exitCode to tell
    // it from a usage error.
    EXPECT_FALSE(Parse({"link-pictures", "--help"}, exitCode));
    EXPECT_EQ(exitCode, 0);
}

TEST(ToolSettings, TheDeploymentIsReadFromTheGamesSettingsFile) {
    auto settings = ReadToolSettings(R"(
        [backend]
        server_url = "https://backend.example.com/parse"
        application_id = "app"
        rest_key = "rest"
        master_key = "master"
        [storage]
        bucket = "packs"
        host = "s3.example.com"
        access_key_id = "AKID"
        secret_access_key = "secret"
        [accounts]
        default_password = "shared"
    )",
                                     "settings.toml");
    ASSERT_TRUE(settings) << settings.message();
    // The address is given without a closing slash and comes back with one.
    EXPECT_EQ(settings->backend.serverUrl, "https://backend.example.com/parse/");
    EXPECT_EQ(settings->backend.applicationId, "app");
    // The text holds nothing for the client key; it reads as empty and does not fail the file.
    EXPECT_EQ(settings->backend.clientKey, "");
    EXPECT_EQ(settings->backend.masterKey, "master");
    EXPECT_EQ(settings->storage.bucket, "packs");
    EXPECT_EQ(settings->storageHost, "s3.example.com");
    EXPECT_EQ(settings->storage.secretAccessKey, "secret");
    EXPECT_EQ(settings->defaultPassword, "shared");
    // With no endpoint set, the bucket becomes the first label of the host name.
    EXPECT_EQ(settings->StorageUrl(), "https://packs.s3.example.com/");
    // The remembered player's second log-in after an expired session uses the shared password.
    EXPECT_EQ(settings->backend.reloginPassword, "shared");
}

TEST(ToolSettings, AnS3CompatibleEndpointIsReachedPathStyle) {
    auto settings = ReadToolSettings(R"(
        [backend]
        server_url = "http://127.0.0.1:1337/parse/"
        application_id = "app"
        [storage]
        bucket = "packs"
        host = "127.0.0.1"
        endpoint = "http://127.0.0.1:4569/"
    )",
                                     "settings.toml");
    ASSERT_TRUE(settings) << settings.message();
    // The endpoint wins over the host, and the bucket follows it as a path; the endpoint's own
    // closing slash is not doubled.
    EXPECT_EQ(settings->StorageUrl(), "http://127.0.0.1:4569/packs/");
}

TEST(ToolSettings, AFileTheToolsCannotUseIsAnErrorNamingTheFileAndKey) {
    struct Case {
        const char* text;
        // A piece the error message must contain: the key, the refused value or the word "line".
        const char* named;
    };
    // In turn: broken TOML, a required key left out, a scheme that is not accepted, then a number
    // and a boolean where text belongs.
    for (Case c :
         {Case{"[backend\nserver_url = 1", "line"},
          Case{"[backend]\napplication_id = \"app\"", "backend.server_url"},
          Case{"[backend]\nserver_url = \"ftp://x/\"\napplication_id = \"app\"", "ftp://x/"},
          Case{"[backend]\nserver_url = \"https://x/\"\napplication_id = 7", "backend.application_id"},
          Case{"[backend]\nserver_url = \"https://x/\"\napplication_id = \"a\"\n[storage]\nbucket = true",
               "storage.bucket"}}) {
        auto settings = ReadToolSettings(c.text, "my.toml");
        ASSERT_FALSE(settings) << c.text;
        EXPECT_NE(settings.message().find("my.toml"), std::string::npos) << settings.message();
        EXPECT_NE(settings.message().find(c.named), std::string::npos) << settings.message();
    }
}

}  // namespace
