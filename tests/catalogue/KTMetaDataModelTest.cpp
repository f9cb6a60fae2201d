/*
 * Builds catalogue models from JSON and checks what is read, what is refused and what the look-ups
 * return. kFullDocument feeds the full read and the cache tests, while Pack, Category and Build
 * assemble small documents for single rules. A fetched text yields a model or an error, and is
 * cached once it reads; FromLocal instead falls back from the cache to a built-in copy to an empty
 * model. Packs are shared records: the categories and the flat _subCategoryModelList point at the
 * same ones, so download state set through one shows in the other.
 */
#include "catalogue/KTMetaDataModel.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/MemoryTextCache.h"

using KTDataModel::KTMetaDataModel;
using KTDataModel::KTSubCategoryModel;
using platform::DateTime;
using platform::Json;
using testing_support::MemoryTextCache;

namespace {

// Every key of every record, written as the publishing tool writes them (all scalars strings),
// with a few bare numbers and tokens where the reader must take them the same way.
constexpr std::string_view kFullDocument = R"({
  "Categories": [{
    "objectId": "cat1", "name": "Animals", "sortOrder": "4", "displayCategory": "true",
    "subcategories": [{
      "objectId": "pack1", "subCatname": "Wild Cats", "subCatDisplayName": "Wild Cats of Asia",
      "sortOrder": "2", "sortOrderPopular": 9, "versionNumber": "3", "year": "2019", "month": "11",
      "isNew": "true", "isLocal": "false", "isPurchaseItem": "TRUE", "isPopular": true,
      "isDailyFree": "false", "isPremium": "False", "publishStatus": "Live",
      "directoryURL": "2019/11/Wild Cats", "thumbURL": "wildcats", "tags": ["Cat", "tiger stripes"],
      "imagesData": [{
        "imageId": "7", "originalImageId": "12", "title": "Snow léopard", "caption": "On the ridge",
        "source": "Field notes", "credits": "A. Painter", "creditURL": "https://example.org/a",
        "availableDate": "03/05/2031 12:30:45", "copyRightDisplay": "true",
        "premiumSubCatId": "srcPack", "tags": ["Snow", "Mountain"]
      }]
    }]
  }],
  "Promotions": [{
    "objectId": "promo1", "featured_label": "NEW", "promotionPackId": "pack1",
    "promotionPackName": "Wild Cats", "isBundleItem": "false", "sortOrder": "1",
    "image": "https://cdn.example/promo-hd.jpg", "image_NHD": "https://cdn.example/promo.jpg"
  }],
  "BundleItems": [{
    "objectId": "bundle1", "bundleName": "Big Cats", "publishStatus": "Live", "packCounts": "3",
    "puzzleCount": "90", "sortOrder": "5", "packIds": "pack1,pack2"
  }],
  "OfferPacks": [{
    "popupId": "offer1", "header": "Fresh!", "message": "A new pack is here", "packId": "pack1",
    "isEnabled": "true"
  }],
  "Unknown": [1, 2, 3]
})";

// Keys in extra are assigned last, so they can add to the record or replace its objectId and
// subCatname. The model leaves out a pack without a usable folder name, hence folder is a required
// argument.
Json Pack(std::string id, std::string folder, Json extra = Json::object()) {
    Json pack = {{"objectId", id}, {"subCatname", folder}};
    for (auto& [k, v] : extra.items()) pack[k] = v;
    return pack;
}

// The vector turns into a JSON array whatever its length, so a category with one pack still holds
// a list.
Json Category(std::string id, std::string name, std::vector<Json> packs) {
    return {{"objectId", id}, {"name", name}, {"subcategories", packs}};
}

// Goes straight from parsed JSON to a model, so there is no result to check, unlike FromText.
KTMetaDataModel Build(const Json& document, bool isHD = false) {
    return KTMetaDataModel(document, isHD);
}

TEST(CatalogueDocument, EveryKeyIsReadBack) {
    auto model = KTMetaDataModel::FromText(kFullDocument, false);
    ASSERT_TRUE(model) << model.message();

    ASSERT_EQ(model->_categoryArray.size(), 1u);
    const auto& category = model->_categoryArray[0];
    EXPECT_EQ(category.Id(), "cat1");
    EXPECT_EQ(category.Name(), "Animals");
    EXPECT_EQ(category.SortOrder(), 4);
    EXPECT_TRUE(category.DisplayCategory());

    ASSERT_EQ(model->_subCategoryModelList.size(), 1u);
    const KTSubCategoryModel& pack = *model->_subCategoryModelList[0];
    EXPECT_EQ(pack.SubCatId(), "pack1");
    EXPECT_EQ(pack.SubCatName(), "Wild Cats");
    EXPECT_EQ(pack.SubCatDisplayName(), "Wild Cats of Asia");
    EXPECT_EQ(pack.SortOrder(), 2);
    // Written as a bare number where the other integers are texts; both forms read the same.
    EXPECT_EQ(pack.SortOrderPopular(), 9);
    EXPECT_EQ(pack.VersionNumber(), 3);
    EXPECT_EQ(pack.Year(), 2019);
    EXPECT_EQ(pack.Month(), 11);
    EXPECT_TRUE(pack.IsNew());
    EXPECT_FALSE(pack.IsLocal());
    // isPurchaseItem is written "TRUE" and isPremium "False": the case of the letters does not
    // matter. isPopular is a bare JSON true and reads the same.
    EXPECT_TRUE(pack.IsPurchaseItem());
    EXPECT_TRUE(pack.IsPopular());
    EXPECT_FALSE(pack.IsDailyfreeImage());
    EXPECT_FALSE(pack.IsPremiumPack());
    EXPECT_EQ(pack.PublishStatus(), "Live");
    EXPECT_EQ(pack.DirectoryURL(), "2019/11/Wild Cats");
    EXPECT_EQ(pack.ThumbURL(), "wildcats");
    EXPECT_EQ(pack.GetSubCategoryTags(), (std::vector<std::string>{"Cat", "tiger stripes"}));
    // Not a key of the pack: the reader takes it from the category that holds the pack.
    EXPECT_EQ(pack._categoryId, "cat1");
    // Download state is not in the document either; a newly read pack starts with nothing running,
    // no progress and no thumbnails.
    EXPECT_FALSE(pack.IsDownloadinginProgress());
    EXPECT_EQ(pack.Progress(), 0.0f);
    EXPECT_FALSE(pack.isThumbDownloaded);
    EXPECT_FALSE(pack.isPromotionThumbDownloaded);

    ASSERT_EQ(pack.GetImageModels().size(), 1u);
    const auto& image = pack.GetImageModels()[0];
    EXPECT_EQ(image.GetImageId(), 7);
    EXPECT_EQ(image.OriginalImageId(), 12);
    // Titles are put in capitals, accented letters too: é becomes É, which a byte-wise ASCII
    // conversion would leave alone.
    EXPECT_EQ(image.GetImageTitle(), "SNOW LÉOPARD");
    EXPECT_EQ(image.GetImageCaption(), "On the ridge");
    EXPECT_EQ(image.Source(), "Field notes");
    EXPECT_EQ(image.Credits(), "A. Painter");
    EXPECT_EQ(image.CreditURL(), "https://example.org/a");
    // The date is written month first: 03/05/2031 is 5 March, not 3 May.
    EXPECT_EQ(image.AvailableDate(), *DateTime::FromCivil(2031, 3, 5, 12, 30, 45));
    EXPECT_TRUE(image.CopyRightDisplay());
    EXPECT_EQ(image.PremiumCatID(), "srcPack");
    EXPECT_EQ(image.GetImageTags(), (std::vector<std::string>{"Snow", "Mountain"}));

    ASSERT_EQ(model->_promotionsList.size(), 1u);
    const auto& promo = model->_promotionsList[0];
    EXPECT_EQ(promo.Id(), "promo1");
    EXPECT_EQ(promo.FeaturedLabel(), "NEW");
    EXPECT_EQ(promo.PromotionPackId(), "pack1");
    EXPECT_EQ(promo.PromotionPackName(), "Wild Cats");
    EXPECT_FALSE(promo.IsBundleItem());
    EXPECT_EQ(promo.SortOrder(), 1);
    // isHD is false, so the address comes from image_NHD; the same document read with isHD true at
    // the end of this test gives the one under image.
    EXPECT_EQ(promo.PromotionImage(), "https://cdn.example/promo.jpg");

    ASSERT_EQ(model->_bundleItemsArray.size(), 1u);
    const auto& bundle = model->_bundleItemsArray[0];
    EXPECT_EQ(bundle.BundleId(), "bundle1");
    EXPECT_EQ(bundle.BundleName(), "Big Cats");
    EXPECT_EQ(bundle.PublishStatus(), "Live");
    EXPECT_EQ(bundle.PackCount(), 3);  // as written, though two ids are listed
    EXPECT_EQ(bundle.PuzzleCount(), 90);
    EXPECT_EQ(bundle.SortOrder(), 5);
    EXPECT_EQ(bundle.PackIds(), "pack1,pack2");
    EXPECT_EQ(bundle.IdsList(), (std::vector<std::string>{"pack1", "pack2"}));
    EXPECT_FALSE(bundle.IsBundleThumbDownloaded);

    ASSERT_EQ(model->_offerPacksArray.size(), 1u);
    const auto& offer = model->_offerPacksArray[0];
    EXPECT_EQ(offer.Id, "offer1");
    EXPECT_EQ(offer.Header, "Fresh!");
    EXPECT_EQ(offer.Message, "A new pack is here");
    EXPECT_EQ(offer.PackId, "pack1");
    EXPECT_TRUE(offer.IsEnabled);

    auto hd = KTMetaDataModel::FromText(kFullDocument, true);
    ASSERT_TRUE(hd);
    EXPECT_EQ(hd->_promotionsList[0].PromotionImage(), "https://cdn.example/promo-hd.jpg");
}

TEST(CatalogueDocument, MissingKeysReadAsDefaults) {
    auto model = KTMetaDataModel::FromText(R"({"Categories": [{"subcategories": [{"subCatname": "p",
        "imagesData": [{}]}]}, {"objectId": "empty"}], "Promotions": [{}], "BundleItems": [{}],
        "OfferPacks": [{}]})",
                                           true);
    ASSERT_TRUE(model);
    // A category without a subcategories key still counts as a category; its list of packs is
    // empty.
    ASSERT_EQ(model->_categoryArray.size(), 2u);
    EXPECT_EQ(model->_categoryArray[0].Id(), "");
    EXPECT_EQ(model->_categoryArray[0].SortOrder(), 0);
    EXPECT_FALSE(model->_categoryArray[0].DisplayCategory());
    EXPECT_TRUE(model->_categoryArray[1].GetSubcategoryModels().empty());
    ASSERT_EQ(model->_subCategoryModelList.size(), 1u);  // the empty category adds nothing

    const auto& pack = *model->_subCategoryModelList[0];
    EXPECT_EQ(pack.SubCatId(), "");
    EXPECT_EQ(pack.Year(), 0);
    EXPECT_FALSE(pack.IsNew());
    EXPECT_TRUE(pack.GetSubCategoryTags().empty());
    // An empty image record is kept with default values, whereas a pack without a folder name
    // would be dropped; that is why the document gives this pack a subCatname.
    const auto& image = pack.GetImageModels().at(0);
    EXPECT_EQ(image.GetImageId(), 0);
    EXPECT_EQ(image.GetImageTitle(), "");
    // Min() is what a missing date reads as; blank and unreadable dates give the same value in the
    // picture test further down.
    EXPECT_EQ(image.AvailableDate(), DateTime::Min());
    EXPECT_TRUE(image.GetImageTags().empty());

    // On a high-resolution device a promotion without "image" has no banner address.
    auto promo = KTMetaDataModel::FromText(R"({"Promotions": [{"image_NHD": "low.jpg"}]})", true);
    ASSERT_TRUE(promo);
    EXPECT_EQ(promo->_promotionsList.at(0).PromotionImage(), "");

    auto bare =
        KTMetaDataModel::FromText(R"({"Categories": [{"subcategories": [{"subCatname": "p"}]}]})", false);
    ASSERT_TRUE(bare);
    // Lists whose key is absent come out empty, so a caller can loop over them without asking
    // whether the key was there.
    EXPECT_TRUE(bare->_promotionsList.empty());
    EXPECT_TRUE(bare->_bundleItemsArray.empty());
    EXPECT_TRUE(bare->_offerPacksArray.empty());
    EXPECT_TRUE(bare->_subCategoryModelList.at(0)->GetImageModels().empty());
}

TEST(CatalogueDocument, ValuesOfTheWrongKindReadByTheRules) {
    auto model = KTMetaDataModel::FromText(R"({
        "Categories": [{"objectId": 12, "name": ["x"], "subcategories": {"a": 1}},
                       {"objectId": "c2", "subcategories": [{"subCatname": "p", "tags": "one",
                        "imagesData": 5, "directoryURL": null}]},
                       7],
        "Promotions": "none", "BundleItems": {"objectId": "b"}})",
                                           false);
    // Values of the wrong kind inside the document do not make it fail; what FromText insists on
    // is an object at the top level.
    ASSERT_TRUE(model);
    ASSERT_EQ(model->_categoryArray.size(), 3u);
    EXPECT_EQ(model->_categoryArray[0].Id(), "12");  // a bare number reads as its text
    EXPECT_EQ(model->_categoryArray[0].Name(), "");
    // An object where a list belongs is not taken as a list of one: {"a": 1} gives no packs, and
    // the BundleItems object below gives no bundles.
    EXPECT_TRUE(model->_categoryArray[0].GetSubcategoryModels().empty());
    EXPECT_EQ(model->_categoryArray[2].Id(), "");  // an element that is no record reads as an empty one
    const auto& pack = *model->_categoryArray[1].GetSubcategoryModels().at(0);
    // Likewise a single text is not a list with one tag.
    EXPECT_TRUE(pack.GetSubCategoryTags().empty());
    EXPECT_TRUE(pack.GetImageModels().empty());
    EXPECT_EQ(pack.DirectoryURL(), "");
    EXPECT_TRUE(model->_promotionsList.empty());
    EXPECT_TRUE(model->_bundleItemsArray.empty());
}

TEST(CatalogueDocument, IntegersAndFlagsFollowTheRulesOnOddValues) {
    struct Case {
        Json value;
        int integer;
        bool flag;
    };
    // An integer may have leading blanks and a sign, but the rest must be digits to the end:
    // "12a", "1e3" and 3.5 give 0, and so does 2147483648, one past the largest 32-bit int. A flag
    // is false for empty text, for null and for the word false whatever its case, and true for the
    // other values here, so "0" and " TRUE " are both true.
    const Case cases[] = {
        {"0", 0, true},      {"-3", -3, true},        {" 7", 7, true},  {"1e3", 0, true}, {"", 0, false},
        {"12a", 0, true},    {"+5", 5, true},         {"yes", 0, true}, {"1", 1, true},   {"False", 0, false},
        {" TRUE ", 0, true}, {"false", 0, false},     {42, 42, true},   {3.5, 0, true},   {false, 0, false},
        {nullptr, 0, false}, {"2147483648", 0, true},
    };
    for (const auto& c : cases) {
        // The same value goes under an integer key and a flag key, so one document tests both
        // rules.
        Json doc = {{"Categories",
                     {Category("c", "n", {Pack("p", "f", {{"sortOrder", c.value}, {"isNew", c.value}})})}}};
        auto model = Build(doc);
        const auto& pack = *model._subCategoryModelList.at(0);
        // The dump keeps the quotes of a text, so a failure shows whether the value was a text or
        // a bare number.
        EXPECT_EQ(pack.SortOrder(), c.integer) << c.value.dump();
        EXPECT_EQ(pack.IsNew(), c.flag) << c.value.dump();
    }
}

TEST(CatalogueDocument, TextThatIsNoObjectIsAnErrorAndIsNotCached) {
    for (std::string_view text :
         {"", "[]", "\"catalogue\"", "42", "{\"Categories\": [", "null", "\xff\xfe{"}) {
        EXPECT_FALSE(KTMetaDataModel::FromText(text, false)) << text;

        MemoryTextCache cache;
        // Start with a good copy in the cache, so that a bad download replacing it would show.
        cache.stored = "{\"Categories\": []}";
        auto fetched = KTMetaDataModel::FromFetchedText(text, cache, false);
        EXPECT_FALSE(fetched) << text;
        // The text has to read as a catalogue before it is saved; saving first would overwrite the
        // good copy.
        EXPECT_EQ(cache.saves, 0) << text;
        EXPECT_EQ(*cache.stored, "{\"Categories\": []}");
    }
}

TEST(CatalogueDocument, AFetchedCatalogueIsCachedOnceItReads) {
    MemoryTextCache cache;
    auto model = KTMetaDataModel::FromFetchedText(kFullDocument, cache, false);
    ASSERT_TRUE(model);
    EXPECT_EQ(cache.saves, 1);
    // The cache holds the fetched text as it came, not the model written out again, so keys the
    // reader does not know survive in it.
    EXPECT_EQ(cache.stored, std::string(kFullDocument));

    // A cache that cannot be written does not cost the player the catalogue just fetched.
    MemoryTextCache full;
    full.failSaves = true;
    EXPECT_TRUE(KTMetaDataModel::FromFetchedText(kFullDocument, full, false));

    // The row carries the catalogue as text under metaData, so it still has to be parsed; the one
    // save below shows that this path fills the cache as well.
    auto row =
        KTDataModel::BackendRow::FromRest({{"objectId", "m1"}, {"metaData", std::string(kFullDocument)}});
    MemoryTextCache rowCache;
    auto fromRow = KTMetaDataModel::FromRow(*row, rowCache, false);
    ASSERT_TRUE(fromRow);
    EXPECT_EQ(fromRow->_subCategoryModelList.size(), 1u);
    EXPECT_EQ(rowCache.saves, 1);
}

TEST(CatalogueDocument, LocalCopiesFallBackFromCacheToBuiltInToEmpty) {
    // Counts the calls of builtIn, which FromLocal makes here just when the cache gives it no
    // catalogue.
    int builtInReads = 0;
    auto builtIn = [&] {
        ++builtInReads;
        return std::string(kFullDocument);
    };

    // Offline first start: nothing cached, the built-in copy is read and becomes the cache.
    MemoryTextCache cache;
    // FromLocal returns a model and not a result that may fail, so the start needs no error
    // branch.
    auto first = KTMetaDataModel::FromLocal(cache, builtIn, false);
    EXPECT_EQ(first._subCategoryModelList.size(), 1u);
    EXPECT_EQ(builtInReads, 1);
    EXPECT_EQ(cache.stored, std::string(kFullDocument));

    // The next start reads the cache and leaves the built-in copy alone.
    auto second = KTMetaDataModel::FromLocal(cache, builtIn, false);
    EXPECT_EQ(second._subCategoryModelList.size(), 1u);
    EXPECT_EQ(builtInReads, 1);

    // A cached copy that passes its check but is no catalogue is replaced by the built-in one.
    cache.stored = "not json";
    auto third = KTMetaDataModel::FromLocal(cache, builtIn, false);
    EXPECT_EQ(third._subCategoryModelList.size(), 1u);
    // The bad text is replaced in the cache too, not just in the returned model, so the next start
    // does not meet it again.
    EXPECT_EQ(cache.stored, std::string(kFullDocument));

    // With nothing readable anywhere the start still has a catalogue, an empty one, and the
    // damaged built-in text is not cached.
    MemoryTextCache none;
    // [1, 2] is valid JSON but no object, so it counts as unreadable, as in FromText.
    auto empty = KTMetaDataModel::FromLocal(
        none, [] { return std::string("[1, 2]"); }, false);
    EXPECT_TRUE(empty._categoryArray.empty());
    EXPECT_EQ(none.saves, 0);
}

TEST(CatalogueLookUps, TheFirstMatchWinsAndBothListsShareTheRecords) {
    // The id dup appears in both categories and b twice among the bundles, with different names,
    // so the name shows which record a look-up returned.
    Json doc = {
        {"Categories",
         {Category("c1", "Animals", {Pack("p1", "one"), Pack("dup", "first")}),
          Category("c2", "Birds", {Pack("dup", "second"), Pack("p3", "three")})}},
        {"BundleItems",
         {{{"objectId", "b"}, {"bundleName", "first"}}, {{"objectId", "b"}, {"bundleName", "second"}}}}};
    auto model = Build(doc);

    // The flat list follows the document, category by category, and keeps repeats: p1, dup
    // (first), dup (second), p3.
    ASSERT_EQ(model._subCategoryModelList.size(), 4u);
    auto found = model.GetSubcategoryWithId("dup");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->SubCatName(), "first");
    EXPECT_EQ(found->_categoryId, "c1");
    EXPECT_EQ(model.GetSubcategoryWithId("DUP"), nullptr);  // exact and case-sensitive
    EXPECT_EQ(model.GetSubcategoryWithId("missing"), nullptr);

    // The same id under two categories is two records with their own download state.
    auto second = model._categoryArray[1].GetSubcategoryModels()[0];
    found->SetProgress(0.01f);
    EXPECT_EQ(second->Progress(), 0.0f);
    // The flat list holds the categories' own records.
    EXPECT_EQ(model._subCategoryModelList[2].get(), second.get());
    // Set through the category's pointer and read through the flat list: with copies the flag
    // would stay false there.
    second->SetIsDownloadinginProgress(true);
    EXPECT_TRUE(model._subCategoryModelList[2]->IsDownloadinginProgress());

    EXPECT_EQ(model.GetCategoryName("c2"), "Birds");
    // An unknown category gives nullopt, which a caller can tell from a category whose name is
    // empty.
    EXPECT_EQ(model.GetCategoryName("c9"), std::nullopt);
    ASSERT_NE(model.GetBundleItemWithId("b"), nullptr);
    EXPECT_EQ(model.GetBundleItemWithId("b")->BundleName(), "first");
    EXPECT_EQ(model.GetBundleItemWithId("x"), nullptr);

    // The same text gives the same lists in the same order every time.
    auto again = Build(doc);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(again._subCategoryModelList[i]->SubCatName(), model._subCategoryModelList[i]->SubCatName());
    }
}

TEST(CatalogueLookUps, OnlyTheFirstCategoryNamedFreeIsTheFreeOne) {
    Json doc = {{"Categories",
                 {Category("c0", "free", {Pack("lower", "lower")}), Category("c1", "Free", {Pack("a", "a")}),
                  Category("c2", "Free", {Pack("b", "b")})}}};
    auto model = Build(doc);
    auto* free = model.GetFreeSubcategories();
    ASSERT_NE(free, nullptr);
    // c0 is passed over because "free" differs in case, and c2's pack is not merged in: the search
    // ends at c1.
    ASSERT_EQ(free->size(), 1u);
    EXPECT_EQ((*free)[0]->SubCatId(), "a");
    // The pointer leads into the model itself, so it must not be used after the model is gone.
    EXPECT_EQ(free, &model._categoryArray[1].GetSubcategoryModels());  // the category's own list

    auto none = Build({{"Categories", {Category("c", "Animals", {Pack("a", "a")})}}});
    // With no match the answer is nullptr and not an empty list, so callers must test it before
    // use.
    EXPECT_EQ(none.GetFreeSubcategories(), nullptr);
}

TEST(CatalogueLookUps, ThePremiumPackComesFromTheTwoPremiumCategories) {
    Json premium = {{"isPremium", "true"}};
    // The packs rule out shortcuts: elsewhere has the flag but sits in another category, plain and
    // notYet sit in the right categories without the flag, and prem2 meets both conditions but
    // comes after prem. A match needs the category id and the flag together, and the first one in
    // document order wins.
    Json doc = {{"Categories",
                 {Category("other", "Other", {Pack("elsewhere", "x", premium)}),
                  Category("VSXouwKKfb", "Premium A", {Pack("plain", "plain")}),
                  Category("ADwgcO7YcH", "Premium B",
                           {Pack("notYet", "n"), Pack("prem", "Premium Pack", premium),
                            Pack("prem2", "p2", premium)})}}};
    auto model = Build(doc);
    auto pack = model.GetPremiumSubcategory();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->SubCatId(), "prem");

    auto none = Build({{"Categories", {Category("other", "Other", {Pack("elsewhere", "x", premium)})}}});
    EXPECT_EQ(none.GetPremiumSubcategory(), nullptr);
}

TEST(CatalogueLookUps, RandomFreePacksComeFromDailyFreePathsOfThisEdition) {
    // The id serves as the folder name as well, so what varies between these packs is
    // directoryURL, on which the choice depends.
    auto pack = [](std::string id, std::string path) { return Pack(id, id, {{"directoryURL", path}}); };
    Json doc = {{"Categories",
                 {Category("c", "Free",
                           {pack("plain", "2018/1/Forest"), pack("old", "DailyFree/2016/3/Lake"),
                            pack("ok1", "DailyFree/2018/5/Hills"), pack("y17", "DailyFree/2017/2/Sea"),
                            pack("lower", "dailyfree/2019/1/Fog"), pack("ok2", "DailyFree/2016/7/Sky")})}}};
    auto model = Build(doc);

    auto ids = [](const KTDataModel::KTSubCategoryList& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p->SubCatId());
        return out;
    };
    // A path must begin with DailyFree in that exact case, which drops plain and lower. The
    // argument then decides which dated folders are left out: with none given 2016/3 goes, with
    // the one below 2017/2 goes, and "another" loses neither.
    EXPECT_EQ(ids(model.RandomFreeCandidates()), (std::vector<std::string>{"ok1", "y17", "ok2"}));
    EXPECT_EQ(ids(model.RandomFreeCandidates("Rb6TsNq2Lx")), (std::vector<std::string>{"old", "ok1", "ok2"}));
    EXPECT_EQ(ids(model.RandomFreeCandidates("another")),
              (std::vector<std::string>{"old", "ok1", "y17", "ok2"}));

    std::mt19937 random(7);
    std::set<std::string> picked;
    // With 3 candidates drawn evenly, the chance that 200 draws miss a given one is (2/3)^200,
    // close to nothing. Comparing whole sets also shows that no other pack comes up.
    for (int i = 0; i < 200; ++i) picked.insert(model.GetRandomFreeSubcategory(random)->SubCatId());
    EXPECT_EQ(picked, (std::set<std::string>{"ok1", "y17", "ok2"}));

    auto nothing = Build({{"Categories", {Category("c", "Free", {pack("plain", "2018/1/Forest")})}}});
    // Here a Free category exists but none of its packs qualifies; below there is no category at
    // all. Both give nullptr, so an empty candidate list has to be caught before one is drawn from
    // it.
    EXPECT_EQ(nothing.GetRandomFreeSubcategory(random), nullptr);
    auto noFree = Build({{"Categories", Json::array()}});
    EXPECT_EQ(noFree.GetRandomFreeSubcategory(random), nullptr);
}

TEST(CatalogueDocument, PacksWhoseFolderNameIsNoFolderOfOursAreLeftOut) {
    // Empty names, absolute paths, paths that climb with .. and ones that end at the starting
    // folder itself, such as a/.., are all refused. The last entry needs its length of 3: built
    // from the literal alone, the string would end at the zero byte and be a plain x.
    const std::vector<std::string> bad = {"",     "/etc", "../Shared", "a/../../b",           ".",
                                          "a/..", "./",   "//",        std::string("x\0y", 3)};
    std::vector<Json> packs = {Pack("good1", "Forest Walk")};
    // The number in the id is the index in bad, so bad2 is ../Shared.
    for (std::size_t i = 0; i < bad.size(); ++i) packs.push_back(Pack("bad" + std::to_string(i), bad[i]));
    packs.push_back(Pack("good2", "2019/Lakes"));
    // Leading dots alone do not make a climb: a path part has to be exactly .. for that, so
    // ..hidden is kept.
    packs.push_back(Pack("good3", "..hidden"));
    Json doc = {{"Categories", {Category("c", "Free", packs)}}, {"BundleItems", {{{"objectId", "b1"}}}}};

    auto model = Build(doc);
    std::vector<std::string> kept;
    for (const auto& p : model._subCategoryModelList) kept.push_back(p->SubCatId());
    EXPECT_EQ(kept, (std::vector<std::string>{"good1", "good2", "good3"}));
    // The refused packs are missing from the category's own list too, not just from the flat one.
    EXPECT_EQ(model._categoryArray[0].GetSubcategoryModels().size(), 3u);
    EXPECT_EQ(model.GetSubcategoryWithId("bad2"), nullptr);
    EXPECT_NE(model.GetBundleItemWithId("b1"), nullptr);
}

TEST(CatalogueRecords, PackGroupIdsSplitAtEveryComma) {
    struct Case {
        std::string written;
        std::vector<std::string> ids;
    };
    // Empty parts are dropped, so doubled, leading and trailing commas add no id. Blanks are kept:
    // "a, b" gives " b" with its space, which would not match a pack b, since GetSubcategoryWithId
    // compares exactly.
    const Case cases[] = {
        {"a,b", {"a", "b"}}, {"a,,b", {"a", "b"}},  {"a,b,", {"a", "b"}}, {"", {}},
        {",", {}},           {"a, b", {"a", " b"}}, {",a", {"a"}},        {"solo", {"solo"}},
    };
    for (const auto& c : cases) {
        // Braces around pairs that start with a text make a JSON object, so this is one record
        // with two keys.
        KTDataModel::KTBundleItemModel bundle(Json{{"packIds", c.written}, {"packCounts", "7"}});
        EXPECT_EQ(bundle.IdsList(), c.ids) << c.written;
        // The count is the written one whatever the list holds, even when it is empty.
        EXPECT_EQ(bundle.PackCount(), 7);
    }
}

TEST(CatalogueRecords, PicturesReadTheirDatesAndTitlesAndPlaceholders) {
    KTDataModel::KTImageModel unreadable(
        Json{{"imageId", "3"}, {"availableDate", "2031-03-05"}, {"title", "ça va"}});
    // The date is a real one but not written as month/day/year with a time, so it reads as Min()
    // and the rest of the record is still read.
    EXPECT_EQ(unreadable.AvailableDate(), DateTime::Min());
    EXPECT_EQ(unreadable.GetImageTitle(), "ÇA VA");

    KTDataModel::KTImageModel blank(Json{{"availableDate", ""}});
    EXPECT_EQ(blank.AvailableDate(), DateTime::Min());

    // The constructor that takes a number makes a placeholder with that id and a fixed title; the
    // other fields checked here hold empty or zero values.
    KTDataModel::KTImageModel soon(12);
    EXPECT_EQ(soon.GetImageId(), 12);
    EXPECT_EQ(soon.GetImageTitle(), "COMING SOON");
    EXPECT_EQ(soon.GetImageCaption(), "");
    EXPECT_EQ(soon.PremiumCatID(), "");
    EXPECT_EQ(soon.OriginalImageId(), 0);
    EXPECT_EQ(soon.AvailableDate(), DateTime::Min());
    EXPECT_TRUE(soon.GetImageTags().empty());

    // The pack's picture list is its own: what a caller appends, the pack holds.
    auto model = Build({{"Categories", {Category("c", "n", {Pack("p", "f")})}}});
    // GetImageModels gives a reference to the list in the pack; were it a copy, the append would
    // be lost.
    model._subCategoryModelList[0]->GetImageModels().push_back(soon);
    // Read back through the category, which holds the same pack record as the flat list.
    EXPECT_EQ(model._categoryArray[0].GetSubcategoryModels()[0]->GetImageModels().size(), 1u);
}

}  // namespace
