#include "catalogue/ParseConnection.h"

#include <gtest/gtest.h>

using KTNetworkPlugin::ParseConnection;

namespace {

TEST(ConnectionRecord, RoundTripsAndRefusesWhatIsNoRecord) {
    ParseConnection profile("na", "http://backend.example:1337/parse/",
                            "http://backend.example:1337/parse/functions/", "app \"id\"", "rest");
    std::string text = ParseConnection::GetJSON(profile);
    EXPECT_EQ(
        text,
        R"({"DotNetKey":"na", "ServerUrl":"http://backend.example:1337/parse/", )"
        R"("APIUrl":"http://backend.example:1337/parse/functions/", "AppId":"app \"id\"", "RestAPIKey":"rest"})");
    auto back = ParseConnection::GetFromString(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, profile);

    // A record missing a key reads that key as empty text.
    auto partial = ParseConnection::GetFromString(R"({"ServerUrl": "https://h/1/", "AppId": "a"})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->DotNetKey(), "");
    EXPECT_EQ(partial->ServerUrl(), "https://h/1/");

    // An empty or damaged record is an error, so the caller keeps the values in force.
    for (std::string_view bad : {"", "[]", "{\"AppId\": ", "\"x\""}) {
        EXPECT_FALSE(ParseConnection::GetFromString(bad)) << bad;
    }
}

}  // namespace
