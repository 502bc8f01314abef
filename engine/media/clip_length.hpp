#pragma once
// How long a sound clip lasts, read from its file, so that the engine knows
// whether a clip it started is still sounding without asking the audio
// device (headless runs have none). PCM WAV and Ogg Vorbis files are
// measured; anything else (a missing or broken file) has no known length.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// The length in seconds of a PCM WAV file, from its header alone.
std::optional<double> wav_seconds(const std::filesystem::path& path);

// The length in seconds of an Ogg Vorbis file: the last page's sample
// position over the sample rate of its first.
std::optional<double> ogg_vorbis_seconds(const std::filesystem::path& path);

// Lengths of the clips of one assets folder, each file read once. A clip
// named x.wav that ships as x.ogg (the web page's sounds) is measured there.
class ClipLengths {
public:
    explicit ClipLengths(std::filesystem::path assets) : assets_(std::move(assets)) {}
    std::optional<double> seconds(const std::string& clip);

private:
    std::filesystem::path assets_;
    std::unordered_map<std::string, std::optional<double>> known_;
};

}  // namespace engine
