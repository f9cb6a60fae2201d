// Board: the cut. For every piece its mask is loaded, a square window of the picture around its
// cell is read, and the two are combined pixel by pixel (the mask's alpha is the outline, its
// colour the shading); the result goes on the piece and on a new tray cell. The work is spread over
// frames, one piece per 0.01 s step, so that the progress bar moves while it runs; a frame longer
// than a step cuts the steps that fell due in it.
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/Board.h"
#include "board/CutLayout.h"
#include "board/hud/KTGameLoadingProgress.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/MousePositionShadow.h"
#include "board/pieces/Tile.h"
#include "board/tray/CellScript.h"
#include "board/tray/FBListViewController.h"
#include "core/GameDirector.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/Shadow.h"
#include "engine/physics/BoxCollider.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "services/KTAmplitude.h"

namespace {

constexpr int kChannels = 4;
// Only a 550-piece board's counts are sent: the count the game once lost pieces at.
constexpr int kCountedPieces = 550;

// Rows of a top-first picture into a bottom-first array (the board's y-up order), or back.
void FlipRows(const std::uint8_t* from, std::uint8_t* to, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * kChannels;
    for (int y = 0; y < height; ++y)
        std::memcpy(to + static_cast<std::size_t>(height - 1 - y) * row,
                    from + static_cast<std::size_t>(y) * row, row);
}

const std::uint8_t* Bytes(const engine::Texture& texture) {
    return reinterpret_cast<const std::uint8_t*>(texture.pixels().data());
}

// The board picture, bottom row first: the picture as it is when it has the board's size, else
// scaled to cover the board (keeping its proportions, the overflow cropped evenly on both sides).
std::optional<std::vector<std::uint8_t>> BoardPicture(const engine::Texture& picture, int width, int height) {
    auto cover = board::CoverBoard(picture.width(), picture.height(), width, height);
    if (!cover) return std::nullopt;
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(width) * height * kChannels);
    if (!cover->needsScaling) {
        FlipRows(Bytes(picture), flipped.data(), width, height);
        return flipped;
    }
    std::vector<std::uint8_t> scaled(flipped.size());
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(Bytes(picture)), picture.width(), picture.height(), 32,
        picture.width() * kChannels, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(scaled.data(), width, height, 32, width * kChannels,
                                                         SDL_PIXELFORMAT_RGBA32);
    bool done = false;
    if (from && to) {
        // The cover's source rectangle counts from the bottom; SDL's from the top.
        const SDL_Rect source{cover->sourceX, picture.height() - cover->sourceY - cover->sourceHeight,
                              cover->sourceWidth, cover->sourceHeight};
        done = SDL_SoftStretchLinear(from, &source, to, nullptr) == 0;
        if (!done) spdlog::error("~~~ board: the picture could not be scaled: {}", SDL_GetError());
    }
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    if (!done) return std::nullopt;
    FlipRows(scaled.data(), flipped.data(), width, height);
    return flipped;
}

}  // namespace

// What the cut keeps from one step to the next.
struct Board::CutJob {
    std::optional<board::BoardTemplate> layout;
    std::vector<std::uint8_t> picture;  // bottom row first, the board's size
    engine::Handle<KTGameLoadingProgress> progress;
    engine::Handle<FBListViewController> tray;
    std::vector<std::uint8_t> mask;  // one piece's T x T block, reused
    int tileWidth = 0;
};

void Board::MapTiles(engine::TexturePtr picture) {
    referenceTexture = std::move(picture);
    InitializeTilePositionsArray();
    startRoutine(&Board::MappingRoutine);
}

engine::Routine Board::MappingRoutine() {
    co_await nextFrame();
    CutJob job;
    IKTPuzzleHost* host = Host();
    if (host) job.tray = host->InventoryTiles();
    if (FBListViewController* tray = job.tray.get()) {
        tray->InitializeListView();
        tray->object().setActive(false);
    }
    sortGroupDictionary.clear();
    job.tileWidth = tileWidth;
    job.layout = board::FindBoardTemplate(PieceCount(), quality);
    if (engine::Object* bar = world().findWithTag(kProgressBarTag))
        job.progress = bar->get<KTGameLoadingProgress>();

    if (!job.layout) {
        FailMapping(fmt::format("no board of {} pieces", PieceCount()));
        co_return;
    }
    if (!referenceTexture || Utility::IsPlaceholder(*referenceTexture)) {
        FailMapping("the picture is missing or does not decode");
        co_return;
    }
    auto boardPicture = BoardPicture(*referenceTexture, pictureWidth, pictureHeight);
    if (!boardPicture) {
        FailMapping(fmt::format("the picture of {} x {} cannot cover the board", referenceTexture->width(),
                                referenceTexture->height()));
        co_return;
    }
    job.picture = std::move(*boardPicture);

    const int count = PieceCount();
    const double start = world().time().time;
    int next = 0;
    while (next < count) {
        // Step k falls due k steps after the start; piece 0 is cut in the start's own step.
        const double elapsed = world().time().time - start;
        const int due = std::min(count, static_cast<int>(std::floor(elapsed / kCutStepSeconds + 1e-6)) + 1);
        for (int steps = 0; next < due && steps < kMaxCutStepsPerFrame; ++steps, ++next) {
            if (!CutPiece(job, next)) co_return;
        }
        if (next < count) co_await nextFrame();
    }
    co_await seconds(kCutStepSeconds);
    job.picture = {};
    FinishMapping();
}

engine::TexturePtr Board::LoadMask(const std::string& name) const {
    if (!dataDir) return nullptr;
    auto path = dataDir->Resolve(name);
    if (!path) {
        spdlog::error("~~~ board: refused the mask name {}: {}", name, path.message());
        return nullptr;
    }
    auto texture = engine::Texture::Load(path->string());
    if (!texture || !*texture) {
        spdlog::error("~~~ board: the mask {} does not load: {}", path->string(), texture.message());
        return nullptr;
    }
    return *texture;
}

bool Board::CutPiece(CutJob& job, int i) {
    Tile* tile = TileById(i);
    if (!tile) {
        FailMapping(fmt::format("the board has no piece {}", i));
        return false;
    }
    const std::string maskPath = board::MaskPath(quality, PieceCount(), i);
    const int t = job.tileWidth;
    engine::TexturePtr mask = LoadMask(maskPath);
    if (!mask || mask->width() < t || mask->height() < t) {
        FailMapping(fmt::format("the mask {} is missing or damaged", maskPath));
        return false;
    }
    engine::Object& piece = tile->object();
    auto* collider = piece.get<engine::BoxCollider>();
    if (!collider) collider = &piece.add<engine::BoxCollider>();
    collider->setSize({colliderSize.x, colliderSize.y, 0});
    if (!piece.get<KTTileHandler>()) piece.add<KTTileHandler>();

    // The mask's bottom-left T x T block, bottom row first.
    const std::size_t row = static_cast<std::size_t>(t) * kChannels;
    job.mask.resize(row * static_cast<std::size_t>(t));
    const std::uint8_t* maskBytes = Bytes(*mask);
    const std::size_t maskRow = static_cast<std::size_t>(mask->width()) * kChannels;
    for (int y = 0; y < t; ++y)
        std::memcpy(job.mask.data() + static_cast<std::size_t>(y) * row,
                    maskBytes + static_cast<std::size_t>(mask->height() - 1 - y) * maskRow, row);

    const glm::ivec2 cell = Grid().TrueCell(i);
    const board::CutWindow window = board::CutWindowFor(*job.layout, cell.x, cell.y);
    const std::vector<std::uint8_t> block =
        board::ReadPictureWindow(job.picture, pictureWidth, pictureHeight, window.x0, window.y0, t);
    board::CombineMaskAndPicture(job.mask, block, t, window);

    // A mask of exactly the piece's size takes the result in its own pixels.
    engine::TexturePtr result =
        mask->width() == t && mask->height() == t ? std::move(mask) : engine::Texture::Create(t, t);
    auto pixels = result->editPixels();
    FlipRows(job.mask.data(), reinterpret_cast<std::uint8_t*>(pixels.data()), t, t);

    if (KTGameLoadingProgress* bar = job.progress.get())
        bar->UpdateProgress(i + 1, PieceCount(), "Cutting Pieces");

    if (auto* image = piece.get<engine::Image>()) {
        image->setTexture(result);
        image->setNativeSize();
        image->setRaycastTarget(false);
    }
    tile->rotation = rotationEnabled ? world().random().range(0, board::kQuarterTurns) : 0;

    if (FBListViewController* tray = job.tray.get()) {
        if (engine::Object* cellObject = tray->AddCell(tile->rotation)) {
            if (auto* script = cellObject->get<CellScript>()) script->refTile = piece.handle();
            if (auto* image = cellObject->get<engine::Image>()) {
                image->setTexture(result);
                image->setPreserveAspect(true);
            }
            if (auto* shadow = cellObject->get<engine::Shadow>()) shadow->setEnabled(shadowsSupported);
            tile->cell = cellObject->handle();
        }
    }
    piece.setActive(false);
    CreateGroup(*tile, i);
    tile->ApplyRotation();
    tile->currentIndex = TrayStackIndex();
    return true;
}

void Board::FinishMapping() {
    // The turns the cut drew are the state's from now on; every piece lies in the tray stack.
    BuildState();
    CreateAndAssignSortGroups(object());
    IKTPuzzleHost* host = Host();
    FBListViewController* tray = host ? host->InventoryTiles() : nullptr;
    if (tray && (!host || host->ShufflesTray())) tray->Shuffle();
    if (tray) tray->SetScrollPositionAndSize();
    if (engine::Object* bar = world().findWithTag(kProgressBarTag)) bar->destroy();
    if (tray) tray->object().setActive(true);
    GameDirector* hub = GameDirector::Instance(world());
    if (hub) hub->isBackButtonEnabled = true;
    mapped_ = true;
    if (host) host->OnMappingComplete();
    if (tray) tray->RepositionCells();

    int shown = 0;
    int hidden = 0;
    for (const auto& handle : tiles)
        if (Tile* t = handle.get()) (t->object().activeSelf() ? shown : hidden) += 1;
    int cellsShown = 0;
    int cellsHidden = 0;
    if (tray)
        for (const auto& cell : tray->Cells())
            if (cell) (cell->object().activeSelf() ? cellsShown : cellsHidden) += 1;
    const std::string text =
        fmt::format("{} Board {} {} Panel {} {}", PieceCount(), shown, hidden, cellsShown, cellsHidden);
    if (PieceCount() == kCountedPieces) KTAmplitude::PiecesCount(world(), text);
    spdlog::info("~~~ board: pieces {}", text);
}
