// libFuzzer entry: any text is either a valid input script or a ParseError
// with a line number; the parser never crashes or throws.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/scripted/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    (void)scripted::parse_input_script(in);
    return 0;
}
