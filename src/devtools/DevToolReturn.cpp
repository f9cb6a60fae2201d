// DevTool: the return step of the collect power-up. Every group of two or more pieces that sticks
// out of the picture is taken by one of its outermost pieces, lifted, moved in until that piece's
// centre sits on the centre of the picture's outermost cell on that side, held a moment and
// dropped, so that it snaps into its cells and goes through the snap order like a player's drop.
#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/Tile.h"
#include "core/GameDirector.h"
#include "devtools/DevTool.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "platform/Log.h"
#include "play/GamePlayManager.h"
#include "play/PowerUpManager.h"

void DevTool::TestReturnFeature() {
    GameDirector* hub = GameDirector::Instance(world());
    GamePlayManager* play = hub ? hub->gamePlayManager.get() : nullptr;
    PowerUpManager* powerUps = play ? play->GetPowerUpManager() : nullptr;
    if (!powerUps) return;
    StopReturn();
    startRoutine(&DevTool::Return, engine::Handle<PowerUpManager>(powerUps));
}

void DevTool::StopReturn() {
    stopRoutine(&DevTool::Return);
    if (KTTileHandler* held = returning_.get(); held && held->Dragging()) {
        held->HandleOnFingerUp(held);
        held->HandleOnDragEnd(held);
    }
    returning_.reset();
}

void DevTool::OnTileSnapAnimationCompleted() {
    spdlog::debug("~~~~~~~~~OnTileSnapAnimationCompleted");
}

engine::Routine DevTool::Return(engine::Handle<PowerUpManager> powerUps) {
    Board* board = powerUps ? powerUps->GetBoard() : nullptr;
    if (!board || !board->HasState()) {
        if (PowerUpManager* p = powerUps.get()) p->FinishReturn();
        co_return;
    }
    // The centres of the picture's outermost cells.
    const int hD = board->pieceHorizontalDistance;
    const int vD = board->pieceVerticalDistance;
    const int minX = hD / 2;
    const int minY = vD / 2;
    const int maxX = hD * board->columns - hD / 2;
    const int maxY = vD * board->rows - vD / 2;
    const int pieces = board->PieceCount();
    for (int group = 0; group < pieces; ++group) {
        // The puzzle may have gone during the last wait.
        board = powerUps ? powerUps->GetBoard() : nullptr;
        if (!board || !board->HasState()) co_return;
        const board::BoardState& state = board->State();
        std::vector<int> members = state.Members(group);
        if (members.size() < 2 || !state.OnBoard(members[0]) || state.Piece(members[0]).held) continue;
        std::sort(members.begin(), members.end());
        glm::ivec2 low = state.Position(members[0]);
        glm::ivec2 high = low;
        int left = members[0], right = members[0], bottom = members[0], top = members[0];
        // On equal values the later piece in id order wins.
        for (int id : members) {
            const glm::ivec2 at = state.Position(id);
            if (at.x <= low.x) low.x = at.x, left = id;
            if (at.y <= low.y) low.y = at.y, bottom = id;
            if (at.x >= high.x) high.x = at.x, right = id;
            if (at.y >= high.y) high.y = at.y, top = id;
        }
        const bool tooLeft = low.x < minX;
        const bool tooRight = high.x > maxX;
        const bool tooLow = low.y < minY;
        const bool tooHigh = high.y > maxY;
        spdlog::debug("~~~ group {}: left {} right {} down {} up {}", group, tooLeft, tooRight, tooLow,
                      tooHigh);
        if (!tooLeft && !tooRight && !tooLow && !tooHigh) continue;

        int chosen = -1;
        int targetX = 0;
        if (tooLeft) chosen = left, targetX = minX;
        if (tooRight) chosen = right, targetX = maxX;
        int shift = 0;
        if (tooHigh) {
            if (chosen < 0) chosen = top, targetX = state.Position(top).x;
            shift = maxY - high.y;
        }
        if (tooLow) {
            if (chosen < 0) chosen = bottom, targetX = state.Position(bottom).x;
            shift = minY - low.y;
        }
        Tile* first = board->TileById(members[0]);
        Tile* tile = board->TileById(chosen);
        auto* handler = tile ? tile->object().get<KTTileHandler>() : nullptr;
        if (!first || !handler) continue;
        const glm::ivec2 from = state.Position(chosen);
        const float restingZ = first->object().transform().localPosition().z;
        handler->HandleOnFingerDown(handler);
        handler->HandleOnDragBegin(handler);
        if (!handler->Dragging()) continue;
        // The piece's own space is the board's, moved with its group: the same step either way.
        const glm::vec3 local = tile->object().transform().localPosition();
        const glm::vec3 target{local.x + static_cast<float>(targetX - from.x),
                               local.y + static_cast<float>(shift), restingZ};
        engine::tween(tile->object())
            .moveLocal(target, PowerUpManager::kReturnMoveSeconds)
            .ease(engine::Ease::OutQuad)
            .then(this, &DevTool::OnTileSnapAnimationCompleted);
        returning_ = engine::Handle<KTTileHandler>(handler);
        co_await seconds(PowerUpManager::kReturnHoldSeconds);
        if (KTTileHandler* h = returning_.get()) {
            h->HandleOnFingerUp(h);
            h->HandleOnDragEnd(h);
        }
        returning_.reset();
        co_await seconds(PowerUpManager::kReturnNextSeconds);
    }
    if (PowerUpManager* p = powerUps.get()) p->FinishReturn();
    co_await seconds(PowerUpManager::kReturnEndSeconds);
}
