// The real window on Qt's offscreen platform, driven with key and mouse events.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QFocusEvent>
#include <QtTest>
#include <vector>

#include "window/layout.hpp"
#include "window/qt/form1.hpp"

using vemlor::Control;
using C = vemlor::Control;

// Checks how the window behaves as a person works through it: what each button enables, rewrites,
// shows or hides, and where the focus goes. Qt Test runs init before each test slot and cleanup
// after it, so a test starts from a newly built window and inherits no text. Tests type into
// fields, click a button and read the widgets back. Key events go to the widget holding the
// application's focus, so the window must be active before input is sent.
class Form1Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vemlor::Form1> window_;

    // The cast is unchecked: c must name a control that really is a line edit. button() has the
    // same rule.
    QLineEdit* field(Control c) const { return static_cast<QLineEdit*>(window_->widget(c)); }
    QPushButton* button(Control c) const { return static_cast<QPushButton*>(window_->widget(c)); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // The click moves the focus, so the field left before may be rewritten. Selecting everything
    // lets the keys replace the old text; an empty text sends no keys and leaves it as it was.
    void type(Control c, const QString& text) {
        QTest::mouseClick(field(c), Qt::LeftButton);
        QCOMPARE(focused(), field(c));
        field(c)->selectAll();
        QTest::keyClicks(field(c), text);
    }

    void click(Control c) { QTest::mouseClick(button(c), Qt::LeftButton); }

    void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }

    // Names are recorded after each press, so the starting widget is not in the list unless the
    // focus comes round to it again.
    std::vector<QString> tab_stops(int count) {
        std::vector<QString> names;
        for (int i = 0; i < count; ++i) {
            tab();
            names.push_back(focused()->objectName());
        }
        return names;
    }

private slots:
    void init() {
        window_ = std::make_unique<vemlor::Form1>();
        window_->show();
        // Until the window is active focused() may be null. A failure here makes Qt Test skip the
        // test itself.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() { window_.reset(); }

    void startsEmptyWithTheFocusInTheFirstField() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Vemlor"));
        QVERIFY(!window_->windowIcon().isNull());
        for (std::size_t i = 0; i < vemlor::kFieldCount; ++i) QVERIFY(field(vemlor::field_at(i))->text().isEmpty());
        QVERIFY(!button(C::Command1)->isEnabled());
        QVERIFY(!button(C::Command2)->isEnabled());
        QVERIFY(!button(C::Command3)->isEnabled());
        QVERIFY(button(C::Command4)->isEnabled());
        QVERIFY(!window_->widget(C::Text13)->isVisible());
        QVERIFY(!window_->widget(C::Label8)->isVisible());
        QCOMPARE(focused(), field(C::Text1));
        // No click comes first, so this shows that the initial focus really takes keys.
        QTest::keyClicks(focused(), QStringLiteral("45"));
        QCOMPARE(field(C::Text1)->text(), QStringLiteral("45"));
    }

    void placesEveryControlAsLaidOut() {
        QCOMPARE(window_->size(), QSize(843, 259));
        for (const vemlor::ControlPlace& place : vemlor::kLayout) {
            const QWidget* w = window_->widget(place.control);
            const QRect expected(vemlor::to_pixels(place.left), vemlor::to_pixels(place.top),
                                 vemlor::to_pixels(place.width), vemlor::to_pixels(place.height));
            // Only a pointer is passed, so fromUtf8 reads up to a terminating zero, which the name
            // must have.
            QCOMPARE(w->objectName(), QString::fromUtf8(vemlor::name_of(place.control).data()));
            QCOMPARE(w->pos(), expected.topLeft());
            QCOMPARE(w->height(), expected.height());
            if (vemlor::is_field(place.control) || vemlor::is_button(place.control)) {
                QCOMPARE(w->width(), expected.width());
                QVERIFY(!w->accessibleName().isEmpty());
            } else {
                QVERIFY(w->width() >= expected.width());  // widened only where the caption needs it
            }
        }
        QCOMPARE(field(C::Text13)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(button(C::Command1)->accessibleName(), QStringLiteral("Convert from DMS"));
        QCOMPARE(field(C::Text8)->accessibleName(), QStringLiteral("DMm latitude minutes"));
        // Controls keep their places when a larger window is asked for.
        window_->resize(1200, 500);
        QCOMPARE(window_->widget(C::Command4)->geometry(), QRect(8, 208, 793, 25));
    }

    void tabOrderFollowsTheButtonsAndTheRouteLine() {
        // From Text1, eleven presses reach Text12 at index 10 and the twelfth reaches Command4:
        // the disabled buttons and the hidden Text13 are passed over.
        const std::vector<QString> at_start = tab_stops(12);
        QCOMPARE(at_start.back(), QStringLiteral("Command4"));
        QCOMPARE(at_start[10], QStringLiteral("Text12"));
        tab();
        QCOMPARE(focused(), field(C::Text1));

        type(C::Text1, QStringLiteral("45"));
        type(C::Text4, QStringLiteral("122"));
        click(C::Command1);
        // Starting from the last field, six presses cover the buttons, now all enabled, then
        // Text13, and wrap to Text1.
        field(C::Text12)->setFocus(Qt::TabFocusReason);
        const std::vector<QString> after_conversion = tab_stops(6);
        const std::vector<QString> expected{"Command1", "Command2", "Command3", "Command4", "Text13", "Text1"};
        QCOMPARE(after_conversion, expected);

        // Clearing hides Text13 again, so the next Tab goes from Command4 straight to Text1.
        click(C::Command4);
        QCOMPARE(focused(), button(C::Command4));
        tab();
        QCOMPARE(focused(), field(C::Text1));
    }

    void theFieldLeftIsRewrittenBeforeTheButtonRuns() {
        type(C::Text11, QStringLiteral("45.5"));
        type(C::Text12, QStringLiteral("122.25"));
        QCOMPARE(focused(), field(C::Text12));
        // Pressing the mouse takes the focus from Text12, which turns 122.25 into -122.25 before
        // the conversion reads it. The fraction then gives 0.25 * 60 = 15 minutes.
        click(C::Command3);
        QCOMPARE(field(C::Text12)->text(), QStringLiteral("-122.25"));
        QCOMPARE(field(C::Text4)->text(), QStringLiteral("122"));
        QCOMPARE(field(C::Text10)->text(), QStringLiteral("15.0"));
        QCOMPARE(field(C::Text13)->text(), QStringLiteral("N45 30 W122 15"));
        QVERIFY(field(C::Text13)->isVisible());
        QVERIFY(window_->widget(C::Label8)->isVisible());
        QCOMPARE(focused(), button(C::Command3));
    }

    void aDisabledButtonIgnoresTheClick() {
        type(C::Text2, QStringLiteral("5"));
        click(C::Command1);
        // The focus stays put, so Text2 is not left and keeps "5" instead of becoming "05".
        QCOMPARE(focused(), field(C::Text2));
        QCOMPARE(field(C::Text2)->text(), QStringLiteral("5"));
        QVERIFY(field(C::Text7)->text().isEmpty());
    }

    void aFailureIsShownAndTheWindowGoesOn() {
        type(C::Text7, QStringLiteral("45"));
        type(C::Text8, QStringLiteral("40000"));
        type(C::Text9, QStringLiteral("122"));
        QString shown_title;
        QString shown_text;
        // Scheduled before the click because an open message box holds up the test until something
        // accepts it.
        QTimer::singleShot(50, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shown_title = box->windowTitle();
            shown_text = box->text();
            box->accept();
        });
        QSignalSpy shown(window_.get(), &vemlor::Form1::failureShown);
        click(C::Command2);
        // wait() counts only signals emitted while it runs, so the failure must be reported after
        // the click has returned.
        QVERIFY(shown.wait(3000));
        QCOMPARE(shown_title, QStringLiteral("Vemlor"));
        QVERIFY2(shown_text.contains(QStringLiteral("Overflow")) && shown_text.contains(QStringLiteral("Text8")),
                 qPrintable(shown_text));
        // 45 + 40000 / 60 = 711.666667: results written before the failure stay, while Text13
        // remains hidden.
        QCOMPARE(field(C::Text11)->text(), QStringLiteral("711.666667"));
        QVERIFY(!field(C::Text13)->isVisible());

        // The box took the activation, and type() needs it back for its focus check.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        type(C::Text8, QStringLiteral("30.5"));
        click(C::Command2);
        QCOMPARE(field(C::Text13)->text(), QStringLiteral("N45 30 W122 00"));
        QCOMPARE(shown.count(), 1);
    }

    void enterAndSpacePressAFocusedButton() {
        type(C::Text1, QStringLiteral("45"));
        type(C::Text4, QStringLiteral("122"));
        QTest::keyClick(focused(), Qt::Key_Return);  // nothing of its own in a field
        QCOMPARE(focused(), field(C::Text4));
        QTest::keyClick(focused(), Qt::Key_Escape);
        QCOMPARE(field(C::Text4)->text(), QStringLiteral("122"));
        button(C::Command1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(C::Command1), Qt::Key_Return);
        QCOMPARE(field(C::Text13)->text(), QStringLiteral("N45 00 W122 00"));
        button(C::Command4)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button(C::Command4), Qt::Key_Space);
        QVERIFY(field(C::Text1)->text().isEmpty());
        QVERIFY(!field(C::Text13)->isVisible());
    }

    void onlyAMoveWithinTheWindowIsALeave() {
        type(C::Text2, QStringLiteral("5"));
        // Events are sent directly, so the real focus never moves and only the reason differs.
        for (Qt::FocusReason not_a_leave : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent out(QEvent::FocusOut, not_a_leave);
            QApplication::sendEvent(field(C::Text2), &out);
            QCOMPARE(field(C::Text2)->text(), QStringLiteral("5"));
        }
        QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(field(C::Text2), &leave);
        QCOMPARE(field(C::Text2)->text(), QStringLiteral("05"));
    }

    void fieldsHaveNoLengthLimit() {
        // QLineEdit stops at 32767 characters by default, so this length fails unless the window
        // raises that limit.
        const std::string long_text(100000, '7');
        window_->write_text(C::Text3, long_text);
        QCOMPARE(window_->read_text(C::Text3).size(), long_text.size());
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
