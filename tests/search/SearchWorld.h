#pragma once
// A small catalogue written by hand, a player, a configuration and the scorers over them, for the
// search and recommendation tests. Packs keep the order they are given in; a run of packs with the
// same category id goes into one category.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTUserModel.h"
#include "core/KTConfigurationModel.h"
#include "search/CatalogueSearch.h"

namespace search_testing {

struct TestPack {
    std::string id;
    std::string title;   // the display title
    std::string folder;  // the folder name; the title when empty
    std::vector<std::string> tags;
    std::vector<std::vector<std::string>> pictures;  // each picture's tags
    bool local = false;
    bool daily = false;
    bool premium = false;
    std::string status = "Live";
    std::string category = "cat";
};

inline platform::Json PackJson(const TestPack& made) {
    platform::Json images = platform::Json::array();
    for (std::size_t i = 0; i < made.pictures.size(); ++i)
        images.push_back({{"imageId", std::to_string(i + 1)}, {"tags", made.pictures[i]}});
    return {{"objectId", made.id},
            {"subCatname", made.folder.empty() ? made.title : made.folder},
            {"subCatDisplayName", made.title},
            {"isLocal", made.local ? "true" : "false"},
            {"isDailyFree", made.daily ? "true" : "false"},
            {"isPremium", made.premium ? "true" : "false"},
            {"publishStatus", made.status},
            {"tags", made.tags},
            {"imagesData", images}};
}

inline KTDataModel::KTMetaDataModel Catalogue(const std::vector<TestPack>& packs) {
    platform::Json categories = platform::Json::array();
    for (const TestPack& made : packs) {
        if (categories.empty() || categories.back()["objectId"] != made.category)
            categories.push_back({{"objectId", made.category},
                                  {"name", "Category " + made.category},
                                  {"subcategories", platform::Json::array()}});
        categories.back()["subcategories"].push_back(PackJson(made));
    }
    return KTDataModel::KTMetaDataModel(platform::Json{{"Categories", categories}}, false);
}

class SearchWorld {
  public:
    struct DebugEvent {
        std::string type, message, parameter;
    };

    SearchWorld() = default;
    explicit SearchWorld(const std::vector<TestPack>& packs) : catalogue(Catalogue(packs)) {}
    SearchWorld(const SearchWorld&) = delete;
    SearchWorld& operator=(const SearchWorld&) = delete;

    void SetCatalogue(const std::vector<TestPack>& packs) { catalogue = Catalogue(packs); }

    // A signed-in player whose pack list holds these packs, in this order.
    void GivePlayer(const std::vector<std::string>& packIds) {
        KTDataModel::KTUserStateModel list;
        for (const auto& id : packIds) list.SetPurchaseItemInState(id, false);
        player.emplace();
        player->SetUserStateModel(std::move(list));
    }

    std::shared_ptr<KTDataModel::KTSubCategoryModel> Pack(std::string_view id) const {
        return catalogue.GetSubcategoryWithId(id);
    }

    KTDataModel::KTMetaDataModel catalogue;
    bool hasCatalogue = true;
    std::optional<KTDataModel::KTUserModel> player;
    KTConfigurationModel configuration;
    std::vector<DebugEvent> debugEvents;

    CatalogueSearch search{SearchSources{
        [this] { return hasCatalogue ? &catalogue : nullptr; },
        [this]() -> const KTDataModel::KTUserModel* { return player ? &*player : nullptr; },
        [this] { return &configuration; },
        [this](std::string_view type, std::string_view message, std::string_view parameter) {
            debugEvents.push_back({std::string(type), std::string(message), std::string(parameter)});
        }}};
};

// The ids of a ranked map or a pack list, in order.
inline std::vector<std::string> IdsOf(const ScoreMap& scores) {
    std::vector<std::string> ids;
    for (const auto& e : scores.Entries()) ids.push_back(e.id);
    return ids;
}
inline std::vector<std::string> IdsOf(const KTDataModel::KTSubCategoryList& packs) {
    std::vector<std::string> ids;
    for (const auto& p : packs) ids.push_back(p ? p->SubCatId() : "(none)");
    return ids;
}
inline std::vector<std::pair<std::string, int>> PairsOf(const ScoreMap& scores) {
    std::vector<std::pair<std::string, int>> pairs;
    for (const auto& e : scores.Entries()) pairs.emplace_back(e.id, e.score);
    return pairs;
}

}  // namespace search_testing
