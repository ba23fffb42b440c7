/*
 * Runs the house-ads scene from download to exit. After the first start, Start launches the gx
 * coroutine and a timer side by side; gx fetches the list, lets ChooseHouseAds pick entries, lays
 * their fields over the scene's per-entry arrays, loads the pictures and then opens the carousel.
 * The buttons move actualItemIdx and redraw from those same arrays. Awake has to size the arrays
 * before gx writes to them, and clearing nextSceneIfProblem is what disarms the timer.
 */
#include "Assets/Packages/HouseAds/Hads.h"

#include <algorithm>

#include "Assets/Packages/HouseAds/HadsBtnEffect.h"
#include "Assets/Packages/HouseAds/HouseAdsList.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Net/WebAddress.h"
#include "Engine/Net/WebClient.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Render/Camera.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIImage.h"

namespace qarvel {

namespace {

constexpr float kProblemSeconds = 3;

void Show(qe::SceneObject* o, bool on) {
    if (o) {
        o->SetActive(on);
    }
}

// Only web pages leave the carousel: the list is outside input.
bool IsWebAddress(const std::string& address) {
    const std::string lower = [&] {
        std::string s = address.substr(0, 8);
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    }();
    // Searching backwards from position 0 can match only at the very start, so a scheme later in
    // the text does not count.
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

void Hads::Awake() {
    // Invoke finds these methods by name, so the strings must match the ones passed to it
    // elsewhere in this class.
    RegisterInvokable("NextScene", [this] { NextScene(); });
    RegisterInvokable("NextSceneIfSomeProblem", [this] { NextSceneIfSomeProblem(); });
    // Every per-entry array holds at least maxAds entries; what the scene left short takes a default.
    const auto size = static_cast<size_t>(std::max(maxAds, 0));
    for (auto* values : {&imgNms, &rgbCols, &aImgURLPath, &uLinks, &pbSetActive, &pbTextSetActive,
                         &pbTextAnim, &pbTexts, &pbOutline, &pbTextColor}) {
        // Arrays are only grown, never cut. ChooseHouseAds returns at most maxAds entries, so gx
        // can write to index i without a range check.
        if (values->size() < size) {
            values->resize(size);
        }
    }
    if (pbPadding.size() < size) {
        pbPadding.resize(size, 0);
    }
    if (texs.size() < size) {
        texs.resize(size);
    }
}

void Hads::Start() {
    qe::PlayerPrefs& prefs = engine().prefs();
    // Only the presence of the key counts, not its value. On the first start the key is stored and
    // the scene is left without any download.
    if (prefs.HasKey(PrefsKeys::HouseAdsFirstStart)) {
        StartCoroutine(gx());
        Invoke("NextSceneIfSomeProblem", kProblemSeconds);
        return;
    }
    prefs.SetInt(PrefsKeys::HouseAdsFirstStart, 1);
    prefs.Save();
    if (!nextSceneName.empty()) {
        engine().scenes.LoadScene(nextSceneName);
    }
}

void Hads::Update() {
    // In portrait the picture spans the visible width.
    const qe::Screen screen = engine().screen;
    if (qTex && engine().mainCamera && screen.width <= screen.height && screen.height > 0) {
        // Twice the orthographic size is the visible height, and the aspect ratio turns it into
        // the width: size 5 on a 1080 x 1920 screen gives 10 * 0.5625 = 5.625.
        qTex->transform().localScale.x = 2.0f * engine().mainCamera->orthographicSize *
                                         static_cast<float>(screen.width) / static_cast<float>(screen.height);
    }
}

// A coroutine that waits at each download while the scene keeps running. Its early exits leave
// nextSceneIfProblem true, so the timer from Start can still move on.
qe::Routine Hads::gx() {
    std::shared_ptr<qe::WebRequest> list = engine().web().GetText(ux);
    co_await list;
    if (!list->Succeeded()) {
        if (!nextSceneName.empty()) {
            Invoke("NextScene", 0);
        }
        co_return;
    }
    urlText = list->Text();
    if (urlText.empty()) {
        Invoke("NextScene", 0);
        co_return;
    }
    HouseAdsLimits limits;
    // Has to be the same maxAds that Awake used for sizing the arrays.
    limits.maxAds = maxAds;
    const HouseAdsResult chosen =
        ChooseHouseAds(urlText, bundleIdentifierLastStr, limits,
                       [this](int from, int to) { return engine().random.Range(from, to); });
    if (chosen.outcome == HouseAdsOutcome::Stop) {
        co_return;  // the 3-second fallback moves on
    }
    if (chosen.outcome == HouseAdsOutcome::NextScene) {
        Invoke("NextScene", 0);
        co_return;
    }
    // The list can only switch the radio buttons off; if it does not, the scene's own setting
    // stands.
    if (!chosen.choice.showRadioButtons) {
        showRadioButtons = false;
    }
    const auto& entries = chosen.choice.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Copies one field over the scene's default for this entry, and keeps the default when the
        // field is empty.
        auto take = [&](std::vector<std::string>& into, int field) {
            if (const std::string& v = entries[i].Field(field); !v.empty()) {
                into[i] = v;
            }
        };
        take(aImgURLPath, 4);
        take(imgNms, 5);
        take(uLinks, 6);
        take(pbSetActive, 7);
        take(rgbCols, 8);
        take(pbTextSetActive, 9);
        take(pbTexts, 10);
        take(pbTextColor, 11);
        take(pbTextAnim, 12);
        take(pbOutline, 13);
        if (const std::string& v = entries[i].Field(14); !v.empty()) {
            // A padding that is not a sensible whole number keeps the scene's.
            if (auto padding = ParsePadding(v)) {
                pbPadding[i] = *padding;
            }
        }
    }
    dItems = static_cast<int>(entries.size());
    for (int p = 0; p < dItems; ++p) {
        const auto i = static_cast<size_t>(p);
        // A non-empty aImgURLPath entry works as a flag: imgNms is then the whole address,
        // otherwise imgPath goes in front of it.
        const std::string address = aImgURLPath[i].empty() ? imgPath + imgNms[i] : imgNms[i];
        std::shared_ptr<qe::WebRequest> picture = engine().web().GetTexture(address);
        // Pictures load one after another, and their total time counts against the timer started
        // in Start.
        co_await picture;
        if (picture->Succeeded() && !picture->Texture().Empty()) {
            texs[i] = qe::Texture::Make(picture->Texture());
        }
    }
    // From here the timer does nothing when it fires, so the carousel stays until a button is
    // pressed.
    nextSceneIfProblem = false;
    UIFirstUpdate();
}

void Hads::NextSceneIfSomeProblem() {
    if (nextSceneIfProblem) {
        Invoke("NextScene", 0);
    }
}

void Hads::NextScene() {
    if (leaving) {
        return;  // a button and the fallback in one frame load the next scene once
    }
    leaving = true;
    HideObjects();
    if (!nextSceneName.empty()) {
        engine().scenes.LoadScene(nextSceneName);
    }
}

// Called by NextScene before the load, so the carousel is gone from view first.
void Hads::HideObjects() {
    if (qTex) {
        Show(qTex->gameObject, false);
    }
    Show(canvasObj, false);
    Show(canvasWorldObj, false);
}

// Returns a reference, so the fallback for an index out of range is a static empty string that
// outlives the call.
const std::string& Hads::At(const std::vector<std::string>& values) const {
    static const std::string none;
    const auto i = static_cast<size_t>(actualItemIdx);
    return i < values.size() ? values[i] : none;
}

void Hads::ShowPicture() {
    const auto i = static_cast<size_t>(actualItemIdx);
    // With no texture for this entry the sprite is left as it was.
    if (qTex && i < texs.size() && texs[i]) {
        qTex->sprite = qe::Sprite::Make(texs[i]);
    }
}

void Hads::UIFirstUpdate() {
    actualItemIdx = 0;
    ShowPicture();
    UpdatePlayButton();
    Show(buttonPlayObj, true);
    Show(buttonCloseObj, true);
    // A single entry gets neither arrows nor radio buttons, as there is nothing to move to.
    if (dItems > 1) {
        if (showRadioButtons) {
            Show(radioButtonParentObj, true);
            for (int i = 0; i < dItems && i < static_cast<int>(radioButtons.size()); ++i) {
                Show(radioButtons[static_cast<size_t>(i)], true);
            }
        }
        Show(buttonLeftObj, true);
        Show(buttonRightObj, true);
    }
}

void Hads::ButtonLeft() {
    if (dItems <= 0) {
        return;
    }
    // Wraps around: with three entries, left from 0 goes to 2, and ButtonRight goes from 2 back to
    // 0.
    actualItemIdx = actualItemIdx <= 0 ? dItems - 1 : actualItemIdx - 1;
    ShowPicture();
    UpdatePlayButton();
    UpdateRadioButtons();
}

void Hads::ButtonRight() {
    if (dItems <= 0) {
        return;
    }
    actualItemIdx = actualItemIdx >= dItems - 1 ? 0 : actualItemIdx + 1;
    ShowPicture();
    UpdatePlayButton();
    UpdateRadioButtons();
}

// The pb flags are tested only for being empty, so any text, even "0", counts as set. It runs
// again at each change of entry and so has to undo what the previous entry set.
void Hads::UpdatePlayButton() {
    if (buttonPlayImage) {
        if (!At(pbSetActive).empty()) {
            buttonPlayImage->color.a = 0;  // transparent, still pressable
        } else {
            // An unreadable colour keeps what the button shows now, which may come from the
            // previously shown entry.
            qe::Color c = HexToColor(At(rgbCols), buttonPlayImage->color);
            // Restores the opacity that an entry with pbSetActive took away.
            c.a = 1;
            buttonPlayImage->color = c;
        }
    }
    if (!At(pbTextSetActive).empty()) {
        Show(buttonPlayTextObj, false);
    } else {
        Show(buttonPlayTextObj, true);
        if (buttonPlayText) {
            buttonPlayText->text = At(pbTexts);
            buttonPlayText->color = HexToColor(At(pbTextColor), buttonPlayText->color);
        }
        const auto i = static_cast<size_t>(actualItemIdx);
        if (buttonPlayLayout && i < pbPadding.size()) {
            buttonPlayLayout->padding.left = pbPadding[i];
            buttonPlayLayout->padding.right = pbPadding[i];
        }
        if (buttonPlayTextOutline) {
            buttonPlayTextOutline->SetEnabled(At(pbOutline).empty());
        }
    }
    if (buttonPlayEffect) {
        buttonPlayEffect->SetEnabled(At(pbTextAnim).empty());
    }
}

void Hads::UpdateRadioButtons() {
    if (!showRadioButtons) {
        return;
    }
    // Unchecks the buttons in use first, then checks the current one, so no earlier mark remains.
    // Entries beyond the number of buttons get no mark.
    for (int i = 0; i < dItems && i < static_cast<int>(radioButtons.size()); ++i) {
        if (auto* image = radioButtons[static_cast<size_t>(i)]->GetComponent<qe::UIImage>()) {
            image->sprite = radioBtnUnchecked;
        }
    }
    const auto current = static_cast<size_t>(actualItemIdx);
    if (current < radioButtons.size()) {
        if (auto* image = radioButtons[current]->GetComponent<qe::UIImage>()) {
            image->sprite = radioBtnChecked;
        }
    }
}

void Hads::ButtonOpenURL() {
    const std::string& link = At(uLinks);
    // A link that is not a web address is not opened, but the scene is left all the same.
    if (IsWebAddress(link)) {
        engine().urlOpener().Open(link);
    }
    Invoke("NextScene", 0);
}

void Hads::ButtonClose() {
    Invoke("NextScene", 0);
}

// For example, "FF8000" gives the bytes 255, 128 and 0.
qe::Color Hads::HexToColor(const std::string& hex, qe::Color fallback) {
    const auto rgb = ParseHexColor(hex);
    if (!rgb) {
        return fallback;
    }
    return qe::Color::FromBytes((*rgb)[0], (*rgb)[1], (*rgb)[2]);
}

}  // namespace qarvel
