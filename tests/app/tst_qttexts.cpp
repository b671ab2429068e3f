#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include "base/forms.h"
#include "report/render.h"
#include "report/report.h"
#include "support/fixture.h"
#include "ui/fields.h"
#include "ui/widgets.h"

// Qt's own texts are Chinese, as the program loads them at start: a text field's context menu,
// the report preview's tool bar, the calendar of a date field. Numbers and dates keep their form.
// (The program formats its numbers itself; a spin box is Qt's own.)
class TestQtTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textFieldMenu();
    void previewToolBar();
    void calendar();
    void numbersKeepTheirForm();
};

// An action's text without its mnemonic and shortcut: "撤销(&U)\tCtrl+Z" is "撤销".
static QString plain(const QAction* a)
{
    QString t = a->text().section(QLatin1Char('\t'), 0, 0);
    t.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    return t.remove(QLatin1Char('&'));
}

void TestQtTexts::textFieldMenu()
{
    std::unique_ptr<QLineEdit> edit(ui::lineEdit(QStringLiteral("Edit1"), nullptr));
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << plain(a);
    QCOMPARE(texts, QStringList({"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"}));
}

void TestQtTexts::previewToolBar()
{
    testing::Fixture fx;
    QStringList texts;
    fx.modal.expect(QStringLiteral("preview"), [&](QDialog& d) {
        for (const QAction* a : d.findChildren<QAction*>())
            if (!a->isSeparator() && !a->text().isEmpty())
                texts << plain(a);
        return QDialog::Rejected;
    });
    report::Document doc;
    doc.pages.resize(1);
    report::preview(doc, QStringLiteral("preview"), QString());
    for (const char* text : {"第一页", "最后一页", "放大", "缩小", "打印", "打印设置"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("[A-Za-z]"))), QStringList());
}

void TestQtTexts::calendar()
{
    std::unique_ptr<QWidget> field(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, nullptr));
    auto* date = qobject_cast<QDateEdit*>(field.get());
    date->setDate(QDate(2026, 12, 14));
    QCalendarWidget* calendar = date->calendarWidget();
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QStringList names;
    for (int c = 0; c < days->model()->columnCount(); ++c)
        names << days->model()->index(0, c).data().toString();
    QCOMPARE(month->text(), QStringLiteral("十二月"));
    QCOMPARE(names, QStringList({"周日", "周一", "周二", "周三", "周四", "周五", "周六"}));
    // The field keeps its form of the date.
    QCOMPARE(date->text(), QStringLiteral("2026-12-14"));
}

void TestQtTexts::numbersKeepTheirForm()
{
    testing::ensureForms();
    auto* year = qobject_cast<QWidget*>(app::form(QStringLiteral("pingzhendate_w")))->findChild<QSpinBox*>(QStringLiteral("SpinEdit1"));
    QVERIFY(year);
    const QSignalBlocker block(year);
    year->setValue(2026);
    QCOMPARE(year->text(), QStringLiteral("2026"));
}

JXC_TEST_CLASS(TestQtTexts)
#include "tst_qttexts.moc"
