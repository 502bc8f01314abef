#include "engine/assets/bounded_json.hpp"

namespace engine {

namespace {

struct TooDeep {};

// nlohmann's own document builder, counting how deep it is. (Its callback
// parser would serve too, but it rescans a list at the end of each item.)
class BoundedDomParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

public:
    BoundedDomParser(nlohmann::json& document, int max_depth) : Base(document, true), max_depth_(max_depth) {}

    bool start_object(std::size_t size) { return deeper() && Base::start_object(size); }
    bool start_array(std::size_t size) { return deeper() && Base::start_array(size); }
    bool end_object() { return --depth_, Base::end_object(); }
    bool end_array() { return --depth_, Base::end_array(); }

private:
    bool deeper() {
        if (++depth_ > max_depth_) throw TooDeep{};
        return true;
    }

    int max_depth_;
    int depth_ = 0;
};

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string without_prefix(const char* what) {
    std::string text = what;
    if (auto end = text.find("] "); text.starts_with("[") && end != std::string::npos) text.erase(0, end + 2);
    return text;
}

}  // namespace

std::variant<nlohmann::json, std::string> parse_bounded_json(std::string_view text, int max_depth) {
    try {
        nlohmann::json document;
        BoundedDomParser parser(document, max_depth);
        nlohmann::json::sax_parse(text, &parser);
        return document;
    } catch (const TooDeep&) {
        return "lists and objects are nested more than " + std::to_string(max_depth) + " deep";
    } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number out of range
        return "not valid JSON (" + without_prefix(e.what()) + ")";
    }
}

}  // namespace engine
