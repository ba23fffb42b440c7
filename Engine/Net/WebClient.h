#pragma once
// Runs GET requests side by side without threads: the frame loop calls Poll() once per frame, which
// moves every transfer forward without waiting and finishes the requests that have ended.
#include <cstddef>
#include <memory>
#include <string>

#include "Engine/Net/WebRequest.h"
#include "Engine/Net/WebSettings.h"

namespace qe {

class WebClient {
public:
    explicit WebClient(WebSettings settings = {});
    // Every request still in flight ends as aborted.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Only http and https addresses are fetched; any other address fails at once.
    std::shared_ptr<WebRequest> GetText(const std::string& url);
    std::shared_ptr<WebRequest> GetTexture(const std::string& url);
    // Success or failure only: the transfer stops as soon as the answer's body begins.
    std::shared_ptr<WebRequest> GetStatus(const std::string& url);

    void Poll();
    // Requests started and not yet done.
    size_t InFlight() const;
    // Changes apply to requests started afterwards.
    WebSettings& Settings() { return settings; }
    const WebSettings& Settings() const { return settings; }

private:
    struct Impl;
    std::shared_ptr<WebRequest> Start(WebRequest::Kind kind, const std::string& url);
    // Ends a request as failed and logs it, naming only the address's scheme and host.
    static void Fail(WebRequest& request, const std::string& logName, WebRequest::Result result, long code,
                     const std::string& reason);
    static void Succeed(WebRequest& request, long code, std::string body, Image picture);

    WebSettings settings;
    std::unique_ptr<Impl> impl;
};

}  // namespace qe
