#pragma once
// The picture tag uploader: fills the "tags" column of "Images" rows from the image tag sheet, a
// JSON object whose members are pack ids, each a list of entries {"Unique ID": the picture's
// number in the pack, "Tags": [texts]}. It works on one pack, or on every pack, and fills only
// pictures whose tags are missing or empty; a picture listed twice gets the first entry's tags.
// Sheet entries whose pack or picture matches no row are passed over.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devtools/TagUploader.h"

namespace devtools {

class PostImageTagsToParse : public TagUploader {
  public:
    // One entry of the sheet; no tags when it had no "Tags" list.
    struct ImageTags {
        std::string uniqueID;
        std::optional<std::vector<std::string>> tags;
    };
    using Dictionary = std::map<std::string, std::vector<ImageTags>>;

    std::string TAGS_FILE_PATH = "/Volumes/data/TagsSheet1.json";
    // True: only the pack named by subcategoryId (none named: the sheet is read and nothing more).
    bool uploadSingleSubcategoryTags = true;
    std::string subcategoryId;

    // The sheet's entries by pack, each list in sheet order without entries that name no picture.
    static Dictionary ReadSheet(const platform::Json& sheet);
    // The tags of the first entry for that picture number; an empty list when none names it.
    static std::optional<std::vector<std::string>> GetTags(const std::vector<ImageTags>& entries,
                                                           std::string_view uniqueID);
    static std::string RemoveDiacritics(std::string_view text);

  protected:
    engine::Routine Run() override;

  private:
    engine::Routine LoadJson();
    engine::Routine GetSubcategories();
    engine::Routine GetImages();
    engine::Routine UpdateTags();

    Dictionary dictionary;
    std::vector<platform::backend::ParseObject> subCategoriesList;
    std::map<std::string, std::vector<platform::backend::ParseObject>> images;
};

}  // namespace devtools
