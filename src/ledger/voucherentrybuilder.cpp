// The summary builder of the voucher entry screen: its panel shown and hidden, the goods it offers
// narrowed and named, and the summary it builds put into a row. Calls ledger/, masterdata/ (the
// parties) and ui/.
#include "ledger/pingzhenIngl.h"

#include <algorithm>
#include <climits>

#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "ledger/chart.h"
#include "ledger/kemugl.h"
#include "ledger/voucherentryinternal.h"
#include "ledger/voucherquery.h"
#include "masterdata/partyforms.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

namespace v = ledger::vouchers;
using namespace ledger::voucherentry;

void TpingzhenIngl_w::hideBuilder() { Panel_zy->hide(); }

void TpingzhenIngl_w::narrowGoods()
{
    goods_->narrowTo(QStringLiteral("type_typeN"), {RadioButton5->isChecked() ? QStringLiteral("原材料") : QStringLiteral("库存商品")});
}

void TpingzhenIngl_w::fillGoodsNames()
{
    narrowGoods();
    goods_->refill();
}

void TpingzhenIngl_w::openBuilder(int row)
{
    summary_panel_state = QStringLiteral("Panel_zy");
    current_row = row;
    Panel_zy->setGeometry(112, 97, 345, 195);
    Panel_zy->show();
    Panel_zy->raise();
    fillGoodsNames();
    ComboBox1->setEditText(QString());
    ComboBox2->setEditText(QString());
    ComboBox3->setEditText(QString());
    Edit4->setText(QStringLiteral("0"));
    Edit5->setText(QStringLiteral("0"));
    normalise(zy[row - 1]);
    const QString summary = zy[row - 1]->toPlainText();
    // The goods the summary names: of the listed entries, by their codes, the one bearing the
    // longest name the summary holds (a name two entries bear is left for the user to pick).
    QString named, code;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        const QString name = ComboBox1->itemData(i, Qt::EditRole).toString().trimmed();  // its name of now, no code beside
        if (name.isEmpty() || !summary.contains(name) || name.size() < named.size())
            continue;
        code = name == named ? QString() : ComboBox1->itemData(i).toString();
        named = name;
    }
    // The line's goods, by the code it holds, else the entry its summary names.
    const QString held = text(QStringLiteral("label_hpbm%1").arg(row));
    goods_->load(held.isEmpty() ? code : held, named);
    ui::showFigure(Edit4, text(QStringLiteral("Label_sl%1").arg(row)));
    ui::showFigure(Edit5, text(QStringLiteral("Label_dj%1").arg(row)));
    ComboBox3->setEditText(text(QStringLiteral("label_jgstate%1").arg(row)));
    ComboBox2->setEditText(text(QStringLiteral("label_guige%1").arg(row)));
    if (summary.contains(QStringLiteral("购")))
        RadioButton3->setChecked(true);
    if (summary.contains(QStringLiteral("销")))
        RadioButton4->setChecked(true);
    if (summary.contains(QStringLiteral("加")))
        RadioButton7->setChecked(true);
    const QString debit = jf[row - 1]->text().trimmed();
    if (!debit.isEmpty() && v::parseAmount(debit).value_or(0) > 0)
        RadioButton1->setChecked(true);
    else
        RadioButton2->setChecked(true);
    if (summary.isEmpty()) {
        RadioButton5->setChecked(true);
        fillGoodsNames();
        RadioButton3->setChecked(true);
        RadioButton1->setChecked(true);
    }
}

void TpingzhenIngl_w::Button12Click()
{
    // Each figure held to its setting where it is typed; one the line had, left as it was, stays.
    const Settings& s = appSettings();
    const QString quantity = ui::heldText(Edit4, s.quantityDecimals()), price = ui::heldText(Edit5, s.priceDecimals());
    // The numbers are checked before anything of the line changes.
    const auto amount = v::builderAmount(quantity, price);
    if (!amount) {
        ui::messages().error(QStringLiteral("数量和单价必须是数字。"));
        Edit4->selectAll();
        Edit4->setFocus();
        return;
    }
    // A quantity has the limit of a document line's, whatever the price.
    if (!money::withinLimit(quantity.toDouble(), s.quantityDecimals())) {
        ui::messages().error(money::quantityLimitMessage());
        Edit4->selectAll();
        Edit4->setFocus();
        return;
    }
    // A name of several goods is refused: the one meant is picked from the list.
    if (!goods_->accept(QString()))
        return;
    Panel_zy->hide();
    const QString name = goods_->name();
    const QString code = goods_->code();
    const int row = current_row;
    setText(QStringLiteral("label_hpbm%1").arg(row), code);
    if (row < 5)
        setText(QStringLiteral("label_hpbm%1").arg(row + 1), code);
    km[row - 1]->selectAll();
    focusCell(QStringLiteral("km"), row);
    const QString mark = RadioButton3->isChecked()   ? QStringLiteral("[购]")
                         : RadioButton4->isChecked() ? QStringLiteral("[销]")
                                                     : QStringLiteral("[加]");
    const QString spec = ComboBox2->currentText().trimmed(), state = ComboBox3->currentText().trimmed();
    zy[row - 1]->setPlainText(mark + name + spec + state + QStringLiteral(",数量") + quantity + QStringLiteral("单价") + price);
    jf[row - 1]->clear();
    df[row - 1]->clear();
    (RadioButton1->isChecked() ? jf : df)[row - 1]->setText(v::amountText(*amount));
    setText(QStringLiteral("Label_dj%1").arg(row), price);
    setText(QStringLiteral("Label_sl%1").arg(row), quantity);
    setText(QStringLiteral("label_guige%1").arg(row), spec);
    setText(QStringLiteral("label_jgstate%1").arg(row), state);
    summary_panel_state = QStringLiteral("noPanel_zy");
}
