// tessora-art: draws one group of the game's pictures. Groups: "surface-<name>" (a background
// with its side panel and thumbnail), "menus", "themes" and "interface". One group per build step,
// so the steps run side by side.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "art/Surfaces.h"
#include "art/UiArt.h"

int main(int argc, char** argv) {
    CLI::App app{"Draws one group of the game's pictures"};
    std::string group, tree, resources;
    app.add_option("--group", group, "surface-<name>, menus, themes or interface")->required();
    app.add_option("--tree", tree, "the otherAssets archive's tree")->required();
    app.add_option("--resources", resources, "pictures that ship beside the archives")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        const std::string surface = "surface-";
        if (group.rfind(surface, 0) == 0) {
            art::WriteSurface(group.substr(surface.size()), tree);
        } else if (group == "menus") {
            art::WriteMenuArt(tree, resources);
        } else if (group == "themes") {
            art::WriteThemes(tree);
        } else if (group == "interface") {
            art::WriteInterfaceArt(resources);
        } else {
            std::fprintf(stderr, "tessora-art: no group %s\n", group.c_str());
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessora-art: %s: %s\n", group.c_str(), e.what());
        return 1;
    }
    return 0;
}
