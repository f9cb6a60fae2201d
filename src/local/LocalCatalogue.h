#pragma once
// The sample catalogue as the built-in service serves it, kept fresh by the service's clock. It
// is responsible for the rows the service starts with (the configuration, the catalogue row and
// the nine catalogue tables, loaded once and again whenever the built catalogue changes), and
// for two packs that must never go stale:
// - "Puzzle of the Day" carries the current year and month, its picture numbers being the days;
// - the premium pack releases one picture a day. Picture number k is released on the first
//   release date plus k - 1 days and shows the copy at position (k - 1) modulo the copies there
//   are, so a number keeps its picture and its date from one day to the next; the pack lists the
//   numbers released in the last kReleasedDays days (today included) and the next kComingDays.
// The catalogue document, the tables and the files they lead to say the same, and the configured
// catalogue version is drawn from the document, so it changes exactly when the document does.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "local/LocalConnection.h"
#include "local/LocalRows.h"
#include "platform/DataDir.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace local {

class LocalCatalogue {
  public:
    static constexpr int kReleasedDays = 20;
    static constexpr int kComingDays = 10;

    // catalogueDir: the built catalogue's storage and delivery tree with its row files.
    static platform::Result<LocalCatalogue> Load(const std::filesystem::path& catalogueDir);

    // Puts the catalogue's rows in place when the database has none or older ones; the players'
    // own rows are never touched.
    platform::Status Seed(LocalRows& rows, const std::string& nowIso);
    // Brings the daily and premium packs, the document, its file and the configured version to
    // the given day. Cheap when that day was brought already.
    platform::Status Refresh(LocalRows& rows, platform::DateTime today, const LocalConnection& connection);

    // The current document's version and file name (a stored file of the service).
    const std::string& Version() const { return version_; }
    const std::string& DocumentFileName() const { return documentFile_; }
    // The premium numbers listed today.
    int FirstPremiumNumber() const { return firstNumber_; }
    int LastPremiumNumber() const { return lastNumber_; }

    // A file of the tree by its path below the root ("packs/premium/images/41.jpg"); premium
    // numbers lead to the copy they show, and the premium pack's archives hold today's numbers.
    platform::Result<std::string> ReadFile(const std::string& path, const std::filesystem::path& workFolder);

  private:
    LocalCatalogue() = default;
    // The premium copy a number shows, counted from 1.
    int CopyOf(int number) const;
    std::string MakeDocument(platform::DateTime today) const;
    platform::Result<std::string> PremiumArchive(const std::string& archive,
                                                 const std::filesystem::path& workFolder);

    std::filesystem::path root_;
    std::optional<platform::DataDir> tree_;
    platform::Json backendRows_;
    platform::Json tableRows_;
    platform::Json document_;  // as built, before the two packs are freshened
    std::string seedMark_;     // changes whenever the built catalogue does

    std::string dailyPackId_;
    std::string premiumPackId_;
    std::string premiumPath_;                     // the premium pack's DirectoryURL
    std::vector<platform::Json> premiumCopies_;   // document entries by copy, from 1
    std::map<int, platform::Json> premiumLinks_;  // its PackItem rows by copy
    platform::DateTime firstRelease_;

    std::string refreshedFor_;
    std::string version_;
    std::string documentFile_;
    int firstNumber_ = 1;
    int lastNumber_ = 0;
    std::map<std::string, std::string> archives_;  // premium archives of today, by name
};

}  // namespace local
