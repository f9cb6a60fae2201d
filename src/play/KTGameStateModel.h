#pragma once
// A board snapshot as its file holds it: every tile group with the pieces lying on the board, the
// clock's seconds, and the flag that tells a snapshot of a board with margin cells from one written
// before boards had them. Plain records with their JSON forms; BoardSnapshot.h makes them from the
// board's rule state and puts them back.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Json.h"

namespace play {

struct KTGameStateTileModel {
    glm::vec3 Position{0, 0, 0};  // board units in its group; z is its drawing depth
    int Rotation = 0;             // quarter turns; written as a whole float, "0" to "3"
    int Id = 0;
    int CurrentIndex = 0;  // the stack it lies in; the last stack is the tray
    int GroupId = 0;
    bool ActiveState = false;  // on the board

    // Missing keys read 0 and false. A "rot" that is no whole number reads -1, which no board
    // places.
    static KTGameStateTileModel FromJson(const platform::Json& node);
    // {"pos": {"x", "y", "z"}, "rot", "activeState", "id", "currentIndex", "groupIndex"}.
    platform::Json ToJsonNode() const;
};

struct KTGameStateTileGroupModel {
    int Id = 0;
    std::vector<KTGameStateTileModel> Tiles;

    static KTGameStateTileGroupModel FromJson(const platform::Json& node);
    platform::Json ToJsonNode() const;  // {"id", "tiles"}
};

struct KTGameStateModel {
    std::vector<KTGameStateTileGroupModel> TileGroups;
    float TimeSpent = 0;
    bool isBorderEnabled = true;  // false (missing): the stack indices of a grid without margins

    // None for text that is not a snapshot (no JSON object).
    static std::optional<KTGameStateModel> FromJson(const platform::Json& node);
    // {"tileGroups", "timeSpent", "isBorderEnabled"}; the flag is always written as "true".
    platform::Json ToJsonNode() const;
};

}  // namespace play
