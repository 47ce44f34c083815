// Reads any text as the main window's form description: it must either
// build the window or fail with a description error; nothing else.
#include "vcl/form.h"
#include "vcl/image.h"
#include "vcl/radio_group.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The main window's fields and handlers, bound the same way.
class TForm1 : public TForm {
public:
    TImage* Image1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;
    TImage* Image2 = nullptr;

    void Load(std::string_view text) {
        auto none = [](TObject*) {};
        LoadDescription(text, "Unit1.dfm",
                        {"TForm1",
                         {Field("Image1", Image1), Field("RadioGroup1", RadioGroup1),
                          Field("RadioGroup2", RadioGroup2), Field("Image2", Image2)},
                         {{"FormCreate", none}, {"RadioGroup1Click", none}, {"Button1Click", none}}});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "form_description_fuzzer";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        TForm1 form;
        form.Load(text);
    } catch (const EFormDescriptionError&) {
    }
    return 0;
}
