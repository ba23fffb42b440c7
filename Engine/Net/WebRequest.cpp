/*
 * Moves a request from in progress to its final result. Succeed and Fail each set every result
 * field, so a failed request carries no text or picture and a successful one no error.
 */
#include "Engine/Net/WebRequest.h"

#include <utility>

namespace qe {

void WebRequest::Abort() {
    if (IsDone()) return;
    // The code is still 0 here, since only Succeed and Fail set it and both end the request.
    Fail(Result::ConnectionError, responseCode, "aborted");
}

void WebRequest::Succeed(long code, std::string body, Image picture) {
    result = Result::Success;
    responseCode = code;
    text = std::move(body);
    texture = std::move(picture);
    error.clear();
}

void WebRequest::Fail(Result failure, long code, std::string reason) {
    result = failure;
    responseCode = code;
    text.clear();
    texture = Image{};
    error = std::move(reason);
}

const char* ToString(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress:
            return "in progress";
        case WebRequest::Result::Success:
            return "success";
        case WebRequest::Result::ConnectionError:
            return "connection error";
        case WebRequest::Result::ProtocolError:
            return "protocol error";
        case WebRequest::Result::DataError:
            return "data error";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

}  // namespace qe
