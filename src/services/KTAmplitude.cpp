/*
 * Sends the game's analytics events through two clients, one for product analytics and one for the
 * engine's. The static event methods each fix an event name and its property keys, then go through
 * Send, which finds the component in the world and logs to one client or both. Player actions go
 * to both, while the diagnostic events at the end go to the product client alone. Session events
 * bypass Send and also reach the product client only. Event names and keys are what the recorded
 * data is grouped by, so renaming one splits its history.
 */
#include "services/KTAmplitude.h"

#include "core/KTRegistry.h"
#include "engine/core/World.h"
#include "services/KTAnalyticsClient.h"

using platform::Json;

namespace {

// The product-analytics client's own events around each period of use.
constexpr std::string_view kSessionStart = "session_start";
constexpr std::string_view kSessionEnd = "session_end";

// Builds a property object from key and value pairs. The elements of an initializer list are
// const, so each value is copied in, and a key given twice keeps the later value.
Json Props(std::initializer_list<std::pair<const char*, Json>> list) {
    Json properties = Json::object();
    for (const auto& [key, value] : list) properties[key] = value;
    return properties;
}

// Makes an owned string out of the view, so the properties do not depend on the caller's buffer
// once they are built.
Json Text(std::string_view s) {
    return Json(std::string(s));
}

// The rotation switch as the events have always carried it.
Json Flag(bool on) {
    // The value is the text "True" or "False", not a JSON boolean; changing the type would make
    // new events differ from those already recorded.
    return Text(on ? "True" : "False");
}

}  // namespace

// Each client gets its own name, "product" or "engine", along with the same data directory and
// clock.
KTAmplitude::KTAmplitude(const platform::DataDir& dir, const platform::Clock& clock, std::string platformWord)
    : platformWord_(std::move(platformWord)),
      product_(std::make_unique<KTAnalyticsClient>(dir, clock, "product")),
      engine_(std::make_unique<KTAnalyticsClient>(dir, clock, "engine")) {}

KTAmplitude::~KTAmplitude() = default;

// The opening session event is logged only when this component's claim to be the one instance
// succeeds, so a second copy does not open another session here.
void KTAmplitude::awake() {
    if (!KTClaimOnlyInstance(*this)) return;
    product_->LogEvent(kSessionStart);
}

// Pausing closes the period of use and resuming opens a new one. A start, a pause and a resume
// therefore log session_start, session_end, session_start.
void KTAmplitude::onPause(bool paused) {
    product_->LogEvent(paused ? kSessionEnd : kSessionStart);
}

// Looks the component up afresh at every call, so callers need only the world and hold no pointer
// to it. With no instance in the world the event is dropped silently: nothing is queued or
// reported, and an event sent before the component exists is lost.
void KTAmplitude::Send(engine::World& world, std::string_view name, const Json& properties, To to) {
    KTAmplitude* self = KTFindInstance<KTAmplitude>(world);
    if (!self) return;
    self->product_->LogEvent(name, properties);
    if (to == To::Both) self->engine_->LogEvent(name, properties);
}

// Both clients receive the id, but only the product client receives the user properties, where the
// id is repeated next to the platform word. As in Send, a world without the component makes this a
// no-op, so an id set too early has to be set again.
void KTAmplitude::SetUserId(engine::World& world, std::string_view id) {
    KTAmplitude* self = KTFindInstance<KTAmplitude>(world);
    if (!self) return;
    self->product_->SetUserProperties(Props({{"Platform", Text(self->platformWord_)}, {"UserId", Text(id)}}));
    self->product_->SetUserId(id);
    self->engine_->SetUserId(id);
}

void KTAmplitude::GameLaunchedEvent(engine::World& world) {
    Send(world, "Game Launched", Json::object(), To::Both);
}

void KTAmplitude::RateusTapEvent(engine::World& world) {
    Send(world, "Rate us Tap", Json::object(), To::Both);
}

void KTAmplitude::PuzzleStartEvent(engine::World& world, std::string_view packageName,
                                   std::string_view imageName, std::string_view puzzlePieces, bool rotation) {
    // Carries the same four keys as "Puzzle Completed", so starts and completions can be compared
    // by pack, image, piece count and rotation. A key changed here has to change there too. The
    // piece count travels as text, as the caller formatted it.
    Send(world, "Puzzle Started",
         Props({{"Package Name", Text(packageName)},
                {"Image Name", Text(imageName)},
                {"Puzzle Pieces", Text(puzzlePieces)},
                {"Rotation", Flag(rotation)}}),
         To::Both);
}

void KTAmplitude::PuzzleCompletedEvent(engine::World& world, std::string_view packageName,
                                       std::string_view imageName, std::string_view puzzlePieces,
                                       bool rotation) {
    Send(world, "Puzzle Completed",
         Props({{"Package Name", Text(packageName)},
                {"Image Name", Text(imageName)},
                {"Puzzle Pieces", Text(puzzlePieces)},
                {"Rotation", Flag(rotation)}}),
         To::Both);
}

void KTAmplitude::PushNotificationPackSelected(engine::World& world, std::string_view packageName) {
    Send(world, "Push Notification Pack Selected", Props({{"Package Name", Text(packageName)}}), To::Both);
}

void KTAmplitude::FacebookConnectEvent(engine::World& world) {
    Send(world, "Facebook Connected", Json::object(), To::Both);
}

void KTAmplitude::ShopOpenedEvent(engine::World& world) {
    Send(world, "Shop Opened", Json::object(), To::Both);
}

void KTAmplitude::ReviewPopupShown(engine::World& world) {
    Send(world, "ReviewPopupShown", Json::object(), To::Both);
}

void KTAmplitude::ReviewPopupOKButtonTap(engine::World& world) {
    Send(world, "ReviewPopupOKButtonTap", Json::object(), To::Both);
}

void KTAmplitude::ReviewPopupLaterButtonTap(engine::World& world) {
    Send(world, "ReviewPopupLaterButtonTap", Json::object(), To::Both);
}

void KTAmplitude::PackSelectedEvent(engine::World& world, std::string_view packageName,
                                    std::string_view sourceScreen, std::string_view screenElement,
                                    bool recommendationsShown) {
    // The screen element is sent under the key "Source Element". Unlike the rotation flag,
    // "Recommendation Shown" is a real JSON boolean.
    Send(world, "Pack Selected",
         Props({{"Package Name", Text(packageName)},
                {"Source Screen", Text(sourceScreen)},
                {"Source Element", Text(screenElement)},
                {"Recommendation Shown", Json(recommendationsShown)}}),
         To::Both);
}

void KTAmplitude::RecommendationsAppear(engine::World& world, std::string_view packageName) {
    Send(world, "Recommendations Appear", Props({{"Package Name", Text(packageName)}}), To::Both);
}

void KTAmplitude::PremiumImageCompletePackSelected(engine::World& world, std::string_view packageName) {
    Send(world, "Premium Image Complete Pack Selected", Props({{"Package Name", Text(packageName)}}),
         To::Both);
}

void KTAmplitude::OwnedPacksTap(engine::World& world) {
    Send(world, "Owned Packs Tap", Json::object(), To::Both);
}

void KTAmplitude::InProgressPacksTap(engine::World& world) {
    Send(world, "In Progress Packs Tap", Json::object(), To::Both);
}

void KTAmplitude::OfferPopupCloseTap(engine::World& world) {
    Send(world, "Offer Popup Close Tap", Json::object(), To::Both);
}

void KTAmplitude::OfferPopupSubcategoryTap(engine::World& world) {
    Send(world, "Offer Popup Subcategory Tap", Json::object(), To::Both);
}

void KTAmplitude::ShowOfferPopup(engine::World& world, std::string_view packId) {
    // The value is the pack's id, although the key is the "Package Name" that other pack events
    // use.
    Send(world, "Show Offer Popup", Props({{"Package Name", Text(packId)}}), To::Both);
}

void KTAmplitude::FeaturedPackTap(engine::World& world, std::string_view packageName) {
    Send(world, "Featured Pack Tap", Props({{"Package Name", Text(packageName)}}), To::Both);
}

void KTAmplitude::SearchForKeywords(engine::World& world, std::string_view keywords, int resultantPacks) {
    // The count is sent as a number, so it can be summed or averaged, and a search that found
    // nothing is still recorded, with 0.
    Send(world, "Searched for Keywords",
         Props({{"Search String", Text(keywords)}, {"Number of Packs Found", Json(resultantPacks)}}),
         To::Both);
}

void KTAmplitude::KTIOSWrapperTestEvent(engine::World& world, std::string_view eventType,
                                        std::string_view source, std::string_view destination,
                                        std::string_view platform, std::string_view additionalInformation) {
    // The event name is fixed whatever the arguments say; the kind of event is told apart by the
    // "Event Type" property.
    Send(world, "[AmazonIssue]Downloading",
         Props({{"Event Type", Text(eventType)},
                {"Source", Text(source)},
                {"Destination", Text(destination)},
                {"Platform", Text(platform)},
                {"Additional information", Text(additionalInformation)}}),
         To::ProductOnly);
}

void KTAmplitude::KTParseSaveAsyncFailedEvent(engine::World& world, std::string_view place,
                                              std::string_view message) {
    Send(world, "[ParseSaveAsyncFailed]", Props({{"Place", Text(place)}, {"Message", Text(message)}}),
         To::ProductOnly);
}

// The message type is accepted but not sent, so events of different types look alike unless the
// message text tells them apart. A caller that needs the type in the data has to put it into the
// message or the parameter.
void KTAmplitude::DebugMessage(engine::World& world, std::string_view /*debugMessageType*/,
                               std::string_view message, std::string_view param) {
    Send(world, "[DebugMessage]", Props({{"Message", Text(message)}, {"Param", Text(param)}}),
         To::ProductOnly);
}

void KTAmplitude::PiecesCount(engine::World& world, std::string_view text) {
    // Uses the same two keys as DebugMessage, but "Message" is the constant "Info" and the
    // caller's text goes under "Param".
    Send(world, "[550Pieces]", Props({{"Message", Text("Info")}, {"Param", Text(text)}}), To::ProductOnly);
}
