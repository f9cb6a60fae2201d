/*
 * Builds a fresh world with one object for the requested tool, hands the job its services and
 * steps frames until the job ends or the loop gives up on it. In each frame the world moves first,
 * then the backend client, and only then is the job's state looked at. The outcome becomes the
 * exit code, and a stop is logged with its reason.
 */
#include "devtools/ToolRunner.h"

#include <chrono>
#include <thread>

#include "devtools/AmazonS3Test.h"
#include "devtools/KTAppCatDumpScript.h"
#include "devtools/KTAppCatSubDumpScript.h"
#include "devtools/KTMetaPostNew1.h"
#include "devtools/KTPackItemDumpScript.h"
#include "devtools/KTPackItemPremiumDumpScript.h"
#include "devtools/ParseTest.h"
#include "devtools/PostImageTagsToParse.h"
#include "devtools/PostSubcategoryTagsToParse.h"
#include "engine/core/World.h"
#include "platform/Log.h"

namespace devtools {

namespace {

// Between two frames of a real-time run: short enough that the tool keeps pace with the network.
constexpr auto kIdleBetweenFrames = std::chrono::milliseconds(5);

// The component belongs to the scene, so the reference, and the job pointer BuildScene makes of
// it, hold only as long as the world in RunTool.
template <class T>
T& Place(engine::Scene& scene, const char* name) {
    return scene.createObject(name).add<T>();
}

// The developer scene's one object, with the scene's values set as a developer sets them.
DevToolJob* BuildScene(engine::Scene& scene, const ToolRequest& request) {
    // The values are set before the first frame is stepped, so the job's frames see the request's
    // values and not the component's defaults.
    const std::string& name = request.tool;
    if (name == tool::kPublish) {
        auto& publisher = Place<KTMetaPostNew1>(scene, "KTMetaPostNew1");
        publisher.applicationId = request.applicationId;
        return &publisher;
    }
    if (name == tool::kLinkCategories) return &Place<KTAppCatDumpScript>(scene, "KTAppCatDumpScript");
    if (name == tool::kLinkPacks) return &Place<KTAppCatSubDumpScript>(scene, "KTAppCatSubDumpScript");
    if (name == tool::kLinkPictures) return &Place<KTPackItemDumpScript>(scene, "KTPackItemDumpScript");
    if (name == tool::kLinkPremiumPictures)
        return &Place<KTPackItemPremiumDumpScript>(scene, "KTPackItemPremiumDumpScript");
    if (name == tool::kTagPictures) {
        auto& uploader = Place<PostImageTagsToParse>(scene, "PostImageTagsToParse");
        if (!request.sheet.empty()) uploader.TAGS_FILE_PATH = request.sheet;
        // Single-pack mode is the default: "--pack a1" gives true and "a1", "--all-packs" gives
        // false and an empty id, and neither flag gives true with an empty id.
        uploader.uploadSingleSubcategoryTags = !request.allPacks;
        uploader.subcategoryId = request.packId;
        return &uploader;
    }
    if (name == tool::kTagPacks) {
        auto& uploader = Place<PostSubcategoryTagsToParse>(scene, "PostSubcategoryTagsToParse");
        if (!request.sheet.empty()) uploader.TAGS_FILE_PATH = request.sheet;
        return &uploader;
    }
    if (name == tool::kCheckBackend) {
        auto& check = Place<ParseTest>(scene, "ParseTest");
        check.login = request.login;
        check.signUpNewUser = request.newUser;
        return &check;
    }
    if (name == tool::kCheckStorage) {
        auto& check = Place<AmazonS3Test>(scene, "AmazonS3Test");
        if (!request.item.empty()) check.itemName = request.item;
        return &check;
    }
    // Every name in namespace tool is matched above, so a request from ParseToolCommandLine does
    // not get here; one filled in by hand may.
    return nullptr;
}

}  // namespace

int RunTool(const ToolRequest& request, const ToolServices& services, const ToolPacing& pacing) {
    engine::World world(services.seed);
    engine::Scene& scene = world.createScene(request.tool);
    DevToolJob* job = BuildScene(scene, request);
    if (!job) {
        spdlog::error("{} is no developer scene", request.tool);
        return kExitUsage;
    }
    // Before the first step, so that the job has its services when its frames begin.
    job->Use(services);

    const auto begin = std::chrono::steady_clock::now();
    std::uint64_t frames = 0;
    std::string stopReason;
    while (job->Running()) {
        if (pacing.realTime) {
            // stepAt is given the whole time since the start, not the length of one frame, so the
            // time slept or lost in a slow frame is counted.
            world.stepAt(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        } else {
            // Simulated time is free of the wall clock here: 600 frames are 10 seconds of game
            // time, however fast they run.
            world.step(kFrameSeconds);
        }
        // After the world's step, so a request the job made in this frame is moved on in the same
        // frame.
        services.backend->Update();
        ++frames;
        // Asked before the two give-up checks: with maxFrames 100, a job that finishes in frame
        // 100 keeps its own outcome and is not reported as too slow.
        if (!job->Running()) break;
        // Still marked as running but no longer alive: it would never end by itself, and without
        // this check the loop would go on for ever when no frame limit is set.
        if (!job->Alive()) {
            stopReason = "the job ended before it was done (the log above says why)";
            break;
        }
        if (pacing.maxFrames && frames >= pacing.maxFrames) {
            stopReason = "the job did not end within " + std::to_string(frames) + " frames";
            break;
        }
        if (pacing.realTime) std::this_thread::sleep_for(kIdleBetweenFrames);
    }
    if (job->outcome() == DevToolJob::Outcome::Done) {
        spdlog::info("{}: done", request.tool);
        return kExitDone;
    }
    // Filled only when the loop gave up; otherwise the job ended by itself and knows why.
    if (stopReason.empty()) stopReason = job->StopReason();
    spdlog::error("{} stopped: {}", request.tool, stopReason);
    return kExitStopped;
}

}  // namespace devtools
