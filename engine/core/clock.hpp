#pragma once
// The two clocks of the engine. Every root object runs on one of them, and
// everything below it with it (as with being kept alive across loads):
//   Stage  the scene's own play: its scripts, tweens, sequences, animations
//   Ui     what sits over the play, such as a pause panel
// Both advance by the frame's length each frame. Pausing the stage holds the
// stage clock (its dt is 0 and its time stands still) while the UI clock runs.
#include <optional>
#include <string_view>

namespace engine {

enum class Clock { Stage, Ui };

// "stage" or "ui", as scene files write them.
inline std::optional<Clock> clock_by_name(std::string_view name) {
    if (name == "stage") return Clock::Stage;
    if (name == "ui") return Clock::Ui;
    return std::nullopt;
}

// Where one clock stands: its time and the length of its current frame.
struct ClockTime {
    double time = 0;
    double delta = 0;
};

}  // namespace engine
