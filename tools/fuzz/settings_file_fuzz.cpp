// libFuzzer entry: any bytes in a settings file leave every setting with a
// value of its own type and at most one message naming the file; the reader
// never crashes or throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/settings_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("settings_fuzz_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    engine::Settings settings;
    const auto messages = engine::load_settings(settings, file, std::nullopt);
    if (messages.size() > 1 || settings.number("sound_volume", -1) < 0 || settings.number("sound_volume", -1) > 1 ||
        settings.text("store_url").empty())
        std::abort();
    return 0;
}
