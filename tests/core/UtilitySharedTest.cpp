// The shared small routines: the text clamp, rounding, today's premium picture, border pieces,
// the storage signature and the mail links.
#include <gtest/gtest.h>

#include "catalogue/KTMetaDataModel.h"
#include "core/GameDirector.h"
#include "core/UtilityShared.h"
#include "platform/Hash.h"
#include "support/GameFixture.h"

namespace {

using platform::DateTime;
using platform::Json;

// The limit counts characters, blanks between words included. "Alice Bob" is 9 long, so it fits a
// limit of 9 exactly, but at 8 it loses its second word. A first word longer than the limit is cut
// by characters instead ("Maxim"), so a name does not vanish. Runs of blanks shrink to one, and
// blanks at either end go.
TEST(UtilityShared, TheClampKeepsWholeWordsThatFit) {
    struct Case {
        const char* text;
        int max;
        const char* clamped;
    } cases[] = {
        {"Alice Bob Carol", 9, "Alice Bob"},
        {"Maximilianus Rex", 5, "Maxim"},
        {"Jo", 10, "Jo"},
        {"  Alice   Bob  ", 20, "Alice Bob"},
        {"   ", 5, ""},
        {"", 5, ""},
        {"Alice Bob", 8, "Alice"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::GetTextWithClamp(c.text, c.max), c.clamped) << c.text;
}

// The whole part decides: 40.5 stays at 40 because 40 is already a multiple of 10, while 7.9 has
// the whole part 7 and goes up to 10. A multiple of 0 leaves the whole part as it is, so 5.5 gives
// 5.
TEST(UtilityShared, RoundingGoesUpToTheNextMultipleUnlessTheWholePartIsOne) {
    struct Case {
        float number, multiple;
        int rounded;
    } cases[] = {{23.5f, 10, 30}, {20, 10, 20}, {7.9f, 10, 10}, {40.5f, 10, 40},
                 {40, 10, 40},    {41, 10, 50}, {5.5f, 0, 5}};
    for (const Case& c : cases) EXPECT_EQ(Utility::RoundUp(c.number, c.multiple), c.rounded) << c.number;
}

// Ids run row by row from 0 on a board 4 wide and 3 high. Id 6 is therefore column 6 % 4 = 2 and
// row 6 / 4 = 1, and the middle row's ids 5 and 6 touch no edge.
TEST(UtilityShared, BorderPiecesLieOnTheFrame) {
    std::vector<int> inner;
    for (int id = 0; id < 12; ++id)
        if (!Utility::isBorderTile(id, 4, 3)) inner.push_back(id);
    EXPECT_EQ(inner, (std::vector<int>{5, 6}));
    EXPECT_EQ(Utility::GetColumnForTile(6, 4), 2);
    EXPECT_EQ(Utility::GetRowForTile(6, 4), 1);
}

// The phone flag outweighs the width: 2400 on a phone is refused, though 2048 passes elsewhere.
// The limit lies above 1500 and at or below 2048.
TEST(UtilityShared, OnlyWideScreensOfNoPhoneAreHighResolution) {
    EXPECT_TRUE(Utility::IsHDDevice(false, 2048));
    EXPECT_FALSE(Utility::IsHDDevice(false, 1500));
    EXPECT_FALSE(Utility::IsHDDevice(true, 2400));
}

// A catalogue whose premium pack holds three pictures released on three days.
KTDataModel::KTMetaDataModel PremiumCatalogue() {
    Json images = Json::array();
    for (int day : {7, 5, 6}) {  // out of order: the routine sorts them
        char date[32];
        // The month comes first and both parts have two digits, so day 7 becomes "03/07/2031
        // 00:00:00", released at midnight.
        std::snprintf(date, sizeof date, "03/%02d/2031 00:00:00", day);
        images.push_back(Json{{"imageId", std::to_string(day)}, {"availableDate", date}});
    }
    // One category holding one pack; the premium flag is the text "true", not a JSON boolean.
    Json document = {{"Categories",
                      {{{"objectId", KTDataModel::KTMetaDataModel::kPremiumCategoryIds[0]},
                        {"name", "Premium"},
                        {"subcategories",
                         {{{"objectId", "prem"},
                           {"subCatname", "Premium Pack"},
                           {"isPremium", "true"},
                           {"imagesData", images}}}}}}}};
    return KTDataModel::KTMetaDataModel(document, false);
}

TEST(UtilityShared, TodaysPremiumPictureIsTheLatestReleased) {
    auto catalogue = PremiumCatalogue();
    // Noon on the 6th lies after the releases of the 5th and 6th. In the sorted order 5, 6, 7 the
    // later of them has index 1.
    EXPECT_EQ(Utility::PremiumImageIndexForDate(catalogue, *DateTime::FromCivil(2031, 3, 6, 12)), 1);
    // The call above sorted the catalogue's own list, and the index it returned counts in that
    // order, not in the order of the document.
    auto& images = catalogue.GetPremiumSubcategory()->GetImageModels();
    EXPECT_EQ(images.front().GetImageId(), 5);
    EXPECT_EQ(images.back().GetImageId(), 7);
    // The release moment itself counts as released.
    EXPECT_EQ(Utility::PremiumImageIndexForDate(catalogue, *DateTime::FromCivil(2031, 3, 7)), 2);
    EXPECT_FALSE(Utility::PremiumImageIndexForDate(catalogue, *DateTime::FromCivil(2031, 3, 4)));
    // The 8th gives nothing although all three pictures are out by then: the last release does not
    // carry over to the day after it.
    EXPECT_FALSE(Utility::PremiumImageIndexForDate(catalogue, *DateTime::FromCivil(2031, 3, 8)));
    KTDataModel::KTMetaDataModel empty;
    EXPECT_FALSE(Utility::PremiumImageIndexForDate(empty, *DateTime::FromCivil(2031, 3, 6)));
}

// Every screen that asks whether today's picture is out (the countdown and the shop alike) leaves
// its index on the hub, where the shop's rows and the collection read it.
TEST(UtilityShared, TodaysPremiumPictureIsNamedOnTheHub) {
    testing_support::GameFixture game(false);
    GameDirector& hub = game.AddHub();
    EXPECT_FALSE(Utility::SetIsPremiumImageAvailableForCurrentDate(hub));  // no catalogue yet
    hub.MetaDataModel = std::make_shared<KTDataModel::KTMetaDataModel>(PremiumCatalogue());
    // Starts at 0 so that the 1 below can come only from the call.
    hub.PremiumImageIndex = 0;
    hub.CurrentDate = *DateTime::FromCivil(2031, 3, 6, 12);
    EXPECT_TRUE(Utility::SetIsPremiumImageAvailableForCurrentDate(hub));
    EXPECT_EQ(hub.PremiumImageIndex, 1);
    hub.CurrentDate = *DateTime::FromCivil(2031, 3, 4);
    EXPECT_FALSE(Utility::SetIsPremiumImageAvailableForCurrentDate(hub));
    // A day without a picture leaves the earlier index standing, so callers must look at the
    // returned answer before they use the index.
    EXPECT_EQ(hub.PremiumImageIndex, 1);
}

TEST(UtilityShared, StorageRequestsAreSignedWithTheSecretKey) {
    DateTime now = *DateTime::FromCivil(2031, 3, 4, 9, 5, 7);
    // Without a key there is nothing to sign, and the list of headers comes back empty.
    EXPECT_TRUE(Utility::GetS3HeaderForWWWRequest("", "bucket", "AKID", "secret", now).empty());
    auto headers =
        Utility::GetS3HeaderForWWWRequest("packs/forest/images.zip", "bucket", "AKID", "secret", now);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].name, "x-amz-date");
    EXPECT_EQ(headers[0].value, "Tue, 04 Mar 2031 09:05:07 GMT");
    EXPECT_EQ(headers[1].name, "Authorization");
    // The same date text must stand in the header and in the signed text. It is signed on the
    // x-amz-date line, and the lines before that stay empty.
    std::string toSign =
        "GET\n\n\n\nx-amz-date:Tue, 04 Mar 2031 09:05:07 GMT\n/bucket/packs/forest/images.zip";
    auto mac = platform::HmacSha1("secret", toSign);
    EXPECT_EQ(headers[1].value, "AWS AKID:" + platform::Base64Encode(std::span<const std::uint8_t>(mac)));

    // Keys hold blanks: the signature covers the key as it travels, percent-encoded.
    auto blank =
        Utility::GetS3HeaderForWWWRequest("2016/3/Forest Walk/images.zip", "bucket", "AKID", "secret", now);
    ASSERT_EQ(blank.size(), 2u);
    // The slashes between folders stay as they are; only the blank becomes %20.
    auto encodedMac = platform::HmacSha1(
        "secret",
        "GET\n\n\n\nx-amz-date:Tue, 04 Mar 2031 09:05:07 GMT\n/bucket/2016/3/Forest%20Walk/images.zip");
    EXPECT_EQ(blank[1].value,
              "AWS AKID:" + platform::Base64Encode(std::span<const std::uint8_t>(encodedMac)));
}

TEST(UtilityShared, MailLinksCannotBeCutShortOrGainFields) {
    // A bare & would start a new field, so the "body=x" after the line break must arrive as text.
    // Its = sign and the break are encoded too, as are the slashes of the attachment path.
    std::string link = Utility::ShareViaEmailLink("Tea & cake?", "Line one\nbody=x", "/tmp/a b.png");
    EXPECT_EQ(link,
              "mailto:?subject=Tea%20%26%20cake%3F&body=Line%20one%0Abody%3Dx&attachment=%2Ftmp%2Fa%20b.png");
    // A blank becomes %20 and a real plus %2B, so the two cannot be confused.
    EXPECT_EQ(Utility::MyEscapeURL("a b+c"), "a%20b%2Bc");
}

}  // namespace
