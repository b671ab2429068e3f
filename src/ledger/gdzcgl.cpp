/*
 * Lists the fixed-asset cards in a grid and opens the card editor gdzcgl_lr_w as a modal dialog to
 * add or change a card. It also deletes the current card after the user confirms. find() reloads
 * the whole grid from the SQL and parameters that bankledger::cardList() returns, and each editor
 * session is followed by another find(). Before showing the editor, the add and change paths set
 * its save button caption, because the editor reads that caption to decide whether to insert or
 * update. ComboBox5 picks the search field, and ComboBox5Click decides which input of the search
 * row is visible.
 */
#include "ledger/gdzcgl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "ledger/accountsets.h"
#include "ledger/bankledger.h"
#include "ledger/gdzcgl_lr.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/widgets.h"

// The menu action below and the editor's save both reach this form through gdzcgl_w.
REGISTER_FORM(Tgdzcgl_w, gdzcgl_w)

MENU_ACTION("固定资产")
{
    // The form opens only when ledger::requireChosenSet() returns true.
    if (ledger::requireChosenSet())
        ui::showModal(*gdzcgl_w);
}

namespace {

// Each entry i gives the title and width of grid column i, for columns 0 to 39. Every title is
// centred by the loop in the constructor.
const std::pair<const char*, int> kColumns[40] = {
    {"固定资产编号", 78},   {"固定资产名称", 113}, {"型号", 76},           {"规格", 76},           {"入帐日期", 63},
    {"预计使用月份", 78},   {"预计工作总量", 78},  {"原值", 60},           {"残值率(%)", 60},      {"是否清理", 60},
    {"增加方式", 63},       {"使用状况", 63},      {"固定资产类别", 78},   {"折旧方法", 63},       {"资产卡片编号", 78},
    {"存放位置", 88},       {"已计提月份", 68},    {"已计提工作量", 78},   {"工作量单位", 60},     {"累计折旧", 68},
    {"预计净残值", 68},     {"月折旧额", 63},      {"月折旧率", 63},       {"按原值或净值折旧", 103}, {"产地", 88},
    {"供应商", 118},        {"制造商", 118},       {"固定资产科目", 88},   {"累计折旧科目", 88},   {"年初原值", 68},
    {"本年原值增加", 78},   {"本年原值减少", 78},  {"期初原值", 68},       {"年初累计折旧", 78},   {"本年累计折旧增加", 99},
    {"本年累计折旧减少", 99}, {"期初累计折旧", 88}, {"本年计提折旧", 88},  {"使用部门", 88},       {"对应折旧科目", 88}};

}  // namespace

Tgdzcgl_w::Tgdzcgl_w() : ui::Form(QStringLiteral("gdzcgl_w"), QStringLiteral("固定资产"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("固定资产"));
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), page);
    // The last item is a single space. ComboBox5Click trims it to an empty string, which matches
    // no branch, so choosing it hides every search input.
    ComboBox5->addItems({QStringLiteral("固定资产编号"), QStringLiteral("固定资产名称"), QStringLiteral("型号"), QStringLiteral("规格"),
                         QStringLiteral("入帐日期"), QStringLiteral("预计使用月份"), QStringLiteral("预计工作总量"), QStringLiteral("原值"),
                         QStringLiteral("残值率"), QStringLiteral("固定资产类别"), QStringLiteral("增加方式"), QStringLiteral("使用状况"),
                         QStringLiteral("折旧方法"), QStringLiteral("是否清理"), QStringLiteral(" ")});
    // With no field chosen, the starting layout is Label1 and Edit1 visible, with ComboBox1 and
    // the date panel hidden. The change handler is connected further down, so it does not run
    // here.
    ComboBox5->setCurrentIndex(-1);
    Label1 = ui::label(QStringLiteral("固定资产名称"), page, QStringLiteral("Label1"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), page);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), page);
    ComboBox1->setVisible(false);
    Panel_date = new QWidget(page);
    Panel_date->setObjectName(QStringLiteral("Panel_date"));
    Panel_date->setFixedWidth(257);
    // The cast relies on a Date field from FieldPanel::make being a QDateEdit.
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, Panel_date));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, Panel_date));
    auto* dates = new QHBoxLayout(Panel_date);
    dates->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{ui::label(QStringLiteral("起始"), Panel_date), DateTimePicker1,
                                                      ui::label(QStringLiteral("终止"), Panel_date), DateTimePicker2})
        dates->addWidget(w);
    Panel_date->setVisible(false);
    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), page);
    auto* search = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ui::label(QStringLiteral("搜索字段"), page), ComboBox5, Label1, Edit1, ComboBox1,
                                                      Panel_date, Button1})
        search->addWidget(w);
    search->addStretch();
    Button12 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button12"), page);
    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), page);
    Button3 = ui::button(QStringLiteral("修改(&X)"), QStringLiteral("Button3"), page);
    Button6 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button6"), page);
    Button4 = ui::button(QStringLiteral("减少(&U)"), QStringLiteral("Button4"), page);
    Button5 = ui::button(QStringLiteral("变动(&N)"), QStringLiteral("Button5"), page);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {Button12, Button2, Button3, Button6, Button4, Button5})
        buttons->addWidget(w);
    buttons->addStretch();
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), page);
    DBGrid1->setRowSelect(true);
    // The first four columns (number, name, model, spec) stay frozen while the grid scrolls
    // sideways.
    DBGrid1->setFrozenColumns(4);
    for (int i = 0; i < 40; ++i)
        DBGrid1->column(i).title(QString::fromUtf8(kColumns[i].first)).width(kColumns[i].second).titleCentered();
    // Column 40 comes after the 40 titled columns and is kept hidden.
    DBGrid1->column(40).hide();
    // A double click behaves exactly like the 修改 button.
    DBGrid1->setDoubleClickHandler([this] { Button3Click(); });
    auto* pageBox = new QVBoxLayout(page);
    pageBox->addLayout(search);
    pageBox->addLayout(buttons);
    pageBox->addWidget(DBGrid1, 1);
    Button8 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button8"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(pages, 1);
    box->addLayout(ui::buttonRow({Button8}));
    // Any change of ComboBox5's text reruns ComboBox5Click. FormShow blocks this signal while it
    // resets the box.
    connect(ComboBox5, &QComboBox::currentTextChanged, this, ui::handler([this] { ComboBox5Click(); }));
    // Button6, Button4 and Button5 get no handler here.
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button12, [this] { Button12Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button8, [this] { close(); });
    resize(900, 520);
}

// Resets the search row each time the form is shown, then reloads every card.
void Tgdzcgl_w::FormShow()
{
    {
        // The blocker stops ComboBox5Click from running while the chooser is cleared. The inputs
        // therefore keep the visibility they already had, and only the label text and the edit are
        // reset below.
        const QSignalBlocker quiet(ComboBox5);
        ComboBox5->setCurrentIndex(-1);
        ComboBox5->setEditText(QString());
    }
    Edit1->clear();
    Label1->setText(QStringLiteral("固定资产名称"));
    find();
}

void Tgdzcgl_w::find()
{
    // cardList() provides both the query text and its bound parameters. The grid runs them as
    // given.
    const bankledger::CardList list = bankledger::cardList();
    DBGrid1->open(list.sql, list.params);
}

void Tgdzcgl_w::ComboBox5Click()
{
    // The trimmed text selects the branch, while the label shows the untrimmed text.
    const QString field = ComboBox5->currentText().trimmed();
    Label1->setText(ComboBox5->currentText());
    // All four inputs are hidden first, so each branch shows only its own. For example, choosing
    // "是否清理" matches no branch and leaves all four hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, ComboBox1, Label1, Panel_date})
        w->setVisible(false);
    static const QStringList typed = {QStringLiteral("固定资产编号"), QStringLiteral("固定资产名称"), QStringLiteral("型号"),
                                      QStringLiteral("规格"), QStringLiteral("预计使用月份"), QStringLiteral("预计工作总量"),
                                      QStringLiteral("原值"), QStringLiteral("残值率")};
    if (typed.contains(field)) {
        Label1->setVisible(true);
        Edit1->setVisible(true);
    } else if (field == QStringLiteral("入帐日期")) {
        Panel_date->setVisible(true);
    } else if (field == QStringLiteral("固定资产类别") || field == QStringLiteral("增加方式") || field == QStringLiteral("使用状况") ||
               field == QStringLiteral("折旧方法")) {
        Label1->setVisible(true);
        ComboBox1->setVisible(true);
        // Three of the lists are read from lookup tables. The five depreciation method names are
        // fixed here.
        QStringList items;
        if (field == QStringLiteral("增加方式"))
            items = bankledger::lookupNames(QStringLiteral("gdzczjfsku"));
        else if (field == QStringLiteral("使用状况"))
            items = bankledger::lookupNames(QStringLiteral("gdzcsyzkku"));
        else if (field == QStringLiteral("固定资产类别"))
            items = bankledger::lookupNames(QStringLiteral("gdzctypeku"));
        else
            items = {QStringLiteral("不提折旧"), QStringLiteral("平均年限法"), QStringLiteral("工作量法"), QStringLiteral("双倍余额递减法"),
                     QStringLiteral("年数总和法")};
        ComboBox1->clear();
        ComboBox1->addItems(items);
    }
}

qint64 Tgdzcgl_w::currentId() const
{
    // Returns -1 when the grid has no current row, otherwise the ID field of that row.
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("ID")).asInteger();
}

// The editor's clear() sets today's date, blanks every mapped field and starts a new record.
void Tgdzcgl_w::appendnull() { gdzcgl_lr_w->clear(); }

void Tgdzcgl_w::showRecordContent()
{
    // The table name passes through db::checkIdentifier before it goes into the SQL, and the id is
    // bound as a parameter.
    const db::ResultSet row =
        db::select(QStringLiteral("select * from %1 where ID=?").arg(db::checkIdentifier(tab_gdzcku)), {currentId()});
    // When no row has that ID, the editor keeps whatever it held before.
    if (!row.isEmpty())
        gdzcgl_lr_w->fill(row);
}

void Tgdzcgl_w::Button2Click()
{
    appendnull();
    // This caption must equal the string that Tgdzcgl_lr_w::adding() compares against; any other
    // caption puts the editor in change mode.
    gdzcgl_lr_w->Button1->setText(QStringLiteral("新增保存(&S)"));
    ui::showModal(*gdzcgl_lr_w);
    find();
}

void Tgdzcgl_w::Button3Click()
{
    // Does nothing when the grid is empty or has no current row.
    if (DBGrid1->isEmpty() || currentId() < 0)
        return;
    // The id is read before find() reloads the grid, so the edited card can be found again
    // afterwards.
    const qint64 id = currentId();
    showRecordContent();
    gdzcgl_lr_w->Button1->setText(QStringLiteral("修改后保存(&S)"));
    ui::showModal(*gdzcgl_lr_w);
    find();
    // Moves the selection back to the card that was edited.
    DBGrid1->locate(QStringLiteral("ID"), id);
}

void Tgdzcgl_w::Button12Click()
{
    if (DBGrid1->isEmpty() || currentId() < 0)
        return;
    // The id is captured before the question box is shown.
    const qint64 id = currentId();
    if (!ui::messages().question(QStringLiteral("你确定要删除这条记录吗？")))
        return;
    // The card is removed by its id, and the grid is reloaded to drop the deleted row.
    bankledger::removeCard(id);
    find();
    ui::messages().info(QStringLiteral("记录已删除。"));
}
