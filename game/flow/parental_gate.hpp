#pragma once
// A grown-up's check before anything leaves the game. Instead of handing an
// address to the browser at once, a panel comes up over whatever scene is
// showing: "Ask a grown-up", three digits written as words, and a keypad of
// the digits 1 to 9. Tapping the three in order opens the address; a wrong
// digit, the close button or the Back key (once let go) closes the panel with
// no effect. A child who cannot read yet cannot pass it.
//
// The panel is built at run time from the shared art, so a scene needs
// nothing in its file to use it. A dark veil under the panel covers the
// whole view with a collider, so no button or drag under it can be pressed
// while it shows. Closing destroys the panel and leaves the scene as it was.
#include <string>
#include <vector>

#include "engine/script/script.hpp"

namespace game {

class ParentalGate : public engine::Script {
public:
    static constexpr const char* class_name = "ParentalGate";
    static void reflect(engine::ClassBuilder<ParentalGate>& c);

    // Shows the gate for the address over the current scene. While a gate
    // shows, another request is dropped: its veil lets no second tap through.
    static void ask(engine::Engine& e, const std::string& address);
    // While the gate shows, the Back key is its own: other panels leave it alone.
    static bool showing(const engine::Engine& e);

    // Bound to the keys (with the key's digit) and to the close button.
    void digit(int n);
    void close();

private:
    void update() override;

    std::string address_;
    std::vector<int> answer_;
    std::size_t entered_ = 0;
    bool back_held_ = false;
};

}  // namespace game
