#include <QtTest>

#include "support/testmain.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "base/forms.h"
#include "base/globals.h"
#include "cashbank/jxczhanghugl.h"
#include "cashbank/jxczhanghugl_lr.h"
#include "db/database.h"
#include "ledger/gocomeqcdatagl.h"
#include "ledger/gocomeqcdatagl_lr.h"
#include "ledger/kemuyueNew.h"
#include "ledger/kemuyuenew_kapian.h"
#include "ledger/zhanghugl.h"
#include "ledger/zhanghugl_lr.h"
#include "ledger/glfixture.h"
#include "masterdata/namedictionary.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/filechooser.h"
#include "ui/form.h"

using namespace testing;

// Typed work is never dropped without a word: on every form that saves a record, each way out
// of it, and each move that puts another record into its boxes, asks
// "当前单数据没有保存,确定要保存吗？"; No stores nothing and goes where the user asked, Yes
// stores the typed record first.

namespace {

const QString kQuestion = QStringLiteral("当前单数据没有保存,确定要保存吗？");

// Every row of every table of the database file, as text.
QStringList everyRow()
{
    QStringList out;
    const QStringList tables =
        statementRows(QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%' order by name"));
    for (const QString& t : tables)
        for (const QString& row : statementRows(QStringLiteral("select * from \"%1\"").arg(t)))
            out << t + QLatin1Char(':') + row;
    return out;
}

// The boxes of the form the user can type into: its line edits (those of list boxes among them)
// and text boxes, the cells of its grids aside.
QList<QWidget*> typingBoxes(QWidget* form)
{
    QList<QWidget*> out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* text = qobject_cast<QPlainTextEdit*>(w);
        if ((!line && !text) || w->window() != form || !w->isVisibleTo(form) || !w->isEnabled())
            continue;
        if ((line && line->isReadOnly()) || (text && text->isReadOnly()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        bool inGrid = false;
        for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<ui::DataGrid*>(p);
        if (!inGrid)
            out << w;
    }
    return out;
}

// A change typed into every such box: a digit added to what it holds.
void typeInto(const QList<QWidget*>& boxes)
{
    for (QWidget* w : boxes) {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setText(line->text() + QStringLiteral("7"));
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            text->setPlainText(text->toPlainText() + QStringLiteral("7"));
    }
}

// The button of the form that closes it ("关闭", "退出", "取消"), if any.
QPushButton* closeButton(QWidget* form)
{
    for (QPushButton* b : form->findChildren<QPushButton*>()) {
        const QString t = b->text();
        if (b->window() == form && b->isVisibleTo(form) && b->isEnabled()
            && (t.contains(QStringLiteral("关闭")) || t.contains(QStringLiteral("退出")) || t.contains(QStringLiteral("取消"))))
            return b;
    }
    return nullptr;
}

// Leaves a dialog the way named: "Escape", "×" (the window's close) or "关闭" (its close button).
void leave(QDialog& d, const QString& way)
{
    if (way == QStringLiteral("Escape"))
        QTest::keyClick(&d, Qt::Key_Escape);
    else if (way == QStringLiteral("×"))
        d.close();
    else
        closeButton(&d)->click();
}

template <class T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        qWarning("no %s", name);
    return c;
}

// Clicks the grid's row as the mouse does.
void clickRow(ui::DataGrid* grid, int row)
{
    QTableView* view = grid->view();
    const QModelIndex at = view->model()->index(row, 1);
    view->scrollTo(at);
    const QPoint p = view->visualRect(at).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p);
}

// The dictionary holds two entries of its own, "50 甲项" and "51 乙项"; its rows in order.
QString twoEntries(const masterdata::DictionaryKind& kind)
{
    const QString table = db::checkIdentifier(*kind.table);
    db::exec(QStringLiteral("delete from ") + table);
    const QString parent = kind.parentItems.value(0, QStringLiteral("其他"));
    for (const auto& [code, name] : {std::pair{"50", "甲项"}, std::pair{"51", "乙项"}})
        if (const masterdata::Refusal r = masterdata::addEntry(kind, {QString::fromLatin1(code), QString::fromUtf8(name), parent}))
            qWarning("%s", qPrintable(r.message));
    return QStringLiteral("select * from %1 order by rowid").arg(table);
}

}  // namespace

class TestTypedWork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void everySavingFormAsks();
    void openingCardAsksOnEveryMove_data();
    void openingCardAsksOnEveryMove();
    void recordDialogsAskOnEveryWayOut_data();
    void recordDialogsAskOnEveryWayOut();
    void dictionariesAskBeforeAnotherEntry_data();
    void dictionariesAskBeforeAnotherEntry();
    void dictionaryRefusalKeepsTheTyping_data();
    void dictionaryRefusalKeepsTheTyping();
    void changedSaidOnlyWhenWritten_data();
    void changedSaidOnlyWhenWritten();

private:
    std::unique_ptr<Fixture> fx;
};

// Every form the registry made that saves what is typed into it (shown, a button captioned
// "保存", or typed work held), a change typed into its boxes, then left each way it offers
// (Escape, the window's close, its close button): the question, once; No closes it and the
// database holds what it held, byte for byte.
void TestTypedWork::everySavingFormAsks()
{
    glfixture::makeSet();
    const auto show = [](ui::Form* f) {
        ledger::chooseSet(3);  // the login screen forgets it
        f->hide();
        f->show();
    };
    QStringList found, faults;
    for (const QString& name : app::createdForms()) {
        auto* f = qobject_cast<ui::Form*>(app::form(name));
        // A file chooser's "保存" names a file, no record.
        if (!f || qobject_cast<ui::FileChooserForm*>(f))
            continue;
        show(f);
        const QList<QPushButton*> buttons = f->findChildren<QPushButton*>();
        const bool saves = f->typedWork() || std::any_of(buttons.begin(), buttons.end(), [&](QPushButton* b) {
                               return b->window() == f && b->isVisibleTo(f) && b->text().contains(QStringLiteral("保存"));
                           });
        if (!saves) {
            f->hide();
            continue;
        }
        found << name;
        for (const QString& way : {QStringLiteral("Escape"), QStringLiteral("×"), QStringLiteral("关闭")}) {
            show(f);
            if (way == QStringLiteral("关闭") && !closeButton(f))
                continue;
            // A form that lists its records beside their boxes begins a new one, as the user does
            // before typing one.
            for (QPushButton* b : f->findChildren<QPushButton*>())
                if (b->window() == f && b->isVisibleTo(f) && b->isEnabled() && b->text().startsWith(QStringLiteral("新增"))
                    && !b->text().contains(QStringLiteral("保存"))) {
                    b->click();
                    break;
                }
            const QList<QWidget*> boxes = typingBoxes(f);
            if (boxes.isEmpty()) {
                faults << name + QStringLiteral(": no box");
                break;
            }
            typeInto(boxes);
            const QStringList before = everyRow();
            fx->messages.clear();
            fx->messages.answer(false);
            leave(*f, way);
            const QString at = name + QStringLiteral(", ") + way + QStringLiteral(": ");
            if (fx->messages.texts() != QStringList{kQuestion})
                faults << at + fx->messages.texts().join(QLatin1Char('/'));
            if (f->isVisible())
                faults << at + QStringLiteral("stays open");
            if (everyRow() != before)
                faults << at + QStringLiteral("rows changed");
            f->hide();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The families of forms that hold a stored record are among them.
    for (const char* name : {"bumennamegl_w", "cangkunamegl_w", "kemuyuenew_kapian_w", "zhanghugl_lr_w", "gocomeqcdatagl_lr_w",
                             "jxczhanghugl_lr_w", "cgshgl_new_w"})
        QVERIFY2(found.contains(QLatin1String(name)), name);
}

void TestTypedWork::openingCardAsksOnEveryMove_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("after");  // the account the card shows after a move
    for (bool yes : {false, true}) {
        const char* answer = yes ? "是" : "否";
        QTest::addRow("&F首条, %s", answer) << QStringLiteral("Button3") << yes << QStringLiteral("1001");
        QTest::addRow("&P前条, %s", answer) << QStringLiteral("Button1") << yes << QStringLiteral("1001");
        QTest::addRow("&N后条, %s", answer) << QStringLiteral("Button2") << yes << QStringLiteral("1002002");
        QTest::addRow("&L末条, %s", answer) << QStringLiteral("Button4") << yes << QStringLiteral("4001");
        for (const char* way : {"Escape", "×", "关闭"})
            QTest::addRow("%s, %s", way, answer) << QString::fromUtf8(way) << yes << QString();
    }
}

// 科目期初's card on 1002001 (借 500), 800 typed: every move to another account and every way
// out asks. No: the stored openings as they were, the card on the account asked for; Yes: 800
// stored on 1002001 first.
void TestTypedWork::openingCardAsksOnEveryMove()
{
    QFETCH(QString, way);
    QFETCH(bool, yes);
    QFETCH(QString, after);
    glfixture::makeSet();
    glfixture::openings();
    kemuyueNew_w->show();
    kemuyueNew_w->DBGrid1->locate(QStringLiteral("kemudm"), QStringLiteral("1002001"));
    const QString openings = QStringLiteral("select * from %1 order by kemudm").arg(tab_gocomeqichuku);
    const QStringList before = statementRows(openings);
    QString shown;
    bool open = true;
    fx->modal.expect(QStringLiteral("kemuyuenew_kapian_w"), [&](QDialog& d) {
        kemuyuenew_kapian_w->Edit3->setText(QStringLiteral("800"));
        fx->messages.clear();
        fx->messages.answer(yes);
        if (after.isEmpty())
            leave(d, way);
        else
            child<QPushButton>(d, way.toLatin1().constData())->click();
        shown = kemuyuenew_kapian_w->Edit1->text();
        open = d.isVisible();
        return int(QDialog::Rejected);
    });
    kemuyueNew_w->speedButton1Click();
    QCOMPARE(fx->messages.texts(), QStringList{kQuestion});
    if (after.isEmpty())
        QVERIFY(!open);
    else
        QCOMPARE(shown, after);
    if (!yes) {
        QCOMPARE(statementRows(openings), before);
    } else {
        kemuyueNew_w->DBGrid1->post();
        QCOMPARE(statementRows(QStringLiteral("select fangxiang, jine, jiefang, daifang from %1 where kemudm='1002001'")
                                   .arg(tab_gocomeqichuku)),
                 QStringList{QStringLiteral("借|800|800|0")});
    }
    kemuyueNew_w->hide();
}

namespace {

// A list and the dialog it opens on one of its records, with a change typed into the dialog.
struct RecordDialog {
    const char* name;
    const char* dialog;
    std::function<void()> seed;
    std::function<void()> open;             // the list's 修改 on the record
    std::function<void(QDialog&)> type;     // the change typed into the dialog
    std::function<QString()> stored;        // the record's fields as stored
    QString typed;                          // those fields once the change is saved
    QStringList saidOnSave;                 // what a save that wrote says
    std::function<void()> remove;           // the record deleted from elsewhere
};

QVector<RecordDialog> recordDialogs()
{
    const auto row = [](const QString& sql) { return statementRows(sql).join(QLatin1Char('/')); };
    return {
        {"往来期初",
         "gocomeqcdatagl_lr_w",
         [] {
             glfixture::makeSet();
             glfixture::openings();
         },
         [] {
             gocomeqcdatagl_w->show();
             gocomeqcdatagl_w->DBGrid1->locate(QStringLiteral("kemudm"), QStringLiteral("2121001"));
             gocomeqcdatagl_w->w2Click();
             gocomeqcdatagl_w->hide();
         },
         [](QDialog&) { gocomeqcdatagl_lr_w->Edit1->setText(QStringLiteral("650")); },
         [=] { return row(QStringLiteral("select fangxiang, jine from %1 where kemudm='2121001'").arg(tab_gocomeqichuku)); },
         QStringLiteral("贷|650"),
         {},
         [] { db::exec(QStringLiteral("delete from %1 where kemudm='2121001'").arg(tab_gocomeqichuku)); }},
        {"帐户管理",
         "zhanghugl_lr_w",
         [] {
             glfixture::makeSet();
             db::exec(QStringLiteral("insert into %1(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                                     "values(1002001,'工行','6222','借',1000,1000,0,'2005-01-01')")
                          .arg(tab_zhanghuku));
         },
         [] {
             zhanghugl_w->show();
             zhanghugl_w->Button3Click();
             zhanghugl_w->hide();
         },
         [](QDialog&) { zhanghugl_lr_w->Edit2->setText(QStringLiteral("1500")); },
         [=] { return row(QStringLiteral("select zhanghao, jine, jiefang from %1 where bianma=1002001").arg(tab_zhanghuku)); },
         QStringLiteral("6222|1500|1500"),
         {QStringLiteral("记录已修改。")},
         [] { db::exec(QStringLiteral("delete from %1 where bianma=1002001").arg(tab_zhanghuku)); }},
        {"出纳帐户",
         "jxczhanghugl_lr_w",
         [] {
             db::exec(QStringLiteral("insert into %1(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                                     "values(1002001,'工行','6222001','借',300,300,0,'2024-01-01')")
                          .arg(tab_jxczhanghuku));
         },
         [] {
             jxczhanghugl_w->show();
             jxczhanghugl_w->Button3Click();
             jxczhanghugl_w->hide();
         },
         [](QDialog&) {
             jxczhanghugl_lr_w->Edit1->setText(QStringLiteral("6222009"));
             jxczhanghugl_lr_w->Edit2->setText(QStringLiteral("350"));
         },
         [=] { return row(QStringLiteral("select zhanghao, jine, jiefang from %1 where bianma=1002001").arg(tab_jxczhanghuku)); },
         QStringLiteral("6222009|350|350"),
         {QStringLiteral("记录已修改。")},
         [] { db::exec(QStringLiteral("delete from %1 where bianma=1002001").arg(tab_jxczhanghuku)); }},
    };
}

}  // namespace

void TestTypedWork::recordDialogsAskOnEveryWayOut_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("yes");
    const QVector<RecordDialog> all = recordDialogs();
    for (int i = 0; i < all.size(); ++i)
        for (const char* way : {"Escape", "×", "关闭"})
            for (bool yes : {false, true})
                QTest::addRow("%s, %s, %s", all[i].name, way, yes ? "是" : "否") << i << QString::fromUtf8(way) << yes;
}

// A record opened from its list by 修改, a change typed, then left: the question; No stores
// nothing (every row of the database as before), Yes stores the change and says so only as a
// save that wrote says it. Either way the dialog closes.
void TestTypedWork::recordDialogsAskOnEveryWayOut()
{
    QFETCH(int, dialog);
    QFETCH(QString, way);
    QFETCH(bool, yes);
    const RecordDialog r = recordDialogs().at(dialog);
    r.seed();
    const QString stored = r.stored();
    QStringList before;
    bool open = true;
    fx->modal.expect(QString::fromLatin1(r.dialog), [&](QDialog& d) {
        r.type(d);
        before = everyRow();
        fx->messages.clear();
        fx->messages.answer(yes);
        leave(d, way);
        open = d.isVisible();
        return int(QDialog::Rejected);
    });
    r.open();
    QCOMPARE(fx->modal.shown.count(QString::fromLatin1(r.dialog)), 1);
    QVERIFY(!open);
    if (!yes) {
        QCOMPARE(fx->messages.texts(), QStringList{kQuestion});
        QCOMPARE(r.stored(), stored);
        QCOMPARE(everyRow(), before);
    } else {
        QCOMPARE(fx->messages.texts(), QStringList{kQuestion} + r.saidOnSave);
        QCOMPARE(r.stored(), r.typed);
    }
}

void TestTypedWork::changedSaidOnlyWhenWritten_data()
{
    QTest::addColumn<int>("dialog");
    const QVector<RecordDialog> all = recordDialogs();
    for (int i = 0; i < all.size(); ++i)
        QTest::addRow("%s", all[i].name) << i;
}

// The record a dialog changes is deleted from elsewhere meanwhile: its save writes no row, says
// "该记录已被删除。" alone (never "记录已修改。"), and keeps the dialog open as typed.
void TestTypedWork::changedSaidOnlyWhenWritten()
{
    QFETCH(int, dialog);
    const RecordDialog r = recordDialogs().at(dialog);
    r.seed();
    bool open = false;
    QStringList before;
    fx->modal.expect(QString::fromLatin1(r.dialog), [&](QDialog& d) {
        r.type(d);
        r.remove();
        before = everyRow();
        fx->messages.clear();
        child<QPushButton>(d, "Button1")->click();
        open = d.isVisible();
        fx->messages.answer(false);
        d.close();
        return int(QDialog::Rejected);
    });
    r.open();
    QCOMPARE(fx->messages.texts(), (QStringList{QStringLiteral("该记录已被删除。"), kQuestion}));
    QVERIFY(open);
    QCOMPARE(everyRow(), before);
}

void TestTypedWork::dictionariesAskBeforeAnotherEntry_data()
{
    ensureForms();
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("yes");
    for (const QString& name : app::createdForms())
        if (qobject_cast<masterdata::NameDictionaryForm*>(app::form(name)))
            for (const char* way : {"row click", "修改", "新增", "Escape", "×", "关闭"})
                for (bool yes : {false, true})
                    QTest::addRow("%s, %s, %s", qPrintable(name), way, yes ? "是" : "否")
                        << name << QString::fromUtf8(way) << yes;
}

// Every name dictionary on two entries of its own, the first changed (修改, a name typed): a
// click on the other row, 修改, 新增 and each way out ask first. No: the table as it was, the
// fields take what was asked for (the row clicked, a new code); Yes: the first entry renamed.
void TestTypedWork::dictionariesAskBeforeAnotherEntry()
{
    QFETCH(QString, form);
    QFETCH(QString, way);
    QFETCH(bool, yes);
    glfixture::makeSet();
    auto* d = qobject_cast<masterdata::NameDictionaryForm*>(app::form(form));
    const masterdata::DictionaryKind& kind = d->kind();
    const QString table = db::checkIdentifier(*kind.table);
    const QString entries = twoEntries(kind);
    d->hide();
    d->show();
    QCOMPARE(d->Edit2->text(), QStringLiteral("甲项"));
    d->Button1->click();
    d->Edit2->setText(QStringLiteral("丙项"));
    const QStringList before = statementRows(entries);
    fx->messages.clear();
    fx->messages.answer(yes);
    if (way == QStringLiteral("row click"))
        clickRow(d->DBGrid1, 1);
    else if (way == QStringLiteral("修改"))
        d->Button1->click();
    else if (way == QStringLiteral("新增"))
        d->Button2->click();
    else
        leave(*d, way);
    const bool open = d->isVisible();
    const QString name = d->Edit2->text();
    d->hide();
    QCOMPARE(fx->messages.texts().value(0), kQuestion);
    QCOMPARE(fx->messages.texts().count(kQuestion), 1);
    QCOMPARE(open, way == QStringLiteral("row click") || way == QStringLiteral("修改") || way == QStringLiteral("新增"));
    if (yes)
        QCOMPARE(statementRows(QStringLiteral("select %1 from %2 order by %3").arg(kind.nameColumn, table, kind.codeColumn)),
                 (QStringList{QStringLiteral("丙项"), QStringLiteral("乙项")}));
    else
        QCOMPARE(statementRows(entries), before);
    if (way == QStringLiteral("row click"))
        QCOMPARE(name, QStringLiteral("乙项"));
    else if (way == QStringLiteral("修改"))
        QCOMPARE(name, yes ? QStringLiteral("丙项") : QStringLiteral("甲项"));
    else if (way == QStringLiteral("新增"))
        QCOMPARE(name, QString());
}

void TestTypedWork::dictionaryRefusalKeepsTheTyping_data()
{
    ensureForms();
    QTest::addColumn<QString>("form");
    for (const QString& name : app::createdForms())
        if (qobject_cast<masterdata::NameDictionaryForm*>(app::form(name)))
            QTest::addRow("%s", qPrintable(name)) << name;
}

// The first entry's name blanked, a click on the other row, Yes: the save is refused, and the
// dialog stays on the first entry as typed (its row current again), storing nothing.
void TestTypedWork::dictionaryRefusalKeepsTheTyping()
{
    QFETCH(QString, form);
    glfixture::makeSet();
    auto* d = qobject_cast<masterdata::NameDictionaryForm*>(app::form(form));
    const masterdata::DictionaryKind& kind = d->kind();
    const QString entries = twoEntries(kind);
    const QStringList before = statementRows(entries);
    d->hide();
    d->show();
    d->Button1->click();
    d->Edit2->setText(QStringLiteral(" "));
    fx->messages.clear();
    fx->messages.answer(true);
    clickRow(d->DBGrid1, 1);
    const QStringList said = fx->messages.texts();
    const int row = d->DBGrid1->currentRow();
    const QString name = d->Edit2->text(), code = d->Edit1->text();
    d->hide();
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.first(), kQuestion);
    QCOMPARE(row, 0);
    QCOMPARE(code, QStringLiteral("50"));
    QCOMPARE(name, QStringLiteral(" "));
    QCOMPARE(statementRows(entries), before);
}

JXC_TEST_CLASS(TestTypedWork)
#include "tst_typedwork.moc"
