// The web client of the browser build: the same contract as the libcurl one, over the browser's
// fetch. The page runs each transfer; Poll() picks up the ones that ended, so results still arrive
// on the frame loop and nothing calls back into the game from the browser's own tasks.
//
// What fetch cannot do as libcurl does: it has no separate connect phase (the connect timeout limits
// the wait for the answer's headers), it follows redirects itself (none when the limit is zero, the
// browser's own limit otherwise) and only to web addresses, and the browser sets the user agent.
#include <algorithm>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Net/ImageDecoder.h"
#include "Engine/Net/WebAddress.h"
#include "Engine/Net/WebClient.h"

// In Engine/Backend/Web/WebLibrary.js.
extern "C" {
int qe_fetch_start(const char* url, int statusOnly, double cap, int connectMs, int totalMs,
                   int followRedirects);
// 0 running, 1 done well, 2 connection error, 3 protocol error, 4 data error.
int qe_fetch_state(int id, int* status, int* bodyLength);
void qe_fetch_take(int id, char* body, char* reason, int reasonSize);
void qe_fetch_drop(int id);
}

namespace qe {

namespace {

constexpr const char* kSubsystem = "net";

long PositiveOr(long value, long fallback) {
    return value > 0 ? value : fallback;
}

struct Transfer {
    std::shared_ptr<WebRequest> request;
    int id = 0;
    std::string logName;
    size_t cap = 0;
    int maxImageDimension = 0;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (id) qe_fetch_drop(id);
    }
};

}  // namespace

struct WebClient::Impl {
    std::vector<std::unique_ptr<Transfer>> transfers;
};

void WebClient::Fail(WebRequest& request, const std::string& logName, WebRequest::Result result, long code,
                     const std::string& reason) {
    Log::Error(kSubsystem, "GET " + logName + " failed: " + reason);
    request.Fail(result, code, reason);
}

void WebClient::Succeed(WebRequest& request, long code, std::string body, Image picture) {
    request.Succeed(code, std::move(body), std::move(picture));
}

WebClient::WebClient(WebSettings initial) : settings(std::move(initial)), impl(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
    for (auto& t : impl->transfers) {
        if (!t->request->IsDone()) t->request->Fail(WebRequest::Result::ConnectionError, 0, "aborted");
    }
    impl->transfers.clear();
}

std::shared_ptr<WebRequest> WebClient::GetText(const std::string& url) {
    return Start(WebRequest::Kind::Text, url);
}

std::shared_ptr<WebRequest> WebClient::GetTexture(const std::string& url) {
    return Start(WebRequest::Kind::Texture, url);
}

std::shared_ptr<WebRequest> WebClient::GetStatus(const std::string& url) {
    return Start(WebRequest::Kind::Status, url);
}

std::shared_ptr<WebRequest> WebClient::Start(WebRequest::Kind kind, const std::string& url) {
    std::shared_ptr<WebRequest> request(new WebRequest(kind));
    const auto address = WebAddress::Parse(url);
    if (!address) {
        Fail(*request, "(unreadable address)", WebRequest::Result::ConnectionError, 0, "not a valid address");
        return request;
    }
    if (!address->IsWeb()) {
        Fail(*request, address->LogName(), WebRequest::Result::ConnectionError, 0,
             "only http and https addresses are fetched");
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->logName = address->LogName();
    t->cap = kind == WebRequest::Kind::Texture ? settings.maxImageBytes : settings.maxTextBytes;
    t->maxImageDimension = settings.maxImageDimension;
    const WebSettings defaults;
    const long total = PositiveOr(settings.totalTimeoutMs, defaults.totalTimeoutMs);
    const long connect = std::min(total, PositiveOr(settings.connectTimeoutMs, defaults.connectTimeoutMs));
    t->id = qe_fetch_start(address->normalized.c_str(), kind == WebRequest::Kind::Status ? 1 : 0,
                           static_cast<double>(t->cap), static_cast<int>(connect), static_cast<int>(total),
                           settings.maxRedirects > 0 ? 1 : 0);
    impl->transfers.push_back(std::move(t));
    return request;
}

void WebClient::Poll() {
    auto& transfers = impl->transfers;
    std::erase_if(transfers, [&](const std::unique_ptr<Transfer>& owned) {
        Transfer& t = *owned;
        WebRequest& r = *t.request;
        if (r.IsDone()) return true;  // aborted by the caller: the page drops the transfer
        int status = 0, length = 0;
        const int state = qe_fetch_state(t.id, &status, &length);
        if (state == 0) return false;
        std::string body(static_cast<size_t>(std::max(0, length)), '\0');
        char reason[160] = {};
        qe_fetch_take(t.id, body.data(), reason, sizeof reason);
        auto fail = [&](WebRequest::Result result) { Fail(r, t.logName, result, status, reason); };
        if (state == 2) {
            fail(WebRequest::Result::ConnectionError);
        } else if (state == 3) {
            fail(WebRequest::Result::ProtocolError);
        } else if (state == 4) {
            fail(WebRequest::Result::DataError);
        } else if (r.GetKind() == WebRequest::Kind::Texture) {
            Image picture;
            std::string why;
            if (ImageDecoder::Decode(body, t.maxImageDimension, picture, why)) {
                Succeed(r, status, {}, std::move(picture));
            } else {
                Fail(r, t.logName, WebRequest::Result::DataError, status, why);
            }
        } else if (r.GetKind() == WebRequest::Kind::Text) {
            Succeed(r, status, std::move(body), {});
        } else {
            Succeed(r, status, {}, {});
        }
        return true;
    });
}

size_t WebClient::InFlight() const {
    return static_cast<size_t>(std::count_if(impl->transfers.begin(), impl->transfers.end(),
                                             [](const auto& t) { return !t->request->IsDone(); }));
}

}  // namespace qe
