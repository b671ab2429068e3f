/*
 * Shows the general ledger balance table. 查询, Enter in the code box or a click on any level button
 * has the balance engine compute the chosen set's accounts for the two dates. The grid then lists
 * the engine's result table, filtered by the box. find records the box text, the table and the
 * period it used, and listSql reads those instead of the widgets, so the grid and the print show
 * the same rows even after the box is edited. From a 明细 row, 账簿明细账 or a double click opens the
 * detail ledger form for that account and period.
 */
#include "ledger/cwzzandyueb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/messages.h"
#include "ledger/accountsets.h"
#include "ledger/balances.h"
#include "ledger/bb_cwzzandyuebiao.h"
#include "ledger/chart.h"
#include "ledger/cwmingxizhang.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcwzzandyueb_w, cwzzandyueb_w)

MENU_ACTION("总账余额表")
{
    if (!ledger::requireChosenSet())
        return;
    ui::showModal(*cwzzandyueb_w);
}

namespace bal = ledger::balances;

Tcwzzandyueb_w::Tcwzzandyueb_w() : ui::Form(QStringLiteral("cwzzandyueb_w"), QStringLiteral("总账余额表"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("总账余额表"));

    using K = ui::FieldKind;
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(K::Date, QStringLiteral("DateTimePicker1"), {}, page));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(K::Date, QStringLiteral("DateTimePicker2"), {}, page));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), page);
    Edit1->setFixedWidth(90);
    RadioButton3 = new QRadioButton(QStringLiteral("一级"), page);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setChecked(true);
    RadioButton4 = new QRadioButton(QStringLiteral("明细"), page);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton1 = new QRadioButton(QStringLiteral("全部"), page);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), page);
    auto* filter = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ui::label(QStringLiteral("起始"), page), DateTimePicker1,
                                                       ui::label(QStringLiteral("终止"), page), DateTimePicker2,
                                                       ui::label(QStringLiteral("科目代码"), page), Edit1, RadioButton3,
                                                       RadioButton4, RadioButton1, Button2})
        filter->addWidget(w);
    filter->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), page);
    DBGrid1->setRowSelect(true);
    DBGrid1->setFrozenColumns(2);
    DBGrid1->column(0).title(QStringLiteral("编码")).width(58);
    DBGrid1->column(1).title(QStringLiteral("名称")).width(158).titleCentered();
    const QStringList titles{QStringLiteral("期初余额|借方"), QStringLiteral("期初余额|贷方"), QStringLiteral("本期发生|借方"),
                             QStringLiteral("本期发生|贷方"), QStringLiteral("期末余额|借方"), QStringLiteral("期末余额|贷方"),
                             QStringLiteral("累计发生|借方"), QStringLiteral("累计发生|贷方")};
    for (int i = 0; i < titles.size(); ++i)
        DBGrid1->column(2 + i).title(titles[i]).width(76).format(QStringLiteral("0.00")).titleCentered().footerSum(
            QStringLiteral("0.00"));
    for (int i = 10; i <= 12; ++i)
        DBGrid1->column(i).hide();
    DBGrid1->setEnabled(false);

    auto* pageBox = new QVBoxLayout(page);
    pageBox->addLayout(filter);
    pageBox->addWidget(DBGrid1, 1);

    Button5 = ui::button(QStringLiteral("账簿明细账(&R)"), QStringLiteral("Button5"), this);
    ui::gateLike(Button5, QStringLiteral("科目明细账"));
    Button6 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button6"), this);
    Button1 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button1"), this);
    Button5->setEnabled(false);
    Button6->setEnabled(false);
    auto* box = new QVBoxLayout(this);
    box->addWidget(tabs, 1);
    box->addLayout(ui::buttonRow({Button5, Button6, Button1}));

    ui::onClick(Button2, [this] { find(); });
    ui::onEnter(Edit1, [this] { find(); });
    // A level button reruns the computation at once, since 一级 changes what the engine builds.
    for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton1})
        ui::onClick(r, [this] { find(); });
    // A double click goes through Button5, so it meets the same 明细 check.
    DBGrid1->setDoubleClickHandler([this] { Button5->click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button1, [this] { close(); });
    resize(900, 520);
}

void Tcwzzandyueb_w::find()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    DBGrid1->setEnabled(true);
    Button5->setEnabled(true);
    Button6->setEnabled(true);
    // 一级 rolls every account up into its first-level account; 明细 and 全部 list each account.
    bal::buildGeneralLedger({DateTimePicker1->date(), DateTimePicker2->date(),
                             RadioButton3->isChecked() ? bal::kFirstLevel : 0});
    // The filter text is fixed here. Editing Edit1 later changes neither the grid nor the print
    // until the next find.
    prefix_ = Edit1->text().trimmed();
    table_ = bal::generalLedgerTable();
    heading_ = report::Heading::of(DateTimePicker1, DateTimePicker2);
    db::Params params;
    const QString sql = listSql(params);
    DBGrid1->open(sql, params);
}

QString Tcwzzandyueb_w::listSql(db::Params& params) const
{
    // The account box reads as every account box does: a code typed in any digits, an account
    // text, or a part of a name.
    return QStringLiteral("select * from ") + table_ +
           ledger::searchCondition(prefix_, params, QStringLiteral("kemudm")) + QStringLiteral(" order by kemudm");
}

void Tcwzzandyueb_w::startAfresh()
{
    DBGrid1->close();
    DBGrid1->setEnabled(false);
    Button5->setEnabled(false);
    Button6->setEnabled(false);
    // With table_ empty, 打印 returns at once until the next find.
    prefix_.clear();
    table_.clear();
}

void Tcwzzandyueb_w::Button5Click()
{
    // Rows of 一级 and 全部 are refused here, before any row is read.
    if (!RadioButton4->isChecked()) {
        ui::messages().error(QStringLiteral("只能在明细状态查询。"));
        return;
    }
    if (DBGrid1->currentRow() < 0)
        return;
    // The dates and the row's account are copied into the detail ledger form, and its query runs
    // before the form shows, so it opens already built for the row. A parent row with no own
    // amounts is refused there with 只能选择末级科目.
    cwmingxizhang_w->DateTimePicker1->setDate(DateTimePicker1->date());
    cwmingxizhang_w->DateTimePicker2->setDate(DateTimePicker2->date());
    cwmingxizhang_w->nameCode->load(DBGrid1->field(QStringLiteral("kemudm")).trimmed(),
                                    DBGrid1->field(QStringLiteral("name")).trimmed());
    cwmingxizhang_w->Button2Click();
    ui::showModal(*cwmingxizhang_w);
}

void Tcwzzandyueb_w::Button6Click()
{
    if (table_.isEmpty() || DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The rows and the period of the last computation.
    bb_cwzzandyuebiao_w->rq->text = heading_.period();
    db::Params params;
    const QString sql = listSql(params);
    bb_cwzzandyuebiao_w->openAndPreview(QStringLiteral("正在准备打印,请稍候..."), sql, params);
}
