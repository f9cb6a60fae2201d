// A pack being got and installed, killed at random moments: the child gets the pack (its player
// files are saved), the archives arrive and it unpacks them into place, dying at a seeded disk
// call. At the next start no half pack counts as downloaded, an earlier copy of the pack is whole
// and in place unless the new one is, nothing of the unpack is left over, and the same pack then
// downloads and installs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/UtilityStorage.h"
#include "platform/ZipWriter.h"
#include "shop/download/DownloadFixture.h"
#include "support/KillAtRandom.h"

namespace {

using download_testing::kBirds;
using State = KTStoreKitHandler::State;
using Files = std::map<std::string, std::string>;

constexpr int kKillsInTheSuite = 30;
constexpr int kPicturesInThePack = 3;
constexpr const char* kPack = "Birds";

Files PackFiles(const std::string& copy) {
    Files files;
    for (const char* folder : {"images", "thumb_c"}) {
        for (int n = 1; n <= kPicturesInThePack; ++n)
            files[std::string(folder) + "/" + std::to_string(n) + ".jpg"] =
                copy + " " + folder + " " + std::to_string(n);
    }
    return files;
}

class KilledWhileInstalling : public download_testing::DownloadFixture {
  protected:
    const platform::DataDir& Dir() { return game.dir(); }

    // The pack folder as it is before the get: empty, or holding an earlier copy.
    void Prepare(bool earlier) {
        ASSERT_TRUE(Dir().RemoveTree(kPack));
        ASSERT_TRUE(Dir().MakeFolders(kPack));
        if (earlier) {
            for (const auto& [name, content] : PackFiles("earlier")) {
                ASSERT_TRUE(Dir().MakeFolders(std::string(kPack) + "/" + name.substr(0, name.find('/'))));
                ASSERT_TRUE(Dir().WriteFile(std::string(kPack) + "/" + name, content));
            }
        }
        LeaveArchives();
    }

    // The archives as the downloader leaves them.
    void LeaveArchives() {
        const Files fresh = PackFiles("new");
        for (auto [archive, folder] : {std::pair{KTStoreKitHandler::kImagesArchive, "images"},
                                       std::pair{KTStoreKitHandler::kThumbsArchive, "thumb_c"}}) {
            auto zip = platform::ZipWriter::Create(Dir().Root() / kPack / archive);
            ASSERT_TRUE(zip);
            for (const auto& [name, content] : fresh) {
                if (name.starts_with(folder)) {
                    ASSERT_TRUE(zip->AddBytes(name, content));
                }
            }
            ASSERT_TRUE(zip->Finish());
        }
    }

    // What the child does: get the pack, let both archives arrive, and unpack.
    testing_support::ChildWork Install() {
        return [this](const testing_support::ChildReport& report) {
            Queue().RewardFreePack(Record(kBirds));
            Reply("UpdateImageProgress", "1.0000");
            Reply("UpdateThumbProgress", "1.0000");
            Reply("DownloadImagesComplete", "false");
            Reply("DownloadThumbsComplete", "false");
            Poll();
            Poll();
            if (Queue().CurrentState() == State::Complete) report.Finished(1);
        };
    }

    // The pictures the pack folder holds, by relative name.
    Files Installed() {
        Files files;
        for (const char* folder : {"images", "thumb_c"}) {
            const std::string path = std::string(kPack) + "/" + folder;
            auto entries = Dir().List(path);
            if (!entries) continue;
            for (const auto& entry : *entries)
                files[std::string(folder) + "/" + entry.name] =
                    Dir().ReadText(path + "/" + entry.name).valueOr("?");
        }
        return files;
    }
};

TEST_F(KilledWhileInstalling, NoHalfPackCountsAsDownloadedAndAnEarlierCopyStaysWhole) {
    const auto schedule = testing_support::ScheduleFromEnvironment(kKillsInTheSuite);
    std::int64_t calls = 0;
    for (bool earlier : {false, true}) {
        Prepare(earlier);
        calls = std::max(calls, testing_support::CountDiskCalls(Install()));
        EXPECT_EQ(Installed(), PackFiles("new")) << "unkilled, the new copy is in place";
    }
    ASSERT_GT(calls, 0);
    testing_support::KillMoments moments(schedule.seed, calls);
    for (int kill = 0; kill < schedule.count; ++kill) {
        const bool earlier = kill % 2 == 1;
        const std::int64_t dieAt = moments.NextCall();
        SCOPED_TRACE(schedule.Describe() + ", kill " + std::to_string(kill) + " at disk call " +
                     std::to_string(dieAt) + " of " + std::to_string(calls) +
                     (earlier ? ", over an earlier copy" : ", a first install"));
        Prepare(earlier);
        const auto end = testing_support::RunInChild(dieAt, moments.NextPartSeed(), Install());
        ASSERT_TRUE(end.killed || end.exitedWell);
        const bool finished = !end.finished.empty();

        // The next start.
        Dir().SweepTemporaries();
        Utility::RecoverUnfinishedUnpacks(Dir());
        const bool downloaded = Utility::IsDownloaded(Dir(), *Record(kBirds));
        const Files installed = Installed();
        if (finished) {
            EXPECT_EQ(installed, PackFiles("new"));
        } else if (earlier) {
            EXPECT_TRUE(installed == PackFiles("earlier") || installed == PackFiles("new"));
        } else if (downloaded) {
            EXPECT_EQ(installed, PackFiles("new")) << "a pack that counts is the whole pack";
        }
        EXPECT_EQ(downloaded, finished || earlier || installed == PackFiles("new"));
        EXPECT_FALSE(Dir().FolderExists(std::string(kPack) + "/" + std::string(Utility::kPackUnpackFolder)));
        EXPECT_FALSE(
            Dir().FolderExists(std::string(kPack) + "/" + std::string(Utility::kPackUnpackFinished)));

        // And the pack downloads again over whatever the kill left.
        LeaveArchives();
        const auto again = testing_support::RunInChild(0, 0, Install());
        EXPECT_TRUE(again.exitedWell && !again.finished.empty()) << "the next download installs";
        EXPECT_EQ(Installed(), PackFiles("new"));
    }
}

}  // namespace
