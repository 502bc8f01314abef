#pragma once
// The grown-up check's words in the languages the game speaks: its title
// and the digits 1 to 9 written out. The check is read by a parent, so it
// follows the system's preferred language, or the "language" setting.
#include <array>
#include <string>
#include <vector>

namespace game {

struct GateWords {
    const char* code;  // "en", "es", ...
    const char* title;
    const char* tap;                      // the prompt's first word
    std::array<const char*, 10> digits;  // zero (unused) to nine
};

// Every language the check can speak, English first.
const std::vector<GateWords>& gate_languages();

// The words for a language code: "es", "es-MX", "pt_BR" and "FR" all find
// their language; anything else finds English.
const GateWords& gate_words_for(const std::string& language);

// The language the check speaks: the setting when it names one, else the
// first of the system's preferred languages that the check knows, else
// English. Returns its code.
std::string choose_gate_language(const std::string& setting, const std::vector<std::string>& preferred);

// "Tap seven, two, five" in the language.
std::string gate_prompt(const GateWords& words, const std::vector<int>& digits);

}  // namespace game
