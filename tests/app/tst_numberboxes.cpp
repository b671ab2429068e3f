/*
 * Each row names a dialog, a number box on it, the button that confirms it, an optional other box
 * filled first and one bad text. The test shows the dialog, fills that other box, types the bad
 * text, clicks the button, then reads what the Fixture collected in its messages: exactly one
 * message, naming the typed text. It also checks that the box still holds the text and the dialog
 * is still visible. A scope guard hides the dialog on every way out of the test.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "base/forms.h"
#include "support/fixture.h"

using namespace testing;

// A number box outside a grid reads what it holds as a grid's number cell does: a text that
// reads as no number ("1.2.3", "2E3", "5-") is refused where it was typed, in the grid's words,
// and stays in the box; nothing is stored and the screen stays open.
class TestNumberBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fresh Fixture for each row, dropped again in cleanup, so the messages it collects never
    // carry over from one row into the next.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void badNumberRefusedWhereTyped_data();
    void badNumberRefusedWhereTyped();

private:
    std::unique_ptr<Fixture> fx;
};

void TestNumberBoxes::badNumberRefusedWhereTyped_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");  // a box filled first ("name=text"), or ""
    QTest::addColumn<QString>("typed");
    const struct {
        const char* tag;
        const char* form;
        const char* box;
        const char* button;
        const char* before;
    } boxes[] = {
        {"cheque paid", "zhipiaozhifu_w", "Edit_sbje", "Button3", ""},
        {"cheque handed out", "zhipiaolingyong_w", "Edit_syxe", "Button3", ""},
        {"party opening", "jxcgocomeqcdatagl_lr_w", "Edit1", "Button1", "ComboBox1="},
        {"contract money", "hetonggl_sfkuan_lr_w", "Edit2", "Button3", "Edit1=HT001"},
        {"voucher quantity", "pingzhengsljeLR_w", "Edit1", "Button6", ""},
        {"voucher price", "pingzhengsljeLR_w", "Edit2", "Button6", "Edit1=2"},
    };
    // Each table entry crossed with the three bad texts gives 6 × 3 = 18 rows, tagged like "cheque
    // paid 2E3".
    for (const auto& b : boxes)
        for (const char* typed : {"1.2.3", "2E3", "5-"})
            QTest::addRow("%s %s", b.tag, typed) << b.form << b.box << b.button << b.before << typed;
}

void TestNumberBoxes::badNumberRefusedWhereTyped()
{
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    auto* screen = qobject_cast<QDialog*>(app::form(form));
    QVERIFY(screen);
    screen->show();
    const auto hide = qScopeGuard([&] { screen->hide(); });
    // "name=text" splits at the first '=': for "Edit1=HT001" the box is Edit1 and its text is
    // HT001. For "ComboBox1=" the text is empty, so the combo takes whatever index findText
    // returns for it, -1 (no current item) when no item is empty.
    if (!before.isEmpty()) {
        auto* first = screen->findChild<QWidget*>(before.section('=', 0, 0));
        if (auto* line = qobject_cast<QLineEdit*>(first))
            line->setText(before.section('=', 1));
        else if (auto* combo = qobject_cast<QComboBox*>(first))
            combo->setCurrentIndex(combo->findText(before.section('=', 1)));
        else
            QFAIL("no box to fill first");
    }
    auto* edit = screen->findChild<QLineEdit*>(box);
    auto* ok = screen->findChild<QPushButton*>(button);
    QVERIFY(edit && ok);
    edit->setText(typed);
    // Cleared only after showing and filling, so the comparison below sees just what the click
    // itself raised.
    fx->messages.clear();
    ok->click();
    // One exact message, e.g. for "5-" the grid's text with '5-' put into it; an extra or missing
    // message fails the row.
    QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("'%1'不是有效的浮点数值。").arg(typed)});
    QCOMPARE(edit->text(), typed);
    QVERIFY(screen->isVisible());
}

JXC_TEST_CLASS(TestNumberBoxes)
#include "tst_numberboxes.moc"
