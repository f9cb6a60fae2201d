// The sample catalogue: its sources keep the rules the game depends on, the built documents read as
// the game reads them, every file a pack's screens and downloads ask for is where they ask, and the
// tags let the search and the similar packs find something.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <lzma.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <toml++/toml.h>
#include <nlohmann/json.hpp>
#include "app/BuildInfo.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Checks the catalogue at each stage of its build: the TOML sources, the JSON document made from
// them, the packed copy for the backend, and the picture files and archives that the document
// points to. The suite's set-up parses sources and document once and flattens the packs into one
// list, each with its category id, which most tests walk. The last tests rate packs by a word with
// TitleScore and TagScore, joined in Score, after Word has brought the word to its plain form. The
// assets have to be built before these tests run.
const std::string kSources = (testing_support::SourceDir() / "assets" / "catalogue").string() + "/";
const std::string kAssets = app::DefaultAssetDir().string() + "/";
const std::string kTree = kAssets + "catalogue/";
const std::set<std::string> kPremiumCategoryIds = {"VSXouwKKfb", "ADwgcO7YcH"};
// Category ids that have a theme in the recommendations.
const std::set<std::string> kThemedCategoryIds = {"pFcgI14nWt", "RthZCTqS9e", "6s7BrPVOFD", "3O7PC8E8aB",
                                                  "ihT8CElQkM", "MPaUk9Obeu", "hCU7k9uyNH", "ukYVEujBFH",
                                                  "xMNx1A4CEb", "mnb0x7U8ou", "h5rTmhXb44"};

// A missing file gives an empty string, the same as an empty one. Binary mode matters because the
// packed LZMA file is read through here too.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing file is recorded as a failure and then read as an empty object, so the parser does not
// throw on empty text. Text that is there but malformed still throws.
Json ReadJson(const std::string& path) {
    const std::string text = ReadText(path);
    EXPECT_FALSE(text.empty()) << path << " is missing";
    return Json::parse(text.empty() ? "{}" : text);
}

// The document writes its flags as text. Only the exact word "true" counts, so "True" or "1" reads
// as false, and a value that is not a string throws.
bool Flag(const Json& v) {
    return v.get<std::string>() == "true";
}

class Catalogue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pictures = toml::parse_file(kSources + "pictures.toml");
        catalogue = toml::parse_file(kSources + "catalogue.toml");
        document = ReadJson(kAssets + "resources/metaData.json");
        // The list holds copies of the pack records, so a later change to document would not show
        // in packs.
        for (const auto& cat : document["Categories"])
            for (const auto& pack : cat["subcategories"]) packs.push_back({cat["objectId"], pack});
    }
    static inline toml::table pictures, catalogue;
    static inline Json document;
    static inline std::vector<std::pair<std::string, Json>> packs;  // with their category id

    // The reference points into packs and holds only while that list is left alone. An unknown
    // folder throws, which GoogleTest reports as a failure of the calling test.
    static const Json& PackNamed(const std::string& folder) {
        for (const auto& [cat, p] : packs)
            if (p["subCatname"] == folder) return p;
        throw std::runtime_error("no pack " + folder);
    }
};

// The sources, read here on their own: the rules of the catalogue that a careless edit would break.
TEST_F(Catalogue, SourcesKeepTheCatalogueRules) {
    std::set<std::string> pictureIds;
    for (const auto& node : *pictures["picture"].as_array()) {
        const std::string id = (*node.as_table())["id"].value_or("");
        // A picture without an id reads as the empty string, so a second one of that kind is
        // reported as a duplicate.
        EXPECT_TRUE(pictureIds.insert(id).second) << "picture id used twice: " << id;
    }
    std::set<std::string> ids, folders;
    // Maps a pack's folder to its category's name. A folder listed under two categories keeps the
    // later one, so a free pack that also stands in a later category fails the check for the free
    // row.
    std::map<std::string, std::string> categoryOf;
    for (const auto& node : *catalogue["category"].as_array()) {
        const auto& t = *node.as_table();
        for (const auto& p : *t["packs"].as_array()) categoryOf[p.value_or("")] = t["name"].value_or("");
    }
    // Ordinary packs and the daily and premium ones go through the same check and share the two
    // sets, so an id or folder has to be unique across all of them.
    auto check = [&](const toml::table& t, bool special) {
        const std::string folder = t["folder"].value_or("");
        EXPECT_TRUE(ids.insert(t["id"].value_or("")).second) << folder << ": id used twice";
        EXPECT_TRUE(folders.insert(folder).second) << folder << ": folder used twice";
        EXPECT_EQ(folder.find('_'), std::string::npos) << folder << ": folder names hold no \"_\"";
        EXPECT_EQ(std::string(t["path"].value_or("")).find('_'), std::string::npos) << folder;
        // as_array gives null for a pack without a picture list, which is allowed.
        if (const auto* list = t["pictures"].as_array()) {
            for (const auto& p : *list) {
                const std::string id = p.value_or("");
                EXPECT_TRUE(pictureIds.count(id)) << folder << " lists " << id;
            }
        }
        // The defaults make a pack with neither key a shop pack: local counts as false and
        // purchase as true. It becomes free by being special, by local = true or by purchase =
        // false.
        const bool free = special || t["local"].value_or(false) || !t["purchase"].value_or(true);
        if (free) {
            EXPECT_EQ(categoryOf[folder], "Free") << folder << " is shown only through the free row";
        }
        EXPECT_TRUE(categoryOf.count(folder)) << folder << " is in no category";
    };
    for (const auto& node : *catalogue["pack"].as_array()) check(*node.as_table(), false);
    check(*catalogue["daily"].as_table(), true);
    check(*catalogue["premium"].as_table(), true);
    EXPECT_NE(std::string(catalogue["daily"]["path"].value_or("")).find("DailyFree"), std::string::npos);
    // Pictures of a pack that is neither built in nor a shop item ignore taps until released.
    EXPECT_LT(std::string(catalogue["service"]["released"].value_or("9999")), "2025-01-01");
}

TEST_F(Catalogue, DocumentHasEveryKeyTheGameReads) {
    const std::vector<std::string> categoryKeys = {"objectId", "sortOrder", "name", "displayCategory",
                                                   "subcategories"};
    const std::vector<std::string> packKeys = {"objectId",
                                               "subCatname",
                                               "subCatDisplayName",
                                               "sortOrder",
                                               "sortOrderPopular",
                                               "versionNumber",
                                               "year",
                                               "month",
                                               "isNew",
                                               "isLocal",
                                               "isPurchaseItem",
                                               "isPopular",
                                               "isDailyFree",
                                               "isPremium",
                                               "publishStatus",
                                               "directoryURL",
                                               "thumbURL",
                                               "imagesData",
                                               "tags"};
    const std::vector<std::string> pictureKeys = {
        "imageId", "originalImageId", "title",         "caption",          "source",
        "credits", "creditURL",       "availableDate", "copyRightDisplay", "premiumSubCatId"};
    // Top-level lists of the document, each with the keys that its records must hold.
    const std::map<std::string, std::vector<std::string>> rootKeys = {
        {"Promotions",
         {"objectId", "featured_label", "promotionPackId", "isBundleItem", "image", "image_NHD",
          "promotionPackName", "sortOrder"}},
        {"BundleItems",
         {"objectId", "bundleName", "publishStatus", "packCounts", "puzzleCount", "sortOrder", "packIds"}},
        {"OfferPacks", {"popupId", "header", "message", "packId", "isEnabled"}}};
    // Checks one record both ways: every listed key must be there, and every value that is not an
    // array must be a string, listed or not. So a number written as 3 instead of "3" fails even
    // under a key nobody listed. The caller's text says which record it was.
    auto has = [](const Json& record, const std::vector<std::string>& keys, const std::string& what) {
        for (const auto& k : keys) EXPECT_TRUE(record.contains(k)) << what << " lacks \"" << k << "\"";
        for (const auto& [k, v] : record.items()) {
            if (!v.is_array()) {
                EXPECT_TRUE(v.is_string()) << what << ": \"" << k << "\" is not written as text";
            }
        }
    };
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(document["Categories"].empty());
    for (const auto& cat : document["Categories"])
        has(cat, categoryKeys, "category " + cat.value("name", ""));
    for (const auto& [cat, pack] : packs) {
        has(pack, packKeys, pack["subCatname"]);
        for (const auto& picture : pack["imagesData"]) {
            has(picture, pictureKeys, pack["subCatname"].get<std::string>() + " picture");
            const std::string title = picture["title"];
            // Titles have to be in capitals already, while digits, spaces and punctuation pass.
            // Taking the character as unsigned keeps bytes above 127 from reaching islower as
            // negative numbers, which it does not allow.
            EXPECT_TRUE(
                std::none_of(title.begin(), title.end(), [](unsigned char c) { return std::islower(c); }));
            // Ten characters of date, a space and eight of time make 19. Only the length is
            // checked here.
            EXPECT_EQ(picture["availableDate"].get<std::string>().size(), 19u) << "MM/DD/YYYY HH:MM:SS";
        }
    }
    for (const auto& [root, keys] : rootKeys) {
        ASSERT_FALSE(document[root].empty()) << root;
        for (const auto& record : document[root]) has(record, keys, root);
    }
    EXPECT_GE(document["Promotions"].size(), 4u);
    EXPECT_EQ(document["OfferPacks"].size(), 2u);
    EXPECT_TRUE(std::any_of(document["Promotions"].begin(), document["Promotions"].end(),
                            [](const Json& p) { return Flag(p["isBundleItem"]); }));
}

// The rules the shop, the collection screen and the recommendations apply to the catalogue.
TEST_F(Catalogue, DocumentServesEveryKindOfPack) {
    const Json* free = nullptr;
    for (const auto& cat : document["Categories"])
        if (cat["name"] == "Free") free = &cat;
    // The pointer is followed in the next checks and all through the loop, so the test must stop
    // if there is no such category.
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(kPremiumCategoryIds.count((*free)["objectId"]))
        << "the premium pack is looked for under these ids";
    EXPECT_FALSE(Flag((*free)["displayCategory"]));
    int local = 0, gift = 0, daily = 0, premium = 0, isNew = 0, popular = 0, themed = 0;
    std::set<std::string> ids;
    for (const auto& [cat, p] : packs) {
        EXPECT_TRUE(ids.insert(p["objectId"]).second) << "pack id used twice";
        const bool inFree = cat == (*free)["objectId"];
        if (Flag(p["isLocal"])) {
            ++local;
            EXPECT_TRUE(inFree) << p["subCatname"];
        }
        // A daily or premium pack that is not marked as a purchase item would be counted here as
        // well, and the total below must be exactly 1.
        if (!Flag(p["isPurchaseItem"]) && !Flag(p["isLocal"])) {
            ++gift;
            EXPECT_TRUE(inFree);
        }
        if (Flag(p["isDailyFree"])) {
            ++daily;
            EXPECT_TRUE(inFree);
            EXPECT_NE(p["directoryURL"].get<std::string>().find("DailyFree"), std::string::npos);
            // The longest months need 31 pictures, and shorter ones leave the last unused.
            EXPECT_EQ(p["imagesData"].size(), 31u) << "one picture for every day of the month";
        }
        if (Flag(p["isPremium"])) {
            ++premium;
            EXPECT_TRUE(inFree);
            for (const auto& pic : p["imagesData"]) {
                // Each premium picture names the pack that holds it and its number there.
                const auto source = std::find_if(packs.begin(), packs.end(), [&](const auto& q) {
                    return q.second["objectId"] == pic["premiumSubCatId"];
                });
                // The search result is followed in the next check, so an unknown pack id has to
                // end the test here.
                ASSERT_NE(source, packs.end());
                // In a pack of seven pictures the number 7 is the last that passes, and 8 fails.
                EXPECT_LE(std::stoul(pic["originalImageId"].get<std::string>()),
                          source->second["imagesData"].size());
            }
        }
        isNew += Flag(p["isNew"]);
        popular += Flag(p["isPopular"]);
        // Adds one for each pack, not for each category, so a themed category with five packs adds
        // five.
        themed += !inFree && kThemedCategoryIds.count(cat);
        EXPECT_EQ(p["publishStatus"], "Live");
    }
    EXPECT_EQ(local, 2);
    // Multiplying by the flag gives packs that are not built in a weight of 0. A shop pack of
    // twenty pictures weighs 0 and a built-in one of seven weighs 7, so the largest element is the
    // largest built-in pack.
    EXPECT_GE(std::max_element(packs.begin(), packs.end(),
                               [](const auto& a, const auto& b) {
                                   return Flag(a.second["isLocal"]) * a.second["imagesData"].size() <
                                          Flag(b.second["isLocal"]) * b.second["imagesData"].size();
                               })
                  ->second["imagesData"]
                  .size(),
              7u)
        << "one built-in pack holds seven pictures or more";
    EXPECT_EQ(gift, 1);
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(premium, 1);
    EXPECT_GE(isNew, 1);
    EXPECT_GE(popular, 1);
    EXPECT_GE(themed, 8) << "the shop's category rows should mostly carry a theme";
    // This has to follow the loop over the packs, which fills ids.
    for (const auto& offer : document["OfferPacks"])
        EXPECT_TRUE(ids.count(offer["packId"])) << "an announcement names an unknown pack";
}

TEST_F(Catalogue, BackendFileIsTheDocumentInUtf16AndLzma) {
    const std::string packed = ReadText(kTree + "files/metaData.lzma");
    // The header of an .lzma file takes 13 bytes: one for the properties, four for the dictionary
    // size and eight for the unpacked size. The loop further down reads the size from it, so the
    // file must be longer than that.
    ASSERT_GT(packed.size(), 13u);
    lzma_stream stream = LZMA_STREAM_INIT;
    // This decoder reads the old .lzma format, not .xz. The largest possible number as memory
    // limit means no limit.
    ASSERT_EQ(lzma_alone_decoder(&stream, UINT64_MAX), LZMA_OK);
    // The buffer holds 16 MiB. A larger document would fill it before the stream ended, and the
    // check for LZMA_STREAM_END would fail.
    std::vector<uint8_t> out(1 << 24);
    stream.next_in = reinterpret_cast<const uint8_t*>(packed.data());
    stream.avail_in = packed.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    // One call is enough because the whole input and the whole output buffer are handed over at
    // once.
    const lzma_ret ret = lzma_code(&stream, LZMA_FINISH);
    // avail_out now counts the bytes left unused at the end, so what remains after the cut is the
    // decoded text.
    out.resize(out.size() - stream.avail_out);
    // Released before the assertion, which leaves the function when it fails and would otherwise
    // leak the decoder.
    lzma_end(&stream);
    ASSERT_EQ(ret, LZMA_STREAM_END);
    // The header states the size; the stream needs no end marker to stop there.
    uint64_t stated = 0;
    // The size is stored from byte 5 on, lowest byte first. The bytes 10 27 in hex, followed by
    // zeros, give 0x2710, which is 10000.
    for (int i = 0; i < 8; ++i) stated |= uint64_t(uint8_t(packed[size_t(5 + i)])) << (8 * i);
    EXPECT_EQ(stated, out.size());
    // The loop below reads bytes in pairs, so an odd length would take it past the end.
    ASSERT_EQ(out.size() % 2, 0u);
    // FF FE is the mark that little-endian UTF-16 text may begin with.
    EXPECT_NE(out[0] == 0xFF && out[1] == 0xFE, true) << "no byte-order mark";
    std::string ascii;
    // The low byte of each unit comes first. A unit below 0x80 is kept as its character, and any
    // other becomes a question mark.
    for (size_t i = 0; i < out.size(); i += 2) ascii += out[i + 1] == 0 && out[i] < 0x80 ? char(out[i]) : '?';
    const std::string plain = ReadText(kAssets + "resources/metaData.json");
    std::string plainAscii;
    // Brings the UTF-8 document to the same form, with one question mark for a character beyond
    // ASCII. The first byte tells how many bytes to step: "é" is C3 A9, so the step is 2, and it
    // is a single unit in UTF-16, which gives one mark on both sides. Such characters are
    // therefore compared by place and not by value.
    for (size_t i = 0; i < plain.size();) {
        const unsigned char c = plain[i];
        plainAscii += c < 0x80 ? char(c) : '?';
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    EXPECT_EQ(ascii, plainAscii);
}

// Zero stands for a picture that does not load, so an unreadable large picture fails the
// comparison with the small one.
int JpegWidth(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return 0;
    const int w = s->w;
    SDL_FreeSurface(s);
    return w;
}

// Folder entries are left out, so callers compare files alone. An archive that does not open gives
// an empty list, which then differs from the expected names.
std::vector<std::string> ZipNames(const std::string& path) {
    std::vector<std::string> names;
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!z) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const std::string name = zip_get_name(z, zip_uint64_t(i), 0);
        if (name.back() != '/') names.push_back(name);
    }
    zip_close(z);
    return names;
}

// Everything storage and the content delivery network serve for a pack, where the game asks for it.
TEST_F(Catalogue, EveryPackHasItsFilesInBothQualities) {
    for (const auto& [cat, p] : packs) {
        const std::string dir = kTree + p["directoryURL"].get<std::string>() + "/";
        // These two kinds of pack name their small thumbnails by picture number, while the others
        // name them by place in the list.
        const bool byNumber = Flag(p["isDailyFree"]) || Flag(p["isPremium"]);
        std::set<std::string> expected;
        size_t position = 0;
        for (const auto& pic : p["imagesData"]) {
            const std::string n = pic["imageId"];
            // In an ordinary pack the first picture, with id "1", has its large files under 1.jpg
            // but its small thumbnail under 0.jpg. The counter moves only for such packs.
            const std::string s = byNumber ? n : std::to_string(position++);
            // For loose files the quality is part of the folder name, as in images-hd/1.jpg.
            for (const std::string q : {"", "-hd"}) {
                for (const std::string& f :
                     {"images" + q + "/" + n, "thumb_c" + q + "/" + n, "thumb_s" + q + "/" + s})
                    EXPECT_TRUE(fs::exists(dir + f + ".jpg")) << dir << f;
            }
            expected.insert(n + ".jpg");
        }
        for (const std::string q : {"", "-hd"}) {
            for (const std::string archive : {"images", "thumb_c"}) {
                // For archives the quality is part of the file name only: images-hd.zip still
                // holds images/1.jpg, so both qualities unpack to the same folder names.
                const auto names = ZipNames(dir + archive + q + ".zip");
                std::set<std::string> got;
                for (const auto& name : names) {
                    // Searching backwards from position 0 can match only at the very start, which
                    // makes this a test for the prefix.
                    EXPECT_EQ(name.rfind(archive + "/", 0), 0u) << name << " unpacks outside " << archive;
                    got.insert(name.substr(archive.size() + 1));
                }
                // Comparing whole sets catches a picture too many as well as one that is missing.
                EXPECT_EQ(got, expected) << dir << archive << q << ".zip";
            }
            EXPECT_TRUE(fs::exists(dir + p["thumbURL"].get<std::string>() + q + ".jpg")) << dir << " tile";
            EXPECT_TRUE(fs::exists(dir + "newPack" + q + ".jpg")) << dir;
        }
        EXPECT_GT(JpegWidth(dir + "images-hd/1.jpg"), JpegWidth(dir + "images/1.jpg")) << dir;
    }
    EXPECT_EQ(JpegWidth(kTree + PackNamed("Mountain Views")["directoryURL"].get<std::string>() +
                        "/images-hd/1.jpg"),
              1800);
    const std::string base = toml::table(catalogue)["service"]["delivery_base"].value_or("");
    for (const auto& promo : document["Promotions"])
        for (const char* key : {"image", "image_NHD"}) {
            const std::string address = promo[key];
            // The next line cuts the base off by its length alone, so an address that begins
            // otherwise must stop the test. What follows the base and its slash is the path under
            // the catalogue folder.
            ASSERT_EQ(address.rfind(base + "/", 0), 0u) << address;
            EXPECT_TRUE(fs::exists(kTree + address.substr(base.size() + 1))) << address;
        }
}

// The built-in packs, the shop and banner caches and the slideshow, staged for the asset archives.
TEST_F(Catalogue, BuiltInFilesAreStagedForBothArchives) {
    // Without the stamp the test ends here with one failure instead of one for every file below.
    ASSERT_TRUE(fs::exists(kAssets + "staging/catalogue.stamp"));
    for (const std::string archive : {"assets-HD", "assets-NHD"}) {
        const std::string root = kAssets + "staging/" + archive + "/";
        for (const auto& [cat, p] : packs) {
            const std::string folder = p["subCatname"];
            EXPECT_TRUE(fs::exists(root + "Shop/" + folder + ".jpg")) << archive << " " << folder;
            // Every pack needs its shop picture, but only the built-in ones carry their thumbnail
            // and pictures in the archives.
            if (!Flag(p["isLocal"])) continue;
            EXPECT_TRUE(fs::exists(root + folder + "/" + p["thumbURL"].get<std::string>() + ".jpg"));
            for (const auto& pic : p["imagesData"])
                for (const char* sub : {"/images/", "/thumb_c/"})
                    EXPECT_TRUE(fs::exists(root + folder + sub + pic["imageId"].get<std::string>() + ".jpg"));
        }
        for (const auto& promo : document["Promotions"]) {
            // A promotion names its target by id alone, which may be a bundle or a pack. The
            // picture is filed under the bundle's name or the pack's folder name, so both lists
            // are searched.
            std::string local;
            for (const auto& b : document["BundleItems"])
                if (b["objectId"] == promo["promotionPackId"]) local = b["bundleName"];
            for (const auto& [cat, p] : packs)
                if (p["objectId"] == promo["promotionPackId"]) local = p["subCatname"];
            EXPECT_TRUE(fs::exists(root + "Promotion/" + local + ".jpg")) << archive << " " << local;
        }
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(fs::exists(root + "Slideshow/" + std::to_string(i) + ".jpg"));
    }
}

TEST_F(Catalogue, ConfigurationHasEveryKeyWithTheFeaturesOn) {
    const Json config = ReadJson(kAssets + "resources/gameConfig.json");
    const std::vector<std::string> keys = {"metaDataVersionAndroid",
                                           "metaDataVersion",
                                           "metaDataVersionAmazon",
                                           "buildVersionAndroid",
                                           "buildVersion",
                                           "buildVersionAmazon",
                                           "forceUpdateVersionAndroid",
                                           "forceUpdateVersioniOS",
                                           "forceUpdateVersionAmazon",
                                           "isShowUpdatePopup",
                                           "storeLinkAndroid",
                                           "fbPageLikeLink",
                                           "copyRightsDisplay",
                                           "freePuzzleNotification",
                                           "oneDayNotification",
                                           "twoDayNotification",
                                           "oneWeekPuzzleNotification",
                                           "fortnightPuzzleNotification",
                                           "showOfferPopup",
                                           "storeVersion",
                                           "featuredPacksVersion",
                                           "showRecommendations",
                                           "replaceRecomendationDays",
                                           "replaceRecomendationDaysAfterOpen",
                                           "recomendedForYouTitle",
                                           "showPopularPacks",
                                           "showSearchInputFieldInGame",
                                           "weightOfKeywordExistInSubcategoryNameAsWord",
                                           "weightOfKeywordExistInSubcategoryNameAsSubstring",
                                           "weightOfKeywordExistInSubcategoryTags",
                                           "weightOfKeywordExistInImageTags",
                                           "showSnowInGame",
                                           "showHeartsInGame",
                                           "showReviewPopup",
                                           "featureRandomPuzzleForAdEnabled",
                                           "featureRandomPuzzleForAdTesting"};
    for (const auto& k : keys) EXPECT_TRUE(config.contains(k)) << k;
    for (const char* on :
         {"showSearchInputFieldInGame", "showRecommendations", "copyRightsDisplay", "showOfferPopup"})
        EXPECT_EQ(config[on], "true") << on;
    for (const char* text : {"freePuzzleNotification", "oneDayNotification", "twoDayNotification",
                             "oneWeekPuzzleNotification", "fortnightPuzzleNotification"})
        EXPECT_FALSE(config[text].get<std::string>().empty()) << text;
    // The built-in service serves the same text in its configuration row.
    const Json rows = ReadJson(kTree + "backend.json");
    // The row holds the configuration as text inside JSON, so it is parsed a second time.
    // Comparing the parsed values makes key order and white space irrelevant.
    EXPECT_EQ(Json::parse(rows["Configurations"][0]["configuration"].get<std::string>()), config);
    EXPECT_TRUE(fs::exists(kTree + rows["MetaData"][0]["metaFile"]["path"].get<std::string>()));
}

// The nine catalogue tables agree with each other: every pointer and id names a row that exists.
TEST_F(Catalogue, TablesPointAtRowsThatExist) {
    const Json tables = ReadJson(kTree + "tables.json");
    // The ids found in each table, by table name. All tables are read before any pointer is
    // followed, because a pointer may lead to a table that comes later.
    std::map<std::string, std::set<std::string>> rows;
    for (const char* t :
         {"Application", "Category", "Application_Category", "SubCategory",
          "Subcategory_Application_Category", "Images", "PackItem", "Promotions", "BundleItems"}) {
        ASSERT_TRUE(tables.contains(t)) << t;
        for (const auto& row : tables[t])
            EXPECT_TRUE(rows[t].insert(row["objectId"]).second) << t << " id twice";
    }
    for (const auto& [table, list] : tables.items())
        for (const auto& row : list)
            for (const auto& [column, value] : row.items())
                if (value.is_object() && value.value("__type", "") == "Pointer") {
                    // A pointer names its table in className and its row in objectId. A table that
                    // was not read above has no ids, so a pointer to it fails too.
                    EXPECT_TRUE(rows[value["className"]].count(value["objectId"])) << table << "." << column;
                }
    // This id is plain text and not a pointer object, so the loop above passes over it.
    for (const auto& item : tables["PackItem"])
        if (item.contains("premiumSubcategoryId")) {
            EXPECT_TRUE(rows["SubCategory"].count(item["premiumSubcategoryId"]));
        }
    // Categories of the document are the application's category links.
    for (const auto& cat : document["Categories"])
        EXPECT_TRUE(rows["Application_Category"].count(cat["objectId"]));
    const Json pool = ReadJson(kTree + "pool.json");
    // An empty pool would make the loop below pass without looking at a single file.
    ASSERT_FALSE(pool["pictures"].empty());
    for (const auto& pic : pool["pictures"])
        for (const auto& [kind, path] : pic["files"].items())
            EXPECT_TRUE(fs::exists(kTree + path.get<std::string>())) << path;
}

// The title scorer and the tag rules of the search and the similar packs, as the game applies them.
int TitleScore(const std::string& word, const std::string& title) {
    // Adds up every place where the word begins a word of the title: 300 for a whole word,
    // otherwise 300 times the word's share of the title's length. For "sea" in "seaside sea", 11
    // characters long, the first match gives 3 / 11 * 300, cut to 81, and the second 300, together
    // 381.
    int score = 0;
    for (size_t at = title.find(word); at != std::string::npos; at = title.find(word, at + 1)) {
        // A match in the middle of a word does not count, so "sea" finds nothing in "undersea".
        // The search then goes on one character further.
        if (at > 0 && title[at - 1] != ' ') continue;
        const size_t end = at + word.size();
        score += end == title.size() || title[end] == ' '
                     ? 300
                     : int(float(word.size()) / float(title.size()) * 300);
    }
    return score;
}

// Lowers the case and takes off a simple plural ending: "flowers" becomes "flower" and "boxes"
// becomes "box". Words of up to three letters and those ending in "ss" stay whole, such as "gas"
// and "grass". The result need not be a real word: "houses" becomes "hous", which still matches
// "house" as a prefix.
std::string Word(std::string w) {
    for (auto& c : w) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (w.size() > 3 && w.back() == 's' && w[w.size() - 2] != 's')
        w.resize(w.size() - (w[w.size() - 2] == 'e' ? 2 : 1));
    return w;
}

// Only tags that begin with the word count, each by the share of the tag that the word covers.
// With weight 20, "flower" scores 20 on the same tag and 17 on "flowers", from 120 / 7 cut down.
int TagScore(const std::string& word, const Json& tags, int weight) {
    int score = 0;
    for (const auto& t : tags) {
        const std::string tag = t;
        if (tag.rfind(word, 0) == 0) score += int(float(weight * int(word.size())) / float(tag.size()));
    }
    return score;
}

// The title weighs most, then the pack's own tags at 20, then the tags of each picture at 4. The
// title is lowered here, but tags are compared as they stand, so they match only if they are in
// lower case. A pack or picture without tags adds nothing.
int Score(const std::string& word, const Json& pack) {
    std::string title = pack["subCatDisplayName"];
    for (auto& c : title) c = char(std::tolower(static_cast<unsigned char>(c)));
    int score = TitleScore(word, title) + TagScore(word, pack.value("tags", Json::array()), 20);
    for (const auto& pic : pack["imagesData"]) score += TagScore(word, pic.value("tags", Json::array()), 4);
    return score;
}

// Built-in packs count as ordinary here, so the test for similar packs has to leave them out
// itself.
bool Ordinary(const Json& p) {
    return !Flag(p["isDailyFree"]) && !Flag(p["isPremium"]);
}

TEST_F(Catalogue, SearchesFindPacks) {
    for (const char* query :
         {"flowers", "mountains", "sea", "abstract", "dogs", "stars", "forest", "painting"}) {
        const std::string word = Word(query);
        int best = 0;
        for (const auto& [cat, p] : packs)
            if (Ordinary(p)) best = std::max(best, Score(word, p));
        // One exact pack tag gives 20 and passes. Exact picture tags give 4 each, so two are too
        // few and three are enough.
        EXPECT_GT(best, 10) << "searching \"" << query << "\" finds nothing";
    }
}

// Every pack that the shop shows in a category row has a similar pack scoring over 100 against its
// folder name and tags, so the pack page's end panel and the completion screen have something to offer.
TEST_F(Catalogue, EveryShopPackHasSimilarPacks) {
    for (const auto& [cat, pack] : packs) {
        if (!Ordinary(pack) || Flag(pack["isLocal"])) continue;
        // Sums the scores of each other pack over all the words of this one, by folder name.
        std::map<std::string, int> total;
        std::vector<std::string> words;
        std::string folder = pack["subCatname"];
        // Splits the folder name at spaces and skips empty pieces, so "Mountain Views" gives
        // "mountain" and "view". At the last word e is set to the full length, which puts s past
        // the end and stops the loop.
        for (size_t s = 0, e; s < folder.size(); s = e + 1) {
            e = folder.find(' ', s);
            if (e == std::string::npos) e = folder.size();
            if (e > s) words.push_back(Word(folder.substr(s, e - s)));
        }
        // Tags join the same list, so a word that is both in the folder name and among the tags
        // counts twice.
        for (const auto& t : pack["tags"]) words.push_back(Word(t));
        for (const auto& w : words)
            for (const auto& [c, other] : packs)
                if (Ordinary(other) && !Flag(other["isLocal"]) && other["objectId"] != pack["objectId"])
                    total[other["subCatname"]] += Score(w, other);
        const int best = std::max_element(total.begin(), total.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->second;
        // One whole word shared with another pack's title gives 300 and is enough. Through exact
        // pack tags alone it takes six matches, because five give just 100.
        EXPECT_GT(best, 100) << pack["subCatname"] << " has no similar pack";
    }
}

}  // namespace
