/*
 * Edits one row of the opening-balance grid at a time and holds no data of its own. The screen's
 * showRecord fills the fields, move changes the grid's current row, and Editsave writes side,
 * amount, debit and credit back into that row and posts it. A TypedWork watches the amount and the
 * side buttons. shown marks what the card holds as saved, and a way out with unsaved typing runs
 * Editsave with leaving_ set, so the card does not close itself then.
 */
#include "ledger/kemuyuenew_kapian.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/messages.h"
#include "ledger/kemuyueNew.h"
#include "ledger/openings.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

REGISTER_FORM(Tkemuyuenew_kapian_w, kemuyuenew_kapian_w)

Tkemuyuenew_kapian_w::Tkemuyuenew_kapian_w() : ui::Form(QStringLiteral("kemuyuenew_kapian_w"), QStringLiteral("科目期初"))
{
    using K = ui::FieldKind;
    auto* fields = new QWidget(this);
    // Code and name are read-only; only the amount is typed.
    ui::FieldPanel p(fields, {{QStringLiteral("科目代码"), K::ReadOnly, QStringLiteral("Edit1"), 120},
                              {QStringLiteral("科目名称"), K::ReadOnly, QStringLiteral("Edit2"), 200},
                              {QStringLiteral("期初余额"), K::Number, QStringLiteral("Edit3"), 120}});
    Edit1 = p.get<QLineEdit>(QStringLiteral("Edit1"));
    Edit2 = p.get<QLineEdit>(QStringLiteral("Edit2"));
    Edit3 = p.get<QLineEdit>(QStringLiteral("Edit3"));
    auto radio = [this](const QString& text, const QString& name) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(name);
        return r;
    };
    RadioButton1 = radio(QStringLiteral("借"), QStringLiteral("RadioButton1"));
    RadioButton2 = radio(QStringLiteral("贷"), QStringLiteral("RadioButton2"));
    RadioButton3 = radio(QStringLiteral("平"), QStringLiteral("RadioButton3"));
    // 借 is the default until showSide checks the row's own side.
    RadioButton1->setChecked(true);
    auto* sides = new QHBoxLayout;
    sides->addWidget(ui::label(QStringLiteral("余额方向"), this));
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        sides->addWidget(r);
    sides->addStretch();

    Button3 = ui::button(QStringLiteral("&F首条"), QStringLiteral("Button3"), this);
    Button1 = ui::button(QStringLiteral("&P前条"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("&N后条"), QStringLiteral("Button2"), this);
    Button4 = ui::button(QStringLiteral("&L末条"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("&S保存"), QStringLiteral("Button5"), this);
    Button7 = ui::button(QStringLiteral("&C关闭"), QStringLiteral("Button7"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(fields);
    box->addLayout(sides);
    box->addLayout(ui::buttonRow({Button3, Button1, Button2, Button4}));
    box->addLayout(ui::buttonRow({Button5, Button7}));

    ui::onClick(Button3, [this] { move(INT_MIN); });
    ui::onClick(Button1, [this] { move(-1); });
    ui::onClick(Button2, [this] { move(1); });
    ui::onClick(Button4, [this] { move(INT_MAX); });
    ui::onClick(Button5, [this] { Editsave(); });
    ui::onEnter(Edit3, [this] { Editsave(); });
    ui::onClick(Button7, [this] { close(); });
    typed_ = new ui::TypedWork(this, [this] {
        // The rollback sets leaving_ only for this save and restores it on every return.
        const QScopedValueRollback<bool> leaving(leaving_, true);
        return Editsave();
    }, {Edit3, RadioButton1, RadioButton2, RadioButton3});
}

void Tkemuyuenew_kapian_w::shown() { typed_->keep(); }

void Tkemuyuenew_kapian_w::move(int step)
{
    ui::DataGrid* g = kemuyueNew_w->DBGrid1;
    // An empty grid does not move; a visible card first settles its unsaved typing, and a refusal
    // stays on the row.
    if (g->isEmpty() || (isVisible() && !typed_->leave()))
        return;
    const int last = g->rowCount() - 1;
    // INT_MIN and INT_MAX mean first and last; other steps are clamped. For example, with 10 rows
    // and row 9 current, step 1 gives clamp(10, 0, 9) = 9.
    const int row = step == INT_MIN ? 0 : step == INT_MAX ? last : std::clamp(g->currentRow() + step, 0, last);
    g->setCurrentRow(row);
    kemuyueNew_w->showRecord();
    // The freshly loaded values are marked saved, so they do not count as typing.
    shown();
}

void Tkemuyuenew_kapian_w::showSide(const QString& side)
{
    // Any other text, empty included, gives nullptr, and no button stays checked.
    QRadioButton* on = side == QStringLiteral("借")   ? RadioButton1
                       : side == QStringLiteral("贷") ? RadioButton2
                       : side == QStringLiteral("平") ? RadioButton3
                                                      : nullptr;
    ui::checkOnly({RadioButton1, RadioButton2, RadioButton3}, on);
}

bool Tkemuyuenew_kapian_w::Editsave()
{
    ui::DataGrid* g = kemuyueNew_w->DBGrid1;
    if (g->currentRow() < 0)
        return false;
    const QString typed = Edit3->text().trimmed();
    if (typed.isEmpty()) {
        // No amount: side and amounts are cleared; posted by the next move or the exit.
        g->setFieldValue(QStringLiteral("fangxiang"), QVariant());
        for (const char* f : {"jine", "jiefang", "daifang"})
            g->setFieldValue(QLatin1String(f), 0.0);
        // The cleared state is marked saved, so the card does not ask about it.
        shown();
        return true;
    }
    // A refused amount is selected for retyping, and the row is left unchanged.
    const ledger::openings::Amount a = ledger::openings::parseAmount(typed);
    if (!a.refusal.isEmpty()) {
        ui::messages().error(a.refusal);
        Edit3->selectAll();
        Edit3->setFocus();
        return false;
    }
    // With no button checked the side is empty, and sideOf chooses it.
    const QString chosen = RadioButton1->isChecked()   ? QStringLiteral("借")
                           : RadioButton2->isChecked() ? QStringLiteral("贷")
                           : RadioButton3->isChecked() ? QStringLiteral("平")
                                                       : QString();
    const ledger::openings::Side side = ledger::openings::sideOf(g->field(QStringLiteral("kemudm")).asString(), chosen, a.value);
    if (!side.refusal.isEmpty()) {
        ui::messages().error(side.refusal);
        (RadioButton3->isChecked() ? RadioButton3 : RadioButton1)->setFocus();
        return false;
    }
    const bool debit = side.side == QStringLiteral("借"), credit = side.side == QStringLiteral("贷");
    // Only 借 and 贷 keep the amount. For example, 借 with 250 gives jine 250, jiefang 250 and
    // daifang 0; any other accepted side stores 0 in all three.
    const double amount = debit || credit ? a.value : 0.0;
    // An empty side is stored as null.
    g->setFieldValue(QStringLiteral("fangxiang"), side.side.isEmpty() ? QVariant() : QVariant(side.side));
    g->setFieldValue(QStringLiteral("jine"), amount);
    g->setFieldValue(QStringLiteral("jiefang"), debit ? amount : 0.0);
    g->setFieldValue(QStringLiteral("daifang"), credit ? amount : 0.0);
    // A refused post returns false, and the card stays as typed.
    if (!g->post())
        return false;
    shown();
    // A save run on a way out leaves the closing or moving to whatever asked for it.
    if (!leaving_)
        close();
    return true;
}
