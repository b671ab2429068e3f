/*
 * Builds the balance sheet from per-account figures from 1 January of the period's year to its
 * last day. The amounts are signed to each class's normal side, grouped by the first four and the
 * first seven code characters, and written to three tables in one transaction. Only after the
 * commit does balanceSheetColumn map the opening and closing groups to line amounts. Those reach
 * bb_zichanfuzhaibiao_w as stem + "_nc" and stem + "_qm".
 */
#include "statements/cw_zcfzb.h"

#include "base/forms.h"
#include "db/database.h"
#include "statements/bb_zichanfuzhaibiao.h"
#include "statements/engine.h"
#include "statements/results.h"
#include "statements/walk.h"

REGISTER_FORM(Tcw_zcfzb_w, cw_zcfzb_w)

namespace statements {

QHash<QString, qint64> balanceSheetColumn(const SheetGroups& groups)
{
    // value() returns 0 for a group that no account fell into, so a missing account reads as an
    // empty line.
    auto g = [&](const char* code) { return groups.four.value(QLatin1String(code)); };
    auto g7 = [&](const char* code) { return groups.seven.value(QLatin1String(code)); };
    qint64 inventory = 0;
    // Groups 1211 and 4101, with 4101 in cost, both add into ch; 1301 neither starts with 12 nor
    // is a cost group, and goes only to dtfy.
    for (auto it = groups.four.begin(); it != groups.four.end(); ++it)
        if (it.key().startsWith(QLatin1String("12")) || groups.cost.contains(it.key()))
            inventory += it.value();

    QHash<QString, qint64> a;
    a["hbzj"] = g("1001") + g("1002");
    a["dqtz"] = g("1101");
    a["yspj"] = g("1111");
    a["yszk1"] = g("1131");
    a["hzzb"] = g("1141");
    a["yszkje"] = a["yszk1"] + a["hzzb"];
    a["yfzk1"] = g("1151");
    a["qtysk"] = g("1133");
    a["ch"] = inventory;
    a["dtfy"] = g("1301");
    a["dclldzcjss"] = g7("1911001");
    a["cqzqtz"] = g7("1402001");
    // Totals add lines computed above them, so each part has to be set before the total that reads
    // it.
    a["ldzchj"] = a["hbzj"] + a["dqtz"] + a["yspj"] + a["yszk1"] + a["hzzb"] + a["yfzk1"] + a["qtysk"] + a["ch"] +
                  a["dtfy"] + a["dclldzcjss"] + a["cqzqtz"];
    a["gptz"] = g7("1401001");
    a["gdzc"] = g("1501");
    a["ljzj"] = g("1502");
    a["gdzcjz"] = a["gdzc"] + a["ljzj"];
    a["gdzcql"] = g("1701");
    a["zjgc"] = g("1603");
    a["gdzcjss"] = g7("1911002");
    a["gdzchj"] = a["gdzcjz"] + a["gdzcql"] + a["zjgc"] + a["gdzcjss"];
    a["wxzc"] = g("1801");
    a["dyzc"] = g("1802");
    a["wxjdyzchj"] = a["wxzc"] + a["dyzc"];
    // zczj adds the four subtotals, so only lines inside one of them reach it.
    a["zczj"] = a["ldzchj"] + a["gptz"] + a["gdzchj"] + a["wxjdyzchj"];

    a["dqjk"] = g("2101");
    a["yfpj"] = g("2111");
    a["yfzk2"] = g("2121");
    a["yszk2"] = g("2131");
    a["qtyfk"] = g("2181");
    a["yfgz"] = g("2151");
    a["yfflf"] = g("2153");
    a["yjsj"] = g("2171");
    a["wfplr"] = 0;
    a["qtyjk"] = g("2176");
    a["ytfy"] = g("2191");
    a["ldfzhj"] = a["dqjk"] + a["yfpj"] + a["yfzk2"] + a["yszk2"] + a["qtyfk"] + a["yfgz"] + a["yfflf"] + a["yjsj"] +
                  a["qtyjk"] + a["ytfy"];
    a["cqjk"] = g("2301");
    a["yfzq"] = g("2311");
    a["cqyfk"] = g("2321");
    a["qtcqhj"] = a["cqjk"] + a["yfzq"] + a["cqyfk"];
    a["sszb"] = g("3101");
    a["ssgj"] = g("3111");
    a["yygj"] = g("3121");
    a["wfplr1"] = g("3131") + g("3141") + g("5801") + g("5702");
    a["syzqyhj"] = a["sszb"] + a["ssgj"] + a["yygj"] + a["wfplr1"];
    a["fzjsyzqyhj"] = a["ldfzhj"] + a["qtcqhj"] + a["syzqyhj"];
    return a;
}

}  // namespace statements

using namespace statements;

Tcw_zcfzb_w::Tcw_zcfzb_w() : ui::Form(QStringLiteral("cw_zcfzb_w"), QStringLiteral("cw_zcfzb_w")) {}

void Tcw_zcfzb_w::cw_zcfzb()
{
    const Period p = currentPeriod();
    // Starting from 1 January, open* hold the openings plus lines before the year, and close* add
    // the lines up to the last day.
    const ByCode byCode = figures(QDate(p.year(), 1, 1), p.last);
    const Chart chart;

    // Every account goes to cwbb_zcfzb0 whatever its class; only ranks 1 to 4 are grouped.
    QList<QVariantList> scratch;
    SheetGroups opening, closing;
    std::map<QString, std::pair<qint64, qint64>> four, seven;  // group: year opening, closing
    for (const auto& [code, f] : byCode) {
        const QString cls = chart.classOf(code);
        scratch.push_back({code, amount(f.openDebit), amount(f.openCredit), amount(f.closeDebit()), amount(f.closeCredit()),
                           cls});
        const int rank = classRank(cls);  // 资产类 1, 负债类 2, 权益类 3, 成本类 4 have groups
        if (rank < 1 || rank > 4)
            continue;
        if (rank == 4)
            opening.cost.insert(code.left(4));
        const qint64 sign = creditSide(cls) ? -1 : 1;
        // An asset with an opening debit of 1000 and credit of 200 gives nc 800; a 权益类 account
        // with an opening credit of 500 gives 500.
        const qint64 nc = sign * (f.openDebit - f.openCredit), qm = sign * (f.closeDebit() - f.closeCredit());
        for (auto* groups : {&four, &seven}) {
            // An account shorter than seven characters lands in the seven-character map under its
            // whole code, and one shorter than four does the same in the four-character map.
            auto& g = (*groups)[code.left(groups == &four ? 4 : 7)];
            g.first += nc;
            g.second += qm;
        }
    }
    // The map walk runs in key order, so the rows come out sorted by group while the nc and qm
    // hashes are filled in the same pass.
    auto rowsOf = [](const std::map<QString, std::pair<qint64, qint64>>& groups, SheetGroups& nc, SheetGroups& qm,
                     bool sevenChars) {
        QList<QVariantList> rows;
        for (const auto& [key, v] : groups) {
            rows.push_back({key, amount(v.first), amount(v.second)});
            (sevenChars ? nc.seven : nc.four).insert(key, v.first);
            (sevenChars ? qm.seven : qm.four).insert(key, v.second);
        }
        return rows;
    };
    const auto rows4 = rowsOf(four, opening, closing, false);
    const auto rows7 = rowsOf(seven, opening, closing, true);
    closing.cost = opening.cost;

    db::Transaction t(db::Transaction::Mode::Immediate);
    refill(QStringLiteral("cwbb_zcfzb0"), {"kemudm", "jiefang_ncs", "daifang_ncs", "jiefang_qms", "daifang_qms", "type"}, scratch);
    refill(QStringLiteral("cwbb_zcfzb"), {"kemudm", "ncs", "qms"}, rows4);
    refill(QStringLiteral("cwbb_zcfzb2"), {"kemudm", "ncs", "qms"}, rows7);
    t.commit();

    const QHash<QString, qint64> nc = balanceSheetColumn(opening), qm = balanceSheetColumn(closing);
    QHash<QString, qint64> labels;
    // Both columns come from balanceSheetColumn, which sets the same stems on every call, so each
    // nc key has a qm counterpart.
    for (auto it = nc.begin(); it != nc.end(); ++it) {
        labels.insert(it.key() + QStringLiteral("_nc"), it.value());
        labels.insert(it.key() + QStringLiteral("_qm"), qm.value(it.key()));
    }
    bb_zichanfuzhaibiao_w->setDate(p.last);
    bb_zichanfuzhaibiao_w->setAmounts(labels);
}
