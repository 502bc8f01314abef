#pragma once
// What every drag script shares: the grab offset, the pointer in world space,
// following the pointer in the plane z = 0, the snap home on release, and the
// three hooks fired at the end of the press, drag and release handlers.
//
// The drag scripts are separate classes; each holds one DragCore and calls
// its steps from its own handlers, putting its own steps in between:
//
//     void on_press()   { drag_.grab(*this); ...own press steps...;   drag_.fire(DragEvent::Down); }
//     void on_drag()    { drag_.follow(*this); ...own drag steps...;  drag_.fire(DragEvent::Move); }
//     void on_release() { DragCore::release(*this, POS); ...own steps...; drag_.fire(DragEvent::Up); }
//
// The home position `POS` stays a public field of each script; the core
// reads and writes it through the script.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/listeners.hpp"
#include "engine/script/script.hpp"

namespace game {

enum class DragEvent { Down, Move, Up };

class DragCore {
public:
    using Listeners = engine::Listeners<>;

    Listeners::Id subscribe(DragEvent event, Listeners::Listener listener);
    void unsubscribe(DragEvent event, Listeners::Id id);
    // Calls the event's listeners; nothing happens when none is subscribed.
    void fire(DragEvent event) const;

    // Start handler: the object's local position becomes its home.
    static void record_home(const engine::Script& script, engine::Vec3& home);
    // On press: keeps the object's world position minus the pointer world
    // point, until the next press. The object does not move.
    void grab(const engine::Script& script);
    // The pointer world point plus the grab offset.
    engine::Vec3 target(const engine::Script& script) const;
    // On every drag call: the object's origin goes to the target, in the
    // plane z = 0 whatever its own z was.
    void follow(const engine::Script& script) const;
    // On release: the system pointer is shown and the object snaps back to
    // its home local position at once, without a tween.
    static void release(const engine::Script& script, const engine::Vec3& home);
    // The two halves of release, for scripts that put a step between them.
    static void show_pointer(const engine::Script& script);
    static void return_home(const engine::Script& script, const engine::Vec3& home);

private:
    // The pointer position in screen pixels at the depth of `screenPoint`,
    // through the main camera. No main camera: a Fault stops the handler.
    engine::Vec3 pointer_world(const engine::Script& script) const;
    template <class Core>
    static auto& listeners_of(Core& core, DragEvent event);

    // Never assigned: only its z is read, as the conversion depth, which is 0.
    engine::Vec3 screenPoint{};
    engine::Vec3 offset{};
    Listeners ActionDownEvent;
    Listeners ActionMoveEvent;
    Listeners ActionUpEvent;
};

// ----------------------------------------------------------------------------
// Guide-arrow steps that depend on the dragged object's name
// ----------------------------------------------------------------------------

// Point the guide arrow at (x, y), then turn it and resize it when given.
struct ArrowSpot {
    constexpr ArrowSpot(float at_x, float at_y, std::optional<float> turn_to = {}, std::optional<float> size_to = {})
        : x(at_x), y(at_y), turn(turn_to), size(size_to) {}

    float x, y;
    std::optional<float> turn;
    std::optional<float> size;
};

// The arrow steps of one object name: on press, and on release when given.
struct NamedArrowSteps {
    const char* name;
    std::optional<ArrowSpot> press;
    std::optional<ArrowSpot> release;
};

void place_arrow(engine::Engine& engine, const ArrowSpot& spot);

// The steps of the row whose name is exactly the object's name; an object
// with no row leaves the arrow alone.
void arrow_on_press(const engine::Script& script, const std::vector<NamedArrowSteps>& table);
void arrow_on_release(const engine::Script& script, const std::vector<NamedArrowSteps>& table);

}  // namespace game
