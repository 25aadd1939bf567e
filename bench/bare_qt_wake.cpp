// A Qt Widgets program with one 400x60 window that only wakes once a second,
// just after the boundary, on a timerfd watched by a QSocketNotifier, and
// draws nothing: what any Qt Widgets program pays for being woken, the floor
// under barhost's tick before it paints or sends a pixel.
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

void armForNextSecond(int fd) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    itimerspec due{};
    due.it_value.tv_sec = now.tv_sec + 1;
    due.it_value.tv_nsec = 1000000; // 1 ms after the boundary, as barhost's tick
    timerfd_settime(fd, TFD_TIMER_ABSTIME, &due, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(400, 60);
    window.show();
    const int fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return 1;
    armForNextSecond(fd);
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [fd] {
        std::uint64_t expirations = 0;
        if (read(fd, &expirations, sizeof expirations) < 0) return;
        armForNextSecond(fd);
    });
    return app.exec();
}
