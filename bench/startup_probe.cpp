// Opens a window, and ends as soon as its first paint has been handled.
// Built twice: with the program's window, and with an empty QWidget of the
// same size as the anchor that start-up time and memory are measured against.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "qt/position_window.hpp"

namespace {

class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

// The size the program's window opens at with the default font (it lays
// itself out from the font, so it has no size of its own to ask for).
constexpr QSize kWindowSize(844, 156);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
#ifdef VEMLOR_PROBE_WINDOW
    vemlor::PositionWindow window;
#else
    QWidget window;
    window.resize(kWindowSize);
#endif
    QuitAfterFirstPaint quit_after_paint;
    window.installEventFilter(&quit_after_paint);
    window.show();
    return QApplication::exec();
}
