#pragma once
// How long a sound clip lasts, read from its file, so that the engine knows
// whether a clip it started is still sounding without asking the audio
// device (headless runs have none). Only WAV files are measured; anything
// else (an OGG tune, a missing or broken file) has no known length.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// The length in seconds of a PCM WAV file, from its header alone.
std::optional<double> wav_seconds(const std::filesystem::path& path);

// Lengths of the clips of one assets folder, each file read once.
class ClipLengths {
public:
    explicit ClipLengths(std::filesystem::path assets) : assets_(std::move(assets)) {}
    std::optional<double> seconds(const std::string& clip);

private:
    std::filesystem::path assets_;
    std::unordered_map<std::string, std::optional<double>> known_;
};

}  // namespace engine
