#include "font_match.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* text(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

}  // namespace

std::string MatchFontFamily(const std::string& family, const std::string& language,
                            const std::vector<std::string>& preferred) {
    Pattern wanted(FcPatternCreate());
    if (!wanted) return {};
    // The stand-ins follow the name as an alias's preferences would, so a
    // rule of the user's for the name still goes before them.
    FcPatternAddString(wanted.get(), FC_FAMILY, text(family));
    for (const std::string& stand_in : preferred) FcPatternAddString(wanted.get(), FC_FAMILY, text(stand_in));
    FcPatternAddString(wanted.get(), FC_LANG, text(language));
    // The user's and the system's rules first, as every program applies them.
    if (!FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern)) return {};
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    if (!found || result != FcResultMatch) return {};
    // A match is the nearest face, not a promise of coverage, so the language is checked again
    // here. Only FcLangEqual passes: a face for the same language in another territory is refused.
    FcLangSet* languages = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetLangSet(found.get(), FC_LANG, 0, &languages) != FcResultMatch ||
        FcLangSetHasLang(languages, text(language)) != FcLangEqual ||
        FcPatternGetString(found.get(), FC_FAMILY, 0, &name) != FcResultMatch)
        return {};
    // The name points into the found pattern, so it has to become a std::string before that
    // pattern is destroyed on return.
    return reinterpret_cast<const char*>(name);
}

