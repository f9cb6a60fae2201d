/*
 * Reads the two TOML sources into one Catalogue and refuses it unless all its cross-references
 * hold. ReadCatalogue first calls ReadPictures, then reads the packs, derives the daily and
 * premium packs from them, reads the remaining lists and finally checks everything together.
 * Problems in the content are gathered in a Faults list and thrown as one message, so a single run
 * shows them all; a syntax error or a missing service table stops at once. The lookups by id,
 * folder or name search in order and throw when nothing matches.
 */
#include "Source.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <numeric>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <toml++/toml.h>

namespace catalogue {

namespace {

// The two category ids under which the game looks for the premium pack.
constexpr const char* kPremiumCategoryIds[] = {"VSXouwKKfb", "ADwgcO7YcH"};
// Compared exactly with a category's name, so the case of the letters matters.
constexpr const char* kFreeCategory = "Free";
constexpr const char* kDailyMarker = "DailyFree";
// In this edition the random picture passes over daily packs whose path holds one of these.
constexpr const char* kExcludedDailyPaths[] = {"2016/6", "2016/2", "2016/3", "2016/4", "2016/5"};
constexpr size_t kObjectIdLength = 10;
// The fault message about slides spells this number out as a word; the two change together.
constexpr size_t kSlides = 5;

// Collects problems while reading goes on with fallback values. Nothing read may be handed out
// until ThrowIfAny has been called, because a recorded fault does not stop anything by itself.
struct Faults {
    std::vector<std::string> list;
    void Add(const std::string& what) { list.push_back(what); }
    void ThrowIfAny(const std::string& file) const {
        if (list.empty()) return;
        std::string text = file + ":";
        for (const auto& f : list) text += "\n  " + f;
        throw std::runtime_error(text);
    }
};

// Rethrows syntax errors as "path:line: description", so the author of the source can go straight
// to the spot.
toml::table Parse(const std::string& path) {
    try {
        return toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        throw std::runtime_error(fmt::format("{}:{}: {}", path, e.source().begin.line, e.description()));
    }
}

// A missing key and a value of the wrong type both give the fallback. With the empty default, the
// later checks for empty text are what report a mistyped required value.
std::string Text(const toml::table& t, const char* key, const std::string& fallback = "") {
    return t[key].value_or(fallback);
}

// A missing or non-array value gives an empty list, and entries that yield no string are left out,
// which moves later ones forward.
std::vector<std::string> Texts(const toml::table& t, const char* key) {
    std::vector<std::string> out;
    if (const auto* a = t[key].as_array())
        for (const auto& v : *a)
            if (auto s = v.value<std::string>()) out.push_back(*s);
    return out;
}

// The unsigned char parameter matters: isalnum is undefined for negative values, which plain char
// can hold for non-ASCII bytes.
bool IsObjectId(const std::string& id) {
    return id.size() == kObjectIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Only upper-case letters are refused; digits, hyphens and empty text pass.
bool IsLower(const std::string& s) {
    return std::none_of(s.begin(), s.end(), [](unsigned char c) { return std::isupper(c); });
}

// All three numbers must be present. No fault is recorded here: the caller gets nullopt and words
// the message for the key it was reading.
std::optional<Date> ParseDate(const std::string& text) {
    Date d;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &d.year, &d.month, &d.day) != 3) return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.year < 1970) return std::nullopt;
    return d;
}

// Days from 1970-01-01 and back (the proleptic Gregorian calendar).
long DaysFromCivil(Date d) {
    // January and February count as months of the year before, so the year begins in March and a
    // leap day falls at its very end. For 1970-01-01 this gives y = 1969, era 4 and yoe 369.
    const int y = d.year - (d.month <= 2);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Months are numbered from March = 0, and (153 * m + 2) / 5 gives the days before month m: 31
    // for April, 61 for May. January is 10, so 1 January has doy 306.
    const long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, 4 * 146097 + 135080 - 719468 = 0, the
    // zero point of the count.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil; both must keep the same offset and the year that begins in March.
// Day 0 becomes 719468, which splits into era 4 and doe 135080.
Date CivilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, so the last day of a leap year is not
    // counted into the next: (135080 - 92 + 3 - 0) / 365 = 369.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    Date d;
    d.day = int(doy - (153 * mp + 2) / 5 + 1);
    // Turns the March-based month back: mp 10 becomes January, and the line below then adds the
    // year that DaysFromCivil took off.
    d.month = int(mp < 10 ? mp + 3 : mp - 9);
    d.year = int(yoe + era * 400 + (d.month <= 2));
    return d;
}

// Each shape needs two entries, the plain name for HD and the name with "-sd" for the smaller
// picture, such as "tile" and "tile-sd". An element that is no number becomes 0 and fails the
// check for positive sizes.
void ReadSizes(const toml::table& root, Sizes& sizes, Faults& faults) {
    const auto* table = root["sizes"].as_table();
    if (!table) return faults.Add("no [sizes] table");
    for (Shape shape : kShapes)
        for (bool hd : {true, false}) {
            const std::string key = std::string(ShapeName(shape)) + (hd ? "" : "-sd");
            const auto* pair = (*table)[key].as_array();
            Size size;
            if (pair && pair->size() == 2) {
                size.width = int(pair->get(0)->value_or<int64_t>(0));
                size.height = int(pair->get(1)->value_or<int64_t>(0));
            }
            if (size.width <= 0 || size.height <= 0) faults.Add("sizes." + key + " must be [width, height]");
            // Stored even when faulty, so that one pass reports all bad sizes; ReadPictures throws
            // before anyone can use them.
            sizes.byKey[key] = size;
        }
}

// Serves ordinary, daily and premium packs alike. The caller sets the daily or premium flag and
// fills the copies; the category id comes later, when the categories are checked.
Pack ReadPack(const toml::table& t, Faults& faults) {
    Pack p;
    p.id = Text(t, "id");
    p.folder = Text(t, "folder");
    // The title falls back to the folder name, so the folder has to be read first.
    p.title = Text(t, "title", p.folder);
    p.path = Text(t, "path");
    p.tile = Text(t, "tile");
    p.cover = Text(t, "cover");
    p.pictures = Texts(t, "pictures");
    p.tags = Texts(t, "tags");
    p.local = t["local"].value_or(false);
    p.purchase = t["purchase"].value_or(true);
    p.isNew = t["new"].value_or(false);
    p.popular = t["popular"].value_or(false);
    p.popularOrder = int(t["popular_order"].value_or<int64_t>(0));
    p.order = int(t["order"].value_or<int64_t>(0));
    p.version = int(t["version"].value_or<int64_t>(1));
    p.year = int(t["year"].value_or<int64_t>(2024));
    p.month = int(t["month"].value_or<int64_t>(1));
    p.status = Text(t, "status", "Live");
    if (p.folder.empty()) faults.Add("a pack without a folder name");
    return p;
}

}  // namespace

// These names are also the keys of the [sizes] table, so renaming one means changing the pictures
// source too.
const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Image:
            return "image";
        case Shape::ThumbC:
            return "thumb-c";
        case Shape::ThumbS:
            return "thumb-s";
        case Shape::Tile:
            return "tile";
        case Shape::NewPack:
            return "newpack";
        case Shape::Banner:
            return "banner";
        case Shape::Slide:
            return "slide";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// at throws when the key is missing; ReadSizes enters both keys for each shape in kShapes.
Size Sizes::Of(Shape shape, bool hd) const {
    return byKey.at(std::string(ShapeName(shape)) + (hd ? "" : "-sd"));
}

// The reference points into the pictures vector, so it holds only while the catalogue lives and
// that vector is not changed.
const Picture& Catalogue::PictureById(const std::string& id) const {
    for (const auto& p : pictures)
        if (p.id == id) return p;
    throw std::runtime_error("no picture " + id);
}

const Pack& Catalogue::PackByFolder(const std::string& folder) const {
    for (const auto& p : packs)
        if (p.folder == folder) return p;
    throw std::runtime_error("no pack " + folder);
}

const Bundle& Catalogue::BundleByName(const std::string& name) const {
    for (const auto& b : bundles)
        if (b.name == name) return b;
    throw std::runtime_error("no pack group " + name);
}

// Numbers start at 1; a 0 wraps to a huge index, which at refuses. A pack with copies follows the
// copy to its source pack: if the daily pack's second copy is picture 5 of another pack, number 2
// gives that pack's fifth picture. The recursion ends after one step, since ReadCatalogue draws
// copies only from packs that list pictures of their own.
const Picture& Catalogue::PictureOf(const Pack& pack, int number) const {
    if (!pack.copies.empty()) {
        const auto& copy = pack.copies.at(size_t(number - 1));
        return PictureOf(PackByFolder(copy.pack), copy.number);
    }
    return PictureById(pack.pictures.at(size_t(number - 1)));
}

// Month first: 9 March 2024 becomes "03/09/2024 00:00:00", where IsoDate gives
// "2024-03-09T00:00:00.000Z".
std::string DocumentDate(const Date& d) {
    return fmt::format("{:02}/{:02}/{:04} 00:00:00", d.month, d.day, d.year);
}
std::string IsoDate(const Date& d) {
    return fmt::format("{:04}-{:02}-{:02}T00:00:00.000Z", d.year, d.month, d.day);
}
// Going through a day count carries month ends and leap years: 2024-02-28 plus 2 days is
// 2024-03-01.
Date AddDays(Date date, int days) {
    return CivilFromDays(DaysFromCivil(date) + days);
}

// Returns a catalogue with only sizes and pictures filled. Checks that need packs or slides wait
// for ReadCatalogue, which builds on this result.
Catalogue ReadPictures(const std::string& picturesPath) {
    Catalogue c;
    Faults faults;
    const toml::table root = Parse(picturesPath);
    ReadSizes(root, c.sizes, faults);
    std::set<std::string> ids;
    if (const auto* list = root["picture"].as_array())
        for (const auto& node : *list) {
            const auto* t = node.as_table();
            if (!t) continue;
            Picture p;
            p.id = Text(*t, "id");
            p.source = Text(*t, "source");
            p.package = Text(*t, "package");
            p.title = Text(*t, "title");
            p.author = Text(*t, "author");
            p.licence = Text(*t, "licence");
            p.tags = Texts(*t, "tags");
            // A focus that is not a pair is ignored and leaves the defaults of Picture in place.
            if (const auto* f = (*t)["focus"].as_array(); f && f->size() == 2) {
                p.focusX = f->get(0)->value_or(0.5);
                p.focusY = f->get(1)->value_or(0.5);
            }
            p.zoom = (*t)["zoom"].value_or(1.0);
            p.slide = (*t)["slide"].value_or(false);
            // Names the entry in its fault messages even when the id itself is what is missing.
            const std::string where = "picture " + (p.id.empty() ? "(no id)" : p.id);
            if (p.id.empty() || !ids.insert(p.id).second)
                faults.Add(where + ": its id is missing or used twice");
            if (p.source.empty() || p.package.empty()) faults.Add(where + ": needs a source and its package");
            if (p.title.empty() || p.author.empty() || p.licence.empty())
                faults.Add(where + ": needs a title, an author and a licence");
            if (p.focusX < 0 || p.focusX > 1 || p.focusY < 0 || p.focusY > 1)
                faults.Add(where + ": the focus lies outside the picture");
            if (p.zoom < 1) faults.Add(where + ": a zoom below 1 would need more than the picture holds");
            for (const auto& tag : p.tags)
                if (!IsLower(tag)) faults.Add(where + ": tag \"" + tag + "\" is not lower case");
            c.pictures.push_back(p);
        }
    if (c.pictures.empty()) faults.Add("no [[picture]] entries");
    faults.ThrowIfAny(picturesPath);
    return c;
}

// Faults in the pictures source are thrown by the first call, so those of the catalogue source
// appear only once the pictures are in order.
Catalogue ReadCatalogue(const std::string& picturesPath, const std::string& cataloguePath) {
    Catalogue c = ReadPictures(picturesPath);
    Faults faults;
    const toml::table root = Parse(cataloguePath);

    const auto* service = root["service"].as_table();
    if (!service) throw std::runtime_error(cataloguePath + ": no [service] table");
    c.application = Text(*service, "application");
    c.platform = Text(*service, "platform");
    c.deliveryBase = Text(*service, "delivery_base");
    c.metadataVersion = int((*service)["metadata_version"].value_or<int64_t>(0));
    // Text gives an empty string for a missing date, which ParseDate refuses, so absent and
    // malformed dates share one message.
    if (auto d = ParseDate(Text(*service, "released")))
        c.released = *d;
    else
        faults.Add("service.released is not a date (year-month-day)");
    if (!IsObjectId(c.application)) faults.Add("service.application is not an object id");
    if (c.deliveryBase.empty() || c.deliveryBase.back() == '/')
        faults.Add("service.delivery_base must be an address without a closing \"/\"");

    if (const auto* list = root["pack"].as_array())
        for (const auto& node : *list)
            if (const auto* t = node.as_table()) c.packs.push_back(ReadPack(*t, faults));

    // The daily and premium packs copy pictures of the ordinary packs that the player gets from the
    // shop, so a copy can always lead back to a pack that holds the same picture.
    std::vector<Pack::Copy> pool;
    // This must run before the daily and premium packs are appended, or they would become sources
    // for copies themselves. Built-in packs and those with purchase = false are left out, and i +
    // 1 matches the numbering PictureOf expects.
    for (const auto& p : c.packs)
        if (!p.local && p.purchase)
            for (size_t i = 0; i < p.pictures.size(); ++i) pool.push_back({p.folder, int(i + 1)});
    // Finds the first step from wanted upwards that shares no factor with the pool's size, so that
    // stepping round the pool meets each entry once before any repeats. With 14 entries, 7 and 8
    // share a factor and 9 is taken. An empty pool returns wanted unchanged, since no step could
    // then qualify.
    auto stride = [&](int wanted) {
        int s = wanted;
        while (!pool.empty() && std::gcd(s, int(pool.size())) != 1) ++s;
        return s;
    };
    if (const auto* t = root["daily"].as_table()) {
        Pack p = ReadPack(*t, faults);
        p.daily = true;
        const int days = int((*t)["days"].value_or<int64_t>(31));
        // Spread the month over the packs rather than taking one pack after another.
        const int step = stride(7);
        // With 20 entries the step is 7 and the days take positions 0, 7, 14, 1 and so on; day 21
        // starts the round again. An empty pool leaves no copies, which the checks below report.
        for (int d = 0; d < days && !pool.empty(); ++d)
            p.copies.push_back(pool[size_t(d * step) % pool.size()]);
        c.packs.push_back(p);
    } else {
        faults.Add("no [daily] pack");
    }
    if (const auto* t = root["premium"].as_table()) {
        Pack p = ReadPack(*t, faults);
        p.premium = true;
        const int count = int((*t)["count"].value_or<int64_t>(30));
        const auto first = ParseDate(Text(*t, "first_release"));
        // Reading goes on with a stand-by date below, but this fault makes the final ThrowIfAny
        // reject the catalogue.
        if (!first) faults.Add("premium.first_release is not a date");
        const int step = stride(11);
        for (int k = 0; k < count && !pool.empty(); ++k) {
            // The start at 3 and the other step give a different sequence from the daily pack:
            // with 20 entries, positions 3, 14, 5. Copies and releases grow together, so index k
            // in one belongs to index k in the other, with releases one day apart.
            p.copies.push_back(pool[size_t(3 + k * step) % pool.size()]);
            p.releases.push_back(AddDays(first.value_or(Date{2024, 1, 1}), k));
        }
        c.packs.push_back(p);
    } else {
        faults.Add("no [premium] pack");
    }

    int categoryOrder = 0;
    if (const auto* list = root["category"].as_array())
        for (const auto& node : *list)
            if (const auto* t = node.as_table()) {
                Category cat;
                cat.id = Text(*t, "id");
                cat.row = Text(*t, "row");
                cat.name = Text(*t, "name");
                cat.display = (*t)["display"].value_or(true);
                // The order follows the position in the source; moving a category there moves it
                // here.
                cat.order = categoryOrder++;
                cat.packs = Texts(*t, "packs");
                c.categories.push_back(cat);
            }
    if (const auto* list = root["bundle"].as_array())
        for (const auto& node : *list)
            if (const auto* t = node.as_table())
                c.bundles.push_back({Text(*t, "id"), Text(*t, "name"), Texts(*t, "packs"),
                                     int((*t)["order"].value_or<int64_t>(0))});
    if (const auto* list = root["promotion"].as_array())
        for (const auto& node : *list)
            if (const auto* t = node.as_table())
                c.promotions.push_back({Text(*t, "id"), Text(*t, "label"), Text(*t, "pack"),
                                        Text(*t, "bundle"), Text(*t, "name"),
                                        int((*t)["order"].value_or<int64_t>(0))});
    if (const auto* list = root["announcement"].as_array())
        for (const auto& node : *list)
            if (const auto* t = node.as_table())
                c.announcements.push_back({Text(*t, "id"), Text(*t, "header"), Text(*t, "message"),
                                           Text(*t, "pack"), (*t)["enabled"].value_or(true)});
    if (const auto* home = root["home"].as_table()) c.slides = Texts(*home, "slides");

    // Checks of everything together.
    std::set<std::string> pictureIds;
    for (const auto& p : c.pictures) pictureIds.insert(p.id);
    // The ids set is shared by packs, pack groups, promotions and announcements, so no id may
    // serve two of them. Category ids are kept apart in their own set.
    std::set<std::string> ids, folders, paths;
    for (const auto& p : c.packs) {
        const std::string where = "pack " + p.folder;
        if (!IsObjectId(p.id)) faults.Add(where + ": id \"" + p.id + "\" is not ten letters and digits");
        if (!ids.insert(p.id).second) faults.Add(where + ": id " + p.id + " is used twice");
        if (!folders.insert(p.folder).second) faults.Add(where + ": folder name used twice");
        // The device splits puzzle ids at "_", so a folder name must not hold one.
        if (p.folder.find_first_of("_/\\") != std::string::npos)
            faults.Add(where + ": folder names hold no \"_\" or \"/\"");
        if (p.path.empty() || p.path.find('_') != std::string::npos || p.path.front() == '/' ||
            p.path.back() == '/')
            faults.Add(where + ": path must be set, hold no \"_\" and neither start nor end with \"/\"");
        if (!paths.insert(p.path).second) faults.Add(where + ": path used twice");
        if (p.tile.empty()) faults.Add(where + ": needs a tile name");
        if (!pictureIds.count(p.cover)) faults.Add(where + ": its cover " + p.cover + " is not a picture");
        // PictureOf prefers copies over pictures, so pictures listed for such a pack would never
        // be reached.
        if (p.daily || p.premium) {
            if (!p.pictures.empty()) faults.Add(where + ": the daily and premium packs copy their pictures");
            if (p.copies.empty()) faults.Add(where + ": there is nothing to copy from");
        } else if (p.pictures.empty()) {
            faults.Add(where + ": has no pictures");
        }
        // After this check a lookup through PictureOf cannot meet an id that the pictures source
        // does not hold.
        for (const auto& pic : p.pictures)
            if (!pictureIds.count(pic)) faults.Add(where + ": lists " + pic + ", which pictures.toml lacks");
        for (const auto& tag : p.tags)
            if (!IsLower(tag)) faults.Add(where + ": tag \"" + tag + "\" is not lower case");
        if (p.status != "Live") faults.Add(where + ": every sample pack is published (\"Live\")");
    }
    for (const auto& p : c.packs)
        if (p.daily) {
            if (p.path.find(kDailyMarker) == std::string::npos)
                faults.Add(
                    "the daily pack's path must hold \"DailyFree\" or the random picture never finds it");
            // The test looks for the text anywhere in the path, so "2016/2" also rules out a path
            // holding "2016/25".
            for (const char* excluded : kExcludedDailyPaths)
                if (p.path.find(excluded) != std::string::npos)
                    faults.Add(std::string("the daily pack's path holds ") + excluded +
                               ", which this edition skips");
        }

    std::set<std::string> categoryIds;
    // Counts mentions per folder over all categories; a folder named twice in the same category
    // counts twice as well.
    std::map<std::string, int> listed;
    int freeCategories = 0;
    for (auto& cat : c.categories) {
        const std::string where = "category " + cat.name;
        if (!IsObjectId(cat.id) || !categoryIds.insert(cat.id).second)
            faults.Add(where + ": id missing, malformed or used twice");
        if (!IsObjectId(cat.row)) faults.Add(where + ": its row id is not ten letters and digits");
        for (const auto& folder : cat.packs) {
            if (!folders.count(folder)) {
                faults.Add(where + ": lists " + folder + ", which is no pack");
                continue;
            }
            ++listed[folder];
            // A pack listed in several categories would keep the last id, but the count below
            // rejects that case.
            for (auto& p : c.packs)
                if (p.folder == folder) p.categoryId = cat.id;
        }
        if (cat.name == kFreeCategory) {
            ++freeCategories;
            // The premium pack is looked up under fixed category ids, so being well-formed and
            // unique is not enough for this one.
            if (std::find(std::begin(kPremiumCategoryIds), std::end(kPremiumCategoryIds), cat.id) ==
                std::end(kPremiumCategoryIds))
                faults.Add(
                    "the Free category needs the id VSXouwKKfb or ADwgcO7YcH, or the premium pack is never "
                    "found");
            if (cat.display)
                faults.Add("the Free category is shown through the free row, not as a row: display = false");
        }
    }
    if (freeCategories != 1) faults.Add("exactly one category must be named \"Free\"");
    for (const auto& p : c.packs) {
        // The map gives 0 for a folder that no category named, so one comparison catches both a
        // forgotten pack and a repeated one.
        if (listed[p.folder] != 1) faults.Add("pack " + p.folder + " must be listed in exactly one category");
        const bool inFree = std::any_of(c.categories.begin(), c.categories.end(), [&](const Category& cat) {
            return cat.name == kFreeCategory &&
                   std::find(cat.packs.begin(), cat.packs.end(), p.folder) != cat.packs.end();
        });
        // A category row gives built-in packs no tile: only the free row shows them.
        if ((p.local || p.daily || p.premium || !p.purchase) && !inFree)
            faults.Add("pack " + p.folder +
                       " is built in, daily, premium or a gift pack and belongs in Free");
    }

    std::set<std::string> bundleNames;
    for (const auto& b : c.bundles) {
        // The format is tested first, so a malformed id never enters the set and is reported only
        // once.
        if (!IsObjectId(b.id) || !ids.insert(b.id).second)
            faults.Add("pack group " + b.name + ": bad or reused id");
        bundleNames.insert(b.name);
        for (const auto& folder : b.packs)
            if (!folders.count(folder))
                faults.Add("pack group " + b.name + " lists " + folder + ", which is no pack");
    }
    for (const auto& pr : c.promotions) {
        if (!IsObjectId(pr.id) || !ids.insert(pr.id).second)
            faults.Add("promotion " + pr.id + ": bad or reused id");
        // The two are equal when both are empty or both are set, and either case is a fault:
        // exactly one target must be named.
        if (pr.pack.empty() == pr.bundle.empty())
            faults.Add("promotion " + pr.id + ": names either a pack or a pack group");
        if (!pr.pack.empty() && !folders.count(pr.pack))
            faults.Add("promotion " + pr.id + ": no pack " + pr.pack);
        if (!pr.bundle.empty() && !bundleNames.count(pr.bundle))
            faults.Add("promotion " + pr.id + ": no pack group " + pr.bundle);
    }
    // Unlike the ids above, an announcement's id may have any form, as long as it is set and
    // unused.
    for (const auto& a : c.announcements) {
        if (a.id.empty() || !ids.insert(a.id).second)
            faults.Add("announcement " + a.id + ": bad or reused id");
        // The order matters: PackByFolder throws for an unknown folder and would end the run
        // before the collected faults are shown.
        if (!folders.count(a.pack))
            faults.Add("announcement " + a.id + ": no pack " + a.pack);
        else if (c.PackByFolder(a.pack).local)
            faults.Add("announcement " + a.id + ": a built-in pack is in every collection already");
    }
    if (c.slides.size() != kSlides) faults.Add("home.slides needs five pictures");
    // The set is asked first for the same reason: PictureById throws on an unknown id.
    for (const auto& s : c.slides)
        if (!pictureIds.count(s) || !c.PictureById(s).slide)
            faults.Add("home slide " + s + " is not a picture marked slide = true");
    // The only way out with a catalogue is past this line, so callers never receive one with
    // recorded faults.
    faults.ThrowIfAny(cataloguePath);
    return c;
}

}  // namespace catalogue
