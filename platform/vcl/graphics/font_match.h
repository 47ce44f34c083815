// Which installed font family the system's font configuration picks for a
// family name, for text in a given language, and whether any installed
// face covers a language at all.
#pragma once

#include <string>
#include <vector>

// The family fontconfig matches for `family` in `language` (such as "ja"),
// with `preferred` standing in, best first, where nothing else is said of
// the name: the user's and the system's own substitutions and aliases come
// first, as for every program. Empty when the face found does not cover
// the language.
std::string MatchFontFamily(const std::string& family, const std::string& language,
                            const std::vector<std::string>& preferred);

// Whether any face the font configuration knows covers `language`. Throws
// std::bad_alloc when fontconfig cannot answer for lack of memory, or has
// no face at all while memory is used up.
bool HasFontForLanguage(const std::string& language);
