// The settings file read into a run's backends, storage and delivery, and every way a file can be
// wrong said in one line that names the setting.
#include <gtest/gtest.h>

#include "app/SettingsFile.h"
#include "support/BuildPaths.h"

namespace {

// The text the tests below start from. They change it by exact text replacement, so a line edited
// here must be edited in the cases that search for it too. It has no [backend.dev] and no
// [services], which the first test relies on to show that both may be absent.
constexpr const char* kGood = R"(
[backend]
server_url = "http://backend.example:1337/parse/"
application_id = "app"
rest_key = "rest"
client_key = "na"

[backend.hosted_dev]
server_url = "https://hosted.example/1/"
application_id = "devApp"
rest_key = "devRest"
client_key = "devKey"

[accounts]
default_password = "482913"

[storage]
bucket = "packs"
access_key_id = "AKID"
secret_access_key = "secret"
host = "storage.example"
endpoint = "http://127.0.0.1:4569"
downloads = "http"

[delivery]
cloud_front_base_url = "http://cdn.example"
)";

// The text has to be valid TOML already, as only the meaning of the settings is tested here. The
// name given is the one the messages must repeat.
platform::Result<app::GameSettingsValues> Read(const std::string& text) {
    return app::ReadSettingsFile(toml::parse(text), "settings.toml");
}

TEST(SettingsFile, AGoodFileGivesTheRunItsBackendsStorageAndDelivery) {
    auto values = Read(kGood);
    ASSERT_TRUE(values) << values.message();
    EXPECT_EQ(values->backends.prod.ServerUrl(), "http://backend.example:1337/parse/");
    // Server URL plus "functions/", joined without adding a slash; this is why a server_url that
    // doesn't end with "/" is refused further down.
    EXPECT_EQ(values->backends.prod.APIUrl(), "http://backend.example:1337/parse/functions/");
    EXPECT_EQ(values->backends.prod.AppId(), "app");
    EXPECT_EQ(values->backends.clientKey, "na");
    EXPECT_EQ(values->backends.sashidoDev.DotNetKey(), "devKey");
    EXPECT_EQ(values->backends.restClassesBase, "https://hosted.example/1/classes/");
    // An absent [backend.dev] is no error and leaves a backend whose URL is empty.
    EXPECT_TRUE(values->backends.dev.ServerUrl().empty());
    EXPECT_EQ(values->services.defaultPassword, "482913");
    EXPECT_EQ(values->services.storageEndpoint, "http://127.0.0.1:4569");
    EXPECT_TRUE(values->services.plainHttpDownloads);
    EXPECT_EQ(values->services.cloudFrontBaseUrl, "http://cdn.example");
    EXPECT_TRUE(values->services.supportEmail.empty());

    // Without the choice the archives come through the native downloader.
    std::string native = kGood;
    // Takes the whole line out, newline included. If the line in kGood is reworded, find answers
    // npos and erase throws, so the test can't go on with an unchanged file.
    native.erase(native.find("downloads = \"http\"\n"), std::string_view("downloads = \"http\"\n").size());
    auto byDefault = Read(native);
    ASSERT_TRUE(byDefault) << byDefault.message();
    EXPECT_FALSE(byDefault->services.plainHttpDownloads) << "the native downloader unless told otherwise";
}

TEST(SettingsFile, AWrongFileIsOneLineThatNamesTheSetting) {
    // Changes the first match only, which for a key that several sections share is the one in
    // [backend]. Text that isn't found makes std::string::replace throw, so a case can't quietly
    // test the good file.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string file;
        const char* says;
    } cases[] = {
        {replace(kGood, "application_id = \"app\"", "application_id = \"\""),
         "[backend] application_id is missing"},
        {replace(kGood, "[accounts]\ndefault_password = \"482913\"\n", ""),
         "the section [accounts] is missing"},
        {replace(kGood, "rest_key = \"rest\"", "rest_key = 7"), "[backend] rest_key must be text"},
        {replace(kGood, "server_url = \"http://backend.example:1337/parse/\"", "servr_url = \"x\""),
         "unknown setting servr_url in [backend]"},
        {replace(kGood, "http://backend.example:1337/parse/", "ftp://backend.example/parse/"),
         "[backend] server_url is no http or https address"},
        {replace(kGood, "http://backend.example:1337/parse/", "http://backend.example:1337/parse"),
         "[backend] server_url must end with \"/\""},
        {replace(kGood, "\"http://cdn.example\"", "\"http://cdn.example/\""),
         "[delivery] cloud_front_base_url must not end with \"/\""},
        {std::string(kGood) + "\n[extras]\nx = \"y\"\n", "unknown section [extras]"},
        {replace(kGood, "[backend.hosted_dev]", "[backend.staging]"), "unknown section [backend.staging]"},
        {replace(kGood, "downloads = \"http\"", "downloads = \"ftp\""),
         "[storage] downloads must be \"native\" or \"http\""},
    };
    for (const Case& c : cases) {
        auto values = Read(c.file);
        ASSERT_FALSE(values) << c.says;
        // Each case lists only a fragment of the message, since the file name has to be in the
        // same line as well.
        EXPECT_NE(values.message().find(c.says), std::string::npos) << values.message();
        EXPECT_EQ(values.message().find('\n'), std::string::npos);
        EXPECT_NE(values.message().find("settings.toml"), std::string::npos);
    }
}

TEST(SettingsFile, OptionalSectionsLeftEmptyAsInTheExampleAreLeftOut) {
    std::string file = std::string(kGood) + "\n[services]\nsupport_email = \"\"\n";
    // Replacing zero characters inserts the section in front of [backend.hosted_dev]. Its
    // client_key is filled in, yet with an empty server_url the section still counts as left out.
    file.replace(file.find("[backend.hosted_dev]"), 0,
                 "[backend.dev]\nserver_url = \"\"\nclient_key = \"na\"\n\n");
    auto values = Read(file);
    ASSERT_TRUE(values) << values.message();
    EXPECT_TRUE(values->backends.dev.ServerUrl().empty());
    // Half filled is a mistake, though.
    file.replace(file.find("server_url = \"\""), 15, "server_url = \"http://dev.example/parse/\"");
    values = Read(file);
    ASSERT_FALSE(values);
    EXPECT_NE(values.message().find("[backend.dev] application_id is missing"), std::string::npos)
        << values.message();
}

TEST(SettingsFile, TheExampleAsShippedIsNoWorkingFile) {
    // Read from the source tree, so the test follows the example as it is edited. It has to stay
    // valid TOML; what is refused is its unfilled server_url.
    toml::table example = toml::parse_file((testing_support::SourceDir() / "settings.example.toml").string());
    auto values = app::ReadSettingsFile(example, "settings.example.toml");
    ASSERT_FALSE(values);
    EXPECT_NE(values.message().find("[backend] server_url is missing or empty"), std::string::npos);
}

}  // namespace
