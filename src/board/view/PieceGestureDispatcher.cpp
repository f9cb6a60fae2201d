/*
 * Turns screen points into board pieces by ray casts and hands finger events to the touch
 * component of the piece found. Presses, releases, taps and long presses go through PickComponent,
 * which looks at the front of the ordered list from PieceHits; a drag start takes that list whole
 * and lets Choose decide. From then on the chosen piece's own move and end events come back here,
 * and each move shifts it by the difference of two projections onto the drag plane. While canPinch
 * is set, drags neither start nor move. The board is looked up on demand and may be null.
 */
#include "board/view/PieceGestureDispatcher.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/Tile.h"
#include "engine/app/GestureInput.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Image.h"
#include "engine/physics/BoxCollider.h"

namespace {

// Hits closer than this (world units) lie at the same depth.
constexpr float kSameDepth = 0.01f;
// A picture is solid under the finger from this alpha up.
constexpr std::uint8_t kSolidAlpha = 128;

// Whether the piece's picture is solid at a world point on it.
bool ShowsAt(const engine::Object& piece, glm::vec3 world) {
    // Reads the one texel under the point. A piece without an image or texture counts as not
    // solid, so it can still be picked, but only by its place in the order.
    const auto* image = piece.get<engine::Image>();
    if (!image || !image->texture()) return false;
    const engine::Transform& t = piece.transform();
    const glm::vec3 local = t.inverseTransformPoint(world);
    const glm::vec2 size = t.size();
    // Both sizes are divisors below.
    if (size.x <= 0 || size.y <= 0) return false;
    const engine::Texture& texture = *image->texture();
    // Local x and y are measured from the picture's centre, and v runs downwards. With a size of
    // 200 x 100, a 400 x 200 texture and the local point (50, 25), u is (0.25 + 0.5) * 400 = 300
    // and v is (0.5 - 0.25) * 200 = 50.
    const int u =
        static_cast<int>(std::floor((local.x / size.x + 0.5f) * static_cast<float>(texture.width())));
    const int v =
        static_cast<int>(std::floor((0.5f - local.y / size.y) * static_cast<float>(texture.height())));
    return texture.pixel(u, v).a >= kSolidAlpha;
}

}  // namespace

// The track flags are read at this moment only; changing one later has no effect until the
// component is enabled again.
void PieceGestureDispatcher::onEnable() {
    engine::GestureInput* g = engine::GestureInput::of(world());
    if (!g) return;
    if (trackFingerDown) g->fingerDown.subscribe(this, &PieceGestureDispatcher::OnFingerDown);
    if (trackFingerUp) g->fingerUp.subscribe(this, &PieceGestureDispatcher::OnFingerUp);
    if (trackDrag) g->dragBegin.subscribe(this, &PieceGestureDispatcher::OnDragBegin);
    if (trackTap) g->tap.subscribe(this, &PieceGestureDispatcher::OnTap);
    if (trackLongPress) g->longPress.subscribe(this, &PieceGestureDispatcher::OnLongPress);
    if (trackSwipe) g->swipe.subscribe(this, &PieceGestureDispatcher::OnSwipe);
}

// Lets go of all six events whatever the flags say now, since a flag may have been cleared after
// onEnable subscribed.
void PieceGestureDispatcher::onDisable() {
    engine::GestureInput* g = engine::GestureInput::of(world());
    if (!g) return;
    g->fingerDown.unsubscribe(this, &PieceGestureDispatcher::OnFingerDown);
    g->fingerUp.unsubscribe(this, &PieceGestureDispatcher::OnFingerUp);
    g->dragBegin.unsubscribe(this, &PieceGestureDispatcher::OnDragBegin);
    g->tap.unsubscribe(this, &PieceGestureDispatcher::OnTap);
    g->longPress.unsubscribe(this, &PieceGestureDispatcher::OnLongPress);
    g->swipe.unsubscribe(this, &PieceGestureDispatcher::OnSwipe);
}

void PieceGestureDispatcher::start() {
    if (engine::GestureInput* g = engine::GestureInput::of(world())) g->setTapOnEveryTap(true);
    // A camera assigned beforehand is kept. It serves the drag-plane projection only; the picking
    // and blocker rays come from MainCamera().
    if (!raycastCamera) raycastCamera = engine::Camera::main(world());
}

Board* PieceGestureDispatcher::BoardInScene() {
    // The search runs again on each call for as long as the handle is empty.
    if (!board_) board_ = world().findObjectOfType<Board>(true);
    return board_.get();
}

engine::Camera* PieceGestureDispatcher::MainCamera() const {
    return engine::Camera::main(world());
}

engine::Ray PieceGestureDispatcher::RayThrough(glm::vec2 screenPoint) const {
    const engine::Camera* camera = MainCamera();
    // The default ray is only a placeholder: callers here check MainCamera() before they cast.
    return camera ? camera->screenPointToRay(screenPoint) : engine::Ray{};
}

bool PieceGestureDispatcher::Blocked(glm::vec2 screenPoint) const {
    if (!MainCamera()) return false;
    // Only the nearest hit is examined, so a blocker lying behind something else does not block.
    // The mask is inverted because ignoreLayers names the layers to pass through.
    auto hit = engine::Raycast(world(), RayThrough(screenPoint), engine::kUnlimited, ~ignoreLayers);
    return hit && (hit->object->compareTag(kBlockerTag) || hit->object->name() == kBlackOutName);
}

// Works in three steps whose order matters: sort by drawing order, drop the pieces that are in the
// air, then bring a solid picture to the front. Filtering first keeps a held piece from being
// raised over one that can be taken.
std::vector<engine::RaycastHit> PieceGestureDispatcher::PieceHits(glm::vec2 screenPoint, bool forTap) {
    std::vector<engine::RaycastHit> hits;
    if (!MainCamera()) return hits;
    hits = engine::RaycastAll(world(), RayThrough(screenPoint), engine::kUnlimited, ~ignoreLayers1);
    // Nearest first, as the cast gives them; among equally near ones the later in the tree (drawn
    // later, so over the others) first.
    for (std::size_t i = 0; i < hits.size();) {
        // A run is measured from its first hit, not from neighbour to neighbour. Distances 10.000,
        // 10.004, 10.008 and 10.013 give a run of three, which is reversed, and a new run starting
        // at the fourth.
        std::size_t j = i + 1;
        while (j < hits.size() && hits[j].distance - hits[i].distance < kSameDepth) ++j;
        std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(i),
                     hits.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    Board* board = BoardInScene();
    std::erase_if(hits, [&](const engine::RaycastHit& hit) {
        const Tile* tile = hit.object->get<Tile>();
        // Hits that are not tiles stay in the list, because the search for a solid picture must
        // stop at them. Without a board nothing counts as held.
        if (!tile || !board || !board->IsHeld(tile->id)) return false;
        const auto* handler = hit.object->get<KTTileHandler>();
        // A fetched piece stays pickable even while its group is held, since Choose looks for it
        // in this list.
        if (handler && handler->isPieceFetched) return false;
        // A tap on a turning piece queues its next turn.
        return !(forTap && handler && handler->Rotating());
    });
    // The topmost solid picture under the finger goes first; anything else that lies over the
    // pieces (the preview window) keeps them all below it.
    const auto pieces = std::find_if(hits.begin(), hits.end(),
                                     [](const engine::RaycastHit& hit) { return !hit.object->get<Tile>(); });
    // If nothing before the first non-tile is solid, the result equals `pieces` and the order
    // stands. For clear A, solid B, a window and solid C, the list becomes B, A, window, C; C is
    // never raised past the window.
    const auto solid = std::find_if(
        hits.begin(), pieces, [](const engine::RaycastHit& hit) { return ShowsAt(*hit.object, hit.point); });
    // A rotation rather than a swap, so the pieces that were passed over keep their order among
    // themselves.
    if (solid != pieces) std::rotate(hits.begin(), solid, solid + 1);
    return hits;
}

engine::Object* PieceGestureDispatcher::PickObject(glm::vec2 screenPoint) {
    // Every pick through here uses the tap rule, so a held piece that is turning also receives
    // presses, releases and long presses. Only the drag start asks for the stricter list.
    std::vector<engine::RaycastHit> hits = PieceHits(screenPoint, true);
    return hits.empty() ? nullptr : hits.front().object;
}

KTTouchHandler* PieceGestureDispatcher::PickComponent(glm::vec2 screenPoint) {
    engine::Object* o = PickObject(screenPoint);
    // The front hit may be something other than a piece; without a touch component the gesture
    // goes nowhere, and nothing beneath is tried.
    return o ? o->get<KTTouchHandler>() : nullptr;
}

bool PieceGestureDispatcher::ProjectScreenPointOnDragPlane(glm::vec3 reference, glm::vec2 screenPoint,
                                                           glm::vec3& world) const {
    world = reference;
    const engine::Camera* camera = raycastCamera ? raycastCamera.get() : MainCamera();
    if (!camera) return false;
    const glm::vec3 cameraAt = camera->transform().worldPosition();
    switch (dragPlaneType) {
        // The three axis cases pass the distance between camera and reference along one axis as
        // the depth. A reference at z = 0 and a camera at z = -10 give a depth of 10; the sign is
        // dropped, so either side works.
        case DragPlaneType::XY:
            world =
                camera->screenToWorldPoint(screenPoint.x, screenPoint.y, std::fabs(reference.z - cameraAt.z));
            return true;
        case DragPlaneType::XZ:
            world =
                camera->screenToWorldPoint(screenPoint.x, screenPoint.y, std::fabs(reference.y - cameraAt.y));
            return true;
        case DragPlaneType::ZY:
            world =
                camera->screenToWorldPoint(screenPoint.x, screenPoint.y, std::fabs(reference.x - cameraAt.x));
            return true;
        case DragPlaneType::UseCollider: {
            engine::BoxCollider* surface = dragPlaneCollider.get();
            if (!surface) return false;
            const engine::Ray ray = camera->screenPointToRay(screenPoint);
            // All hits are searched, so the surface is found even when pieces lie in front of it.
            // The reference plays no part here except as the fallback result.
            for (const engine::RaycastHit& hit : engine::RaycastAll(this->world(), ray))
                if (hit.collider == surface) {
                    world = hit.point + hit.normal * dragPlaneOffset;
                    return true;
                }
            return false;
        }
        case DragPlaneType::Camera: {
            const engine::Ray ray = camera->screenPointToRay(screenPoint);
            // The plane through the reference, facing the camera.
            const glm::vec3 normal = -(camera->transform().worldRotation() * glm::vec3(0, 0, 1));
            const float along = glm::dot(ray.direction, normal);
            // A ray almost parallel to the plane would make the division below blow up.
            if (std::fabs(along) < 1e-6f) return false;
            // With the reference 5 units ahead of the ray's origin, the direction (0, 0, 1) and
            // the normal (0, 0, -1), this is -5 / -1 = 5.
            const float t = glm::dot(reference - ray.origin, normal) / along;
            world = ray.at(t);
            return true;
        }
    }
    return false;
}

void PieceGestureDispatcher::OnFingerDown(const engine::gesture::FingerDown& e) {
    if (Blocked(e.position)) return;
    if (KTTouchHandler* piece = PickComponent(e.position)) piece->RaiseFingerDown(e.finger, e.position);
}

void PieceGestureDispatcher::OnFingerUp(const engine::gesture::FingerUp& e) {
    if (Blocked(e.position)) return;
    // The piece is picked afresh at the lifting point, so it need not be the one that got the
    // press.
    if (KTTouchHandler* piece = PickComponent(e.position))
        piece->RaiseFingerUp(e.finger, e.position, e.secondsHeld);
    // The finger that pressed the locked frame ends its fade wherever it is lifted on the board.
    Board* board = BoardInScene();
    if (board && board->longPressTiles)
        if (auto* pressed = board->longPressTiles->object().get<KTTouchHandler>())
            pressed->RaiseFingerUp(e.finger, e.position, e.secondsHeld);
}

KTTouchHandler* PieceGestureDispatcher::Choose(const std::vector<engine::RaycastHit>& hits,
                                               glm::vec2 screenPoint) {
    Board* board = BoardInScene();
    IKTPuzzleHost* host = board ? board->Host() : nullptr;
    // A piece already being dragged is refused, so a second finger cannot take it over.
    auto free = [](KTTouchHandler* h) { return h && !h->Dragging(); };
    if (host && host->IsPiece()) {
        // A fetched piece wins even when another lies above it, which is why the whole list is
        // walked before the topmost hit is considered.
        for (const engine::RaycastHit& hit : hits) {
            auto* h = hit.object->get<KTTouchHandler>();
            if (free(h) && h->isPieceFetched) return h;
        }
        // The piece pulled under this finger, even where the zoomed board makes its collider smaller
        // than the finger's way from the press to the drag's start.
        if (board->fetchedTile) {
            auto* h = board->fetchedTile->object().get<KTTouchHandler>();
            if (free(h) && h->isPieceFetched && board->fetchedTile->object().activeInHierarchy()) {
                // It comes exactly under the finger, as the drag begins.
                glm::vec3 at;
                engine::Transform& t = board->fetchedTile->transform();
                if (ProjectScreenPointOnDragPlane(t.worldPosition(), screenPoint, at)) t.setWorldPosition(at);
                return h;
            }
        }
    }
    if (hits.empty()) return nullptr;
    auto* nearest = hits.front().object->get<KTTouchHandler>();
    // Only the front hit is tried: if it is being dragged or is no piece, no drag starts.
    return free(nearest) ? nearest : nullptr;
}

void PieceGestureDispatcher::OnDragBegin(const engine::gesture::DragBegin& e) {
    if (canPinch) return;
    Board* board = BoardInScene();
    IKTPuzzleHost* host = board ? board->Host() : nullptr;
    const bool isPiece = host && host->IsPiece();
    if (MainCamera()) {
        auto blocker = engine::Raycast(world(), RayThrough(e.start), engine::kUnlimited, ~ignoreLayers);
        if (blocker) {
            // The ray may strike a child of the preview window, so its ancestors are checked too.
            for (engine::Object* o = blocker->object; o; o = o->parent())
                if (o->get<IKTPreviewWindow>()) return;
            if (blocker->object->compareTag(kBlockerTag) && !isPiece) return;
        }
    }
    // Hits are taken at the press point, because by now the finger may already be over a
    // neighbouring piece. The current position only serves to place a fetched piece.
    KTTouchHandler* chosen = Choose(PieceHits(e.start, false), e.position);
    if (!chosen) return;
    // Read before BeginDrag, so the catch-up below goes by the state in which the piece was
    // chosen.
    const bool fetched = chosen->isPieceFetched;
    chosen->BeginDrag(e.finger, e.position);
    // The finger has gone the drag threshold since it took the piece: the piece catches up, so that
    // it keeps the place under the finger where it was taken (a pulled piece is under it already).
    if (chosen->Dragging() && !fetched) {
        engine::Transform& t = chosen->transform();
        glm::vec3 from;
        glm::vec3 to;
        // Only the difference is applied, so the piece's centre does not jump to the finger. If
        // the points project to x = 1.0 and x = 1.5, a piece at x = 1.2 goes to 1.7.
        if (ProjectScreenPointOnDragPlane(t.worldPosition(), e.start, from) &&
            ProjectScreenPointOnDragPlane(t.worldPosition(), e.position, to))
            t.setWorldPosition(t.worldPosition() + (to - from));
    }
    // Removing first keeps one subscription per piece; with two, each move would be added twice.
    chosen->OnDragMove.unsubscribe(this, &PieceGestureDispatcher::OnPieceDragMove);
    chosen->OnDragEnd.unsubscribe(this, &PieceGestureDispatcher::OnPieceDragEnd);
    chosen->OnDragMove.subscribe(this, &PieceGestureDispatcher::OnPieceDragMove);
    chosen->OnDragEnd.subscribe(this, &PieceGestureDispatcher::OnPieceDragEnd);
}

void PieceGestureDispatcher::OnPieceDragMove(KTTouchHandler* piece) {
    if (!piece) return;
    engine::Transform& t = piece->transform();
    const glm::vec3 reference = t.worldPosition();
    glm::vec3 from;
    glm::vec3 to;
    // The finger's previous point is its current one less the last move. Both are projected
    // through the same reference, so the grip offset is kept.
    if (!ProjectScreenPointOnDragPlane(reference, piece->FingerPos() - piece->MoveDelta(), from)) return;
    if (!ProjectScreenPointOnDragPlane(reference, piece->FingerPos(), to)) return;
    // A move that arrives during a pinch is dropped, not stored for later.
    if (canPinch) return;
    t.setWorldPosition(reference + (to - from));
}

void PieceGestureDispatcher::OnPieceDragEnd(KTTouchHandler* piece) {
    if (!piece) return;
    piece->OnDragMove.unsubscribe(this, &PieceGestureDispatcher::OnPieceDragMove);
    piece->OnDragEnd.unsubscribe(this, &PieceGestureDispatcher::OnPieceDragEnd);
}

// Taps and long presses do not consult Blocked; what covers a piece matters here only through the
// order in PieceHits.
void PieceGestureDispatcher::OnTap(const engine::gesture::Tap& e) {
    if (KTTouchHandler* piece = PickComponent(e.position)) piece->RaiseTap(e.finger, e.position, e.count);
}

void PieceGestureDispatcher::OnLongPress(const engine::gesture::LongPress& e) {
    if (KTTouchHandler* piece = PickComponent(e.position)) piece->RaiseLongPress(e.finger, e.position);
}

void PieceGestureDispatcher::OnSwipe(const engine::gesture::Swipe& /*e*/) {
    // No piece takes swipes: a swipe has no effect on the board.
}
