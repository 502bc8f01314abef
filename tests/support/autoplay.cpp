/*
 * Plays a scene's input script on the given game, each scripted frame being one step of the
 * fixture's driver, and gathers the commands that failed. The run prints JSON lines into a string,
 * which are parsed again afterwards to pick out the errors.
 */
#include "tests/support/autoplay.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/scripted/scripted_play.hpp"

namespace test {

Autoplay autoplay(Game& game, int scene) {
    Autoplay result;
    const std::string path = std::string(CHOCO_ASSETS) + "/autoplay/scene" + std::to_string(scene) + ".txt";
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << "no autoplay script " << path;
    auto parsed = scripted::parse_input_script(file);
    // A parse failure is reported without throwing, so the caller gets a result whose status is
    // still -1 and whose error list is empty.
    if (auto* bad = std::get_if<scripted::ParseError>(&parsed)) {
        ADD_FAILURE() << path << ":" << bad->line << ": " << bad->message;
        return result;
    }
    scripted::Host host;
    host.step_frame = [&] { game.driver.step(); };
    host.screenshot = [](const std::string&, std::string&) { return true; };
    std::ostringstream out;
    // The runner takes frames per second, the inverse of the driver's frame time: 1/60 s gives 60.
    result.status = scripted::run_input_script(game.engine, std::get<scripted::InputScript>(parsed), host,
                                               1 / game.driver.frame_time(), out);
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json.contains("error")) result.errors.push_back(path + ":" + json["line"].dump() + ": " + json["error"].dump());
    }
    return result;
}

}  // namespace test
