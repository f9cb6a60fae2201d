#pragma once
// The widget gallery: one screen holding every widget of the interface in the house look, for
// looking at through the driver and in shots. Buttons in their looks (the main action, a plain
// one, a disabled one), the piece counts as a toggle group, on/off switches, a slider and a
// progress bar, a search field and a password field, a list of rows, a strip of cells and a grid.
// The widgets work: a tap on Play counts, the slider and the fields say what they hold.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

inline constexpr const char* kWidgetGalleryScene = "Widget Gallery";

// Builds the gallery under a new root canvas of `scene`, with an event system if the world has
// none. Answers the canvas's object.
Object& BuildWidgetGallery(Scene& scene);
// Registers the gallery as the scene kWidgetGalleryScene.
void RegisterWidgetGallery(World& world);

}  // namespace engine
