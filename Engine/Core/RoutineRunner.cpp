/*
 * Keeps suspended coroutines and named calls in two lists and resumes or invokes them when their
 * clock, frame or predicate says so. Each co_await stores its wait in the routine's promise;
 * ResumeDue tests those waits against the shared time and then runs the scheduled calls, while
 * ResumeEndOfFrame serves the end-of-frame waits. Stopping or cancelling only marks an entry dead,
 * so indexes stay valid while game code runs inside a pass. SecondsUntilDue reads the same waits
 * to tell how long the loop may rest.
 */
#include "Engine/Core/RoutineRunner.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Time.h"

namespace qe {

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    waitKind = WaitKind::GameSeconds;
    // An absolute moment on the game clock: a wait of 1.5 begun at 10 is due at 11.5.
    resumeAt = runner->GameTime() + w.seconds;
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    waitKind = WaitKind::RealSeconds;
    resumeAt = runner->RealTime() + w.seconds;
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::NextFrame;
    // Due needs a later frame than this one, so the routine cannot resume twice in the same frame.
    waitFrame = runner->Frame();
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    waitKind = WaitKind::EndOfFrame;
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    waitKind = WaitKind::Until;
    until = std::move(w.predicate);
    return {};
}
coro::suspend_always Routine::promise_type::await_transform(Routine child) {
    // The child runs as a routine of the same owner; the parent resumes once it has ended.
    RoutineRunner* r = runner;
    // Start runs the child to its first wait before returning. The parent suspends even if the
    // child has already ended, and goes on at a later ResumeDue.
    unsigned long long id = r->Start(r->CurrentOwner(), std::move(child));
    waitKind = WaitKind::Until;
    until = [r, id] { return !r->IsRunning(id); };
    return {};
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries)
        if (e.handle) e.handle.destroy();
}

double RoutineRunner::GameTime() const {
    return time.time;
}
double RoutineRunner::RealTime() const {
    return time.realtimeSinceStartup;
}
long long RoutineRunner::Frame() const {
    return time.frameCount;
}

Component* RoutineRunner::CurrentOwner() const {
    return runningStack.empty() ? nullptr : entries[runningStack.back()].owner;
}

// Takes over the coroutine frame and runs it to its first wait. The runner must be set before
// Resume, because the awaits read its clocks. An empty routine gives 0.
unsigned long long RoutineRunner::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    h.promise().runner = this;
    unsigned long long id = nextId++;
    entries.push_back({h, owner, id});
    Resume(entries.size() - 1);
    Sweep();
    return id;
}

bool RoutineRunner::IsRunning(unsigned long long id) const {
    for (auto& e : entries)
        if (e.id == id && !e.dead) return true;
    return false;
}

// Works by index, since the resumed routine may start others and so reallocate the list. The stack
// entry names the current owner and holds off Sweep until the routine has suspended.
void RoutineRunner::Resume(size_t index) {
    runningStack.push_back(index);
    entries[index].handle.promise().waitKind = WaitKind::None;
    entries[index].handle.resume();
    runningStack.pop_back();
    if (entries[index].handle.done()) entries[index].dead = true;
}

void RoutineRunner::StopAll(Component* owner) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].owner == owner) entries[i].dead = true;
    Sweep();
}

void RoutineRunner::Sweep() {
    // A routine that is running (it may have stopped itself) is destroyed once it has suspended.
    if (!runningStack.empty()) return;
    for (auto& e : entries)
        if (e.dead && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.handle; }),
                  entries.end());
}

bool RoutineRunner::Due(const Routine::promise_type& p) const {
    switch (p.waitKind) {
        case WaitKind::GameSeconds:
            return time.time >= p.resumeAt;
        case WaitKind::RealSeconds:
            return time.realtimeSinceStartup >= p.resumeAt;
        case WaitKind::NextFrame:
            return time.frameCount > p.waitFrame;
        case WaitKind::Until:
            // A missing predicate counts as fulfilled, so the routine does not hang.
            return !p.until || p.until();
        case WaitKind::None:
            return true;
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineRunner::ResumeDue() {
    // Routines started during this pass have run to their first wait already; they are checked next frame.
    size_t count = entries.size();
    // An ended child comes after its parent in the list, so the parent notices on the next pass.
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].dead || !entries[i].handle) continue;
        if (Due(entries[i].handle.promise())) Resume(i);
    }
    Sweep();
    // Scheduled calls on game time.
    size_t n = calls.size();
    for (size_t i = 0; i < n && i < calls.size(); ++i) {
        if (calls[i].dead || time.time < calls[i].due) continue;
        Component* owner = calls[i].owner;
        // Owner and name are copied because the invoked method may schedule more calls and move
        // the list.
        std::string name = calls[i].name;
        // Settled before invoking, so a Cancel from inside the method holds. Adding to the due
        // time keeps the rhythm: due at 2.0, repeating every 0.5 and run at 2.1, it is next due at
        // 2.5.
        if (calls[i].repeat > 0)
            calls[i].due += calls[i].repeat;
        else
            calls[i].dead = true;
        owner->CallInvokable(name);
    }
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const Call& c) { return c.dead; }),
                calls.end());
}

void RoutineRunner::ResumeEndOfFrame() {
    size_t count = entries.size();
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].dead || !entries[i].handle) continue;
        if (entries[i].handle.promise().waitKind == WaitKind::EndOfFrame) Resume(i);
    }
    Sweep();
}

size_t RoutineRunner::Count() const {
    size_t n = 0;
    for (auto& e : entries)
        if (!e.dead) ++n;
    return n;
}

double RoutineRunner::SecondsUntilDue() const {
    constexpr double never = std::numeric_limits<double>::infinity();
    auto untilGameTime = [&](double at) {
        if (time.timeScale <= 0) return never;  // paused: game time stands still
        // Game seconds become real ones: 2 game seconds ahead at scale 0.5 are 4 real seconds.
        return std::max(0.0, (at - time.time) / time.timeScale);
    };
    double soonest = never;
    for (const Entry& e : entries) {
        if (e.dead || !e.handle || e.handle.done()) continue;
        const Routine::promise_type& p = e.handle.promise();
        switch (p.waitKind) {
            case WaitKind::GameSeconds:
                soonest = std::min(soonest, untilGameTime(p.resumeAt));
                break;
            case WaitKind::RealSeconds:
                soonest = std::min(soonest, std::max(0.0, p.resumeAt - time.realtimeSinceStartup));
                break;
            // A predicate has no known time, so it does not shorten the result.
            case WaitKind::Until:
                break;
            case WaitKind::None:
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
                return 0;
        }
    }
    for (const Call& c : calls)
        if (!c.dead) soonest = std::min(soonest, untilGameTime(c.due));
    return soonest;
}

// The due time is absolute game time, and a repeat of 0 or less means once. Duplicates are kept as
// separate calls.
void RoutineRunner::Schedule(Component* owner, const std::string& name, double due, float repeat) {
    calls.push_back({owner, name, due, repeat});
}

void RoutineRunner::Cancel(Component* owner) {
    for (auto& c : calls)
        if (c.owner == owner) c.dead = true;
}

void RoutineRunner::Cancel(Component* owner, const std::string& name) {
    for (auto& c : calls)
        if (c.owner == owner && c.name == name) c.dead = true;
}

// A one-shot call is already dead while its method runs, so it reports false there; a repeating
// one still reports true.
bool RoutineRunner::IsScheduled(const Component* owner, const std::string& name) const {
    for (auto& c : calls)
        if (c.owner == owner && c.name == name && !c.dead) return true;
    return false;
}

}  // namespace qe
