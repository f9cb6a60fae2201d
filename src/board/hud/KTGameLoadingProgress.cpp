/*
 * Shows loading progress as a percentage, a slider value and a stage label. Each widget is checked
 * before use, so a missing one doesn't stop the others from updating.
 */
#include "board/hud/KTGameLoadingProgress.h"

#include <fmt/format.h>

namespace {

constexpr int kLoadingImageUpTo = 32;
constexpr int kCuttingPiecesUpTo = 65;
constexpr int kWhole = 100;

// Done out of total as a fraction, and as a whole percentage rounded down.
float Fraction(int done, int total) {
    return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
}
int Percent(int done, int total) {
    // Dividing as double keeps the fraction until the final cast: 1 of 3 gives 33, already
    // "Cutting Pieces". A total of 0 gives 0.
    return total > 0 ? static_cast<int>(static_cast<double>(done) / total * kWhole) : 0;
}

}  // namespace

const char* KTGameLoadingProgress::StageFor(int percent) {
    if (percent <= kLoadingImageUpTo) return "Loading Image";
    if (percent <= kCuttingPiecesUpTo) return "Cutting Pieces";
    if (percent <= kWhole) return "Generating Puzzle";
    // Past 100 there is no stage, and UpdateProgress then leaves the label's last text in place.
    return nullptr;
}

void KTGameLoadingProgress::UpdateProgress(int done, int total, std::string_view /*text*/) {
    const int percent = Percent(done, total);
    if (engine::Text* t = _loadingProgress.get()) t->setText(fmt::format("{}%", percent));
    if (engine::Slider* s = _slider.get()) s->setValue(Fraction(done, total));
    if (const char* stage = StageFor(percent))
        if (engine::Text* t = _loadingText.get()) t->setText(stage);
}

void KTLoadingProgress::LoadImagesProgress(int done, int total) {
    if (engine::Text* t = _loadingProgress.get()) t->setText(fmt::format("{}%", Percent(done, total)));
    if (engine::Slider* s = _slider.get()) s->setValue(Fraction(done, total));
    // Image loading has no stages, so the label stays the same at any percentage.
    if (engine::Text* t = _loadingText.get()) t->setText("Loading");
}
