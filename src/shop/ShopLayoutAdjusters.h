#pragma once
// Small components of the shop's scene: two adjusters that shift their object sideways once, by
// the screen's shape, when it is made; the marker by which notification handling finds the pack
// page; and a list of special puzzles that nothing in the game reads yet.
#include <functional>
#include <memory>
#include <vector>

#include "catalogue/KTImageModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
}
namespace KTDataModel {
class KTMetaDataModel;
class KTSubCategoryModel;
class KTUserModel;
}  // namespace KTDataModel

// x := factor · (width / height) / 1.3.
class KTAdjustGrid : public engine::Component {
  public:
    float factor = -741;

  protected:
    void awake() override;
};

// x := factor2 + factor1 · ((width / height) · 10 mod 10).
class KTStoreGridAdjustment : public engine::Component {
  public:
    int factor1 = 0;
    int factor2 = 0;

  protected:
    void awake() override;
};

// Found by type in the menu scene: `shopCollection` is the pack page's panel.
class ShopSubcategoryHolder : public engine::Component {
  public:
    engine::Handle<engine::Object> shopCollection;
};

// The special puzzles: one picture of each of some packs; at most one record per pack and picture.
class SpecialPack {
  public:
    struct SpecialPuzzle {
        std::shared_ptr<KTDataModel::KTSubCategoryModel> subcat;
        KTDataModel::KTImageModel image;
    };

    void Add(const std::shared_ptr<KTDataModel::KTSubCategoryModel>& pack, int index);
    void Remove(const KTDataModel::KTSubCategoryModel& pack);
    // Packs that are not built in or daily, and that the player cannot simply play: with no
    // player, a purchase item, or not live and not in the pack list. `pick` gives a picture index
    // from 0 below its bound.
    void AddPuzzleInSpecialPack(const KTDataModel::KTMetaDataModel& catalogue,
                                const KTDataModel::KTUserModel* player,
                                const std::function<int(int bound)>& pick);
    const std::vector<SpecialPuzzle>& List() const { return specialPuzzlesList; }

  private:
    bool Wanted(const KTDataModel::KTSubCategoryModel& pack, const KTDataModel::KTUserModel* player) const;
    std::vector<SpecialPuzzle> specialPuzzlesList;
};
