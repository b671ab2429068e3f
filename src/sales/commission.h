#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// Salesman commission and goods gross profit, without widgets: the screens, the tests and
// the benchmarks call these.
namespace commission {

// Gives every goods item of the master that has none a rate row (rate empty); rows are never
// removed or refreshed from the master.
void addMissingRates();

// The issue lines a commission query takes: the date range, the salesman (a part of the name),
// the goods as a condition on a line's goods_bianma and goods_name with its bound values (a goods
// box's ui::NameCode::condition; empty: every goods), and a part of the model's and the size's
// text: the lines holding it, and every line of a goods whose card holds it now (an empty text
// takes every line).
struct Filter {
    QDate from, to;
    QString salesman;
    struct Goods {
        QString condition;
        QVariantList params;
    } goods;
    QString model, spec;
};

// Refills tichengmxku with the issue lines of both issue tables in the range, every kind of
// document, each with its goods code, its goods shown as the card names it now (as the line
// names it only for a code the catalogue lacks) and its commission: its amount times the rate
// of the rate row of its goods code (a line without code: of the same name, model and size,
// empty and missing alike; of several such rows the one of the lowest goods code); no rate, no
// commission. One transaction. A range reaching into a closed year is refused
// (documents::refuseClosedPeriod), nothing rebuilt.
void buildLines(const Filter& f);
// The period tichengmxku holds the lines of: the range of the last fill of buildLines that was
// kept (none before the first of the connection). The prints label their figures with it,
// whatever the date boxes read by then.
struct Period {
    QDate from, to;
};
std::optional<Period> linesPeriod();
// The period tichenghzku holds the groups of: that of the lines buildSummary last grouped.
std::optional<Period> summaryPeriod();

// The commission summary's groupings, netting returns against sales.
enum class Grouping { Goods, Salesman, SalesmanGoods };
// Rebuilds tichenghzku from tichengmxku for the grouping, one row per group with its summed
// commission: a goods is its code (a line without code: its name, model and size). One
// transaction.
void buildSummary(Grouping g);
// The order of a grouping's rows.
QString summaryOrder(Grouping g);

// The gross profit of the invoice lines ("XS") of fahuoku_ycl in a range: its lines
// (shangpinlirunmingxibiao), each with its batch's purchase price (its earliest receipt of the
// same batch, goods code, name, model and size, by date then number), the salesman's department
// (an operator of that name) and commission, and the derived cost, difference and profit; and
// its summary (shangpinliruntotalbiao) grouped by goods (code, name, model and size), or by batch
// and goods. Where the lines are shown (View), they are written and the summary is a view over
// them, summed when it is read; where the summary is shown (Table), it is a table grouped
// straight from the invoice lines and the table of lines is left empty, so neither holds another
// period. One transaction. A range reaching into a closed year is refused
// (documents::refuseClosedPeriod), nothing rebuilt.
enum class ProfitSummary { Table, View };
void buildProfit(const QDate& from, const QDate& to, bool byBatch, ProfitSummary summary = ProfitSummary::Table);

}  // namespace commission
