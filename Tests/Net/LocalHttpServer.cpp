/*
 * Answers HTTP requests on the loopback address with replies scripted by a test. One thread
 * accepts connections and gives each its own thread, which reads a single request head, records
 * it, runs the handler for its path or the fallback, sends the reply and closes. The mutex guards
 * the routes, the fallback, the recorded requests and the thread list, which tests and connection
 * threads share. Waiting loops look at the stopping flag, so the destructor can join the acceptor
 * first and then the connections.
 */
#include "Tests/Net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace qe::test {
namespace {

// Bounded waits for the peer, so a misbehaving client can never hang a test run.
constexpr int kPollStepMs = 20;
constexpr int kRequestTimeoutMs = 5000;
// Tested before each read, so a head can pass the limit by up to one 4096-byte buffer.
constexpr size_t kMaxRequestBytes = 64 * 1024;

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // The trailing set includes the carriage return because getline splits at the newline only and
    // leaves it on the line.
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Fails unless the first line has a method, a target and a version. "GET /a?x=1 HTTP/1.1" gives
// the target "/a?x=1" and the path "/a".
bool ParseRequest(const std::string& head, HttpRequestInfo& info) {
    std::istringstream lines(head);
    std::string line;
    if (!std::getline(lines, line)) return false;
    std::istringstream first(line);
    std::string version;
    if (!(first >> info.method >> info.target >> version)) return false;
    info.path = info.target.substr(0, info.target.find('?'));
    while (std::getline(lines, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        info.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    return true;
}

}  // namespace

HttpReply HttpReply::Text(std::string body, int status) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
    return reply;
}

HttpReply HttpReply::Redirect(std::string location, int status) {
    HttpReply reply;
    reply.status = status;
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

LocalHttpServer::LocalHttpServer() {
    fallback = [](const HttpRequestInfo&) { return HttpReply::Text("not found", 404); };
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back, so test programs
    // running side by side do not collide.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd, 64) != 0 ||
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listenFd);
        // Keeps the destructor from closing the descriptor a second time; no acceptor thread
        // exists in this case.
        listenFd = -1;
        return;
    }
    port = ntohs(address.sin_port);
    // Started last, since the thread uses the listening socket and the fallback at once.
    acceptor = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // The flag is set under the mutex so that a thread in PauseUnlessStopping cannot test it,
        // miss the notification and then sleep out its whole pause.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stopSignal.notify_all();
    if (acceptor.joinable()) acceptor.join();
    // The acceptor has ended, so no connection thread is added any more.
    for (auto& t : connections)
        t.join();
    if (listenFd >= 0) ::close(listenFd);
}

std::string LocalHttpServer::Url(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(target);
}

void LocalHttpServer::Route(const std::string& path, HttpReply reply) {
    // The fixed reply lives in the handler and is copied out for each request, so a route can be
    // fetched repeatedly.
    Route(path, [reply = std::move(reply)](const HttpRequestInfo&) { return reply; });
}

void LocalHttpServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex);
    routes[path] = std::move(handler);
}

void LocalHttpServer::SetFallback(Handler handler) {
    std::lock_guard lock(mutex);
    fallback = std::move(handler);
}

std::vector<HttpRequestInfo> LocalHttpServer::Requests() const {
    // Returns a copy made under the lock, because connection threads may append while the test
    // reads.
    std::lock_guard lock(mutex);
    return requests;
}

size_t LocalHttpServer::RequestCount(std::string_view path) const {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(
        std::count_if(requests.begin(), requests.end(), [&](const auto& r) { return r.path == path; }));
}

size_t LocalHttpServer::ConnectionCount() const {
    std::lock_guard lock(mutex);
    // Finished threads stay in the list until destruction, so this counts every connection
    // accepted so far, even one that sent no request.
    return connections.size();
}

int LocalHttpServer::UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int found = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        found = ntohs(address.sin_port);
    }
    // Bound but never listening: a connect is refused until the port is reused, which the kernel
    // avoids for a while for ephemeral ports.
    ::close(fd);
    return found;
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping) {
        pollfd p{listenFd, POLLIN, 0};
        // The short timeout brings the loop back to the stopping flag; a poll error is treated
        // like a timeout.
        if (::poll(&p, 1, kPollStepMs) <= 0) continue;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex);
        connections.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

bool LocalHttpServer::PauseUnlessStopping(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex);
    // True when the full pause went by, false as soon as the server is stopping.
    return !stopSignal.wait_for(lock, pause, [this] { return stopping.load(); });
}

bool LocalHttpServer::SendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the test program. A send may take only part of the data, hence the loop.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0) return false;  // the client hung up
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

void LocalHttpServer::Serve(int fd) {
    std::string head;
    char buffer[4096];
    int waitedMs = 0;
    // The blank line ending the head may arrive split over several reads, so the whole text so far
    // is searched. Anything after it is ignored.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (stopping || waitedMs > kRequestTimeoutMs || head.size() > kMaxRequestBytes) return;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, kPollStepMs);
        if (ready == 0) {
            // Only idle polls count towards the timeout, so a client that keeps sending is bounded
            // by the size limit instead.
            waitedMs += kPollStepMs;
            continue;
        }
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        head.append(buffer, static_cast<size_t>(got));
    }

    HttpRequestInfo info;
    if (!ParseRequest(head.substr(0, head.find("\r\n\r\n")), info)) return;
    Handler handler;
    {
        std::lock_guard lock(mutex);
        // Recorded before the reply goes out, so a client that has its answer is already in
        // Requests(), as is one whose connection gets dropped.
        requests.push_back(info);
        const auto route = routes.find(info.path);
        // The handler is copied so that it runs outside the lock; it may then call the server's
        // own methods, and a slow one does not hold up other connections.
        handler = route != routes.end() ? route->second : fallback;
    }
    const HttpReply reply = handler(info);
    if (reply.dropConnection) return;

    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    if (reply.framing == HttpReply::Framing::ContentLength) {
        // An announced length may differ from the body's real size, which lets a test act out a
        // reply that breaks off early. With neither framing header, closing the connection marks
        // the end of the body.
        out +=
            "Content-Length: " + std::to_string(reply.announcedLength.value_or(reply.body.size())) + "\r\n";
    } else if (reply.framing == HttpReply::Framing::Chunked) {
        out += "Transfer-Encoding: chunked\r\n";
    }
    out += "Connection: close\r\n\r\n";
    if (!SendAll(fd, out)) return;

    const bool chunked = reply.framing == HttpReply::Framing::Chunked;
    // A 10-byte body with pieceBytes 4 goes out as 4, 4 and 2 bytes with a pause after each; with
    // 0 it goes out whole and without a pause.
    const size_t piece = reply.pieceBytes > 0 ? reply.pieceBytes : std::max<size_t>(reply.body.size(), 1);
    for (size_t at = 0; at < reply.body.size(); at += piece) {
        const std::string_view part = std::string_view(reply.body).substr(at, piece);
        if (chunked) {
            char size[32];
            // Chunk sizes are hexadecimal: 26 bytes are announced as "1a".
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            if (!SendAll(fd, size) || !SendAll(fd, part) || !SendAll(fd, "\r\n")) return;
        } else if (!SendAll(fd, part)) {
            return;
        }
        if (reply.pieceBytes > 0 && !PauseUnlessStopping(reply.pieceInterval)) return;
    }
    // A chunk of size zero ends a chunked body.
    if (chunked && !SendAll(fd, "0\r\n\r\n")) return;
    // Half-close and wait for the client to hang up, so that closing never resets the line while the
    // client is still reading the answer.
    ::shutdown(fd, SHUT_WR);
    for (int waited = 0; waited < kRequestTimeoutMs && !stopping; waited += kPollStepMs) {
        pollfd p{fd, POLLIN, 0};
        // Whatever the client still sends is discarded; end of stream or an error ends the wait,
        // at the latest after 5000 / 20 = 250 rounds.
        if (::poll(&p, 1, kPollStepMs) > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0) break;
    }
}

}  // namespace qe::test
