#include "vcl/graphics/font.h"

#include "vcl/graphics/font_match.h"
#include "vcl/base/program_line.h"

#include <QFontDatabase>
#include <QStringList>

#include <map>
#include <mutex>
#include <vector>

namespace {

constexpr int kDefaultCharset = 1;
constexpr int kShiftJisCharset = 128;

const std::map<std::string, int>& charsets() {
    static const std::map<std::string, int> names{
        {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", kDefaultCharset}, {"SHIFTJIS_CHARSET", kShiftJisCharset}};
    return names;
}

// Faces metrically close to the Japanese Windows Gothic faces, best first,
// then any face that covers Japanese.
const std::vector<std::string>& japaneseGothics() {
    static const std::vector<std::string> faces{"IPAPGothic",   "IPAGothic",           "VL PGothic",
                                                "Noto Sans CJK JP", "Droid Sans Japanese", "TakaoPGothic",
                                                "Noto Sans JP"};
    return faces;
}

// The Debian package of the first of them.
constexpr const char* kFirstGothicPackage = "fonts-ipafont-gothic";

// Says once, in one line on standard error, that no face at all covers
// Japanese: the program runs on, with the Japanese texts as empty boxes.
void noteWhenNoFaceHasJapanese() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (HasFontForLanguage("ja")) return;
        SayLine({"no Japanese font is installed, so the Japanese texts show as empty boxes: install ",
                 japaneseGothics().front(), ", from the Debian package ", kFirstGothicPackage});
    });
}

// The Japanese face for a family name, looked up once: the configuration
// does not change while the program runs. Plain strings only.
std::string japaneseFace(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::string> faces;
    std::lock_guard lock(mutex);
    auto found = faces.find(name);
    if (found == faces.end()) found = faces.emplace(name, MatchFontFamily(name, "ja", japaneseGothics())).first;
    return found->second;
}

}  // namespace

bool TFont::SetProperty(const std::string& name, const PropertyValue& value) {
    if (name == "Name") {
        name_ = value.asString();
    } else if (name == "Height") {
        height_ = value.asInt(-1000, 1000);
        if (height_ == 0) throw EPropertyError("a font height of 0 has no size");
    } else if (name == "Charset") {
        auto found = charsets().find(value.asIdentifier());
        if (found == charsets().end()) throw EPropertyError("unknown character set " + value.text);
        charset_ = found->second;
    } else if (name == "Color") {
        const std::string& c = value.asIdentifier();
        if (c != "clWindowText" && c != "clBlack") throw EPropertyError("unknown font colour " + c);
        color_ = c == "clBlack" ? clBlack : clWindowText;
    } else if (name == "Style") {
        bold_ = italic_ = false;
        for (const std::string& s : value.asSet()) {
            if (s == "fsBold") bold_ = true;
            else if (s == "fsItalic") italic_ = true;
            else throw EPropertyError("unknown font style " + s);
        }
    } else {
        return false;
    }
    return true;
}

// A Japanese face for the name as fontconfig resolves it, the user's own
// aliases first and the Gothics above standing in for a name it knows
// nothing of. Only when the face it finds covers no Japanese are the
// Gothics left to the toolkit's own lookup, and when no face covers it at
// all, the user is told once what to install. Either way the toolkit still
// merges in other faces for missing glyphs.
QFont TFont::ToQFont() const {
    QString family = QString::fromStdString(name_);
    if (charset_ == kShiftJisCharset) {
        if (const std::string face = japaneseFace(name_); !face.empty()) {
            family = QString::fromStdString(face);
        } else {
            noteWhenNoFaceHasJapanese();
            QStringList substitutes;
            for (const std::string& f : japaneseGothics()) substitutes << QString::fromStdString(f);
            QFont::insertSubstitutions(family, substitutes);
        }
    }
    QFont font(family);
    // A negative height is the character height, without internal leading,
    // which is what Qt's pixel size measures.
    font.setPixelSize(height_ < 0 ? -height_ : height_);
    font.setBold(bold_);
    font.setItalic(italic_);
    return font;
}
