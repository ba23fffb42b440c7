#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Platform/AppWindowControl.h"
#include "Engine/Platform/ShareSheet.h"
#include "Engine/Platform/UrlOpener.h"

namespace qe {
namespace {

using ::testing::ElementsAre;

TEST(UrlOpener, OnlyWellFormedAddressesOfTheAllowedSchemesPass) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://qarvel.example", true},
        {"https://qarvel.example/privacy-policy", true},
        {"HTTPS://qarvel.example/terms-of-service", true},
        {"https://play.example/store/apps/details?id=com.qarvel.minigolf", true},
        {"https://x.example/intent/tweet?text=Mini+Golf+Qarvel+%28Android%29", true},
        {"mailto:support@qarvel.example?subject=Mini%20Golf%20Qarvel%20Feedback&body=", true},
        {"mailto:?subject=&body=Mini%20Golf", true},
        {"sms:?body=Mini%20Golf%20Qarvel", true},
        {"market://details?id=com.qarvel.minigolf", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://qarvel.example", false},
        {"https:qarvel.example", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/x", false},
        {"qarvel.example/page", false},
        {"://x", false},
        {"-https://x.example", false},
        {"https://x.example/a b", false},
        {"https://x.example/\n--option", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsAllowedUrl(c.url), c.allowed);
    }
    EXPECT_FALSE(IsAllowedUrl("https://x.example/?" + std::string(9000, 'a')));
    EXPECT_FALSE(IsAllowedUrl(std::string("https://x.example/\0evil", 23)));
}

// Addresses that would name one place and open another, or that no handler should be given.
TEST(UrlOpener, HostileAddressesAreRefused) {
    // Literals are split only to end a hex escape, not for want of a comma.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    const char* const refused[] = {
        // user information, which lets an address show one host and open another
        "https://user:pw@host.example",
        "https://user@host.example/path",
        "https://qarvel.example@evil.example",
        "https://evil.com\\@good.com",
        "https://evil.com\\.good.com/",
        "https://good.com/\\\\evil.com",
        "HTTP://a:b@qarvel.example:443/",
        "market://user@details?id=com.qarvel.minigolf",
        // controls and bidirectional marks in the host
        "https://qarvel\x7F.example",
        "https://qarvel\xC2\x85.example",  // U+0085, a C1 control
        "https://qarvel.example/\xC2\x9B"
        "31m",  // C1 anywhere
        "https://\xE2\x80\xAE"
        "elpmaxe.live",                        // U+202E right-to-left override
        "https://qarvel\xE2\x80\xAD.example",  // U+202D
        "https://qarvel\xE2\x80\x8F.example",  // U+200F right-to-left mark
        "https://qarvel\xE2\x81\xA7.example",  // U+2067 isolate
        "https://qarvel\xD8\x9C.example",      // U+061C Arabic letter mark
        // bytes that are not UTF-8, in the host or anywhere else
        "https://qarvel\xFF.example",
        "https://qarvel\xC0\xAE.example",      // an overlong "."
        "https://qarvel\xED\xA0\x80.example",  // a surrogate
        "https://qarvel.example/\xE9t\xE9",    // Latin-1
        "https://qarvel.example/\xE4\xB8",     // cut short
        "mailto:support@qarvel.example?body=\x80",
        // nothing to write to, send or show
        "mailto:",
        "MAILTO:",
        "sms:",
        "market:",
        "market://",
        "mailto:?",
        "sms:?&",
        "market://?#",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(IsAllowedUrl(url));
    }
    const char* const allowed[] = {
        "https://b\303\274cher.example/caf\303\251",  // well-formed UTF-8 is fine (octal: no split)
        "https://qarvel.example/?q=%E2%80%AE",        // an encoded mark is the server's business
        "https://qarvel.example/a@b",                 // "@" after the host is part of the path
        "mailto:support@qarvel.example",
        "sms:+15551234567",
        "market://details?id=com.qarvel.minigolf",
    };
    for (const char* url : allowed) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(IsAllowedUrl(url));
    }
}

TEST(UrlOpener, RecordingOpenerKeepsAllowedAndRefusedApart) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://qarvel.example"));
    EXPECT_FALSE(opener.Open("file:///tmp/x"));
    EXPECT_TRUE(opener.Open("sms:?body=hi"));
    EXPECT_THAT(opener.Opened(), ElementsAre("https://qarvel.example", "sms:?body=hi"));
    EXPECT_THAT(opener.Refused(), ElementsAre("file:///tmp/x"));
}

TEST(UrlOpener, SystemOpenerRefusesAndLogsEachSchemeOnceWithoutTheAddress) {
    SystemUrlOpener opener;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(opener.Open("file:///home/player/secret-note"));
    EXPECT_FALSE(opener.Open("file:///other"));
    EXPECT_FALSE(opener.Open("javascript:void(0)"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("scheme file"), std::string::npos) << log;
    EXPECT_EQ(log.find("secret-note"), std::string::npos) << log;
}

TEST(AppWindowControl, SendToBackgroundUsesTheBackendHandler) {
    AppWindowControl control;
    EXPECT_FALSE(control.SendToBackground());  // no backend: nothing happens
    int minimised = 0;
    control.SetSendToBackgroundHandler([&] {
        ++minimised;
        control.SetSendToBackgroundHandler({});  // a handler may clear itself while it runs
        return true;
    });
    EXPECT_TRUE(control.SendToBackground());
    EXPECT_FALSE(control.SendToBackground());
    EXPECT_EQ(minimised, 1);
    EXPECT_EQ(control.SendToBackgroundRequests(), 3);
    EXPECT_FALSE(IsAndroidBuild());
}

TEST(ShareSheet, CollectsOneShareAndAnswersForThePlatform) {
    NativeShareService native;
    EXPECT_FALSE(native.IsAvailable());
    EXPECT_FALSE(ShareSheet(native).AddFile("/tmp/shared img.png").SetTitle("Share").Show());

    RecordingShareService recording;
    ShareSheet sheet(recording);
    sheet.AddFile("/cache/shared img.png").AddFile("").SetTitle("Share").SetSubject("Mini Golf Qarvel");
    sheet.SetText("line one\n***\nline two");
    EXPECT_FALSE(sheet.Show());  // recorded, but like a desktop there is no sheet
    recording.SetAvailable(true);
    EXPECT_TRUE(sheet.Show());
    ASSERT_EQ(recording.Shown().size(), 2u);
    const ShareContent& shown = recording.Shown()[1];
    EXPECT_THAT(shown.files, ElementsAre("/cache/shared img.png"));
    EXPECT_EQ(shown.title, "Share");
    EXPECT_EQ(shown.subject, "Mini Golf Qarvel");
    EXPECT_EQ(shown.text, "line one\n***\nline two");
}

}  // namespace
}  // namespace qe
