#include "core/KTConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(ConstantsTable, BucketAddressesAreBuiltFromTheSettingsAndRebuiltOnMigration) {
    KTServiceSettings settings;
    settings.bucket = "packs-live";
    settings.storageHost = "storage.example.net";
    settings.cloudFrontBaseUrl = "http://cdn.example.net";
    KTConstants constants(settings);
    EXPECT_EQ(constants.BUCKET, "packs-live");
    EXPECT_EQ(constants.AWS_S3_URL_BASE_VIRTUAL_HOSTED, "https://packs-live.storage.example.net/");
    EXPECT_EQ(constants.AWS_S3_URL_BASE_PATH_HOSTED, "https://storage.example.net/packs-live/");
    EXPECT_EQ(constants.AWS_S3_URL, constants.AWS_S3_URL_BASE_VIRTUAL_HOSTED);
    EXPECT_EQ(constants.CLOUD_FRONT_BASE_URL, "http://cdn.example.net");

    constants.SetBucket("packs-next");
    EXPECT_EQ(constants.AWS_S3_URL_BASE_VIRTUAL_HOSTED, "https://packs-next.storage.example.net/");
    EXPECT_EQ(constants.AWS_S3_URL_BASE_PATH_HOSTED, "https://storage.example.net/packs-next/");
    EXPECT_EQ(constants.AWS_S3_URL, "https://packs-next.storage.example.net/");

    // Each run starts from the settings: nothing a run rewrote is carried into the next table.
    constants.IS_WON = false;
    constants.KT_DEV_URL = "https://backend.example/functions/";
    KTConstants next(settings);
    EXPECT_TRUE(next.IS_WON);
    EXPECT_EQ(next.KT_DEV_URL, "");
    EXPECT_EQ(next.BUCKET, "packs-live");

    // An S3-compatible storage elsewhere is reached path-style under its endpoint, by the game's
    // own requests as by the native downloader, across a migration too.
    settings.storageEndpoint = "http://127.0.0.1:4569/";
    KTConstants elsewhere(settings);
    EXPECT_EQ(elsewhere.AWS_S3_URL, "http://127.0.0.1:4569/packs-live/");
    elsewhere.SetBucket("packs-next");
    EXPECT_EQ(elsewhere.AWS_S3_URL, "http://127.0.0.1:4569/packs-next/");
}

}  // namespace
