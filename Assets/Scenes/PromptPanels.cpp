/*
 * Builds the share and rate prompts and the object whose handlers their buttons call. A scene adds
 * the links first and passes them in; the buttons keep that bare pointer, so the links must live
 * as long as the prompts. Both prompts come from one helper that returns a hidden panel, and the
 * panel's own component and close button are added afterwards because the close handler needs that
 * component. Showing a prompt is left to whoever receives the returned panels.
 */
#include "Assets/Scenes/PromptPanels.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Scenes/SceneWidgets.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationRateUs.h"
#include "Assets/Scripts/ScriptsCanvasUI/LocalizationShareWithFriends.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelRateApp.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelShare.h"
#include "Assets/Scripts/ScriptsGeneral/ExternalLinks.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/ShareSheet.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {
using namespace Widgets;
using qe::Procedural::IconId;

constexpr qe::Vector2 kPromptCard{900, 520};
constexpr float kBadge = 160;
constexpr float kPromptButton = 150;
constexpr int kShareImagePx = 512;

// One action button of a prompt; the order of the list is the order from left to right.
struct Action {
    std::string name;  // the button's object, after the handler it calls
    IconId icon;
    std::function<void()> onClick;
};

// A prompt: a dimmed backdrop, a card with its badge and title, its action buttons and a close button.
qe::SceneObject* PromptPanel(qe::Scene& scene, qe::SceneObject* canvas, const std::string& name,
                             const std::function<void(qe::Text*)>& localize, IconId badgeIcon,
                             qe::Color colour, const std::vector<Action>& actions) {
    qe::SceneObject* panel = Stretched(scene, name, canvas);
    // Hidden before anything else is attached, so that in a running scene the components added
    // below and by the caller do not wake while the prompt is still being put together.
    panel->SetActive(false);
    // The backdrop catches presses, so a tap beside the card does not reach the scene underneath.
    Fill(panel, kBackdrop, 0, true);
    qe::SceneObject* card = Card(scene, "Card", panel, {0, 0}, kPromptCard);
    // Solid: the two prompts lie one on the other.
    for (qe::SceneObject* part : card->Children()) {
        // Card gives its face a slightly see-through white, which would let the other prompt show
        // through. Only the face changes; the shadow has to stay translucent.
        if (part->name == "Face") part->GetComponent<qe::UIImage>()->color = kWhite;
    }
    // The badge is 128 units square and raised by 64, which centres it on the card's top edge.
    qe::SceneObject* badge =
        Pinned(scene, "Badge", card, kTop, {0, kBadge * 0.4f}, {kBadge * 0.8f, kBadge * 0.8f});
    Fill(Stretched(scene, "Face", badge), colour, kBadge * 0.4f);
    Icon(scene, "Icon", badge, badgeIcon, kBadge * 0.45f, kWhite);
    qe::Text* caption =
        Label(scene, "Title", card, kCenter, {0, 60}, {kPromptCard.x - 80, 110}, "", 64, true, kText);
    // The caption is created without wording; the callback attaches the localization component
    // that belongs to this prompt.
    localize(caption);
    const float spacing = kPromptButton + 60;
    // Centres the row for whatever number of buttons it has. With a spacing of 210, three buttons
    // sit at -210, 0 and 210, and two at -105 and 105.
    const float first = -(static_cast<float>(actions.size()) - 1) * spacing * 0.5f;
    for (size_t i = 0; i < actions.size(); ++i) {
        MakeRoundButton(scene, actions[i].name, card, kCenter,
                        {first + static_cast<float>(i) * spacing, -100}, kPromptButton, colour,
                        actions[i].icon, kWhite, actions[i].onClick);
    }
    return panel;
}

void CloseButton(qe::Scene& scene, qe::SceneObject* panel, std::function<void()> onClick) {
    // Taking the front child requires a panel that has children, which PromptPanel ensures by
    // adding the card. The search by name keeps this right if other children are added before it.
    qe::SceneObject* card = panel->Children().front();
    for (qe::SceneObject* child : panel->Children())
        if (child->name == "Card") card = child;
    // Pinned by its top right corner and pushed 37.5 units out both ways, so the button overhangs
    // the card's corner.
    MakeRoundButton(scene, "ButtonClose", card, kTopRight, {kPromptButton * 0.25f, kPromptButton * 0.25f},
                    kPromptButton * 0.85f, kNeutral, IconId::Close, kWhite, std::move(onClick));
}

}  // namespace

ExternalLinks* AddExternalLinks(qe::Scene& scene) {
    auto* links = scene.CreateObject("ExternalLinks")->AddComponent<ExternalLinks>();
    // The picture a share carries: the game's flag on its green.
    links->shareImage = [] {
        // Runs when the callback is called, so building a scene does not itself draw the picture.
        return qe::Procedural::MakeIcon(IconId::Flag, kShareImagePx, qe::Procedural::Rgba::Hex(0x5DBB63));
    };
    return links;
}

PromptPanels BuildPromptPanels(qe::Scene& scene, ExternalLinks* links, int canvasOrder) {
    qe::SceneObject* canvas = MakeCanvas(scene, "PromptsCanvas", canvasOrder);
    PromptPanels out;
    // The native share sheet only where the platform has one; e-mail and a tweet everywhere.
    std::vector<Action> shareActions;
    // The row has three buttons with the native sheet and two without; PromptPanel centres either.
    if (scene.engine().shareService().IsAvailable())
        shareActions.push_back({"ButtonShare", IconId::Share, [links] { links->ButtonShare(); }});
    shareActions.push_back({"ButtonEMailSend", IconId::Mail, [links] { links->ButtonEMailSend(); }});
    shareActions.push_back({"ButtonShareTwitter", IconId::Globe, [links] { links->ButtonShareTwitter(); }});
    out.share = PromptPanel(
        scene, canvas, "PanelShare",
        [](qe::Text* t) { t->gameObject->AddComponent<LocalizationShareWithFriends>()->shareText = t; },
        IconId::Share, kSecondary, shareActions);
    auto* share = out.share->AddComponent<PanelShare>();
    CloseButton(scene, out.share, [share] { share->ButtonClosePanelShare(); });

    // Built after the share prompt on the same canvas; this order is all that is set here to place
    // it on top, so keep it.
    out.rate =
        PromptPanel(scene, canvas, "PanelRateApp",
                    [](qe::Text* t) { t->gameObject->AddComponent<LocalizationRateUs>()->shareText = t; },
                    IconId::Rate, kStar,
                    {{"ButtonRateAppSaveData", IconId::Rate, [links] { links->ButtonRateAppSaveData(); }},
                     {"ButtonRateAppEMailSend", IconId::Mail, [links] { links->ButtonRateAppEMailSend(); }}});
    auto* rate = out.rate->AddComponent<PanelRateApp>();
    CloseButton(scene, out.rate, [rate] { rate->ButtonClosePanelRateApp(); });
    return out;
}

}  // namespace qarvel
