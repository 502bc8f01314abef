#include "app/scripted_run.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

#ifdef CHOCO_SCRIPTED_PLAY
#include "app/scripted/scripted_play.hpp"
#endif

namespace app {

#ifdef CHOCO_SCRIPTED_PLAY

struct LoadedScript {
    scripted::InputScript script;
};

std::shared_ptr<LoadedScript> read_script(const std::string& file) {
    std::ifstream stream;
    std::istream* in = &std::cin;
    if (file != "-") {
        stream.open(file, std::ios::binary);
        if (!stream) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            return nullptr;
        }
        in = &stream;
    }
    auto parsed = scripted::parse_input_script(*in);
    if (auto* error = std::get_if<scripted::ParseError>(&parsed)) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), error->line, error->message.c_str());
        return nullptr;
    }
    return std::make_shared<LoadedScript>(LoadedScript{std::move(std::get<scripted::InputScript>(parsed))});
}

int play_script(engine::Engine& engine, const LoadedScript& script, const ScriptHost& host, double fps) {
    const scripted::Host callbacks{host.step_frame, host.screenshot};
    const int status = scripted::run_input_script(engine, script.script, callbacks, fps, std::cout);
    std::cout.flush();
    return status;
}

#else

struct LoadedScript {};

std::shared_ptr<LoadedScript> read_script(const std::string&) {
    std::fprintf(stderr, "choco-cake: scripted play (--input) is not part of this build\n");
    return nullptr;
}

int play_script(engine::Engine&, const LoadedScript&, const ScriptHost&, double) { return 2; }

#endif

}  // namespace app
