/*
 * Turns a choice of puzzle variant into one of the counters of a picture, and reads and writes the
 * whole record as JSON. The type picks a DifficultyObject through Difficulty, the two switches
 * pick an int in it through Counter, and the setters and queries work on that int. A counter of 0
 * stands both for a game not begun and for a finished one, so a completion leaves no trace here.
 * The loops cast an index to KTPuzzleType, which needs the enum to run from 0 without gaps.
 */
#include "play/KTProgressModel.h"

#include <fmt/format.h>

namespace play {

namespace json = platform::json;
using platform::Json;

namespace {

constexpr std::string_view kProgress = "progress";
constexpr std::string_view kPuzzleId = "puzzle_id";
// Indexed by the integer value of KTPuzzleType, so the order must follow the enum. These texts are
// also the keys in saved records: swapping two of them would load old games into the wrong
// difficulty.
constexpr std::array<std::string_view, NUMBER_OF_PUZZLE_TYPES> kDifficultyKeys = {"42", "72", "143", "288",
                                                                                  "550"};

}  // namespace

// Returns a reference so that callers can write through it: rotation on and clock off gives
// progress_r_nt.
int& KTProgressModel::DifficultyObject::Counter(bool rotation, bool clock) {
    if (clock) return rotation ? progress_r_t : progress_s_t;
    return rotation ? progress_r_nt : progress_s_nt;
}

int KTProgressModel::DifficultyObject::Counter(bool rotation, bool clock) const {
    // The cast lets both overloads share one choice of field; the result is copied out, so nothing
    // is changed.
    return const_cast<DifficultyObject*>(this)->Counter(rotation, clock);
}

KTProgressModel::DifficultyObject KTProgressModel::DifficultyObject::FromJson(const Json& node) {
    DifficultyObject d;
    if (!node.is_object() || node.empty()) return d;
    d.progress_s_nt = json::Integer(node, "progress_s_nt");
    d.progress_r_nt = json::Integer(node, "progress_r_nt");
    d.progress_s_t = json::Integer(node, "progress_s_t");
    d.progress_r_t = json::Integer(node, "progress_r_t");
    return d;
}

Json KTProgressModel::DifficultyObject::ToJsonNode() const {
    Json node = Json::object();
    node["progress_s_nt"] = std::to_string(progress_s_nt);
    node["progress_r_nt"] = std::to_string(progress_r_nt);
    node["progress_s_t"] = std::to_string(progress_s_t);
    node["progress_r_t"] = std::to_string(progress_r_t);
    return node;
}

// Takes the inner object, while ToJsonNode returns it wrapped under "progress". The caller unwraps
// it first, as KTPuzzleStatesModel::FromJson does.
KTProgressModel KTProgressModel::FromJson(const Json& progress) {
    KTProgressModel model(json::Text(progress, kPuzzleId));
    for (int t = 0; t < NUMBER_OF_PUZZLE_TYPES; ++t) {
        *model.Difficulty(static_cast<KTPuzzleType>(t)) =
            DifficultyObject::FromJson(json::Object(progress, kDifficultyKeys[static_cast<std::size_t>(t)]));
    }
    return model;
}

Json KTProgressModel::ToJsonNode() const {
    Json progress = Json::object();
    for (int t = 0; t < NUMBER_OF_PUZZLE_TYPES; ++t) {
        progress[std::string(kDifficultyKeys[static_cast<std::size_t>(t)])] =
            Difficulty(static_cast<KTPuzzleType>(t))->ToJsonNode();
    }
    progress[std::string(kPuzzleId)] = puzzleId;
    Json record = Json::object();
    record[std::string(kProgress)] = std::move(progress);
    return record;
}

// The pointer leads into this record, so it is good only while the record lives. Null comes back
// for a value outside the enum, which a cast from an int can produce.
KTProgressModel::DifficultyObject* KTProgressModel::Difficulty(KTPuzzleType type) {
    switch (type) {
        case KTPuzzleType::x42:
            return &x42;
        case KTPuzzleType::x72:
            return &x72;
        case KTPuzzleType::x143:
            return &x143;
        case KTPuzzleType::x288:
            return &x288;
        case KTPuzzleType::x550:
            return &x550;
    }
    return nullptr;
}

const KTProgressModel::DifficultyObject* KTProgressModel::Difficulty(KTPuzzleType type) const {
    return const_cast<KTProgressModel*>(this)->Difficulty(type);
}

void KTProgressModel::ResetProgress(KTPuzzleType type, bool rotation, bool clock) {
    if (DifficultyObject* d = Difficulty(type)) d->Counter(rotation, clock) = 0;
}

void KTProgressModel::UpdateProgress(KTPuzzleType type, bool rotation, bool clock) {
    DifficultyObject* d = Difficulty(type);
    if (!d) return;
    int& counter = d->Counter(rotation, clock);
    counter += 1;
    // A 42-piece game starts at 1 and takes 41 joins: the last one makes 42, which is stored as 0.
    if (counter == PieceCountOf(type)) counter = 0;
}

void KTProgressModel::SetProgress(KTPuzzleType type, bool rotation, bool clock, int counter) {
    DifficultyObject* d = Difficulty(type);
    if (!d) return;
    d->Counter(rotation, clock) = counter == PieceCountOf(type) ? 0 : counter;
}

int KTProgressModel::Counter(KTPuzzleType type, bool rotation, bool clock) const {
    const DifficultyObject* d = Difficulty(type);
    return d ? d->Counter(rotation, clock) : 0;
}

float KTProgressModel::GetProgress(KTPuzzleType type, bool rotation, bool clock) const {
    const int count = PieceCountOf(type);
    // The casts keep the fraction, so 21 of 42 gives 0.5 and not 0. The test on count prevents a
    // division by zero.
    return count > 0 ? static_cast<float>(Counter(type, rotation, clock)) / static_cast<float>(count) : 0.0f;
}

bool KTProgressModel::IsPuzzleInProgress(KTPuzzleType type, bool rotation, bool clock) const {
    return Counter(type, rotation, clock) != 0;
}

bool KTProgressModel::IsAnyPuzzleInProgress() const {
    for (int t = 0; t < NUMBER_OF_PUZZLE_TYPES; ++t) {
        // Dereferenced without a check because t stays within the five types.
        const DifficultyObject& d = *Difficulty(static_cast<KTPuzzleType>(t));
        if (d.progress_r_t > 0 || d.progress_r_nt > 0 || d.progress_s_t > 0 || d.progress_s_nt > 0)
            return true;
    }
    return false;
}

// The id, piece count and switch letters together tell the variants of a picture apart, so each
// has its own snapshot name.
std::string KTProgressModel::GetFileNameForPuzzle(const PuzzleVariant& variant) const {
    return fmt::format("{}_{}_{}{}", puzzleId, PieceCountOf(variant.type),
                       RotationLetter(variant.rotationEnabled), TimerLetters(variant.timerEnabled));
}

}  // namespace play
