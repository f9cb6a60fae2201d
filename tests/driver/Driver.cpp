/*
 * Opens the game without a window and plays it one fixed frame at a time. Start builds the data
 * folder, the lock, the game's run and the engine's frame loop in that order; the destructor
 * closes users before what they use. Finger and key calls push an event into the app's input queue
 * and run frame(), which steps the app and then sets the manual clock from its realtime. press()
 * picks its target from screen(), which reads the frame's draw order, and hands it to tap().
 */
#include "Driver.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "app/BuildInfo.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/SceneDrawer.h"
#include "engine/draw/SceneWalk.h"
#include "engine/draw/Text.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/events/EventSystem.h"
#include "local/LocalService.h"
#include "platform/Log.h"

namespace driver {

namespace fs = std::filesystem;

platform::DateTime DefaultStart() {
    return *platform::DateTime::FromCivil(2031, 3, 5, 12, 0, 0);
}

// Each return of null sets error; the half-built Driver is then destroyed, which closes what was
// opened and removes a folder it made.
std::unique_ptr<Driver> Driver::Start(DriverOptions options, std::string& error) {
    std::unique_ptr<Driver> d(new Driver());
    d->options_ = std::move(options);
    // Set before the run opens, so that the game starts from the asked time and not from the
    // member's default.
    d->clock_.Set(d->options_.start);

    fs::path folder = d->options_.game.dataDir;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "tessora-drive-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X characters, so pattern has to be
        // writable and holds the path afterwards.
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a data folder in " + fs::temp_directory_path().string();
            return nullptr;
        }
        folder = d->ownFolder_ = pattern;
    }
    auto dir = platform::DataDir::Open(folder);
    if (!dir) {
        error = dir.message();
        return nullptr;
    }
    d->dataDir_.emplace(std::move(dir.value()));
    // Lock before sweeping: when the lock is refused, Start ends with the folder's temporary files
    // untouched.
    auto lock = platform::InstanceLock::Acquire(*d->dataDir_);
    if (!lock) {
        error = lock.message();
        return nullptr;
    }
    d->lock_.emplace(std::move(lock.value()));
    d->dataDir_->SweepTemporaries();

    if (!d->options_.widgetGallery) {
        app::GameRunOptions run;
        // Only a settings file asked for by name: a driven run never picks up the machine's own.
        if (d->options_.game.settingsGiven) {
            const auto settings = app::LoadSettings(d->options_.game, app::SystemEnvironment);
            if (!settings.settings) {
                error = settings.error;
                return nullptr;
            }
            auto values = app::ReadSettingsFile(settings.settings->values, settings.settings->file.string());
            if (!values) {
                error = values.message();
                return nullptr;
            }
            run.settings = std::move(*values);
        }
        run.assetDir = app::DefaultAssetDir();
        run.dataDir = &*d->dataDir_;
        // The driver's own clock, which it keeps: the run only looks at it.
        run.clock = std::shared_ptr<const platform::Clock>(std::shared_ptr<void>(), &d->clock_);
        run.links = d->links_;
        run.seed = d->options_.seed;
        run.between = d->options_.between;
        run.device = {"Debian 12", "Android", "Driven " + d->options_.game.device.name};
        auto opened = app::GameRun::Open(std::move(run));
        if (!opened) {
            error = opened.message();
            return nullptr;
        }
        d->run_ = std::move(*opened);
        // Needs run_, and comes before the App opens so that the frame loop starts with the
        // service already offline. The outcome is dropped: a run without a built-in service still
        // starts.
        if (d->options_.offline) (void)d->network(false);
        // As the game's own start: its notification first, later starts' through the channel.
        platform::desktop::PushClient& push = d->run_->Native().Push();
        if (d->options_.game.notification) push.Open(*d->options_.game.notification);
        auto channel = platform::desktop::NotificationChannel::Listen(
            platform::desktop::ChannelPathFor(*d->dataDir_, app::SystemEnvironment("XDG_RUNTIME_DIR")),
            [&push](std::string data) { return push.Open(data); });
        if (channel) {
            d->channel_ = std::move(*channel);
        } else {
            spdlog::warn("later starts cannot hand over notifications: {}", channel.message());
        }
    }

    engine::AppConfig config = app::AppConfigFor(d->options_.game, /*headless=*/true, d->run_.get());
    config.seed = d->options_.seed;
    config.audioDriver = "dummy";  // nobody listens to a driven game
    auto opened = engine::App::Open(std::move(config));
    if (!opened) {
        error = opened.message();
        return nullptr;
    }
    d->app_ = std::move(*opened);
    return d;
}

// After a failed Start some of these are empty, and reset() on them does nothing. The run goes
// before dataDir_, which it points to, and the lock before the folder is deleted.
Driver::~Driver() {
    channel_.reset();
    app_.reset();
    run_.reset();
    lock_.reset();
    dataDir_.reset();
    if (!ownFolder_.empty()) {
        // The error_code overload reports a failed delete in ec instead of throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(ownFolder_, ec);
    }
}

engine::World& Driver::world() {
    return app_->world();
}

Outcome Driver::network(bool on) {
    local::LocalService* service = run_ ? run_->BuiltInService() : nullptr;
    if (!service) return Outcome::Failed("no built-in service answers in this run");
    service->SetOnline(on);
    return {};
}

Outcome Driver::notify(const std::string& additionalData) {
    if (!run_) return Outcome::Failed("no game runs to take a notification");
    if (!run_->Native().Push().Open(additionalData))
        return Outcome::Failed("the notification's data is no JSON object");
    frame();
    return {};
}

void Driver::advanceClock() {
    // Worked out from the total each time, so rounding does not add up: at realtime 0.05 s the
    // clock is 50 ms past the start, where three frames rounded to 17 ms each would make 51.
    const double ms = std::round(app_->world().time().realtime * 1000.0);
    clock_.Set(options_.start.AddMilliseconds(static_cast<std::int64_t>(ms)));
}

void Driver::frame() {
    if (ended()) return;
    // The clock moves after the step, so code inside a step reads the time set at the end of the
    // frame before.
    app_->step(kFrameSeconds);
    advanceClock();
}

void Driver::wait(double seconds) {
    // 0.5 s gives 30 frames; 0.001 s rounds to 0 and is raised to 1; zero or less gives none.
    const int frames = seconds > 0 ? std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds))) : 0;
    for (int i = 0; i < frames && !ended(); ++i) frame();
}

void Driver::down(int finger, glm::vec2 at) {
    // A finger already down is moved instead, and move() puts down an unknown one; the two tests
    // are opposite, so the calls cannot go round in circles.
    if (fingers_.contains(finger)) {
        move(finger, at);
        return;
    }
    fingers_[finger] = at;
    app_->input().Push(engine::PointerDown{finger, at});
    frame();
}

void Driver::move(int finger, glm::vec2 at) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) {
        down(finger, at);
        return;
    }
    it->second = at;
    app_->input().Push(engine::PointerMove{finger, at});
    frame();
}

Outcome Driver::up(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return Outcome::Failed("finger " + std::to_string(finger) + " is not down");
    app_->input().Push(engine::PointerUp{finger, it->second});
    fingers_.erase(it);
    frame();
    return {};
}

// The lowest number not held, so a tap or drag can run beside fingers kept down: with 0 and 2 down
// it is 1.
int Driver::freeFinger() const {
    int finger = 0;
    while (fingers_.contains(finger)) ++finger;
    return finger;
}

void Driver::tap(glm::vec2 at) {
    const int finger = freeFinger();
    down(finger, at);
    (void)up(finger);
}

void Driver::drag(glm::vec2 from, glm::vec2 to, double seconds) {
    const int finger = freeFinger();
    down(finger, from);
    // 0.1 s gives 6 moves, the last at the end point; with the down and the up that makes 8
    // frames. Zero seconds still gives one move, straight to the end.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    for (int i = 1; i <= steps; ++i) move(finger, from + (to - from) * (static_cast<float>(i) / steps));
    (void)up(finger);
}

std::vector<ScreenObject> Driver::screen() {
    std::vector<ScreenObject> out;
    engine::World& w = world();
    const engine::ScreenRect device{0, 0, static_cast<float>(w.screen().width),
                                    static_cast<float>(w.screen().height)};
    const engine::FrameOrder order = engine::FrameOrder::Collect(w);
    std::vector<engine::WalkItem> items;
    std::vector<const engine::GraphicEffect*> effects;
    for (const engine::CameraPass& pass : order.passes()) {
        for (const engine::CanvasEntry& entry : pass.entries) {
            items.clear();
            effects.clear();
            order.drawItems(pass, entry, items, effects);
            for (const engine::WalkItem& item : items) {
                if (!item.drawn) continue;
                engine::Object& object = item.graphic->object();
                engine::ScreenRect rect = engine::ScreenRectOf(object.transform());
                // Cut to the device, the camera's viewport and, below, the item's clip. On a
                // screen 1920 wide, a rect at x 1900 and 100 wide keeps 20.
                rect = rect.intersect(device).intersect(pass.view.viewport);
                if (item.clipped) rect = rect.intersect(item.clip);
                if (rect.w <= 0 || rect.h <= 0) continue;
                ScreenObject seen{object.path(), rect, std::nullopt, object.handle()};
                // Stays nullopt for other graphics, which never equals a string, so press() can
                // match them by name only.
                if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic))
                    seen.text = text->text();
                out.push_back(std::move(seen));
            }
        }
    }
    return out;
}

Outcome Driver::press(const std::string& nameOrText) {
    // The frontmost thing drawn that reads the text, or that is the named object or lies inside
    // it: a toggle's own object draws nothing, its switch and label do.
    const auto objects = screen();
    const engine::ScreenRect device{0, 0, static_cast<float>(world().screen().width),
                                    static_cast<float>(world().screen().height)};
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        engine::Object* drawn = it->object.get();
        if (!drawn) continue;
        engine::ScreenRect target = it->rect;
        bool found = it->text == nameOrText;
        // A text match skips this loop and keeps the drawn rect. Otherwise the search goes from
        // the object upwards and the nearest one with the name wins.
        for (engine::Object* o = drawn; o && !found; o = o->parent()) {
            if (o->name() != nameOrText) continue;
            found = true;
            if (o != drawn) {
                // Aims at the middle of the whole named object, not of the one part found; if none
                // of it lies on the device, the part's own rect stays the target.
                const engine::ScreenRect whole = engine::ScreenRectOf(o->transform()).intersect(device);
                if (whole.w > 0 && whole.h > 0) target = whole;
            }
        }
        if (!found) continue;
        tap({target.x + target.w / 2, target.y + target.h / 2});
        return {};
    }
    return Outcome::Failed("nothing visible is named or reads '" + nameOrText + "'");
}

Outcome Driver::type(const std::string& text) {
    engine::EventSystem* ui = engine::EventSystem::current(world());
    if (!ui || !ui->focused()) return Outcome::Failed("no field has the focus");
    // The text gets a frame of its own, ahead of the Enter that ends the edit.
    app_->input().Push(engine::TextTyped{text});
    frame();
    app_->input().Push(engine::KeyPress{engine::Key::Enter});
    frame();
    return {};
}

void Driver::back() {
    app_->input().Push(engine::KeyPress{engine::Key::Back});
    frame();
}

void Driver::pause() {
    app_->pause();
}

void Driver::resume() {
    app_->resume();
    frame();
}

Outcome Driver::shot(const fs::path& file) {
    // App::draw() skips a frame in which nothing changed, so drawer and renderer are both
    // invalidated first. No frame is stepped, so a shot takes no game time.
    app_->drawer().invalidate();
    app_->window().renderer().invalidate();
    app_->draw();
    platform::Status saved = app_->window().renderer().shot(file.string());
    if (!saved) return Outcome::Failed(saved.message());
    return {};
}

void Driver::quit() {
    app_->quit();
}

}  // namespace driver
