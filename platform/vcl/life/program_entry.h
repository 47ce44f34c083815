// The program's own entry point.
//
// The windowing layer's main() makes the application object, runs WinMain
// within that scope, and takes everything down when it returns, before the
// process exits with the status WinMain returned. The program defines
// WinMain and links the `vcl_entry` library.
#pragma once

int WinMain();
