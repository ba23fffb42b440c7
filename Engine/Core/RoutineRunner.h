#pragma once
// Runs the routines and the scheduled calls of every component, in the frame loop.
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"

namespace qe {

class Component;
struct Time;

class RoutineRunner {
public:
    explicit RoutineRunner(const Time& clock) : time(clock) {}
    ~RoutineRunner();

    // Returns an id that stays unique for the life of the runner.
    unsigned long long Start(Component* owner, Routine routine);
    bool IsRunning(unsigned long long id) const;
    // The owner of the routine being resumed right now, if any.
    Component* CurrentOwner() const;
    void StopAll(Component* owner);
    // Step 5 of the frame: routines whose wait is over, then due scheduled calls.
    void ResumeDue();
    // Step 7: routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    size_t Count() const;
    // Real seconds until the first routine or scheduled call is due: 0 while one waits for the next
    // frame, infinity when none waits on a clock (a routine waiting for a condition is polled).
    double SecondsUntilDue() const;

    void Schedule(Component* owner, const std::string& name, double dueGameTime, float repeat);
    void Cancel(Component* owner);
    void Cancel(Component* owner, const std::string& name);
    bool IsScheduled(const Component* owner, const std::string& name) const;

    double GameTime() const;
    double RealTime() const;
    long long Frame() const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        unsigned long long id;
        bool dead = false;
    };
    struct Call {
        Component* owner;
        std::string name;
        double due;
        float repeat;
        bool dead = false;
    };
    void Resume(size_t index);
    void Sweep();
    bool Due(const Routine::promise_type& p) const;

    const Time& time;
    std::vector<Entry> entries;
    std::vector<Call> calls;
    std::vector<size_t> runningStack;
    unsigned long long nextId = 1;
};

}  // namespace qe
