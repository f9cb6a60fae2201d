/*
 * Checks the command line parser and the parser for its device argument: known names and landscape
 * WIDTHxHEIGHT@DPI sizes give a device, while portrait or incomplete sizes and unknown names give
 * none. The flag cases go through a helper that hands back both the options and the exit code, 0
 * for success and 2 for a usage error.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

std::optional<app::Options> Parse(std::vector<std::string> args, int& code) {
    args.insert(args.begin(), "tessora");
    return app::ParseOptions(args, code);
}

TEST(Options, DevicesByNameAndBySize) {
    struct Case {
        const char* text;
        bool ok;
        int w, h, dpi;
    };
    const Case cases[] = {
        {"tablet", true, 2048, 1536, 264},
        {"phone", true, 1920, 1080, 420},
        {"2400x1080@400", true, 2400, 1080, 400},
        {"1080x1920@420", false, 0, 0, 0},  // portrait
        {"big", false, 0, 0, 0},
        {"2048x1536", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto d = app::ParseDevice(c.text);
        ASSERT_EQ(d.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(d->width, c.w);
        EXPECT_EQ(d->height, c.h);
        EXPECT_EQ(d->dpi, c.dpi);
    }
}

TEST(Options, FlagsAndErrors) {
    // Starts at -1, so that the 0 expected below can only have been set by the parser.
    int code = -1;
    auto o =
        Parse({"--device", "phone", "--data-dir", "/tmp/x", "--notification", R"({"packId":"a"})"}, code);
    ASSERT_TRUE(o);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(o->device.name, "phone");
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_FALSE(o->settingsGiven);
    EXPECT_EQ(o->notification.value_or(""), R"({"packId":"a"})");

    EXPECT_FALSE(Parse({"--bogus"}, code));
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(Parse({"--device", "watch"}, code));
    EXPECT_EQ(code, 2);
}

}  // namespace
