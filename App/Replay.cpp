/*
 * Turns replay text into a list of events ordered by frame and plays them into the engine.
 * LoadReplayFile checks and streams a file, ParseReplay takes text already in memory; both hand
 * each line to a ReplayCollector, which calls ParseReplayLine and sorts the result in Take. The
 * first bad line discards the whole replay. ReplayPlayer::Feed then walks the sorted list once, so
 * it has to be called with rising frame numbers.
 */
#include "App/Replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>

#include "Engine/Core/Engine.h"

namespace qarvel::app {

namespace {

// Holds the carriage return, so Windows line ends are harmless; the newline is absent because
// lines are split before this is used.
constexpr const char* kSpace = " \t\r\v\f";

struct Field {
    std::string text;
    size_t column = 0;  // 1-based
};

// Columns count bytes from 1, a tab being one: "  12 down" gives "12" at column 3 and "down" at
// column 6.
std::vector<Field> SplitFields(const std::string& line) {
    std::vector<Field> fields;
    size_t at = line.find_first_not_of(kSpace);
    while (at != std::string::npos) {
        const size_t end = line.find_first_of(kSpace, at);
        fields.push_back({line.substr(at, end == std::string::npos ? std::string::npos : end - at), at + 1});
        at = end == std::string::npos ? end : line.find_first_not_of(kSpace, end);
    }
    return fields;
}

// Also used for coordinates, where from_chars accepts "-5" and "1e3" but also "inf" and "nan"; the
// caller has to rule those out.
template <typename T>
bool ParseExact(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string At(size_t column) {
    return "column " + std::to_string(column) + ": ";
}

// A field as quoted in an error: short, and only printable bytes, whatever the file holds.
std::string Quote(const std::string& text) {
    constexpr size_t kShown = 24;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Made unsigned so that a byte above 0x7F prints as two hex digits instead of a
        // sign-extended number.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + (text.size() > kShown ? "...\"" : "\"");
}

// The column just after the last field, where a missing one would start.
size_t EndColumn(const std::string& line) {
    // The last character's 0-based index plus 1 is its column, and 2 more step over one space:
    // "12" ends at index 1, so the next field belongs at column 4. The line must hold a field,
    // which the callers have checked.
    return line.find_last_not_of(kSpace) + 3;
}

struct ActionName {
    const char* name;
    ReplayEvent::Action action;
    bool needsPoint;
};

// Names match exactly, case included. A new action needs a row here and a case in
// ReplayPlayer::Feed.
constexpr ActionName kActions[] = {
    {"down", ReplayEvent::Action::Down, true},
    {"move", ReplayEvent::Action::Move, true},
    {"up", ReplayEvent::Action::Up, true},
    {"back", ReplayEvent::Action::Back, false},
    {"focus-lost", ReplayEvent::Action::FocusLost, false},
    {"focus-gained", ReplayEvent::Action::FocusGained, false},
};

// Feeds whole lines of a stream to `onLine`, reading at most `limit` bytes; false (with a reason)
// when the stream holds more or the reading fails.
bool ForEachLine(int fd, std::uintmax_t limit, std::string& error,
                 const std::function<bool(const std::string&)>& onLine) {
    std::array<char, 65536> chunk;
    // Kept across reads, so a line cut by the end of a chunk is completed by the next one.
    std::string line;
    std::uintmax_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            // A signal interrupted the read before any data came; it is simply tried again.
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        total += static_cast<std::uintmax_t>(got);
        // The file may have grown since it was measured.
        if (total > limit) {
            error = "is larger than " + std::to_string(limit >> 20) + " MiB, the limit for a replay";
            return false;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (chunk[static_cast<size_t>(i)] != '\n') {
                line += chunk[static_cast<size_t>(i)];
            } else if (!onLine(line)) {
                return false;
            } else {
                line.clear();
            }
        }
    }
    // The last line may lack its newline and is still handed over.
    return line.empty() || onLine(line);
}

// Collects events line by line; stops at the first bad line.
class ReplayCollector {
public:
    // Keeps a reference, so the caller's string must outlive the collector.
    explicit ReplayCollector(std::string& errorOut) : error(errorOut) {}
    bool operator()(const std::string& line) {
        ++lineNo;
        ReplayEvent event;
        std::string problem;
        // False has two meanings: an empty `problem` is a blank or comment line, which is counted
        // but adds no event; otherwise the line is bad and reading stops.
        if (ParseReplayLine(line, event, problem)) {
            events.push_back(event);
        } else if (!problem.empty()) {
            error = "line " + std::to_string(lineNo) + ", " + problem;
            return false;
        }
        return true;
    }
    std::vector<ReplayEvent> Take() {
        // Stable, so events of one frame keep their file order: a down and an up both at frame 5
        // stay a press and then a release. Feed and LastFrame rely on the sorting.
        std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
        return std::move(events);
    }

private:
    std::string& error;
    std::vector<ReplayEvent> events;
    int lineNo = 0;
};

}  // namespace

// On false `e` may be partly filled, so it is to be used only when the result is true.
bool ParseReplayLine(const std::string& line, ReplayEvent& e, std::string& error) {
    error.clear();
    const std::vector<Field> fields = SplitFields(line);
    if (fields.empty() || fields[0].text[0] == '#') return false;
    if (!ParseExact(fields[0].text, e.frame) || e.frame < 0) {
        error = At(fields[0].column) + "FRAME must be a whole number from 0 up, not " + Quote(fields[0].text);
        return false;
    }
    if (fields.size() < 2) {
        error = At(EndColumn(line)) + "ACTION is missing after the frame";
        return false;
    }
    const Field& action = fields[1];
    const ActionName* known = nullptr;
    for (const ActionName& a : kActions) {
        if (action.text == a.name) known = &a;
    }
    if (!known) {
        error = At(action.column) + "unknown ACTION " + Quote(action.text);
        return false;
    }
    e.action = known->action;
    // Counts the fields consumed so far: it stays 2 for actions without a point and reaches 4
    // after X and Y.
    size_t used = 2;
    if (known->needsPoint) {
        float* coordinates[] = {&e.x, &e.y};
        const char* names[] = {"X", "Y"};
        for (size_t i = 0; i < 2; ++i, ++used) {
            if (used >= fields.size()) {
                // For "12 down 5" this gives "column 11: down needs Y".
                error = At(EndColumn(line)) + action.text + " needs " + names[i];
                return false;
            }
            const Field& f = fields[used];
            if (!ParseExact(f.text, *coordinates[i]) || !std::isfinite(*coordinates[i])) {
                error = At(f.column) + names[i] + " must be a number of pixels, not " + Quote(f.text);
                return false;
            }
        }
    }
    // Anything left over is an error, so "3 back 1 2" is refused at the "1".
    if (used < fields.size()) {
        const Field& extra = fields[used];
        error = At(extra.column) + "unexpected " + Quote(extra.text) + " after " +
                (known->needsPoint ? "Y" : action.text);
        return false;
    }
    return true;
}

// An empty list alone is no failure, since text with only comments gives one too; `error` tells
// them apart.
std::vector<ReplayEvent> ParseReplay(const std::string& text, std::string& error) {
    error.clear();
    ReplayCollector collect(error);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!collect(line)) return {};
    }
    return collect.Take();
}

std::vector<ReplayEvent> LoadReplayFile(const std::string& path, std::string& error) {
    error.clear();
    // Non-blocking, so that opening a pipe with no writer cannot hang; only regular files pass.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return {};
    }
    struct stat info {};
    std::vector<ReplayEvent> events;
    // Asks about the open descriptor, not the path, so the file checked is the one read. Each
    // outcome only sets `error`, so that all of them reach the close below.
    if (::fstat(fd, &info) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        error = "is a folder, not a file";
    } else if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxReplayBytes) {
        error = "is larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB, the limit for a replay";
    } else {
        ReplayCollector collect(error);
        // Passed by reference because std::function would otherwise copy the collector, and Take
        // would find no events in this one.
        if (ForEachLine(fd, kMaxReplayBytes, error, std::ref(collect))) {
            events = collect.Take();
        } else if (error.starts_with("line ")) {
            // Only the collector's messages start with "line "; the reading faults already make
            // sense after the file's name.
            error = "has an error at " + error;
        }
    }
    ::close(fd);
    return error.empty() ? std::move(events) : std::vector<ReplayEvent>{};
}

void ReplayPlayer::Feed(qe::Engine& engine, long long frame) {
    using T = qe::InputEvent::Type;
    // Replay points count from the top and the engine's from the bottom: at height 720, y 100
    // becomes 620. Read at each call, so the current height is used.
    float h = static_cast<float>(engine.screen.height);
    // Also takes events of earlier frames not yet fed, so a skipped frame number loses none.
    while (next < events.size() && events[next].frame <= frame) {
        const ReplayEvent& e = events[next++];
        switch (e.action) {
            case ReplayEvent::Action::Down:
                engine.input.Queue({T::PointerDown, e.x, h - e.y});
                break;
            case ReplayEvent::Action::Move:
                engine.input.Queue({T::PointerMove, e.x, h - e.y});
                break;
            case ReplayEvent::Action::Up:
                engine.input.Queue({T::PointerUp, e.x, h - e.y});
                break;
            case ReplayEvent::Action::Back:
                engine.input.Queue({T::BackKey, 0, 0});
                break;
            case ReplayEvent::Action::FocusLost:
                // Focus is set directly on the engine, while pointer and back events go through
                // its input queue.
                engine.SetFocus(false);
                break;
            case ReplayEvent::Action::FocusGained:
                engine.SetFocus(true);
                break;
        }
    }
}

}  // namespace qarvel::app
