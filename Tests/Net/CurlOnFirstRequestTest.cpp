// libcurl is opened by the first web request, not at start: a run that fetches nothing (a course, the
// menu) never maps it, and the first request after that still works. Its own test program, so that
// no other test has opened the library first.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Assets/Scenes/GameScenes.h"
#include "Assets/Scripts/ScriptsGlobal/SceneNames.h"
#include "Driver/GameDriver.h"
#include "Engine/Net/CurlLibrary.h"
#include "Engine/Net/WebAddress.h"
#include "Engine/Net/WebClient.h"
#include "Tests/Net/LocalHttpServer.h"

namespace qarvel {
namespace {

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos) return true;
    return false;
}

TEST(CurlOnFirstRequest, ACourseAndTheMenuRunWithoutItAndTheFirstRequestOpensIt) {
    qe::GameDriver game(640, 360, 1, [](qe::Engine& e) { RegisterGameScenes(e); });
    StartOptions course;
    course.course = 1;
    ApplyStartOptions(course);
    game.Load(SceneNames::MainScene);
    game.RunSeconds(1);
    game.Load(SceneNames::LevelManager);
    game.RunSeconds(1);
    EXPECT_FALSE(qe::CurlLibrary::IsLoaded());
    EXPECT_FALSE(Mapped("libcurl"));

    qe::test::LocalHttpServer server;
    ASSERT_TRUE(server.Running());
    server.Route("/hello", qe::test::HttpReply::Text("hi"));
    auto request = game.engine.web().GetText(server.Url("/hello"));
    EXPECT_TRUE(game.RunUntil([&] { return request->IsDone(); }, 600));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "hi");
    EXPECT_TRUE(qe::CurlLibrary::IsLoaded());
    EXPECT_TRUE(Mapped("libcurl.so.4"));
    // Addresses parse through the same library.
    const auto address = qe::WebAddress::Parse("HTTPS://Example.ORG/a");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "example.org");
}

}  // namespace
}  // namespace qarvel
