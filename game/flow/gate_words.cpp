/*
 * Holds the check's word table and picks a row of it for a language code. A lookup reduces the
 * code to its lower-case primary language and compares that with the codes in the table, so region
 * and case do not matter. When nothing matches, the first row is used. The prompt is then built
 * from the chosen row and the digits to tap.
 */
#include "game/flow/gate_words.hpp"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// The primary language of a locale code, lower case: "pt_BR" gives "pt".
std::string primary_language(const std::string& code) {
    // Without a separator the search gives npos, and substr then keeps the whole code.
    std::string primary = code.substr(0, code.find_first_of("-_."));
    // Taking unsigned char matters: tolower is undefined for most negative values, which a plain
    // char may hold.
    std::transform(primary.begin(), primary.end(), primary.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return primary;
}

const GateWords* known(const std::string& language) {
    const std::string primary = primary_language(language);
    for (const GateWords& words : gate_languages())
        if (primary == words.code) return &words;
    return nullptr;
}

}  // namespace

const std::vector<GateWords>& gate_languages() {
    // Static, so the pointers and references handed out stay valid; English must stay first, as
    // the fallbacks take front().
    static const std::vector<GateWords> all = {
        {"en", "Ask a grown-up", "Tap", {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}},
        {"es", "Llama a un adulto", "Toca", {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
        {"fr", "Demande à un adulte", "Touche", {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}},
        {"de", "Frag einen Erwachsenen", "Tippe", {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}},
        {"pt", "Pede a um adulto", "Toca", {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}},
        {"it", "Chiedi a un adulto", "Tocca", {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}},
    };
    return all;
}

const GateWords& gate_words_for(const std::string& language) {
    const GateWords* words = known(language);
    return words ? *words : gate_languages().front();
}

std::string choose_gate_language(const std::string& setting, const std::vector<std::string>& preferred) {
    if (const GateWords* words = known(setting)) return words->code;
    for (const std::string& language : preferred)
        if (const GateWords* words = known(language)) return words->code;
    return gate_languages().front().code;
}

std::string gate_prompt(const GateWords& words, const std::vector<int>& digits) {
    std::string prompt = words.tap;
    // Digits index the row directly, and at() throws for one outside 0 to 9.
    for (std::size_t i = 0; i < digits.size(); ++i) prompt += std::string(i == 0 ? " " : ", ") + words.digits.at(std::size_t(digits[i]));
    return prompt;
}

}  // namespace game
