/*
 * Turns the command line into an Options value or a message for the user. One pass over the words
 * fills the fields and checks each value on its own; the rules between options are tested after
 * the pass, so the order of the options makes no difference to them. The first problem found ends
 * the parse, and a repeated option keeps its last value. The help and version texts are constant
 * strings for the caller to print.
 */
#include "app/options.hpp"

#include <charconv>
#include <type_traits>

#include "engine/assets/text_file.hpp"
#include "engine/core/decimal.hpp"

namespace app {

namespace {

// Scenes count from 0, so the last valid one is scene_count - 1. The help text spells out 0-9 by
// hand and has to change with this number.
constexpr int scene_count = 10;

// Accepts the text only if the whole of it is a number: for "12x" from_chars stops at the "x", ptr
// falls short of end and the result is empty. Leading blanks are not skipped, and a whole number
// too large for T is refused, not wrapped.
template <class T>
std::optional<T> number(const std::string& text) {
    if constexpr (std::is_floating_point_v<T>) {
        return engine::parse_decimal(text);
    } else {
        T value{};
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
        return value;
    }
}

}  // namespace

const char* help_text() {
    return "Usage: choco-cake [options]\n"
           "Make a chocolate cake, one kitchen step at a time.\n"
           "\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n"
           "  --scene N         start at scene N (0-9) instead of the title\n"
           "  --log             print the game's debug log to the terminal\n"
           "  --assets DIR      use the assets in DIR\n"
           "  --size WxH        open the window at W by H pixels (headless: take screenshots that size);\n"
           "                    default 1280x720\n"
           "  --software        draw in software instead of with the graphics card (less memory, no vsync)\n"
           "  --gpu             draw with the graphics driver even when it only draws in software itself\n"
           "\n"
           "Scripted play:\n"
           "  --input FILE      replay the input script FILE ('-' reads standard input)\n"
           "  --headless        with --input: no window and no sound, as fast as possible\n"
           "  --fps F           frames per second of game time for --input (default 60)\n"
           "  --seed S          seed of the game's random numbers\n"
           "\n"
           "Autoplay:\n"
           "  --autoplay        the game plays itself from the title to the final screen, round after round\n"
           "                    (in a window at a child's pace until closed; with --headless one round)\n"
           "  --rounds N        with --autoplay: play N rounds\n"
           "  --follow-guide    with --autoplay: play by following the guide alone, as a child who cannot read\n"
           "                    --seed S chooses the decorations; --headless, --fps and --scene apply too\n"
           "\n"
           "Checking and measuring:\n"
           "  --frames N        quit after N frames\n"
           "  --screenshot PNG  with --frames: save the last frame as a PNG\n"
           "\n"
           "Keys: F11 full screen, Escape is the Back key.\n";
}

// The literals are joined at compile time, so CHOCO_VERSION must itself be a string literal,
// quotes included.
const char* version_text() { return "choco-cake " CHOCO_VERSION "\n"; }

// Help and version only set flags here and the rest of the line is still checked, so "--help
// --rounds 2" gives the error about --rounds, not the help.
std::variant<Options, std::string> parse_options(int argc, const char* const* argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The value after an option that takes one.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            // Advancing i here keeps the loop from reading the value as an option. The word is
            // taken as it stands, even with a leading dash, which lets "--input -" through.
            return std::string(argv[++i]);
        };
        auto missing = [&](const char* what) { return arg + " needs " + what; };

        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--log") {
            o.log = true;
        } else if (arg == "--software") {
            o.software = true;
        } else if (arg == "--gpu") {
            o.gpu = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--scene") {
            auto v = value();
            if (!v) return missing("a scene number");
            auto n = number<int>(*v);
            if (!n || *n < 0 || *n >= scene_count)
                return "--scene needs a scene number from 0 to " + std::to_string(scene_count - 1) + ", got " + engine::quote_for_message(*v);
            o.scene = *n;
        } else if (arg == "--size") {
            auto v = value();
            if (!v) return missing("a size such as 2560x1080");
            const auto by = v->find('x');
            // Without the npos test, by + 1 would wrap to 0 and both parts would be the whole
            // text, so "720" would pass as 720x720. "2560x1080" splits at index 4; in "640x480x2"
            // the height part is "480x2" and is refused.
            const auto w = by == std::string::npos ? std::nullopt : number<int>(v->substr(0, by));
            const auto h = by == std::string::npos ? std::nullopt : number<int>(v->substr(by + 1));
            if (!w || !h || *w < 160 || *w > 8192 || *h < 160 || *h > 8192)
                return "--size needs a width and a height from 160 to 8192 such as 2560x1080, got " + engine::quote_for_message(*v);
            o.width = *w;
            o.height = *h;
        } else if (arg == "--assets") {
            auto v = value();
            if (!v) return missing("a folder");
            o.assets = *v;
        } else if (arg == "--input") {
            auto v = value();
            if (!v) return missing("a script file (or - for standard input)");
            o.input = *v;
        } else if (arg == "--fps") {
            auto v = value();
            if (!v) return missing("a frame rate");
            auto f = number<double>(*v);
            // Written as a negated range so that a NaN, which fails both comparisons, would be
            // refused too. The lower bound keeps HeadlessGame's step of 1 / fps at one second or
            // less.
            if (!f || !(*f >= 1 && *f <= 1000)) return "--fps needs a frame rate from 1 to 1000, got " + engine::quote_for_message(*v);
            o.fps = *f;
        } else if (arg == "--seed") {
            auto v = value();
            if (!v) return missing("a seed");
            // The type sets the range: from_chars refuses both "-1" and "4294967296" for an
            // unsigned 32-bit value, so no test of bounds follows.
            auto s = number<std::uint32_t>(*v);
            if (!s) return "--seed needs a whole number from 0 to 4294967295, got " + engine::quote_for_message(*v);
            o.seed = *s;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--follow-guide") {
            o.follow_guide = true;
        } else if (arg == "--rounds") {
            auto v = value();
            if (!v) return missing("a number of rounds");
            auto n = number<long>(*v);
            if (!n || *n < 1) return "--rounds needs a number of rounds of at least 1, got " + engine::quote_for_message(*v);
            // Without the option rounds stays empty rather than 0, which is how main knows to put
            // in one round for a headless run.
            o.rounds = *n;
        } else if (arg == "--frames") {
            auto v = value();
            if (!v) return missing("a frame count");
            auto n = number<long>(*v);
            if (!n || *n < 1) return "--frames needs a frame count of at least 1, got " + engine::quote_for_message(*v);
            o.frames = *n;
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v) return missing("a file name");
            o.screenshot = *v;
        } else {
            return "unknown option " + engine::quote_for_message(arg);
        }
    }
    if (o.autoplay && o.input) return std::string("--autoplay and --input cannot be used together");
    if (o.rounds && !o.autoplay) return std::string("--rounds needs --autoplay");
    if (o.follow_guide && !o.autoplay) return std::string("--follow-guide needs --autoplay");
    // main relies on this rule: its headless path dereferences the player, which exists only with
    // an input script or autoplay.
    if (o.headless && !o.input && !o.autoplay) return std::string("--headless needs --input FILE or --autoplay");
    if (o.software && o.gpu) return std::string("--software and --gpu cannot go together");
    // The picture is of the last frame, and without a count no frame is known to be the last.
    if (o.screenshot && !o.frames) return std::string("--screenshot needs --frames N");
    // A script says itself when the run ends and what it saves.
    if (o.input && (o.frames || o.screenshot))
        return std::string("--frames and --screenshot do not go with --input: end the script or give it screenshot lines");
    return o;
}

}  // namespace app
