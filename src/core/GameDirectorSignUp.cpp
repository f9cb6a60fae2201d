// The hub's sign-up of a missing player: started by a heartbeat reply once the menu has been
// shown and there is still no player model.
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTPlayerAccounts.h"
#include "core/KTPlayerRows.h"
#include "engine/core/World.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "services/KTAmplitude.h"

void GameDirector::CreateUser() {
    // Heartbeat replies can come while a sign-up is still waiting; a second routine would create a
    // second account.
    if (isRoutineRunning(signUp_)) return;
    signUp_ = startRoutine(&GameDirector::CreateUserRoutine);
}

engine::Routine GameDirector::CreateUserRoutine() {
    KTNetworkPlugin::KTNetworkController* network = Network();
    platform::backend::ParseClient* backend = network ? network->Backend() : nullptr;
    // Ends without a network controller or backend, and also when the backend already has a
    // signed-in user.
    if (!backend || backend->CurrentUser().IsValid()) co_return;

    platform::backend::ParseUser user =
        KTPlayerAccounts::NewAccount(world().random(), Constants().DEFAULT_PASSWORD);
    platform::backend::ParseObject state(KTPlayerRows::kUserStateClass);
    // The state row is saved before the account because the user row refers to it below. If this
    // save fails, no account is signed up.
    auto saving = backend->Save(state);
    while (!saving.IsDone()) co_await nextFrame();
    if (!saving.IsCompleted()) {
        spdlog::warn("sign-up: the UserState row was not saved: {}", saving.Error().message);
        co_return;
    }
    user.Set(KTPlayerRows::kUserStateColumn, state);
    user.Set(KTPlayerRows::kDisplayNameColumn, KTPlayerAccounts::NewDisplayName(world().random()));
    auto signingUp = backend->SignUp(user);
    while (!signingUp.IsDone()) co_await nextFrame();
    if (!signingUp.IsCompleted()) {
        // A later heartbeat starts this again while there is no player model.
        spdlog::warn("sign-up failed: {}", signingUp.Error().message);
        co_return;
    }
    platform::backend::ParseUser player = backend->CurrentUser();
    // The player model is set only after both requests succeeded, since its absence is what lets a
    // heartbeat try again. It must also exist before the next step, which writes its state as JSON
    // into the player's row.
    UserModel = std::make_shared<KTDataModel::KTUserModel>(KTPlayerRows::PlayerRow(player, state));
    player.Set(KTPlayerRows::kStateJsonColumn,
               platform::json::WriteSaved(UserModel->UserStateModel().ToJsonNode()));
    // The routine does not wait for this save, so the steps below run whatever comes of it.
    backend->Save(player);
    network->isConnected = true;
    KTAmplitude::SetUserId(world(), player.ObjectId());
}
