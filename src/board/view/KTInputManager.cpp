/*
 * Turns pans, pinches and wheel steps into a scale and position for the board view. Permission is
 * settled when a gesture begins and kept in canDrag and canPinch; the moves then ask rules_ for
 * the next view and apply it through SetView. The border container holds the current view, and the
 * gameplay and background containers are derived from it. When a finger lifts, a zoom spring runs
 * first and an edge spring after it. FitToScreen animates all three containers home and blocks new
 * springs meanwhile.
 */
#include "board/view/KTInputManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/Board.h"
#include "board/pieces/Tile.h"
#include "core/GameDirector.h"
#include "core/KTRegistry.h"
#include "core/UtilityShared.h"
#include "engine/app/GestureInput.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "platform/PrefStore.h"

namespace {

// The height of the view in its own units, whatever the screen's height in pixels.
constexpr float kCanvasHeight = 1536;

// The device class as the hub tells it; a board without a hub asks the same rule.
bool IsHighResolution(engine::World& world) {
    if (GameDirector* hub = GameDirector::Instance(world)) return hub->IsHDDevice();
    const engine::ScreenInfo& screen = world.screen();
    const double w = screen.width / static_cast<double>(screen.dpi);
    const double h = screen.height / static_cast<double>(screen.dpi);
    // The screen diagonal in inches decides whether the device counts as a phone: 2048 by 1536
    // pixels at 264 dpi is about 7.8 by 5.8 inches, so roughly 9.7.
    return Utility::IsHDDevice(std::sqrt(w * w + h * h) < GameDirector::kPhoneDiagonalInches, screen.width);
}

}  // namespace

KTInputManager* KTInputManager::Instance(engine::World& world) {
    return KTFindInstance<KTInputManager>(world);
}

// The device class has to be known before RefreshRules, which passes it on. A background container
// that is already set is kept; the tag search only fills an empty one.
void KTInputManager::awake() {
    isHDDevice = IsHighResolution(world());
    if (!BackgroundCanvasContainer)
        if (engine::Object* background = world().findWithTag(kBackgroundTag))
            BackgroundCanvasContainer = background;
    RefreshRules();
}

// Replaces the rules as a whole, so the play area offset and the stored controls have to be
// applied again each time. The home fit comes after the offset is in place.
void KTInputManager::RefreshRules() {
    const engine::ScreenInfo& screen = world().screen();
    rules_ = board::ViewRules::ForScreen(static_cast<float>(screen.width), static_cast<float>(screen.height),
                                         isHDDevice);
    rules_.playAreaOffset = PlayAreaOffset;
    rules_.FitHome(static_cast<float>(screen.width), static_cast<float>(screen.height), controls_);
    // Kept for comparison: the gesture and fit code rebuilds the rules when the screen no longer
    // equals this one.
    rulesScreen_ = screen;
    ScreenSize = {rules_.W, rules_.H};
}

void KTInputManager::onEnable() {
    PieceGestureDispatcher::onEnable();
    engine::GestureInput* g = engine::GestureInput::of(world());
    // Without gesture input the base dispatcher still works; only panning and zooming are absent.
    if (!g) return;
    g->pinchBegin.subscribe(this, &KTInputManager::OnPinchBegin);
    g->pinchMove.subscribe(this, &KTInputManager::OnPinchMove);
    g->pinchEnd.subscribe(this, &KTInputManager::OnPinchEnd);
    g->screenDragBegin.subscribe(this, &KTInputManager::OnScreenDragBegin);
    g->screenDragMove.subscribe(this, &KTInputManager::OnScreenDragMove);
    g->screenDragEnd.subscribe(this, &KTInputManager::OnScreenDragEnd);
    g->anyFingerUp.subscribe(this, &KTInputManager::OnAnyFingerUp);
}

// Each subscription made in onEnable has its counterpart here, so a new one must be added in both
// places. The base class is shut down last, the reverse of onEnable.
void KTInputManager::onDisable() {
    if (engine::GestureInput* g = engine::GestureInput::of(world())) {
        g->pinchBegin.unsubscribe(this, &KTInputManager::OnPinchBegin);
        g->pinchMove.unsubscribe(this, &KTInputManager::OnPinchMove);
        g->pinchEnd.unsubscribe(this, &KTInputManager::OnPinchEnd);
        g->screenDragBegin.unsubscribe(this, &KTInputManager::OnScreenDragBegin);
        g->screenDragMove.unsubscribe(this, &KTInputManager::OnScreenDragMove);
        g->screenDragEnd.unsubscribe(this, &KTInputManager::OnScreenDragEnd);
        g->anyFingerUp.unsubscribe(this, &KTInputManager::OnAnyFingerUp);
    }
    PieceGestureDispatcher::onDisable();
}

// --- Registry. ---

void KTInputManager::AttachGroupToFinger(int groupId) {
    // Duplicates are not filtered: a group attached twice is in the list twice and needs two
    // detaches. Callers can ask GroupAlreadyAttachedToFinger first.
    activeTileGroups.push_back(groupId);
}

void KTInputManager::DetachGroupToFinger(int groupId) {
    auto it = std::find(activeTileGroups.begin(), activeTileGroups.end(), groupId);
    // Removes one entry at most, and an unknown group is ignored.
    if (it != activeTileGroups.end()) activeTileGroups.erase(it);
}

bool KTInputManager::GroupAlreadyAttachedToFinger(int groupId) const {
    return std::find(activeTileGroups.begin(), activeTileGroups.end(), groupId) != activeTileGroups.end();
}

void KTInputManager::ResetInputManager() {
    activeTileGroups.clear();
}

// --- The view. ---

float KTInputManager::Scale() const {
    // The view's scale is not stored apart from the scene: the border container's x scale is the
    // value, and x and y are set alike in SetView.
    return BorderCanvasContainer ? BorderCanvasContainer->transform().localScale().x : 1.0f;
}

glm::vec2 KTInputManager::Position() const {
    if (!BorderCanvasContainer) return rules_.HomePosition();
    const glm::vec3 p = BorderCanvasContainer->transform().localPosition();
    return {p.x, p.y};
}

// The one step by which pans and zooms change the view. The border moves first because
// FollowLeader reads its scale and position back; z is left as it was.
void KTInputManager::SetView(float scale, glm::vec2 position) {
    if (engine::Object* border = BorderCanvasContainer.get()) {
        engine::Transform& t = border->transform();
        t.setLocalScale({scale, scale, t.localScale().z});
        t.setLocalPosition({position.x, position.y, t.localPosition().z});
    }
    FollowLeader();
}

// Computes both followers afresh from the border instead of adding up changes, so they cannot
// drift away from it over many moves.
void KTInputManager::FollowLeader() {
    const float s = Scale();
    const glm::vec2 p = Position();
    if (engine::Object* gameplay = GameplayCanvasContainer.get()) {
        engine::Transform& t = gameplay->transform();
        const glm::vec2 g = rules_.GameplayPosition(p);
        t.setLocalScale({s, s, t.localScale().z});
        t.setLocalPosition({g.x, g.y, t.localPosition().z});
    }
    if (engine::Object* background = BackgroundCanvasContainer.get()) {
        engine::Transform& t = background->transform();
        const float b = board::ViewRules::BackgroundScale(s);
        const glm::vec2 bp = rules_.BackgroundPosition(p);
        t.setLocalScale({b, b, t.localScale().z});
        t.setLocalPosition({bp.x, bp.y, t.localPosition().z});
    }
}

// Answers in the space of the border's parent, the one its local position is given in. A point
// taken there does not depend on the border's own scale, which is what a zoom pivot needs. Without
// a camera or border the answer is the origin.
glm::vec2 KTInputManager::ViewPoint(glm::vec2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main(world());
    engine::Object* border = BorderCanvasContainer.get();
    if (!camera || !border) return {0, 0};
    const glm::vec3 worldPoint = camera->screenToWorldPoint(screenPoint.x, screenPoint.y, 0);
    const engine::Object* parent = border->parent();
    const glm::vec3 local = parent ? parent->transform().inverseTransformPoint(worldPoint) : worldPoint;
    return {local.x, local.y};
}

// On a screen 768 pixels high one pixel is 2 units, so a move of (10, 5) becomes (20, -10). The
// floor of 1 keeps a screen height of zero from dividing by zero.
glm::vec2 KTInputManager::ViewMove(glm::vec2 screenDelta) const {
    // The board follows the finger exactly: screen pixels become view units (y up).
    const float unitsPerPixel = kCanvasHeight / static_cast<float>(std::max(1, world().screen().height));
    return {screenDelta.x * unitsPerPixel, -screenDelta.y * unitsPerPixel};
}

bool KTInputManager::InPlayArea(glm::vec2 screenPoint) const {
    const engine::ScreenInfo& screen = world().screen();
    return board::InPlayArea(screenPoint, static_cast<float>(screen.width), static_cast<float>(screen.height),
                             isHDDevice);
}

bool KTInputManager::Allowed(const char* preference) const {
    GameDirector* hub = GameDirector::Instance(world());
    // A preference that was never stored counts as on, and so does a missing hub.
    return !hub || hub->Preferences().GetInt(preference, 1) == 1;
}

// Any collider under the point refuses the gesture, pieces included, so a finger on a piece does
// not also move the board.
bool KTInputManager::GetPinchZoomAndDragPermission(glm::vec2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return false;
    const bool empty = !engine::Raycast(world(), camera->screenPointToRay(screenPoint), engine::kUnlimited,
                                        engine::LayerMask::all());
    return empty && InPlayArea(screenPoint);
}

// --- Pan. ---

void KTInputManager::OnScreenDragBegin(const engine::gesture::ScreenDragBegin& e) {
    // Asked once, at the starting point. Later moves may cross pieces without stopping the pan.
    canDrag = GetPinchZoomAndDragPermission(e.start) && Allowed(kPanPreference);
}

void KTInputManager::OnScreenDragMove(const engine::gesture::ScreenDragMove& e) {
    // A permitted pinch takes precedence over the pan. Leaving the play area only skips moves:
    // canDrag stays set, and the pan goes on when the finger returns.
    if (!canDrag || canPinch || !InPlayArea(e.position)) return;
    if (!(world().screen() == rulesScreen_)) RefreshRules();
    SetView(Scale(), rules_.RubberBandMove(Scale(), Position(), ViewMove(e.delta)));
}

void KTInputManager::OnScreenDragEnd(const engine::gesture::ScreenDragEnd& /*e*/) {
    canDrag = false;
}

// --- Pinch. ---

bool KTInputManager::WheelZoomPermission(glm::vec2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return false;
    const auto hits = engine::RaycastAll(world(), camera->screenPointToRay(screenPoint), engine::kUnlimited,
                                         engine::LayerMask::all());
    // With no hits all_of is true, so empty board passes as well; a single hit without a Tile
    // refuses the zoom.
    const bool onlyPieces = std::all_of(
        hits.begin(), hits.end(), [](const engine::RaycastHit& hit) { return hit.object->get<Tile>(); });
    return onlyPieces && InPlayArea(screenPoint);
}

void KTInputManager::OnPinchBegin(const engine::gesture::PinchBegin& e) {
    // The wheel holds no piece, so over the pieces it zooms as over empty board; anything else
    // under it (the tray, a control, a cover) still keeps the board still.
    const bool permitted =
        e.wheel ? WheelZoomPermission(e.first)
                : GetPinchZoomAndDragPermission(e.first) && GetPinchZoomAndDragPermission(e.second);
    canPinch = permitted && Allowed(kZoomPreference);
}

void KTInputManager::OnPinchMove(const engine::gesture::PinchMove& e) {
    if (const engine::Camera* camera = engine::Camera::main(world())) {
        auto first =
            engine::Raycast(world(), camera->screenPointToRay(e.first), engine::kUnlimited, ~ignoreLayers);
        auto second =
            engine::Raycast(world(), camera->screenPointToRay(e.second), engine::kUnlimited, ~ignoreLayers);
        // A preview window is served before canPinch is looked at, so it can zoom where the board
        // may not. Both fingers must be on a preview window, and the first finger's window gets
        // the pinch.
        if (first && second) {
            auto* window = first->object->get<IKTPreviewWindow>();
            if (window && second->object->get<IKTPreviewWindow>()) {
                window->OnPinchMove(e.first, e.second, e.delta);
                return;
            }
        }
    }
    if (!canPinch || !InPlayArea(e.first) || !InPlayArea(e.second)) return;
    // Reached only by a pinch that really zooms the board, so a refused one leaves the tutorial
    // running.
    if (Board* board = BoardInScene())
        if (IKTPuzzleHost* host = board->Host()) host->EndTutorial();
    if (!(world().screen() == rulesScreen_)) RefreshRules();
    // The board zooms about the point midway between the fingers: (400, 300) and (600, 500) give
    // (500, 400).
    ZoomCanvasContainer((e.first + e.second) * 0.5f,
                        board::ViewRules::PinchDelta(e.delta, static_cast<float>(world().screen().height)));
}

void KTInputManager::OnPinchEnd(const engine::gesture::PinchEnd& /*e*/) {
    canPinch = false;
}

// Both the pinch and the zoom spring come through here. The pivot and the centre are screen
// points, turned into view space before the rules see them.
void KTInputManager::ZoomCanvasContainer(glm::vec2 screenPivot, float delta) {
    const engine::ScreenInfo& screen = world().screen();
    const float strip = board::PinchStripWidth(isHDDevice);
    // The centre of the area beside the tray strip, not of the screen: 2048 pixels with a strip of
    // 248 give x = 900.
    const glm::vec2 centre{(static_cast<float>(screen.width) - strip) / 2,
                           static_cast<float>(screen.height) / 2};
    // Set on each step because RefreshRules replaces rules_ and would drop these limits.
    rules_.maxScale = MAXSCALE;
    rules_.minScale = MIN_SCALE;
    const board::ViewRules::ZoomStep step =
        rules_.Zoom(Scale(), Position(), delta, ViewPoint(screenPivot), ViewPoint(centre));
    scale_factor = step.scaleFactor;
    // Kept in world space so that the spring after the gesture can zoom about the same point.
    if (const engine::Camera* camera = engine::Camera::main(world()))
        midPoint = camera->screenToWorldPoint(screenPivot.x, screenPivot.y, 0);
    SetView(step.scale, step.position);
}

// --- Springs and the fit. ---

void KTInputManager::OnAnyFingerUp(const engine::gesture::AnyFingerUp& /*e*/) {
    // One lifted finger ends both gestures, even if another is still down.
    canDrag = false;
    canPinch = false;
    // A spring would move the same containers as the fit that is under way.
    if (isFittingToScreen) return;
    if (Board* board = BoardInScene())
        if (IKTPuzzleHost* host = board->Host())
            if (host->BoardStartAnimationRunning()) return;
    const board::ViewRules::Spring spring = rules_.SpringToZoomEdge(Scale());
    startRoutine(&KTInputManager::ZoomSpringAnimation, spring.targetScale, spring.seconds);
}

// Brings the scale to its target over the given time, then lets SpringToEdge correct the position.
// Only one runs at a time; a second call ends at once and leaves the first to finish.
engine::Routine KTInputManager::ZoomSpringAnimation(float targetScale, float seconds) {
    if (isZooming) co_return;
    const float start = Scale();
    glm::vec2 pivot{0, 0};
    if (const engine::Camera* camera = engine::Camera::main(world())) {
        const glm::vec3 p = camera->worldToScreenPoint(midPoint);
        pivot = {p.x, p.y};
    }
    // Nothing to animate in the scale, but the position may still be out of bounds.
    if (start == targetScale || seconds <= 0) {
        SpringToEdge();
        co_return;
    }
    isZooming = true;
    float elapsed = 0;
    for (;;) {
        co_await nextFrame();
        const float frame = world().time().deltaTime;
        // The frame that would reach the end is left to the closing step. With 0.1 seconds and
        // frames of 0.03, three frames are animated and the fourth leaves the loop.
        if (elapsed + frame >= seconds) break;
        elapsed += frame;
        ZoomCanvasContainer(pivot, board::ViewRules::SpringFrameDelta(start, targetScale, frame, seconds));
    }
    // Asks for exactly what is still missing, so rounding in the single frames does not add up in
    // the final scale.
    ZoomCanvasContainer(pivot, targetScale - Scale());
    isZooming = false;
    SpringToEdge();
}

// Must follow the zoom, since the edge is worked out for the current scale.
void KTInputManager::SpringToEdge() {
    const board::ViewRules::EdgeSpring spring = rules_.SpringToEdge(Scale(), Position());
    if (spring.seconds <= 0) return;
    const glm::vec3 border{spring.target.x, spring.target.y, 0};
    if (engine::Object* o = BorderCanvasContainer.get())
        engine::tween(*o).moveLocal(border, spring.seconds).ease(engine::Ease::OutCubic);
    // SetView is not used during this tween, so each follower gets its own target. Equal time and
    // easing keep the containers together on the way.
    if (engine::Object* o = GameplayCanvasContainer.get()) {
        const glm::vec2 g = rules_.GameplayPosition(spring.target);
        engine::tween(*o).moveLocal({g.x, g.y, 0}, spring.seconds).ease(engine::Ease::OutCubic);
    }
    if (engine::Object* o = BackgroundCanvasContainer.get()) {
        const glm::vec2 b = rules_.BackgroundPosition(spring.target);
        engine::tween(*o).moveLocal({b.x, b.y, 0}, spring.seconds).ease(engine::Ease::OutCubic);
    }
}

void KTInputManager::KeepClearOf(std::vector<board::ViewRect> controls) {
    controls_ = std::move(controls);
    // The layout may ask before this component has woken: the device class is read here too.
    isHDDevice = IsHighResolution(world());
    RefreshRules();
    // The view jumps home without a tween, because the home scale and position may just have
    // changed with the controls.
    SetView(rules_.homeScale, rules_.HomePosition());
}

// Animates to the same home view that KeepClearOf sets at once. Further calls are ignored until
// FittedToScreen clears the flag.
void KTInputManager::FitToScreen() {
    if (isFittingToScreen) return;
    isFittingToScreen = true;
    // Must come before the home values are read, or they would belong to the former screen size.
    if (!(world().screen() == rulesScreen_)) RefreshRules();
    const float seconds = board::FitSeconds(world().time().unscaledDeltaTime);
    const float scale = rules_.homeScale;
    const glm::vec2 home = rules_.HomePosition();
    const glm::vec2 gameplay = rules_.GameplayPosition(home);
    const glm::vec2 backgroundAt = rules_.BackgroundPosition(home);
    const float backgroundScale = board::ViewRules::BackgroundScale(scale);
    if (engine::Object* o = BorderCanvasContainer.get()) {
        engine::tween(*o).moveLocal({home.x, home.y, 0}, seconds).ease(engine::Ease::OutQuad);
        engine::tween(*o)
            .scale({scale, scale, o->transform().localScale().z}, seconds)
            .ease(engine::Ease::OutQuad);
    }
    if (engine::Object* o = GameplayCanvasContainer.get()) {
        engine::tween(*o).moveLocal({gameplay.x, gameplay.y, 0}, seconds).ease(engine::Ease::OutQuad);
        engine::tween(*o)
            .scale({scale, scale, o->transform().localScale().z}, seconds)
            .ease(engine::Ease::OutQuad);
    }
    if (engine::Object* o = BackgroundCanvasContainer.get()) {
        engine::tween(*o).moveLocal({backgroundAt.x, backgroundAt.y, 0}, seconds).ease(engine::Ease::OutQuad);
        // One of the tweens carries the callback, which is enough as they all last equally long.
        engine::tween(*o)
            .scale({backgroundScale, backgroundScale, o->transform().localScale().z}, seconds)
            .ease(engine::Ease::OutQuad)
            .then(this, &KTInputManager::FittedToScreen);
    } else {
        // Without a background there is no tween to report the end, so a timer of the same length
        // clears the flag.
        invoke(&KTInputManager::FittedToScreen, seconds);
    }
}

// From here on a lifted finger may start springs again and a new fit is accepted.
void KTInputManager::FittedToScreen() {
    isFittingToScreen = false;
}
