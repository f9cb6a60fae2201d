/*
 * Sets the welcome line once, at start, from the GameDirector's catalogue and the player's name.
 */
#include "scenes/MenuShellView.h"

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "engine/draw/Text.h"

namespace scenes {

void MenuShellView::start() {
    engine::Text* line = welcome.get();
    GameDirector* hub = GameDirector::Instance(world());
    if (!line || !hub) return;
    std::size_t packs = hub->MetaDataModel ? hub->MetaDataModel->_subCategoryModelList.size() : 0;
    std::string text = std::to_string(packs) + (packs == 1 ? " picture pack" : " picture packs");
    // A missing user, a null name and an empty name all leave the count alone, as in "3 picture
    // packs".
    if (hub->UserModel && hub->UserModel->DisplayName() && !hub->UserModel->DisplayName()->empty()) {
        text = "Welcome, " + *hub->UserModel->DisplayName() + "  \xC2\xB7  " + text;
    }
    line->setText(text);
}

}  // namespace scenes
