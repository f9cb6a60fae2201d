#pragma once
// KTRawJSONRequest: a raw request whose reply is the backend's envelope,
// {"result": {"status": 2000, "data": {...}}}. Every failure becomes the envelope with status 4000
// (a failed request, an empty reply, text that is no JSON, and an envelope without its "result"
// object), so receivers handle success and failure in one place. The receiver is a component's
// method; it is not called once that component has gone.
#include <functional>

#include "catalogue/KTRawRequest.h"
#include "engine/core/Lifetime.h"
#include "platform/Json.h"

namespace KTNetworkPlugin {

inline constexpr int kStatusSuccess = 2000;
inline constexpr int kStatusFailed = 4000;

class KTRawJSONRequest : public KTRawRequest {
  public:
    using KTRawRequest::KTRawRequest;

    template <class T, class C>
    void SetCallBack(T* receiver, void (C::*callback)(const platform::Json&)) {
        static_assert(engine::HasLifetime<T> && std::is_base_of_v<C, T>);
        receiverAlive_ = receiver->lifetime().token();
        callback_ = [receiver, callback](const platform::Json& reply) { (receiver->*callback)(reply); };
    }
    // The request's object goes once the reply has been handed over.
    void SetDestroyWhenAnswered(bool on) { destroyWhenAnswered_ = on; }

    // The envelope of a failed request.
    static platform::Json FailedEnvelope();
    // The reply text read as an envelope; the failed one when it is not one.
    static platform::Json ReadEnvelope(const std::string& text);

  protected:
    void OnRequestResponseWithSuccess(const std::string& response) override;
    void OnRequestFailedWithErrorCode(const std::string& error, const std::string& response) override;

  private:
    void Deliver(const platform::Json& reply);

    engine::Lifetime::Token receiverAlive_;
    std::function<void(const platform::Json&)> callback_;
    bool destroyWhenAnswered_ = false;
};

}  // namespace KTNetworkPlugin
