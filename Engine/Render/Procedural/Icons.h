#pragma once
// The game's icons: one stroke weight, square, drawn at any pixel size. They stand in for words on
// buttons, so none of them carries text.
#include <span>

#include <cstddef>  // before Image.h, which uses size_t without including it

#include "Engine/Core/Image.h"
#include "Engine/Render/Procedural/Color.h"
#include "Engine/Render/Procedural/Shape.h"

namespace qe::Procedural {

enum class IconId {
    Pause,
    Play,
    Restart,
    Home,
    Next,
    Skip,
    Settings,
    SoundOn,
    SoundOff,
    Infinity,
    ArrowLeft,
    ArrowRight,
    Padlock,
    Star,
    StarOutline,
    Close,
    Share,
    Rate,
    Mail,
    Help,
    Menu,
    Flag,
    Check,
    Video,
    Globe,
};

// Icons are designed on a 24-unit grid; every line is kIconStroke units wide.
inline constexpr float kIconGrid = 24.0f;
inline constexpr float kIconStroke = 2.5f;

std::span<const IconId> AllIcons();
// A stable lower-case name ("sound_on"), for tools and logs.
const char* IconName(IconId id);

// The icon as a shape filling a square of `px` pixels with its top-left corner at the origin.
Shape IconShape(IconId id, float px);
// The icon in one colour (white by default) on transparent; empty when px is not 1..kMaxImageSide.
Image MakeIcon(IconId id, int px, Rgba colour = Rgba::Hex(0xFFFFFF));

}  // namespace qe::Procedural
