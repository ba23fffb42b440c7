#pragma once
// The addresses the game sends the player to. The values are the maker's placeholders; a build for
// release sets its own.
#include <string>

namespace qarvel {

struct LinkSettings {
    std::string website = "http://qarvel.example";
    std::string androidStore = "https://play.qarvel.example/store/apps/details?id=example.qarvel.minigolf";
    std::string iosStore = "https://apps.qarvel.example/app/mini-golf-qarvel/id0000000000";
    std::string developerPage = "https://play.qarvel.example/store/apps/dev?id=0000000000000000000";
    std::string helpVideo = "https://video.qarvel.example/watch?v=qarvelhelp01";
    std::string tweetIntent = "https://short.qarvel.example/intent/tweet";
    std::string supportAddress = "support@qarvel.example";
    // The maker's other games that the promotion buttons link to.
    std::string flashlightStore =
        "https://play.qarvel.example/store/apps/details?id=example.qarvel.flashlight";
    std::string mathStore = "https://play.qarvel.example/store/apps/details?id=example.qarvel.math";
    std::string dartsStore = "https://play.qarvel.example/store/apps/details?id=example.qarvel.darts";

    std::string TermsPage() const { return website + "/terms-of-service"; }
    std::string PrivacyPage() const { return website + "/privacy-policy"; }
};

}  // namespace qarvel
