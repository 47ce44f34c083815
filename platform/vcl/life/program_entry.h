// The program's own entry point.
//
// The windowing layer's main() makes the application object, runs WinMain
// within that scope, and takes everything down when it returns, before the
// process exits with the application's status (TApplication::ExitCode()).
// The program defines WinMain and links the `vcl_entry` library.
#pragma once

void WinMain();
