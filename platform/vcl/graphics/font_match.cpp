#include "vcl/graphics/font_match.h"

#include "vcl/base/memory_left.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <new>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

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
    FcLangSet* languages = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetLangSet(found.get(), FC_LANG, 0, &languages) != FcResultMatch ||
        FcLangSetHasLang(languages, text(language)) != FcLangEqual ||
        FcPatternGetString(found.get(), FC_FAMILY, 0, &name) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(name);
}


bool HasFontForLanguage(const std::string& language) {
    Pattern wanted(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> family(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!wanted || !family || !FcPatternAddString(wanted.get(), FC_LANG, text(language))) throw std::bad_alloc();
    const std::unique_ptr<FcFontSet, FontSetDeleter> faces(FcFontList(nullptr, wanted.get(), family.get()));
    if (!faces) throw std::bad_alloc();
    // With memory used up, fontconfig may not have read its configuration
    // or its caches at all: none is no answer then.
    if (faces->nfont == 0 && MemoryUsedUp()) throw std::bad_alloc();
    return faces->nfont > 0;
}
