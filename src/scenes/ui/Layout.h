#pragma once
// The layout helpers every screen is written with, so that a layout reads like the screen:
//
//   auto& panel = ui::Card(parent, "Panel - Settings", {900, 760});
//   ui::Button(panel, "Contact Us").at(0, -240).onTap(settings,
//   &KTSettingScreenController::OnContactUsPressed);
//
// Each helper makes one named object under its parent with the theme's look (theme.h): cards are
// rounded with a soft shadow, buttons have pressed and disabled looks and are named for what the
// player sees ("Button - Contact Us"), texts shrink or end in an ellipsis when they do not fit,
// and whatever loads shows a bar or a spinner. Positions are canvas units from the parent's
// centre, y up.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/Icons.h"
#include "engine/ui/widgets/Button.h"
#include "scenes/Theme.h"

namespace engine {
class Image;
class InputField;
class Scene;
class Text;
}  // namespace engine

namespace ui {

// An object of a layout, with the placement calls chained.
class Node {
  public:
    explicit Node(engine::Object& object) : object_(&object) {}

    engine::Object& object() const { return *object_; }
    operator engine::Object&() const { return *object_; }
    engine::Transform& transform() const { return object_->transform(); }

    Node& at(float x, float y);
    Node& size(float width, float height);
    Node& size(glm::vec2 size) { return this->size(size.x, size.y); }
    // Anchored to a part of the parent (fractions); the position is then from that point.
    Node& anchor(glm::vec2 min, glm::vec2 max);
    Node& anchor(glm::vec2 point) { return anchor(point, point); }
    Node& pivot(glm::vec2 pivot);
    // Fills the parent, less `inset` on every side.
    Node& stretch(float inset = 0);
    // Centred on a sibling (the picture it shows over, say), and staying so whatever size their
    // parent takes.
    Node& centredOn(const Node& sibling);
    Node& hidden();
    Node& tag(std::string tag);

  protected:
    engine::Object* object_;
};

// A button made by Button or IconButton.
class ButtonNode : public Node {
  public:
    ButtonNode(engine::Object& object, engine::Button& button, engine::Text* label)
        : Node(object), button_(&button), label_(label) {}

    ButtonNode& at(float x, float y) { return Node::at(x, y), *this; }
    ButtonNode& size(float width, float height) { return Node::size(width, height), *this; }
    ButtonNode& anchor(glm::vec2 point) { return Node::anchor(point), *this; }
    ButtonNode& hidden() { return Node::hidden(), *this; }
    ButtonNode& enabled(bool on);

    template <class T, class C>
    ButtonNode& onTap(T* owner, void (C::*method)()) {
        button_->onClick.subscribe(owner, method);
        return *this;
    }
    template <class T, class C>
    ButtonNode& onTap(T& owner, void (C::*method)()) {
        return onTap(&owner, method);
    }

    engine::Button& button() const { return *button_; }
    engine::Text* label() const { return label_; }

  private:
    engine::Button* button_;
    engine::Text* label_;
};

enum class ButtonRole { Primary, Secondary };

// A root canvas of a scene, drawn over the cameras in order of `sortOrder`.
Node Canvas(engine::Scene& scene, std::string name, int sortOrder);
// The scene's camera (tagged "MainCamera", with the scene's audio listener) and its ground.
engine::Object& Camera(engine::Scene& scene);
// A plain rectangle object filling its parent: a screen's panel.
Node Panel(engine::Object& parent, std::string name);
// The screen's ground: plain slate (a drawn gradient this dark shows its steps as rings).
Node Ground(engine::Object& parent);
// A rounded rectangle of `color` drawn on the object itself, nine-sliced so its corners keep
// `radius` at any size: the face of cards, buttons, bars and pills.
engine::Image& RoundedImage(engine::Object& object, float radius, engine::Color color);
// A rounded card with a soft shadow.
Node Card(engine::Object& parent, std::string name, glm::vec2 size);
Node Label(engine::Object& parent, std::string name, std::string_view text,
           theme::TextRole role = theme::TextRole::Body);
Node Icon(engine::Object& parent, std::string name, char32_t icon, float size = theme::kIconSize,
          engine::Color color = theme::kText);
ButtonNode Button(engine::Object& parent, std::string_view label, ButtonRole role = ButtonRole::Primary);
// A round button showing an icon, named "Button - <name>".
ButtonNode IconButton(engine::Object& parent, std::string_view name, char32_t icon);
// A teal bar on a faint track, empty until told its value (0 to 1).
Node ProgressBar(engine::Object& parent, std::string name, float width);
void SetBarValue(const Node& bar, float value);
// A teal ring that turns while it shows, at the parent's centre.
Node Spinner(engine::Object& parent, std::string name = "Spinner", float size = theme::kSpinnerSize);
// The dimmed screen behind a popup: it also takes every touch meant for what lies below.
Node Backdrop(engine::Object& parent, std::string name);

// A one-line field to type into, "Input - <name>", a touch high, showing `hint` while it is
// empty. A secret's field shows a dot for each character.
struct FieldNode {
    Node node;
    engine::InputField& field;
};
enum class FieldContent { Plain, Secret };
FieldNode TextField(engine::Object& parent, std::string_view name, std::string_view hint, float width,
                    FieldContent content = FieldContent::Plain);

}  // namespace ui
