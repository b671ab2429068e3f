/*
 * Runs the batch picker for an issue line. A caller first describes the line with setLine and sets
 * the kind and mode radios. Find then asks stock::batchStock for that goods' batches in the
 * warehouse and lists the rows whose stock is not zero. Accepting the current row gives its
 * quantity (or zero), that quantity times the line's price, and its batch number or receipt date,
 * then calls picker::run and closes. pickBatch and holdsBatch are installed as
 * documents::batchPicker and documents::batchHeld when the file's statics are initialised, so
 * issue screens reach the dialog only through those hooks.
 */
#include "inventory/xjxc_ycl.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/messages.h"
#include "db/database.h"
#include "documents/batchchoice.h"
#include "documents/documents.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

REGISTER_FORM(Txjxc_ycl_w, xjxc_ycl_w)

namespace {
// The callers whose lines the picker computes.
const QString kInvoice = QStringLiteral("xskdgl_new_w");

// The object name lets Qt's lookups by name find the button.
QRadioButton* radio(const QString& text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}
}  // namespace

Txjxc_ycl_w::Txjxc_ycl_w() : ui::Form(QStringLiteral("xjxc_ycl_w"), QStringLiteral("产品库存"))
{
    auto* outer = new QVBoxLayout(this);
    auto* choose = new QHBoxLayout;
    choose->addWidget(ui::label(QStringLiteral("选择"), this));
    // "零" is checked by default, so accepting a row without changing the choice yields quantity 0.
    RadioButton1 = radio(QStringLiteral("零"), QStringLiteral("RadioButton1"), this);
    RadioButton2 = radio(QStringLiteral("记录库存数量"), QStringLiteral("RadioButton2"), this);
    RadioButton1->setChecked(true);
    choose->addWidget(RadioButton1);
    choose->addWidget(RadioButton2);
    choose->addStretch();
    outer->addLayout(choose);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    outer->addWidget(DBGrid1, 1);

    // The mode and the kind, set by the settings and the caller.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* hidden = new QHBoxLayout(Panel1);
    // Two button groups split the four radios into two independent pairs; otherwise auto-exclusive
    // radios sharing Panel1 would all exclude each other.
    auto* mode = new QButtonGroup(Panel1);
    auto* kind = new QButtonGroup(Panel1);
    RadioButton6 = radio(QStringLiteral("批次号"), QStringLiteral("RadioButton6"), Panel1);
    RadioButton5 = radio(QStringLiteral("入库日期"), QStringLiteral("RadioButton5"), Panel1);
    RadioButton3 = radio(QStringLiteral("产品"), QStringLiteral("RadioButton3"), Panel1);
    RadioButton4 = radio(QStringLiteral("材料"), QStringLiteral("RadioButton4"), Panel1);
    for (QRadioButton* r : {RadioButton6, RadioButton5})
        mode->addButton(r), hidden->addWidget(r);
    for (QRadioButton* r : {RadioButton3, RadioButton4})
        kind->addButton(r), hidden->addWidget(r);
    RadioButton6->setChecked(true);
    RadioButton3->setChecked(true);
    Panel1->hide();
    outer->addWidget(Panel1);
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        setWindowTitle(on ? QStringLiteral("材料库存") : QStringLiteral("产品库存"));
    });

    Button1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button1"), this);
    SpeedButton1 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("SpeedButton1"), this);
    outer->addLayout(ui::buttonRow({Button1, SpeedButton1}));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(SpeedButton1, [this] { close(); });
    // A double-click or Enter on the grid accepts the row, just as the OK button does.
    DBGrid1->setDoubleClickHandler([this] { Button1Click(); });
    ui::onEnter(DBGrid1->view(), [this] { Button1Click(); });
    setFixedSize(360, 300);
}

void Txjxc_ycl_w::setLine(const QString& name, const QString& model, const QString& spec, const QString& warehouse,
                          double price, const QString& code, const QString& warehouseCode)
{
    line_.code = code;
    line_.warehouseCode = warehouseCode;
    line_.name = name;
    line_.model = model;
    line_.spec = spec;
    line_.warehouse = warehouse;
    price_ = price;
}

void Txjxc_ycl_w::FormShow()
{
    (appSettings().batchByNumber ? RadioButton6 : RadioButton5)->setChecked(true);
    Find();
    DBGrid1->setFocus();
}

void Txjxc_ycl_w::Find()
{
    // Clearing the choice first means a look-up that fails or lists nothing leaves no earlier
    // choice behind.
    chosen_.reset();
    // Only the invoice caller gets a listing; for any other caller the grid is closed and accept()
    // returns nothing.
    if (caller_form_name != kInvoice) {
        DBGrid1->close();
        return;
    }
    stock::BatchQuery q = line_;
    q.byBatch = RadioButton6->isChecked();
    q.product = !RadioButton4->isChecked();
    QString table;
    try {
        table = stock::batchStock(q);
    } catch (...) {
        // The grid is closed before the rethrow so that it does not keep showing the previous
        // look-up's rows.
        DBGrid1->close();
        throw;
    }
    // The grid keeps its rows' model from one look-up to the next (the same columns) and lays
    // out its columns once; each look-up starts on the first row.
    ui::DataGrid::LayoutHold hold(DBGrid1);
    // Batches with zero stock exist in the table but are hidden here; holdsBatch still counts
    // them.
    DBGrid1->open(QStringLiteral("select * from ") + table + QStringLiteral(" where shquantity<>0"));
    DBGrid1->setCurrentRow(0);
    const QString fmt = appSettings().quantityFormat.trimmed();
    DBGrid1->clearLayout();
    DBGrid1->column(0).title(QStringLiteral("品名")).width(66).titleCentered();
    DBGrid1->column(1).title(QStringLiteral("型号")).width(56).titleCentered();
    DBGrid1->column(2).title(QStringLiteral("规格")).width(55).titleCentered();
    DBGrid1->column(3).title(QStringLiteral("库存量")).width(56).titleCentered().format(fmt).footerSum(fmt);
    // Column 4 holds the batch number or the receipt date, following the mode used for the query.
    DBGrid1->column(4).title(q.byBatch ? QStringLiteral("批次号") : QStringLiteral("日期")).width(63).titleCentered();
    DBGrid1->column(5).hide();
}

std::optional<Txjxc_ycl_w::Choice> Txjxc_ycl_w::accept() const
{
    if (!DBGrid1->isOpen() || DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return std::nullopt;
    const int row = DBGrid1->currentRow();
    Choice c;
    const int qd = appSettings().quantityDecimals();
    // With stock 12.3456 and 2 quantity decimals the quantity is 12.35; at a price of 4.2 and 2
    // amount decimals the amount is 51.87.
    c.quantity = RadioButton1->isChecked() ? 0.0 : money::round(DBGrid1->value(row, 3).toDouble(), qd);
    c.amount = money::round(c.quantity * price_, appSettings().amountDecimals());
    // The result holds either picihao or rkdate, depending on the mode, so the column that exists
    // decides which of the two is filled in.
    if (DBGrid1->fieldIndex(QStringLiteral("picihao")) >= 0)
        c.batch = DBGrid1->value(row, QStringLiteral("picihao")).toString().trimmed();
    else
        c.receiptDate = QDateTime::fromString(DBGrid1->value(row, QStringLiteral("rkdate")).toString(), Qt::ISODate);
    return c;
}

void Txjxc_ycl_w::Button1Click()
{
    // chosen_ is stored before picker::run so that the caller can read it through chosen().
    chosen_ = accept();
    if (!chosen_)
        return;
    picker::run(QStringLiteral("xjxc_ycl_w"), caller_form_name);
    close();
}

namespace {

// The issue screens reach the picker through documents::batchPicker: the line is described,
// the stock computed, and the dialog shown only when it lists a row.
std::optional<documents::BatchChoice> pickBatch(const documents::BatchRequest& r)
{
    Txjxc_ycl_w* w = xjxc_ycl_w;
    // With no dialog instance there is no choice to offer.
    if (!w)
        return std::nullopt;
    // This sets the global caller name that Find checks, so only the invoice caller gets rows.
    caller_form_name = r.caller;
    (r.material ? w->RadioButton4 : w->RadioButton3)->setChecked(true);
    w->setLine(r.goodsName, r.model, r.spec, r.warehouse, r.price, r.goodsCode, r.warehouseCode);
    (appSettings().batchByNumber ? w->RadioButton6 : w->RadioButton5)->setChecked(true);
    w->Find();
    // An empty or closed grid means there is nothing to pick, so the dialog is never shown modally
    // without a row.
    if (!w->DBGrid1->isOpen() || w->DBGrid1->isEmpty())
        return std::nullopt;
    ui::showModal(*w);
    const auto& c = w->chosen();
    if (!c)
        return std::nullopt;
    // The receipt date is sent as yyyy-MM-dd, and as empty when the row gave no valid date (the
    // by-number mode).
    return documents::BatchChoice{c->batch, c->receiptDate.isValid() ? c->receiptDate.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                  c->quantity, c->amount};
}

// The batches the picker would list for the line, zero stock included.
bool holdsBatch(const documents::BatchRequest& r, const QString& batch)
{
    // The query is built here without the dialog, so the check works whatever the caller and the
    // radios are.
    stock::BatchQuery q;
    q.product = !r.material;
    q.byBatch = appSettings().batchByNumber;
    q.code = r.goodsCode;
    q.name = r.goodsName;
    q.model = r.model;
    q.spec = r.spec;
    q.warehouse = r.warehouse;
    q.warehouseCode = r.warehouseCode;
    const QString table = stock::batchStock(q);
    // A batch by its key, as the picker groups it: the batch held in another letter case or
    // with other blanks is the batch held.
    const QString key = q.byBatch ? documents::batchKey(QStringLiteral("picihao")) : QStringLiteral("date(rkdate)");
    // Typed values are normalised the same way as stored ones, so surrounding blanks in a typed
    // date do not stop a match.
    const QString typed = q.byBatch ? documents::batchKey(QStringLiteral("?")) : QStringLiteral("date(trim(?))");
    return db::scalar(QStringLiteral("select count(*) from %1 where %2=%3").arg(table, key, typed), {batch}).toLongLong() > 0;
}

// The comma expression installs both hooks during static initialisation; the true value only gives
// it a variable to initialise.
const bool batchPickerSet = (documents::batchPicker = &pickBatch, documents::batchHeld = &holdsBatch, true);

}  // namespace
