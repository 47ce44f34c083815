#include "Unit1.h"

#include <array>
#include <string>
#include <vector>

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    LoadFormResource(*this, ":/forms/Unit1.dfm", Bindings());
    DescribeControls();
}

TForm1::TForm1(TComponent* Owner, std::string_view description) : TForm(Owner) {
    LoadFormDescription(*this, description, "Unit1.dfm", Bindings());
    DescribeControls();
}

namespace {

// What a choice does, as a screen reader says it, and the shape it gives,
// as the pictures' descriptions tell it; in the order of the group's items.
struct Choice {
    const char* does;
    const char* gives;
};

constexpr std::array<Choice, 3> kEndCaps{{
    {"右の開いた図形の両端を、端点で平らに切る。", "端点で平らに切られ"},
    {"右の開いた図形の両端を、半円で丸くする。", "半円で丸く"},
    {"右の開いた図形の両端を、線幅の半分だけ延ばして四角くする。", "線幅の半分延びて四角く"},
}};
constexpr std::array<Choice, 3> kJoins{{
    {"両方の図形の角を、斜めに切り落とす。", "斜めに切り落とされている"},
    {"両方の図形の角を、線の縁を延ばして尖らせる。", "尖っている"},
    {"両方の図形の角を、丸くする。", "丸い"},
}};

std::vector<std::string> whatEachDoes(const std::array<Choice, 3>& choices) {
    std::vector<std::string> texts;
    for (const Choice& c : choices) texts.emplace_back(c.does);
    return texts;
}

// The item a group's pictures are drawn with: its selection, or round when
// it has none.
int drawnItem(const TRadioGroup* group, int round) { return group->ItemIndex() >= 0 ? group->ItemIndex() : round; }

std::string constantOf(const TRadioGroup* group, int item) {
    return item < int(group->Items().size()) ? group->Items()[std::size_t(item)] : std::string();
}

// The shape an item gives, with the name of its constant.
std::string shapeOf(const std::array<Choice, 3>& choices, int item, const std::string& constant) {
    if (item >= int(choices.size())) return constant;
    return choices[std::size_t(item)].gives + ("（" + constant + "）");
}

}  // namespace

// For screen readers: each picture is named as the caption names it, and
// each choice says what it does.
void TForm1::DescribeControls() {
    Image1->SetAccessibleName("閉じた図形");
    Image2->SetAccessibleName("開いた図形");
    RadioGroup1->SetItemDescriptions(whatEachDoes(kEndCaps));
    RadioGroup2->SetItemDescriptions(whatEachDoes(kJoins));
}

// The fields the description's controls go into, and the handlers its
// events name.
FormBindings TForm1::Bindings() {
    return {"TForm1",
            {Field("Image1", Image1), Field("RadioGroup1", RadioGroup1), Field("RadioGroup2", RadioGroup2),
             Field("Image2", Image2)},
            {{"FormCreate", [this](TObject* s) { FormCreate(s); }},
             {"RadioGroup1Click", [this](TObject* s) { RadioGroup1Click(s); }},
             {"Button1Click", [this](TObject* s) { Button1Click(s); }}}};
}

void TForm1::FormCreate(TObject*) {
    SetCaption("ExtCreatePen  閉じた図形と開いた図形 三角形");
    RadioGroup1->SetItemIndex(1);
    RadioGroup2->SetItemIndex(2);
}

// A new choice: the pictures are drawn again, and described again for
// screen readers.
void TForm1::RadioGroup1Click(TObject*) {
    Button1Click(nullptr);
    DescribePictures();
}

void TForm1::Button1Click(TObject*) {
    Image1->SetWidth(150);
    Image1->SetHeight(150);
    Image2->SetWidth(Image1->Width());
    Image2->SetHeight(Image1->Height());

    DWORD endCap = 0, join = 0;
    switch (RadioGroup1->ItemIndex()) {
        case 0: endCap = PS_ENDCAP_FLAT; break;
        case 1: endCap = PS_ENDCAP_ROUND; break;
        case 2: endCap = PS_ENDCAP_SQUARE; break;
        default: break;  // no selection: round
    }
    switch (RadioGroup2->ItemIndex()) {
        case 0: join = PS_JOIN_BEVEL; break;
        case 1: join = PS_JOIN_MITER; break;
        case 2: join = PS_JOIN_ROUND; break;
        default: break;  // no selection: round
    }

    const TPoint apex{80, 30};
    const std::array<TPoint, 3> corners{apex, TPoint{apex.X + 50, apex.Y + 100}, TPoint{apex.X - 50, apex.Y + 100}};
    const COLORREF green = 0x00AA55, white = 0xFFFFFF;

    Image1->Picture()->Assign(nullptr);
    DrawFigure(Image1->Canvas(), corners, green, 16, endCap, join, true);
    Image1->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    DrawFigure(Image1->Canvas(), corners, white, 1, endCap, join, true);

    Image2->Picture()->Assign(nullptr);
    DrawFigure(Image2->Canvas(), corners, green, 16, endCap, join, false);
    Image2->Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    DrawFigure(Image2->Canvas(), corners, white, 1, endCap, join, true);
}

// For screen readers, each picture is described by what is drawn on it:
// the figure, the shapes the wide pen gives it, with their constants, and
// the thin trace.
void TForm1::DescribePictures() {
    constexpr int roundEndCap = 1, roundJoin = 2;
    const int endCapItem = drawnItem(RadioGroup1, roundEndCap), joinItem = drawnItem(RadioGroup2, roundJoin);
    const std::string endCapName = constantOf(RadioGroup1, endCapItem);
    const std::string endCap = shapeOf(kEndCaps, endCapItem, endCapName);
    const std::string join = shapeOf(kJoins, joinItem, constantOf(RadioGroup2, joinItem));
    Image1->SetAccessibleDescription("太い緑の線で描いた閉じた三角形。三つの角は" + join +
                                     "。閉じた図形に端はなく、端点の形（" + endCapName +
                                     "）は表れない。中心を白い細い線がなぞる。");
    Image2->SetAccessibleDescription("太い緑の線で描いた開いた三角形。両端は" + endCap + "、途中の角は" + join +
                                     "。中心を白い細い線が閉じた三角形としてなぞる。");
}

void TForm1::DrawFigure(TCanvas* Canvas, std::span<const TPoint> Points, COLORREF PenColor, int PenWidth,
                        DWORD EndCap, DWORD Join, bool Closed) {
    LOGBRUSH brush{BS_SOLID, PenColor, 0};
    HPEN pen = ExtCreatePen(EndCap | PS_GEOMETRIC | Join, DWORD(PenWidth), &brush, 0, nullptr);
    // The pen is handed back even when drawing fails; the canvas still holds
    // it, so it is really freed when the canvas takes its next pen.
    struct DeleteWhenDone {
        HPEN pen;
        ~DeleteWhenDone() { DeleteObject(pen); }
    } guard{pen};
    Canvas->Pen()->SetHandle(pen);
    if (Closed) Canvas->Polygon(Points);
    else Canvas->Polyline(Points);
}
