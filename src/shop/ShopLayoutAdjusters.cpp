/*
 * Two scene components shift themselves in awake by the screen's width over height, and
 * SpecialPack keeps a list of pack pictures without duplicates. AddPuzzleInSpecialPack walks the
 * catalogue, lets Wanted filter the packs and the caller's `pick` choose a picture, and records it
 * through Add.
 */
#include "shop/ShopLayoutAdjusters.h"

#include <algorithm>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/KTConstants.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "shop/ShopRules.h"

namespace {

// A screen without height counts as square, which avoids a division by zero.
float Aspect(engine::World& world) {
    const auto screen = world.screen();
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

}  // namespace

void KTAdjustGrid::awake() {
    transform().setLocalPosition({shop::AdjustGridX(factor, Aspect(world())), 0, 0});
}

void KTStoreGridAdjustment::awake() {
    // Only x changes here; KTAdjustGrid sets y and z to zero instead.
    glm::vec3 at = transform().localPosition();
    at.x =
        static_cast<float>(factor2) + static_cast<float>(factor1) * shop::StoreGridFraction(Aspect(world()));
    transform().setLocalPosition(at);
}

// A null pack or an index outside its pictures is ignored. A duplicate is the same pack object
// with the same image id.
void SpecialPack::Add(const std::shared_ptr<KTDataModel::KTSubCategoryModel>& pack, int index) {
    if (!pack || index < 0 || index >= static_cast<int>(pack->GetImageModels().size())) return;
    const KTDataModel::KTImageModel& picture = pack->GetImageModels()[static_cast<std::size_t>(index)];
    const bool known =
        std::any_of(specialPuzzlesList.begin(), specialPuzzlesList.end(), [&](const SpecialPuzzle& p) {
            return p.subcat == pack && p.image.GetImageId() == picture.GetImageId();
        });
    if (!known) specialPuzzlesList.push_back({pack, picture});
}

void SpecialPack::Remove(const KTDataModel::KTSubCategoryModel& pack) {
    // Compares addresses, so all records of this very object go, and a copy of the pack matches
    // nothing.
    std::erase_if(specialPuzzlesList, [&](const SpecialPuzzle& p) { return p.subcat.get() == &pack; });
}

bool SpecialPack::Wanted(const KTDataModel::KTSubCategoryModel& pack,
                         const KTDataModel::KTUserModel* player) const {
    if (pack.IsLocal() || pack.IsDailyfreeImage()) return false;
    const bool listed = player && player->UserStateModel().IsSubcategoryExistInState(pack.SubCatId());
    // With a player, a live pack that is no purchase item is refused, and so is a listed one that
    // is not live.
    return !player || pack.IsPurchaseItem() ||
           (pack.PublishStatus() != KTConstants::SUBCATEGORY_LIVE && !listed);
}

void SpecialPack::AddPuzzleInSpecialPack(const KTDataModel::KTMetaDataModel& catalogue,
                                         const KTDataModel::KTUserModel* player,
                                         const std::function<int(int bound)>& pick) {
    for (const auto& pack : catalogue._subCategoryModelList) {
        if (!pack || !Wanted(*pack, player)) continue;
        // The last picture is never chosen, as it never was.
        const int bound = static_cast<int>(pack->GetImageModels().size()) - 1;
        // Five pictures give bound 4 and indexes 0 to 3; a pack with one picture or none is
        // skipped.
        if (bound <= 0) continue;
        Add(pack, pick(bound));
    }
}
