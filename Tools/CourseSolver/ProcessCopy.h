#pragma once
// Runs a job in a copy of this process (fork) and hands back the one line it reports. The copy
// starts from exactly the state the game is in at the call, so a shot played there ends to the bit
// as it would here: a course loaded once, or played up to some shot, is the start of any number of
// tries without loading or replaying it again. What the copy changes dies with it.
#include <functional>
#include <optional>
#include <string>

namespace qarvel {

// The job's line (without a newline of its own), or nothing when the copy could not be made or did
// not finish cleanly. The caller waits for the copy: one runs at a time.
std::optional<std::string> RunInCopy(const std::function<std::string()>& job);

}  // namespace qarvel
