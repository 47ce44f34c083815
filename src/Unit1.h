// The main window: two choice groups and the two pictures they redraw.
#pragma once

#include "vcl/components/form.h"
#include "vcl/components/image.h"
#include "vcl/components/radio_group.h"
#include "vcl/description/form_loader.h"

#include <span>
#include <string_view>

class TForm1 : public TForm {
public:
    // Bound by name from the form description Unit1.dfm.
    TImage* Image1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;
    TImage* Image2 = nullptr;

    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);

    explicit TForm1(TComponent* Owner);

protected:
    // Builds the window from `description` rather than from the description
    // the program carries.
    TForm1(TComponent* Owner, std::string_view description);

private:
    FormBindings Bindings();

    void DescribeControls();
    void DescribePictures();
    void DrawFigure(TCanvas* Canvas, std::span<const TPoint> Points, COLORREF PenColor, int PenWidth,
                    DWORD EndCap, DWORD Join, bool Closed);
};

extern TForm1* Form1;
