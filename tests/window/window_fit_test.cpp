// The window on a real X server with a window manager, at the desktop's font
// size (QT_FONT_DPI), on a 1280x800 screen: the whole frame, title bar
// included, fits the screen; the widest text each field is given shows whole
// beside its mark; no two controls overlap; maximized, the controls take the
// room. tests/window/fit_on_screen.sh runs it at three font sizes.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "qt/map_view.hpp"
#include "qt/position_window.hpp"
#include "window/window_checks.hpp"

using C = vemlor::Control;

class WindowFitTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vemlor::PositionWindow> window_;

    QString describe() const {
        return QStringLiteral("at %1 device pixels a pixel: frame %2x%3 at %4,%5, screen %6x%7")
            .arg(window_->devicePixelRatio())
            .arg(window_->frameGeometry().width())
            .arg(window_->frameGeometry().height())
            .arg(window_->frameGeometry().x())
            .arg(window_->frameGeometry().y())
            .arg(window_->screen()->geometry().width())
            .arg(window_->screen()->geometry().height());
    }

    void convert() {
        window_->write_text(C::DmsLatitudeDegrees, "45");
        window_->write_text(C::DmsLatitudeMinutes, "30");
        window_->write_text(C::DmsLatitudeSeconds, "15");
        window_->write_text(C::DmsLongitudeDegrees, "122");
        static_cast<QPushButton*>(window_->widget(C::ConvertFromDms))->click();
    }

private slots:
    void init() {
        window_ = std::make_unique<vemlor::PositionWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // The window manager's frame arrives a moment after the window.
        QTRY_VERIFY2_WITH_TIMEOUT(window_->frameGeometry() != window_->geometry(),
                                  qPrintable(QStringLiteral("no frame from the window manager ") + describe()), 20000);
    }

    void cleanup() { window_.reset(); }

    void theWholeFrameFitsTheScreen() {
        // Larger desktop fonts scale the whole window, so the screen is
        // smaller in the window's own pixels.
        const QRect screen = window_->screen()->geometry();
        QCOMPARE((QSizeF(screen.size()) * window_->devicePixelRatio()).toSize(), QSize(1280, 800));
        QVERIFY2(window_->frameGeometry().width() <= screen.width() &&
                     window_->frameGeometry().height() <= screen.height(),
                 qPrintable(describe()));
        QTRY_VERIFY2(screen.contains(window_->frameGeometry()), qPrintable(describe()));
        // At the default font the form needs about 800 pixels.
        QVERIFY2(window_->width() <= 850, qPrintable(describe()));
    }

    void everyNumberShowsWholeBesideItsMark() {
        for (C c : vemlor::kFields) {
            const QString misfit = vemlor::testing::widest_text_misfit(*window_, c);
            QVERIFY2(misfit.isEmpty(), qPrintable(misfit + QStringLiteral(", ") + describe()));
        }
    }

    void noTwoControlsOverlapAndNothingMovesWhenTheRouteCodeAppears() {
        QString fault = vemlor::testing::arrangement_fault(*window_);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QRect frame = window_->frameGeometry();
        convert();
        QVERIFY(window_->widget(C::RouteCode)->isVisible());
        QTest::qWait(200);
        QCOMPARE(window_->frameGeometry(), frame);
        fault = vemlor::testing::arrangement_fault(*window_);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The map, on show with the place line, stands below the rows, as
        // wide as they are, inside the window.
        const QRect map = window_->map()->geometry();
        QVERIFY(window_->map()->isVisible());
        QVERIFY2(map.top() > window_->widget(C::ClearAll)->geometry().bottom(), qPrintable(describe()));
        QCOMPARE(map.left(), window_->widget(C::ClearAll)->geometry().left());
        QCOMPARE(map.right(), window_->widget(C::ClearAll)->geometry().right());
        QVERIFY2(window_->rect().contains(map), qPrintable(describe()));
        QVERIFY(map.height() >= window_->map()->minimumSizeHint().height());
    }

    // Maximized, the fields and buttons take the width, the form reaches from
    // edge to edge, and its rows and the map below them stay together, the
    // room above and below them.
    void maximizedTheControlsTakeTheRoom() {
        convert();
        const QSize before = window_->size();
        const int seconds = window_->widget(C::DmsLatitudeSeconds)->width();
        const int caption = window_->widget(C::DmmCaption)->width();
        const int right_gap = window_->width() - window_->widget(C::ConvertFromDms)->geometry().right();
        const auto form_height = [&] {
            return window_->widget(C::ClearAll)->geometry().bottom() - window_->widget(C::ConvertFromDms)->geometry().top();
        };
        const int height = form_height();
        const int map_gap = window_->map()->geometry().top() - window_->widget(C::ClearAll)->geometry().bottom();
        window_->showMaximized();
        QTRY_VERIFY2_WITH_TIMEOUT(window_->width() > before.width() && window_->height() > before.height() + 100,
                                  qPrintable(QStringLiteral("not maximized ") + describe()), 20000);
        QTest::qWait(200);
        // The room went to the fields and buttons (the whole form still
        // reaches the right edge, the captions kept their width).
        QVERIFY(window_->widget(C::DmsLatitudeSeconds)->width() >= seconds);
        QVERIFY(std::abs(window_->widget(C::DmmCaption)->width() - caption) <= 1);  // a fraction of a pixel
        QCOMPARE(window_->width() - window_->widget(C::ConvertFromDms)->geometry().right(), right_gap);
        QCOMPARE(window_->widget(C::ClearAll)->geometry().right(), window_->widget(C::ConvertFromDms)->geometry().right());
        QVERIFY(std::abs(form_height() - height) <= 1);  // a fraction of a pixel
        const int above = window_->widget(C::ConvertFromDms)->geometry().top();
        QCOMPARE(window_->map()->geometry().top() - window_->widget(C::ClearAll)->geometry().bottom(), map_gap);
        const int below = window_->height() - window_->map()->geometry().bottom();
        QVERIFY2(std::abs(above - below) <= 2, qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
        const QString fault = vemlor::testing::arrangement_fault(*window_);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
