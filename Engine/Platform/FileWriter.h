#pragma once
// Writing whole files so that a reader sees either the old file or the new one, never a half-written one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace qe {

// Replaces `file` atomically: writes a temporary file in the same folder, flushes it to the disk, renames it
// over the target and flushes the folder. The folder must exist. False (logged once per call) on any
// failure, and then the old file, if any, is left untouched and no temporary file remains.
bool WriteAllBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// Writes a file at a path someone named (a tool's or a player's output): a regular or new file is
// replaced as WriteAllBytes does; an existing device or pipe (/dev/stdout) is written through, never
// replaced. False (logged) when any byte could not be written, a folder is named, or a pipe has no reader.
bool WriteFileAt(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// A plain file name: not empty, not "." or "..", no path separator, no control character.
bool IsPlainFileName(std::string_view name);

// Writes `name` inside `folder` (created if missing) as WriteAllBytes does. Refuses any name that is not a
// plain file name, so a name can never reach outside the folder. The written file's path, or nothing.
std::optional<std::filesystem::path> WriteFileInFolder(const std::filesystem::path& folder,
                                                       std::string_view name,
                                                       std::span<const std::uint8_t> bytes);

}  // namespace qe
