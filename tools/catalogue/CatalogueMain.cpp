// tessora-catalogue: the build step that turns assets/catalogue/ into the sample catalogue.
//   crop BLOCK WORKDIR                       every shape of the one picture that BLOCK describes
//   assemble PICTURES CATALOGUE WORKDIR OUT  the documents, the pack tree and the staged files
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <iostream>

#include <CLI/CLI.hpp>

#include "Assemble.h"

int main(int argc, char** argv) {
    CLI::App app{"Builds the sample catalogue from its text sources and Debian's wallpapers."};
    app.require_subcommand(1);
    std::string a, b, c, d;
    auto* crop = app.add_subcommand("crop", "crop and scale one picture");
    crop->add_option("block", a)->required();
    crop->add_option("workdir", b)->required();
    auto* assemble = app.add_subcommand("assemble", "lay out the catalogue");
    assemble->add_option("pictures", a)->required();
    assemble->add_option("catalogue", b)->required();
    assemble->add_option("workdir", c)->required();
    assemble->add_option("assetdir", d)->required();
    CLI11_PARSE(app, argc, argv);
    if (IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) == 0) {
        std::cerr << "tessora-catalogue: SDL_image cannot decode JPEG or PNG: " << IMG_GetError() << "\n";
        return 1;
    }
    int status = 0;
    try {
        if (*crop) catalogue::CropPicture(a, b);
        if (*assemble) catalogue::Assemble(a, b, c, d);
    } catch (const std::exception& e) {
        std::cerr << "tessora-catalogue: " << e.what() << "\n";
        status = 1;
    }
    IMG_Quit();
    return status;
}
