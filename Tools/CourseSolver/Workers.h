#pragma once
// Runs many independent jobs over forked worker processes. The game keeps its run state in
// process-wide fields, so a worker is a process, not a thread; each job's result comes back to the
// parent as one line of text (without a newline of its own).
#include <functional>
#include <string>

namespace qarvel {

// Runs work(0) .. work(count - 1) over `jobs` workers, each taking the next job from a shared
// counter, and hands every result line to `done` in the parent as it arrives (in no fixed order).
// False when a worker could not be started or did not finish cleanly.
bool RunInWorkers(int count, int jobs, const std::function<std::string(int)>& work,
                  const std::function<void(const std::string&)>& done);

// The number of workers to use when none is asked for: one per core.
int DefaultJobs();

}  // namespace qarvel
