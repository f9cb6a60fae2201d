#pragma once
// Graphic: the base of everything a canvas draws (images, raw images, texts, particles). It has a
// colour (a tint, whose alpha is its opacity), may be the target of hit tests, and draws itself
// into its object's rectangle. It belongs to the nearest canvas above it and draws nothing outside
// one.
//
// Alpha: the colour's alpha (Fadable, what tweens fade) times a cross-fade alpha of its own
// (crossFadeAlpha) times the alpha of the canvas groups above it. A graphic whose alpha comes to
// zero draws nothing, but still catches touches: a clear image is the usual hit area.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Fadable.h"
#include "engine/core/Rect.h"
#include "engine/core/Routine.h"
#include "engine/draw/DrawComponent.h"
#include "engine/draw/ScreenView.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Canvas;
class ShapeLibrary;
class TextRenderer;

// What a graphic draws with: the list, its local plane (rectangle units, y up) mapped to device
// pixels, and the opacity and tint that the effects put over its own colour.
struct GraphicPaint {
    DrawList& list;
    TextRenderer& text;
    glm::mat3 toScreen{1.0f};
    float alpha = 1;        // everything above the graphic, its own colour excluded
    float windowScale = 1;  // window pixels per device pixel, for sharp text
    bool tinted = false;    // an effect copy: draw the shape in `tint` instead of the colour
    Color tint = colors::kWhite;
    BlendMode blend = BlendMode::Normal;
    glm::vec2 offset{0.0f};  // local units, for shadows and outlines

    // The colour to draw with: the graphic's own or the effect's, faded by `alpha` and `opacity`.
    Color paint(Color own, float opacity = 1.0f) const;
    // The local plane, shifted by `offset`.
    glm::mat3 transform() const;
};

class Graphic : public DrawComponent, public Fadable {
  public:
    Kind drawKind() const override { return Kind::Graphic; }

    Color color() const;
    void setColor(Color color);
    float alpha() const override { return alpha_; }
    void setAlpha(float alpha) override;  // clamped to 0 .. 1
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Fades the cross-fade alpha (apart from the colour's) to `target` over `seconds`, in game time
    // unless `ignoreTimeScale`. Hiding the object ends the fade where it is.
    void crossFadeAlpha(float target, float seconds, bool ignoreTimeScale = false);
    float crossFadeValue() const { return crossFade_; }

    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;
    // Whether a device-screen point falls inside this graphic's rectangle, as its canvas shows
    // it (through `camera` for a world-space canvas; none: its event camera or the main camera).
    bool hitTest(glm::vec2 screen, const Camera* camera = nullptr) const;
    bool hitTest(glm::vec2 screen, const ScreenView& view) const;
    // Whether a point of the local plane (y up, pivot at 0) belongs to the graphic.
    virtual bool containsLocal(glm::vec2 local) const { return rect().contains(local); }
    // The size it would like for layout, in its canvas units (none: the rectangle's own).
    virtual glm::vec2 preferredSize() const { return rectSize(); }

    // Draws the graphic into its rectangle; the scene walk calls it, effects call it again with a
    // tint and an offset.
    virtual void draw(const GraphicPaint& paint) const = 0;

    // Something that changes the drawing but not a property here (a texture's pixels drawn by the
    // game, say): draw the next frame anew.
    void setDirty() { changed(); }

  protected:
    Rect rect() const;
    glm::vec2 rectSize() const;

  private:
    Routine fade(float to, float seconds, bool ignoreTimeScale);

    Color color_ = colors::kWhite;
    float alpha_ = 1;
    float crossFade_ = 1;
    bool raycastTarget_ = true;
    RoutineId fadeRoutine_;
};

}  // namespace engine
