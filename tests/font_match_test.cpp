// Which Japanese face a Windows font name becomes: fontconfig's answer,
// with the user's own aliases first, the stand-ins for a name it knows
// nothing of, and nothing when what it finds cannot show Japanese.
#include "vcl/font_match.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The system's configuration, with `rules` of a user's added after it.
void useConfiguration(const std::string& rules) {
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                             "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>" +
                             rules + "</fontconfig>";
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));
    ASSERT_TRUE(FcConfigSetCurrent(config));  // the current configuration owns it from here
    FcConfigDestroy(config);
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

}  // namespace
