// extpen: how the end cap and join of a thick geometric pen shape a closed
// and an open triangle.
#include "Unit1.h"

#include "vcl/life/application.h"

void WinMain() {
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Form1);
    Application->Run();
}
