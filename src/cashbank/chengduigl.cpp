/*
 * Lists the events of the acceptance bill register from tab_chengduimingxizhangku, filtered by
 * period, kind, amount range, party and source in a floating panel. find is the query path run by
 * show, by both search buttons and by Enter in any filter field, and it hides the panel when done.
 * Adding and changing open the shared chengduigl_lr_w dialog, after setting its save button
 * caption, which that dialog reads as its mode. Each returns here to re-query. Deleting passes
 * through bills::removalRefusal and a confirmation. The ledger view and its print both build the
 * ledger for the panel's period with bills::buildLedger. The held-bills view is refilled by
 * bills::rebuildHeld before it is shown.
 */
#include "cashbank/chengduigl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "cashbank/billreports.h"
#include "cashbank/bills.h"
#include "cashbank/chengduigl_lr.h"
#include "ui/loadedrecord.h"
#include "cashbank/chengduihuipiaomingxibiao.h"
#include "cashbank/chengduishengyushow.h"
#include "cashbank/tiexianwindows.h"
#include "documents/documents.h"
#include "masterdata/danweiliebiao.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(Tchengduigl_w, chengduigl_w)

MENU_SHOWS("承兑汇票", chengduigl_w);

// The picker chooses the party of the filter.
PICKER_ENTRY(danweiliebiao_w, "chengduigl_w") { chengduigl_w->party->pick(danweiliebiao_w->chosenCode()); }

Tchengduigl_w::Tchengduigl_w() : ui::Form(QStringLiteral("chengduigl_w"), QStringLiteral("承兑汇票明细帐"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    Button4 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button4"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button2 = ui::button(QStringLiteral("删除"), QStringLiteral("Button2"), this);
    // The delete button stays hidden; deleting is still reachable through the grid's popup item
    // "N5".
    Button2->hide();
    Button1 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button1"), this);
    Button10 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button10"), this);
    Button7 = ui::button(QStringLiteral("过滤(&S)"), QStringLiteral("Button7"), this);
    Button9 = ui::button(QStringLiteral("剩余承兑查询"), QStringLiteral("Button9"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // The first three columns stay in view while scrolling sideways.
    DBGrid1->setFrozenColumns(3);
    DBGrid1->column(QStringLiteral("fsdate")).title(QStringLiteral("日期")).width(65).titleCentered();
    DBGrid1->column(QStringLiteral("state")).hide();
    DBGrid1->column(QStringLiteral("dw_name")).title(QStringLiteral("单位名称")).width(164).titleCentered();
    DBGrid1->column(QStringLiteral("chengduibm")).title(QStringLiteral("承兑号")).width(87).titleCentered();
    DBGrid1->column(QStringLiteral("jiefang")).title(QStringLiteral("借方")).width(78).titleCentered();
    DBGrid1->column(QStringLiteral("daifang")).title(QStringLiteral("贷方")).width(78).titleCentered();
    DBGrid1->column(QStringLiteral("dqdate")).title(QStringLiteral("到期日期")).width(63).titleCentered();
    DBGrid1->column(QStringLiteral("cpyinhang")).title(QStringLiteral("出票银行")).width(60).titleCentered();
    DBGrid1->column(QStringLiteral("wherefrom")).title(QStringLiteral("来源")).width(32);
    // Hidden columns are still loaded, so Button3Click and Button2Click can read the row's ID.
    for (const char* f : {"dw_bianma", "zhaiyao", "ID", "lsid"})
        DBGrid1->column(QString::fromLatin1(f)).hide();
    // Double-clicking a row does the same as the change button.
    DBGrid1->setDoubleClickHandler([this] { Button3Click(); });

    // The filter panel floats over the list.
    Panel_set = new QFrame(this);
    Panel_set->setObjectName(QStringLiteral("Panel_set"));
    Panel_set->setFrameShape(QFrame::Panel);
    Panel_set->setFrameShadow(QFrame::Raised);
    Panel_set->setAutoFillBackground(true);
    // FieldPanel builds one row per entry in this order, so "单位" is row 5. That is why Button8 is
    // placed at row 5, column 2, beside Edit1, and Button6 at row 7, below all the fields.
    ui::FieldPanel fields(Panel_set, {{QStringLiteral("起始"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1")},
                                      {QStringLiteral("终止"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2")},
                                      {QStringLiteral("类型"), ui::FieldKind::Combo, QStringLiteral("ComboBox1")},
                                      {QStringLiteral("金额"), ui::FieldKind::Text, QStringLiteral("Edit3")},
                                      {QStringLiteral("至"), ui::FieldKind::Text, QStringLiteral("Edit4")},
                                      {QStringLiteral("单位"), ui::FieldKind::Combo, QStringLiteral("Edit1")},
                                      {QStringLiteral("来源"), ui::FieldKind::Combo, QStringLiteral("ComboBox2")}});
    DateTimePicker1 = fields.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = fields.get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    ComboBox1 = fields.get<QComboBox>(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("收到"), QStringLiteral("付出"), QStringLiteral("贴现"), QStringLiteral("到期")});
    // Index -1 starts the kind filter with no kind chosen; the source combo below starts the same
    // way.
    ComboBox1->setCurrentIndex(-1);
    Edit3 = fields.get<QLineEdit>(QStringLiteral("Edit3"));
    Edit4 = fields.get<QLineEdit>(QStringLiteral("Edit4"));
    ui::acceptAmountsOnly(Edit3);
    ui::acceptAmountsOnly(Edit4);
    Edit1 = fields.get<QComboBox>(QStringLiteral("Edit1"));
    // Every party whose name of now contains the text typed, or the one picked.
    party = new ui::NameCode(Edit1, nullptr, ui::NameKind::Party, ui::Typed::Containing);
    ComboBox2 = fields.get<QComboBox>(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("公司内部"), QStringLiteral("外来单位")});
    ComboBox2->setCurrentIndex(-1);
    Button8 = ui::button(QStringLiteral("..."), QStringLiteral("Button8"), Panel_set);
    Button8->setToolTip(QStringLiteral("点击...生成客户下拉列表"));
    Button8->setFixedWidth(26);
    fields.layout()->addWidget(Button8, 5, 2);
    Button6 = ui::button(QStringLiteral("查询"), QStringLiteral("Button6"), Panel_set);
    fields.layout()->addWidget(Button6, 7, 1);
    Panel_set->setLayout(fields.layout());
    ui::makeFloating(Panel_set);
    Panel_set->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QList<std::pair<QString, QString>> items{
        {QStringLiteral("N1"), QStringLiteral("承兑汇票明细帐")}, {QStringLiteral("N5"), QStringLiteral("删除")}, {QStringLiteral("N2"), QStringLiteral("复位")}};
    for (const auto& [name, text] : items)
        PopupMenu1->addAction(text)->setObjectName(name);
    // The actions are taken by index in the order added: N1, N5, N2.
    const QList<QAction*> actions = PopupMenu1->actions();
    connect(actions[0], &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    // N5 calls Button2Click, so delete works from the popup although its button is hidden.
    connect(actions[1], &QAction::triggered, this, ui::handler([this] { Button2Click(); }));
    connect(actions[2], &QAction::triggered, this, ui::handler([this] { N2Click(); }));
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(p)); });

    auto* box = new QVBoxLayout(this);
    box->addLayout(ui::buttonRow({Button4, Button3, Button2, Button1, Button10, Button7}));
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button9, Button5}));

    // Typing a lower amount copies it into the upper bound. A single amount therefore searches
    // Edit3 to Edit3 unless Edit4 is edited afterwards to widen the range.
    connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit4->setText(Edit3->text().trimmed()); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button10, [this] { find(); });
    ui::onClick(Button6, [this] { find(); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button8, [this] { Button8Click(); });
    ui::onClick(Button9, [this] { Button9Click(); });
    ui::onClick(Button5, [this] { close(); });
    // Enter in any filter field runs the query, as Button6 does.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2, ComboBox1, ComboBox2, Edit1, Edit3, Edit4})
        ui::onEnter(w, [this] { find(); });
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    resize(760, 460);
}

void Tchengduigl_w::FormShow()
{
    caller_form_name2 = QStringLiteral("chengduigl_w");
    // The party list is refilled on each show before the first query.
    party->refill();
    find();
}

void Tchengduigl_w::find()
{
    // A period whose start is after its end leaves the grid and the panel as they were.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The two empty members are the party condition and its parameters, filled on the next line.
    // Empty combo texts are passed as they are.
    bills::Filter f{DateTimePicker1->date(), DateTimePicker2->date(), Edit3->text(), Edit4->text(), ComboBox1->currentText(), {}, {},
                    ComboBox2->currentText()};
    // condition writes its parameters into f.partyParams and returns a where fragment over
    // dw_bianma and dw_name.
    f.party = party->condition(QStringLiteral("dw_bianma"), QStringLiteral("dw_name"), f.partyParams);
    const bills::Query q = bills::registerQuery(f);
    cashbank::showAmounts(DBGrid1, {QStringLiteral("jiefang"), QStringLiteral("daifang")}, true);
    // Each row's party as its card names it now.
    const QString table = db::checkIdentifier(tab_chengduimingxizhangku);
    // shownColumns supplies the select list; q.where and q.params come from the filter.
    DBGrid1->open(QStringLiteral("select ") + documents::shownColumns(table, table) + QStringLiteral(" from ") + table + q.where +
                      QStringLiteral(" order by ID"),
                  q.params);
    // The footer count is read after open, so it reports the rows of this query.
    DBGrid1->column(QStringLiteral("dw_name"))
        .footerText(QStringLiteral("记录数:") + QString::number(DBGrid1->rowCount()) + QStringLiteral("  合计:"));
    Panel_set->hide();
}

void Tchengduigl_w::Button7Click()
{
    // The panel is moved to the same place each time, then toggled and raised above the grid.
    Panel_set->setGeometry(107, 65, 301, 185);
    Panel_set->setVisible(!Panel_set->isVisible());
    Panel_set->raise();
}

void Tchengduigl_w::N2Click()
{
    // Index -1 with empty edit text leaves no kind or source chosen. The dates are not reset, and
    // the grid is not re-queried.
    for (QComboBox* c : {ComboBox1, ComboBox2}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    party->clear();
    Edit3->clear();
    Edit4->clear();
}

void Tchengduigl_w::Button8Click()
{
    // Under the key "chengduigl_w", the PICKER_ENTRY at the top of this file routes the choice
    // into the filter's party.
    picker::show(*danweiliebiao_w, QStringLiteral("chengduigl_w"), QString(), QString(), 4);
}

void Tchengduigl_w::Button4Click()
{
    auto* d = chengduigl_lr_w;
    // Reloads the bank list, keeping any typed bank text.
    d->Label3Click();
    // Enabling the kind group lets a new entry take any kind; Button3Click disables it for
    // changes.
    d->GroupBox2->setEnabled(true);
    d->RadioButton_w->setChecked(true);
    ui::showFigure(d->Edit2, QVariant());
    d->Edit3->clear();
    d->DateTimePicker1->setDate(QDate::currentDate());
    d->DateTimePicker2->setDate(QDate::currentDate());
    // chengduigl_lr_w decides it is adding by comparing its save button caption with this exact
    // text.
    d->Button1->setText(QStringLiteral("新增保存(&S)"));
    // The record holder is told a new entry is starting before the dialog opens.
    d->loaded->startNew();
    tiexianwindows_w->clear();
    ui::showModal(*d);
    // Re-queries after the modal dialog closes, whether or not anything was saved.
    find();
}

void Tchengduigl_w::Button3Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    const qint64 id = DBGrid1->field(QStringLiteral("ID")).asInteger();
    // A non-empty refusal is shown and the dialog is not opened.
    if (const QString why = bills::changeRefusal(id); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    auto* d = chengduigl_lr_w;
    // This caption puts chengduigl_lr_w into change mode, and it loads the row by ID.
    d->Button1->setText(QStringLiteral("修改后保存(&S)"));
    d->showRecordContent(id);
    // The kind of an existing entry cannot be changed.
    d->GroupBox2->setEnabled(false);
    ui::showModal(*d);
    find();
    // The re-query moves the cursor, so the changed row is found again by its ID.
    DBGrid1->locate(QStringLiteral("ID"), id);
}

void Tchengduigl_w::Button2Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    const qint64 id = DBGrid1->field(QStringLiteral("ID")).asInteger();
    // The refusal is checked before the question, so a row that cannot be removed never asks for
    // confirmation.
    if (const QString why = bills::removalRefusal(id); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？"), QStringLiteral("删除")))
        return;
    bills::remove(id);
    find();
    // The row is removed and the grid re-queried before the confirmation message is shown.
    ui::messages().info(QStringLiteral("记录已删除。"));
}

void Tchengduigl_w::N1Click()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The ledger is built for the panel's period before the ledger screen opens, so the screen
    // shows that period.
    bills::buildLedger(DateTimePicker1->date(), DateTimePicker2->date());
    ui::showModal(*chengduihuipiaomingxibiao_w);
}

void Tchengduigl_w::Button9Click()
{
    // The held bills are rebuilt and both of the screen's combos are cleared before it is shown.
    bills::rebuildHeld();
    for (QComboBox* c : {chengduishengyushow_w->ComboBox1, chengduishengyushow_w->ComboBox2}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    ui::showModal(*chengduishengyushow_w);
}

void Tchengduigl_w::Button1Click()
{
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // buildLedger returns the name of the ledger it built, and that name and the period are handed
    // to the print.
    const QString ledger = bills::buildLedger(DateTimePicker1->date(), DateTimePicker2->date());
    cashbank::printBillLedger(ledger, DateTimePicker1->date(), DateTimePicker2->date());
}
