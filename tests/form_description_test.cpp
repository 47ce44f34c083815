// Form descriptions: what a good one builds, and what a bad one says.
#include "vcl/components/form.h"
#include "vcl/components/image.h"
#include "vcl/components/radio_group.h"
#include "vcl/description/form_loader.h"

#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A form just big enough to load a description into: two controls to bind and a counter for each
// event. The tests load kGood or an edited text into a fresh one, then read the controls, the
// counters, the window or the error. Both pointers are null until Load has filled them, so loading
// comes before any look at Picture or Choice.
class TSmallForm : public TForm {
public:
    TSmallForm() : TForm(nullptr) {}

    TImage* Picture = nullptr;
    TRadioGroup* Choice = nullptr;
    int created = 0;
    int clicked = 0;

    // "Small.dfm" is the name the error messages begin with. The controls are listed under the
    // names their objects must have in the text, and the handlers under the names that its
    // OnCreate and OnClick lines give. The handlers capture this, so they may run only while the
    // form lives.
    void Load(const std::string& text) {
        LoadFormDescription(*this, text, "Small.dfm",
                        {"TSmallForm",
                         {Field("Picture", Picture), Field("Choice", Choice)},
                         {{"Created", [this](TObject*) { ++created; }}, {"Clicked", [this](TObject*) { ++clicked; }}}});
    }
};

const std::string kGood = R"(object Small: TSmallForm
  Caption = 'It''s small'
  ClientWidth = 200
  ClientHeight = 120
  BorderStyle = bsSingle
  OnCreate = Created
  object Picture: TImage
    Left = 4
    Top = 50
    Width = 30
    Height = 20
  end
  object Choice: TRadioGroup
    Left = 4
    Top = 4
    Width = 190
    Height = 40
    Caption = 'Pick'
    Columns = 2
    Items.Strings = (
      'one'
      'two')
    ItemIndex = 1
    OnClick = Clicked
  end
end
)";

// Changes the first match only, so `from` must be long enough to pick out one place. If it is
// absent the expectation fails, and replace then throws std::out_of_range for npos, so no test
// goes on with an unedited text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(FormDescription, BuildsTheFormItDescribes) {
    TSmallForm form;
    form.Load(kGood);
    EXPECT_EQ(form.Caption(), "It's small");
    EXPECT_EQ(form.ClientWidth(), 200);
    EXPECT_EQ(form.Window()->minimumSize(), QSize(200, 120));
    ASSERT_NE(form.Picture, nullptr);
    ASSERT_NE(form.Choice, nullptr);
    EXPECT_EQ(form.Picture->Width(), 30);
    EXPECT_EQ(form.Choice->Columns(), 2);
    EXPECT_EQ(form.Choice->ItemIndex(), 1);
    EXPECT_EQ(form.clicked, 0) << "a loaded selection is not a click";
    EXPECT_EQ(form.created, 0) << "OnCreate waits for the end of construction";
    // Load binds OnCreate after the constructor has finished, so the test makes this call itself
    // to set the event off.
    form.AfterConstruction();
    EXPECT_EQ(form.created, 1);
    // The text has already chosen item 1, so choosing 0 is a real change of selection.
    form.Choice->SetItemIndex(0);
    EXPECT_EQ(form.clicked, 1) << "OnClick is bound by name";
}

// Changing the text changes the window, with no code change.
TEST(FormDescription, ACaptionOrPositionChangesWithTheText) {
    TSmallForm form;
    // "Left = 4" stands under both Picture and Choice; the Top line after it ties the edit to
    // Picture.
    form.Load(replaced(replaced(kGood, "Caption = 'Pick'", "Caption = 'Choose'"), "Left = 4\n    Top = 50", "Left = 77\n    Top = 50"));
    EXPECT_EQ(form.Choice->Caption(), "Choose");
    EXPECT_EQ(form.Picture->Left(), 77);
}

// The window and its groups as a person sees them: the frame's flags and
// size limits, and where every item sits.
struct Built {
    Qt::WindowFlags flags;
    QSize size, minimum, maximum;
    // One rectangle for each radio button, in the order findChildren returns them; equality
    // depends on that order as well as on the places.
    std::vector<QRect> items;
    bool operator==(const Built&) const = default;
};

// Lets a failed comparison show both windows in words. The stream keeps its number base, so it
// goes back to decimal after the flags, or the sizes would come out in hexadecimal.
void PrintTo(const Built& b, std::ostream* os) {
    *os << "flags 0x" << std::hex << int(b.flags) << std::dec << ", " << b.size.width() << "x" << b.size.height()
        << ", from " << b.minimum.width() << "x" << b.minimum.height() << " to " << b.maximum.width() << "x"
        << b.maximum.height() << ", items";
    for (const QRect& r : b.items) *os << " " << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}

// Everything is copied out as values, because the form and its widgets are destroyed on return.
Built built(const std::string& text) {
    TSmallForm form;
    form.Load(text);
    const QWidget* window = form.Window();
    Built result{window->windowFlags(), window->size(), window->minimumSize(), window->maximumSize(), {}};
    for (const QRadioButton* b : form.Choice->Widget()->findChildren<QRadioButton*>()) result.items.push_back(b->geometry());
    return result;
}

// Takes `line` out and puts it back just ahead of `before`. Both must be whole lines with their
// indentation and newline, or the pieces would run together.
std::string moved(const std::string& text, const std::string& line, const std::string& before) {
    return replaced(replaced(text, line, ""), before, line + before);
}

// The frame is made from all the window's properties once they are read,
// and the items from all the group's, so their order changes nothing.
TEST(FormDescription, TheOrderOfThePropertiesChangesNothing) {
    // The plain order is checked on its own first: orders that were all wrong in the same way
    // would still equal each other.
    const Built expected = built(kGood);
    EXPECT_EQ(expected.size, QSize(200, 120));
    EXPECT_EQ(expected.minimum, expected.size) << "a single border is a fixed size";
    EXPECT_EQ(expected.maximum, expected.size);
    // Without this, two empty lists of items would compare equal and prove nothing about the
    // layout.
    EXPECT_EQ(expected.items.size(), 2u);
    // The border icons case adds a line that kGood lacks, so it also needs those three icons to
    // give the same flags as leaving the property out. In the last case Width lands just before
    // the caption and Height just before OnClick, after the items.
    const struct {
        const char* what;
        std::string text;
    } orders[] = {
        {"the border first", moved(kGood, "  BorderStyle = bsSingle\n", "  Caption = 'It''s small'\n")},
        {"the border icons between the sizes",
         replaced(kGood, "  ClientHeight = 120\n", "  BorderIcons = [biSystemMenu, biMinimize, biMaximize]\n  ClientHeight = 120\n")},
        {"the caption after the items", moved(kGood, "    Caption = 'Pick'\n", "    OnClick = Clicked\n")},
        {"the size after the items", moved(moved(kGood, "    Width = 190\n", "    Caption = 'Pick'\n"),
                                             "    Height = 40\n", "    OnClick = Clicked\n")},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        EXPECT_EQ(built(order.text), expected);
    }
}

struct Malformed {
    // This becomes part of the test's name, where gtest takes only letters, digits and
    // underscores, and it must be unique.
    const char* name;
    std::string text;
    std::string message;  // the exact message, line included
};

void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class MalformedDescription : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDescription, NamesTheLineAndTheProblem) {
    TSmallForm form;
    try {
        form.Load(GetParam().text);
        // The message is compared in the catch block alone, so without this a bad text that loads
        // would pass.
        FAIL() << "loaded without complaint";
    } catch (const EFormDescriptionError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MalformedDescription,
    ::testing::Values(
        Malformed{"missingEquals", replaced(kGood, "ClientWidth = 200", "ClientWidth 200"),
                  "Small.dfm:3: expected '=' after ClientWidth, found '200'"},
        Malformed{"unclosedText", replaced(kGood, "'It''s small'", "'It''s small"),
                  "Small.dfm:2: a quoted text is not closed on its line"},
        Malformed{"noEnd", kGood.substr(0, kGood.rfind("end")), "Small.dfm:1: object Small has no 'end'"},
        Malformed{"trailing", kGood + "object", "Small.dfm:27: unexpected 'object' after the last 'end'"},
        Malformed{"strayCharacter", replaced(kGood, "Width = 190", "Width = 190;"), "Small.dfm:16: unexpected character ';'"},
        Malformed{"unknownClass", replaced(kGood, "TImage", "TPaintBox"), "Small.dfm:7: unknown class TPaintBox"},
        Malformed{"wrongFormClass", replaced(kGood, "TSmallForm", "TBigForm"),
                  "Small.dfm:1: the form is of class TBigForm, but this window is a TSmallForm"},
        Malformed{"unknownProperty", replaced(kGood, "Top = 50", "Topp = 50"),
                  "Small.dfm:9: TImage Picture, Topp: there is no property Topp"},
        Malformed{"badValue", replaced(kGood, "BorderStyle = bsSingle", "BorderStyle = bsWobbly"),
                  "Small.dfm:5: TSmallForm Small, BorderStyle: unknown value bsWobbly"},
        Malformed{"wrongKind", replaced(kGood, "Width = 30", "Width = '30'"),
                  "Small.dfm:10: TImage Picture, Width: expected a whole number, found '30'"},
        Malformed{"outOfRange", replaced(kGood, "Height = 20", "Height = -20"),
                  "Small.dfm:11: TImage Picture, Height: -20 is out of range: it must be 0 to 32767"},
        Malformed{"noSuchItem", replaced(kGood, "ItemIndex = 1", "ItemIndex = 2"),
                  "Small.dfm:23: TRadioGroup Choice, ItemIndex: Item 2 does not exist: Choice has 2 items."},
        Malformed{"unknownHandler", replaced(kGood, "OnClick = Clicked", "OnClick = Clickd"),
                  "Small.dfm:24: TRadioGroup Choice, OnClick: TSmallForm has no handler Clickd"},
        Malformed{"missingControl", replaced(kGood, "object Picture: TImage", "object Other: TImage"),
                  "Small.dfm:1: Small has no control Picture, which TSmallForm needs"},
        Malformed{"wrongFieldClass", replaced(replaced(kGood, "object Picture: TImage", "object Picture: TRadioGroup"), "object Choice: TRadioGroup", "object Choice: TImage"),
                  "Small.dfm:7: Picture is a TRadioGroup, which does not suit its field in TSmallForm"},
        Malformed{"duplicateName", replaced(kGood, "object Choice: TRadioGroup", "object Picture: TRadioGroup"),
                  "Small.dfm:13: there is already an object named Picture"},
        Malformed{"givenTwice", replaced(kGood, "Width = 30", "Width = 30\n    Width = 31"),
                  "Small.dfm:11: Width of Picture is given twice"},
        Malformed{"nested", replaced(kGood, "    Height = 20\n  end", "    Height = 20\n    object Inner: TImage\n    end\n  end"),
                  "Small.dfm:12: TImage Picture cannot hold other objects"},
        Malformed{"empty", "", "Small.dfm:1: expected 'object', found end of text"}),
    [](const auto& info) { return std::string(info.param.name); });
