// Runs N redraws, ours or QPainter's, for counting instructions:
//   valgrind --tool=callgrind --toggle-collect='run*' redraw_driver ours|peer N
// (bench/instructions.sh does this for both and prints the ratio).
#include "Unit1.h"
#include "qpainter_peer.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

__attribute__((noinline)) void runOurs(TForm1& form, int n) {
    for (int i = 0; i < n; ++i) form.Button1Click(nullptr);
}

__attribute__((noinline)) void runPeer(int n) {
    for (int i = 0; i < n; ++i) redrawWithQPainter(Qt::RoundCap, Qt::RoundJoin);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: redraw_driver ours|peer N\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const int n = std::atoi(argv[2]);
    TForm1 form(nullptr);
    form.AfterConstruction();  // end cap round, join round, as at start-up
    // One of each first, so that one-time set-up is not counted.
    form.Button1Click(nullptr);
    redrawWithQPainter(Qt::RoundCap, Qt::RoundJoin);
    if (std::strcmp(argv[1], "ours") == 0) runOurs(form, n);
    else runPeer(n);
    return 0;
}
