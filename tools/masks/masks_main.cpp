// tessora-masks: writes the piece masks of one board template, one PNG per piece, named as the
// board reads them: OUT/<HD|SD>/<count>/<piece id>.png.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "artkit/Canvas.h"
#include "board/BoardTemplates.h"
#include "masks/MaskShading.h"
#include "masks/PieceShapes.h"
#include "masks/Seeds.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the piece masks of one board template"};
    int count = 0;
    std::string quality;
    std::filesystem::path out;
    app.add_option("--count", count, "piece count: 42, 72, 143, 288 or 550")->required();
    app.add_option("--quality", quality, "HD or SD")->required()->check(CLI::IsMember({"HD", "SD"}));
    app.add_option("--out", out, "folder that receives HD/ or SD/")->required();
    CLI11_PARSE(app, argc, argv);

    const auto q = quality == "HD" ? board::Quality::HD : board::Quality::SD;
    const auto t = board::FindBoardTemplate(count, q);
    if (!t) {
        std::fprintf(stderr, "tessora-masks: no board of %d pieces\n", count);
        return 2;
    }
    try {
        const masks::PieceShapes shapes(*t, masks::kCutSeed);
        const std::filesystem::path folder = out / board::QualityFolder(q) / std::to_string(count);
        // A fresh folder each time, so no mask of an older cut is left behind.
        std::filesystem::remove_all(folder);
        const double step = std::min(t->pieceHorizontalDistance, t->pieceVerticalDistance);
        for (int id = 0; id < t->pieceCount; ++id) {
            const int c = id % t->columns, r = id / t->columns;
            const auto rgba = masks::ShadeMask(shapes.Coverage(c, r), t->tileWidth, step);
            artkit::SaveRgbaPng(folder / (std::to_string(id) + ".png"), rgba.data(), t->tileWidth,
                                t->tileWidth);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessora-masks: %s\n", e.what());
        return 1;
    }
    return 0;
}
