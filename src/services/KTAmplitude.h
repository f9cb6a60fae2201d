#pragma once
// KTAmplitude: every analytics event of the game, one static function per event. Callers pass
// plain values and never wait; nothing comes back. An event goes to the product-analytics client
// and to the engine's analytics; the diagnostics events, written in square brackets, to the
// product-analytics client alone. The component holds the two clients for its run and sets the
// player's identity on both after a sign-up or log-in.
//
// The functions take the run's World and do nothing when the run has no KTAmplitude (a test of
// something else).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "platform/Json.h"

namespace engine {
class World;
}
namespace platform {
class Clock;
class DataDir;
}  // namespace platform

class KTAnalyticsClient;

class KTAmplitude : public engine::Component {
  public:
    // The folder and the clock must outlive the component. platformWord: "Android".
    KTAmplitude(const platform::DataDir& dir, const platform::Clock& clock, std::string platformWord);
    ~KTAmplitude() override;

    static void GameLaunchedEvent(engine::World& world);
    static void RateusTapEvent(engine::World& world);
    static void PuzzleStartEvent(engine::World& world, std::string_view packageName,
                                 std::string_view imageName, std::string_view puzzlePieces, bool rotation);
    static void PuzzleCompletedEvent(engine::World& world, std::string_view packageName,
                                     std::string_view imageName, std::string_view puzzlePieces,
                                     bool rotation);
    static void PushNotificationPackSelected(engine::World& world, std::string_view packageName);
    static void FacebookConnectEvent(engine::World& world);
    static void ShopOpenedEvent(engine::World& world);
    static void ReviewPopupShown(engine::World& world);
    static void ReviewPopupOKButtonTap(engine::World& world);
    static void ReviewPopupLaterButtonTap(engine::World& world);
    static void PackSelectedEvent(engine::World& world, std::string_view packageName,
                                  std::string_view sourceScreen, std::string_view screenElement,
                                  bool recommendationsShown);
    static void RecommendationsAppear(engine::World& world, std::string_view packageName);
    static void PremiumImageCompletePackSelected(engine::World& world, std::string_view packageName);
    static void OwnedPacksTap(engine::World& world);
    static void InProgressPacksTap(engine::World& world);
    static void OfferPopupCloseTap(engine::World& world);
    static void OfferPopupSubcategoryTap(engine::World& world);
    static void ShowOfferPopup(engine::World& world, std::string_view packId);
    static void FeaturedPackTap(engine::World& world, std::string_view packageName);
    static void SearchForKeywords(engine::World& world, std::string_view keywords, int resultantPacks);
    static void KTIOSWrapperTestEvent(engine::World& world, std::string_view eventType,
                                      std::string_view source, std::string_view destination,
                                      std::string_view platform, std::string_view additionalInformation);
    static void KTParseSaveAsyncFailedEvent(engine::World& world, std::string_view place,
                                            std::string_view message);
    // The type is the caller's note to itself: it is not sent.
    static void DebugMessage(engine::World& world, std::string_view debugMessageType,
                             std::string_view message, std::string_view param);
    static void PiecesCount(engine::World& world, std::string_view text);

    // The player's backend object id, with the user properties "Platform" and "UserId".
    static void SetUserId(engine::World& world, std::string_view id);

    KTAnalyticsClient& Product() { return *product_; }
    KTAnalyticsClient& Engine() { return *engine_; }

  protected:
    void awake() override;
    void onPause(bool paused) override;

  private:
    enum class To { Both, ProductOnly };
    static void Send(engine::World& world, std::string_view name, const platform::Json& properties, To to);

    std::string platformWord_;
    std::unique_ptr<KTAnalyticsClient> product_;
    std::unique_ptr<KTAnalyticsClient> engine_;
};
