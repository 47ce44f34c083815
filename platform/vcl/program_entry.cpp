#include "program_entry.h"

#include "application.h"

// The one owner of the application object, and through it of the toolkit,
// the forms, their controls and bitmaps. They are gone when this block
// ends, in the reverse order of their creation, before any static
// destructor runs.
int main() {
    int status = 0;
    {
        TApplication application;
        status = WinMain();
    }
    return status;
}
