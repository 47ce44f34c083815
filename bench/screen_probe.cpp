// Starts a program and measures, from the outside, how long until its window
// shows the pen's green on both sides of the screen's centre (both pictures,
// for extpen), and the program's peak resident memory once it is up.
//
//   screen_probe COMMAND [ARG...]      prints: MILLISECONDS PEAK_KIB
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

bool bothSidesGreen(QScreen* screen) {
    const QRect area = screen->geometry();
    const QPoint centre = area.center();
    const QImage image = screen->grabWindow(0, centre.x() - 200, centre.y() - 180, 400, 360).toImage();
    int left = 0, right = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0x55AA00) continue;
            (x < 200 ? left : right)++;
        }
    }
    return left > 100 && right > 100;
}

long peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_probe COMMAND [ARG...]\n");
        return 2;
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (bothSidesGreen(screen)) {
        std::fprintf(stderr, "screen_probe: the screen is green before the start\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    using namespace std::chrono_literals;
    bool up = false;
    while (!up && std::chrono::steady_clock::now() - start < 20s) {
        up = bothSidesGreen(screen);
        if (!up) std::this_thread::sleep_for(1ms);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::this_thread::sleep_for(300ms);  // let it settle before reading its peak
    const long kib = peakKiB(child);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (!up) {
        std::fprintf(stderr, "screen_probe: nothing green appeared\n");
        return 1;
    }
    std::printf("%.1f %ld\n", ms, kib);
    return 0;
}
