/*
 * Builds the JSON documents of the catalogue from one Catalogue, which it reads and never changes.
 * MetadataDocument nests packs and pictures inside their categories for the game, while Tables
 * spreads the same data over flat rows that point to each other by id. BackendRows wraps the
 * configuration text and a link to the packed document, and Pool lists the pictures that can be
 * daily or premium ones. The path helpers are shared with the assembly step, so the documents name
 * files by the same rules that write them. Links between rows hold because both ends take their id
 * from the same field or the same RowId key.
 */
#include "Document.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace catalogue {

namespace {

// Bundles get this status in both the game document and the tables; packs carry their own status
// instead.
constexpr const char* kLive = "Live";
// Fixed ids, so these two rows stay the same rows from one build to the next.
constexpr const char* kConfigurationRowId = "CfTessora1";
constexpr const char* kMetaDataRowId = "MdTessora1";

// The game document and the pool's neighbours differ in type: MetadataDocument writes flags as
// "true" or "false" text through this, while Tables keeps real booleans.
std::string Flag(bool b) {
    return b ? "true" : "false";
}
std::string Num(long n) {
    return std::to_string(n);
}

std::string Upper(std::string s) {
    // toupper is undefined for negative values, hence the cast to unsigned char. It works on
    // single bytes, so in the C locale only a to z change and the bytes of an accented UTF-8
    // letter pass through.
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Lists count from 0, but picture numbers in documents, file names and row keys count from 1.
int Number(size_t index) {
    return int(index + 1);
}

// The same rule as in Assemble, so a pack's record lists as many pictures as the pack has files.
size_t Count(const Pack& pack) {
    return pack.copies.empty() ? pack.pictures.size() : pack.copies.size();
}

Json Tags(const std::vector<std::string>& tags) {
    // Starting from an array makes an empty list come out as [] and not as null.
    Json a = Json::array();
    for (const auto& t : tags) a.push_back(t);
    return a;
}

// Makes one entry of a pack's imagesData. A premium pack needs a copy and a release date for every
// index, since both are read here unchecked.
Json PictureRecord(const Catalogue& c, const Pack& pack, size_t index) {
    const int number = Number(index);
    const Picture& picture = c.PictureOf(pack, number);
    Json r;
    r["imageId"] = Num(number);
    const bool premium = pack.premium;
    // If the second premium picture copies number 7 of another pack, imageId is "2" and
    // originalImageId "7". Daily packs also hold copies, but only premium ones name the original;
    // the rest get "0".
    r["originalImageId"] = premium ? Num(pack.copies[index].number) : "0";
    r["title"] = Upper(picture.title);
    r["caption"] = picture.licence;
    r["source"] = picture.package;
    r["credits"] = picture.author;
    r["creditURL"] = "";
    // Premium pictures each have their own date; all others share the catalogue's release date.
    r["availableDate"] = DocumentDate(premium ? pack.releases[index] : c.released);
    r["copyRightDisplay"] = "true";
    r["premiumSubCatId"] = premium ? c.PackByFolder(pack.copies[index].pack).id : "";
    // The key is left out when there are no tags, whereas the Images table always has the list.
    if (!picture.tags.empty()) r["tags"] = Tags(picture.tags);
    return r;
}

// Flattens a pack into text fields and nests its pictures. The tables give the same fields as
// numbers and booleans, so a field added to one form usually belongs in the other as well.
Json PackRecord(const Catalogue& c, const Pack& p) {
    Json r;
    r["objectId"] = p.id;
    r["subCatname"] = p.folder;
    r["subCatDisplayName"] = p.title;
    r["sortOrder"] = Num(p.order);
    r["sortOrderPopular"] = Num(p.popularOrder);
    r["versionNumber"] = Num(p.version);
    r["year"] = Num(p.year);
    r["month"] = Num(p.month);
    r["isNew"] = Flag(p.isNew);
    r["isLocal"] = Flag(p.local);
    r["isPurchaseItem"] = Flag(p.purchase);
    r["isPopular"] = Flag(p.popular);
    r["isDailyFree"] = Flag(p.daily);
    r["isPremium"] = Flag(p.premium);
    r["publishStatus"] = p.status;
    r["directoryURL"] = p.path;
    // This is the bare tile name. The published files add "-hd" for the higher quality and then
    // ".jpg".
    r["thumbURL"] = p.tile;
    Json pictures = Json::array();
    for (size_t i = 0; i < Count(p); ++i) pictures.push_back(PictureRecord(c, p, i));
    // A pack without pictures has no imagesData key at all, not an empty list.
    if (!pictures.empty()) r["imagesData"] = pictures;
    if (!p.tags.empty()) r["tags"] = Tags(p.tags);
    return r;
}

// Adds up the packs' sizes, so packs of 20, 20 and 12 give 52. A picture that lies in two of the
// packs counts twice.
int PuzzleCount(const Catalogue& c, const Bundle& b) {
    int n = 0;
    for (const auto& folder : b.packs) n += int(Count(c.PackByFolder(folder)));
    return n;
}

// Joins the ids with commas and no spaces, in the bundle's order; a bundle without packs gives an
// empty string.
std::string PackIds(const Catalogue& c, const Bundle& b) {
    std::string ids;
    for (const auto& folder : b.packs) ids += (ids.empty() ? "" : ",") + c.PackByFolder(folder).id;
    return ids;
}

// Refers to a row by table name and id. Nothing here checks that the row exists, so the id must be
// built exactly as the target row builds its own.
Json Pointer(const char* table, const std::string& id) {
    return Json{{"__type", "Pointer"}, {"className", table}, {"objectId", id}};
}
Json DateValue(const catalogue::Date& d) {
    return Json{{"__type", "Date"}, {"iso", IsoDate(d)}};
}
Json File(const std::string& base, const std::string& relative) {
    // "promotions/P1-hd.jpg" gives "P1-hd.jpg". Without a slash rfind returns npos, and npos + 1
    // is 0, so the whole string is the name.
    const std::string name = relative.substr(relative.rfind('/') + 1);
    return Json{{"__type", "File"}, {"name", name}, {"url", base + "/" + relative}, {"path", relative}};
}

// The Images row of a picture: the row of the pack that holds it first.
std::string ImageRowId(const Pack& pack, int number) {
    // Both the row itself and every copy that points to it get their id here. The key holds the
    // folder and the number, so renaming a folder or reordering its pictures changes the ids.
    return RowId("Images/" + pack.folder + "/" + Num(number));
}

}  // namespace

// Hashes the key byte by byte and spells the result in ten letters and digits. The same key gives
// the same id on every run, which lets separate rows refer to each other without a lookup.
// Changing the alphabet or a constant would change the ids made from every key.
std::string RowId(const std::string& key) {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : key) h = (h ^ ch) * 1099511628211ull;
    std::string id;
    for (int i = 0; i < 10; ++i) {
        id += kAlphabet[h % 62];
        // Division binds tighter than ^, so this mixes h / 62 with the product. Folding the
        // product back in keeps the later characters from depending on the shrinking quotient
        // alone.
        h = h / 62 ^ (h * 0x9E3779B97F4A7C15ull);
    }
    return id;
}

// For a pack at path "p", folder "images" and name "3", this gives "p/images-hd/3.jpg" at the
// higher quality and "p/images/3.jpg" at the lower.
std::string PictureFile(const Pack& pack, const char* folder, bool hd, const std::string& name) {
    return fmt::format("{}/{}{}/{}.jpg", pack.path, folder, hd ? "-hd" : "", name);
}

// The first picture's preview is "0" in an ordinary pack and "1" in a daily or premium one,
// although its images and thumb_c files are called 1 in both.
std::string ThumbSName(const Pack& pack, int number) {
    // The pack page asks for its previews by their place in the pack; the tiles of the daily and
    // premium packs ask by the picture's number (the day, or today's premium picture).
    return Num(pack.daily || pack.premium ? number : number - 1);
}

// Named by the promotion's id, so two promotions of one pack still have separate banners.
std::string BannerFile(const Promotion& promotion, bool hd) {
    return fmt::format("promotions/{}{}.jpg", promotion.id, hd ? "-hd" : "");
}

// Numbers and flags are all written as text here. Packs are reached through the categories, so a
// pack that no category lists does not appear.
Json MetadataDocument(const Catalogue& c) {
    Json doc;
    Json categories = Json::array();
    for (const auto& cat : c.categories) {
        Json r;
        r["objectId"] = cat.id;
        r["sortOrder"] = Num(cat.order);
        r["name"] = cat.name;
        r["displayCategory"] = Flag(cat.display);
        Json packs = Json::array();
        // Categories hold folder names, and each name is looked up to nest the full pack record.
        // The order within the category is kept.
        for (const auto& folder : cat.packs) packs.push_back(PackRecord(c, c.PackByFolder(folder)));
        r["subcategories"] = packs;
        categories.push_back(r);
    }
    doc["Categories"] = categories;
    Json promotions = Json::array();
    for (const auto& p : c.promotions) {
        Json r;
        r["objectId"] = p.id;
        r["featured_label"] = p.label;
        // The field holds either a pack's id or a bundle's id. The isBundleItem flag, set from the
        // same test, tells the reader which of the two it is.
        r["promotionPackId"] = p.bundle.empty() ? c.PackByFolder(p.pack).id : c.BundleByName(p.bundle).id;
        r["isBundleItem"] = Flag(!p.bundle.empty());
        // Full addresses, with the higher quality under image and the lower under image_NHD. The
        // Promotions table holds the same two files as File values.
        r["image"] = c.deliveryBase + "/" + BannerFile(p, true);
        r["image_NHD"] = c.deliveryBase + "/" + BannerFile(p, false);
        r["promotionPackName"] = p.name;
        r["sortOrder"] = Num(p.order);
        promotions.push_back(r);
    }
    doc["Promotions"] = promotions;
    // Bundles only refer to packs by id and total them up; the pack records themselves stand under
    // the categories.
    Json bundles = Json::array();
    for (const auto& b : c.bundles) {
        Json r;
        r["objectId"] = b.id;
        r["bundleName"] = b.name;
        r["publishStatus"] = kLive;
        r["packCounts"] = Num(long(b.packs.size()));
        r["puzzleCount"] = Num(PuzzleCount(c, b));
        r["sortOrder"] = Num(b.order);
        r["packIds"] = PackIds(c, b);
        bundles.push_back(r);
    }
    doc["BundleItems"] = bundles;
    Json offers = Json::array();
    // An announcement names its pack by folder in the sources and by id in the document. Disabled
    // ones are listed too, with their flag.
    for (const auto& a : c.announcements)
        offers.push_back(Json{{"popupId", a.id},
                              {"header", a.header},
                              {"message", a.message},
                              {"packId", c.PackByFolder(a.pack).id},
                              {"isEnabled", Flag(a.enabled)}});
    doc["OfferPacks"] = offers;
    return doc;
}

// Every inner pair starts with a string, which is what makes the JSON library read the list as an
// object. One entry of another shape would turn the whole list into an array.
Json GameConfig() {
    // Every key of the remote configuration, in its table's order, each as text. Search,
    // recommendations, credits, announcements and the reminder texts are on; the update offer is off
    // (the newest build is this one) and the random-puzzle feature stays off as the game holds it.
    return Json{
        {"metaDataVersionAndroid", "4"},
        {"metaDataVersion", "4"},
        {"metaDataVersionAmazon", "4"},
        {"buildVersionAndroid", "67"},
        {"buildVersion", "67"},
        {"buildVersionAmazon", "67"},
        {"forceUpdateVersionAndroid", "42"},
        {"forceUpdateVersioniOS", "44"},
        {"forceUpdateVersionAmazon", "43"},
        {"isShowUpdatePopup", "false"},
        {"storeLinkAndroid", ""},
        {"fbPageLikeLink", ""},
        {"copyRightsDisplay", "true"},
        {"freePuzzleNotification", "Today's free puzzle is waiting for you."},
        {"oneDayNotification", "Your puzzle is just where you left it. Come and finish it!"},
        {"twoDayNotification", "New pieces, new pictures: take a quiet moment with a puzzle."},
        {"oneWeekPuzzleNotification", "It has been a week! A fresh picture is ready to be pieced together."},
        {"fortnightPuzzleNotification", "We miss you. Pick a pack and unwind with a puzzle."},
        {"showOfferPopup", "true"},
        {"storeVersion", "10"},
        {"featuredPacksVersion", "1"},
        {"showRecommendations", "true"},
        {"replaceRecomendationDays", "5"},
        {"replaceRecomendationDaysAfterOpen", "3"},
        {"recomendedForYouTitle", "RECOMMENDED FOR YOU"},
        {"showPopularPacks", "true"},
        {"showSearchInputFieldInGame", "true"},
        {"weightOfKeywordExistInSubcategoryNameAsWord", "300"},
        {"weightOfKeywordExistInSubcategoryNameAsSubstring", "100"},
        {"weightOfKeywordExistInSubcategoryTags", "20"},
        {"weightOfKeywordExistInImageTags", "4"},
        {"showSnowInGame", "false"},
        {"showHeartsInGame", "false"},
        {"showReviewPopup", "true"},
        {"featureRandomPuzzleForAdEnabled", "false"},
        {"featureRandomPuzzleForAdTesting", "0;1;2;3;4;5;6;7;8;9"},
    };
}

// The configuration goes in as one string, so it is JSON text inside JSON and a reader has to
// parse it a second time. Assemble passes the very text it writes to gameConfig.json.
Json BackendRows(const Catalogue& c, const std::string& configuration) {
    Json rows;
    rows["Configurations"] = Json::array({Json{
        {"objectId", kConfigurationRowId}, {"appId", c.application}, {"configuration", configuration}}});
    // The row holds no catalogue data, only a link to the packed file. Assemble writes that file
    // at the same relative path, kMetaFile, inside the catalogue folder.
    rows["MetaData"] = Json::array({Json{{"objectId", kMetaDataRowId},
                                         {"version", c.metadataVersion},
                                         {"appId", c.application},
                                         {"plateform", c.platform},
                                         {"metaFile", File(c.deliveryBase, kMetaFile)}}});
    return rows;
}

// Gives one array of rows per table. Unlike the game document, it keeps numbers and booleans as
// such, and relations are Pointer values instead of nesting.
Json Tables(const Catalogue& c) {
    Json t;
    t["Application"] = Json::array({Json{{"objectId", c.application}}});
    Json categories = Json::array(), links = Json::array();
    for (const auto& cat : c.categories) {
        // A category has two ids: cat.row for its Category row and cat.id for the row that ties it
        // to the application. The game document uses cat.id, and pack links point to it too, so
        // the two must not be swapped.
        categories.push_back(Json{{"objectId", cat.row}, {"name", cat.name}, {"sortOrder", cat.order}});
        links.push_back(Json{{"objectId", cat.id},
                             {"appObjectId", Pointer("Application", c.application)},
                             {"categoryObjectId", Pointer("Category", cat.row)},
                             {"sortOrderCategory", cat.order},
                             {"displayCategory", cat.display}});
    }
    t["Category"] = categories;
    t["Application_Category"] = links;

    // The four lists are filled together in one walk over the categories and their packs, so their
    // rows come out in category order.
    Json packs = Json::array(), packLinks = Json::array(), images = Json::array(), items = Json::array();
    for (const auto& cat : c.categories)
        for (const auto& folder : cat.packs) {
            const Pack& p = c.PackByFolder(folder);
            // Many of these fields appear again in the link row below. Both are filled from the
            // same pack, so a change to one should be made to the other; the tags and names stand
            // only here, the tile only there.
            Json row{{"objectId", p.id},
                     {"subCatname", p.folder},
                     {"subCatDisplayName", p.title},
                     {"directoryURL", p.path},
                     {"tags", Tags(p.tags)},
                     {"CategoryType", Pointer("Category", cat.row)},
                     {"publishStatus", p.status},
                     {"sortOrder", p.order},
                     {"sortOrderPopular", p.popularOrder},
                     {"versionNumber", p.version},
                     {"year", p.year},
                     {"month", p.month},
                     {"isNew", p.isNew},
                     {"isLocal", p.local},
                     {"isPurchaseItem", p.purchase},
                     {"isPopular", p.popular},
                     {"isDailyFree", p.daily},
                     {"isPremium", p.premium}};
            packs.push_back(row);
            // The table name at the front keeps keys of different tables apart. The rest is only
            // the pack's folder, so a pack must stand in one category: listed in two, it would get
            // two links with the same id.
            Json link{{"objectId", RowId("Subcategory_Application_Category/" + p.folder)},
                      {"appCategoryObjectId", Pointer("Application_Category", cat.id)},
                      {"subcategoryObjectId", Pointer("SubCategory", p.id)},
                      {"sortOrderSubcategory", p.order},
                      {"sortOrderPopular", p.popularOrder},
                      {"versionNumber", p.version},
                      {"year", p.year},
                      {"month", p.month},
                      {"isNew", p.isNew},
                      {"isLocal", p.local},
                      {"isPurchaseItem", p.purchase},
                      {"isPopular", p.popular},
                      {"isDailyFree", p.daily},
                      {"isPremium", p.premium},
                      {"publishStatus", p.status},
                      {"thumbURL", p.tile}};
            packLinks.push_back(link);
            for (size_t i = 0; i < Count(p); ++i) {
                const int number = int(i + 1);
                // There is one item per place in a pack, and the picture it shows is linked below.
                // This is how several packs can show one Images row.
                Json item{{"objectId", RowId("PackItem/" + p.folder + "/" + Num(number))},
                          {"subcategoryObjectId", Pointer("SubCategory", p.id)},
                          {"sortOrderImage", number},
                          {"isThumbnail", false}};
                // Only packs with their own pictures add Images rows. Packs of copies add items
                // alone, so a picture's details are not repeated for its daily or premium showing.
                if (p.copies.empty()) {
                    // The title keeps its own case in this table, while the game document and the
                    // pool show it in capitals.
                    const Picture& pic = c.PictureById(p.pictures[i]);
                    images.push_back(Json{{"objectId", ImageRowId(p, number)},
                                          {"SubCategory", Pointer("SubCategory", p.id)},
                                          {"imageId", number},
                                          {"title", pic.title},
                                          {"caption", pic.licence},
                                          {"source", pic.package},
                                          {"credits", pic.author},
                                          {"creditURL", ""},
                                          {"copyRightDisplay", true},
                                          {"tags", Tags(pic.tags)}});
                    item["imageObjectId"] = Pointer("Images", ImageRowId(p, number));
                    // Ordinary pictures carry their release date too, so a gift pack, which is
                    // neither built in nor a shop item, publishes pictures that can be played.
                    item["availableDate"] = DateValue(c.released);
                } else {
                    // Daily and premium pictures link the source picture's own row.
                    const auto& copy = p.copies[i];
                    const Pack& source = c.PackByFolder(copy.pack);
                    // A copy of number 7 from folder "F" uses the key "Images/F/7", the one that
                    // F's seventh picture used for its row. The source must therefore be a pack
                    // with its own pictures, because a pack of copies makes no such row.
                    item["imageObjectId"] = Pointer("Images", ImageRowId(source, copy.number));
                    // Premium items carry their own date and say where the picture came from.
                    // Daily items take the common release date and leave the origin to the image
                    // pointer.
                    if (p.premium) {
                        item["availableDate"] = DateValue(p.releases[i]);
                        item["premiumSubcategoryId"] = source.id;
                        item["originalImageId"] = copy.number;
                    } else {
                        item["availableDate"] = DateValue(c.released);
                    }
                }
                items.push_back(item);
            }
        }
    t["SubCategory"] = packs;
    t["Subcategory_Application_Category"] = packLinks;
    t["Images"] = images;
    t["PackItem"] = items;

    // As in the game document, promotionPackId names a pack or a bundle and isBundleItem says
    // which, here as a real boolean.
    Json promotions = Json::array();
    for (const auto& p : c.promotions)
        promotions.push_back(Json{
            {"objectId", p.id},
            {"appId", Pointer("Application", c.application)},
            {"featured_label", p.label},
            {"promotionPackId", p.bundle.empty() ? c.PackByFolder(p.pack).id : c.BundleByName(p.bundle).id},
            {"promotionPackName", p.name},
            {"isBundleItem", !p.bundle.empty()},
            {"image", File(c.deliveryBase, BannerFile(p, true))},
            {"image_NHD", File(c.deliveryBase, BannerFile(p, false))},
            {"sortOrder", p.order}});
    t["Promotions"] = promotions;
    // The counts are numbers here and text in the game document, but both come from the same
    // helpers and so agree.
    Json bundles = Json::array();
    for (const auto& b : c.bundles)
        bundles.push_back(Json{{"objectId", b.id},
                               {"appId", Pointer("Application", c.application)},
                               {"bundleName", b.name},
                               {"publishStatus", kLive},
                               {"packIds", PackIds(c, b)},
                               {"packCounts", long(b.packs.size())},
                               {"puzzleCount", PuzzleCount(c, b)},
                               {"sortOrder", b.order}});
    t["BundleItems"] = bundles;
    return t;
}

Json Pool(const Catalogue& c) {
    // Describes the first pack of the wanted kind and ignores later ones. Without such a pack it
    // returns null, so the pool still has the key but with no object under it.
    auto special = [&](bool daily) {
        for (const auto& p : c.packs)
            if (daily ? p.daily : p.premium) {
                Json r{{"objectId", p.id}, {"folder", p.folder}, {"directoryURL", p.path}};
                Json chosen = Json::array();
                for (size_t i = 0; i < p.copies.size(); ++i) {
                    // The number is the copy's place in the special pack, and sourceNumber its
                    // place in the pack it came from. Both count from 1.
                    Json e{{"number", int(i + 1)},
                           {"sourcePack", c.PackByFolder(p.copies[i].pack).id},
                           {"sourceNumber", p.copies[i].number}};
                    // Only a premium pack has a release date for each copy, so releases is not
                    // read for a daily one.
                    if (p.premium) e["availableDate"] = DocumentDate(p.releases[i]);
                    chosen.push_back(e);
                }
                r["pictures"] = chosen;
                return r;
            }
        return Json();
    };
    Json pool;
    pool["about"] =
        "Pictures the built-in service may show as the daily and premium pictures. Each lies in its "
        "own pack's folders below; the daily and premium packs' folders hold copies numbered as "
        "listed under daily and premium, which the service may renumber and date.";
    pool["daily"] = special(true);
    pool["premium"] = special(false);
    Json pictures = Json::array();
    for (const auto& p : c.packs) {
        // Keeps packs that are shop items and neither built in nor daily nor premium. Gift packs,
        // which are not shop items, drop out here as well.
        if (p.local || !p.purchase || p.daily || p.premium) continue;
        // Walks the pack's own pictures, not Count, so a pack of copies would add nothing.
        for (size_t i = 0; i < p.pictures.size(); ++i) {
            const int number = int(i + 1);
            const Picture& pic = c.PictureById(p.pictures[i]);
            // The packs left here are neither daily nor premium, so their thumb_s names run one
            // behind: picture 3 is images/3.jpg but thumb_s/2.jpg. All paths are relative to the
            // catalogue folder.
            pictures.push_back(Json{
                {"pack", p.id},
                {"folder", p.folder},
                {"number", number},
                {"title", Upper(pic.title)},
                {"credits", pic.author},
                {"source", pic.package},
                {"tags", Tags(pic.tags)},
                {"files", Json{{"images", PictureFile(p, "images", false, Num(number))},
                               {"images-hd", PictureFile(p, "images", true, Num(number))},
                               {"thumb_c", PictureFile(p, "thumb_c", false, Num(number))},
                               {"thumb_c-hd", PictureFile(p, "thumb_c", true, Num(number))},
                               {"thumb_s", PictureFile(p, "thumb_s", false, ThumbSName(p, number))},
                               {"thumb_s-hd", PictureFile(p, "thumb_s", true, ThumbSName(p, number))}}}});
        }
    }
    pool["pictures"] = pictures;
    return pool;
}

}  // namespace catalogue
