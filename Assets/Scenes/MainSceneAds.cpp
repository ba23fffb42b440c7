#include "Assets/Scenes/MainSceneAds.h"

#include <cstdint>
#include <string>

#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scripts/ScriptsCanvasUI/ColorChangeOnce.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationFlashlight.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationMath.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelAds.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelRewardedAd.h"
#include "Assets/Scripts/ScriptsGeneral/ExternalLinks.h"
#include "Assets/Scripts/ScriptsHouseAds/HouseAdsContr.h"
#include "Assets/Scripts/ScriptsHouseAds/SpritesAnim.h"
#include "Assets/Scripts/ScriptsMain/AdsHelper.h"
#include "Assets/Scripts/ScriptsMain/AdsPanelsHelper.h"
#include "Assets/Scripts/ScriptsMain/CountersEventsAds.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Procedural/Icons.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

using qe::Procedural::IconId;
using namespace Widgets;

// --- Settings of the game scene's advertising (canvas units on the 1920 x 1080 reference) -----------

// Above the in-level panels: the overlay covers everything but the ad itself.
constexpr int kCanvasOrder = 20;
// Real seconds after a scene start or a reset before the helper looks for a loaded interstitial.
constexpr float kRecognizeDelay = 0.2f;
constexpr qe::Vector2 kOverlayCard{360, 300};
constexpr qe::Vector2 kRewardedCard{760, 420};
constexpr float kWatchButton = 196;

// The house-ads area beside the pause and course-completed cards, clear of both on a 4:3 screen.
constexpr qe::Vector2 kHouseAdsOffset{-40, -40};
constexpr qe::Vector2 kHouseAdsCard{400, 330};
constexpr bool kShuffleHouseAds = true;
// The promotion tiles' signs: a flip-book of white and warm shades, a frame every 0.15 s.
constexpr float kTwinkleInterval = 0.15f;
constexpr int kTwinklePx = 96;
constexpr std::uint32_t kTwinkleShades[] = {0xFFFFFF, 0xFFF3C4, 0xFFE082, 0xFFF3C4};
struct HouseAd {
    const char* name;  // shown as it stands when the game has no localized caption
    qe::Color colour;
    IconId icon;
    void (*localize)(qe::Text* caption);
    void (ExternalLinks::*open)();  // the button that opens its store page
};
// The maker's other games, one promotion button each, opening its store page.
constexpr HouseAd kHouseAds[] = {
    {"Flashlight", qe::Color::Hex(0xEF6C00), IconId::Star,
     [](qe::Text* t) { t->gameObject->AddComponent<LocalizationFlashlight>()->m_text = t; },
     &ExternalLinks::ButtonFlashlight},
    {"Mathematics", qe::Color::Hex(0x5E35B1), IconId::Globe,
     [](qe::Text* t) { t->gameObject->AddComponent<LocalizationMath>()->m_text = t; },
     &ExternalLinks::ButtonMath},
    {"Qarvel Darts", qe::Color::Hex(0x00897B), IconId::Flag, nullptr, &ExternalLinks::ButtonDarts},
};

qe::SceneObject* Hidden(qe::SceneObject* o) {
    o->SetActive(false);
    return o;
}

PanelAds* MakeOverlay(qe::Scene& scene, qe::SceneObject* canvas) {
    qe::SceneObject* panel = Hidden(Stretched(scene, "PanelAds", canvas));
    Fill(panel, kBackdrop, 0, true);
    auto* ads = panel->AddComponent<PanelAds>();
    // A card with a video sign and three dots: an ad is about to play.
    qe::SceneObject* centre = Card(scene, "CenterObjects", panel, {0, 0}, kOverlayCard);
    Icon(scene, "Video", centre, IconId::Video, 150, kText, {0, 40});
    for (int i = 0; i < 3; ++i) {
        Fill(Pinned(scene, "Dot", centre, kCenter, {(static_cast<float>(i) - 1) * 44, -80}, {22, 22}),
             kDisabled, 11);
    }
    ads->centerObjects = centre;
    return ads;
}

PanelRewardedAd* MakeRewardedPanel(qe::Scene& scene, qe::SceneObject* canvas, qe::SceneObject* overlay) {
    qe::SceneObject* panel = Hidden(Stretched(scene, "PanelRewardedAd", canvas));
    Fill(panel, kBackdrop, 0, true);
    auto* rewarded = panel->AddComponent<PanelRewardedAd>();
    rewarded->panelAdsObj = overlay;
    qe::SceneObject* card = Card(scene, "RewardedCard", panel, {0, 0}, kRewardedCard);
    Icon(scene, "Video", card, IconId::Video, 170, kText, {0, 70});
    MakeRoundButton(scene, "ButtonWatchRewardedAd", card, kBottom, {0, -kWatchButton * 0.5f}, kWatchButton,
                    kPrimary, IconId::Play, kWhite, [rewarded] { rewarded->ButtonWatchRewardedAd(); });
    return rewarded;
}

HouseAdsContr* MakeHouseAds(qe::Scene& scene, qe::SceneObject* canvas, ExternalLinks* links) {
    qe::SceneObject* area =
        Hidden(Pinned(scene, "HouseAdsContr", canvas, {1, 0.5f}, kHouseAdsOffset, kHouseAdsCard));
    auto* house = area->AddComponent<HouseAdsContr>();
    house->shuffleList = kShuffleHouseAds;
    // The frame around the buttons: a card with a small globe in its corner, the maker's own.
    qe::SceneObject* other = Stretched(scene, "ButtonHadsOtherObjs", area);
    Fill(Pinned(scene, "Shadow", other, kCenter, {0, -8}, kHouseAdsCard), kShadow, 36);
    // The frame takes a fresh soft tint each time the area shows, so the promotion reads as new.
    auto* tint = other->AddComponent<ColorChangeOnce>();
    tint->imageColor = Fill(Stretched(scene, "Face", other), kPanel, 36);
    tint->colors = {kPanel, qe::Color::Hex(0xFFF8E1, kPanel.a), qe::Color::Hex(0xE3F2FD, kPanel.a),
                    qe::Color::Hex(0xE8F5E9, kPanel.a)};
    house->buttonHadsOtherObjs = other;
    int index = 0;
    for (const HouseAd& ad : kHouseAds) {
        qe::SceneObject* button =
            Hidden(Pinned(scene, "ButtonHouseAd" + std::to_string(++index), area, kCenter, {0, 0},
                          {kHouseAdsCard.x - 40, kHouseAdsCard.y - 40}));
        // The game's tile, its name, and a play button under them.
        qe::SceneObject* tile = Pinned(scene, "Tile", button, kTop, {0, 0}, {110, 110});
        Fill(tile, ad.colour, 28, true);
        // The tile's sign twinkles on real time, also while the pause menu stops the game.
        qe::SceneObject* sign = Pinned(scene, "Icon", tile, kCenter, {0, 0}, {66, 66});
        auto* signImage = sign->AddComponent<qe::UIImage>();
        signImage->raycastTarget = false;
        signImage->preserveAspect = true;
        auto* twinkle = sign->AddComponent<SpritesAnim>();
        twinkle->imgContainer = signImage;
        twinkle->animInterval = kTwinkleInterval;
        for (std::uint32_t shade : kTwinkleShades) {
            // Made when first shown: the promotion is hidden most of the time.
            twinkle->sprites.push_back(
                qe::Sprite::Make(qe::Texture::Deferred(kTwinklePx, kTwinklePx, [icon = ad.icon, shade] {
                    return qe::Procedural::MakeIcon(icon, kTwinklePx, qe::Procedural::Rgba::Hex(shade));
                })));
        }
        qe::Text* name = Label(scene, "Name", button, kCenter, {0, -5}, {kHouseAdsCard.x - 60, 50}, ad.name,
                               38, true, kText);
        if (ad.localize) ad.localize(name);
        MakeRoundButton(scene, "ButtonPlay", button, kBottom, {0, 0}, 80, kPrimary, IconId::Play, kWhite,
                        [links, open = ad.open] {
                            if (links) (links->*open)();
                        });
        house->buttonHouseAdsObjs.push_back(button);
    }
    return house;
}

}  // namespace

InLevelAds BuildInLevelAds(qe::Scene& scene, ExternalLinks* links) {
    InLevelAds out;
    qe::SceneObject* canvas = MakeCanvas(scene, "AdsCanvas", kCanvasOrder);

    out.countersEventsAds = scene.CreateObject("CountersEventsAds")->AddComponent<CountersEventsAds>();

    out.panelAds = MakeOverlay(scene, canvas);
    out.panelRewardedAd = MakeRewardedPanel(scene, canvas, out.panelAds->gameObject);
    out.houseAds = MakeHouseAds(scene, canvas, links);

    qe::SceneObject* helper = scene.CreateObject("AdsHelper");
    out.adsHelper = helper->AddComponent<AdsHelper>();
    out.adsHelper->panelAdsReference = out.panelAds;
    out.adsHelper->panelAdsObj = out.panelAds->gameObject;
    out.adsHelper->panelRewardedAdObj = out.panelRewardedAd->gameObject;
    out.adsHelper->recognizeDelay = kRecognizeDelay;

    out.adsPanelsHelper = scene.CreateObject("AdsPanelsHelper")->AddComponent<AdsPanelsHelper>();
    out.adsPanelsHelper->houseAdsContrObj = out.houseAds->gameObject;
    return out;
}

}  // namespace qarvel
