// Runs N redraws, ours or QPainter's, for counting instructions:
//   valgrind --tool=callgrind --toggle-collect='run*' redraw_driver ours|peer N [CHOICE]
// CHOICE: one of the nine end cap and join pairs by name, cap first
// (flat_bevel ... square_round; cases.h), round_round (the start-up choice)
// by default. bench/instructions.sh does this for both and prints the ratio.
#include "Unit1.h"
#include "cases.h"
#include "qpainter_peer.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using bench::Choice;

__attribute__((noinline)) void runOurs(TForm1& form, int n) {
    for (int i = 0; i < n; ++i) form.Button1Click(nullptr);
}

__attribute__((noinline)) void runPeer(const Choice& c, int n) {
    for (int i = 0; i < n; ++i) redrawWithQPainter(c.qtCap, c.qtJoin);
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: redraw_driver ours|peer N [CHOICE: flat_bevel ... square_round]\n");
        return 2;
    }
    const Choice* choice = bench::choiceNamed(argc == 4 ? argv[3] : "round_round");
    if (!choice) {
        std::fprintf(stderr, "redraw_driver: no choice named %s (flat_bevel ... square_round)\n", argv[3]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const int n = std::atoi(argv[2]);
    TForm1 form(nullptr);
    form.AfterConstruction();
    form.RadioGroup1->SetItemIndex(choice->cap);
    form.RadioGroup2->SetItemIndex(choice->join);
    // One of each first, so that one-time set-up is not counted.
    form.Button1Click(nullptr);
    redrawWithQPainter(choice->qtCap, choice->qtJoin);
    if (std::strcmp(argv[1], "ours") == 0) runOurs(form, n);
    else runPeer(*choice, n);
    return 0;
}
