// Opens a window, and ends as soon as its first paint has been handled.
// Built twice: with the program's window, and with an empty QWidget of the
// same size as the anchor that start-up time and memory are measured against.

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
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

#ifndef VEMLOR_PROBE_WINDOW
// The program's window takes its size from the widths of its texts in the
// font; so does the bare one, at about the same size (844 x 383 pixels with
// the default 9-point font: the rows, some eleven lines, the map below them,
// fourteen, and the room between), so that both have loaded the font before
// they paint and the ratio measures the window's controls.
QSize size_from_font() {
    const QFontMetrics metrics(QApplication::font());
    return {metrics.horizontalAdvance(QString(111, QLatin1Char('0'))), metrics.height() * 27};
}
#endif

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
#ifdef VEMLOR_PROBE_WINDOW
    vemlor::PositionWindow window;
#else
    QWidget window;
    window.resize(size_from_font());
#endif
    QuitAfterFirstPaint quit_after_paint;
    window.installEventFilter(&quit_after_paint);
    window.show();
    return QApplication::exec();
}
