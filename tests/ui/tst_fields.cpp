/*
 * Tests the field widgets that ui::FieldPanel and ui::DateBox build, and the drag and hide
 * behaviour ui::makeFloating gives a frame. The layout test places described fields in a grid of
 * caption and widget columns and reads back each widget's cell, caption and settings. The date
 * tests show a real window, make it active, type into a date box section by section, then move
 * focus to a line edit so the box is left, and compare its date, text and dateChanged signals. The
 * floating test sends a press and a held-button move by hand, checks the new position, then checks
 * that a double click hides it.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/datebox.h"
#include "ui/fields.h"
#include "ui/widgets.h"

using ui::FieldKind;

class TestFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsFillRowsAndWideFieldsWrap();
    void floatingPanelDragsAndHides();
    void typedDayPastTheMonthsEnd_data();
    void typedDayPastTheMonthsEnd();
    void dateIsWhatTheBoxShows_data();
    void dateIsWhatTheBoxShows();
    void dayAwaitingItsSecondDigitIsNotSaid();
};

void TestFields::fieldsFillRowsAndWideFieldsWrap()
{
    QWidget box;
    // The last argument is the number of fields per row; the expected cells put widgets in grid
    // columns 1 and 3, each to the right of its caption.
    ui::FieldPanel panel(&box,
                         {{"供应商", FieldKind::Combo, "ComboBox2", 180},
                          {"数量", FieldKind::Number, "Edit_sl", 80},
                          {"仓库", FieldKind::List, "ComboBox3"},
                          {"摘要", FieldKind::Text, "Edit_zy", 0, 2},  // two columns: does not fit beside 仓库
                          {"已审核", FieldKind::Check, "CheckBox1"}},
                         2);
    box.setLayout(panel.layout());
    auto cell = [&](const QString& name) {
        int row, column, rows, columns;
        // getItemPosition reports row, column, row span and column span; only the row, column and
        // column span are compared.
        panel.layout()->getItemPosition(panel.layout()->indexOf(panel.widget(name)), &row, &column, &rows, &columns);
        return QList<int>{row, column, columns};
    };
    QCOMPARE(cell("ComboBox2"), QList<int>({0, 1, 1}));
    QCOMPARE(cell("Edit_sl"), QList<int>({0, 3, 1}));
    QCOMPARE(cell("ComboBox3"), QList<int>({1, 1, 1}));
    // Two fields wide spans grid columns 1 to 3, caption column between included; 仓库 holds column
    // 1 of row 1 with only one slot left, so 摘要 moves to row 2.
    QCOMPARE(cell("Edit_zy"), QList<int>({2, 1, 3}));
    // Row 2 is full with 摘要, so the check box starts row 3.
    QCOMPARE(cell("CheckBox1"), QList<int>({3, 1, 1}));
    QVERIFY(panel.get<QComboBox>("ComboBox2")->isEditable());
    QVERIFY(!panel.get<QComboBox>("ComboBox3")->isEditable());
    // The fourth value in a field's description is expected as the widget's width.
    QCOMPARE(panel.get<QLineEdit>("Edit_sl")->width(), 80);
    QCOMPARE(static_cast<QLabel*>(panel.caption("Edit_zy"))->text(), QStringLiteral("摘要"));
    QCOMPARE(static_cast<QLabel*>(panel.caption("Edit_zy"))->buddy(), panel.widget("Edit_zy"));
    QVERIFY(!panel.caption("CheckBox1"));  // a check box carries its own caption
    // The widget is found under box by the name given in its description.
    QVERIFY(box.findChild<QLineEdit*>("Edit_zy"));
}

void TestFields::typedDayPastTheMonthsEnd_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("keys");  // typed from the year on; "|" stands for Tab
    QTest::addColumn<QDate>("shown");
    const QString iso = QStringLiteral("yyyy-MM-dd");
    QTest::newRow("30 February") << iso << "20260230" << QDate(2026, 2, 28);
    QTest::newRow("31 February") << iso << "20260231|" << QDate(2026, 2, 28);
    QTest::newRow("29 February, common year") << iso << "20260229" << QDate(2026, 2, 28);
    QTest::newRow("30 February, leap year") << iso << "20280230" << QDate(2028, 2, 29);
    QTest::newRow("31 April") << iso << "20260431" << QDate(2026, 4, 30);
    QTest::newRow("31 January") << iso << "20260131" << QDate(2026, 1, 31);
    QTest::newRow("3 February, then left") << iso << "2026023|" << QDate(2026, 2, 3);
    QTest::newRow("5 February") << iso << "20260205" << QDate(2026, 2, 5);
    QTest::newRow("month after day") << "dd/MM/yyyy" << "30022026" << QDate(2026, 2, 28);
}

// A day the month lacks becomes the month's last day where it is typed, never another date.
void TestFields::typedDayPastTheMonthsEnd()
{
    QFETCH(QString, format);
    QFETCH(QString, keys);
    QFETCH(QDate, shown);
    QWidget screen;
    auto* box = static_cast<QDateEdit*>(ui::FieldPanel::make(FieldKind::Date, "DateTimePicker1", {}, &screen));
    auto* next = new QLineEdit(&screen);
    // Starting from 14 December makes every month and day in the rows come from the typing.
    box->setDate(QDate(2026, 12, 14));
    box->setDisplayFormat(format);
    screen.show();
    // Key clicks need an active window with focus in the box; the wait fails the test if
    // activation never happens.
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    box->setFocus();
    // Typing begins at the first section of the format: the day for dd/MM/yyyy, the year
    // otherwise.
    box->setSelectedSection(format.startsWith('d') ? QDateTimeEdit::DaySection : QDateTimeEdit::YearSection);
    for (const QString& part : keys.split('|')) {
        QTest::keyClicks(box, part);
        // Each part, even the empty one after a trailing "|", is followed by a Tab, so "20260231|"
        // types the date and then presses Tab twice.
        if (keys.contains('|'))
            QTest::keyClick(box, Qt::Key_Tab);
    }
    // Moving focus to the line edit leaves the box, which is where a typed day the month lacks is
    // settled.
    next->setFocus();
    QCOMPARE(box->date(), shown);
    // The text must match too: 30 February 2026 shows as 2026-02-28, not the typed 30.
    QCOMPARE(box->text(), shown.toString(format));
}

void TestFields::dateIsWhatTheBoxShows_data()
{
    QTest::addColumn<QString>("keys");  // typed from the year on, the box showing 2026-12-14
    QTest::addColumn<QString>("text");  // what the box shows, still in it
    QTest::addColumn<QDate>("date");
    // Only 3 is typed for the day, yet the date reads as 3 February while the box shows 2026-02-3.
    QTest::newRow("3 February, its second digit awaited") << "2026023" << "2026-02-3" << QDate(2026, 2, 3);
    QTest::newRow("1 December, its second digit awaited") << "2026121" << "2026-12-1" << QDate(2026, 12, 1);
    QTest::newRow("January, its second digit awaited") << "20261" << "2026-1-14" << QDate(2026, 1, 14);
    QTest::newRow("November after the awaited digit") << "20261105" << "2026-11-05" << QDate(2026, 11, 5);
    QTest::newRow("30 February") << "20260230" << "2026-02-28" << QDate(2026, 2, 28);
    // A year still being typed shows 202 while the date keeps 2026-12-14.
    QTest::newRow("a year not all typed") << "202" << "202-12-14" << QDate(2026, 12, 14);
}

// The box's date is the date it shows while the user is still in it: a shortcut key or an Enter
// that a screen takes reads it without the box being left.
void TestFields::dateIsWhatTheBoxShows()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QWidget screen;
    auto* box = static_cast<QDateEdit*>(ui::FieldPanel::make(FieldKind::Date, "DateTimePicker1", {}, &screen));
    auto* next = new QLineEdit(&screen);
    box->setDate(QDate(2026, 12, 14));
    QList<QDate> changes;
    connect(box, &QDateEdit::dateChanged, &screen, [&changes](const QDate& d) { changes << d; });
    screen.show();
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    box->setFocus();
    box->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(box, keys);
    QVERIFY(box->hasFocus());
    QCOMPARE(box->text(), text);
    QCOMPARE(box->date(), date);
    // Said once the box is left, as a change Qt makes itself.
    next->setFocus();
    // With no dateChanged at all, the start date 14 December is compared instead.
    QCOMPARE(changes.isEmpty() ? QDate(2026, 12, 14) : changes.last(), date);
}

// A day awaiting its second digit is no change said yet: the voucher's day picker, which hides
// at a change, takes "15" whole.
void TestFields::dayAwaitingItsSecondDigitIsNotSaid()
{
    QWidget screen;
    // The box shows only the day, starting on 14 December 2026.
    ui::DateBox box("DateTimePicker1", &screen, "dd", QDate(2026, 12, 14));
    QList<QDate> changes;
    connect(&box, &QDateEdit::dateChanged, &screen, [&changes](const QDate& d) { changes << d; });
    screen.show();
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    box.setFocus();
    box.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(&box, Qt::Key_1);
    // After the first digit the date already reads 1 December, but no change has been signalled.
    QCOMPARE(box.date(), QDate(2026, 12, 1));
    QCOMPARE(changes, QList<QDate>());
    QTest::keyClick(&box, Qt::Key_5);
    // The second digit brings exactly one change, for the 15th.
    QCOMPARE(changes, QList<QDate>({QDate(2026, 12, 15)}));
}

void TestFields::floatingPanelDragsAndHides()
{
    QWidget screen;
    screen.resize(400, 300);
    auto* panel = new QFrame(&screen);
    panel->setGeometry(10, 10, 100, 80);
    ui::makeFloating(panel);
    screen.show();
    // Pressed at (5, 5) inside the panel, whose top-left is at (10, 10).
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    // The move lists LeftButton among the held buttons, so it counts as a drag from the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), panel->mapToGlobal(QPointF(35, 25)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(panel, &move);
    // The pointer moved by (30, 20) from the press, so the panel moves from (10, 10) to (40, 30).
    QCOMPARE(panel->pos(), QPoint(40, 30));
    QVERIFY(panel->isVisible());
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!panel->isVisible());
}


JXC_TEST_CLASS(TestFields)
#include "tst_fields.moc"
