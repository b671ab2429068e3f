/*
 * Turns the statement menu entries into runs. Each entry first checks that a set is chosen, then
 * runs the builder for the period dialog's period, then shows the form or table that builder
 * filled. The builders write to the database or to a form's labels before the preview reads them,
 * so each click handler keeps that order. monthlyProfit gathers voucher movements and openings per
 * account prefix, plus the cost-line sums, for the month and since June, and combines them into
 * the profit items and their total. lirunbiao writes those 38 values into lirunbiao in one update.
 */
#include "statements/commands.h"

#include "base/dispatch.h"
#include "base/money.h"
#include "db/database.h"
#include "ledger/accountsets.h"
#include "statements/bb_kmyeb.h"
#include "statements/bb_ssphb.h"
#include "statements/bb_sunyibiao.h"
#include "statements/bb_zichanfuzhaibiao.h"
#include "statements/cw_kmyeb.h"
#include "statements/cw_ssphb.h"
#include "statements/cw_syb.h"
#include "statements/cw_zcfzb.h"
#include "statements/engine.h"
#include "statements/results.h"

namespace statements::menu {

void N_cwbb_zcfzbClick()
{
    // cw_zcfzb fills the labels of bb_zichanfuzhaibiao_w; previewing before it would show the
    // previous run's amounts.
    cw_zcfzb_w->cw_zcfzb();
    bb_zichanfuzhaibiao_w->preview();
}

void N_cwbb_sybClick()
{
    cw_syb_w->cw_syb();
    bb_sunyibiao_w->preview();
}

void N_cwbb_kmyebClick()
{
    // cw_kmyeb fills the operator's table but touches no form, so the period labels are set here
    // before the table is shown.
    cw_kmyeb_w->cw_kmyeb();
    const Period p = currentPeriod();
    bb_kmyeb_w->qs->text = QStringLiteral("起始日期:") + p.firstText();
    bb_kmyeb_w->zz->text = QStringLiteral("终止日期:") + p.lastText();
    bb_kmyeb_w->showTable(operatorTable(QStringLiteral("cwbb_kmyeb")));
}

void showTrialBalance()
{
    cw_ssphb_w->ssphb();
    bb_ssphb_w->showTable(operatorTable(QStringLiteral("cwbb_ssphb")));
}

namespace {

QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// An item summed from the voucher lines and the openings of the codes beginning with `prefix`.
struct VoucherItem {
    const char* column;
    const char* prefix;
    bool credit;
};

}  // namespace

QVector<std::pair<QString, qint64>> monthlyProfit(const QDate& month)
{
    // For 15 March 2024, first is 2024-03-01, end is 2024-03-31, and the cost lines are taken up
    // to, but not including, next = 2024-04-01.
    const QDate first(month.year(), month.month(), 1);
    const QDate next = first.addMonths(1);
    const QDate june(month.year(), 6, 1);
    const QString end = iso(next.addDays(-1));
    // January to May: the range from June is empty, and accumulates nothing.
    const std::vector<ByCode> moved = movements({{iso(first), end}, {iso(june), end}});
    const ByCode& inMonth = moved[0];
    const ByCode& sinceJune = moved[1];
    const ByCode opening = openings();

    // Revenue, cost and carriage of the cost lines: month, then since June.
    const QString in = QStringLiteral("case when xsdate>=? and xsdate<? then %1 end");
    QStringList sums;
    db::Params params;
    for (const char* c : {"xssr", "xscb", "jxyfhj"})
        for (const QDate& from : {first, june}) {
            sums << money::sqlUnits(in.arg(QLatin1String(c)), 2);
            params << iso(from) << iso(next);
        }
    const db::ResultSet cost = db::select(QStringLiteral("select %1 from chengbenmingxiku").arg(sums.join(',')), params);
    // The select yields six columns in the order of the loops above: item 0 xssr, 1 xscb, 2
    // jxyfhj, each month then since June. For example, jxyfhj since June is column 2*2+1 = 5.
    auto costOf = [&](int item, bool accumulated) {
        return cost.value(0, item * 2 + (accumulated ? 1 : 0)).toLongLong();
    };

    // Each item is a prefix sum over voucher movements: the credit side for fpsr, the debit side
    // for the rest. The 5502.. sub-items fall inside glfy, which is the whole 5502 prefix.
    static const VoucherItem items[] = {{"fpsr", "5102", true},     {"glfy", "5502", false},  {"yyfy", "5501", false},
                                        {"gz", "550201", false},    {"flf", "550202", false}, {"ywzdf", "550205", false},
                                        {"clf", "550206", false},   {"ysf", "550203", false}, {"xlf", "550210", false},
                                        {"ydf", "550209", false},   {"bgf", "550207", false}, {"dhf", "550208", false},
                                        {"ghjf", "550211", false},  {"qt", "550212", false},  {"cwfy", "5503", false},
                                        {"zyywsjjfj", "5402", false}};
    QHash<QString, std::pair<qint64, qint64>> v;  // item: month, since June
    for (const VoucherItem& item : items) {
        auto side = [&item](const Figures& f) { return item.credit ? f.credit : f.debit; };
        auto openSide = [&item](const Figures& f) { return item.credit ? f.openCredit : f.openDebit; };
        const QString prefix = QLatin1String(item.prefix);
        const qint64 open = prefixSum(opening, prefix, openSide);
        // The same opening-side sum is added to both the month figure and the since-June figure.
        v[QLatin1String(item.column)] = {prefixSum(inMonth, prefix, side) + open, prefixSum(sinceJune, prefix, side) + open};
    }
    // Main revenue and cost come from the cost lines, not from vouchers; ysf then has the cost
    // lines' carriage taken off both of its figures.
    v["zyywsr"] = {costOf(0, false), costOf(0, true)};
    v["zyywcb"] = {costOf(1, false), costOf(1, true)};
    v["ysf"].first -= costOf(2, false);
    v["ysf"].second -= costOf(2, true);
    // part picks one of the two figures, so one formula gives both the month profit (first) and
    // the since-June profit (second). The sub-items of 5502 are not subtracted again, since glfy
    // already holds them.
    auto profit = [&](auto part) {
        return part(v["zyywsr"]) + part(v["fpsr"]) -
               (part(v["zyywcb"]) + part(v["glfy"]) + part(v["yyfy"]) + part(v["cwfy"]) + part(v["zyywsjjfj"]));
    };
    v["lrze"] = {profit([](const auto& p) { return p.first; }), profit([](const auto& p) { return p.second; })};

    static const char* const order[] = {"zyywsr", "fpsr", "zyywcb", "glfy", "yyfy", "gz",   "flf",  "ywzdf", "clf", "ysf",
                                        "xlf",    "ydf",  "bgf",    "dhf",  "ghjf", "qt",   "cwfy", "lrze",  "zyywsjjfj"};
    // There are 19 items, each emitted as item_bq (month) then item_lj (since June), giving the 38
    // name-value pairs in the order of `order`.
    QVector<std::pair<QString, qint64>> out;
    for (const char* item : order) {
        const auto& p = v[QLatin1String(item)];
        out.append({QLatin1String(item) + QStringLiteral("_bq"), p.first});
        out.append({QLatin1String(item) + QStringLiteral("_lj"), p.second});
    }
    return out;
}

void lirunbiao()
{
    const auto values = monthlyProfit(currentPeriod().month);
    QStringList sets;
    db::Params params;
    for (const auto& [column, cents] : values) {
        sets << column + QStringLiteral("=?");
        params << amount(cents);
    }
    // There is no where clause, so every row of lirunbiao receives the same values.
    db::exec(QStringLiteral("update lirunbiao set ") + sets.join(','), params);
}

void N_cwbb_sccbbClick() { lirunbiao(); }

}  // namespace statements::menu

using namespace statements::menu;

// Each menu entry runs its command only when ledger::requireChosenSet returns true.
MENU_ACTION("科目试算平衡表")
{
    if (ledger::requireChosenSet())
        showTrialBalance();
}

MENU_ACTION("科目余额表")
{
    if (ledger::requireChosenSet())
        N_cwbb_kmyebClick();
}

MENU_ACTION("资产负债表")
{
    if (ledger::requireChosenSet())
        N_cwbb_zcfzbClick();
}

MENU_ACTION("损益表")
{
    if (ledger::requireChosenSet())
        N_cwbb_sybClick();
}

MENU_ACTION("月利润表")
{
    if (ledger::requireChosenSet())
        N_cwbb_sccbbClick();
}
