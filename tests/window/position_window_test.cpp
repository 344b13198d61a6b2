// The real window on Qt's offscreen platform, driven with key and mouse events.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cstdlib>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QFocusEvent>
#include <QtTest>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host_contract.hpp"
#include "qt/map_view.hpp"
#include "qt/position_window.hpp"
#include "qt/window_layout.hpp"
#include "window/window_checks.hpp"

using vemlor::Control;
using C = vemlor::Control;

// Drives the window as a user does; message boxes are answered as they open.
class QtDriver final : public vemlor::testing::HostDriver {
public:
    explicit QtDriver(vemlor::PositionWindow& window) : window_(window) {
        QObject::connect(&window_, &vemlor::PositionWindow::failureShown, &window_,
                         [this](const QString& message) { failures_.push_back(message.toStdString()); });
        QObject::connect(&answer_, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
        });
        answer_.start(10);
    }

    void type(Control c, std::string_view text) override {
        QTest::mouseClick(window_.widget(c), Qt::LeftButton);
        auto* line = static_cast<QLineEdit*>(window_.widget(c));
        line->selectAll();
        if (text.empty()) {
            QTest::keyClick(line, Qt::Key_Delete);
        } else {
            // Beyond Latin-1 (other scripts' digits) a key carries its text as an input method sends it.
            for (const QChar ch : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
                if (ch.unicode() < 0x100) {
                    QTest::keyClicks(line, QString(ch));
                } else {
                    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
                }
            }
        }
    }
    void click(Control c) override { QTest::mouseClick(window_.widget(c), Qt::LeftButton); }
    void tab() override { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    void backtab() override { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); }
    void enter() override { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    Control focus() const override {
        // The window's own focus: it is the application's once the window is
        // active again after a message box.
        for (const vemlor::ControlInfo& c : vemlor::kControls) {
            if (window_.widget(c.control) == window_.focusWidget()) return c.control;
        }
        return Control::DmsCaption;  // no control of ours has the focus
    }
    std::string text(Control c) const override {
        // The place line as its label holds it, shown cut short or not.
        if (c == Control::PlaceLine) {
            return static_cast<vemlor::ElidedLabel*>(window_.widget(c))->whole_text().toStdString();
        }
        return window_.read_text(c);
    }
    bool enabled(Control c) const override { return window_.widget(c)->isEnabled(); }
    bool visible(Control c) const override { return window_.widget(c)->isVisible(); }
    std::vector<std::string> take_failures() override {
        QTest::qWait(100);  // a failure is shown once the event that caused it has ended
        return std::exchange(failures_, {});
    }

    void set_clipboard(std::string_view text) override {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    std::string clipboard() override { return QGuiApplication::clipboard()->text().toStdString(); }
    void paste_position() override {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::qWait(20);  // it runs once the key's event is over
    }
    void paste_into(Control c) override {
        auto* line = static_cast<QLineEdit*>(window_.widget(c));
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QTest::qWait(20);
    }
    bool offered(Copy command) override { return action(command)->isEnabled(); }
    void copy(Copy command) override {
        if (command == Copy::RouteCode) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            action(command)->trigger();
        }
    }
    void hold_enter() override { QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return); }
    void let_go_of_enter() override { QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return); }
    void hold_mouse(Control c) override { QTest::mousePress(window_.widget(c), Qt::LeftButton); }
    void let_go_of_mouse(Control c) override { QTest::mouseRelease(window_.widget(c), Qt::LeftButton); }

private:
    QAction* action(Copy command) const {
        return window_.findChild<QAction*>(command == Copy::RouteCode ? QStringLiteral("copyRouteCode")
                                                                      : QStringLiteral("copyAllNotations"));
    }

    vemlor::PositionWindow& window_;
    std::vector<std::string> failures_;
    QTimer answer_;
};

class PositionWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vemlor::PositionWindow> window_;

    QLineEdit* field(Control c) const { return static_cast<QLineEdit*>(window_->widget(c)); }
    QPushButton* button(Control c) const { return static_cast<QPushButton*>(window_->widget(c)); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    void type(Control c, const QString& text) {
        QTest::mouseClick(field(c), Qt::LeftButton);
        QCOMPARE(focused(), field(c));
        field(c)->selectAll();
        QTest::keyClicks(field(c), text);
    }

    void click(Control c) { QTest::mouseClick(button(c), Qt::LeftButton); }

    void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }

private slots:
    void init() {
        window_ = std::make_unique<vemlor::PositionWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() { window_.reset(); }

    void startsEmptyWithTheFocusInTheFirstField() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Vemlor"));
        QVERIFY(!window_->windowIcon().isNull());
        for (Control c : vemlor::kFields) QVERIFY(field(c)->text().isEmpty());
        QVERIFY(!button(C::ConvertFromDms)->isEnabled());
        QVERIFY(!button(C::ConvertFromDmm)->isEnabled());
        QVERIFY(!button(C::ConvertFromDdd)->isEnabled());
        QVERIFY(button(C::ClearAll)->isEnabled());
        QVERIFY(!window_->widget(C::RouteCode)->isVisible());
        QVERIFY(!window_->widget(C::RouteCaption)->isVisible());
        QCOMPARE(focused(), field(C::DmsLatitudeDegrees));
        QTest::keyClicks(focused(), QStringLiteral("45"));
        QCOMPARE(field(C::DmsLatitudeDegrees)->text(), QStringLiteral("45"));
    }

    // Each control stands in its cell of the grid, none overlapping another;
    // the route code's row keeps its room while hidden, so that nothing moves
    // when it appears. Captions, names and alignment are the table's.
    void laysTheControlsOutInTheirCells() {
        const QString fault = vemlor::testing::arrangement_fault(*window_);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QSize size = window_->size();
        std::vector<QRect> places;
        for (const vemlor::ControlInfo& c : vemlor::kControls) places.push_back(window_->widget(c.control)->geometry());
        QtDriver driver(*window_);
        driver.type(C::DmsLatitudeDegrees, "45");
        driver.type(C::DmsLongitudeDegrees, "122");
        driver.click(C::ConvertFromDms);
        QVERIFY(field(C::RouteCode)->isVisible());
        QTest::qWait(50);
        QCOMPARE(window_->size(), size);
        for (const vemlor::ControlInfo& c : vemlor::kControls) {
            QCOMPARE(window_->widget(c.control)->geometry(), places[vemlor::index_of(c.control)]);
        }
        QCOMPARE(field(C::RouteCode)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(button(C::ConvertFromDms)->accessibleName(), QStringLiteral("Convert from DMS"));
        QCOMPARE(field(C::DmmLatitudeMinutes)->accessibleName(),
                 QStringLiteral("Degrees Minutes.decimalminutes, North, minutes"));
        QCOMPARE(field(C::DmmLatitudeMinutes)->objectName(), QStringLiteral("Text8"));
        QCOMPARE(static_cast<QLabel*>(window_->widget(C::DmsNorth))->buddy(), window_->widget(C::DmsLatitudeSeconds));
    }

    // Made larger, the fields and buttons take the room and the form still
    // reaches from edge to edge; made smaller, the window stops where every
    // text still shows whole.
    void growsAndCannotShrinkBelowItsTexts() {
        const QSize start = window_->size();
        const int right_gap = start.width() - window_->widget(C::ConvertFromDms)->geometry().right();
        const int seconds = window_->widget(C::DmsLatitudeSeconds)->width();
        const int convert = window_->widget(C::ConvertFromDms)->width();
        const int caption = window_->widget(C::DmmCaption)->width();
        const auto form_height = [&] {
            return window_->widget(C::ClearAll)->geometry().bottom() - window_->widget(C::ConvertFromDms)->geometry().top();
        };
        const int height = form_height();
        window_->resize(start * 2);
        QTRY_COMPARE(window_->size(), start * 2);
        QCOMPARE(window_->width() - window_->widget(C::ConvertFromDms)->geometry().right(), right_gap);
        QCOMPARE(window_->widget(C::ClearAll)->geometry().right(), window_->widget(C::ConvertFromDms)->geometry().right());
        QVERIFY(window_->widget(C::DmsLatitudeSeconds)->width() > seconds);
        QVERIFY(window_->widget(C::ConvertFromDms)->width() > convert);
        QCOMPARE(window_->widget(C::DmmCaption)->width(), caption);
        QVERIFY(std::abs(form_height() - height) <= 1);  // the rows stay together
        QVERIFY(window_->widget(C::ConvertFromDms)->geometry().top() > start.height() / 4);  // with the room around them
        QString fault = vemlor::testing::arrangement_fault(*window_);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        window_->resize(start / 2);
        QTRY_COMPARE(window_->size(), start);
        for (Control c : vemlor::kFields) {
            const QString misfit = vemlor::testing::widest_text_misfit(*window_, c);
            QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        }
    }

    // The widest text the commands write in each field shows whole beside
    // the field's mark, at the default font and at a larger one.
    void everyNumberShowsWholeBesideItsMark_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("default font") << 0;
        QTest::newRow("14-point font") << 14;
    }
    void everyNumberShowsWholeBesideItsMark() {
        QFETCH(int, points);
        const QFont before = QApplication::font();
        if (points > 0) {
            QFont larger = before;
            larger.setPointSize(points);
            QApplication::setFont(larger);
        }
        vemlor::PositionWindow window;
        QApplication::setFont(before);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (Control c : vemlor::kFields) {
            const QString misfit = vemlor::testing::widest_text_misfit(window, c);
            QVERIFY2(misfit.isEmpty(), qPrintable(misfit));
        }
        const QString fault = vemlor::testing::arrangement_fault(window);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The empty route code says why in its placeholder, and whole in its
    // tooltip where the field is too narrow for it.
    void theEmptyRouteCodesReasonShowsWhole() {
        QtDriver driver(*window_);
        driver.type(C::DmmLatitudeDegrees, "45");
        driver.type(C::DmmLatitudeMinutes, "75");
        driver.type(C::DmmLongitudeDegrees, "122");
        driver.type(C::DmmLongitudeMinutes, "75");
        driver.click(C::ConvertFromDmm);
        driver.take_failures();
        const QString reason = field(C::RouteCode)->placeholderText();
        if (reason.isEmpty()) QSKIP("no conversion leaves the route code empty any more");
        const bool fits = field(C::RouteCode)->fontMetrics().horizontalAdvance(reason) <=
                          vemlor::text_room(*field(C::RouteCode), false);
        QVERIFY2(fits || field(C::RouteCode)->toolTip().contains(reason), qPrintable(field(C::RouteCode)->toolTip()));
    }

    // A place line longer than the window is wide is cut short with an
    // ellipsis where it shows, whole in its tooltip and in the route code's
    // description, and moves nothing; a short one shows whole, with no tooltip.
    void aLongPlaceLineIsCutShortAndWidensNothing() {
        QtDriver driver(*window_);
        driver.type(C::DddLatitude, "45.5");
        driver.type(C::DddLongitude, "-122.25");
        driver.click(C::ConvertFromDdd);
        auto* place = static_cast<vemlor::ElidedLabel*>(window_->widget(C::PlaceLine));
        QVERIFY(place->isVisible());
        QCOMPARE(place->text(), QStringLiteral("Oregon, United States"));
        QVERIFY(place->toolTip().isEmpty());
        QCOMPARE(field(C::RouteCode)->accessibleDescription(), QStringLiteral("Oregon, United States"));

        const QSize size = window_->size();
        const QRect where = place->geometry();
        const QString long_line = QStringLiteral("on the border of Saint-Jean-sur-Richelieu and Haut-Saint-Laurent, ").repeated(4) +
                                  QStringLiteral("Québec, Canada");
        window_->write_text(C::PlaceLine, long_line.toStdString());
        QTest::qWait(50);
        QCOMPARE(window_->size(), size);
        QCOMPARE(place->geometry(), where);
        QVERIFY2(place->text().endsWith(QChar(0x2026)), qPrintable(place->text()));
        QVERIFY(place->fontMetrics().horizontalAdvance(place->text()) <= place->contentsRect().width());
        QCOMPARE(place->toolTip(), long_line);
        QCOMPARE(field(C::RouteCode)->accessibleDescription(), long_line);

        // Given more room, more of it shows.
        const qsizetype shown = place->text().size();
        window_->resize(size.width() * 3 / 2, size.height());
        QTRY_VERIFY(place->text().size() > shown);
    }

    // A number written by the program is shown from its start; one too long
    // for its field shows whole in the tooltip.
    void writtenNumbersShowFromTheirStart() {
        window_->write_text(C::DmsLatitudeSeconds, "15.001234567");
        QCOMPARE(field(C::DmsLatitudeSeconds)->cursorPosition(), 0);
        const std::string long_text(60, '7');
        window_->write_text(C::DddLatitude, long_text);
        QVERIFY(field(C::DddLatitude)->toolTip().contains(QString::fromStdString(long_text)));
        window_->write_text(C::DddLatitude, "45.5");
        QVERIFY(field(C::DddLatitude)->toolTip().isEmpty());
    }

    // A misleading text is marked as it is typed, with the reason in its
    // tooltip and accessible description; mended, the mark goes.
    void misreadingsAreMarkedWhileTyping() {
        QtDriver driver(*window_);
        driver.type(C::DddLatitude, "45,5");
        QVERIFY(field(C::DddLatitude)->palette().color(QPalette::Base) != window_->palette().color(QPalette::Base));
        QCOMPARE(field(C::DddLatitude)->accessibleDescription(),
                 QStringLiteral("Read as 45: a comma is not a decimal mark here. Type 45.5 instead, with a full stop."));
        QVERIFY(field(C::DddLatitude)->toolTip().startsWith(QStringLiteral("Read as 45")));
        QTest::keyClick(field(C::DddLatitude), Qt::Key_Backspace);
        QTest::keyClick(field(C::DddLatitude), Qt::Key_Backspace);
        QTest::keyClicks(field(C::DddLatitude), QStringLiteral(".5"));
        QCOMPARE(field(C::DddLatitude)->text(), QStringLiteral("45.5"));
        QVERIFY(field(C::DddLatitude)->accessibleDescription().isEmpty());
        QCOMPARE(field(C::DddLatitude)->palette().color(QPalette::Base), window_->palette().color(QPalette::Base));

        driver.type(C::DmmLatitudeDegrees, "45");
        driver.type(C::DmmLatitudeMinutes, "75");
        QCOMPARE(field(C::DmmLatitudeMinutes)->accessibleDescription(),
                 QStringLiteral("75 minutes: minutes stay below 60, as 60 minutes make a degree. Enter minutes from 0 to 59.999999."));
        driver.type(C::DmmLongitudeDegrees, "122");
        driver.click(C::ConvertFromDmm);
        // A marked value is never converted: the row is refused.
        QCOMPARE(driver.take_failures().size(), std::size_t{1});
        QVERIFY(!field(C::RouteCode)->isVisible());
    }

    // The host contract, on the real window with real key and mouse events.
    void hostContract_data() {
        QTest::addColumn<int>("check");
        int n = 0;
        for (const vemlor::testing::ContractCheck& c : vemlor::testing::kContractChecks) QTest::newRow(c.name) << n++;
    }
    void hostContract() {
        QFETCH(int, check);
        QtDriver driver(*window_);
        const vemlor::testing::Problems problems =
            vemlor::testing::kContractChecks[static_cast<std::size_t>(check)].check(driver);
        QVERIFY2(problems.none(), problems.text().c_str());
    }

    // Enter and keypad Enter in a field press its row's convert button while
    // it is enabled, Escape does nothing; Enter and Space press a focused button.
    void enterPressesTheRowsButtonAndAFocusedButton() {
        type(C::DmsLatitudeDegrees, QStringLiteral("45"));
        QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);  // Convert from DMS is disabled
        QCOMPARE(focused(), field(C::DmsLatitudeDegrees));
        type(C::DmsLongitudeDegrees, QStringLiteral("122"));
        QTest::keyClick(focused(), Qt::Key_Escape);
        QCOMPARE(field(C::DmsLongitudeDegrees)->text(), QStringLiteral("122"));
        type(C::DmsLongitudeMinutes, QStringLiteral("5"));
        QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(field(C::DmsLongitudeMinutes)->text(), QStringLiteral("05"));
        QCOMPARE(field(C::RouteCode)->text(), QStringLiteral("N45 00 W122 05"));
        QCOMPARE(focused(), field(C::DmsLongitudeMinutes));

        type(C::DddLatitude, QStringLiteral("46"));
        button(C::ConvertFromDms)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(C::ConvertFromDms), Qt::Key_Return);  // the focused button, not the Ddd row's
        QCOMPARE(field(C::DddLatitude)->text(), QStringLiteral("45.0"));
        button(C::ClearAll)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(C::ClearAll), Qt::Key_Space);
        QVERIFY(field(C::DmsLatitudeDegrees)->text().isEmpty());
        QVERIFY(!field(C::RouteCode)->isVisible());
    }

    // "Copy route code" and "Copy all notations" are disabled while they have
    // nothing to copy, and the clipboard keeps what it held.
    void theCopyCommandsWaitForSomethingToCopy() {
        QAction* copy_route = window_->findChild<QAction*>(QStringLiteral("copyRouteCode"));
        QAction* copy_all = window_->findChild<QAction*>(QStringLiteral("copyAllNotations"));
        QVERIFY(!copy_route->isEnabled());
        QVERIFY(!copy_all->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        copy_all->trigger();
        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

        QtDriver driver(*window_);
        driver.type(C::DmmLatitudeDegrees, "45");
        driver.type(C::DmmLatitudeMinutes, "59.9");
        driver.type(C::DmmLongitudeDegrees, "122");
        driver.click(C::ConvertFromDmm);
        QVERIFY(copy_all->isEnabled());
        QCOMPARE(copy_route->isEnabled(), !field(C::RouteCode)->text().isEmpty());
        driver.click(C::ClearAll);
        QVERIFY(!copy_route->isEnabled());
        QVERIFY(!copy_all->isEnabled());
        driver.type(C::DddLatitude, "45.5");
        QVERIFY(!copy_all->isEnabled());  // half a row is nothing to copy
    }

    void onlyAMoveWithinTheWindowIsALeave() {
        type(C::DmsLatitudeMinutes, QStringLiteral("5"));
        for (Qt::FocusReason not_a_leave : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, not_a_leave);
            QApplication::sendEvent(field(C::DmsLatitudeMinutes), &out);
            QCOMPARE(field(C::DmsLatitudeMinutes)->text(), QStringLiteral("5"));
        }
        QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(field(C::DmsLatitudeMinutes), &leave);
        QCOMPARE(field(C::DmsLatitudeMinutes)->text(), QStringLiteral("05"));
    }

    // A person presses the mouse button and releases it a moment later: the
    // field is left on the press (a leave never fails), the click happens on
    // the release, and a refusal it causes is told after it.
    void aMessageWaitsForTheReleaseOfItsClick_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("Clear all entries") << static_cast<int>(C::ClearAll);
        QTest::newRow("Convert from Ddd") << static_cast<int>(C::ConvertFromDdd);
    }
    void aMessageWaitsForTheReleaseOfItsClick() {
        QFETCH(int, button);
        const auto pressed = static_cast<Control>(button);
        QtDriver driver(*window_);
        driver.type(C::DmsLatitudeDegrees, "45");
        driver.type(C::DmsLongitudeDegrees, "122");
        driver.click(C::ConvertFromDms);
        QVERIFY(field(C::RouteCode)->isVisible());
        driver.type(C::DddLatitude, "1");
        driver.type(C::DddLongitude, std::string(400, '9'));

        QTest::mousePress(window_->widget(pressed), Qt::LeftButton);
        QTest::qWait(300);
        QTest::mouseRelease(window_->widget(pressed), Qt::LeftButton);
        const std::vector<std::string> failures = driver.take_failures();

        // The huge longitude is turned west on leaving, every digit kept.
        if (pressed == C::ClearAll) {
            QCOMPARE(failures.size(), std::size_t{0});
            QVERIFY(field(C::DmsLatitudeDegrees)->text().isEmpty());
        } else {
            QCOMPARE(failures.size(), std::size_t{1});
            QVERIFY2(failures[0].starts_with("Degrees.decimaldegrees, longitude, west negative holds “-999"), failures[0].c_str());
            QCOMPARE(focused(), field(C::DddLongitude));
        }
        // The edits hid the route code of the earlier position.
        QVERIFY(!field(C::RouteCode)->isVisible());
    }

    // Ctrl+Shift+V enters the clipboard's position as typing and converting
    // would; Ctrl+Shift+C and "Copy all notations" copy the answers out.
    void pastesAndCopiesThroughTheClipboard() {
        QtDriver driver(*window_);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("45°30'15\"N 122°15'30\"W"));
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(field(C::RouteCode)->text(), QStringLiteral("N45 30 W122 16"));
        QCOMPARE(field(C::DmsLatitudeSeconds)->text(), QStringLiteral("15.0"));  // left, and so rewritten
        QCOMPARE(field(C::DddLongitude)->text(), QStringLiteral("-122.258333"));
        QCOMPARE(focused(), button(C::ConvertFromDms));

        clipboard->setText(QStringLiteral("45.5N 122.25E"));
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        const std::vector<std::string> refusals = driver.take_failures();
        QCOMPARE(refusals.size(), std::size_t{1});
        QVERIFY2(refusals[0].find("this one is east") != std::string::npos, refusals[0].c_str());
        QCOMPARE(field(C::RouteCode)->text(), QStringLiteral("N45 30 W122 16"));  // nothing changed

        QTest::keyClick(focused(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("N45 30 W122 16"));
        window_->findChild<QAction*>(QStringLiteral("copyAllNotations"))->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("45°30'15.0\"N 122°15'30.0\"W\n45°30.25'N 122°15.5'W\n"
                                                   "45.504167, -122.258333\nN45 30 W122 16\n"));

        // Ctrl+V of a whole position into a field enters it as Paste position
        // does; the button beside the route code does the same.
        clipboard->setText(QStringLiteral("46.5, -122.25"));
        QTest::mouseClick(field(C::DmmLatitudeMinutes), Qt::LeftButton);
        QTest::keyClick(field(C::DmmLatitudeMinutes), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(field(C::RouteCode)->text(), QStringLiteral("N46 30 W122 15"));
        QCOMPARE(field(C::DmmLatitudeMinutes)->text(), QStringLiteral("30.0"));
        clipboard->setText(QStringLiteral("47°N 123°W"));
        click(C::PastePosition);
        QTRY_COMPARE(field(C::RouteCode)->text(), QStringLiteral("N47 00 W123 00"));
        // A single number pastes into the field as typed text, an edit.
        clipboard->setText(QStringLiteral("48"));
        QTest::mouseClick(field(C::DddLatitude), Qt::LeftButton);
        field(C::DddLatitude)->selectAll();
        QTest::keyClick(field(C::DddLatitude), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field(C::DddLatitude)->text(), QStringLiteral("48"));
        QVERIFY(!field(C::RouteCode)->isVisible());
    }

    // An edit withdraws the answer: the route code goes, the copy commands
    // have nothing to copy, and the other rows are dimmed and described as
    // earlier results until the next conversion. The route code is read-only.
    void anEditWithdrawsTheAnswer() {
        QtDriver driver(*window_);
        QVERIFY(field(C::RouteCode)->isReadOnly());
        driver.type(C::DddLatitude, "45.5");
        driver.type(C::DddLongitude, "-122.25");
        driver.click(C::ConvertFromDdd);
        QVERIFY(field(C::RouteCode)->isVisible());
        QVERIFY(window_->findChild<QAction*>(QStringLiteral("copyRouteCode"))->isEnabled());
        const QColor text = field(C::DmsLatitudeDegrees)->palette().color(QPalette::Text);
        driver.type(C::DmmLatitudeMinutes, "15");
        QVERIFY(!field(C::RouteCode)->isVisible() && field(C::RouteCode)->text().isEmpty());
        QVERIFY(!window_->findChild<QAction*>(QStringLiteral("copyRouteCode"))->isEnabled());
        QVERIFY(!window_->findChild<QAction*>(QStringLiteral("copyAllNotations"))->isEnabled());
        QVERIFY(field(C::DmsLatitudeDegrees)->palette().color(QPalette::Text) != text);
        QVERIFY(field(C::DddLatitude)->accessibleDescription().startsWith(QStringLiteral("Earlier result")));
        QVERIFY(field(C::DmmLatitudeDegrees)->accessibleDescription().isEmpty());  // the row being edited
        driver.click(C::ConvertFromDmm);
        QVERIFY(field(C::RouteCode)->isVisible());
        QCOMPARE(field(C::DmsLatitudeDegrees)->palette().color(QPalette::Text), text);
        QVERIFY(field(C::DddLatitude)->accessibleDescription().isEmpty());
    }

    // The map is shown with the place line and withdrawn with it: after a
    // conversion and a paste it shows the position, described by the place
    // line; an edit or "Clear all entries" withdraws it.
    void theMapFollowsThePlaceLine() {
        QtDriver driver(*window_);
        vemlor::MapView* map = window_->map();
        QCOMPARE(map->accessibleName(), QStringLiteral("Map"));
        QVERIFY(!map->isVisible() && !map->position());
        driver.type(C::DddLatitude, "45.5");
        driver.type(C::DddLongitude, "-122.25");
        driver.click(C::ConvertFromDdd);
        QVERIFY(map->isVisible());
        QVERIFY(map->position() && map->position()->north == 45.5 && map->position()->west == 122.25);
        QCOMPARE(map->accessibleDescription(), QStringLiteral("Oregon, United States"));
        const QImage oregon = map->grab().toImage();

        driver.type(C::DmmLatitudeMinutes, "15");
        QVERIFY(!map->isVisible() && !map->position() && map->accessibleDescription().isEmpty());

        QGuiApplication::clipboard()->setText(QStringLiteral("64.15, -21.94"));
        driver.click(C::PastePosition);
        QTRY_VERIFY(map->isVisible());
        QVERIFY(map->position() && map->position()->north == 64.15 && map->position()->west == 21.94);
        QVERIFY(map->accessibleDescription().endsWith(QStringLiteral("Iceland")));
        const QImage iceland = map->grab().toImage();
        QCOMPARE(iceland.size(), oregon.size());
        QVERIFY(iceland != oregon);  // drawn anew for the new position

        // A refused paste changes nothing on show.
        QGuiApplication::clipboard()->setText(QStringLiteral("45.5N 122.25E"));
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(driver.take_failures().size(), std::size_t{1});
        QVERIFY(map->isVisible() && map->position()->north == 64.15);

        driver.click(C::ClearAll);
        QVERIFY(!map->isVisible() && !map->position());
    }

    void fieldsHaveNoLengthLimit() {
        const std::string long_text(100000, '7');
        window_->write_text(C::DmsLatitudeSeconds, long_text);
        QCOMPARE(window_->read_text(C::DmsLatitudeSeconds).size(), long_text.size());
    }
};

QTEST_MAIN(PositionWindowTest)
#include "position_window_test.moc"
