#pragma once
// The game with its online addresses on a local HTTP server, and frames that wait for the network:
// a frame is run only once every web request in flight has ended, so virtual seconds never outrun a
// real answer (bounded, in case the server hangs).
#include <chrono>
#include <cmath>
#include <string>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/RunState.h"
#include "Driver/GameDriver.h"
#include "Engine/Net/WebClient.h"
#include "Tests/Net/LocalHttpServer.h"

namespace qarvel::test {

struct OnlineGame {
    OnlineGame() : driver(1600, 720, 1, RegisterGameScenes) {
        runState.houseAdsListAddress = server.Url("/list.txt");
        runState.houseAdsPictureBase = server.Url("/pictures/");
        runState.probeAddresses = {server.Url("/p1"), server.Url("/p2"), server.Url("/p3"),
                                   server.Url("/p4")};
    }
    void SettleNetwork() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        qe::WebClient& web = driver.engine.web();
        while (web.InFlight() > 0 && std::chrono::steady_clock::now() < until) {
            web.Poll();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            SettleNetwork();
            driver.RunFrames(1);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
        }
        return done();
    }
    std::string Scene() const { return driver.engine.scenes.ActiveSceneName(); }

    qe::test::LocalHttpServer server;
    qe::GameDriver driver;
};

}  // namespace qarvel::test
