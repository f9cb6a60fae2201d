#pragma once
// PreviewController: the floating window that shows the whole puzzle picture while the player
// solves it. It is responsible for showing the play picture in the window, for dragging the window
// with a finger that went down on its frame (anywhere inside the play area, its frame kept one unit
// inside the edges) and for resizing it with a pinch that has both fingers on it, keeping the
// picture's proportions. The board's gesture dispatcher leaves drags and pinches that start on the
// window to it (IKTPreviewWindow). Lifting any finger ends a drag.
#include <glm/vec2.hpp>
#include <map>

#include "board/view/PieceGestureDispatcher.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/input/GestureEvent.h"

namespace engine {
class Image;
}

class PreviewController : public engine::Component, public IKTPreviewWindow {
  public:
    static constexpr const char* kFrameTag = "PreviewFrame";

    // --- Scene data. ---
    engine::Handle<engine::Object> previewFrame;  // its image and collider take the window's size
    engine::Handle<engine::Image> referenceImage;
    engine::Handle<engine::Image> orignalImage;
    engine::LayerMask ignoreLayer;

    bool DragStarted() const { return dragStarted; }
    float MaxWidth() const { return maxWidth; }
    glm::vec2 UpdatedSize() const { return _updatedSize; }
    // The size setter: the width kept within its limits, the height following it.
    void SetUpdatedSize(glm::vec2 size);

    void OnPinchMove(glm::vec2 first, glm::vec2 second, float fingerDistanceDelta) override;

    void OnFingerDown(const engine::gesture::FingerDown& e);
    void OnFingerUp(const engine::gesture::FingerUp& e);
    void OnDragMove(const engine::gesture::DragMove& e);

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    // The first finger still down, where it was last seen.
    bool PrimaryPointer(glm::vec2& at) const;
    bool PointerInArea(glm::vec2 screen, glm::vec2& local) const;
    void ApplySize();

    glm::vec2 _updatedPosition{0, 0};
    glm::vec2 _updatedSize{0, 0};
    glm::vec2 offset{0, 0};
    bool dragStarted = false;
    float maxWidth = 0;
    std::map<int, glm::vec2> fingers_;
};
