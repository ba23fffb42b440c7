#pragma once
// Reading sound files into clips and writing clips out as plain WAV files.
#include <memory>
#include <string>

#include "Engine/Audio/AudioClip.h"

namespace qe {

// Decodes a WAV file (any format SDL reads) into a mono float clip at targetRate, named after the file
// without its folder and extension. Returns null on any failure, with one line in the log.
std::shared_ptr<AudioClip> LoadWav(const std::string& path, int targetRate);

// Writes a clip as a mono 16-bit PCM WAV file (samples clamped to [-1, 1]). The file is written beside
// the target and renamed into place, so a failed write never leaves a half file under the name.
// Returns false on failure.
bool SaveWav(const AudioClip& clip, const std::string& path);

}  // namespace qe
