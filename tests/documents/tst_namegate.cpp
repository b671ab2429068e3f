#include <QtTest>

#include "support/testmain.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "base/dispatch.h"
#include "base/picker.h"
#include "base/forms.h"
#include "base/globals.h"
#include "db/database.h"
#include "documents/documententry.h"
#include "core/caozuoyuangl.h"
#include "core/caozuoyuangl_lr.h"
#include "ledger/gdzcgl.h"
#include "ledger/gdzcgl_lr.h"
#include "ledger/ledgerdata.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "sales/xsskgl_sklr.h"
#include "ui/namecode.h"

using namespace testing;
using ui::NameCode;
using ui::NameKind;

namespace {

// The entries every table test gives a box's kind, by their codes.
struct Entries {
    QString twin1, twin2;  // two entries of one name ("同名条目"); a party box of any kind: a
                           // customer and a supplier
    QString shortName;     // "甲供", listed after
    QString longName;      // "甲供新", which the combo box's inline completion would offer
    QString renamed;       // "旧名", renamed "新名" by the test that loads it
    QString otherKind;     // a code the box must refuse: a party of another kind, else no entry's
};

// The code of the n-th test entry in a box's catalogue: numbers for number codes, texts otherwise
// (under the codes a box is narrowed to).
QString testCode(const NameCode* gate, const ui::Catalogue& c, int n)
{
    if (c.numeric)
        return gate->codesUnder().isEmpty() ? QString::number(9900000 + n) : gate->codesUnder() + QString::number(900 + n);
    return gate->codesUnder() + QStringLiteral("ZZ%1").arg(n, 3, 10, QLatin1Char('0'));
}

void insertEntry(const NameCode* gate, const ui::Catalogue& c, const QString& code, const QString& name)
{
    QString columns = c.code + QStringLiteral(", ") + c.name;
    QString marks = QStringLiteral("?, ?");
    db::Params values{c.numeric ? QVariant(code.toLongLong()) : QVariant(code), name};
    if (!gate->narrowColumn().isEmpty()) {  // a narrowed catalogue: an entry it offers
        columns += QStringLiteral(", ") + gate->narrowColumn();
        marks += QStringLiteral(", ?");
        values << gate->narrowValues().value(0);
    }
    db::exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(*c.table, columns, marks), values);
}

Entries seed(const NameCode* gate)
{
    const QVector<ui::Catalogue> catalogues = ui::cataloguesOf(gate->kind());
    const ui::Catalogue& c = catalogues.first();
    Entries e;
    e.longName = testCode(gate, c, 1);  // the longer name under the lower code: offered first
    e.shortName = testCode(gate, c, 2);
    e.twin1 = testCode(gate, c, 3);
    e.renamed = testCode(gate, c, 5);
    insertEntry(gate, c, e.longName, QStringLiteral("甲供新"));
    insertEntry(gate, c, e.shortName, QStringLiteral("甲供"));
    insertEntry(gate, c, e.twin1, QStringLiteral("同名条目"));
    insertEntry(gate, c, e.renamed, QStringLiteral("旧名"));
    if (gate->kind() == NameKind::Party) {
        // Parties share one code space: a supplier bearing a customer's name is a second entry.
        const ui::Catalogue& suppliers = ui::cataloguesOf(NameKind::Supplier).first();
        e.twin2 = QString::number(9900004);
        insertEntry(gate, suppliers, e.twin2, QStringLiteral("同名条目"));
        e.otherKind = QStringLiteral("9900099");  // no party's
    } else {
        e.twin2 = testCode(gate, c, 4);
        insertEntry(gate, c, e.twin2, QStringLiteral("同名条目"));
        if (gate->kind() == NameKind::Supplier || gate->kind() == NameKind::Customer) {
            const NameKind other = gate->kind() == NameKind::Supplier ? NameKind::Customer : NameKind::Supplier;
            e.otherKind = QString::number(9900098);
            insertEntry(gate, ui::cataloguesOf(other).first(), e.otherKind, QStringLiteral("别家"));
        } else {
            e.otherKind = testCode(gate, c, 99);  // no entry's
        }
    }
    return e;
}

NameCode* gateOf(const QString& screen, const QString& box)
{
    for (NameCode* g : NameCode::registered())
        if (g->screen()->objectName() == screen && g->widget()->objectName() == box)
            return g;
    return nullptr;
}

// The box's screen shown, as the program shows it (its show handler fills the lists), active.
void showScreenOf(QWidget* box)
{
    QWidget* screen = box->window();
    screen->hide();
    screen->show();
    // The box reached as the user reaches it: its tab page made current, a panel it sits on shown.
    for (QWidget* w = box; w && w != screen; w = w->parentWidget()) {
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget()))
                tabs->setCurrentWidget(w);
        if (w->isHidden())
            w->show();
    }
    QApplication::setActiveWindow(screen);
    QVERIFY(QTest::qWaitForWindowActive(screen));
}

void showScreen(NameCode* gate) { showScreenOf(gate->widget()); }

// Enter in the box, Tab out of it, and the focus leaving it once more.
void enterTabAndLeave(NameCode* gate)
{
    QLineEdit* edit = gate->edit();
    gate->widget()->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    gate->widget()->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    gate->widget()->setFocus();
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(edit, &out);
    for (QPushButton* b : gate->screen()->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled()) {
            b->setFocus();
            break;
        }
}

// Picks the entry of the code from the box's open list with the keyboard, as the user does; a
// box without a list takes it through its picker.
void pickEntry(NameCode* gate, const QString& code)
{
    if (QComboBox* box = gate->box())
        pickFromList(box, code);
    else
        QVERIFY(gate->pick(code));
}

// The box of the test row, its kind's test entries made (before `show`, when given, runs) and
// its screen shown.
NameCode* openRowBox(Entries& e, const std::function<void(NameCode*)>& before = {})
{
    QFETCH(QString, screen);
    QFETCH(QString, box);
    NameCode* gate = gateOf(screen, box);
    if (!gate)
        return nullptr;
    e = seed(gate);
    if (before)
        before(gate);
    showScreen(gate);
    return gate;
}

void expectChosen(NameCode* gate, const QString& code, const QString& name)
{
    QCOMPARE(gate->name(), name);
    QCOMPARE(gate->state(), NameCode::State::Chosen);
    QCOMPARE(gate->code(), code);
    QCOMPARE(gate->codes(), QStringList{code});
    if (QLabel* label = gate->label())
        QCOMPARE(label->text(), code);
}

// What the box shows of an entry picked or loaded, as its list shows it: its name, or its code
// and name ("1002001 工行") in a box that shows codes.
QString shownAs(const NameCode* gate, const QString& code, const QString& name)
{
    return gate->showsCodes() ? code + QLatin1Char(' ') + name : name;
}

// An entry picked or loaded: chosen, the box showing it as its list does.
void expectShown(NameCode* gate, const QString& code, const QString& name) { expectChosen(gate, code, shownAs(gate, code, name)); }

}  // namespace

// Every box built on the one gate of the program's name boxes, found as the program makes its
// screens (each box registers itself), tried as a user would try it.
class TestNameGate : public QObject {
    Q_OBJECT
    using Typed = ui::Typed;
    std::unique_ptr<Fixture> fx;
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        // An account set chosen, as the ledger's screens are only opened with one.
        makeChosenSet(1);
    }
    void cleanup()
    {
        for (NameCode* g : NameCode::registered())
            g->screen()->hide();
        ledger::forgetChosenSet();
        fx.reset();
    }

    void everyNameBoxIsOnTheGate();
    void pickedEntryOfTwinsStays_data() { boxes(); }
    void pickedEntryOfTwinsStays();
    void loadedRowKeepsItsCode_data() { boxes(); }
    void loadedRowKeepsItsCode();
    void nameThatBeginsAnother_data() { boxes(); }
    void nameThatBeginsAnother();
    void pickOfAnotherKind_data() { boxes(); }
    void pickOfAnotherKind();
    void fragmentOnContainsFilter_data() { boxes(Typed::Containing); }
    void fragmentOnContainsFilter();
    void arrowsAndWheelWithListClosed_data() { boxes({}, true); }
    void arrowsAndWheelWithListClosed();
    void parentOfLeavesRefused_data() { boxes({}, false, true); }
    void parentOfLeavesRefused();
    void narrowingDropsWhatItLeavesOut_data();
    void narrowingDropsWhatItLeavesOut();
    void goodsPickerWritesOnlyWhatTheBoxTakes_data();
    void goodsPickerWritesOnlyWhatTheBoxTakes();
    void nameStoredIsTheEntryChosen_data();
    void nameStoredIsTheEntryChosen();

private:
    // One row per registered box of every screen the form registry made (only the filters that
    // choose by containing, only the combo boxes, or only the boxes of leaves, when asked).
    static void boxes(std::optional<Typed> only = {}, bool lists = false, bool leaves = false)
    {
        ensureForms();
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        for (const QString& form : app::createdForms())
            for (NameCode* g : NameCode::registered())
                if (g->screen() == app::form(form) && (!only || g->typed() == *only) && (!lists || g->box())
                    && (!leaves || g->leavesOnly()))
                    QTest::addRow("%s.%s", qPrintable(form), qPrintable(g->widget()->objectName()))
                        << form << g->widget()->objectName();
    }
};

namespace {

// Marks the names of the test entries of every kind a box names an entry by (staff is not one:
// documents keep a salesman's or storekeeper's name as typed).
const QString kMark = QStringLiteral("甄别");

// One entry of a distinctive name in every catalogue of those kinds (goods and categories of the
// kind every goods box offers), a supplier and a customer of one name besides (a firm that buys
// and sells). Their names.
QStringList seedMarkedEntries()
{
    QSet<QString> seeded;
    QStringList names;
    int n = 0;
    for (NameKind kind : {NameKind::Goods, NameKind::Supplier, NameKind::Customer, NameKind::Party, NameKind::Warehouse,
                          NameKind::Department, NameKind::Category, NameKind::CashAccount, NameKind::BankAccount,
                          NameKind::Account, NameKind::Region})
        for (const ui::Catalogue& c : ui::cataloguesOf(kind)) {
            if (seeded.contains(*c.table))
                continue;
            seeded << *c.table;
            ++n;
            names << kMark + ui::nounOf(kind) + QString::number(n);
            const QVariant code = c.numeric ? QVariant(9800000 + n) : QVariant(QStringLiteral("1001%1").arg(n, 2, 10, QLatin1Char('0')));
            db::exec(QStringLiteral("insert into %1 (%2, %3) values (?, ?)").arg(*c.table, c.code, c.name), {code, names.last()});
        }
    db::exec("update goodsku set type_typeN='商品', goods_type='商品', goods_type_bm='101' where goods_name like '甄别%'");
    db::exec("update goodstypeku set ID_S=101, type='商品' where name like '甄别%'");
    names << kMark + QStringLiteral("两用");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(9800100,?)", {names.last()});
    db::exec("insert into kehuku(kh_bianma,kh_name) values(9800101,?)", {names.last()});
    return names;
}

// "screen.box" of a widget, the box being the combo box a line edit belongs to.
QString boxName(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()))
        w = combo;
    return w->window()->objectName() + QLatin1Char('.') + w->objectName();
}

bool marked(const QAbstractItemModel* model)
{
    if (!model)
        return false;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString().contains(kMark))
            return true;
    return false;
}

// The boxes of the window that offer a test entry's name (a combo box's list, a completer's
// list) and are not built on the gate.
void offersOffTheGate(QWidget* window, QSet<QString>& found)
{
    for (QComboBox* b : window->findChildren<QComboBox*>())
        if (!NameCode::of(b) && (marked(b->model()) || (b->completer() && marked(b->completer()->model()))))
            found << boxName(b);
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (!NameCode::of(e) && e->completer() && marked(e->completer()->model()))
            found << boxName(e);
}

// The texts of every line edit of every screen but the picker.
QHash<QLineEdit*, QString> lineTexts(const QWidget* picker)
{
    QHash<QLineEdit*, QString> texts;
    for (const QString& name : app::createdForms())
        if (auto* w = qobject_cast<QWidget*>(app::form(name)); w && w != picker)
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                texts.insert(e, e->text());
    return texts;
}

// Line edits a picker's choice writes an entry's name into that name no entry by themselves.
bool namesNoEntry(QLineEdit* e)
{
    // A document line's cell: its goods flow (followGoods) reads the goods through the shared goods lookup.
    if (e->objectName() == QStringLiteral("cellEdit") && qobject_cast<documents::DocumentEntryScreen*>(e->window()))
        return true;
    // Summaries, begun as the party's name (and the bill's number), then written freely.
    static const QSet<QString> summaries = {QStringLiteral("chengduigl_lr_w.Edit4"), QStringLiteral("jxccnRijigl_lr_w.zy1"),
                                            QStringLiteral("yhcqkgl_lr_w.zy1")};
    return summaries.contains(boxName(e));
}

// The line edits that the picker's choice wrote a test entry's name into (their texts before in
// `before`), wherever its button sits on the screen, and are not built on the gate.
void writtenOffTheGate(const QHash<QLineEdit*, QString>& before, const QStringList& names, QSet<QString>& found)
{
    for (auto it = before.begin(); it != before.end(); ++it) {
        QLineEdit* e = it.key();
        const QString now = e->text().trimmed();
        if (now != it.value().trimmed() && !NameCode::of(e) && !namesNoEntry(e)
            && std::any_of(names.begin(), names.end(), [&](const QString& n) { return now.contains(n); }))
            found << boxName(e);
    }
}

// Chooses a test entry in the gate box as the user does: from its open list, else (a box with a
// picker) through the gate's pick. Whether the box took one.
bool stepToMarked(NameCode* gate)
{
    if (QComboBox* box = gate->box()) {
        const int row = box->findText(kMark, Qt::MatchContains);
        if (row >= 0)
            pickFromList(box, box->itemData(row));
    } else {
        for (const ui::Catalogue& c : ui::cataloguesOf(gate->kind())) {
            const QVariant code = db::scalar(QStringLiteral("select %1 from %2 where %3 like ?").arg(c.code, *c.table, c.name),
                                             {kMark + QLatin1Char('%')});
            if (code.isValid() && gate->pick(code.toString()))
                break;
        }
    }
    return gate->state() == NameCode::State::Chosen && gate->name().contains(kMark);
}

// The boxes of the screen whose lists offer a test entry only once another box has chosen one
// (a list refilled by the account, party or warehouse chosen): each gate box stepped to a test
// entry in turn, the others looked at again. Each box is put back as it was (empty, or its entry
// picked or loaded again), so the screen keeps no choice of the test's own.
void offeredAfterAChoice(QWidget* screen, QSet<QString>& found)
{
    struct Was {
        NameCode* gate;
        NameCode::State state;
        QString code, name;
        bool loaded;
    };
    QList<Was> was;
    for (NameCode* g : NameCode::registered())
        if (g->screen() == screen && g->widget()->isEnabled())
            was.append({g, g->state(), g->code(), g->name(), g->isLoaded()});
    for (const Was& w : was)
        if (stepToMarked(w.gate))
            offersOffTheGate(screen, found);
    for (auto it = was.rbegin(); it != was.rend(); ++it) {
        if (it->state != NameCode::State::Chosen)
            it->gate->clear();
        else if (it->loaded)
            it->gate->load(it->code, it->name);
        else
            it->gate->pick(it->code);
    }
}

// Puts the picker's list on a row showing a test entry: a grid's row or a tree's node.
bool onMarkedRow(QWidget* picker)
{
    for (ui::DataGrid* grid : picker->findChildren<ui::DataGrid*>())
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < grid->fieldNames().size(); ++col)
                if (grid->value(row, col).toString().contains(kMark)) {
                    grid->setCurrentRow(row);
                    return true;
                }
    for (QTreeWidget* tree : picker->findChildren<QTreeWidget*>()) {
        const QList<QTreeWidgetItem*> items = tree->findItems(kMark, Qt::MatchContains | Qt::MatchRecursive);
        if (!items.isEmpty()) {
            tree->setCurrentItem(items.first());
            return true;
        }
    }
    return false;
}

}  // namespace

// Every screen the program makes, shown over catalogues holding entries of distinctive names,
// its labels that refill lists clicked and each of its gate boxes stepped to such an entry:
// every box whose list offers such an entry is built on the gate. Then every picker's choice of
// such an entry is written into each of its callers: every box it fills is built on the gate too.
void TestNameGate::everyNameBoxIsOnTheGate()
{
    const QStringList marked = seedMarkedEntries();
    QSet<QString> found;
    for (const QString& name : app::createdForms()) {
        auto* screen = qobject_cast<QWidget*>(app::form(name));
        if (!screen || !screen->isWindow())
            continue;
        ledger::chooseSet(1);  // the login screen forgets it
        screen->hide();
        screen->show();
        for (ui::ClickLabel* l : screen->findChildren<ui::ClickLabel*>())
            Q_EMIT l->clicked();
        offersOffTheGate(screen, found);
        offeredAfterAChoice(screen, found);
        screen->hide();
    }
    for (const QString& pickerName : app::createdForms()) {
        const QStringList keys = picker::keys(pickerName);
        auto* picker = qobject_cast<QWidget*>(app::form(pickerName));
        if (keys.isEmpty() || !picker)
            continue;
        for (const QString& key : keys) {
            // The caller shown, then the picker, its list on a row of a test entry (of any of its kinds).
            ledger::chooseSet(1);
            if (auto* caller = qobject_cast<QWidget*>(app::form(key))) {
                caller->hide();
                caller->show();
            }
            caller_form_name = key;
            picker->hide();
            picker->show();
            bool onRow = onMarkedRow(picker);
            for (QRadioButton* r : picker->findChildren<QRadioButton*>())
                if (!onRow) {
                    r->setChecked(true);
                    onRow = onMarkedRow(picker);
                }
            if (!onRow) {
                qWarning("%s lists no test entry for %s", qPrintable(pickerName), qPrintable(key));
                continue;
            }
            const QHash<QLineEdit*, QString> before = lineTexts(picker);
            QVERIFY(picker::run(pickerName, key));
            picker->hide();
            writtenOffTheGate(before, marked, found);
        }
    }
    QStringList names(found.begin(), found.end());
    names.sort();
    QVERIFY2(names.isEmpty(), qPrintable(QStringLiteral("boxes off the gate: ") + names.join(QStringLiteral(", "))));
}

// The second of two entries of one name, picked from the list, is chosen under its own code
// and stays chosen through Enter, Tab and the focus leaving the box; the list shows both, each
// with its code.
void TestNameGate::pickedEntryOfTwinsStays()
{
    Entries e;
    NameCode* gate = openRowBox(e);
    QVERIFY(gate);
    if (QComboBox* b = gate->box()) {
        QVERIFY(b->findData(e.twin1) >= 0);
        QVERIFY(b->findData(e.twin2) >= 0);
        const QModelIndex second = b->model()->index(b->findData(e.twin2), 0);
        // Told apart by its code: beside the name, or before it in a box that shows codes.
        QCOMPARE(second.data(Qt::DisplayRole).toString(),
                 gate->showsCodes() ? shownAs(gate, e.twin2, QStringLiteral("同名条目")) : QStringLiteral("同名条目  ") + e.twin2);
    }
    pickEntry(gate, e.twin2);
    expectShown(gate, e.twin2, QStringLiteral("同名条目"));
    fx->messages.clear();
    enterTabAndLeave(gate);
    expectShown(gate, e.twin2, QStringLiteral("同名条目"));
    QVERIFY2(!fx->messages.contains(NameCode::severalMessage()), qPrintable(fx->messages.texts().join('|')));
    // The list made again (the screen shown again) keeps it.
    gate->refill();
    expectShown(gate, e.twin2, QStringLiteral("同名条目"));
    // The name typed afresh chooses neither twin of a record's box.
    gate->edit()->selectAll();
    typeKeys(gate->edit(), QStringLiteral("同名条目"));
    if (gate->typed() == Typed::One) {
        QCOMPARE(gate->state(), NameCode::State::Several);
        QCOMPARE(gate->code(), QString());
        fx->messages.clear();
        QTest::keyClick(gate->edit(), Qt::Key_Return);
        QCOMPARE(fx->messages.texts(), QStringList{NameCode::severalMessage()});
        QCOMPARE(gate->name(), QStringLiteral("同名条目"));
        QCOMPARE(gate->code(), QString());
    } else {
        QCOMPARE(gate->codes(), (QStringList{e.twin1, e.twin2}));
    }
}

// A loaded row keeps its stored code: after its entry was renamed and the old name given to a
// new entry, the box shows the name of now, and Enter, Tab and the focus leaving keep the code;
// a code the catalogue no longer holds shows the stored name and keeps its code too.
void TestNameGate::loadedRowKeepsItsCode()
{
    Entries e;
    NameCode* gate = openRowBox(e, [&](NameCode* g) {
        const ui::Catalogue& c = ui::cataloguesOf(g->kind()).first();
        db::exec(QStringLiteral("update %1 set %2='新名' where %3=?").arg(*c.table, c.name, c.code), {e.renamed});
        insertEntry(g, c, testCode(g, c, 6), QStringLiteral("旧名"));
    });
    QVERIFY(gate);
    const ui::Catalogue& c = ui::cataloguesOf(gate->kind()).first();
    gate->load(e.renamed, QStringLiteral("旧名"));
    expectShown(gate, e.renamed, QStringLiteral("新名"));
    enterTabAndLeave(gate);
    expectShown(gate, e.renamed, QStringLiteral("新名"));
    gate->refill();
    expectShown(gate, e.renamed, QStringLiteral("新名"));

    const QString gone = testCode(gate, c, 7);
    gate->load(gone, QStringLiteral("已删条目"));
    expectShown(gate, gone, QStringLiteral("已删条目"));
    enterTabAndLeave(gate);
    expectShown(gate, gone, QStringLiteral("已删条目"));
}

// A name typed that begins another entry's longer name (listed first) stays as typed: the
// combo box's inline completion never writes the longer name, Enter and Tab never choose it.
void TestNameGate::nameThatBeginsAnother()
{
    Entries e;
    NameCode* gate = openRowBox(e);
    QVERIFY(gate);
    gate->widget()->setFocus();
    gate->edit()->selectAll();
    typeKeys(gate->edit(), QStringLiteral("甲供"));
    QCOMPARE(gate->name(), QStringLiteral("甲供"));
    enterTabAndLeave(gate);
    QCOMPARE(gate->name(), QStringLiteral("甲供"));
    if (gate->typed() == Typed::Containing) {
        QCOMPARE(gate->codes(), (QStringList{e.longName, e.shortName}));
        return;
    }
    expectChosen(gate, e.shortName, QStringLiteral("甲供"));
}

// A picker's entry of another kind is refused where it is picked, the box keeping its entry.
void TestNameGate::pickOfAnotherKind()
{
    Entries e;
    NameCode* gate = openRowBox(e);
    QVERIFY(gate);
    QVERIFY(gate->pick(e.twin1));
    fx->messages.clear();
    QVERIFY(!gate->pick(e.otherKind));
    QCOMPARE(fx->messages.texts(), QStringList{gate->otherKindMessage()});
    expectShown(gate, e.twin1, QStringLiteral("同名条目"));
}

// A fragment typed into a filter that chooses by containing chooses every entry whose name holds it.
void TestNameGate::fragmentOnContainsFilter()
{
    Entries e;
    NameCode* gate = openRowBox(e);
    QVERIFY(gate);
    gate->widget()->setFocus();
    gate->edit()->selectAll();
    typeKeys(gate->edit(), QStringLiteral("供"));
    enterTabAndLeave(gate);
    QCOMPARE(gate->name(), QStringLiteral("供"));
    QCOMPARE(gate->codes(), (QStringList{e.longName, e.shortName}));
    typeKeys(gate->edit(), QStringLiteral("乙"));  // "供乙": none
    QCOMPARE(gate->codes(), QStringList());
}

// With the list closed, the arrow keys and the mouse wheel in the box choose nothing: neither
// after a pick (the entry stays) nor after a name of several typed (none is chosen).
void TestNameGate::arrowsAndWheelWithListClosed()
{
    Entries e;
    NameCode* gate = openRowBox(e);
    QVERIFY(gate);
    QComboBox* box = gate->box();
    const auto arrowsAndWheel = [&] {
        box->setFocus();
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
            QTest::keyClick(box, key);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(gate->edit())})
            for (int delta : {120, -120, -120}) {
                const QPointF at = QPointF(w->rect().center());
                QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(w, &wheel);
            }
        QVERIFY(!box->view()->isVisible());
    };
    pickEntry(gate, e.twin2);
    arrowsAndWheel();
    expectShown(gate, e.twin2, QStringLiteral("同名条目"));

    gate->edit()->selectAll();
    typeKeys(gate->edit(), QStringLiteral("同名条目"));
    arrowsAndWheel();
    QCOMPARE(gate->name(), QStringLiteral("同名条目"));
    if (gate->typed() == Typed::One) {
        QCOMPARE(gate->state(), NameCode::State::Several);
        QCOMPARE(gate->code(), QString());
    } else {
        QCOMPARE(gate->codes(), (QStringList{e.twin1, e.twin2}));
    }
}

// A box of the leaves of a tree neither lists nor takes an entry that has entries under it: the
// name it shares with a leaf chooses the leaf, and its pick is refused as no leaf.
void TestNameGate::parentOfLeavesRefused()
{
    Entries e;
    NameCode* gate = openRowBox(e, [&](NameCode* g) {
        const ui::Catalogue& c = ui::cataloguesOf(g->kind()).first();
        insertEntry(g, c, testCode(g, c, 8), QStringLiteral("子条目"));
        db::exec(QStringLiteral("update %1 set %2=? where %3=?").arg(*c.table, c.parent, c.code), {e.twin1, testCode(g, c, 8)});
    });
    QVERIFY(gate);
    gate->refill();
    if (QComboBox* b = gate->box()) {
        QCOMPARE(b->findData(e.twin1), -1);
        QVERIFY(b->findData(e.twin2) >= 0);
        QCOMPARE(b->model()->index(b->findData(e.twin2), 0).data(Qt::DisplayRole).toString(),
                 shownAs(gate, e.twin2, QStringLiteral("同名条目")));
    }
    gate->widget()->setFocus();
    gate->edit()->selectAll();
    typeKeys(gate->edit(), QStringLiteral("同名条目"));
    expectChosen(gate, e.twin2, QStringLiteral("同名条目"));
    fx->messages.clear();
    QVERIFY(!gate->pick(e.twin1));
    QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("所选%1不是末级%1。").arg(ui::nounOf(gate->kind()))});
    expectChosen(gate, e.twin2, QStringLiteral("同名条目"));
}

void TestNameGate::narrowingDropsWhatItLeavesOut_data()
{
    QTest::addColumn<bool>("loaded");    // the entry came with a stored row, else picked from the list
    QTest::addColumn<QString>("kindThen");  // the narrowing the list is refilled under
    QTest::addColumn<QString>("code");
    QTest::newRow("picked, another kind") << false << "库存商品" << "B1";
    QTest::newRow("loaded, another kind") << true << "库存商品" << "B1";
    QTest::newRow("picked, same kind") << false << "原材料" << "A2";
    QTest::newRow("loaded, same kind") << true << "原材料" << "A2";
}

// Goods A1 and A2 圆钢 of one kind, B1 圆钢 of another: A2 chosen, then the box narrowed to the
// other kind and refilled, chooses that kind's 圆钢, as its text typed would; the same narrowing
// again keeps A2. A loaded row outside the narrowing it was loaded under stays as it is.
void TestNameGate::narrowingDropsWhatItLeavesOut()
{
    QFETCH(bool, loaded);
    QFETCH(QString, kindThen);
    QFETCH(QString, code);
    db::exec("insert into goodsku(goods_bianma,goods_name,type_typeN) values"
             "('A1','圆钢','原材料'),('A2','圆钢','原材料'),('B1','圆钢','库存商品')");
    QComboBox box;
    box.setEditable(true);
    QLabel label;
    auto* gate = new NameCode(&box, &label, NameKind::Goods);
    gate->narrowTo(QStringLiteral("type_typeN"), {QStringLiteral("原材料")});
    gate->refill();
    box.show();
    if (loaded)
        gate->load(QStringLiteral("A2"), QStringLiteral("圆钢"));
    else
        pickFromList(&box, QStringLiteral("A2"));
    expectChosen(gate, QStringLiteral("A2"), QStringLiteral("圆钢"));
    gate->narrowTo(QStringLiteral("type_typeN"), {kindThen});
    gate->refill();
    expectChosen(gate, code, QStringLiteral("圆钢"));
    if (kindThen != QStringLiteral("原材料")) {  // an entry the narrowing leaves out is refused for that
        fx->messages.clear();
        QVERIFY(!gate->pick(QStringLiteral("A1")));
        QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("所选商品不在可选范围内。")});
        expectChosen(gate, code, QStringLiteral("圆钢"));
    }
    if (loaded) {
        gate->load(QStringLiteral("A2"), QStringLiteral("圆钢"));
        gate->refill();
        expectChosen(gate, QStringLiteral("A2"), QStringLiteral("圆钢"));
    }
}

void TestNameGate::goodsPickerWritesOnlyWhatTheBoxTakes_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("outside");  // a kind of goods the box does not offer
    QTest::addColumn<QString>("shown");    // what the box shows of the goods picked
    QTest::newRow("purchase analysis") << "cgshfenxi_total_w" << "Button4" << "产成品" << "轴承6204钢";
    QTest::newRow("sales analysis") << "xsfhfenxi_total_w" << "Button4" << "原材料" << "轴承6204钢";
    QTest::newRow("commission rates") << "tichengset_w" << "Button7" << "原材料" << "轴承";
}

// Goods picked through the goods picker's "..." are chosen by their code; a goods the box does
// not offer (its kind changed while the picker was open) is refused, the box keeping its choice.
void TestNameGate::goodsPickerWritesOnlyWhatTheBoxTakes()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QFETCH(QString, outside);
    QFETCH(QString, shown);
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,type_typeN) values"
             "('ZP1','轴承','6204','钢','商品'),('ZP2','轴承','6205','铜','商品')");
    auto* form = qobject_cast<QDialog*>(app::form(screen));
    QVERIFY(form);
    auto* box = form->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    NameCode* gate = NameCode::of(box);
    QVERIFY(gate);
    form->show();
    const auto pickThrough = [&](const QString& code, const QString& kindMeanwhile) {
        fx->modal.expect("pinmingliebiao_w", [&, code, kindMeanwhile](QDialog&) {
            pinmingliebiao_w->Edit1->clear();
            pinmingliebiao_w->Find();
            if (pinmingliebiao_w->DBGrid1->locate("goods_bianma", code)) {
                if (!kindMeanwhile.isEmpty())
                    db::exec("update goodsku set type_typeN=? where goods_bianma=?", {kindMeanwhile, code});
                QTest::keyClick(pinmingliebiao_w->DBGrid1->view(), Qt::Key_Return);
            }
            return 0;
        });
        form->findChild<QPushButton*>(button)->click();
        QVERIFY(fx->modal.shown.contains("pinmingliebiao_w"));
    };
    pickThrough(QStringLiteral("ZP1"), QString());
    QCOMPARE(gate->name(), shown);
    QCOMPARE(gate->code(), QStringLiteral("ZP1"));
    fx->messages.clear();
    pickThrough(QStringLiteral("ZP2"), outside);
    QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("所选商品不在可选范围内。")});
    QCOMPARE(gate->name(), shown);
    QCOMPARE(gate->code(), QStringLiteral("ZP1"));
    QCOMPARE(gate->label()->text(), QStringLiteral("ZP1"));
    form->hide();
}

namespace {

// A card whose table keeps the name of a department or salesman alone: its box, how a new record
// is saved on it (the box chosen by `choose`), and the name the record stored ("-": none stored).
struct NameOnlyCard {
    QComboBox* box;
    std::function<void(Fixture&, const std::function<void(QComboBox*)>&)> save;
    QString stored;
};

NameOnlyCard nameOnlyCard(const QString& screen)
{
    if (screen == QStringLiteral("caozuoyuangl_lr_w"))
        return {caozuoyuangl_lr_w->ComboBox2,
                [](Fixture& fx, const std::function<void(QComboBox*)>& choose) {
                    caozuoyuangl_w->setEntryMode(true);
                    caozuoyuangl_w->FormShow();
                    fx.modal.expect("caozuoyuangl_lr_w", [choose](QDialog&) {
                        Tcaozuoyuangl_lr_w* card = caozuoyuangl_lr_w;
                        showScreenOf(card->ComboBox2);
                        card->x11->setText(QStringLiteral("测试员"));
                        card->ComboBox1->setEditText(QStringLiteral("库管员"));
                        choose(card->ComboBox2);
                        card->Button1->click();
                        card->hide();
                        return int(QDialog::Rejected);
                    });
                    fx.messages.answer(false);  // 还要继续新增记录吗？
                    caozuoyuangl_w->Button2Click();
                },
                QStringLiteral("select bumen from login where xingming='测试员'")};
    if (screen == QStringLiteral("gdzcgl_lr_w"))
        return {gdzcgl_lr_w->E_ssbm,
                [](Fixture& fx, const std::function<void(QComboBox*)>& choose) {
                    Tgdzcgl_lr_w* d = gdzcgl_lr_w;
                    gdzcgl_w->FormShow();
                    gdzcgl_w->appendnull();
                    d->Button1->setText(QStringLiteral("新增保存(&S)"));
                    showScreenOf(d->E_ssbm);
                    d->E_zckpbh->setText(QStringLiteral("kp-9"));
                    d->E_gdzcbh->setText(QStringLiteral("zc-9"));
                    d->E_gdzcmc->setText(QStringLiteral("车"));
                    d->E_gdzclb->setEditText(QStringLiteral("运输工具"));
                    choose(d->E_ssbm);
                    fx.messages.answer(false);  // 还要继续新增记录吗？
                    d->Button1Click();
                    d->hide();
                },
                QStringLiteral("select sybm from %1 where kp_bianma='KP-9'").arg(tab_gdzcku)};
    return {xsskgl_sklr_w->combobox5,
            [](Fixture& fx, const std::function<void(QComboBox*)>& choose) {
                db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                         "values(1002001,'工行','6222-01','借',0,0,0,'2026-01-01')");
                db::exec("insert into kehuku(kh_bianma,kh_name) values(1130001,'甲公司')");
                QVERIFY(dispatch::run(QStringLiteral("销售收款")));
                Txsskgl_sklr_w* d = xsskgl_sklr_w;
                d->clearEntry();
                d->setMode(Txsskgl_sklr_w::Mode::Add);
                showScreenOf(d->combobox5);
                d->Edit1->setEditText(QStringLiteral("甲公司"));
                d->ComboBox4->setEditText(QStringLiteral("工行"));
                d->Edit5->setText(QStringLiteral("10"));
                choose(d->combobox5);
                fx.messages.answer(true);   // 确定要进行收款吗？
                fx.messages.answer(false);  // 还要继续新增记录吗？
                d->Button2Click();
                d->hide();
            },
            QStringLiteral("select yewuyuan from shoukuanmingxiku")};
}

}  // namespace

void TestNameGate::nameStoredIsTheEntryChosen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("typed");     // typed into the box; empty: 旧名 picked from the list, renamed 新名 since
    QTest::addColumn<QString>("refusal");   // the save's refusal ("" when it saves)
    QTest::addColumn<QString>("stored");
    const QString several = NameCode::severalMessage();
    const QList<std::pair<const char*, const char*>> cards = {
        {"caozuoyuangl_lr_w", "部门不在部门目录中。"}, {"gdzcgl_lr_w", "部门不在部门目录中。"},
        {"xsskgl_sklr_w", "业务员不在业务员名单中。"}};
    for (const auto& [screen, unknown] : cards) {
        QTest::addRow("%s: a name two entries bear", screen) << screen << "同名条目" << several << "-";
        QTest::addRow("%s: a name of none", screen) << screen << "无此条目" << QString::fromUtf8(unknown) << "-";
        QTest::addRow("%s: picked, renamed since listed", screen) << screen << "" << "" << "新名";
        QTest::addRow("%s: the whole name of one", screen) << screen << " 甲供新 " << "" << "甲供新";
        QTest::addRow("%s: the second of two of one name picked", screen) << screen << "#twin"
                                                                         << NameCode::sharedNameMessage() << "-";
    }
}

// A department or salesman box of a record that keeps the name alone chooses an entry: the record
// stores the name the entry chosen bears; a name of two entries or of none is refused, nothing
// stored.
void TestNameGate::nameStoredIsTheEntryChosen()
{
    QFETCH(QString, screen);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    // Departments, or operators of the role 业务员: 甲供新, 甲供, two 同名条目, 旧名.
    const bool staff = screen == QStringLiteral("xsskgl_sklr_w");
    const QStringList names = {"甲供新", "甲供", "同名条目", "同名条目", "旧名"};
    for (int n = 0; n < names.size(); ++n)
        db::exec(staff ? "insert into login(gonghao,xingming,juese) values(?,?,'业务员')"
                       : "insert into bumennameku(bm_bianma,bm_name) values(?,?)",
                 {staff ? QVariant(9900001 + n) : QVariant(QStringLiteral("Z%1").arg(n + 1)), names[n]});
    const NameOnlyCard card = nameOnlyCard(screen);
    card.save(*fx, [&](QComboBox* box) {
        if (typed == QStringLiteral("#twin")) {
            const int row = box->findData(staff ? QStringLiteral("9900004") : QStringLiteral("Z4"));
            QVERIFY(row >= 0);
            box->showPopup();
            box->view()->setCurrentIndex(box->model()->index(row, 0));
            QTest::keyClick(box->view(), Qt::Key_Return);
            return;
        }
        if (!typed.isEmpty()) {
            box->lineEdit()->setText(typed);
            return;
        }
        db::exec(staff ? "update login set xingming='新名' where gonghao=9900005"
                       : "update bumennameku set bm_name='新名' where bm_bianma='Z5'");
        const int row = box->findText(QStringLiteral("旧名"));
        QVERIFY(row >= 0);
        box->showPopup();
        box->view()->setCurrentIndex(box->model()->index(row, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
    });
    QCOMPARE(fx->messages.contains(refusal), !refusal.isEmpty());
    const QVariant got = db::scalar(card.stored);
    QCOMPARE(got.isValid() ? got.toString() : QStringLiteral("-"), stored);
}

JXC_TEST_CLASS(TestNameGate)
#include "tst_namegate.moc"
