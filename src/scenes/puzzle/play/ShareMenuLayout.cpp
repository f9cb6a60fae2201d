#include "scenes/puzzle/play/ShareMenuLayout.h"

#include "engine/draw/CanvasGroup.h"
#include "engine/render/Icons.h"
#include "play/MenuButtonsCompletionScreen.h"
#include "scenes/ui/Layout.h"

namespace scenes {

namespace {

// The menu button sits level with Done, clear of the picture's right edge and a margin inside the
// card's; the icons unfold straight up from it, one button's height and a gap apart.
constexpr float kMenuX = 500;
constexpr float kMenuY = kCompletionFootY;
constexpr float kIconStep = 134;

}  // namespace

void ShareMenu(engine::Object& card, engine::CanvasGroup& screenButtons) {
    ui::Node holder = ui::Panel(card, MenuButtonsCompletionScreen::kObjectName);
    auto& menu = holder.object().add<MenuButtonsCompletionScreen>();
    // Drawn before the menu button, so that folded icons lie behind it.
    ui::ButtonNode mail = ui::IconButton(holder, "Mail", engine::icons::kMail).at(kMenuX, kMenuY);
    ui::ButtonNode save = ui::IconButton(holder, "Save", engine::icons::kPhoto).at(kMenuX, kMenuY);
    ui::ButtonNode share = ui::IconButton(holder, "Share", engine::icons::kShare).at(kMenuX, kMenuY);
    mail.onTap(menu, &MenuButtonsCompletionScreen::emailClick);
    save.onTap(menu, &MenuButtonsCompletionScreen::downClick);
    share.onTap(menu, &MenuButtonsCompletionScreen::OnClick);
    menu.icon1 = mail.object().handle();
    menu.icon2 = save.object().handle();
    menu.icon4 = share.object().handle();
    menu.icon1position = kMenuY + kIconStep;
    menu.icon2position = kMenuY + 2 * kIconStep;
    menu.screenButtons = &screenButtons;
}

}  // namespace scenes
