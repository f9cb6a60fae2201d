#pragma once
// StackScrollingShop: the pack page's strip of preview columns. While the player scrolls towards
// the end, each column that reaches the left edge leaves the scrolled content for a small fanned
// stack at that edge, and comes back, in the order it left, as the player scrolls back. Near the
// strip's end a panel of similar packs fades in, and out again on the way back. When the pack is
// got every column gathers in the middle and closes into one stack, after which the page shows its
// download message.
//
// It sits on the strip's object, which carries the scroll view; the scrolled content is the
// page's `imagesGrid`. The rules of the stack and of the end panel are in PackPageRules.h.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/KTCategoryModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "shop/page/PackPageRules.h"

namespace engine {
class CanvasGroup;
class Object;
class ScrollRect;
}  // namespace engine
class ShopImagesControllerUGUI;

class StackScrollingShop : public engine::Component {
  public:
    static constexpr float kStackTweenSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kGatherSeconds = 0.6f;
    static constexpr float kCloseSeconds = 0.4f;
    static constexpr float kPackedSeconds = 0.6f;
    // The end panel waits off to the right and shows at the left of its place.
    static constexpr glm::vec2 kPanelParked{277, 20};
    static constexpr glm::vec2 kPanelShown{-277, 20};

    // --- Set by the layout. ---
    shop::page::StackGeometry geometry;
    // The cells' y within their column once the columns have closed into one stack.
    float packedCellY = 0;
    engine::Handle<engine::Object> content;  // the scrolled content
    engine::Handle<engine::Object> StackedItemsHolder;
    engine::Handle<engine::Object> recommendationPanel;
    engine::Handle<engine::CanvasGroup> recommendedCanvasGroup;
    engine::Handle<engine::CanvasGroup> stackCanvasGroup;
    engine::Handle<engine::Object> grid;  // the similar packs' tiles
    std::string tileTemplate;             // the template of one similar pack's tile
    engine::Handle<ShopImagesControllerUGUI> shopImageController;

    // --- State. ---
    shop::page::StackState stack;
    float scrollerHorizontalPosition = 0;
    float recommendationLimit = 0;
    bool isRecommendationsOpen = false;
    bool isRecommendedView = false;
    bool isRecommendedViewAppeared = false;
    bool isPacked = false;
    float midPos = 0;
    std::string downloadMessage;

    void SetRecomendationPanel(int pictureCount, const KTDataModel::KTSubCategoryList& packs);
    void ClearRecomendationView();
    void AddtoStack();
    void RemoveFromStack();
    void StartPacking(std::string_view message);
    void FadeIn(engine::CanvasGroup& group);
    void FadeOut(engine::CanvasGroup& group);
    void ResetTransforms();
    void setAlpha(float alpha);
    void ClearStackHolder();
    // Columns on the stack and in the content.
    std::size_t StackedCount() const;
    std::size_t ContentCount() const;

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

  private:
    void ShopItemsPackingVertically();
    void PackingComplete();
    engine::ScrollRect* Scroll() const;
    float ContentX() const;

    engine::Handle<engine::CanvasGroup> tempCanvas_;
    bool fadingOut_ = false;
};
