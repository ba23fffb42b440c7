#include "Assets/Scenes/InitializeScene.h"

#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scenes/SoundManagerObject.h"
#include "Assets/Scripts/ScriptsInitialize/Initialize.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Text.h"

namespace qarvel {

namespace {
using namespace Widgets;
using qe::Procedural::IconId;

constexpr float kBadge = 220;
constexpr qe::Vector2 kBadgeOffset{0, 90};
constexpr qe::Vector2 kTitleOffset{0, -110};
constexpr float kTitleSize = 104;
}  // namespace

void BuildInitializeScene(qe::Scene& scene) {
    // The first scene of a run makes the sound manager that every later scene shares.
    AddSoundManager(scene);
    AddAdManager(scene);

    qe::SceneObject* canvas = MakeCanvas(scene, "Canvas", 0);
    MakeMenuBackdrop(scene, canvas);

    qe::SceneObject* badge = Pinned(scene, "Badge", canvas, kCenter, kBadgeOffset, {kBadge, kBadge});
    Fill(Pinned(scene, "Shadow", badge, kCenter, {0, -8}, {kBadge, kBadge}), kShadow, kBadge * 0.5f);
    Fill(Stretched(scene, "Face", badge), kPrimary, kBadge * 0.5f);
    Icon(scene, "Flag", badge, IconId::Flag, kBadge * 0.55f, kWhite);

    // The game's name is a name, the same in every language.
    Label(scene, "Title", canvas, kCenter, kTitleOffset, {1400, 150}, "Mini Golf Qarvel", kTitleSize, true,
          kText);

    scene.CreateObject("Initialize")->AddComponent<Initialize>();
}

}  // namespace qarvel
