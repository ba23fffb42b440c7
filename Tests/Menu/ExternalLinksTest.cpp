// The outbound links: the encodings, the address each button opens after its real-time wait, the rate
// button's remembering, and the native share writing one picture file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Assets/Scripts/ScriptsGeneral/ExternalLinks.h"
#include "Assets/Scripts/ScriptsGlobal/PrefsKeys.h"
#include "Driver/GameDriver.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/ShareSheet.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace qarvel {
namespace {

// The two encodings differ only in the space. A plus sign in the text becomes %2B in both, since a
// bare + would be read back as a space in form data. Letters outside ASCII are escaped byte by
// byte, so ä gives two groups.
TEST(ExternalLinks, EscapingTurnsSpacesIntoPercent20AndTheFormEncodingIntoPlus) {
    const struct {
        const char* in;
        const char* escaped;
        const char* form;
    } cases[] = {
        {"a b", "a%20b", "a+b"},
        {"1+1", "1%2B1", "1%2B1"},
        {"Mini Golf Qarvel Feedback", "Mini%20Golf%20Qarvel%20Feedback", "Mini+Golf+Qarvel+Feedback"},
        {"x=1&y=?/:", "x%3D1%26y%3D%3F%2F%3A", "x%3D1%26y%3D%3F%2F%3A"},
        {"\xC3\xA4-_.*", "%C3%A4-_.*", "%C3%A4-_.*"},  // UTF-8 bytes, and the four plain signs
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExternalLinks::MyEscapeURL(c.in), c.escaped) << c.in;
        EXPECT_EQ(ExternalLinks::FormEncode(c.in), c.form) << c.in;
    }
}

// Four bytes per pixel, all 200: a side of 4 makes 64 bytes. The side is what tells one test
// picture from another.
qe::Image Picture(int side) {
    qe::Image image;
    image.width = image.height = side;
    image.pixels.assign(static_cast<size_t>(side * side * 4), 200);
    return image;
}

// Builds a scene holding nothing but the links component. The pointer to it belongs to the scene
// and is set only when Load runs the registered builder, which captures this object's address, so
// a LinksGame must stay where it was made.
struct LinksGame {
    qe::GameDriver game{640, 360};
    ExternalLinks* links = nullptr;
    LinksGame() {
        game.engine.scenes.Register("Links", [this](qe::Scene& scene) {
            links = scene.CreateObject("ExternalLinks")->AddComponent<ExternalLinks>();
        });
        game.Load("Links");
        game.RunFrames(1);
    }
    qe::RecordingUrlOpener& Opener() {
        // On a reference this cast throws if the engine holds another kind of opener, so a wrong
        // set-up fails at once.
        return dynamic_cast<qe::RecordingUrlOpener&>(game.engine.urlOpener());
    }
};

TEST(ExternalLinks, EachButtonOpensItsAddressAfterATenthOfARealSecond) {
    // The expected addresses are put together from the default settings, so changing a default
    // does not break the test.
    const LinkSettings s;
    // The fixed words carry %20 for their spaces, and only the store address goes through the form
    // encoding. The tweet below differs: its words are joined with plus signs.
    const std::string line =
        "Mini%20Golf%20Qarvel%20%28Android%29%20" + ExternalLinks::FormEncode(s.androidStore);
    const struct {
        const char* name;
        void (ExternalLinks::*button)();
        std::string url;
    } cases[] = {
        {"website", &ExternalLinks::ButtonWebsite, s.website},
        {"terms", &ExternalLinks::ButtonTermsOfService, s.website + "/terms-of-service"},
        {"privacy", &ExternalLinks::ButtonPrivacyPolicy, s.website + "/privacy-policy"},
        {"rate", &ExternalLinks::ButtonRateAppWithoutSaveData, s.androidStore},
        {"rate and remember", &ExternalLinks::ButtonRateAppSaveData, s.androidStore},
        {"feedback", &ExternalLinks::ButtonRateAppEMailSend,
         "mailto:" + s.supportAddress + "?subject=Mini%20Golf%20Qarvel%20Feedback&body="},
        {"more", &ExternalLinks::ButtonMore, s.developerPage},
        {"help", &ExternalLinks::ButtonHelp, s.helpVideo},
        {"sms", &ExternalLinks::ButtonSMS, "sms:?body=" + line},
        {"e-mail", &ExternalLinks::ButtonEMailSend, "mailto:?subject=&body=" + line},
        {"tweet", &ExternalLinks::ButtonShareTwitter,
         s.tweetIntent + "?text=Mini+Golf+Qarvel+%28Android%29+" + ExternalLinks::FormEncode(s.androidStore)},
        {"flashlight", &ExternalLinks::ButtonFlashlight, s.flashlightStore},
        {"math", &ExternalLinks::ButtonMath, s.mathStore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each button, so the opener's record starts empty and must end with
        // exactly one address.
        LinksGame g;
        g.game.engine.time.timeScale = 0;  // the pause menu's stop does not hold the wait
        (g.links->*c.button)();
        // The two looks fall at 0.05 and 0.15 seconds, on either side of the tenth of a second.
        g.game.RunSeconds(0.05);
        EXPECT_TRUE(g.Opener().Opened().empty());
        g.game.RunSeconds(0.1);
        ASSERT_EQ(g.Opener().Opened().size(), 1u);
        EXPECT_EQ(g.Opener().Opened()[0], c.url);
        // The mailto: and sms: addresses have to pass the opener's rule as well as the web ones.
        EXPECT_TRUE(qe::IsAllowedUrl(c.url));
    }
}

TEST(ExternalLinks, TheRememberingRateButtonStoresBeforeTheStoreOpensEvenIfItFails) {
    LinksGame g;
    g.links->links.androidStore = "javascript:alert(1)";  // refused by the opener
    g.links->ButtonRateAppSaveData();
    // Checked before a single frame has run: the mark is stored by the press itself, not when the
    // wait ends.
    EXPECT_EQ(g.game.prefs().GetInt(PrefsKeys::RateApp, 0), 1);
    g.game.RunSeconds(0.2);
    EXPECT_TRUE(g.Opener().Opened().empty());
    EXPECT_EQ(g.game.prefs().GetInt(PrefsKeys::RateApp, 0), 1);
    // Rating and feedback are remembered under separate keys; only the feedback button writes this
    // one.
    EXPECT_FALSE(g.game.prefs().HasKey(PrefsKeys::RateAppFeedback));
    g.links->ButtonRateAppEMailSend();
    EXPECT_EQ(g.game.prefs().GetInt(PrefsKeys::RateAppFeedback, 0), 1);
}

TEST(ExternalLinks, TwoSharesWriteOnePictureAndShowTheSheetTwice) {
    LinksGame g;
    auto owned = std::make_unique<qe::RecordingShareService>();
    // The plain pointer is taken before the move, because the engine owns the service afterwards
    // and the test still has to switch it on and read its record.
    qe::RecordingShareService* sheet = owned.get();
    g.game.engine.SetShareService(std::move(owned));
    const std::filesystem::path cache = g.game.dataDir / "cache";
    g.game.engine.cacheDir = cache;
    // The picture is asked for through a callback, so the test can change it between two shares.
    g.links->shareImage = [] { return Picture(4); };

    // Without a share sheet (the desktop) nothing is written or shown.
    g.links->ButtonShare();
    g.game.RunSeconds(0.2);
    // The press came while the service was not yet available, and it leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(cache / ExternalLinks::kShareFileName));

    sheet->SetAvailable(true);
    g.links->ButtonShare();
    g.game.RunSeconds(0.05);
    EXPECT_TRUE(sheet->Shown().empty());  // still waiting
    g.game.RunSeconds(0.1);
    // Changed only after the first share has had its 0.15 seconds, so that share uses the picture
    // of side 4 and the next one side 8.
    g.links->shareImage = [] { return Picture(8); };
    g.links->ButtonShare();
    g.game.RunSeconds(0.2);
    ASSERT_EQ(sheet->Shown().size(), 2u);
    // Both shares must name this same path, so the second writes over the first instead of adding
    // a file.
    const std::string file = (cache / "shared img.png").string();
    for (const qe::ShareContent& shown : sheet->Shown()) {
        EXPECT_EQ(shown.files, std::vector<std::string>{file});
        EXPECT_EQ(shown.title, "Share");
        EXPECT_EQ(shown.subject, "Mini Golf Qarvel");
        EXPECT_EQ(shown.text,
                  g.links->ShareLine() + "\n***\n(ios, iPhone, iPad) " + g.links->LinkAppStoreIOS());
    }
    // The second picture replaced the first: one file, in the cache folder alone.
    int files = 0;
    // Counts whatever lies in the folder, so a temporary file left over from writing would fail
    // the test too.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(cache))
        ++files;
    EXPECT_EQ(files, 1);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

}  // namespace
}  // namespace qarvel
