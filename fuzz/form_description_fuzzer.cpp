// Reads any text as the main window's form description: it must either
// build the window or fail with a description error; nothing else.
// (OnCreate is not raised, so no redraw runs: the text is what is tested.)
#include "Unit1.h"
#include "support/scratch_runtime.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The main window, built from the text under test.
class FuzzedForm1 : public TForm1 {
public:
    explicit FuzzedForm1(std::string_view description) : TForm1(nullptr, description) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made before the toolkit and removed at exit.
    static const testing_support::ScratchRuntimeFolder runtime;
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
        FuzzedForm1 form(text);
    } catch (const EFormDescriptionError&) {
    }
    return 0;
}
