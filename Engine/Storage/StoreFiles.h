#pragma once
// File-system housekeeping around the preference file: its folder, durability of folder entries,
// and keeping an unreadable file (and its journal companions) beside the fresh one.
#include <string>

namespace qe::StoreFiles {

// Creates the folder that will hold filePath. False (with a reason) when it cannot exist.
bool EnsureFolderFor(const std::string& filePath, std::string& problem);

// Renames filePath and its non-empty "-wal" and "-journal" companions to
// "<filePath>.corrupt-<UTC timestamp>[-<n>]<suffix>", never replacing an existing file; the
// derived "-shm" index and empty companions are removed. Returns the new name of the main file,
// or "" (with a reason) when it could not be moved.
std::string MoveAside(const std::string& filePath, std::string& problem);

// Makes created or renamed entries of filePath's folder survive a power loss.
void SyncFolderOf(const std::string& filePath);

}  // namespace qe::StoreFiles
