#pragma once
// Tile: one piece of the picture, on its own object (named by its id) below the board. It is
// responsible for the piece's identity and its showing: its tray cell, its shadow clone, its
// quarter turns as they are drawn, and the animated quarter turn of a tap. Where the piece lies
// and which group holds it are the board's rule state; groupId and currentIndex mirror it for
// the scene's readers.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"

class Tile : public engine::Component {
  public:
    // A quarter turn of a tap takes this long (and glides to its snap target meanwhile).
    static constexpr float kQuarterTurnSeconds = 0.127f;
    static constexpr float kDegreesPerTurn = -90;
    static constexpr float kCellShadowOffset = 7;

    int id = 0;
    engine::Handle<engine::Object> cell;  // the tray cell
    int groupId = 0;
    int currentIndex = 0;
    int rotation = 0;  // quarter turns clockwise, 0 to 3
    engine::Handle<engine::Object> shadowRef;
    // Shadow offsets: resting, and while lifted.
    glm::vec3 offset{3, -3, 1};
    glm::vec3 offsetShadow{6, -6, 0};

    // Shows the current turn at once, and turns the tray cell's drop shadow so that it falls to the
    // lower right whatever the turn.
    void ApplyRotation();
    // One quarter turn clockwise of the piece and the members hanging below it, gliding to
    // `snapping` meanwhile; every member ends with the new turn. `method` of `target` is called
    // when it lands.
    template <class T, class C>
    void ApplyRotation(glm::vec3 snapping, T* target, void (C::*method)()) {
        const int next = TurnEveryMember();
        engine::tween(object()).rotateZ(kDegreesPerTurn * static_cast<float>(next), kQuarterTurnSeconds);
        engine::tween(object()).moveLocal(snapping, kQuarterTurnSeconds).then(target, method);
    }

    // The turns a piece shows at rest: its z angle.
    static float AngleFor(int rotation) { return kDegreesPerTurn * static_cast<float>(rotation); }
    // The cell's drop shadow for a turn: (7, -7), (7, 7), (-7, 7), (-7, -7) for 0 to 3, so that in
    // the cell's own turned frame it falls to the lower right on screen.
    static glm::vec2 CellShadowDistance(int rotation);
    // A shadow offset turned by quarter turns: (x, y), (x, -y), (-x, -y), (-x, y); z only unturned.
    static glm::vec3 TurnedOffset(glm::vec3 offset, int rotation);

  private:
    // Adds a turn to the touched piece and to every piece below it; all end with the touched
    // piece's count. Answers the touched piece's new unwrapped count (for the tween's angle).
    int TurnEveryMember();
};
