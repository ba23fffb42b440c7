#include "Engine/Net/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Tests/Net/LocalHttpServer.h"
#include "Tests/Net/TestPictures.h"

namespace qe {
namespace {

using test::HttpReply;
using test::HttpRequestInfo;
using test::LocalHttpServer;
using Kind = WebRequest::Kind;
using Result = WebRequest::Result;
using namespace std::chrono_literals;

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return "text";
        case Kind::Texture:
            return "texture";
        case Kind::Status:
            return "status";
    }
    return "?";
}

class WebClientTest : public ::testing::Test {
protected:
    static WebSettings TestSettings() {
        WebSettings s;
        s.connectTimeoutMs = 2000;
        s.totalTimeoutMs = 5000;
        return s;
    }

    void SetUp() override { ASSERT_TRUE(server.Running()); }

    std::shared_ptr<WebRequest> Get(Kind kind, const std::string& url) {
        switch (kind) {
            case Kind::Text:
                return client.GetText(url);
            case Kind::Texture:
                return client.GetTexture(url);
            case Kind::Status:
                return client.GetStatus(url);
        }
        return nullptr;
    }

    // Polls as the frame loop would, with short real pauses for the sockets; bounded so a fault fails
    // the test instead of hanging it.
    bool Await(const std::vector<std::shared_ptr<WebRequest>>& requests, int maxPolls = 4000) {
        for (int i = 0; i < maxPolls; ++i) {
            client.Poll();
            bool all = true;
            for (const auto& r : requests)
                all = all && r->IsDone();
            if (all) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    bool Await(const std::shared_ptr<WebRequest>& request) { return Await(std::vector{request}); }

    std::shared_ptr<WebRequest> Fetch(Kind kind, const std::string& path) {
        auto request = Get(kind, server.Url(path));
        EXPECT_TRUE(Await(request)) << path << " did not finish";
        return request;
    }

    static void ExpectFailed(const WebRequest& r, Result expected) {
        EXPECT_EQ(r.GetResult(), expected) << ToString(r.GetResult()) << ": " << r.Error();
        EXPECT_FALSE(r.Succeeded());
        EXPECT_TRUE(r.Text().empty());
        EXPECT_TRUE(r.Texture().Empty());
        EXPECT_FALSE(r.Error().empty());
    }

    LocalHttpServer server;
    WebClient client{TestSettings()};
};

TEST_F(WebClientTest, TextArrivesWhole) {
    const std::string binary("line one\r\n\0tail \xC3\xA9\xFF", 19);
    server.Route("/plain", HttpReply::Text("Hello, world"));
    server.Route("/binary", HttpReply::Text(binary));
    server.Route("/empty", HttpReply::Text(""));
    HttpReply dripped = HttpReply::Text(std::string(3000, 'd'));
    dripped.framing = HttpReply::Framing::Chunked;
    dripped.pieceBytes = 700;
    server.Route("/chunked", dripped);
    HttpReply untilClose = HttpReply::Text("closing body");
    untilClose.framing = HttpReply::Framing::UntilClose;
    server.Route("/until-close", untilClose);

    const struct {
        const char* path;
        std::string body;
    } cases[] = {{"/plain", "Hello, world"},
                 {"/binary", binary},
                 {"/empty", ""},
                 {"/chunked", std::string(3000, 'd')},
                 {"/until-close", "closing body"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto r = Fetch(Kind::Text, c.path);
        EXPECT_EQ(r->GetResult(), Result::Success) << r->Error();
        EXPECT_EQ(r->ResponseCode(), 200);
        EXPECT_EQ(r->Text(), c.body);
        EXPECT_TRUE(r->Error().empty());
    }
    EXPECT_EQ(client.InFlight(), 0u);
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].headers.at("user-agent"), "MiniGolfQarvel/1.0");

    // A user agent from a settings file cannot smuggle in a header of its own.
    client.Settings().userAgent = "Qarvel/2\r\nX-Injected: yes";
    EXPECT_TRUE(Fetch(Kind::Text, "/plain")->Succeeded());
    const auto last = server.Requests().back();
    EXPECT_EQ(last.headers.count("x-injected"), 0u);
    EXPECT_EQ(last.headers.at("user-agent"), "Qarvel/2X-Injected: yes");
}

TEST_F(WebClientTest, HttpErrorStatusIsProtocolErrorForEveryKind) {
    server.Route("/missing", HttpReply::Text("nothing here", 404));
    server.Route("/broken", HttpReply::Text("oops", 500));
    server.Route("/gone-with-picture", [](const HttpRequestInfo&) {
        HttpReply reply = HttpReply::Text(test::MakePng(2, 2), 503);
        return reply;
    });
    for (Kind kind : {Kind::Text, Kind::Texture, Kind::Status}) {
        for (const auto& [path, code] :
             {std::pair{"/missing", 404L}, {"/broken", 500L}, {"/gone-with-picture", 503L}}) {
            SCOPED_TRACE(std::string(KindName(kind)) + " " + path);
            const auto r = Fetch(kind, path);
            ExpectFailed(*r, Result::ProtocolError);
            EXPECT_EQ(r->ResponseCode(), code);
        }
    }
}

TEST_F(WebClientTest, FollowsRedirectChainForEveryKind) {
    const std::string png = test::MakePng(3, 2);
    for (const char* final : {"/text", "/picture"}) {
        const std::string base = std::string(final);
        HttpReply first = HttpReply::Redirect(base + "/2", 301);
        first.body = "moved along";  // the body of a redirect must not count as the answer
        server.Route(base + "/1", first);
        server.Route(base + "/2", HttpReply::Redirect(server.Url(base + "/3"), 307));
        server.Route(base + "/3", HttpReply::Redirect(base + "/end", 302));
    }
    server.Route("/text/end", HttpReply::Text("arrived"));
    server.Route("/picture/end", HttpReply::Text(png));

    const auto text = Fetch(Kind::Text, "/text/1");
    EXPECT_EQ(text->GetResult(), Result::Success) << text->Error();
    EXPECT_EQ(text->Text(), "arrived");
    EXPECT_EQ(text->ResponseCode(), 200);

    const auto picture = Fetch(Kind::Texture, "/picture/1");
    EXPECT_EQ(picture->GetResult(), Result::Success) << picture->Error();
    EXPECT_EQ(picture->Texture().width, 3);

    const auto status = Fetch(Kind::Status, "/text/1");
    EXPECT_EQ(status->GetResult(), Result::Success) << status->Error();
    EXPECT_EQ(status->ResponseCode(), 200);
    EXPECT_EQ(server.RequestCount("/text/end"), 2u);
}

TEST_F(WebClientTest, RedirectLimitIsEnforced) {
    // /hop/N redirects to /hop/N-1; /hop/0 answers.
    server.SetFallback([](const HttpRequestInfo& r) {
        if (r.path.rfind("/hop/", 0) != 0) return HttpReply::Text("no", 404);
        const int left = std::stoi(r.path.substr(5));
        return left > 0 ? HttpReply::Redirect("/hop/" + std::to_string(left - 1)) : HttpReply::Text("landed");
    });
    client.Settings().maxRedirects = 3;
    const auto within = Fetch(Kind::Text, "/hop/3");
    EXPECT_EQ(within->GetResult(), Result::Success) << within->Error();
    EXPECT_EQ(within->Text(), "landed");
    ExpectFailed(*Fetch(Kind::Text, "/hop/4"), Result::ProtocolError);

    client.Settings().maxRedirects = -1;  // never "unlimited"
    ExpectFailed(*Fetch(Kind::Text, "/hop/1"), Result::ProtocolError);
}

TEST_F(WebClientTest, RedirectLoopEnds) {
    server.Route("/loop", HttpReply::Redirect("/loop"));
    for (Kind kind : {Kind::Text, Kind::Status}) {
        SCOPED_TRACE(KindName(kind));
        ExpectFailed(*Fetch(kind, "/loop"), Result::ProtocolError);
    }
    // The first request and five redirects, twice.
    EXPECT_EQ(server.RequestCount("/loop"), 12u);
}

TEST_F(WebClientTest, RedirectToOtherSchemeIsRefused) {
    server.Route("/to-file", HttpReply::Redirect("file:///etc/hostname"));
    server.Route("/to-ftp", HttpReply::Redirect("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x"));
    server.Route("/to-gopher",
                 HttpReply::Redirect("gopher://127.0.0.1:" + std::to_string(server.Port()) + "/"));
    for (const char* path : {"/to-file", "/to-ftp", "/to-gopher"}) {
        SCOPED_TRACE(path);
        const auto r = Fetch(Kind::Text, path);
        EXPECT_NE(r->GetResult(), Result::Success);
        ExpectFailed(*r, r->GetResult());
    }
    // Nothing but the three first requests reached the server: the ftp redirect, which points back at
    // it, was not even dialled.
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(server.ConnectionCount(), 3u);
}

TEST_F(WebClientTest, SlowBodyTimesOutWithoutPartialText) {
    HttpReply slow = HttpReply::Text(std::string(400, 's'));
    slow.pieceBytes = 10;
    slow.pieceInterval = 100ms;  // 4 s in all
    server.Route("/slow", slow);
    client.Settings().totalTimeoutMs = 300;
    for (Kind kind : {Kind::Text, Kind::Texture}) {
        SCOPED_TRACE(KindName(kind));
        const auto r = Fetch(kind, "/slow");
        ExpectFailed(*r, Result::ConnectionError);
        EXPECT_EQ(r->ResponseCode(), 200);  // the status line came; the body did not
    }
}

TEST_F(WebClientTest, BodyCapsHoldWithAndWithoutAnnouncedLength) {
    using Framing = HttpReply::Framing;
    const struct {
        size_t size;
        Framing framing;
        bool ok;
    } cases[] = {
        {1000, Framing::ContentLength, true}, {1001, Framing::ContentLength, false},
        {1000, Framing::Chunked, true},       {1001, Framing::Chunked, false},
        {1000, Framing::UntilClose, true},    {50000, Framing::UntilClose, false},
        {50000, Framing::Chunked, false},
    };
    client.Settings().maxTextBytes = 1000;
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = "/sized/" + std::to_string(n++);
        SCOPED_TRACE(path + " of " + std::to_string(c.size));
        HttpReply reply = HttpReply::Text(std::string(c.size, 'z'));
        reply.framing = c.framing;
        reply.pieceBytes = 300;  // several writes, so the cap is met mid-stream
        server.Route(path, reply);
        const auto r = Fetch(Kind::Text, path);
        if (c.ok) {
            EXPECT_EQ(r->GetResult(), Result::Success) << r->Error();
            EXPECT_EQ(r->Text().size(), c.size);
        } else {
            ExpectFailed(*r, Result::DataError);
        }
    }
}

TEST_F(WebClientTest, PictureCapCountsTheFileNotThePixels) {
    const std::string png = test::MakePng(16, 16);
    server.Route("/pic", HttpReply::Text(png));
    client.Settings().maxImageBytes = png.size() - 1;
    ExpectFailed(*Fetch(Kind::Texture, "/pic"), Result::DataError);
    client.Settings().maxImageBytes = png.size();
    const auto r = Fetch(Kind::Texture, "/pic");
    EXPECT_EQ(r->GetResult(), Result::Success) << r->Error();
    EXPECT_EQ(r->Texture().width, 16);
}

TEST_F(WebClientTest, AnnouncedOversizeFailsBeforeTheBody) {
    HttpReply huge = HttpReply::Text(std::string(100, 'h'));
    huge.announcedLength = 2000000000;  // far above every cap, and never sent
    huge.pieceBytes = 1;
    huge.pieceInterval = 200ms;
    server.Route("/huge", huge);
    // The total timeout is long: only the announced length can end these quickly as data errors.
    client.Settings().totalTimeoutMs = 30000;
    for (Kind kind : {Kind::Text, Kind::Texture}) {
        SCOPED_TRACE(KindName(kind));
        const auto r = Get(kind, server.Url("/huge"));
        ASSERT_TRUE(Await({r}, 1000));
        ExpectFailed(*r, Result::DataError);
    }
}

TEST_F(WebClientTest, CutOrMissingAnswerIsAnError) {
    HttpReply shortBody = HttpReply::Text(std::string(50, 'c'));
    shortBody.announcedLength = 100;
    server.Route("/short", shortBody);
    HttpReply dropped;
    dropped.dropConnection = true;
    server.Route("/dropped", dropped);
    for (Kind kind : {Kind::Text, Kind::Texture, Kind::Status}) {
        for (const char* path : {"/short", "/dropped"}) {
            if (kind == Kind::Status && std::string(path) == "/short") continue;  // its body is never read
            SCOPED_TRACE(std::string(KindName(kind)) + " " + path);
            ExpectFailed(*Fetch(kind, path), Result::ConnectionError);
        }
    }
}

TEST_F(WebClientTest, PicturesAreKnownByTheirBytes) {
    const std::string png = test::MakePng(3, 2);
    const std::string jpeg = test::MakeJpeg(8, 4);
    HttpReply pngAsText = HttpReply::Text(png);  // served as text/plain under a JPEG name
    server.Route("/photo.jpg", pngAsText);
    HttpReply jpegReply = HttpReply::Text(jpeg);
    jpegReply.headers = {{"Content-Type", "image/png"}};
    server.Route("/icon.png", jpegReply);

    const auto fromPng = Fetch(Kind::Texture, "/photo.jpg");
    ASSERT_EQ(fromPng->GetResult(), Result::Success) << fromPng->Error();
    ASSERT_EQ(fromPng->Texture().width, 3);
    ASSERT_EQ(fromPng->Texture().height, 2);
    const auto expected = test::TestPixel(2, 1);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(fromPng->Texture().At(2, 1)[c], expected[c]);
    EXPECT_TRUE(fromPng->Text().empty());

    const auto fromJpeg = Fetch(Kind::Texture, "/icon.png");
    ASSERT_EQ(fromJpeg->GetResult(), Result::Success) << fromJpeg->Error();
    EXPECT_EQ(fromJpeg->Texture().width, 8);
    EXPECT_EQ(fromJpeg->Texture().height, 4);
}

TEST_F(WebClientTest, BadPicturesAreDataErrors) {
    const std::string png = test::MakePng(8, 8);
    std::string huge = png;
    ASSERT_TRUE(test::SetPngSize(huge, 100000, 100000));
    std::string broken = png;
    broken[broken.find("IDAT") + 6] ^= 0x33;
    server.Route("/huge.png", HttpReply::Text(huge));
    server.Route("/broken.png", HttpReply::Text(broken));
    server.Route("/cut.png", HttpReply::Text(png.substr(0, png.size() / 2)));
    server.Route("/page.png", HttpReply::Text("<html>not a picture</html>"));
    server.Route("/empty.png", HttpReply::Text(""));
    for (const char* path : {"/huge.png", "/broken.png", "/cut.png", "/page.png", "/empty.png"}) {
        SCOPED_TRACE(path);
        const auto r = Fetch(Kind::Texture, path);
        ExpectFailed(*r, Result::DataError);
        EXPECT_EQ(r->ResponseCode(), 200);
    }
}

TEST_F(WebClientTest, StatusStopsAtTheAnswer) {
    // A large page that would take far longer than the timeout to send.
    HttpReply page = HttpReply::Text(std::string(1 << 20, 'p'));
    page.pieceBytes = 1024;
    page.pieceInterval = 100ms;
    server.Route("/page", page);
    server.Route("/empty", HttpReply::Text(""));
    client.Settings().totalTimeoutMs = 1000;
    for (const char* path : {"/page", "/empty"}) {
        SCOPED_TRACE(path);
        const auto r = Fetch(Kind::Status, path);
        EXPECT_EQ(r->GetResult(), Result::Success) << r->Error();
        EXPECT_EQ(r->ResponseCode(), 200);
        EXPECT_TRUE(r->Text().empty());
    }
    ExpectFailed(*Fetch(Kind::Text, "/page"), Result::ConnectionError);
}

TEST_F(WebClientTest, RefusedConnectionIsConnectionError) {
    const int port = LocalHttpServer::UnusedPort();
    ASSERT_NE(port, 0);
    for (Kind kind : {Kind::Text, Kind::Texture, Kind::Status}) {
        SCOPED_TRACE(KindName(kind));
        const auto r = Get(kind, "http://127.0.0.1:" + std::to_string(port) + "/");
        ASSERT_TRUE(Await(r));
        ExpectFailed(*r, Result::ConnectionError);
        EXPECT_EQ(r->ResponseCode(), 0);
    }
}

TEST_F(WebClientTest, OnlyWebAddressesAreFetched) {
    const std::string port = std::to_string(server.Port());
    const std::vector<std::string> urls = {"file:///etc/passwd",
                                           "FILE:///etc/hostname",
                                           "ftp://127.0.0.1:" + port + "/x",
                                           "gopher://127.0.0.1:" + port + "/",
                                           "dict://127.0.0.1:" + port + "/d",
                                           "javascript:alert(1)",
                                           "",
                                           "not a url",
                                           "127.0.0.1:" + port + "/plain",
                                           "http://"};
    for (Kind kind : {Kind::Text, Kind::Texture, Kind::Status}) {
        for (const std::string& url : urls) {
            SCOPED_TRACE(std::string(KindName(kind)) + " " + url);
            const auto r = Get(kind, url);
            ASSERT_TRUE(r->IsDone());  // at once, without a poll
            ExpectFailed(*r, Result::ConnectionError);
        }
    }
    EXPECT_EQ(client.InFlight(), 0u);
    client.Poll();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebClientTest, FailureIsLoggedOnceWithSchemeAndHostOnly) {
    server.Route("/secret-path", HttpReply::Text("no", 403));
    server.Route("/fine", HttpReply::Text("fine"));
    struct Case {
        std::string url;
        std::string named;
    };
    const std::string port = std::to_string(server.Port());
    for (const Case& c : {Case{server.Url("/secret-path?token=s3cret"), "http://127.0.0.1"},
                          Case{"ftp://user:s3cret@127.0.0.1/secret-path?token=s3cret", "ftp://127.0.0.1"},
                          Case{"http://127.0.0.1:" + port + "/secret-path s3cret", "GET"}}) {
        SCOPED_TRACE(c.url);
        testing::internal::CaptureStderr();
        const auto r = client.GetText(c.url);
        Await(r);
        for (int i = 0; i < 5; ++i)
            client.Poll();
        r->Abort();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(r->IsDone());
        EXPECT_NE(log.find(c.named), std::string::npos) << log;
        EXPECT_EQ(log.find('\n'), log.size() - 1) << "exactly one line: " << log;
        for (const char* hidden : {"s3cret", "secret-path", "token", "user"}) {
            EXPECT_EQ(log.find(hidden), std::string::npos) << hidden << " in " << log;
        }
    }
    testing::internal::CaptureStderr();
    const auto ok = Fetch(Kind::Text, "/fine");
    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(WebClientTest, AbortEndsAtOnceAndQuietly) {
    HttpReply slow = HttpReply::Text(std::string(100, 'a'));
    slow.pieceBytes = 1;
    slow.pieceInterval = 100ms;
    server.Route("/slow", slow);
    server.Route("/quick", HttpReply::Text("quick"));

    testing::internal::CaptureStderr();
    const auto r = client.GetText(server.Url("/slow"));
    for (int i = 0; i < 20 && server.RequestCount("/slow") == 0; ++i) {
        client.Poll();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(client.InFlight(), 1u);
    r->Abort();
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(client.InFlight(), 0u);
    for (int i = 0; i < 5; ++i)
        client.Poll();
    ExpectFailed(*r, Result::ConnectionError);
    EXPECT_EQ(r->Error(), "aborted");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Aborting a finished request changes nothing.
    const auto done = Fetch(Kind::Text, "/quick");
    done->Abort();
    EXPECT_EQ(done->GetResult(), Result::Success);
    EXPECT_EQ(done->Text(), "quick");
}

TEST_F(WebClientTest, DestroyingTheClientAbortsWhatIsInFlight) {
    HttpReply slow = HttpReply::Text(std::string(100, 'a'));
    slow.pieceBytes = 1;
    slow.pieceInterval = 100ms;
    server.Route("/slow", slow);
    std::shared_ptr<WebRequest> r;
    {
        WebClient local(TestSettings());
        r = local.GetTexture(server.Url("/slow"));
        local.Poll();
        EXPECT_FALSE(r->IsDone());
    }
    ASSERT_TRUE(r->IsDone());
    ExpectFailed(*r, Result::ConnectionError);
}

TEST_F(WebClientTest, LoopbackNeverGoesThroughAProxy) {
    LocalHttpServer proxy;
    ASSERT_TRUE(proxy.Running());
    proxy.SetFallback([](const HttpRequestInfo&) { return HttpReply::Text("from the proxy"); });
    server.Route("/direct", HttpReply::Text("direct"));
    const std::string proxyUrl = proxy.Url("");
    ASSERT_EQ(setenv("http_proxy", proxyUrl.c_str(), 1), 0);
    const auto r = Fetch(Kind::Text, "/direct");
    unsetenv("http_proxy");
    EXPECT_EQ(r->Text(), "direct");
    EXPECT_EQ(proxy.ConnectionCount(), 0u);
}

TEST_F(WebClientTest, ConcurrentRequestsKeepTheirOwnAnswers) {
    const std::string png = test::MakePng(5, 7);
    std::vector<std::shared_ptr<WebRequest>> texts, pictures;
    for (int i = 0; i < 8; ++i) {
        HttpReply reply =
            HttpReply::Text("body-" + std::to_string(i) + std::string(static_cast<size_t>(i) * 500, '.'));
        reply.pieceBytes = 400;
        reply.pieceInterval = std::chrono::milliseconds(5 * (8 - i));  // the last started finishes first
        server.Route("/n/" + std::to_string(i), reply);
        texts.push_back(client.GetText(server.Url("/n/" + std::to_string(i))));
    }
    server.Route("/p", HttpReply::Text(png));
    pictures.push_back(client.GetTexture(server.Url("/p")));
    pictures.push_back(client.GetStatus(server.Url("/p")));
    EXPECT_EQ(client.InFlight(), 10u);

    std::vector<std::shared_ptr<WebRequest>> all = texts;
    all.insert(all.end(), pictures.begin(), pictures.end());
    ASSERT_TRUE(Await(all));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i]->GetResult(), Result::Success) << texts[i]->Error();
        EXPECT_EQ(texts[i]->Text(),
                  "body-" + std::to_string(i) + std::string(static_cast<size_t>(i) * 500, '.'));
    }
    EXPECT_EQ(pictures[0]->Texture().height, 7);
    EXPECT_TRUE(pictures[1]->Succeeded());
    EXPECT_TRUE(pictures[1]->Texture().Empty());
    EXPECT_EQ(client.InFlight(), 0u);
}

}  // namespace
}  // namespace qe
