#include "menus/FilmStripRules.h"

#include <algorithm>
#include <cmath>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "platform/Json.h"

namespace menus {

namespace {

using KTDataModel::KTImageModel;
using KTDataModel::KTSubCategoryModel;

// A scale below this is no cell at all; a strip position past the far ends counts as far away.
constexpr float kHiddenScale = 0.3f;
constexpr float kFarScale = 0.1f;
constexpr float kFarLow = 0.1f;
constexpr float kFarHigh = 1.9f;

const KTImageModel* PictureWithNumber(const KTSubCategoryModel& pack, int number) {
    for (const KTImageModel& image : pack.GetImageModels())
        if (image.GetImageId() == number) return &image;
    return nullptr;
}

const KTSubCategoryModel* OwnPackOf(const StripSource& source, const KTImageModel& premium) {
    if (!source.catalogue || premium.PremiumCatID().empty()) return nullptr;
    return source.catalogue->GetSubcategoryWithId(premium.PremiumCatID()).get();
}

// The first progress record of the pack for the picture number; none when there is none.
std::shared_ptr<play::KTProgressModel> FirstRecordFor(const play::KTPuzzleStatesModel& states,
                                                      std::string_view folder, int number) {
    for (const auto& record : states.puzzles) {
        if (!record) continue;
        std::optional<int> n = PictureNumberInPack(record->puzzleId, folder);
        if (n && *n == number) return record;
    }
    return nullptr;
}

bool IsPremiumWithEarlier(const StripSource& source) {
    return source.pack->IsPremiumPack() && source.premiumImageIndex >= 1;
}

void InProgressList(const StripSource& source, StripList& out) {
    const KTSubCategoryModel& pack = *source.pack;
    const auto& pictures = pack.GetImageModels();
    if (IsPremiumWithEarlier(source)) {
        // Today's picture is played in the premium pack itself; the earlier ones in their own.
        for (const auto& record : source.states->puzzles) {
            if (!record) continue;
            std::optional<int> n = PictureNumberInPack(record->puzzleId, pack.SubCatName());
            if (!n) continue;
            if (const KTImageModel* image = PictureWithNumber(pack, *n)) {
                out.images.push_back(*image);
                out.inProgress.push_back(record);
            }
            break;
        }
        IndexRange earlier = EarlierPremiumPictures(source.premiumImageIndex);
        for (int i = earlier.first; i <= earlier.last && i < static_cast<int>(pictures.size()); ++i) {
            const KTImageModel& premium = pictures[static_cast<std::size_t>(i)];
            const KTSubCategoryModel* own = OwnPackOf(source, premium);
            if (!own) continue;
            if (auto record = FirstRecordFor(*source.states, own->SubCatName(), premium.OriginalImageId())) {
                out.images.push_back(premium);
                out.inProgress.push_back(record);
            }
        }
        return;
    }
    for (const auto& record : source.states->puzzles) {
        if (!record) continue;
        std::optional<int> n = PictureNumberInPack(record->puzzleId, pack.SubCatName());
        if (!n) continue;
        if (const KTImageModel* image = PictureWithNumber(pack, *n)) {
            out.images.push_back(*image);
            out.inProgress.push_back(record);
        }
    }
}

void AllList(const StripSource& source, StripList& out) {
    const KTSubCategoryModel& pack = *source.pack;
    const auto& pictures = pack.GetImageModels();
    const std::string& folder = pack.SubCatName();
    Completions completed = source.states ? source.states->GetCompletedModel(folder) : Completions{};
    if (pack.IsDailyfreeImage()) {
        if (source.randomPicture) {
            out.images.push_back(*source.randomPicture);
        } else if (const KTImageModel* today = PictureWithNumber(pack, source.day)) {
            out.images.push_back(*today);
        }
    } else if (pack.IsPremiumPack()) {
        const int today = source.premiumImageIndex;
        if (today > 0 && source.states) {
            IndexRange earlier = EarlierPremiumPictures(today);
            for (int i = earlier.first; i <= earlier.last && i < static_cast<int>(pictures.size()); ++i) {
                const KTImageModel& premium = pictures[static_cast<std::size_t>(i)];
                if (const KTSubCategoryModel* own = OwnPackOf(source, premium))
                    source.states->GetCompletedModelWithIds(own->SubCatName(), premium.OriginalImageId(),
                                                            completed);
            }
        }
        const int first = today > kPremiumWindow ? today - kPremiumWindow : 0;
        for (int i = first; i <= today && i < static_cast<int>(pictures.size()); ++i)
            out.images.push_back(pictures[static_cast<std::size_t>(i)]);
        out.images.emplace_back(kPlaceholderNumber);
    } else {
        out.images = pictures;
    }
    out.completed = std::move(completed);
}

}  // namespace

std::optional<int> PictureNumberInPack(std::string_view puzzleId, std::string_view packFolder) {
    if (puzzleId.size() <= packFolder.size() || puzzleId.substr(0, packFolder.size()) != packFolder ||
        puzzleId[packFolder.size()] != '_') {
        return std::nullopt;
    }
    return platform::json::ParseInteger(puzzleId.substr(packFolder.size() + 1));
}

IndexRange EarlierPremiumPictures(int premiumImageIndex) {
    return {std::max(0, premiumImageIndex - kPremiumWindow), premiumImageIndex - 1};
}

StripList BuildStripList(const StripSource& source) {
    StripList out;
    if (!source.pack) return out;
    if (source.inProgressTab) {
        if (source.states) InProgressList(source, out);
    } else {
        AllList(source, out);
    }
    // Stable, so two pictures of one number keep the pack's order; the placeholder sorts last.
    std::stable_sort(out.images.begin(), out.images.end(), [](const KTImageModel& a, const KTImageModel& b) {
        return a.GetImageId() < b.GetImageId();
    });
    return out;
}

bool OffersInProgressTab(const StripSource& source) {
    if (!source.pack || !source.states) return false;
    const KTSubCategoryModel& pack = *source.pack;
    for (const auto& record : source.states->puzzles)
        if (record && PictureNumberInPack(record->puzzleId, pack.SubCatName())) return true;
    if (!pack.IsPremiumPack()) return false;
    const auto& pictures = pack.GetImageModels();
    IndexRange earlier = EarlierPremiumPictures(source.premiumImageIndex);
    for (int i = earlier.first; i <= earlier.last && i < static_cast<int>(pictures.size()); ++i) {
        const KTImageModel& premium = pictures[static_cast<std::size_t>(i)];
        const KTSubCategoryModel* own = OwnPackOf(source, premium);
        if (own && FirstRecordFor(*source.states, own->SubCatName(), premium.OriginalImageId())) return true;
    }
    return false;
}

float StepSize(int cellCount) {
    return cellCount > 1 ? 1.0f / static_cast<float>(cellCount - 1) : 0.0f;
}

std::vector<float> CellPoints(int cellCount) {
    std::vector<float> points(static_cast<std::size_t>(std::max(cellCount, 0)));
    const float step = StepSize(cellCount);
    for (std::size_t k = 0; k < points.size(); ++k) points[k] = static_cast<float>(k) * step;
    return points;
}

float ContentWidth(int cellCount) {
    return 2 * kCenterPosition + kHorizontalSpacing * static_cast<float>(std::max(cellCount - 1, 0));
}

float CellAnchoredX(int index) {
    return kCenterPosition + static_cast<float>(index) * kHorizontalSpacing;
}

float CellScale(float stripX, float cellX) {
    float g = (stripX + cellX) / kCenterPosition;
    if (g < kFarLow || g > kFarHigh) g = kFarScale;
    if (g > 1) g = 2 - g;
    if (g < kHiddenScale) g = 0;
    return g;
}

int NearestPoint(const std::vector<float>& points, float position) {
    int best = 0;
    float bestDistance = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        float d = std::fabs(points[k] - position);
        if (k == 0 || d < bestDistance) {
            best = static_cast<int>(k);
            bestDistance = d;
        }
    }
    return best;
}

Opening ChooseOpening(const OpeningInput& input) {
    const int n = static_cast<int>(input.pictureNumbers.size());
    const float step = StepSize(n);
    auto within = [](float t) { return std::clamp(t, 0.0f, 1.0f); };
    if (input.packShown && input.isGamePlayed && !input.isPremium) {
        const std::string& id = input.currentPuzzleID;
        const std::size_t cut = id.find('_');
        if (cut == std::string::npos) return {};
        std::string_view second = std::string_view(id).substr(cut + 1);
        second = second.substr(0, second.find('_'));
        std::optional<int> number = platform::json::ParseInteger(second);
        int k = 0;
        for (int i = 0; i < n && number; ++i) {
            if (input.pictureNumbers[static_cast<std::size_t>(i)] == *number) {
                k = i;
                break;
            }
        }
        // A won puzzle moves on to the next picture, unless it was the pack's last.
        if (input.isWon && !input.isLastImage && k + 1 < n) ++k;
        return {Opening::Kind::AfterGame, within(static_cast<float>(k) * step)};
    }
    if (input.isPremium && !input.inProgressTab) {
        // The cell just before the placeholder: today's picture.
        const int today = n >= kPremiumWindow + 2 ? kPremiumWindow : std::max(n - 2, 0);
        return {Opening::Kind::Premium, within(static_cast<float>(today) * step)};
    }
    if (input.completedImageCounter > 0) {
        return {Opening::Kind::FirstNotCompleted,
                within(static_cast<float>(input.completedImageCounter) * step)};
    }
    return {};
}

}  // namespace menus
