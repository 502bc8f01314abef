/*
 * Picks an asset's path: the .ogg is returned when the .wav is absent and the .ogg exists,
 * otherwise the path as named.
 */
#include "engine/assets/asset_file.hpp"

namespace engine {

std::filesystem::path asset_file(const std::filesystem::path& assets, const std::string& name) {
    std::filesystem::path path = assets / name;
    std::error_code error;
    if (path.extension() != ".wav" || std::filesystem::exists(path, error)) return path;
    std::filesystem::path ogg = std::filesystem::path(path).replace_extension(".ogg");
    return std::filesystem::exists(ogg, error) ? ogg : path;
}

}  // namespace engine
