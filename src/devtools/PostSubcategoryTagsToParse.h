#pragma once
// The pack tag uploader: fills the "tags" column of published ("Live") "SubCategory" rows from the
// pack tag sheet, a JSON object whose member names do not matter, each a list of entries
// {"Subcategory ID": a pack id, "Tags": [texts]}. Only packs whose tags are missing or empty are
// filled. A pack listed more than once keeps the tags of its first entry; entries without a pack
// id are dropped.
#include <map>
#include <string>
#include <vector>

#include "devtools/TagUploader.h"

namespace devtools {

class PostSubcategoryTagsToParse : public TagUploader {
  public:
    struct SubcategoryTags {
        std::string subcategoryID;
        std::vector<std::string> tags;  // empty when the entry had no "Tags" list
    };
    using Dictionary = std::map<std::string, std::vector<std::string>>;

    std::string TAGS_FILE_PATH = "/Volumes/data/SubcategoryTagsSheet.json";

    // The sheet's tags by pack id; `repeated` gets every pack id met again after its first entry.
    static Dictionary ReadSheet(const platform::Json& sheet, std::vector<std::string>* repeated = nullptr);
    static std::string RemoveDiacritics(std::string_view text);

  protected:
    engine::Routine Run() override;

  private:
    engine::Routine LoadJson();
    engine::Routine GetSubcategories();
    engine::Routine UpdateTags();

    Dictionary dictionary;
    std::vector<platform::backend::ParseObject> subCategoriesList;
};

}  // namespace devtools
