#include "Engine/Net/WebAddress.h"

#include <gtest/gtest.h>

namespace qe {
namespace {

struct AddressCase {
    const char* url;
    const char* scheme;
    const char* logName;
    bool web;
    bool loopback;
};

TEST(WebAddress, ReducesToSchemeAndHost) {
    const AddressCase cases[] = {
        {"http://Example.COM/a?b=c", "http", "http://example.com", true, false},
        {"HTTPS://h.test/", "https", "https://h.test", true, false},
        {"https://user:pw@h.test:8443/x?token=1#frag", "https", "https://h.test", true, false},
        {"ftp://user:pw@h.test/file", "ftp", "ftp://h.test", false, false},
        {"file:///etc/passwd", "file", "file://", false, false},
        {"http://127.0.0.1:8080/x", "http", "http://127.0.0.1", true, true},
        {"http://127.1.2.3/", "http", "http://127.1.2.3", true, true},
        {"http://localhost/", "http", "http://localhost", true, true},
        {"http://[::1]:99/", "http", "http://[::1]", true, true},
        {"http://127.example.com/", "http", "http://127.example.com", true, false},
        {"http://10.0.0.1/", "http", "http://10.0.0.1", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto address = WebAddress::Parse(c.url);
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->scheme, c.scheme);
        EXPECT_EQ(address->LogName(), c.logName);
        EXPECT_EQ(address->IsWeb(), c.web);
        EXPECT_EQ(address->IsLoopback(), c.loopback);
    }
}

TEST(WebAddress, RejectsWhatIsNotAnAbsoluteAddress) {
    for (const char* url : {"", "not a url", "h.test/x", "127.0.0.1:8080/x", "http://",
                            "http://exa mple.com/", "http://h.test/a b", "://h.test/"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(WebAddress::Parse(url).has_value());
    }
}

}  // namespace
}  // namespace qe
