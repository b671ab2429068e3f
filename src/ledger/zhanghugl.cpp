/*
 * Manages the finance accounts of the chosen account set in one grid, plus a hidden query bar for
 * account movements. Showing the form runs Button1Click, which lays out the account columns and
 * reads tab_zhanghuku ordered by bianma. Adding and editing fill the Tzhanghugl_lr_w dialog, show
 * it modally, then reload the grid. appendsave and editsave turn the dialog's fields into a
 * bankledger::AccountInput and store it. Deleting, printing, refreshing balances and pushing
 * accounts to the chart all go through bankledger calls. A double click either hands the row to a
 * waiting picker set up by pickFor or edits the row.
 */
#include "ledger/zhanghugl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "ledger/accountsets.h"
#include "ledger/bankledger.h"
#include "ledger/bb_chunazhanghuyuebiao.h"
#include "ledger/kemugl.h"
#include "ledger/zhanghugl_lr.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/loadedrecord.h"
#include "ui/fields.h"
#include "ui/widgets.h"

REGISTER_FORM(Tzhanghugl_w, zhanghugl_w)

MENU_ACTION("帐户管理")
{
    // The form opens only when ledger::requireChosenSet returns true; otherwise nothing is shown.
    if (ledger::requireChosenSet())
        ui::showModal(*zhanghugl_w);
}

namespace {

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

QWidget* panel(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    // Both query panels share this fixed width, so swapping Panel_date and Panel_lslb in the same
    // bar slot leaves the buttons after them in place.
    w->setFixedWidth(303);
    (new QHBoxLayout(w))->setContentsMargins(0, 0, 0, 0);
    return w;
}

}  // namespace

Tzhanghugl_w::Tzhanghugl_w() : ui::Form(QStringLiteral("zhanghugl_w"), QStringLiteral("帐户管理"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* kinds = new QGroupBox(this);
    RadioButton4 = radio(QStringLiteral("银行存款"), QStringLiteral("RadioButton4"), kinds);
    RadioButton5 = radio(QStringLiteral("现金"), QStringLiteral("RadioButton5"), kinds);
    RadioButton4->setChecked(true);
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->addWidget(RadioButton4);
    kindRow->addWidget(RadioButton5);
    Button4 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button4"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button2 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button2"), this);
    Button5 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button5"), this);
    Button8 = ui::button(QStringLiteral("刷新银行存款明细科目"), QStringLiteral("Button8"), this);
    Button8->setVisible(false);
    Button9 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button9"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });

    // The query bar of the movements, on a page control that is not shown.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget(PageControl1);
    PageControl1->addTab(page, QString());
    Button1 = ui::button(QStringLiteral("自定义查询"), QStringLiteral("Button1"), page);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), page);
    ComboBox1->addItems({QStringLiteral("起止日期"), QStringLiteral("流水记录类型")});
    ComboBox1->setEditText(QStringLiteral("起止日期"));
    Panel_date = panel(QStringLiteral("Panel_date"), page);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, Panel_date));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, Panel_date));
    for (QWidget* w : std::initializer_list<QWidget*>{ui::label(QStringLiteral("起始日期"), Panel_date), DateTimePicker1,
                                                      ui::label(QStringLiteral("终止日期"), Panel_date), DateTimePicker2})
        Panel_date->layout()->addWidget(w);
    Panel_lslb = panel(QStringLiteral("Panel_lslb"), page);
    RadioButton1 = radio(QStringLiteral("任意"), QStringLiteral("RadioButton1"), Panel_lslb);
    RadioButton2 = radio(QStringLiteral("付款记录"), QStringLiteral("RadioButton2"), Panel_lslb);
    RadioButton3 = radio(QStringLiteral("收入记录"), QStringLiteral("RadioButton3"), Panel_lslb);
    RadioButton1->setChecked(true);
    for (QWidget* w : {RadioButton1, RadioButton2, RadioButton3})
        Panel_lslb->layout()->addWidget(w);
    Panel_lslb->setVisible(false);
    Button6 = ui::button(QStringLiteral("刷新帐户余额"), QStringLiteral("Button6"), page);
    Button7 = ui::button(QStringLiteral("显示流水收支记录"), QStringLiteral("Button7"), page);
    Button11 = ui::button(QStringLiteral("打印"), QStringLiteral("Button11"), page);
    Button11->setVisible(false);
    auto* bar = new QHBoxLayout(page);
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, ComboBox1, Panel_date, Panel_lslb, Button6, Button7, Button11})
        bar->addWidget(w);
    PageControl1->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(kinds);
    for (QWidget* b : {Button4, Button3, Button2, Button5, Button8})
        top->addWidget(b);
    top->addStretch();
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(PageControl1);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button9}));

    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button8, [this] { Button8Click(); });
    ui::onClick(Button11, [this] { Button11Click(); });
    ui::onClick(Button9, [this] { close(); });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, ui::handler([this] { ComboBox1Click(); }));
    resize(560, 360);
}

void Tzhanghugl_w::FormShow() { Button1Click(); }

void Tzhanghugl_w::layoutAccounts()
{
    DBGrid1->clearLayout();
    const QList<std::pair<QString, int>> shown = {{QStringLiteral("编码"), 52}, {QStringLiteral("开户行"), 120},
                                                  {QStringLiteral("帐号"), 155}, {QStringLiteral("方向"), 30},
                                                  {QStringLiteral("余额"), 92}};
    for (int i = 0; i < shown.size(); ++i)
        DBGrid1->column(i).title(shown[i].first).width(shown[i].second).titleCentered();
    // Columns 5 to 9 are hidden, so only the first five columns of the table show.
    DBGrid1->column(5).titleCentered();
    for (int i = 5; i < 10; ++i)
        DBGrid1->column(i).hide();
    DBGrid1->column(1).footerText(QStringLiteral("余额合计:"));
    // The balance column shows two decimals and its footer sums all rows, with column 1's footer
    // as the label. For example, balances 100.5 and 20 give a footer of 120.50.
    DBGrid1->column(4).format(QStringLiteral("0.00")).footerSum(QStringLiteral("0.00"));
}

void Tzhanghugl_w::Button1Click()
{
    layoutAccounts();
    // checkIdentifier is applied to the table name before splicing it in, because an identifier
    // cannot be passed as a bound parameter.
    DBGrid1->open(QStringLiteral("select * from %1 order by bianma").arg(db::checkIdentifier(tab_zhanghuku)));
}

void Tzhanghugl_w::Button4Click()
{
    zhanghugl_lr_w->prepareAdd();
    ui::showModal(*zhanghugl_lr_w);
    // The grid reloads whether the dialog saved or was cancelled.
    Button1Click();
}

void Tzhanghugl_w::Button3Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    Tzhanghugl_lr_w& d = *zhanghugl_lr_w;
    // Direction 借 checks RadioButton3 and anything else checks RadioButton4. This is the same
    // mapping appendsave and editsave read back through RadioButton3.
    const bool debit = DBGrid1->field(QStringLiteral("fangxiang")).trimmed() == QStringLiteral("借");
    (debit ? d.RadioButton3 : d.RadioButton4)->setChecked(true);
    d.Edit4->setText(DBGrid1->field(QStringLiteral("bianma")).asString());
    d.ComboBox1->setEditText(DBGrid1->field(QStringLiteral("kaihuhang")).trimmed());
    d.Edit1->setText(DBGrid1->field(QStringLiteral("zhanghao")).trimmed());
    // The 'g' format with 15 significant digits drops trailing zeros, so a stored 1200.50 shows as
    // "1200.5".
    d.Edit2->setText(QString::number(DBGrid1->field(QStringLiteral("jine")).asFloat(), 'g', 15));
    // Only the first ten characters are parsed as yyyy-MM-dd, so any time part is dropped. Text in
    // another shape gives an invalid QDate.
    d.DateTimePicker1->setDate(QDate::fromString(DBGrid1->field(QStringLiteral("jzdate")).asString().left(10), QStringLiteral("yyyy-MM-dd")));
    d.Button1->setText(QStringLiteral("修改后保存(&S)"));
    const QVariant code = DBGrid1->field(QStringLiteral("bianma")).variant();
    // The row is loaded by bianma before the dialog opens, so its save writes to this row. After
    // closing, the grid reopens and locate puts the cursor back on the same code.
    d.loaded->load(tab_zhanghuku, QStringLiteral("bianma"), code);
    ui::showModal(d);
    Button1Click();
    DBGrid1->locate(QStringLiteral("bianma"), code);
}

bool Tzhanghugl_w::appendsave()
{
    const Tzhanghugl_lr_w& d = *zhanghugl_lr_w;
    bankledger::AccountInput a{d.Edit4->text(), d.ComboBox1->currentText(), d.Edit1->text(), d.RadioButton3->isChecked(),
                               d.Edit2->text(), d.DateTimePicker1->date()};
    // An empty refusal means the account was stored. A non-empty one is shown as a warning, and
    // false is returned without reloading the grid.
    const QString refusal = bankledger::addAccount(a);
    if (!refusal.isEmpty()) {
        ui::messages().warning(refusal);
        return false;
    }
    Button1Click();
    // locate uses the trimmed code as an integer, so " 0012" finds bianma 12. A non-numeric code
    // becomes 0.
    DBGrid1->locate(QStringLiteral("bianma"), a.code.trimmed().toLongLong());
    return true;
}

bool Tzhanghugl_w::editsave(qint64 code)
{
    const Tzhanghugl_lr_w& d = *zhanghugl_lr_w;
    // The code is the key passed in, not Edit4, so an edit cannot change an account's code. The
    // other fields come from the dialog, as in appendsave.
    return bankledger::updateAccount({QString::number(code), d.ComboBox1->currentText(), d.Edit1->text(), d.RadioButton3->isChecked(),
                                      d.Edit2->text(), d.DateTimePicker1->date()});
}

void Tzhanghugl_w::Button2Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    const qint64 code = DBGrid1->field(QStringLiteral("bianma")).asInteger();
    // A non-empty refusal stops the delete before the confirmation question is asked.
    if (const QString why = bankledger::accountRemovalRefusal(code); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？"), QStringLiteral("删除")))
        return;
    bankledger::removeAccount(code);
    Button1Click();
    ui::messages().info(QStringLiteral("记录已删除。"));
}

void Tzhanghugl_w::Button5Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    // The report's date line comes from the current row's jzdate (its first ten characters), while
    // the report itself lists every account ordered by bianma.
    bb_chunazhanghuyuebiao_w->rq->text = QStringLiteral("日期:") + DBGrid1->field(QStringLiteral("jzdate")).asString().left(10);
    bb_chunazhanghuyuebiao_w->open(QStringLiteral("select * from %1 order by bianma").arg(db::checkIdentifier(tab_zhanghuku)));
    bb_chunazhanghuyuebiao_w->preview();
}

void Tzhanghugl_w::pickFor(const QString& key)
{
    pickingFor_ = key;
    // The guard's destructor clears pickingFor_ however pickFor leaves, even through an exception
    // from picker::show. A later double click outside picking then goes to editing.
    struct Done {
        QString& key;
        ~Done() { key.clear(); }
    } done{pickingFor_};
    picker::show(*this, key);
}

void Tzhanghugl_w::DBGrid1DblClick()
{
    if (DBGrid1->isEmpty())
        return;
    // Only while it was opened as the picker of its caller does a double click hand the row over.
    if (!pickingFor_.isEmpty() && picker::run(QStringLiteral("zhanghugl_w"), pickingFor_)) {
        close();
        return;
    }
    Button3->click();  // edits as 修改 does, when 修改 may
}

void Tzhanghugl_w::ComboBox1Click()
{
    const bool dates = ComboBox1->currentText().trimmed() == QStringLiteral("起止日期");
    const bool kinds = ComboBox1->currentText().trimmed() == QStringLiteral("流水记录类型");
    // Text that matches neither choice, as typed into the combo, leaves both panels as they are.
    if (!dates && !kinds)
        return;
    Panel_date->setVisible(dates);
    Panel_lslb->setVisible(kinds);
}

void Tzhanghugl_w::Button6Click()
{
    bankledger::refreshBalances();
    Button1Click();
}

void Tzhanghugl_w::Button7Click()
{
    // The movement query runs only when periodInOrder accepts the two dates. Balances are
    // refreshed and the account grid reloaded before the movements replace it.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    Button6Click();
    const QString kind = RadioButton2->isChecked() ? QStringLiteral("付款记录")
                         : RadioButton3->isChecked() ? QStringLiteral("收入记录")
                                                     : QStringLiteral("任意");
    const bankledger::MovementWhere w = bankledger::movementWhere(DateTimePicker1->date(), DateTimePicker2->date(), kind);
    // The where clause and its parameters are kept so that Button11Click prints the same rows that
    // were last shown.
    movementWhere_ = w.where;
    movementParams_ = w.params;
    DBGrid1->clearLayout();
    const QStringList titles = {QStringLiteral("帐户名称"), QStringLiteral("流水日期"), QStringLiteral("发生金额"), QStringLiteral("往来单位")};
    for (int i = 0; i < titles.size(); ++i)
        DBGrid1->column(i).title(titles[i]).titleCentered();
    DBGrid1->column(2).format(QStringLiteral("0.00"));
    DBGrid1->column(4).hide();
    DBGrid1->column(5).hide();
    DBGrid1->open(QStringLiteral("select * from zhanghufsmingxiku") + w.where + QStringLiteral(" order by fsdate"), w.params);
}

void Tzhanghugl_w::Button11Click()
{
    bb_liushuiszjlb_w->open(QStringLiteral("select * from zhanghufsmingxiku") + movementWhere_ + QStringLiteral(" order by fsdate"),
                            movementParams_);
    bb_liushuiszjlb_w->preview();
}

void Tzhanghugl_w::Button8Click()
{
    // With no accounts, nothing is pushed. Otherwise pushToChart runs and all five kemugl trees
    // are refreshed, so the chart form shows the new accounts.
    if (db::scalar(QStringLiteral("select count(*) from ") + db::checkIdentifier(tab_zhanghuku)).toLongLong() == 0)
        return;
    bankledger::pushToChart();
    kemugl_w->tree_zcl_Refresh();
    kemugl_w->tree_fzl_Refresh();
    kemugl_w->tree_syzqyl_Refresh();
    kemugl_w->tree_cbl_Refresh();
    kemugl_w->tree_syl_Refresh();
}
