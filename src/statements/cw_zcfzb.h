#pragma once
#include <QHash>
#include <QSet>
#include <QString>

#include "ui/form.h"

namespace statements {

// The balances of the balance sheet's groups for one column: group code (the first four or
// seven code characters of its accounts) to its balance in cents, in the normal direction of
// the class. The groups are those of 资产类, 负债类, 权益类 and 成本类 accounts; `cost` names
// the four-character groups of 成本类.
struct SheetGroups {
    QHash<QString, qint64> four, seven;
    QSet<QString> cost;
};
// The amount of every line of the balance sheet for one column, by label stem ("hbzj", ...).
// The contra accounts (坏帐准备 1141, 累计折旧 1502) carry their own sign, so the net lines add
// them; 存货 holds the 12.. groups and every 成本类 group (work in progress is stock);
// 未分配利润 holds 本年利润 3131 and 利润分配 3141; 未付利润 has no account and reads 0.
QHash<QString, qint64> balanceSheetColumn(const SheetGroups& groups);

}  // namespace statements

// Holder of the balance sheet builder; never shown.
class Tcw_zcfzb_w : public ui::Form {
    Q_OBJECT
public:
    Tcw_zcfzb_w();

    // For the year of the period's month and its last day E: per account the amounts that
    // count towards the opening of the year (openings and lines before 1 January) and towards
    // E (openings and lines up to E) into cwbb_zcfzb0; the groups of 资产类, 负债类, 权益类 and
    // 成本类 accounts by four and by seven code characters into cwbb_zcfzb and cwbb_zcfzb2; then, all
    // committed, the date of E and every amount into the labels of bb_zichanfuzhaibiao_w.
    void cw_zcfzb();
};

extern Tcw_zcfzb_w* cw_zcfzb_w;
