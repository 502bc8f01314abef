#pragma once
// Where an asset that a scene names is on disk. A sound named "x.wav" may
// ship as "x.ogg" instead, beside it (the web page packs its sounds so, to
// be smaller); everything else is where its name says. The name the scene
// gives stays the clip's name everywhere else.
#include <filesystem>
#include <string>

namespace engine {

std::filesystem::path asset_file(const std::filesystem::path& assets, const std::string& name);

}  // namespace engine
