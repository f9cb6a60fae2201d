#include "catalogue/KTUserStateModel.h"

#include <gtest/gtest.h>

#include "catalogue/KTUserModel.h"
#include "platform/JsonWriter.h"

using namespace KTDataModel;
using platform::Json;

namespace {

// The player's row as the backend sends it, with its "UserState" row included.
std::shared_ptr<BackendRow> Player(Json state = nullptr) {
    Json rest = {{"objectId", "u1"}, {"username", "Ab3dE9"}, {"displayName", "Player0427"}};
    if (!state.is_null()) rest["userState"] = state;
    return BackendRow::FromRest(rest, "_User");
}

Json StateRow(std::string purchaseState) {
    return {{"__type", "Object"},
            {"className", "UserState"},
            {"objectId", "s1"},
            {"purchaseState", purchaseState}};
}

std::vector<std::string> Ids(const KTUserStateModel& model) {
    std::vector<std::string> ids;
    for (const auto& e : model.PurchaseState()) ids.push_back(e.categoryID);
    return ids;
}

TEST(PackList, GettingAPackWritesBothCopiesInTheSavedLayout) {
    auto player = Player(StateRow(
        R"({"purchaseStateArray":[ {"categoryID":"p1", "isForcedownload":"true"}, {"categoryID":"p2", "isForcedownload":"false"} ]})"));
    KTUserModel user(player);
    EXPECT_EQ(user.Id(), "u1");
    EXPECT_EQ(user.UserName(), "Ab3dE9");
    EXPECT_EQ(user.DisplayName(), "Player0427");
    EXPECT_EQ(user.FBProfilePhoto(), std::nullopt);

    KTUserStateModel& list = user.UserStateModel();
    EXPECT_EQ(list.Id(), "s1");
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(list.IsForceDownload("p1"));
    EXPECT_FALSE(list.IsForceDownload("p2"));
    EXPECT_TRUE(list.IsSubcategoryExistInState("p2"));
    EXPECT_FALSE(list.IsSubcategoryExistInState("P2"));

    list.SetPurchaseItemInState("p3", true);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"p1", "p2", "p3"}));
    const std::string entries =
        R"([ {"categoryID":"p1", "isForcedownload":"true"}, {"categoryID":"p2", "isForcedownload":"false"}, )"
        R"({"categoryID":"p3", "isForcedownload":"false"} ])";
    EXPECT_EQ(*list.UserState()->Text("purchaseState"), R"({"purchaseStateArray":)" + entries + "}");
    EXPECT_EQ(*player->Text("stateJSON"), R"({"id":"s1", "purchaseData":)" + entries + "}");
    EXPECT_EQ(player->Pointer("userState"), list.UserState());

    // The same pack again changes nothing and writes nothing.
    player->SetText("stateJSON", "untouched");
    list.SetPurchaseItemInState("p3", true);
    EXPECT_EQ(list.PurchaseState().size(), 3u);
    EXPECT_EQ(*player->Text("stateJSON"), "untouched");

    // A pack added without saving leaves both stored copies as they were.
    list.SetPurchaseItemInState("p4", false);
    EXPECT_EQ(*player->Text("stateJSON"), "untouched");
    EXPECT_EQ(list.UserState()->Text("purchaseState")->find("p4"), std::string::npos);
}

TEST(PackList, EmptyOrUnreadableStoredTextsGiveAnEmptyList) {
    for (std::string stored : {"", R"({"purchaseStateArray": []})", "{}", "not json", R"(["p1"])"}) {
        KTUserModel user(Player(StateRow(stored)));
        EXPECT_TRUE(user.UserStateModel().PurchaseState().empty()) << stored;
        EXPECT_FALSE(user.UserStateModel().HasSubscriptionOrPurchases());
    }
    KTUserStateModel missing(BackendRow::FromRest({{"objectId", "s9"}}, "UserState"));
    EXPECT_TRUE(missing.PurchaseState().empty());
    EXPECT_EQ(missing.Id(), "s9");

    // A player whose row points to no state row still gets a list, which saves its own copy.
    auto lonely = Player();
    KTUserModel user(lonely);
    user.UserStateModel().SetPurchaseItemInState("p1", true);
    EXPECT_EQ(*lonely->Text("stateJSON"),
              R"({"id":"", "purchaseData":[ {"categoryID":"p1", "isForcedownload":"false"} ]})");
}

// A state row whose list does not read would be saved back empty at the next pack got, losing
// every pack: the player's own copy serves instead.
TEST(PackList, AnUnreadableStateRowListTakesThePlayersCopy) {
    for (std::string stored : {"not json", R"(["p1"])", R"({"purchaseStateArray": 5})",
                               R"({"purchaseStateArray": {"categoryID": "p9"}})"}) {
        auto player = Player(StateRow(stored));
        player->SetText("stateJSON",
                        R"({"id":"s1", "purchaseData":[ {"categoryID":"p2", "isForcedownload":"true"}, )"
                        R"({"categoryID":"p1", "isForcedownload":"false"} ]})");
        KTUserModel user(player);
        EXPECT_EQ(Ids(user.UserStateModel()), (std::vector<std::string>{"p2", "p1"})) << stored;
        EXPECT_TRUE(user.UserStateModel().IsForceDownload("p2")) << stored;
        user.UserStateModel().SetPurchaseItemInState("p3", true);
        EXPECT_NE(player->Text("stateJSON")->find("p2"), std::string::npos) << stored;
    }
}

TEST(PackList, ThePlayerRowCopyReadsBackAndLinksWhenAsked) {
    // An empty list is written without "purchaseData" and reads back empty.
    KTUserStateModel empty(Json::object(), nullptr);
    EXPECT_EQ(platform::json::WriteSaved(empty.ToJsonNode()), R"({"id":""})");
    EXPECT_TRUE(KTUserStateModel(empty.ToJsonNode(), nullptr).PurchaseState().empty());

    auto stored = KTUserStateModel::FromStateJson(
        R"({"id":"s1", "purchaseData":[ {"categoryID":"p2", "isForcedownload":"true"}, {"categoryID":"p1"} ]})",
        nullptr);
    EXPECT_EQ(stored.Id(), "s1");
    EXPECT_EQ(Ids(stored), (std::vector<std::string>{"p2", "p1"}));
    EXPECT_TRUE(stored.IsForceDownload("p2"));
    EXPECT_EQ(stored.UserState(), nullptr);
    EXPECT_TRUE(KTUserStateModel::FromStateJson("garbage", nullptr).PurchaseState().empty());

    // With the link flag, a missing document still gives a list tied to the player's state row,
    // so a later save writes both copies.
    auto player = Player(StateRow("old text"));
    auto linked = KTUserStateModel::FromStateJson("", player);
    ASSERT_NE(linked.UserState(), nullptr);
    EXPECT_EQ(linked.UserState()->ObjectId(), "s1");
    EXPECT_EQ(*linked.UserState()->Text("purchaseState"), R"({"purchaseStateArray":[  ]})");
    linked.SetPurchaseItemInState("p5", true);
    EXPECT_NE(linked.UserState()->Text("purchaseState")->find("p5"), std::string::npos);
    EXPECT_NE(player->Text("stateJSON")->find("p5"), std::string::npos);

    // Replacing the list writes both copies too.
    linked.SetPurchaseState({{"q1", true}});
    EXPECT_EQ(*player->Text("stateJSON"),
              R"({"id":"", "purchaseData":[ {"categoryID":"q1", "isForcedownload":"true"} ]})");
}

}  // namespace
