/*
 * Shows the chosen set's opening balances in a grid and keeps each row's side, amount, debit and
 * credit in step. An opening first syncs the openings table with the chart, then Find reopens the
 * grid on the current search. A drop-down floats over the direction cell while that cell is
 * current and writes the chosen side with its debit and credit. Before a row posts, its side is
 * settled through openings::sideOf, and a refused row sends the cursor back to the direction cell.
 * The card reads the current row through showRecord, and a hide posts the typing and normalises.
 */
#include "ledger/kemuyueNew.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "ledger/accountsets.h"
#include "ledger/bb_kemuyuebiao.h"
#include "ledger/chart.h"
#include "ledger/kemuyuenew_kapian.h"
#include "ledger/openings.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

REGISTER_FORM(TkemuyueNew_w, kemuyueNew_w)

MENU_ACTION("科目期初")
{
    // Without a chosen set the screen is not shown.
    if (!ledger::requireChosenSet())
        return;
    ui::showModal(*kemuyueNew_w);
}

namespace {

// These strings are the drop-down's items and are compared with the stored fangxiang text, so they
// must match it exactly.
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("贷");

}  // namespace

TkemuyueNew_w::TkemuyueNew_w() : ui::Form(QStringLiteral("kemuyueNew_w"), QStringLiteral("科目期初"))
{
    auto* heading = ui::label(QStringLiteral("科目余额装入表"), this, QStringLiteral("Label2"));
    heading->setAlignment(Qt::AlignCenter);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Label3 = ui::label(QStringLiteral("启用日期 "), this, QStringLiteral("Label3"));
    auto* search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("科目"), this));
    search->addWidget(Edit1);
    search->addStretch();
    search->addWidget(Label3);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    // Only the amount column takes typing; the side changes through the drop-down. Columns four to
    // seven stay in the row but are hidden.
    DBGrid1->column(0).title(QStringLiteral("代码")).width(88).titleCentered().readOnly();
    DBGrid1->column(1).title(QStringLiteral("名称")).width(175).titleCentered().readOnly();
    DBGrid1->column(2).title(QStringLiteral("借贷")).width(35).titleCentered().readOnly();
    DBGrid1->column(3).title(QStringLiteral("余额")).width(90).format(QStringLiteral("0.00")).titleCentered().numeric();
    for (int i = 4; i <= 7; ++i)
        DBGrid1->column(i).hide();
    Label1 = ui::label(QStringLiteral("当前科目:"), this, QStringLiteral("Label1"));
    // The drop-down is a child of the grid's viewport, so the cell rectangle from visualRect
    // places it exactly over the direction cell.
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), DBGrid1->view()->viewport(), false);
    ComboBox1->addItems({kDebit, kCredit});
    ComboBox1->hide();
    // A line is written with the side its amount stands on (an amount without one takes its
    // class's side) and the debit and credit that follow; an amount that has no side is refused,
    // with the cursor on the side.
    DBGrid1->setBeforePost([this] {
        // Only an accepted 借 or 贷 rewrites the row. For example, side 借 with amount 500 gives
        // jiefang 500 and daifang 0; a 平 or empty side leaves the row as typed.
        const ledger::openings::Side s = lineSide();
        if (s.refusal.isEmpty() && (s.side == kDebit || s.side == kCredit))
            ComboBox1Click(s.side);
    });
    DBGrid1->setPostCheck([this] {
        const ledger::openings::Side s = lineSide();
        if (s.refusal.isEmpty())
            return QString();
        ui::messages().error(s.refusal);
        // focusSide_ makes the next placeComboBox give the drop-down the cursor. When the cursor
        // already sits on the direction cell no cell move follows, so the drop-down is placed here
        // directly.
        focusSide_ = true;
        const QModelIndex at = DBGrid1->view()->currentIndex();
        if (at.row() == DBGrid1->currentRow() && at.column() == DBGrid1->fieldIndex(QStringLiteral("fangxiang")))
            placeComboBox();  // the cursor is on the side already
        return QStringLiteral("fangxiang");
    });

    speedButton1 = ui::button(QStringLiteral("&E编辑阅览"), QStringLiteral("speedButton1"), this);
    Button5 = ui::button(QStringLiteral("&E打印"), QStringLiteral("Button5"), this);
    Button10 = ui::button(QStringLiteral("&C退出"), QStringLiteral("Button10"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(heading);
    box->addLayout(search);
    box->addWidget(DBGrid1, 1);
    box->addWidget(Label1);
    box->addLayout(ui::buttonRow({speedButton1, Button5, Button10}));

    connect(Edit1, &QLineEdit::textChanged, this, ui::handler([this] { Edit1Change(); }));
    connect(ComboBox1, &QComboBox::activated, this, ui::handler([this] { ComboBox1Click(); }));
    // Label1 follows the current row with its trimmed code and name.
    connect(DBGrid1, &ui::DataGrid::currentRowChanged, this, [this] {
        Label1->setText(QStringLiteral("当前科目:") + DBGrid1->field(QStringLiteral("kemudm")).trimmed() + QLatin1Char(' ') +
                        DBGrid1->field(QStringLiteral("name")).trimmed());
    });
    DBGrid1->setDoubleClickHandler([this] { speedButton1Click(); });
    ui::onClick(speedButton1, [this] { speedButton1Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button10, [this] { close(); });
    resize(460, 520);
}

void TkemuyueNew_w::FormShow()
{
    const std::optional<ledger::AccountSet> set = ledger::loadSet(zhangtao_bianma.toLongLong());
    // The start date is left empty when the chosen set cannot be loaded.
    Label3->setText(QStringLiteral("启用日期 ") + (set ? set->start_date.toString(QStringLiteral("yyyy-MM-dd")) : QString()));
    // sync returns the codes whose balances stay on an account that has gained sub-accounts; they
    // are shown as a warning after the grid opens.
    const QStringList kept = ledger::openings::sync();
    where_.clear();
    params_.clear();
    Find();
    if (!kept.isEmpty())
        ui::messages().warning(QStringLiteral("下列科目已有下级科目,期初余额仍在本科目上,请转到下级科目:") +
                               kept.join(QStringLiteral("、")));
}

void TkemuyueNew_w::Find()
{
    ComboBox1->hide();
    DBGrid1->openTable(tab_gocomeqichuku, QStringLiteral("kemudm"), where_, params_);
    // Cell moves in the reopened view drive placeComboBox.
    connect(DBGrid1->view()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { placeComboBox(); });
    // The signal is emitted by hand so Label1 fills even when the reopened grid keeps the same row
    // number.
    Q_EMIT DBGrid1->currentRowChanged(DBGrid1->currentRow());
}

void TkemuyueNew_w::Edit1Change()
{
    // The line being typed is stored before the grid reopens; a cell that refuses its text keeps
    // it, and the search waits.
    if (!DBGrid1->post())
        return;
    // params_ is cleared so that searchCondition fills it with only the new search's values.
    params_.clear();
    where_ = ledger::searchCondition(Edit1->text(), params_, QStringLiteral("kemudm"));
    Find();
}

void TkemuyueNew_w::placeComboBox()
{
    QTableView* view = DBGrid1->view();
    const QModelIndex at = view->currentIndex();
    // With no current cell, or any cell other than the direction, the drop-down hides.
    if (!at.isValid() || at.column() != DBGrid1->fieldIndex(QStringLiteral("fangxiang"))) {
        ComboBox1->hide();
        return;
    }
    // Blocking signals keeps this setting of the index from counting as a choice. findText gives
    // -1 for an empty side, so no item shows.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setGeometry(view->visualRect(at));
    ComboBox1->setCurrentIndex(ComboBox1->findText(DBGrid1->field(QStringLiteral("fangxiang")).trimmed()));
    ComboBox1->show();
    // std::exchange reads and clears the flag at once, so focus moves only on the first placement
    // after a refusal.
    if (std::exchange(focusSide_, false))
        ComboBox1->setFocus();
}

ledger::openings::Side TkemuyueNew_w::lineSide() const
{
    return ledger::openings::sideOf(DBGrid1->field(QStringLiteral("kemudm")).asString(),
                                    DBGrid1->field(QStringLiteral("fangxiang")).asString(), DBGrid1->field(QStringLiteral("jine")).asFloat());
}

void TkemuyueNew_w::ComboBox1Click()
{
    if (DBGrid1->currentRow() < 0)
        return;
    ComboBox1Click(ComboBox1->currentText());
}

void TkemuyueNew_w::ComboBox1Click(const QString& side)
{
    // The amount is read first. For example, amount 120 with 贷 gives jiefang 0 and daifang 120;
    // any other side writes 0 to both.
    const QVariant amount = DBGrid1->field(QStringLiteral("jine")).variant();
    DBGrid1->setFieldValue(QStringLiteral("fangxiang"), side);
    DBGrid1->setFieldValue(QStringLiteral("jiefang"), side == kDebit ? amount : QVariant(0));
    DBGrid1->setFieldValue(QStringLiteral("daifang"), side == kCredit ? amount : QVariant(0));
}

void TkemuyueNew_w::speedButton1Click()
{
    if (DBGrid1->currentRow() < 0)
        return;
    showRecord();
    ui::showModal(*kemuyuenew_kapian_w);
}

void TkemuyueNew_w::showRecord()
{
    Tkemuyuenew_kapian_w* card = kemuyuenew_kapian_w;
    card->Edit1->setText(DBGrid1->field(QStringLiteral("kemudm")).trimmed());
    card->Edit2->setText(DBGrid1->field(QStringLiteral("name")).trimmed());
    card->showSide(DBGrid1->field(QStringLiteral("fangxiang")).trimmed());
    const db::Field amount = DBGrid1->field(QStringLiteral("jine"));
    // A null amount shows empty; otherwise 15 significant digits, so 1234.5 shows as "1234.5".
    card->Edit3->setText(amount.isNull() ? QString() : QString::number(amount.asFloat(), 'g', 15));
}

void TkemuyueNew_w::Button5Click()
{
    // The report reads the same table, condition and parameters as the grid, so it prints the rows
    // shown, in code order.
    if (DBGrid1->isEmpty() || !DBGrid1->post())
        return;
    bb_kemuyuebiao_w->rq->text = Label3->text();
    bb_kemuyuebiao_w->openAndPreview(QStringLiteral("正在准备打印,请稍候..."),
                                     QStringLiteral("select * from %1%2 order by kemudm").arg(db::checkIdentifier(tab_gocomeqichuku), where_),
                                     params_);
}

// A close is refused while the grid's typing cannot be posted.
bool TkemuyueNew_w::FormCloseQuery() { return !DBGrid1->isOpen() || DBGrid1->post(); }

void TkemuyueNew_w::hideEvent(QHideEvent* e)
{
    ui::Form::hideEvent(e);
    ComboBox1->hide();
    // What was typed is posted and the debit and credit columns follow amount and side.
    ui::guarded([this] {
        if (DBGrid1->isOpen())
            DBGrid1->post();
        // Normalising runs only when a set is chosen.
        if (ledger::setChosen())
            ledger::openings::normalise();
    });
}
