/*
 * Decides whether bytes are readable text and makes outside text fit for messages. Both jobs rest
 * on utf8_length, which measures one character at a time: binary_problem stops at the first bad
 * byte, while excerpt_for_message escapes it and goes on.
 */
#include "engine/assets/text_file.hpp"

#include "engine/assets/regular_file.hpp"

namespace engine {

namespace {

// Length of the UTF-8 sequence that starts at text[i], or 0 when the bytes
// there are not well-formed UTF-8 (overlong forms and surrogates included).
std::size_t utf8_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out, as they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second byte shuts out overlong forms after 0xE0 and 0xF0, surrogates after
        // 0xED, and values above U+10FFFF after 0xF4.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the bytes after the lead are read; a character cut off by the end of the
    // text is malformed.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

TextRead read_text_file(const std::filesystem::path& path, std::size_t max_bytes) {
    FileRead read = read_regular_file(path, max_bytes);
    if (!read.ok()) return {{}, std::move(read.problem)};
    if (auto binary = binary_problem(read.bytes)) return {{}, std::move(*binary)};
    return {std::move(read.bytes), {}};
}

std::optional<std::string> binary_problem(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // NUL is valid UTF-8, so it needs a test of its own.
        if (text[i] == '\0') return "holds a NUL byte at byte " + std::to_string(i + 1) + ", so it is not a text file";
        const std::size_t length = utf8_length(text, i);
        if (length == 0) return "is not UTF-8 text (bad byte at byte " + std::to_string(i + 1) + ")";
        i += length;
    }
    return std::nullopt;
}

std::string excerpt_for_message(std::string_view text, std::size_t max_chars) {
    std::string out;
    std::size_t i = 0;
    // The limit counts bytes taken from the text, not written: 40 control characters come out as
    // 160.
    while (i < text.size() && i < max_chars) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8_length(text, i);
        if (c < 0x20 || c == 0x7F || length == 0) {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xF];
            // Only one byte is passed over, so a good character right after a bad byte is still
            // shown.
            ++i;
        } else {
            // With a limit of 40, a two-byte character starting at offset 39 is left out whole.
            if (i + length > max_chars) break;
            out.append(text.substr(i, length));
            i += length;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

std::string quote_for_message(std::string_view text, std::size_t max_chars) {
    std::string quoted(1, '"');
    quoted += excerpt_for_message(text, max_chars);
    quoted += '"';
    return quoted;
}

}  // namespace engine
