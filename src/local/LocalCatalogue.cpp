/*
 * Serves a catalogue built in advance from a folder and moves it along with the calendar, so that
 * a fixed set of premium pictures keeps giving new daily releases. Load() reads and checks the
 * folder, Seed() copies its rows into the local store, and Refresh() works out the day's window of
 * picture numbers and rewrites what depends on it. Seed() belongs before Refresh(), as it replaces
 * rows that Refresh() changes. The window, firstNumber_ to lastNumber_, is shared by the document,
 * the PackItem rows and the archives, and CopyOf() leads each number back to a stored picture.
 */
#include "local/LocalCatalogue.h"

#include <algorithm>
#include <fstream>

#include "platform/Hash.h"
#include "platform/Log.h"
#include "platform/Lzma.h"
#include "platform/Utf16.h"
#include "platform/ZipWriter.h"

namespace local {

using platform::DateTime;
using platform::ErrorKind;
using platform::Json;
using platform::MakeError;
namespace json = platform::json;

namespace {

constexpr std::string_view kBackendRows = "backend.json";
constexpr std::string_view kTableRows = "tables.json";
constexpr std::string_view kDocument = "files/metaData.lzma";
// The three keys of the configuration that name the catalogue version a cache must match.
constexpr std::string_view kVersionKeys[] = {"metaDataVersionAndroid", "metaDataVersion",
                                             "metaDataVersionAmazon"};
constexpr std::string_view kPremiumFolders[] = {"images",     "images-hd", "thumb_c",
                                                "thumb_c-hd", "thumb_s",   "thumb_s-hd"};

// A failed read keeps its own error, while text that does not parse or is not an object is
// reported as Corrupt with the path of the file.
platform::Result<Json> ReadJsonFile(const platform::DataDir& tree, std::string_view name) {
    auto text = tree.ReadText(name);
    if (!text) return text.error();
    auto parsed = json::Parse(*text);
    if (!parsed)
        return MakeError(ErrorKind::Corrupt, (tree.Root() / name).string() + ": " + parsed.message());
    if (!parsed->is_object())
        return MakeError(ErrorKind::Corrupt, (tree.Root() / name).string() + " holds no object");
    return std::move(*parsed);
}

std::string PointedId(const Json& row, std::string_view column) {
    return json::Text(json::Object(row, column), "objectId");
}

// Calls visit on every pack entry of the document, under whichever categories it is listed.
template <class Visit>
void ForEachPack(Json& document, Visit visit) {
    // The visitor gets a reference into the document and may change the pack in place. A pack
    // listed under several categories is visited once for each listing.
    if (!document.contains("Categories") || !document["Categories"].is_array()) return;
    for (auto& category : document["Categories"]) {
        if (!category.is_object() || !category.contains("subcategories") ||
            !category["subcategories"].is_array())
            continue;
        for (auto& pack : category["subcategories"])
            if (pack.is_object()) visit(pack);
    }
}

StoredRow StoredFrom(const Json& rest, const std::string& createdAt) {
    StoredRow row;
    row.objectId = json::Text(rest, "objectId");
    row.createdAt = row.updatedAt = createdAt;
    // These three keys have fields of their own in StoredRow, so they are kept out of the columns.
    // Any times in the source give way to createdAt.
    for (const auto& [key, value] : rest.items())
        if (key != "objectId" && key != "createdAt" && key != "updatedAt") row.columns[key] = value;
    return row;
}

std::string PackedNumber(int number) {
    std::string digits = std::to_string(number);
    // Pads to eight digits, 42 becoming 00000042, so that ids of that width sort as text in number
    // order. Longer numbers are left whole.
    return std::string(digits.size() < 8 ? 8 - digits.size() : 0, '0') + digits;
}

}  // namespace

// Either everything is read and decoded or an error is returned; no half-filled catalogue reaches
// the caller.
platform::Result<LocalCatalogue> LocalCatalogue::Load(const std::filesystem::path& catalogueDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(catalogueDir, ec))
        return MakeError(ErrorKind::NotFound, "the built catalogue is missing at " + catalogueDir.string());
    auto tree = platform::DataDir::Open(catalogueDir);
    if (!tree) return tree.error();
    LocalCatalogue catalogue;
    catalogue.root_ = tree->Root();
    auto backend = ReadJsonFile(*tree, kBackendRows);
    if (!backend) return backend.error();
    auto tables = ReadJsonFile(*tree, kTableRows);
    if (!tables) return tables.error();
    auto packed = tree->ReadBytes(kDocument);
    if (!packed) return packed.error();
    // The document is JSON in UTF-16LE, packed with LZMA. Refresh() packs its own version in the
    // same layers.
    auto unpacked = platform::DecodeLzmaAlone(*packed);
    if (!unpacked)
        return MakeError(ErrorKind::Corrupt, (tree->Root() / kDocument).string() + ": " + unpacked.message());
    auto text = platform::text::DecodeUtf16Le(*unpacked);
    if (!text)
        return MakeError(ErrorKind::Corrupt, (tree->Root() / kDocument).string() + ": " + text.message());
    auto document = json::Parse(*text);
    if (!document || !document->is_object())
        return MakeError(ErrorKind::Corrupt,
                         (tree->Root() / kDocument).string() + " holds no catalogue document");

    catalogue.backendRows_ = std::move(*backend);
    catalogue.tableRows_ = std::move(*tables);
    catalogue.document_ = std::move(*document);
    // Covers both row sets and the packed document, so a change in any of them gives a new mark
    // and makes Seed() load the rows again.
    catalogue.seedMark_ = platform::Sha1Hex(catalogue.backendRows_.dump() + catalogue.tableRows_.dump() +
                                            std::string(platform::AsText(*packed)));
    catalogue.tree_ = std::move(*tree);

    ForEachPack(catalogue.document_, [&](Json& pack) {
        // The first pack with the flag is taken, and the empty() test keeps later ones from
        // replacing it.
        if (json::Flag(pack, "isDailyFree") && catalogue.dailyPackId_.empty())
            catalogue.dailyPackId_ = json::Text(pack, "objectId");
        if (json::Flag(pack, "isPremium") && catalogue.premiumPackId_.empty()) {
            catalogue.premiumPackId_ = json::Text(pack, "objectId");
            catalogue.premiumPath_ = json::Text(pack, "directoryURL");
            std::vector<Json> copies(json::List(pack, "imagesData").begin(),
                                     json::List(pack, "imagesData").end());
            // Copy number n is the entry at index n - 1 after this sort, which is how
            // MakeDocument() finds it.
            std::stable_sort(copies.begin(), copies.end(), [](const Json& a, const Json& b) {
                return json::Integer(a, "imageId") < json::Integer(b, "imageId");
            });
            catalogue.premiumCopies_ = std::move(copies);
        }
    });
    if (!catalogue.premiumCopies_.empty()) {
        auto first = DateTime::ParseSaved(json::Text(catalogue.premiumCopies_.front(), "availableDate"));
        // A fixed day stands in when the first copy's date cannot be read, so the numbering still
        // has a start.
        catalogue.firstRelease_ = first ? first->Date() : DateTime::FromCivil(2024, 6, 1).value();
    }
    // Keyed by picture number, so Refresh() can look up the link of a copy. If two links share a
    // number, the later one is kept.
    for (const auto& link : json::List(catalogue.tableRows_, "PackItem"))
        if (PointedId(link, "subcategoryObjectId") == catalogue.premiumPackId_)
            catalogue.premiumLinks_[json::Integer(link, "sortOrderImage")] = link;
    return catalogue;
}

platform::Status LocalCatalogue::Seed(LocalRows& rows, const std::string& nowIso) {
    // The mark stored with the rows equals this build's, so they are already loaded and nothing is
    // touched.
    if (rows.Mark("catalogue") == seedMark_) return {};
    auto base = DateTime::ParseIso8601(nowIso).value_or(DateTime());
    // All classes are replaced in one transaction, so a failure part way rolls back to the rows
    // that were there before.
    if (auto begun = rows.Db().Begin(); !begun) return begun;
    int order = 0;
    // One counter runs through both sources, so no two rows of the whole load share a creation
    // time.
    for (const Json* source : {&backendRows_, &tableRows_}) {
        for (const auto& [className, list] : source->items()) {
            // Done before the list is looked at, so a class whose value is not an array ends up
            // empty.
            if (auto gone = rows.RemoveClass(className); !gone) {
                rows.Db().Rollback();
                return gone;
            }
            if (!list.is_array()) continue;
            for (const auto& rest : list) {
                // A millisecond apart, so the rows keep the order they were built in.
                StoredRow row = StoredFrom(rest, base.AddMilliseconds(order++).FormatIso8601());
                if (row.columns.contains("metaFile")) row.columns["metaFile"].erase("path");
                if (row.objectId.empty()) continue;
                if (auto put = rows.Insert(className, row); !put) {
                    rows.Db().Rollback();
                    return put;
                }
            }
        }
    }
    (void)rows.SetMark("catalogue", seedMark_);
    (void)rows.SetMark("refreshedFor", "");
    // The marks are set inside the same transaction. Emptying refreshedFor makes the next rewrite
    // in Refresh() go ahead, since the rows just loaded carry the values they were built with.
    if (auto done = rows.Db().Commit(); !done) {
        rows.Db().Rollback();
        return done;
    }
    spdlog::info("built-in service: catalogue rows loaded from {}", root_.string());
    return {};
}

int LocalCatalogue::CopyOf(int number) const {
    int copies = static_cast<int>(premiumCopies_.size());
    // Without copies the modulo below would divide by zero; numbers under 1 have no copy and come
    // back unchanged.
    if (copies == 0 || number < 1) return number;
    // Counts from 1 and wraps: with 30 copies, 30 gives 30, 31 gives 1 and 62 gives 2.
    return (number - 1) % copies + 1;
}

std::string LocalCatalogue::MakeDocument(DateTime today) const {
    // Works on a copy, so document_ stays as built and each day starts from the same state.
    Json document = document_;
    auto civil = today.Civil();
    ForEachPack(document, [&](Json& pack) {
        std::string id = json::Text(pack, "objectId");
        if (id == dailyPackId_) {
            // The document holds year and month as strings, while the rows written by Refresh()
            // hold them as numbers.
            pack["year"] = std::to_string(civil.year);
            pack["month"] = std::to_string(civil.month);
        }
        if (id == premiumPackId_ && !premiumCopies_.empty()) {
            Json pictures = Json::array();
            for (int k = firstNumber_; k <= lastNumber_; ++k) {
                // The entry keeps the fields of its copy; only the number and the date are
                // replaced. Refresh() keeps k at 1 or more, so the index is never negative.
                Json entry = premiumCopies_[static_cast<std::size_t>(CopyOf(k) - 1)];
                entry["imageId"] = std::to_string(k);
                // Picture 1 comes out on the first release day itself, hence k - 1.
                entry["availableDate"] = firstRelease_.AddDays(k - 1).FormatSaved();
                pictures.push_back(std::move(entry));
            }
            pack["imagesData"] = std::move(pictures);
        }
    });
    return document.dump(1, '\t');
}

platform::Status LocalCatalogue::Refresh(LocalRows& rows, DateTime today, const LocalConnection& connection) {
    // The time of day is dropped, so calls on the same day give the same key, text and version.
    today = today.Date();
    // The server address is part of the key because the file URL written into the MetaData rows
    // contains it.
    std::string key = today.FormatIso8601().substr(0, 10) + "|" + seedMark_ + "|" + connection.serverUrl;
    if (refreshedFor_ == key) return {};

    // Clocks set before the first release still see a full pack: the releases start earlier
    // by whole rounds of the copies.
    int copies = std::max<int>(1, static_cast<int>(premiumCopies_.size()));
    // Whole rounds leave each day with the same copy: with 30 copies, a day that was number 5
    // becomes 35, and CopyOf() gives 5 for both. The step is at least 1, or this loop would not
    // end when there are no copies.
    while (DateTime::DaysBetween(firstRelease_, today) + 1 < kReleasedDays)
        firstRelease_ = firstRelease_.AddDays(-copies);
    int releasedToday = static_cast<int>(DateTime::DaysBetween(firstRelease_, today)) + 1;
    // The window holds kReleasedDays numbers ending with today's, followed by kComingDays still to
    // come. The loop above has made releasedToday at least kReleasedDays, so the first number is 1
    // or more.
    firstNumber_ = releasedToday - kReleasedDays + 1;
    lastNumber_ = releasedToday + kComingDays;

    std::string text = MakeDocument(today);
    // The version comes from the text itself, so equal documents get equal versions. Seven hex
    // digits stay below 2 to the 28th, which fits a signed 32-bit integer.
    version_ = std::to_string(std::stoul(platform::Sha1Hex(text).substr(0, 7), nullptr, 16));
    documentFile_ = "metaData-" + version_ + ".lzma";
    // The archives were built for the previous window and name their files by its numbers.
    archives_.clear();

    // refreshedFor_ lasts as long as this object, the mark as long as the store. After a restart
    // on the same day the window and version are worked out again above, but the rows need no
    // second writing.
    if (rows.Mark("refreshedFor") != key) {
        auto packed = platform::EncodeLzmaAlone(platform::text::EncodeUtf16Le(text));
        if (!packed) return packed.error();
        if (auto begun = rows.Db().Begin(); !begun) return begun;
        // From here on the transaction is open, so each failure has to leave through this to roll
        // it back.
        auto fail = [&](platform::Status status) {
            rows.Db().Rollback();
            return status;
        };
        if (auto put = rows.PutFile(documentFile_,
                                    {"application/octet-stream", std::string(platform::AsText(*packed))});
            !put)
            return fail(put);
        std::string nowIso = today.FormatIso8601();
        // Runs change on each row of a class and saves those for which it answers true; the others
        // keep their old updatedAt.
        auto update = [&](const std::string& className, auto change) -> platform::Status {
            auto all = rows.All(className);
            if (!all) return all.error();
            for (auto& row : *all) {
                if (!change(row)) continue;
                row.updatedAt = nowIso;
                if (auto saved = rows.Update(className, row); !saved) return saved;
            }
            return {};
        };
        Json file{{"__type", "File"},
                  {"name", documentFile_},
                  {"url", connection.serverUrl + "files/" + connection.applicationId + "/" + documentFile_}};
        // The comma expression stores the file entry and then yields true, so each MetaData row is
        // saved.
        if (auto s = update("MetaData", [&](StoredRow& row) { return row.columns["metaFile"] = file, true; });
            !s)
            return fail(s);
        if (auto s = update("Configurations",
                            [&](StoredRow& row) {
                                // The column holds JSON as text, so it is parsed, changed and
                                // written back as text. A row whose text does not parse to an
                                // object is left alone.
                                auto configuration = json::Parse(json::Text(row.columns, "configuration"));
                                if (!configuration || !configuration->is_object()) return false;
                                for (auto k : kVersionKeys) (*configuration)[std::string(k)] = version_;
                                row.columns["configuration"] = configuration->dump(1, '\t');
                                return true;
                            });
            !s)
            return fail(s);
        auto civil = today.Civil();
        auto daily = [&](StoredRow& row) {
            row.columns["year"] = civil.year;
            row.columns["month"] = civil.month;
            return true;
        };
        // daily() is reached only when the id matches, so other rows are neither changed nor
        // saved.
        if (auto s = update("SubCategory",
                            [&](StoredRow& row) { return row.objectId == dailyPackId_ && daily(row); });
            !s)
            return fail(s);
        if (auto s = update("Subcategory_Application_Category",
                            [&](StoredRow& row) {
                                return PointedId(row.columns, "subcategoryObjectId") == dailyPackId_ &&
                                       daily(row);
                            });
            !s)
            return fail(s);
        if (!premiumPackId_.empty()) {
            auto links = rows.All("PackItem");
            if (!links) return fail(links.error());
            // The old links go first: windows of different days can overlap, and the ids below are
            // made from the picture numbers, so the same ids would come up again.
            for (const auto& row : *links)
                if (PointedId(row.columns, "subcategoryObjectId") == premiumPackId_)
                    if (auto gone = rows.Remove("PackItem", row.objectId); !gone) return fail(gone);
            for (int k = firstNumber_; k <= lastNumber_; ++k) {
                auto link = premiumLinks_.find(CopyOf(k));
                // A copy that had no link in the built tables gets no row, and its number is left
                // out.
                if (link == premiumLinks_.end()) continue;
                DateTime released = firstRelease_.AddDays(k - 1);
                StoredRow row = StoredFrom(link->second, released.FormatIso8601());
                // Number 31 gives Pm00000031, the same id on each day whose window includes it.
                row.objectId = "Pm" + PackedNumber(k);
                row.columns["sortOrderImage"] = k;
                row.columns["availableDate"] = Json{{"__type", "Date"}, {"iso", released.FormatIso8601()}};
                if (auto put = rows.Insert("PackItem", row); !put) return fail(put);
            }
        }
        (void)rows.SetMark("refreshedFor", key);
        if (auto done = rows.Db().Commit(); !done) return fail(done);
        spdlog::info("built-in service: catalogue version {} for {}, premium pictures {} to {}", version_,
                     nowIso.substr(0, 10), firstNumber_, lastNumber_);
    }
    // Set only once everything has succeeded, so a failed refresh is tried again on the next call.
    refreshedFor_ = key;
    return {};
}

platform::Result<std::string> LocalCatalogue::ReadFile(const std::string& path,
                                                       const std::filesystem::path& workFolder) {
    std::string resolved = path;
    // Paths outside the premium folder skip this block and are read from the tree as they are.
    if (!premiumPath_.empty() && path.rfind(premiumPath_ + "/", 0) == 0) {
        std::string rest = path.substr(premiumPath_.size() + 1);
        if (rest == "images.zip" || rest == "images-hd.zip" || rest == "thumb_c.zip" ||
            rest == "thumb_c-hd.zip")
            return PremiumArchive(rest, workFolder);
        auto slash = rest.find('/');
        // The 5 stands for the slash and ".jpg", and the strict comparison demands at least one
        // character between them. For "images/31.jpg" the slash is at 6 and the size is 13, which
        // leaves the two characters "31".
        if (slash != std::string::npos && rest.size() > slash + 5 && rest.ends_with(".jpg")) {
            std::string folder = rest.substr(0, slash);
            std::string digits = rest.substr(slash + 1, rest.size() - slash - 5);
            bool known = std::find(std::begin(kPremiumFolders), std::end(kPremiumFolders), folder) !=
                         std::end(kPremiumFolders);
            // Nine digits at most keep std::stoi within a 32-bit int; a longer number would make
            // it throw.
            bool number =
                !digits.empty() && digits.size() <= 9 &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            // With 30 copies, a request for 31.jpg reads 1.jpg. A name that fails either test is
            // looked up unchanged.
            if (known && number)
                resolved =
                    premiumPath_ + "/" + folder + "/" + std::to_string(CopyOf(std::stoi(digits))) + ".jpg";
        }
    }
    auto bytes = tree_->ReadBytes(resolved);
    if (!bytes) return bytes.error();
    return std::string(platform::AsText(*bytes));
}

platform::Result<std::string> LocalCatalogue::PremiumArchive(const std::string& archive,
                                                             const std::filesystem::path& workFolder) {
    // Each archive is built on its first request and kept in memory until Refresh() moves to a new
    // key.
    if (auto cached = archives_.find(archive); cached != archives_.end()) return cached->second;
    std::string source = archive.substr(0, archive.size() - 4);  // "images-hd"
    // The folder inside drops the "-hd" of the name, so thumb_c-hd.zip holds its pictures under
    // thumb_c/.
    std::string inside = source.rfind("images", 0) == 0 ? "images/" : "thumb_c/";
    std::filesystem::path target = workFolder / ("premium-" + archive);
    auto writer = platform::ZipWriter::Create(target);
    if (!writer) return writer.error();
    if (auto made = writer->AddFolder(inside); !made) return made.error();
    for (int k = firstNumber_; k <= lastNumber_; ++k) {
        auto file = tree_->Resolve(premiumPath_ + "/" + source + "/" + std::to_string(CopyOf(k)) + ".jpg");
        if (!file) return file.error();
        // The entry is named by its number in the window but filled from the copy, so a picture
        // used in two rounds is stored under both numbers.
        if (auto added = writer->AddFile(inside + std::to_string(k) + ".jpg", *file); !added)
            return added.error();
    }
    if (auto done = writer->Finish(); !done) return done.error();
    auto bytes = platform::ReadWholeFile(target, 1u << 30);
    std::error_code ec;
    // The work file is removed before the read is checked, so it goes whether or not the read
    // succeeded.
    std::filesystem::remove(target, ec);
    if (!bytes) return bytes.error();
    return archives_[archive] = std::string(platform::AsText(*bytes));
}

}  // namespace local
