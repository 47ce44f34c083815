// The program's own entry point: it defines WinMain and links `vcl_entry`,
// whose main() runs it within the application object's scope and returns
// the application's status (TApplication::ExitCode()).
#pragma once

void WinMain();
