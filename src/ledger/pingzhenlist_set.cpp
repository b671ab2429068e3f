/*
 * Offers twelve check boxes, each stored in CheckBox at its own number, so the voucher list can
 * read a box by the index given in its optional-column table. Boxes 1 and 6 are created but
 * hidden. 全选/取消全选 copies its state to boxes 1 to 11, and 确定 re-runs the list with the chosen
 * columns and then closes.
 */
#include "ledger/pingzhenlist_set.h"

#include <QCheckBox>
#include <QGridLayout>

#include "base/forms.h"
#include "base/messages.h"
#include "ledger/pingzhenlist.h"
#include "ui/widgets.h"

REGISTER_FORM(Tpingzhenlist_set_w, pingzhenlist_set_w)

Tpingzhenlist_set_w::Tpingzhenlist_set_w() : ui::Form(QStringLiteral("pingzhenlist_set_w"), QStringLiteral("设置"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Index 0 is empty, so that caption n belongs to box n.
    const QStringList captions = {QString(),           QStringLiteral("制证日期"), QStringLiteral("是否审核"),
                                  QStringLiteral("单据张数"), QStringLiteral("制单人"),   QStringLiteral("是否过帐"),
                                  QStringLiteral("凭证字号"), QStringLiteral("审核人"),   QStringLiteral("数量"),
                                  QStringLiteral("登帐人"),   QStringLiteral("单价"),     QStringLiteral("银行票据号"),
                                  QStringLiteral("全选/取消全选")};
    auto* grid = new QGridLayout(this);
    // Slot 0 is null because the boxes are numbered from 1.
    CheckBox[0] = nullptr;
    int at = 0;
    for (int n = 1; n <= 12; ++n) {
        CheckBox[n] = new QCheckBox(captions[n], this);
        CheckBox[n]->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        // Hidden boxes take no grid cell. The others fill two per row in number order: box 2 at
        // row 0 column 0, box 3 at row 0 column 1, box 4 at row 1 column 0, and so on.
        if (n == 1 || n == 6) {
            CheckBox[n]->hide();  // read by nobody
            continue;
        }
        grid->addWidget(CheckBox[n], at / 2, at % 2);
        ++at;
    }
    speedButton2 = ui::button(QStringLiteral("确定"), QStringLiteral("speedButton2"), this);
    // With ten boxes placed, at is 10, so the button sits at row 6, below every box.
    grid->addWidget(speedButton2, at / 2 + 1, 0, 1, 2, Qt::AlignCenter);
    ui::onClick(CheckBox[12], [this] { CheckBox12Click(); });
    ui::onClick(speedButton2, [this] { speedButton2Click(); });
}

void Tpingzhenlist_set_w::CheckBox12Click()
{
    // The hidden boxes 1 and 6 follow the 全选 box as well.
    for (int n = 1; n <= 11; ++n)
        CheckBox[n]->setChecked(CheckBox[12]->isChecked());
}

void Tpingzhenlist_set_w::speedButton2Click()
{
    // The dialog closes whatever the re-run finds (an error box included).
    ui::guarded([] { pingzhenlist_w->settingsRerun(); });
    close();
}
