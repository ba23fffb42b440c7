#pragma once
// The house look of the interface, as small builders the scenes share: canvases, pinned and stretched
// elements, white cards with rounded corners, round icon buttons with a soft shadow, captions, stars.
#include <functional>
#include <string>

#include "Engine/Core/MathTypes.h"
#include "Engine/Render/Procedural/Icons.h"

namespace qe {
class Button;
class Scene;
class SceneObject;
class Text;
class UIImage;
}  // namespace qe

namespace qarvel::Widgets {

// The house colours, for the interface.
inline constexpr qe::Color kPanel = qe::Color::Hex(0xFFFFFF, 0.92f);
// A card that must hide the course behind it completely.
inline constexpr qe::Color kPanelSolid = qe::Color::Hex(0xFFFFFF, 1.0f);
inline constexpr qe::Color kText = qe::Color::Hex(0x263238);
inline constexpr qe::Color kStar = qe::Color::Hex(0xFFC107);
inline constexpr qe::Color kStarSlot = qe::Color::Hex(0xCFD8DC);
inline constexpr qe::Color kDisabled = qe::Color::Hex(0x90A4AE);
inline constexpr qe::Color kPrimary = qe::Color::Hex(0x5DBB63);    // go on: next, resume, play
inline constexpr qe::Color kSecondary = qe::Color::Hex(0x42A5F5);  // again: restart
inline constexpr qe::Color kNeutral = qe::Color::Hex(0x78909C);    // leave: home
inline constexpr qe::Color kWhite = qe::Color::Hex(0xFFFFFF);
inline constexpr qe::Color kBackdrop = qe::Color::Hex(0x102027, 0.35f);
inline constexpr qe::Color kShadow = qe::Color::Hex(0x000000, 0.18f);
inline constexpr qe::Color kPill = qe::Color::Hex(0xECEFF1);
inline constexpr qe::Color kSky = qe::Color::Hex(0x8FD3F4);
inline constexpr qe::Color kEarth = qe::Color::Hex(0x7A5230);
inline constexpr qe::Color kGrass = qe::Color::Hex(0x5DBB63);

// Anchor points for Pin.
inline constexpr qe::Vector2 kCenter{0.5f, 0.5f};
inline constexpr qe::Vector2 kTopLeft{0, 1};
inline constexpr qe::Vector2 kTopRight{1, 1};
inline constexpr qe::Vector2 kTop{0.5f, 1};
inline constexpr qe::Vector2 kBottom{0.5f, 0};

// A canvas over the whole screen, laid out on the 1920 x 1080 reference.
qe::SceneObject* MakeCanvas(qe::Scene& scene, const std::string& name, int sortingOrder);
// An element pinned by `anchor` (anchor and pivot alike) at an offset, with a size, in canvas units.
qe::SceneObject* Pinned(qe::Scene& scene, const std::string& name, qe::SceneObject* parent,
                        qe::Vector2 anchor, qe::Vector2 offset, qe::Vector2 size);
// An element over the whole of its parent.
qe::SceneObject* Stretched(qe::Scene& scene, const std::string& name, qe::SceneObject* parent);
// A flat fill with rounded corners on the object; `catchPresses` shields what lies beneath.
qe::UIImage* Fill(qe::SceneObject* object, qe::Color colour, float cornerRadius, bool catchPresses = false);
// A white card with a soft shadow, centred on its parent at an offset.
qe::SceneObject* Card(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 offset,
                      qe::Vector2 size, float cornerRadius = 44, qe::Color face = kPanel);
// An icon centred in its parent, `size` square.
qe::UIImage* Icon(qe::Scene& scene, const std::string& name, qe::SceneObject* parent,
                  qe::Procedural::IconId id, float size, qe::Color colour, qe::Vector2 offset = {});
// A caption.
qe::Text* Label(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 anchor,
                qe::Vector2 offset, qe::Vector2 size, const std::string& text, float fontSize, bool bold,
                qe::Color colour);

struct RoundButton {
    qe::SceneObject* root = nullptr;  // show or hide this
    qe::Button* button = nullptr;
    qe::SceneObject* icon = nullptr;
};
// A round button with an icon; `onClick` runs when it is tapped.
RoundButton MakeRoundButton(qe::Scene& scene, const std::string& name, qe::SceneObject* parent,
                            qe::Vector2 anchor, qe::Vector2 offset, float diameter, qe::Color fill,
                            qe::Procedural::IconId id, qe::Color iconColour, std::function<void()> onClick);

struct StarSlot {
    qe::SceneObject* slot = nullptr;
    qe::SceneObject* star = nullptr;  // the won star, hidden until revealed
};
// An empty star outline with the filled star on top of it (hidden).
StarSlot MakeStarSlot(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 offset,
                      float size);

// The menus' backdrop: the sky (through a camera) and a strip of ground along the bottom of the screen.
void MakeMenuBackdrop(qe::Scene& scene, qe::SceneObject* canvas);

// A pill with a star and a caption, for star counts ("12/300").
qe::Text* StarCount(qe::Scene& scene, const std::string& name, qe::SceneObject* parent, qe::Vector2 offset,
                    qe::Vector2 size, const std::string& text);

}  // namespace qarvel::Widgets
