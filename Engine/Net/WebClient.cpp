/*
 * Runs GET requests through one libcurl multi handle, driven by whoever calls Poll. Start checks
 * the address, sets up an easy handle and keeps it with its request in a Transfer; a refusal at
 * any step returns a request that has already failed. Poll drops requests that were aborted, lets
 * libcurl move the others, and passes those that ended to Finish, which turns curl's code, the
 * HTTP status and the body into one result. An easy handle has to leave the multi handle before
 * its Transfer is destroyed.
 */
#include "Engine/Net/WebClient.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Net/CurlLibrary.h"
#include "Engine/Net/ImageDecoder.h"
#include "Engine/Net/WebAddress.h"

namespace qe {
namespace {

constexpr const char* kSubsystem = "net";

// Only made once libcurl is open, so these always have it.
const CurlLibrary& Curl() {
    return *CurlLibrary::Get();
}

struct EasyDeleter {
    void operator()(CURL* easy) const { Curl().easyCleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { Curl().multiCleanup(multi); }
};

long PositiveOr(long value, long fallback) {
    return value > 0 ? value : fallback;
}

// The user agent may come from a settings file; a line break in it would add headers of its own.
std::string HeaderSafe(std::string value) {
    std::erase_if(value, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    return value;
}

// libcurl holds this object's address as the user pointer of the write callback, so it lives
// behind a unique_ptr and must stay in place while the transfer runs.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::string logName;
    std::string body;
    size_t cap = 0;
    int maxImageDimension = 0;
    bool discardBody = false;
    bool overCap = false;
    bool answered = false;

    // Returning anything but n makes libcurl end the transfer with CURLE_WRITE_ERROR; the flags
    // set here tell Finish why it was stopped.
    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (n == 0) return 0;
        if (t.discardBody) {
            // The status line has arrived and is all a status request wants; stopping here keeps a
            // large page from being downloaded for nothing.
            t.answered = true;
            return 0;
        }
        // The body never outgrows cap, so the subtraction cannot wrap. With a cap of 10 and 8
        // bytes held, a chunk of 3 exceeds the 2 left and is refused whole.
        if (n > t.cap - t.body.size()) {
            t.overCap = true;
            return 0;
        }
        t.body.append(data, n);
        return n;
    }
};

}  // namespace

struct WebClient::Impl {
    std::unique_ptr<CURLM, MultiDeleter> multi;
    bool started = false;  // the HTTP client was set up (or failed to be), at the first request
    // Declared after multi so that it is destroyed first: the easy handles go before the multi
    // handle.
    std::vector<std::unique_ptr<Transfer>> transfers;

    // Opens libcurl and its multi handle on the first request; false (logged once) when unavailable.
    bool Start();
    void Remove(Transfer& t) { Curl().multiRemoveHandle(multi.get(), t.easy.get()); }

    void Finish(Transfer& t, CURLcode code);
};

bool WebClient::Impl::Start() {
    if (!started) {
        // Set before the attempt, so a failed start is neither retried nor logged again.
        started = true;
        if (const CurlLibrary* curl = CurlLibrary::Get()) multi.reset(curl->multiInit());
        if (!multi) Log::Error(kSubsystem, "could not start the HTTP client; every request will fail");
    }
    return multi != nullptr;
}

void WebClient::Impl::Finish(Transfer& t, CURLcode code) {
    WebRequest& r = *t.request;
    if (r.IsDone()) return;
    long status = 0;
    Curl().easyGetinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    // A status request stopped by OnData ends in CURLE_WRITE_ERROR although it got what it wanted,
    // so with answered set that counts as complete.
    const bool complete = code == CURLE_OK || (code == CURLE_WRITE_ERROR && t.answered);
    auto fail = [&](WebRequest::Result result, const std::string& reason) {
        WebClient::Fail(r, t.logName, result, status, reason);
    };

    // Tested first, because a body stopped at the cap also ends in CURLE_WRITE_ERROR and would
    // otherwise be reported as a connection error.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        fail(WebRequest::Result::DataError, "answer larger than " + std::to_string(t.cap) + " bytes");
    } else if (code == CURLE_HTTP_RETURNED_ERROR || (complete && status >= 400)) {
        fail(WebRequest::Result::ProtocolError, "HTTP status " + std::to_string(status));
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        fail(WebRequest::Result::ProtocolError, "too many redirects");
    } else if (!complete) {
        // curl's generic text only: its detailed messages may quote parts of the address.
        fail(WebRequest::Result::ConnectionError, Curl().easyStrerror(code));
    } else if (r.GetKind() == WebRequest::Kind::Texture) {
        Image picture;
        std::string reason;
        if (ImageDecoder::Decode(t.body, t.maxImageDimension, picture, reason)) {
            WebClient::Succeed(r, status, {}, std::move(picture));
        } else {
            fail(WebRequest::Result::DataError, reason);
        }
    } else if (r.GetKind() == WebRequest::Kind::Text) {
        WebClient::Succeed(r, status, std::move(t.body), {});
    } else {
        WebClient::Succeed(r, status, {}, {});
    }
}

void WebClient::Fail(WebRequest& request, const std::string& logName, WebRequest::Result result, long code,
                     const std::string& reason) {
    Log::Error(kSubsystem, "GET " + logName + " failed: " + reason);
    request.Fail(result, code, reason);
}

void WebClient::Succeed(WebRequest& request, long code, std::string body, Image picture) {
    request.Succeed(code, std::move(body), std::move(picture));
}

// Nothing of libcurl is touched until the first request.
WebClient::WebClient(WebSettings initial) : settings(std::move(initial)), impl(std::make_unique<Impl>()) {}

WebClient::~WebClient() {
    for (auto& t : impl->transfers) {
        // Callers share the request and may keep it longer than the client lives, so it must not
        // be left in progress with nobody to finish it.
        if (!t->request->IsDone()) t->request->Fail(WebRequest::Result::ConnectionError, 0, "aborted");
        impl->Remove(*t);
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
    // The constructor is private and open to WebClient as a friend; make_shared could not reach
    // it.
    std::shared_ptr<WebRequest> request(new WebRequest(kind));
    auto refuse = [&](const std::string& logName, const std::string& reason) {
        Fail(*request, logName, WebRequest::Result::ConnectionError, 0, reason);
        return request;
    };

    const auto address = WebAddress::Parse(url);
    if (!address) return refuse("(unreadable address)", "not a valid address");
    if (!address->IsWeb()) return refuse(address->LogName(), "only http and https addresses are fetched");
    if (!impl->Start()) return refuse(address->LogName(), "HTTP client unavailable");

    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->logName = address->LogName();
    t->easy.reset(Curl().easyInit());
    if (!t->easy) return refuse(t->logName, "could not create a transfer");
    t->discardBody = kind == WebRequest::Kind::Status;
    t->cap = kind == WebRequest::Kind::Texture ? settings.maxImageBytes : settings.maxTextBytes;
    t->maxImageDimension = settings.maxImageDimension;

    const WebSettings defaults;
    CURL* e = t->easy.get();
    bool ok = true;
    // After the first refused option the rest are skipped and ok stays false, so one check at the
    // end covers them all. libcurl copies string options, so a temporary such as the cleaned user
    // agent need not outlive its call.
    auto set = [&](CURLoption option, auto value) {
        ok = ok && Curl().easySetopt(e, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, address->normalized.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, settings.maxRedirects)));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, PositiveOr(settings.connectTimeoutMs, defaults.connectTimeoutMs));
    set(CURLOPT_TIMEOUT_MS, PositiveOr(settings.totalTimeoutMs, defaults.totalTimeoutMs));
    set(CURLOPT_USERAGENT, HeaderSafe(settings.userAgent).c_str());
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    if (!t->discardBody) {
        // Refuses an announced length above the cap before any of the body arrives.
        set(CURLOPT_MAXFILESIZE_LARGE,
            static_cast<curl_off_t>(
                std::min<size_t>(t->cap, static_cast<size_t>(std::numeric_limits<curl_off_t>::max()))));
    }
    if (address->IsLoopback()) set(CURLOPT_PROXY, "");
    // The easy handle has not joined the multi handle yet, so letting t go out of scope is enough
    // to free it.
    if (!ok) return refuse(t->logName, "transfer options refused");

    if (Curl().multiAddHandle(impl->multi.get(), e) != CURLM_OK) return refuse(t->logName, "could not start");
    // Moving the pointer leaves the Transfer itself where it is, so the address given to libcurl
    // stays valid.
    impl->transfers.push_back(std::move(t));
    return request;
}

void WebClient::Poll() {
    auto& transfers = impl->transfers;
    // Transfers the caller aborted go first, so they send and receive nothing more.
    std::erase_if(transfers, [&](const std::unique_ptr<Transfer>& t) {
        if (!t->request->IsDone()) return false;
        impl->Remove(*t);
        return true;
    });
    if (transfers.empty()) return;

    int running = 0;
    Curl().multiPerform(impl->multi.get(), &running);
    int queued = 0;
    while (CURLMsg* message = Curl().multiInfoRead(impl->multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out now, because the message may not be read any more once its handle is removed
        // from the multi handle.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        auto it = std::find_if(transfers.begin(), transfers.end(),
                               [&](const std::unique_ptr<Transfer>& t) { return t->easy.get() == easy; });
        if (it == transfers.end()) continue;
        // Finish reads the status from the easy handle and takes the body, and Remove needs the
        // handle too, so erase, which frees them, comes last.
        impl->Finish(**it, code);
        impl->Remove(**it);
        transfers.erase(it);
    }
}

size_t WebClient::InFlight() const {
    // An aborted request stays in the list until the next Poll but no longer counts.
    return static_cast<size_t>(std::count_if(impl->transfers.begin(), impl->transfers.end(),
                                             [](const auto& t) { return !t->request->IsDone(); }));
}

}  // namespace qe
