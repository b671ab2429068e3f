/*
 * Drives widgets as a user would for tests: it types text through key events, picks a combo item
 * through its open list, and queues the party picker's answer on the fixture's modal driver so
 * that it runs when the dialog is next shown.
 */
#include "support/choosing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QtTest>

#include "masterdata/danweiliebiao.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace testing {

void typeKeys(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // Each character travels as the event's text with no key code, so widgets that read the
        // event text receive characters of any script.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void pickFromList(QComboBox* box, const QVariant& code)
{
    const int row = box->findData(code);
    QVERIFY2(row >= 0, qPrintable(code.toString() + " is not listed"));
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(box->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!view->isVisible());
}

void answerPartyPicker(Fixture& fx, qint64 code, bool all)
{
    fx.modal.expect(QStringLiteral("danweiliebiao_w"), [code, all](QDialog&) {
        if (all) {
            danweiliebiao_w->RadioButton4->setChecked(true);
            danweiliebiao_w->Find();
        }
        ui::DataGrid* g = danweiliebiao_w->DBGrid1;
        // If several rows carry the code, the last of them stays current; if none does, the
        // current row is left as it was.
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->value(r, QStringLiteral("bianma")).toLongLong() == code)
                g->setCurrentRow(r);
        danweiliebiao_w->DBGrid1DblClick();
        return 1;
    });
}

}  // namespace testing
