// Which installed font family the system's font configuration picks for a
// family name, for text in a given language.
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
