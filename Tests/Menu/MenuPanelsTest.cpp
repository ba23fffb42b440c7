// The menu's panels: the age question of the first visit, the consent question, the settings with
// the volume slider, and the banners around them.
#include <gtest/gtest.h>

#include <string>

#include "Assets/Scenes/AdManagerObject.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelConsent.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelGenderAndAge.h"
#include "Assets/Scripts/ScriptsCanvasUI/PanelSettings.h"
#include "Engine/Ads/LocalAdNetwork.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/UIImage.h"
#include "Tests/Menu/MenuGame.h"

namespace qarvel {
namespace {

using menutest::MenuGame;
using menutest::Prog;
using qe::Procedural::IconId;

// Flushed values only: what a restart would read.
std::string DiskInt(MenuGame& g, const char* key) {
    qe::PlayerPrefs disk(g.Prefs().FilePath());
    return disk.HasKey(key) ? std::to_string(disk.GetInt(key)) : "<absent>";
}

bool AdaptiveBannerShown(MenuGame& g) {
    auto& network = dynamic_cast<qe::Ads::LocalAdNetwork&>(g.game.engine.ads());
    for (const auto& b : network.Banners()) {
        if (b.adUnitId == AdManagerSettings::bannerAdaptiveAdUnitId && b.visible) return true;
    }
    return false;
}

// The age buttons' labels of the page shown.
std::string AgeLabels(MenuGame& g) {
    std::string out;
    for (qe::Text* t : g.game.Find<PanelGenderAndAge>()->ageTexts)
        out += (out.empty() ? "" : " ") + t->text;
    return out;
}

TEST(MenuPanelsTest, TheFirstVisitAsksTheAgeWithConsentOnWhileItIsOpen) {
    MenuGame g;
    g.Open(Prog("0"), false);
    EXPECT_TRUE(g.Visible("PanelGenderAndAge"));
    EXPECT_EQ(g.OnDisk(PrefsKeys::PlayerConsent), "true");
    EXPECT_EQ(AgeLabels(g), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    EXPECT_FALSE(g.Visible("ButtonAgesPrevious"));
    EXPECT_TRUE(g.Visible("ButtonAgesNext"));
    // The menu under it takes no press.
    g.Tap(g.Obj("ButtonSettings"));
    EXPECT_FALSE(g.Visible("PanelSettings"));

    // The pages stop at both ends; only the very last age carries "+".
    for (int i = 0; i < 5; ++i)
        g.Tap(g.Obj("ButtonAgesNext"));
    EXPECT_EQ(g.game.Find<PanelGenderAndAge>()->agePage, 6);
    EXPECT_EQ(AgeLabels(g), "76 77 78 79 80 81 82 83 84 85 86 87 88 89 90+");
    EXPECT_FALSE(g.Visible("ButtonAgesNext"));
    EXPECT_TRUE(g.Visible("ButtonAgesPrevious"));
    auto& age = *g.game.Find<PanelGenderAndAge>();
    age.ButtonAgesNext();
    EXPECT_EQ(age.agePage, 6);
    for (int i = 0; i < 7; ++i)
        age.ButtonAgesPrevious();
    EXPECT_EQ(age.agePage, 1);
    EXPECT_FALSE(g.Visible("ButtonAgesPrevious"));
    EXPECT_EQ(AgeLabels(g).substr(0, 5), "1 2 3");
    for (int i = 0; i < 5; ++i)
        age.ButtonAgesNext();

    // "90+" stores the plain number.
    g.Tap(g.Obj("ButtonAge15"));
    EXPECT_EQ(DiskInt(g, PrefsKeys::PlayerAge), "90");
}

TEST(MenuPanelsTest, FifteenIsStoredAsNoConsentAndSixteenIsAskedForIt) {
    struct Case {
        int page;  // 1 or 2: the next-page taps
        int button;
        std::string age;
        bool consentPanel;
        std::string consent;
    };
    const Case cases[] = {{1, 15, "15", false, "false"}, {2, 1, "16", true, "true"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        MenuGame g;
        g.Open(Prog("0"), false);
        for (int p = 1; p < c.page; ++p)
            g.Tap(g.Obj("ButtonAgesNext"));
        g.Tap(g.Obj("ButtonAge" + std::to_string(c.button)));
        EXPECT_FALSE(g.Visible("PanelGenderAndAge"));
        EXPECT_EQ(DiskInt(g, PrefsKeys::PlayerAge), c.age);
        EXPECT_EQ(DiskInt(g, PrefsKeys::PanelGenderAndAge), "1");
        EXPECT_EQ(g.OnDisk(PrefsKeys::PlayerConsent), c.consent);
        EXPECT_EQ(g.Visible("PanelConsent"), c.consentPanel);
        if (c.consentPanel) {
            // It opens on yes, the consent the age panel stored.
            EXPECT_TRUE(g.Visible("RadioButtonYes"));
            EXPECT_FALSE(g.Visible("RadioButtonNo"));
        }
        // The next visit of the menu asks no more.
        g.game.Load("LevelManager");
        g.game.RunFrames(1);
        EXPECT_FALSE(g.Visible("PanelGenderAndAge"));
    }
}

TEST(MenuPanelsTest, AConsentTickMovesOnTheFingerAndOnlyARelease) {
    MenuGame g;
    g.Prefs().SetInt(PrefsKeys::PlayerAge, 30);
    g.Open(Prog("0"));
    g.Tap(g.Obj("ButtonSettings"));
    g.Tap(g.Obj("ButtonConsent"));
    ASSERT_TRUE(g.Visible("PanelConsent"));
    EXPECT_TRUE(g.Visible("RadioButtonNo"));  // no stored answer: no
    EXPECT_FALSE(g.Visible("RadioButtonYes"));

    // A finger goes down on yes and slides off before it lifts: the tick moved, nothing is stored.
    qe::SceneObject* yes = MenuGame::Child(g.Obj("ButtonConsentYes"), "Face");
    const qe::Rect r = yes->GetComponent<qe::RectTransform>()->ScreenRect();
    g.game.PressScreen(r.Center());
    g.game.RunFrames(1);
    EXPECT_TRUE(g.Visible("RadioButtonYes"));
    EXPECT_FALSE(g.Visible("RadioButtonNo"));
    g.game.MoveScreen({2, 2});
    g.game.RunFrames(1);
    g.game.ReleaseScreen({2, 2});
    g.game.RunFrames(1);
    EXPECT_TRUE(g.Visible("PanelConsent"));
    EXPECT_EQ(g.OnDisk(PrefsKeys::PlayerConsent), "<absent>");

    g.Tap(g.Obj("ButtonConsentYes"));
    EXPECT_FALSE(g.Visible("PanelConsent"));
    EXPECT_EQ(g.OnDisk(PrefsKeys::PlayerConsent), "true");
    g.Tap(g.Obj("ButtonConsent"));
    EXPECT_TRUE(g.Visible("RadioButtonYes"));
    g.Tap(g.Obj("ButtonConsentNo"));
    EXPECT_EQ(g.OnDisk(PrefsKeys::PlayerConsent), "false");
}

TEST(MenuPanelsTest, TheConsentButtonIsOfferedOnlyToPlayersOverFifteen) {
    struct Case {
        int age;  // 0: none stored
        bool shown;
    };
    for (const Case& c : {Case{0, false}, Case{15, false}, Case{16, true}, Case{40, true}}) {
        SCOPED_TRACE(c.age);
        MenuGame g;
        if (c.age) g.Prefs().SetInt(PrefsKeys::PlayerAge, c.age);
        g.Open(Prog("0"));
        g.Tap(g.Obj("ButtonSettings"));
        EXPECT_TRUE(g.Visible("PanelSettings"));
        EXPECT_EQ(g.Visible("ButtonConsent"), c.shown);
    }
}

TEST(MenuPanelsTest, TheVolumeSliderSetsTheSoundAndItsIcon) {
    MenuGame g;
    g.Open(Prog("0"));
    g.Tap(g.Obj("ButtonSettings"));
    auto& settings = *g.game.Find<PanelSettings>();
    qe::Slider& slider = *settings.sliderSoundVolume;
    EXPECT_FLOAT_EQ(slider.Value(), 7);  // no stored volume
    EXPECT_NEAR(g.game.engine.audio().MasterVolume(), 0.7f, 1e-4);
    EXPECT_EQ(settings.sliderButtonSoundImg->icon, IconId::SoundOn);

    slider.SetValue(0);
    EXPECT_EQ(settings.sliderButtonSoundImg->icon, IconId::SoundOff);
    EXPECT_FLOAT_EQ(g.Prefs().GetFloat(PrefsKeys::SoundVolume, -1), 0);
    EXPECT_FALSE(SoundManager::instance->soundOn);
    g.game.RunSeconds(0.5);
    const size_t clicks = g.Played("click").size();
    g.Tap(g.Obj("ButtonSettings"));  // a button's click: silent now
    EXPECT_EQ(g.Played("click").size(), clicks);

    slider.SetValue(4);
    EXPECT_EQ(settings.sliderButtonSoundImg->icon, IconId::SoundOn);
    EXPECT_TRUE(SoundManager::instance->soundOn);
    EXPECT_NEAR(SoundManager::instance->volume, 0.4f, 1e-6);
    EXPECT_NEAR(g.game.engine.audio().MasterVolume(), 0.4f, 1e-4);
    EXPECT_EQ(g.Played("click").size(), clicks + 1);  // the slider's own click, under the new master volume

    // A stored 0 opens at 0 with the sound-off icon, though the slider did not move.
    MenuGame muted;
    muted.Prefs().SetFloat(PrefsKeys::SoundVolume, 0);
    muted.Open(Prog("0"));
    muted.Tap(muted.Obj("ButtonSettings"));
    EXPECT_EQ(muted.game.Find<PanelSettings>()->sliderButtonSoundImg->icon, IconId::SoundOff);
}

TEST(MenuPanelsTest, BannersStayAwayFromTheAgeQuestionAndTheSettings) {
    MenuGame g;
    g.Boot();
    g.game.RunSeconds(10);  // the ads have loaded
    g.game.Load("LevelManager");
    g.game.RunFrames(1);
    EXPECT_TRUE(g.Visible("PanelGenderAndAge"));
    EXPECT_FALSE(AdaptiveBannerShown(g));

    g.Prefs().SetInt(PrefsKeys::PanelGenderAndAge, 1);
    g.game.Load("LevelManager");
    g.game.RunFrames(1);
    EXPECT_TRUE(AdaptiveBannerShown(g));
    g.Tap(g.Obj("ButtonSettings"));
    EXPECT_FALSE(AdaptiveBannerShown(g));
    g.TapIn("PanelSettings", "ButtonClose");
    EXPECT_FALSE(g.Visible("PanelSettings"));
    EXPECT_TRUE(AdaptiveBannerShown(g));
}

}  // namespace
}  // namespace qarvel
