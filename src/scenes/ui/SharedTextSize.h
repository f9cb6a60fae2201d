#pragma once
// SharedTextSize: the labels of a panel's buttons set at one size. Each label shrinks on its own
// when its words do not fit; side by side, labels shrunk to sizes of their own look like a
// mistake. This sets them all at the size the tightest of them fits at, and again whenever one
// of them is given other words.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace ui {

class SharedTextSize : public engine::Component {
  public:
    // Every themed button's label below `root` (icons aside), at its size as it stands.
    void AddButtonsBelow(const engine::Object& root);
    void Add(engine::Text& label);

  protected:
    void lateUpdate() override;

  private:
    struct Member {
        engine::Handle<engine::Text> label;
        float size;          // the label's own size, before any sharing
        std::string fitted;  // the words it was last fitted with
    };
    std::vector<Member> members_;
    bool dirty_ = true;
};

}  // namespace ui
