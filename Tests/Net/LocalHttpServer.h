#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests (target qarvel_test_http): an ephemeral port, one
// thread per connection, one answer per connection. Answers can be slow, lie about their length,
// redirect or drop the line.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qe::test {

struct HttpRequestInfo {
    std::string method;
    std::string target;                          // path and query, as sent
    std::string path;                            // target without the query
    std::map<std::string, std::string> headers;  // names in lower case
};

struct HttpReply {
    enum class Framing { ContentLength, Chunked, UntilClose };

    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    Framing framing = Framing::ContentLength;
    // Content-Length to announce instead of the real one (to lie about the size).
    std::optional<size_t> announcedLength;
    // When set, the body goes out in pieces of this many bytes with a pause after each.
    size_t pieceBytes = 0;
    std::chrono::milliseconds pieceInterval{0};
    // Close the connection without answering at all.
    bool dropConnection = false;

    static HttpReply Text(std::string body, int status = 200);
    static HttpReply Redirect(std::string location, int status = 302);
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequestInfo&)>;

    LocalHttpServer();   // listens on 127.0.0.1 and an ephemeral port; check Running()
    ~LocalHttpServer();  // stops serving and joins every thread
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Running() const { return listenFd >= 0; }
    int Port() const { return port; }
    // "http://127.0.0.1:PORT" followed by target, which starts with '/'.
    std::string Url(std::string_view target) const;

    // Answers for one exact path (the query is ignored); later calls replace earlier ones.
    void Route(const std::string& path, HttpReply reply);
    void Route(const std::string& path, Handler handler);
    // Answers every path without a route; the default answers 404.
    void SetFallback(Handler handler);

    std::vector<HttpRequestInfo> Requests() const;
    // Connections accepted, whether or not a request followed.
    size_t ConnectionCount() const;
    size_t RequestCount(std::string_view path) const;

    // A loopback port that nothing listens on (for refused connections).
    static int UnusedPort();

private:
    void AcceptLoop();
    void Serve(int fd);
    bool SendAll(int fd, std::string_view data);
    // Waits up to `pause` unless the server is stopping; false when it is.
    bool PauseUnlessStopping(std::chrono::milliseconds pause);

    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    std::map<std::string, Handler> routes;
    Handler fallback;
    std::vector<HttpRequestInfo> requests;
    std::vector<std::thread> connections;
    std::thread acceptor;
};

}  // namespace qe::test
