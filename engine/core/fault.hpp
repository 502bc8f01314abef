#pragma once
// The game's failure convention: a missing object or component stops the
// handler that needed it. Lookups throw a Fault; the engine catches it around
// every handler call, logs it with the handler's name and carries on.
#include <stdexcept>
#include <string>

namespace engine {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
