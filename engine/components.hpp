#pragma once
// The engine's own component classes, by the names scene files use.
namespace engine {
void register_engine_components();
}
