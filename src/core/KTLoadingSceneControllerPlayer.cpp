// The start-up's player step: a log-in asked for by the developer panel, the remembered player,
// or a new player signed up silently. It always ends by running the next step.
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTHubServices.h"
#include "core/KTLoadingSceneController.h"
#include "core/KTPlayerAccounts.h"
#include "core/KTPlayerRows.h"
#include "core/KTRunContext.h"
#include "engine/core/World.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "services/KTAmplitude.h"

namespace {

using platform::backend::ParseClient;
using platform::backend::ParseObject;
using platform::backend::ParseQuery;
using platform::backend::ParseUser;
using platform::backend::Task;

// The "UserState" row the player's "userState" points to, as a query by its id; an empty task
// (which reads as cancelled) when the player points to none.
Task<std::vector<ParseObject>> QueryUserState(ParseClient& backend, const ParseUser& player) {
    auto pointer = player.GetObject(KTPlayerRows::kUserStateColumn);
    // An empty task here sends CreateUser down its fallback path, as a failed query would.
    if (!pointer || !pointer->IsValid()) return {};
    ParseQuery query(KTPlayerRows::kUserStateClass);
    // An object id names one row of the class, so the result holds at most one, and callers read
    // front() once they know it is not empty.
    query.WhereEqualTo("objectId", pointer->ObjectId());
    return backend.Find(query);
}

}  // namespace

void KTLoadingSceneController::LoadUserState() {
    startRoutine(&KTLoadingSceneController::CreateUser);
}

// Tries three sources of a player in order: the name stored under kChangeUserKey, the backend's
// current user, then a fresh sign-up. Each path that ends calls updateRecommendations and NextStep
// before co_return; a failed sign-up may go round the loop again instead.
engine::Routine KTLoadingSceneController::CreateUser() {
    // These pointers and references are used again after co_await, so what they lead to must
    // outlive waits of many frames.
    KTNetworkPlugin::KTNetworkController* network = director->Network();
    ParseClient& backend = *network->Backend();
    platform::PrefStore& prefs = director->Preferences();
    const std::string& password = director->Constants().DEFAULT_PASSWORD;
    IKTRecommendations* recommendations = director->Recommendations();
    auto updateRecommendations = [recommendations] {
        if (recommendations) recommendations->UpdateRecommendationsOnStart();
    };
    // Settling a player: its state row found, the model built from it, the analytics told, the
    // announcements listed.
    auto settle = [this](ParseUser player, const ParseObject& state) {
        player.Set(KTPlayerRows::kUserStateColumn, state);
        // PlayerRow nests the fetched state in the player's row, so the model is built from both
        // at once.
        director->UserModel =
            std::make_shared<KTDataModel::KTUserModel>(KTPlayerRows::PlayerRow(player, state));
        KTAmplitude::SetUserId(world(), player.ObjectId());
        director->SetOfferPack();
    };

    while (true) {
        // 1. A change of player asked for by the developer panel.
        if (prefs.Has(kChangeUserKey)) {
            std::string name = prefs.GetString(kChangeUserKey);
            // An empty name counts as no request: the log-in is skipped and the key is dropped
            // below.
            if (!name.empty()) {
                auto login = backend.LogIn(name, password);
                while (!login.IsDone()) co_await nextFrame();
                if (login.IsCompleted()) {
                    auto query = QueryUserState(backend, backend.CurrentUser());
                    while (!query.IsDone()) co_await nextFrame();
                    if (query.IsCompleted() && !query.Result().empty())
                        settle(backend.CurrentUser(), query.Result().front());
                    updateRecommendations();
                    NextStep();
                    prefs.Remove(kChangeUserKey);
                    co_return;
                }
                // A failed log-in does not stop the start-up. The key is dropped next, so a later
                // start does not repeat the request, and this run goes on to the remembered player
                // or a new one.
                spdlog::warn("loading: the log-in as \"{}\" failed: {}", name, login.Error().message);
            }
            prefs.Remove(kChangeUserKey);
        }

        // 2. The remembered player.
        if (ParseUser remembered = backend.CurrentUser(); remembered.IsValid()) {
            auto query = QueryUserState(backend, remembered);
            while (!query.IsDone()) co_await nextFrame();
            // Both tests are needed: a player without a pointer gives a task that is not
            // completed, and a completed query may still have found no row, where front() would be
            // undefined.
            if (query.IsCompleted() && !query.Result().empty()) {
                settle(remembered, query.Result().front());
            } else {
                // No state row, or no answer: the account's own copy of the pack list serves.
                auto row = KTPlayerRows::PlayerRow(remembered);
                // No state row is passed to PlayerRow here, so the state is built separately from
                // the stateJSON text, which is an empty string when the player has none.
                auto player = std::make_shared<KTDataModel::KTUserModel>(row);
                player->SetUserStateModel(
                    KTDataModel::KTUserStateModel::FromStateJson(KTPlayerRows::StateJson(remembered), row));
                director->UserModel = std::move(player);
            }
            updateRecommendations();
            NextStep();
            co_return;
        }

        // 3. A new player.
        ParseUser user = KTPlayerAccounts::NewAccount(world().random(), password,
                                                      std::string(KTConstants::APPLICATION_ID));
        ParseObject state(KTPlayerRows::kUserStateClass);
        auto saving = backend.Save(state);
        while (!saving.IsDone()) co_await nextFrame();
        if (!saving.IsCompleted()) {
            spdlog::warn("loading: the UserState row was not saved: {}", saving.Error().message);
            // Without a state row no account is made. The run goes on offline, marked by a false
            // isConnected and a null UserModel.
            network->isConnected = false;
            director->UserModel = nullptr;
            updateRecommendations();
            NextStep();
            co_return;
        }
        user.Set(KTPlayerRows::kUserStateColumn, state);
        user.Set(KTPlayerRows::kDisplayNameColumn, KTPlayerAccounts::NewDisplayName(world().random()));
        auto signingUp = backend.SignUp(user);
        while (!signingUp.IsDone()) co_await nextFrame();
        if (!signingUp.IsCompleted()) {
            spdlog::warn("loading: sign-up failed: {}", signingUp.Error().message);
            // The count rises before the test: with a limit of 3, the first two failures go round
            // again and the third gives up. Each round draws another user name and saves another
            // state row. The count is a member, and this routine does not reset it.
            if (++_signupTries < kSignupAttempts) continue;
            network->isConnected = false;
            director->UserModel = nullptr;
            updateRecommendations();
            NextStep();
            co_return;
        }
        ParseUser player = backend.CurrentUser();
        director->UserModel =
            std::make_shared<KTDataModel::KTUserModel>(KTPlayerRows::PlayerRow(player, state));
        // Writes the model's starting state into the account's stateJSON, the text the
        // remembered-player path falls back on. It needs the finished model, so it takes a second
        // save after the sign-up, and that save is not waited for.
        player.Set(KTPlayerRows::kStateJsonColumn,
                   platform::json::WriteSaved(director->UserModel->UserStateModel().ToJsonNode()));
        backend.Save(player);
        director->SetOfferPack();
        updateRecommendations();
        NextStep();
        KTAmplitude::SetUserId(world(), player.ObjectId());
        co_return;
    }
}
