// Which Japanese face a Windows font name becomes: fontconfig's answer,
// with the user's own aliases first, the stand-ins for a name it knows
// nothing of, and nothing when what it finds cannot show Japanese; and
// whether any installed face covers a language at all.
#include "vcl/graphics/font_match.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A configuration of `body` alone, with the user's usual font cache.
void useConfigurationOf(const std::string& body) {
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                             "<cachedir prefix=\"xdg\">fontconfig</cachedir>" +
                             body + "</fontconfig>";
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));
    ASSERT_TRUE(FcConfigSetCurrent(config));  // the current configuration owns it from here
    FcConfigDestroy(config);
}

// The system's configuration, with `rules` of a user's added after it.
void useConfiguration(const std::string& rules) {
    useConfigurationOf("<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>" + rules);
}

std::string aliasFor(const std::string& name, const std::string& face) {
    return "<alias binding=\"same\"><family>" + name + "</family><prefer><family>" + face +
           "</family></prefer></alias>";
}

const std::vector<std::string> kStandIns{"IPAPGothic", "IPAGothic"};
const std::string kName = "ＭＳ Ｐゴシック";

struct Case {
    const char* what;
    std::string rules;
    std::vector<std::string> standIns;
    std::string face;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
class FontMatch : public ::testing::TestWithParam<Case> {};

TEST_P(FontMatch, PicksTheFaceTheConfigurationAndTheStandInsGive) {
    useConfiguration(GetParam().rules);
    EXPECT_EQ(MatchFontFamily(kName, "ja", GetParam().standIns), GetParam().face);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FontMatch,
    ::testing::Values(Case{"noRuleTheFirstStandIn", "", kStandIns, "IPAPGothic"},
                      Case{"theUsersAliasGoesFirst", aliasFor(kName, "IPAGothic"), kStandIns, "IPAGothic"},
                      Case{"aFaceWithoutJapaneseIsNone", aliasFor(kName, "DejaVu Sans"), {}, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// The folder of the face that the system's configuration gives for
// `family` in `language`, and whether that face covers Japanese.
struct Face {
    std::string folder;
    bool japanese;
};
Face systemFace(const std::string& family, const std::string& language) {
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> system(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> wanted(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(wanted.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcConfigSubstitute(system.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> found(
        FcFontMatch(system.get(), wanted.get(), &result), &FcPatternDestroy);
    Face face{"", false};
    FcChar8* file = nullptr;
    FcLangSet* languages = nullptr;
    if (!found) return face;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) == FcResultMatch)
        face.folder = std::filesystem::path(reinterpret_cast<const char*>(file)).parent_path().string();
    if (FcPatternGetLangSet(found.get(), FC_LANG, 0, &languages) == FcResultMatch)
        face.japanese = FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
    return face;
}

TEST(FontForLanguage, IsThereWhereAFaceCoversTheLanguageAndOnlyThere) {
    const Face latin = systemFace("sans-serif", "en");
    const Face gothic = systemFace("IPAPGothic", "ja");
    ASSERT_FALSE(latin.folder.empty());
    ASSERT_FALSE(latin.japanese) << latin.folder << " holds the system's sans-serif, which should not cover Japanese";
    ASSERT_TRUE(gothic.japanese) << "the system has no Japanese Gothic (./test.sh installs fonts-ipafont-gothic)";
    const struct {
        const char* what;
        std::string body;
        const char* language;
        bool has;
    } cases[] = {
        {"the system's faces: Japanese", "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>", "ja", true},
        {"no faces at all", "", "ja", false},
        {"Latin faces only: not Japanese", "<dir>" + latin.folder + "</dir>", "ja", false},
        {"Latin faces only: English", "<dir>" + latin.folder + "</dir>", "en", true},
        {"a Japanese Gothic: Japanese", "<dir>" + gothic.folder + "</dir>", "ja", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useConfigurationOf(c.body);
        EXPECT_EQ(HasFontForLanguage(c.language), c.has);
    }
}

}  // namespace
