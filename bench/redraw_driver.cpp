// Runs N redraws, ours or QPainter's, for counting instructions:
//   valgrind --tool=callgrind --toggle-collect='run*' redraw_driver ours|peer N [CHOICE]
// CHOICE: round_round (the start-up choice, by default), flat_bevel or
// square_miter. bench/instructions.sh does this for both and prints the ratio.
#include "Unit1.h"
#include "qpainter_peer.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct Choice {
    const char* name;
    int cap;
    int join;
    Qt::PenCapStyle qtCap;
    Qt::PenJoinStyle qtJoin;
};
const Choice kChoices[] = {{"round_round", 1, 2, Qt::RoundCap, Qt::RoundJoin},
                           {"flat_bevel", 0, 0, Qt::FlatCap, Qt::BevelJoin},
                           {"square_miter", 2, 1, Qt::SquareCap, Qt::MiterJoin}};

__attribute__((noinline)) void runOurs(TForm1& form, int n) {
    for (int i = 0; i < n; ++i) form.Button1Click(nullptr);
}

__attribute__((noinline)) void runPeer(const Choice& c, int n) {
    for (int i = 0; i < n; ++i) redrawWithQPainter(c.qtCap, c.qtJoin);
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: redraw_driver ours|peer N [round_round|flat_bevel|square_miter]\n");
        return 2;
    }
    const Choice* choice = &kChoices[0];
    for (const Choice& c : kChoices)
        if (argc == 4 && std::strcmp(argv[3], c.name) == 0) choice = &c;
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
