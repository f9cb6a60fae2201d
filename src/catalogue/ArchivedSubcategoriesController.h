#pragma once
// The archive list: the ids of the packs the player moved into the archive, in the order archived,
// kept on the device only in "archive.data" as {"Subcategories": [pack id, ...]}. It is
// responsible for keeping the file equal to the list after every change (the file is rewritten
// whole), for adding an id at most once, and for reading the file back. The list is independent
// of the pack list: archiving neither removes a pack from the collection nor deletes its files.
//
// The list is read from the file on first use if nobody loaded it, so a change made before the
// shop's first load never overwrites the stored list. A file that does not read is set aside as
// "archive.data.damaged" (or "-2" and on, never over an earlier one) and the list starts empty.
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataDir.h"
#include "platform/Result.h"

class ArchivedSubcategoriesController {
  public:
    static constexpr std::string_view kFileName = "archive.data";

    // The folder must outlive the controller.
    explicit ArchivedSubcategoriesController(const platform::DataDir& folder);

    // Reads the list again from the file, creating the file empty when it is missing.
    void GetArchivedSubcategories();
    // Appends the id and saves, when it is not archived yet; gives whether it was added.
    bool AddSubcategoryToArchive(std::string_view packId);
    // Removes the first occurrence of the id, if any, and saves in either case.
    void RemoveSubcategoryFromArchive(std::string_view packId);
    bool ContainsSubcategory(std::string_view packId);
    platform::Status SaveArchivedSubcategories();

    const std::vector<std::string>& ArchivedSubcategories();
    // The full path of the file.
    const std::string& path() const { return path_; }

  private:
    void EnsureLoaded();

    const platform::DataDir& folder_;
    std::string path_;
    std::vector<std::string> list_;
    bool loaded_ = false;
};
