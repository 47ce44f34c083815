#include "Unit1.h"

#include <array>
#include <string>

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    LoadDescriptionResource(":/forms/Unit1.dfm", Bindings());
    NamePictures();
}

TForm1::TForm1(TComponent* Owner, std::string_view description) : TForm(Owner) {
    LoadDescription(description, "Unit1.dfm", Bindings());
    NamePictures();
}

// For screen readers, each picture is named as the caption names it.
void TForm1::NamePictures() {
    Image1->SetAccessibleName("閉じた図形");
    Image2->SetAccessibleName("開いた図形");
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

void TForm1::RadioGroup1Click(TObject*) { Button1Click(nullptr); }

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

    DescribePictures();
}

// For screen readers, each picture is described by the texts of the end
// cap and join it is drawn with (round when a group has no selection, as
// drawn).
void TForm1::DescribePictures() {
    constexpr int roundEndCap = 1, roundJoin = 2;
    auto shownItem = [](const TRadioGroup* group, int round) {
        const int index = group->ItemIndex() >= 0 ? group->ItemIndex() : round;
        return index < int(group->Items().size()) ? group->Items()[std::size_t(index)] : std::string();
    };
    const std::string endCap = shownItem(RadioGroup1, roundEndCap), join = shownItem(RadioGroup2, roundJoin);
    const std::string shown = endCap + (endCap.empty() || join.empty() ? "" : ", ") + join;
    Image1->SetAccessibleDescription(shown);
    Image2->SetAccessibleDescription(shown);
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
