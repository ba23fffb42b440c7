#pragma once
// One GET, shared between the web client that runs it and the caller that waits for it.
#include <string>

#include "Engine/Core/Image.h"

namespace qe {

class WebClient;

class WebRequest {
public:
    enum class Kind { Text, Texture, Status };
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataError };

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    Kind GetKind() const { return kind; }
    bool IsDone() const { return result != Result::InProgress; }
    Result GetResult() const { return result; }
    bool Succeeded() const { return result == Result::Success; }
    // Final HTTP status, 0 when no answer arrived.
    long ResponseCode() const { return responseCode; }
    // The body of a successful text request; empty otherwise.
    const std::string& Text() const { return text; }
    // The decoded picture of a successful texture request; empty otherwise.
    const Image& Texture() const { return texture; }
    // Short reason of a failure; empty on success and while in progress.
    const std::string& Error() const { return error; }
    // The caller no longer cares: the request ends at once as a connection error and its transfer is
    // dropped at the client's next poll. Does nothing once the request is done.
    void Abort();

private:
    friend class WebClient;
    explicit WebRequest(Kind requestKind) : kind(requestKind) {}
    void Succeed(long code, std::string body, Image picture);
    void Fail(Result failure, long code, std::string reason);

    Kind kind;
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string text;
    Image texture;
    std::string error;
};

const char* ToString(WebRequest::Result result);

}  // namespace qe
