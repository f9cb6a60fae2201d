#pragma once
// The game's look, in one place: every colour, size and radius of its screens. Deep slate
// grounds, warm off-white text, one amber accent for the main action, teal for progress; rounded
// cards with soft shadows. Canvases are 1536 units high and as wide as the screen; text is 34
// units or more, anything that takes a touch 110 or more, and every colour of text stands at
// 4.5:1 or better on the ground it is drawn on (see ThemeTest). Layouts take their values from
// here and nowhere else.
#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/TextStyle.h"

namespace theme {

using engine::Color;

// --- Grounds, from the back forward. ---
inline constexpr Color kGround{22, 28, 36, 255};      // the screen behind everything
inline constexpr Color kCard{37, 46, 59, 255};        // cards and panels
inline constexpr Color kCardRaised{47, 58, 74, 255};  // a card on a card: fields, rows
inline constexpr Color kDim{8, 11, 15, 196};          // the backdrop behind a popup
inline constexpr Color kShadow{0, 0, 0, 120};
inline constexpr Color kHairline{255, 255, 255, 22};  // a card's faint edge

// --- Text. ---
inline constexpr Color kText{246, 240, 230, 255};       // warm off-white
inline constexpr Color kTextMuted{184, 177, 166, 255};  // secondary lines
inline constexpr Color kTextOnAccent{33, 24, 10, 255};  // on the amber button

// --- Accents. ---
inline constexpr Color kAccent{242, 169, 59, 255};          // the main action
inline constexpr Color kAccentPressed{206, 138, 38, 255};   // pressed: darker, as pressed paper
inline constexpr Color kSecondary{58, 71, 89, 255};         // other buttons
inline constexpr Color kSecondaryPressed{44, 54, 68, 255};  // pressed
inline constexpr Color kDisabled{64, 70, 80, 255};          // any button that cannot be pressed
inline constexpr Color kTextDisabled{150, 154, 160, 255};
inline constexpr Color kProgress{47, 179, 166, 255};       // teal: bars and spinners
inline constexpr Color kProgressTrack{255, 255, 255, 28};  // the bar's empty part
inline constexpr Color kAttention{240, 128, 108, 255};     // coral: something failed and waits

// --- Canvas and sizes, in canvas units. ---
inline constexpr float kCanvasHeight = 1536;
inline constexpr float kMargin = 64;  // from the screen's edges
inline constexpr float kGap = 32;     // between things in a card
inline constexpr float kCardRadius = 40;
inline constexpr float kCardPadding = 56;
inline constexpr float kButtonHeight = 120;  // every touch target 110 or more
inline constexpr float kButtonWidth = 360;
inline constexpr float kButtonRadius = 60;  // pill
inline constexpr float kIconButtonSize = 112;
inline constexpr float kIconSize = 56;
inline constexpr float kBarHeight = 16;
inline constexpr float kBarRadius = 8;
inline constexpr float kSpinnerSize = 88;
inline constexpr float kSpinnerStroke = 12;
// Degrees the spinner blends toward each frame (see ActivityIndicatorAnimation): about a turn a
// second.
inline constexpr float kSpinnerTurn = -170;

inline constexpr glm::vec2 kShadowOffset{0, -14};
inline constexpr float kShadowSoftness = 36;
inline constexpr float kPopupWidth = 1040;
inline constexpr float kPopupHeight = 640;
// A popup's button row, from the card's centre.
inline constexpr float kPopupButtonsY = -204;
inline constexpr float kPopupButtonSpread = 200;

// --- Type: the sizes text is set at (never below 34). ---
inline constexpr float kTextMinimum = 34;
inline constexpr float kCaptionSize = 34;
inline constexpr float kBodySize = 42;
inline constexpr float kButtonTextSize = 44;
inline constexpr float kTitleSize = 64;
inline constexpr float kDisplaySize = 150;

enum class TextRole { Display, Title, Body, Caption, Button };

engine::TextStyle StyleFor(TextRole role);
Color ColorFor(TextRole role);

// WCAG contrast of two opaque colours, 1 to 21.
float Contrast(Color a, Color b);

// Popups and overlays draw over every screen canvas.
inline constexpr int kBackgroundSortOrder = -10;
inline constexpr int kPopupSortOrder = 100;
inline constexpr int kOverlaySortOrder = 200;

}  // namespace theme
