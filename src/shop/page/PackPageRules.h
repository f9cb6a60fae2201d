#pragma once
// The pack page's rules apart from its pixels: where the strip's columns stand and how wide the
// strip is, the texts of the page's title, count and state, the message a download's end leaves,
// when a column goes onto the fanned stack at the strip's left edge and when it comes back, and
// when the panel of similar packs at the strip's end opens and closes. The page and its strip
// (ShopImagesControllerUGUI, StackScrollingShop) feed these and show their results.
#include <string>
#include <string_view>

namespace shop::page {

// --- The strip's columns of two previews. ---
inline constexpr float kColumnSpacing = 680;  // D: one column's step along the strip
inline constexpr float kPaddingLeft = 30;     // the first column's x
inline constexpr float kPaddingTop = -15;     // every column's y
inline constexpr int kPicturesPerColumn = 2;
// Room the end panel takes at the strip's end: a column less a touch target's margin.
inline constexpr float kEndPanelRoom = kColumnSpacing - 110;

int ColumnCount(int pictureCount);
// The anchored x of column c.
float ColumnX(int column);
// The content's width: a column step per column, and the end panel's room when it shows.
float StripWidth(int pictureCount, bool endPanel);

// --- Texts. ---
std::string TitleText(std::string_view displayName);
std::string CountText(int pictureCount);
inline constexpr std::string_view kOwnedLabel = "OWNED";
inline constexpr std::string_view kFreeLabel = "FREE";
// Every pack is free to get: a pack not in the player's list is "FREE".
std::string_view StateLabel(bool owned);

// How a download's end leaves the page: the message line, and whether the get button takes taps
// again (it does after a cancel or a failure, so the player can try again).
struct DownloadEnd {
    std::string_view message;
    bool enableGet = false;
};
DownloadEnd DownloadEndOf(int code);

// --- The stack at the strip's left edge. ---
struct StackGeometry {
    float spacing = kColumnSpacing;  // D
    float cellWidth = 640;
    float stackPadding = 20;               // x step between the first stacked columns
    int maxStackCount = 2;                 // stacked columns that advance the step
    float halfPadding = kPaddingLeft / 2;  // h
};

struct StackState {
    int currentImage = 0;           // columns on the stack
    float currentStackPadding = 0;  // x the next stacked column is given, less h
};

enum class StackMove { None, Add, Remove };

// One frame's test: the content's x now and at the end of the last frame. At most one column
// moves a frame. A column comes back at exactly the x it left at.
StackMove StackStep(const StackGeometry& g, const StackState& s, float x, float previousX);
// The x a column stacked now is given, and the state after it went onto the stack.
float StackedColumnX(const StackGeometry& g, const StackState& s);
StackState AfterAdd(const StackGeometry& g, StackState s);
StackState AfterRemove(const StackGeometry& g, StackState s);

// --- The end panel of similar packs. ---
inline constexpr float kEndPanelOpenDistance = 128;
inline constexpr float kEndPanelFlingSpeed = 650;  // faster flings open it further out
inline constexpr float kEndPanelFlingDivisor = 5;
inline constexpr float kEndPanelCloseDistance = 140;

// L: the content x near which the panel opens, for n pictures on a screen of that shape.
float RecommendationLimit(int pictureCount, float screenWidth, float screenHeight);

struct EndPanelStep {
    bool open = false;    // the panel opens this frame
    bool close = false;   // the panel closes this frame (possibly just after opening)
    bool isOpen = false;  // whether it is open after the frame
};
// p: the content's x at the end of the last frame; velocityX: the scroll's speed along x.
EndPanelStep EndPanelStepOf(bool isOpen, float p, float velocityX, float limit);

}  // namespace shop::page
