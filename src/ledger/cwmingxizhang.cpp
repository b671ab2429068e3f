/*
 * Runs the detail-ledger window. Three menu entries and the account picker open it. 查询 turns the
 * account box's text into one account code and has the balance engine build that account's ledger
 * for the two dates. The grid and the print both read the table the engine names. The hidden Edit1
 * holds a code prefix that limits the box's list to leaves under it. heading_ and table_ are set
 * only by a 查询 that gets past its checks, so 打印 shows the period and rows of the last ledger
 * built, not the dates now on screen.
 */
#include "ledger/cwmingxizhang.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "ledger/accountsets.h"
#include "ledger/balances.h"
#include "ledger/bb_cwmingxizhang.h"
#include "ledger/chart.h"
#include "ledger/kemufind1.h"
#include "ledger/pingzhenIngl.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcwmingxizhang_w, cwmingxizhang_w)

namespace {

// The three openers of the main window: all leaf accounts, cash, bank.
void openLedger(const QString& prefix, bool emptyBox)
{
    if (!ledger::requireChosenSet())
        return;
    if (emptyBox)
        cwmingxizhang_w->nameCode->clear();
    cwmingxizhang_w->Edit1->setText(prefix);
    ui::showModal(*cwmingxizhang_w);
}

}  // namespace

MENU_ACTION("科目明细账") { openLedger(QString(), false); }
MENU_ACTION("现金明细账") { openLedger(QStringLiteral("1001"), true); }
MENU_ACTION("银行存款明细账") { openLedger(QStringLiteral("1002"), true); }

PICKER_ENTRY(kemufind1_w, "cwmingxizhang_w")
{
    // The picker may return a leaf outside the cash or bank prefix, so the prefix is dropped and
    // the list refilled before the pick. The query runs only when the box accepts the chosen code.
    cwmingxizhang_w->Edit1->clear();
    cwmingxizhang_w->listAccounts();
    if (cwmingxizhang_w->nameCode->pick(kemufind1_w->current(QStringLiteral("ID_T"))))
        cwmingxizhang_w->Button2Click();
}

Tcwmingxizhang_w::Tcwmingxizhang_w() : ui::Form(QStringLiteral("cwmingxizhang_w"), QStringLiteral("明细账"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("明细账"));

    using K = ui::FieldKind;
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), page);
    ComboBox1->setMinimumWidth(220);
    // Accounts show as "code name"; a code typed in the text names its account, else a whole name.
    nameCode = new ui::NameCode(ComboBox1, nullptr, ui::NameKind::Account, ui::Typed::Named);
    nameCode->showCodes(ledger::codeNamedBy);
    Button4 = ui::button(QStringLiteral("..."), QStringLiteral("Button4"), page);
    Button4->setFixedWidth(28);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), page);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(K::Date, QStringLiteral("DateTimePicker1"), {}, page));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(K::Date, QStringLiteral("DateTimePicker2"), {}, page));
    ComboBox4 = ui::comboBox(QStringLiteral("ComboBox4"), page, false);
    ComboBox4->addItems({QStringLiteral("三栏式"), QStringLiteral("数量金额式"), QString()});
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), page);
    Edit1->hide();
    auto* filter = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ui::label(QStringLiteral("科目"), page), ComboBox1, Button4, Button2,
                                                       ui::label(QStringLiteral("起始"), page), DateTimePicker1,
                                                       ui::label(QStringLiteral("终止"), page), DateTimePicker2,
                                                       ui::label(QStringLiteral("显示方式"), page), ComboBox4})
        filter->addWidget(w);
    filter->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), page);
    DBGrid1->setRowSelect(true);
    // With columns 0 and 1 hidden, the four frozen columns keep the date and the voucher number in
    // place while the amounts scroll.
    DBGrid1->setFrozenColumns(4);
    // The grid, 查阅凭证 and 打印 stay off until a 查询 turns them on; startAfresh turns them off again.
    DBGrid1->setEnabled(false);
    auto* pageBox = new QVBoxLayout(page);
    pageBox->addLayout(filter);
    pageBox->addWidget(DBGrid1, 1);

    Button3 = ui::button(QStringLiteral("查阅凭证(&R)"), QStringLiteral("Button3"), this);
    Button5 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button5"), this);
    Button1 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button1"), this);
    Button3->setEnabled(false);
    Button5->setEnabled(false);
    auto* box = new QVBoxLayout(this);
    box->addWidget(tabs, 1);
    box->addLayout(ui::buttonRow({Button3, Button5, Button1}));

    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    // Choosing an item in the box queries at once, as does Enter in the box or in the end date.
    connect(ComboBox1, &QComboBox::activated, this, ui::handler([this] { Button2Click(); }));
    ui::onEnter(ComboBox1, [this] { Button2Click(); });
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { Button2Click(); });
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });
    ui::onClick(Button3, [this] {
        // 查阅凭证 does nothing until a 查询 has enabled the grid.
        if (DBGrid1->isEnabled())
            DBGrid1DblClick();
    });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button1, [this] { close(); });
    resize(900, 520);
}

void Tcwmingxizhang_w::FormShow()
{
    // The leaf table is rebuilt before listing, so accounts added or split since the last showing
    // appear in the box.
    ledger::rebuildLeafTable();
    listAccounts();
}

void Tcwmingxizhang_w::listAccounts()
{
    nameCode->narrowToLeaves(Edit1->text());
    nameCode->refill();
}

void Tcwmingxizhang_w::Button2Click()
{
    // Dates out of order stop here, before anything is enabled.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    DBGrid1->setEnabled(true);
    Button3->setEnabled(true);
    Button5->setEnabled(true);
    const QString box = ComboBox1->currentText().trimmed();
    if (box.isEmpty()) {
        ui::messages().error(QStringLiteral("请选择科目。"));
        DBGrid1->close();
        ComboBox1->setFocus();
        return;
    }
    // The account chosen, or named by the text: its code ("1002001 工行", "工行[1002001]" give
    // 1002001), else a whole name of one leaf; a text naming no leaf of the list is read over the
    // whole chart (a parent, a leaf under another prefix).
    QStringList codes = nameCode->codes();
    // Example: with the prefix 1001, typing 1002001 gives no code from the narrowed box but one
    // from the whole chart.
    if (codes.isEmpty())
        codes = ledger::accountsNamedBy(box);
    // The checks run in order. No code, or one code of no account, is refused first. Several codes
    // come next, as when two accounts share the typed name. A parent is checked last.
    const QString refusal = codes.isEmpty() || (codes.size() == 1 && !ledger::findAccount(codes.first()))
                                ? QStringLiteral("科目不存在。")
                            : codes.size() > 1                    ? QStringLiteral("有多个科目叫这个名称,请输入科目代码。")
                            // Lines are booked to leaves only; a parent shows the lines and
                            // opening it held before its sub-accounts came, which stay its own.
                            : ledger::hasChildren(codes.first()) && !ledger::hasOwnAmounts(codes.first())
                                ? QStringLiteral("只能选择末级科目。")
                                : QString();
    if (!refusal.isEmpty()) {
        ui::messages().error(refusal);
        DBGrid1->close();
        ComboBox1->setFocus();
        return;
    }
    const QString code = codes.first();
    // The engine builds into its own table, and table_ is read from it after the build. Ordering
    // by ID keeps the opening, the lines and the month rows in the order the engine gave them.
    ledger::balances::buildDetailLedger(code, DateTimePicker1->date(), DateTimePicker2->date());
    heading_ = report::Heading::of(DateTimePicker1, DateTimePicker2);
    table_ = ledger::balances::detailLedgerTable();
    // The layout is set only here, so a change of 显示方式 takes effect at the next 查询.
    layoutGrid();
    DBGrid1->open(QStringLiteral("select * from %1 order by ID").arg(table_));
}

void Tcwmingxizhang_w::startAfresh()
{
    DBGrid1->close();
    DBGrid1->setEnabled(false);
    Button3->setEnabled(false);
    Button5->setEnabled(false);
    // With table_ empty, 打印 returns at once until a new ledger is built.
    table_.clear();
}

void Tcwmingxizhang_w::layoutGrid()
{
    DBGrid1->clearLayout();
    const auto col = [this](int i, const QString& title, int width) {
        return DBGrid1->column(i).title(title).width(width).titleCentered();
    };
    // The code and name columns stay hidden, because the print puts the account in its heading
    // instead.
    col(0, QStringLiteral("科目代码"), 63).hide();
    col(1, QStringLiteral("科目名称"), 63).hide();
    col(2, QStringLiteral("日期"), 63);
    col(3, QStringLiteral("凭证号"), 41);
    col(4, QStringLiteral("凭证字"), 41);
    col(5, QStringLiteral("摘要"), 221);
    col(6, QString(), 40).hide();
    col(13, QStringLiteral("方向"), 32);
    col(14, QStringLiteral("余额"), 82).format(QStringLiteral("0.00"));
    for (int i = 15; i <= 17; ++i)
        DBGrid1->column(i).hide();
    const Settings& s = appSettings();
    // Only 数量金额式 shows quantity and price. 三栏式 and the blank third choice both take the else
    // branch and show only the amount columns 9 and 12.
    if (ComboBox4->currentText() == QStringLiteral("数量金额式")) {
        col(7, QStringLiteral("借方|数量"), 76).format(s.quantityFormat.trimmed());
        col(8, QStringLiteral("借方|单价"), 76).format(s.priceFormat.trimmed());
        col(9, QStringLiteral("借方|金额"), 80).format(QStringLiteral("0.00"));
        col(10, QStringLiteral("贷方|数量"), 76).format(s.quantityFormat.trimmed());
        col(11, QStringLiteral("贷方|单价"), 76).format(s.priceFormat.trimmed());
        col(12, QStringLiteral("贷方|金额"), 80).format(QStringLiteral("0.00"));
    } else {
        for (int i : {7, 8, 10, 11})
            DBGrid1->column(i).hide();
        col(9, QStringLiteral("借方金额"), 80).format(QStringLiteral("0.00"));
        col(12, QStringLiteral("贷方金额"), 80).format(QStringLiteral("0.00"));
    }
}

void Tcwmingxizhang_w::Button4Click()
{
    // This is the name the picker entry above is registered under, so the pick comes back to this
    // form.
    caller_form_name = QStringLiteral("cwmingxizhang_w");
    ui::showModal(*kemufind1_w);
}

void Tcwmingxizhang_w::DBGrid1DblClick()
{
    // Only a line row has a voucher: the opening, the sums and the separators have none.
    if (DBGrid1->currentRow() < 0 || DBGrid1->field(QStringLiteral("ID_frompingzhenku")).isNull())
        return;
    // The voucher is found by the date, number and word the line row stored.
    pingzhenIngl_w->openForLedger(DBGrid1->field(QStringLiteral("fsdate")).trimmed(),
                                  DBGrid1->field(QStringLiteral("pingzhenbianhao")).asInteger(),
                                  DBGrid1->field(QStringLiteral("pingzhenzihao")).trimmed());
    ui::showModal(*pingzhenIngl_w);
}

void Tcwmingxizhang_w::Button5Click()
{
    if (table_.isEmpty() || DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The account and the period of the ledger built, the account under its name of now.
    const QString code = DBGrid1->value(0, QStringLiteral("kemudm")).toString().trimmed();
    const std::optional<ledger::Account> account = ledger::findAccount(code);
    bb_cwmingxizhang_w->rq->text = QStringLiteral("科目: ") + code + QLatin1Char(' ') + (account ? account->name : QString()) +
                                   QStringLiteral("  ") + heading_.period();
    bb_cwmingxizhang_w->openAndPreview(QStringLiteral("正在准备打印,请稍候..."),
                                       QStringLiteral("select * from %1 order by ID").arg(table_));
}
