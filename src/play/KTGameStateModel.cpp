/*
 * Converts a board snapshot to a JSON tree and back, with a reading and a writing half for the
 * model, its groups and their tiles, each level calling the one below it. Reading is lenient: a
 * top node that is no object is refused, while flaws further down become default values, or a
 * rotation of -1. The key names of the two halves must stay in step, and "groupIndex" is the key
 * that holds GroupId.
 */
#include "play/KTGameStateModel.h"

#include <cmath>

#include "play/SavedNumbers.h"

namespace play {

namespace json = platform::json;
using platform::Json;

namespace {

// "rot" is written as a float of a whole number; a comma-locale file writes the same digits.
int WholeTurns(const Json& node) {
    auto it = node.find("rot");
    // A missing "rot" means unturned, 0; one that is present but unreadable gives -1 instead, so
    // the two cases stay distinct.
    if (it == node.end()) return 0;
    const std::optional<float> value =
        it->is_number() ? std::optional<float>(it->get<float>()) : ParseSavedFloat(json::TextOf(*it));
    if (!value) return -1;
    // Checked before the cast, which is undefined for a float outside the range of int. 2.0 gives
    // 2 and 2.5 gives -1; NaN fails the first test because it is unequal to itself, and infinity
    // fails the second.
    if (*value != std::floor(*value) || std::fabs(*value) > 1000) return -1;
    return static_cast<int>(*value);
}

}  // namespace

KTGameStateTileModel KTGameStateTileModel::FromJson(const Json& node) {
    KTGameStateTileModel tile;
    const Json& pos = json::Object(node, "pos");
    tile.Position = {SavedFloat(pos, "x"), SavedFloat(pos, "y"), SavedFloat(pos, "z")};
    tile.Rotation = node.is_object() ? WholeTurns(node) : 0;
    tile.ActiveState = json::Flag(node, "activeState");
    tile.Id = json::Integer(node, "id");
    tile.CurrentIndex = json::Integer(node, "currentIndex");
    tile.GroupId = json::Integer(node, "groupIndex");
    return tile;
}

Json KTGameStateTileModel::ToJsonNode() const {
    Json pos = Json::object();
    pos["x"] = Position.x;
    pos["y"] = Position.y;
    pos["z"] = Position.z;
    Json node = Json::object();
    node["pos"] = std::move(pos);
    // Written as a float of a whole number, which WholeTurns turns back into the same integer.
    node["rot"] = static_cast<float>(Rotation);
    node["activeState"] = ActiveState;
    node["id"] = Id;
    node["currentIndex"] = CurrentIndex;
    node["groupIndex"] = GroupId;
    return node;
}

KTGameStateTileGroupModel KTGameStateTileGroupModel::FromJson(const Json& node) {
    KTGameStateTileGroupModel group;
    group.Id = json::Integer(node, "id");
    for (const Json& tile : json::List(node, "tiles"))
        group.Tiles.push_back(KTGameStateTileModel::FromJson(tile));
    return group;
}

Json KTGameStateTileGroupModel::ToJsonNode() const {
    Json tiles = Json::array();
    for (const KTGameStateTileModel& tile : Tiles) tiles.push_back(tile.ToJsonNode());
    Json node = Json::object();
    node["id"] = Id;
    node["tiles"] = std::move(tiles);
    return node;
}

std::optional<KTGameStateModel> KTGameStateModel::FromJson(const Json& node) {
    // The one refusal: an empty object still passes and gives a model without groups.
    if (!node.is_object()) return std::nullopt;
    KTGameStateModel model;
    for (const Json& group : json::List(node, "tileGroups"))
        model.TileGroups.push_back(KTGameStateTileGroupModel::FromJson(group));
    model.TimeSpent = SavedFloat(node, "timeSpent");
    model.isBorderEnabled = json::Flag(node, "isBorderEnabled");
    return model;
}

Json KTGameStateModel::ToJsonNode() const {
    Json groups = Json::array();
    for (const KTGameStateTileGroupModel& group : TileGroups) groups.push_back(group.ToJsonNode());
    Json node = Json::object();
    node["tileGroups"] = std::move(groups);
    node["timeSpent"] = TimeSpent;
    // Not taken from the field: what is written is marked as a board with margin cells, so the
    // tiles' CurrentIndex values must already count those cells.
    node["isBorderEnabled"] = true;
    return node;
}

}  // namespace play
