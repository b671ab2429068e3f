#include "inventory/stock.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "db/reads.h"
#include "documents/documents.h"

namespace stock {

namespace {

const QString kSummary = QStringLiteral("kucunhuizongku_ycl");
// The connection's scratch table the groups of a computation are gathered in.
const QString kGroups = QStringLiteral("kucun_groups");
// What it holds of a group besides the key: the sums in whole units and the highest value of
// each other column.
const char* const kGathered[] = {"qc", "bqin", "bqout", "qm", "goods_bianma", "goods_name", "goods_xinghao", "goods_guige",
                                 "jldanwei", "shjinjia", "goods_type", "gys_name", "gys_bianma", "ck_name", "rkdate", "picihao",
                                 "goods_type_bm"};

// Every column a movement row is read grouped by, in the order the covering indexes hold them:
// the groups of the first kind then arrive in key order.
QStringList allKeys()
{
    return {QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"),
            QStringLiteral("goods_type"), QStringLiteral("ck_name"), QStringLiteral("picihao"), QStringLiteral("gys_name")};
}

// The columns the groups are read by under a grouping: the goods as the lines hold it, then
// warehouse, batch and supplier as far as the grouping takes them.
QStringList readKeys(const QString& grouping)
{
    QStringList keys = groupColumns(grouping);
    keys << QStringLiteral("goods_name") << QStringLiteral("goods_xinghao") << QStringLiteral("goods_guige")
         << QStringLiteral("goods_type");
    return keys;
}

// The key of a gathered group: the goods code (the name, model, spec and category only for a
// line without code), the warehouse code (the name only for a warehouse no code is known of),
// batch and supplier. A renamed goods item or warehouse thus stays one group.
QStringList mergeKeys()
{
    return {QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
            QStringLiteral("goods_guige"),  QStringLiteral("goods_type"), QStringLiteral("ck_bianma"),
            QStringLiteral("ck_name"),      QStringLiteral("picihao"),    QStringLiteral("gys_name")};
}

// Whether a row's number is of one of these kinds (0 for a row without number); alias: the
// table's alias in the statement ("" = none).
QString ofKinds(const QStringList& prefixes, const QString& alias = QString())
{
    QStringList any;
    for (const QString& prefix : prefixes) {
        documents::DocKind k;
        k.prefix = prefix;
        any << k.numberCondition(alias);
    }
    return QStringLiteral("coalesce(") + any.join(QStringLiteral(" or ")) + QStringLiteral(",0)");
}

// The kinds that bring goods back, whatever the sign their lines were stored with: purchase
// returns among the receipt lines; customer returns (normal and special) and material returns
// among the issue lines. Every other kind of a table moves goods its table's way.
QString returnedReceipts(const QString& alias = QString())
{
    return ofKinds({documents::returns().prefix}, alias);
}
QString returnedIssues()
{
    return ofKinds({documents::salesReturn().prefix, QStringLiteral("HT"), QStringLiteral("TL")});
}

// A statement under construction with its bound values in the order of their marks.
struct Sql {
    QString text;
    db::Params params;
    Sql& operator<<(const QString& s) { text += s; return *this; }
    Sql& operator<<(QLatin1String s) { text += s; return *this; }
    Sql& operator<<(QLatin1Char c) { text += c; return *this; }
    Sql& bind(const QVariant& v) { text += QLatin1Char('?'); params << v; return *this; }
};

// One kind of movement as the computation reads it.
struct Source {
    QString table;
    QString date;        // movement date
    QString quantity;    // the quantity column
    QString stock;       // what a row adds to the stock of its warehouse
    QString in, out;     // its period receipts and issues (empty: none)
    QString price;
    QString warehouse;   // the warehouse it counts in, by name
    QString code;        // and the code stored with it ("" = none, as a transfer's source side)
    bool supplier;       // carries gys_name / gys_bianma
    QString rkdate;      // receipt date (an expression)
    QString condition;   // rows taken (empty: all)
};

QList<Source> sources()
{
    const QString r = db::checkIdentifier(tab_shouhuoku_ycl);
    const QString f = db::checkIdentifier(tab_fahuoku_ycl);
    const QString t = db::checkIdentifier(tab_kcdbku);
    const QString notSpecial = QStringLiteral("coalesce(substr(danhao,1,2),'') not in ('HT','HS')");
    return {
        {r, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"), QStringLiteral("shquantity"), QString(),
         QStringLiteral("shjinjia"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma"), true, QStringLiteral("shdate"), QString()},
        // An issue counts in the period by its kind: a return as a receipt taken back, any other
        // as an issue.
        {f, QStringLiteral("fhdate"), QStringLiteral("fhquantity"), QStringLiteral("-fhquantity"),
         QStringLiteral("case when %1 then -fhquantity end").arg(returnedIssues()),
         QStringLiteral("case when %1 then null else fhquantity end").arg(returnedIssues()), QStringLiteral("fhjia"),
         QStringLiteral("ck_name"), QStringLiteral("ck_bianma"), false, QStringLiteral("rkdate"), notSpecial},
        {t, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("-shquantity"), QString(), QString(), QStringLiteral("shjinjia"),
         QStringLiteral("yck_name"), QString(), true, QStringLiteral("null"), QString()},
        {t, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"), QString(), QString(), QStringLiteral("shjinjia"),
         QStringLiteral("mck_name"), QStringLiteral("ck_bianma"), true, QStringLiteral("null"), QString()},
    };
}

// A line without category counts under its goods' category.
QString categoryOf(const QString& row)
{
    return QStringLiteral("coalesce(nullif(%1.goods_type,''),(select g.goods_type from %2 g where g.goods_bianma=%1.goods_bianma),'')")
        .arg(row, db::checkIdentifier(tab_goodsku));
}

// The key columns in the order the covering indexes hold them: goods, category, then
// warehouse, batch and supplier as far as the grouping takes them.
QStringList indexOrder(const QStringList& keys)
{
    QStringList order;
    for (const QString& k : allKeys())
        if (keys.contains(k))
            order << k;
    return order;
}

// The rows of one source grouped by the raw key columns, read in group order from the
// source's covering index (named, so that no file's statistics lead the planner to sort),
// with the partial sums in whole units and each key in the form the groups are merged by
// (no Null, a line's category or else its goods'); the groups of all kinds are added up by key.
void inner(Sql& s, const Source& src, const QStringList& keys, const QString& d1, const QString& d2, int qd)
{
    auto column = [&](const QString& name, const QString& expr) {
        return keys.contains(name) ? expr + QStringLiteral(" as ") + name
                                   : QStringLiteral("max(") + expr + QStringLiteral(") as ") + name;
    };
    const QString date = src.date;
    // The merge keys (see mergeKeys()).
    const QString coded = QStringLiteral("coalesce(i.goods_bianma,'')<>''");
    s << QStringLiteral("select i.*,") << categoryOf(QStringLiteral("i")) << QStringLiteral(" as c_goods_type,coalesce(i.goods_bianma,'') as k_goods_bianma");
    for (const char* k : {"goods_name", "goods_xinghao", "goods_guige"})
        s << QStringLiteral(",case when ") << coded << QStringLiteral(" then '' else coalesce(i.") << QLatin1String(k)
          << QStringLiteral(",'') end as k_") << QLatin1String(k);
    s << QStringLiteral(",case when ") << coded << QStringLiteral(" then '' else ") << categoryOf(QStringLiteral("i"))
      << QStringLiteral(" end as k_goods_type");
    const bool byWarehouse = keys.contains(QStringLiteral("ck_name"));
    if (byWarehouse) {
        // The code the lines store, a name only where they store none.
        const QString code = documents::warehouseKey(QStringLiteral("i"), QStringLiteral("ck_name"),
                                                     src.code.isEmpty() ? QString() : QStringLiteral("ck_bianma"));
        s << QStringLiteral(",coalesce(") << code << QStringLiteral(",'') as k_ck_bianma,case when ") << code
          << QStringLiteral(" is null then coalesce(i.ck_name,'') else '' end as k_ck_name");
    }
    for (const char* k : {"picihao", "gys_name"})
        if (keys.contains(QLatin1String(k)))
            s << QStringLiteral(",coalesce(i.") << QLatin1String(k) << QStringLiteral(",'') as k_") << QLatin1String(k);
    s << QStringLiteral(" from (select ") << column(QStringLiteral("goods_bianma"), QStringLiteral("goods_bianma")) << QLatin1Char(',')
      << column(QStringLiteral("goods_name"), QStringLiteral("goods_name"))
      << QLatin1Char(',') << column(QStringLiteral("goods_xinghao"), QStringLiteral("goods_xinghao")) << QLatin1Char(',')
      << column(QStringLiteral("goods_guige"), QStringLiteral("goods_guige")) << QStringLiteral(",max(jldanwei) as jldanwei,");
    // The sums, each with its dates bound where they stand.
    auto sum = [&](const QString& value, auto&& condition) {
        const QString whole = money::sqlUnits(QStringLiteral("case when @ then ") + value + QStringLiteral(" end"), qd);
        const int at = whole.indexOf(QLatin1Char('@'));
        s << whole.left(at);
        condition();
        s << whole.mid(at + 1);
    };
    auto inPeriod = [&] {
        s << date << QStringLiteral(">=");
        s.bind(d1);
        s << QStringLiteral(" and ") << date << QStringLiteral("<=");
        s.bind(d2);
    };
    sum(src.stock, [&] { s << date << QLatin1Char('<'); s.bind(d1); });
    s << QStringLiteral(" as qc,");
    if (src.in.isEmpty())
        s << QStringLiteral("0");
    else
        sum(QStringLiteral("(") + src.in + QLatin1Char(')'), inPeriod);
    s << QStringLiteral(" as bqin,");
    if (src.out.isEmpty())
        s << QStringLiteral("0");
    else
        sum(QStringLiteral("(") + src.out + QLatin1Char(')'), inPeriod);
    s << QStringLiteral(" as bqout,");
    sum(src.stock, [&] { s << date << QStringLiteral("<="); s.bind(d2); });
    s << QStringLiteral(" as qm,max(") << src.price << QStringLiteral(") as shjinjia,")
      << column(QStringLiteral("goods_type"), QStringLiteral("goods_type")) << QLatin1Char(',');
    if (src.supplier)
        s << column(QStringLiteral("gys_name"), QStringLiteral("gys_name")) << QStringLiteral(",max(gys_bianma) as gys_bianma,");
    else
        s << QStringLiteral("null as gys_name,null as gys_bianma,");
    QStringList group;
    for (const QString& k : indexOrder(keys)) {
        if (k == QStringLiteral("ck_name")) {
            if (!src.code.isEmpty())
                group << src.code;
            group << src.warehouse;
        }
        else if (k != QStringLiteral("gys_name") || src.supplier)
            group << k;
    }
    QStringList read = {date, src.quantity, src.price, QStringLiteral("goods_bianma"), QStringLiteral("jldanwei"),
                        QStringLiteral("goods_type_bm"), src.warehouse, QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
                        QStringLiteral("goods_guige"), QStringLiteral("goods_type"), QStringLiteral("picihao")};
    if (src.supplier)
        read << QStringLiteral("gys_name") << QStringLiteral("gys_bianma");
    if (src.rkdate != QStringLiteral("null"))
        read << src.rkdate;
    if (!src.condition.isEmpty())
        read << QStringLiteral("danhao");
    if (byWarehouse && !src.code.isEmpty())
        read << src.code;
    const QString index = db::coveringIndexOf(src.table, group, read);
    s << column(QStringLiteral("ck_name"), src.warehouse)
      << (byWarehouse && !src.code.isEmpty() ? QStringLiteral(",ck_bianma") : QStringLiteral(",null as ck_bianma"))
      << QStringLiteral(",max(") << src.rkdate << QStringLiteral(") as rkdate,")
      << column(QStringLiteral("picihao"), QStringLiteral("picihao")) << QStringLiteral(",max(goods_type_bm) as goods_type_bm from ")
      << src.table << (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index))
      << QStringLiteral(" where (+") << date << QStringLiteral("<=");
    s.bind(d2);
    s << QStringLiteral(" or +") << date << QStringLiteral("<");
    s.bind(d1);
    s << QLatin1Char(')');
    if (!src.condition.isEmpty())
        s << QStringLiteral(" and ") << src.condition;
    s << QStringLiteral(" group by ") << group.join(QLatin1Char(',')) << QStringLiteral(") i");
}


// Per day of receipt: what the lines without a receipt date of their own take from a batch (a
// transfer out, a return to the supplier, an issue that names no day) is taken from the
// batch's days oldest first, so no day goes below zero while the batch holds stock; what the
// days do not hold stays on the oldest. A batch whose undated lines add stock, or that has no
// day here, is left to count on its first day of receipt.
void takeOldestFirst(const QString& detail)
{
    const int qd = appSettings().quantityDecimals();
    const QString batch = QStringLiteral("coalesce(trim(picihao),'')");
    const QString undated = QStringLiteral("coalesce(trim(rkdate),'')=''");
    const db::ResultSet taken = db::select(QStringLiteral("select %1,%2 from %3 where %4 group by 1 having %2<0")
                                               .arg(batch, money::sqlSum(QStringLiteral("shquantity"), qd), detail, undated));
    for (const auto& row : taken.rows()) {
        const QString b = row.value(0).toString();
        const db::ResultSet days = db::select(QStringLiteral("select date(rkdate),%1 from %2 where %3=? and not %4 group by 1 order by 1")
                                                  .arg(money::sqlSum(QStringLiteral("shquantity"), qd), detail, batch, undated),
                                              {b});
        if (days.recordCount() == 0)
            continue;
        double left = -row.value(1).toDouble();
        QList<std::pair<QString, double>> takes;
        for (const auto& day : days.rows()) {
            const double take = money::round(std::clamp(day.value(1).toDouble(), 0.0, left), qd);
            left = money::round(left - take, qd);
            if (take > 0)
                takes.append({day.value(0).toString(), take});
        }
        if (left > 0) {
            if (!takes.isEmpty() && takes.first().first == days.rows().first().value(0).toString())
                takes.first().second = money::round(takes.first().second + left, qd);
            else
                takes.prepend({days.rows().first().value(0).toString(), left});
        }
        // The undated lines give way to one line per day taken from.
        for (const auto& [day, take] : takes)
            db::execKept(QStringLiteral("insert into %1(picihao,ck_name,ck_bianma,goods_name,goods_bianma,goods_xinghao,goods_guige,"
                                        "shquantity,rkdate) select picihao,ck_name,ck_bianma,goods_name,goods_bianma,goods_xinghao,"
                                        "goods_guige,?,? from %1 where %2=? and %3 limit 1")
                             .arg(detail, batch, undated),
                         {-take, day, b});
        db::execKept(QStringLiteral("delete from %1 where %2=? and %3").arg(detail, batch, undated), {b});
    }
}

}  // namespace

const QStringList& groupings()
{
    static const QStringList list = {QStringLiteral("按品名"),         QStringLiteral("按批次+品名"),
                                     QStringLiteral("按仓库+品名"),     QStringLiteral("按仓库+批次+品名"),
                                     QStringLiteral("按供应商+品名"),   QStringLiteral("按仓库+供应商+品名"),
                                     QStringLiteral("按仓库+批次+供应商+品名")};
    return list;
}

QStringList groupColumns(const QString& grouping)
{
    QStringList keys = {QStringLiteral("goods_bianma")};
    const QString g = groupings().contains(grouping) ? grouping : groupings().first();
    if (g.contains(QStringLiteral("仓库")))
        keys << QStringLiteral("ck_name");
    if (g.contains(QStringLiteral("批次")))
        keys << QStringLiteral("picihao");
    if (g.contains(QStringLiteral("供应商")))
        keys << QStringLiteral("gys_name");
    return keys;
}

Statement summaryStatement(const QDate& d1, const QDate& d2, const QString& grouping)
{
    const Settings& set = appSettings();
    const int qd = set.quantityDecimals();
    const QString from = d1.toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = d2.toString(QStringLiteral("yyyy-MM-dd"));
    const QStringList keys = readKeys(grouping);
    const QStringList all = mergeKeys();
    QStringList keyList;
    for (const QString& k : all)
        keyList << QStringLiteral("k_") + k;
    const QString keyColumns = keyList.join(QLatin1Char(','));

    Statement st;
    // The groups of every grouping have the same shape: a key column the grouping leaves out
    // holds '' in every row. Keys compare without letter case, as the groups are formed; the
    // codes exactly, so that no stock moves between two goods.
    QStringList definition;
    for (const QString& k : all)
        definition << QStringLiteral("k_") + k +
                          (k.endsWith(QStringLiteral("_bianma")) ? QStringLiteral(" not null") : QStringLiteral(" collate nocase not null"));
    QStringList gathered;
    for (const char* c : kGathered)
        gathered << QLatin1String(c);
    definition << gathered;
    st.scratch = QStringLiteral("create temp table if not exists ") + kGroups + QLatin1Char('(') + definition.join(QLatin1Char(',')) +
                 QStringLiteral(",primary key(") + keyColumns + QStringLiteral(")) without rowid");

    // Each kind's groups go in as they come; a group met again adds its sums in and keeps the
    // highest of each other column.
    Sql s;
    s << QStringLiteral("insert into temp.") << kGroups << QLatin1Char('(') << keyColumns << QLatin1Char(',')
      << gathered.join(QLatin1Char(',')) << QStringLiteral(") select ");
    for (const QString& k : all) {
        const bool taken = k.startsWith(QStringLiteral("goods_")) || keys.contains(k == QStringLiteral("ck_bianma") ? QStringLiteral("ck_name") : k);
        s << (taken ? QStringLiteral("k_") + k : QStringLiteral("''")) << QLatin1Char(',');
    }
    QStringList parts;  // the inner columns: a group's category is the one it counts under
    for (const QString& c : gathered)
        parts << (c == QStringLiteral("goods_type") ? QStringLiteral("c_goods_type") : c);
    s << parts.join(QLatin1Char(',')) << QStringLiteral(" from (");
    const QList<Source> sourceList = sources();
    for (int i = 0; i < sourceList.size(); ++i) {
        if (i > 0)
            s << QStringLiteral(" union all ");
        inner(s, sourceList[i], keys, from, to, qd);
    }
    // "where true" keeps "on conflict" from reading as a join's constraint.
    s << QStringLiteral(") where true on conflict(") << keyColumns << QStringLiteral(") do update set ");
    QStringList update;
    for (const QString& col : gathered) {
        if (col == QStringLiteral("qc") || col == QStringLiteral("bqin") || col == QStringLiteral("bqout") || col == QStringLiteral("qm"))
            update << col + QLatin1Char('=') + col + QStringLiteral("+excluded.") + col;
        else  // the highest value that is not Null, as max() takes it
            update << QStringLiteral("%1=max(coalesce(%1,excluded.%1),coalesce(excluded.%1,%1))").arg(col);
    }
    s << update.join(QLatin1Char(','));
    st.text = s.text;
    st.params = s.params;

    // The summary from the groups, read in key order (one row per group, so the sums only
    // turn the units into quantities). A group shows its goods and warehouse as they are named
    // now; the names its lines hold only for a code no longer in the catalogue.
    auto current = [](const QString& column) {
        return QStringLiteral("case when b.goods_bianma is null then o.%1 else b.%1 end").arg(column);
    };
    Sql f;
    f << QStringLiteral("insert into ") << kSummary
      << QStringLiteral("(goods_tiaoxingma,goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,shquantity_qc,"
                        "shquantity_bqin,shquantity_bqout,shquantity_qm,shjinjia,shjine,goods_type,gys_name,kucun_downx,"
                        "gys_bianma,ck_name,rkdate,picihao,goods_type_bm,ck_bianma) "
                        "select null,o.goods_bianma,")
      << current(QStringLiteral("goods_name")) << QLatin1Char(',') << current(QStringLiteral("goods_xinghao")) << QLatin1Char(',')
      << current(QStringLiteral("goods_guige"))
      << QStringLiteral(",o.jldanwei,o.qc,o.bqin,o.bqout,o.qm,o.shjinjia,")
      << money::sqlRound(QStringLiteral("o.shjinjia*o.qm"), set.amountDecimals()) << QLatin1Char(',')
      << current(QStringLiteral("goods_type")) << QStringLiteral(",o.gys_name,b.kucun_downx,o.gys_bianma,")
      << documents::warehouseName(QStringLiteral("o.k_ck_bianma"), QStringLiteral("o.ck_name")) << QStringLiteral(",o.rkdate,o.picihao,")
      << current(QStringLiteral("goods_type_bm")) << QStringLiteral(",nullif(o.k_ck_bianma,'') from (select ");
    for (const char* q : {"qc", "bqin", "bqout", "qm"})
        f << QStringLiteral("nullif(") << money::sqlSumOfUnits(QLatin1String(q), qd) << QStringLiteral(",0) as ") << QLatin1String(q)
          << QLatin1Char(',');
    f << QStringLiteral("goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,shjinjia,goods_type,gys_name,gys_bianma,"
                        "ck_name,rkdate,picihao,goods_type_bm,k_ck_bianma from temp.")
      << kGroups << QStringLiteral(" group by ") << keyColumns << QStringLiteral(") o left join ")
      << db::checkIdentifier(tab_goodsku) << QStringLiteral(" b on b.goods_bianma=o.goods_bianma");
    st.fill = f.text;
    return st;
}

void run(const QDate& d1, const QDate& d2, const QString& grouping)
{
    const Statement s = summaryStatement(d1, d2, grouping);
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(s.scratch);
    db::exec(QStringLiteral("delete from temp.") + kGroups);
    db::exec(s.text, s.params);
    db::exec(QStringLiteral("delete from ") + kSummary);
    db::exec(s.fill);
    db::exec(QStringLiteral("delete from temp.") + kGroups);
    t.commit();
}

summary::Filter displayFilter(const Criteria& c)
{
    summary::Filter f;
    const QString batch = c.batch.trimmed();
    if (!batch.isEmpty()) {
        f.where = QStringLiteral(" where picihao=?");
        f.params << batch;
        return f;
    }
    QStringList conds;
    const QString esc = text::likeEscapeClause();
    if (c.supplierGiven) {
        bool ok = false;
        const qint64 code = c.supplierCode.trimmed().toLongLong(&ok);
        conds << QStringLiteral("gys_bianma=?");
        f.params << (ok ? QVariant(code) : QVariant());
    }
    auto add = [&](const QString& value, const QString& cond, const QVariant& bound) {
        if (value.trimmed().isEmpty())
            return;
        conds << cond;
        f.params << bound;
    };
    add(c.goodsName, QStringLiteral("goods_name like ?") + esc, text::likeContains(c.goodsName.trimmed()));
    add(c.model, QStringLiteral("goods_xinghao=?"), c.model.trimmed());
    add(c.spec, QStringLiteral("goods_guige=?"), c.spec.trimmed());
    add(c.warehouse, QStringLiteral("ck_name like ?") + esc, text::likeContains(c.warehouse.trimmed()));
    if (c.alarm)
        conds << QStringLiteral("shquantity_qm<=coalesce(kucun_downx,0)");
    if (c.categoryGiven) {
        conds << QStringLiteral("goods_type_bm like ?") + esc;
        // A name of no category has no code: the pattern matches nothing then.
        f.params << (c.categoryCode.trimmed().isEmpty() ? QVariant() : QVariant(text::likeStartsWith(c.categoryCode.trimmed())));
    }
    conds << QStringLiteral("shquantity_qm<>0");
    f.where = QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    return f;
}

QString displayOrder(const QString& choice, const QString& previous)
{
    const QString c = choice.trimmed();
    if (c.isEmpty() || c == QStringLiteral("品名"))
        return QStringLiteral("goods_name,goods_xinghao,goods_guige");
    if (c == QStringLiteral("仓库"))
        return QStringLiteral("ck_name");
    if (c == QStringLiteral("供应商"))
        return QStringLiteral("gys_name");
    if (c == QStringLiteral("期末结存"))
        return QStringLiteral("shquantity_qm");
    if (c == QStringLiteral("本期入库"))
        return QStringLiteral("shquantity_bqin");
    if (c == QStringLiteral("本期出库"))
        return QStringLiteral("shquantity_bqout");
    return previous;
}

bool reprice(const QString& grouping)
{
    if (grouping != QStringLiteral("按批次+品名"))
        return false;
    const QString r = db::checkIdentifier(tab_shouhuoku_ycl);
    // The latest receipt of the row's batch and goods: its goods code, or for a row without
    // code its name, model and spec. Null and '' are the same batch, model, spec.
    auto latestOf = [&](const QString& goods) {
        return QStringLiteral("(select b.shjinjia from ") + r + QStringLiteral(" b where ") + goods +
               QStringLiteral(" and (b.picihao=a.picihao or (coalesce(b.picihao,'')='' and coalesce(a.picihao,'')=''))"
                              " order by b.shdate desc,b.danhao desc,b.id desc limit 1)");
    };
    auto ofRow = [&](const QString& prefix) {
        return QStringLiteral("(case when coalesce(a.goods_bianma,'')<>'' then ") + prefix +
               latestOf(QStringLiteral("b.goods_bianma=a.goods_bianma")) + QStringLiteral(" else ") + prefix +
               latestOf(QStringLiteral("coalesce(b.goods_bianma,'')='' and b.goods_name=a.goods_name"
                                       " and coalesce(b.goods_xinghao,'')=coalesce(a.goods_xinghao,'')"
                                       " and coalesce(b.goods_guige,'')=coalesce(a.goods_guige,'')")) +
               QStringLiteral(" end)");
    };
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("update ") + kSummary + QStringLiteral(" as a set shjinjia=") + ofRow(QString()) +
             QStringLiteral(" where ") + ofRow(QStringLiteral("exists")));
    db::exec(QStringLiteral("update ") + kSummary + QStringLiteral(" set shjine=") +
             money::sqlRound(QStringLiteral("shjinjia*shquantity_qm"), appSettings().amountDecimals()));
    t.commit();
    return true;
}

void periodMovements(const QDate& d1, const QDate& d2)
{
    const QString from = d1.toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = d2.toString(QStringLiteral("yyyy-MM-dd"));
    const QString state = QStringLiteral(
        "case substr(danhao,1,2) when 'RR' then '商品入库' when 'LL' then '领料' when 'TL' then '退料' when 'RT' then '采购退货'"
        " when 'CR' then '成品入库' when 'XS' then '发货' when 'XT' then '销售退货' when 'HT' then '退货[特]'"
        " when 'HS' then '发货[特]' end");
    const QString receiptRemark =
        QStringLiteral("case when substr(danhao,1,2) in ('RR','RT') then '供应商:'||x.gys_name else x.gys_name end");
    // Issue lines carry no supplier: kinds without a remark of their own show none.
    const QString issueRemark = QStringLiteral(
        "case substr(danhao,1,2) when 'LL' then '领料单位:'||kh_name when 'TL' then '退料单位:'||kh_name"
        " when 'XS' then '客户单位:'||kh_name when 'XT' then '退货单位:'||kh_name end");
    const QString cols = QStringLiteral(
        "(picihao,kahao,ck_name,goods_name,goods_bianma,goods_xinghao,goods_guige,goods_type,gys_name,shquantity_qc,"
        "shquantity_bqin,shquantity_bqout,shquantity_qm,jldanwei,shjinjia,shjine,danhao,shdate,ck_bianma,gys_bianma,rkdate,state)");
    // Each line shows its goods and warehouse as they are named now (its own names only for a
    // code the catalogue lacks) and holds its warehouse's key as its code.
    const QString key = documents::warehouseKey(QStringLiteral("x"));
    const QString named = QStringLiteral(",coalesce(w.ck_name,x.ck_name)") +
                          QStringLiteral(",case when g.goods_bianma is null then x.goods_name else g.goods_name end,x.goods_bianma,"
                                         "case when g.goods_bianma is null then x.goods_xinghao else g.goods_xinghao end,"
                                         "case when g.goods_bianma is null then x.goods_guige else g.goods_guige end,"
                                         "case when g.goods_bianma is null then x.goods_type else g.goods_type end,");
    // The cards are joined by index, the warehouse's once on its key (worked out only for a line
    // storing no code).
    const QString card = QStringLiteral(" x left join ") + db::checkIdentifier(tab_goodsku) +
                         QStringLiteral(" g on g.goods_bianma=x.goods_bianma left join ") + db::checkIdentifier(tab_cangkunameku) +
                         QStringLiteral(" w on w.ck_bianma=") + key;
    auto receipts = [&](const QString& in, const QString& out, const QString& cond) {
        return QStringLiteral("select picihao,kahao") + named + receiptRemark + QStringLiteral(",0,") + in + QLatin1Char(',') + out +
               QStringLiteral(",0,x.jldanwei,shjinjia,0,danhao,shdate,") + key + QStringLiteral(",x.gys_bianma,shdate,") + state +
               QStringLiteral(" from ") + db::checkIdentifier(tab_shouhuoku_ycl) + card +
               QStringLiteral(" where shdate>=? and shdate<=? and ") + cond;
    };
    auto issues = [&](const QString& in, const QString& out, const QString& cond) {
        return QStringLiteral("select picihao,null") + named + issueRemark + QStringLiteral(",0,") + in + QLatin1Char(',') + out +
               QStringLiteral(",0,x.jldanwei,fhjia,0,danhao,fhdate,") + key + QStringLiteral(",null,rkdate,") + state +
               QStringLiteral(" from ") + db::checkIdentifier(tab_fahuoku_ycl) + card +
               QStringLiteral(" where fhdate>=? and fhdate<=? and ") + cond;
    };
    // Each line under receipts or issues by its kind.
    const QString sql = QStringLiteral("insert into kucunmingxiku_ycl_mx") + cols + QLatin1Char(' ') +
                        receipts(QStringLiteral("x.shquantity"), QStringLiteral("null"),
                                 QStringLiteral("x.shquantity<>0 and not ") + returnedReceipts()) +
                        QStringLiteral(" union all ") +
                        receipts(QStringLiteral("null"), QStringLiteral("-x.shquantity"),
                                 QStringLiteral("x.shquantity<>0 and ") + returnedReceipts()) +
                        QStringLiteral(" union all ") +
                        issues(QStringLiteral("null"), QStringLiteral("fhquantity"),
                               QStringLiteral("fhquantity<>0 and not ") + returnedIssues()) +
                        QStringLiteral(" union all ") +
                        issues(QStringLiteral("-fhquantity"), QStringLiteral("null"),
                               QStringLiteral("fhquantity<>0 and ") + returnedIssues());
    // The list is the connection's own (temp), shadowing the file's table of the name: refilled at
    // every look-up and read by the list and its print alone, it is never written to the file.
    db::Transaction t;
    db::exec(QStringLiteral("create temp table if not exists kucunmingxiku_ycl_mx as select * from main.kucunmingxiku_ycl_mx where 0"));
    db::exec(QStringLiteral("delete from temp.kucunmingxiku_ycl_mx"));
    db::exec(sql, {from, to, from, to, from, to, from, to});
    t.commit();
}

namespace {

// The statements of the batch picker for one kind of look-up, their values numbered: ?1, ?2
// and ?3 the goods (its code, or its name, model and spec), ?4 the warehouse (its code, or its
// name where no code is known of it), ?5 the warehouse's name as the list shows it. The first
// two take ?1 to ?4, the last all five.
struct PickerStatements {
    QString lines;   // every line of the goods in the warehouse (per day of receipt: into the detail)
    QString update;  // per day of receipt: the day of the lines without one
    QString fill;    // the summary
};

PickerStatements pickerStatements(bool product, bool byBatch, bool byCode, bool warehouseCoded, const QString& detail,
                                  const QString& made, int qd)
{
    const QString receipts = db::checkIdentifier(product ? tab_shouhuoku_ccp : tab_shouhuoku_ycl);
    const QString issues = db::checkIdentifier(product ? tab_fahuoku_ccp : tab_fahuoku_ycl);
    const QString transfers = db::checkIdentifier(tab_kcdbku);
    const QString goodsTable = db::checkIdentifier(tab_goodsku);
    // The goods by its code; a line without code by name, model and spec (an empty model or
    // spec is stored as '' by some documents and Null by others).
    auto goods = [&](const QString& row) {
        return byCode ? QStringLiteral(" where %1=?1").arg(documents::goodsKey(row))
                      : QStringLiteral(" where %1.goods_name=?1 and coalesce(%1.goods_xinghao,'')=?2 and coalesce(%1.goods_guige,'')=?3")
                            .arg(row);
    };
    // The warehouse by its key: a line storing the code is found by it at once, any other by
    // its key; where no code is known of the warehouse, the lines of no key by the name.
    auto in = [&](const QString& row, const QString& nameColumn, const QString& codeColumn) {
        const QString key = documents::warehouseKey(row, nameColumn, codeColumn);
        if (!warehouseCoded)
            return QStringLiteral(" and %1 is null and %2.%3=?4").arg(key, row, nameColumn);
        return codeColumn.isEmpty() ? QStringLiteral(" and %1=?4").arg(key)
                                    : QStringLiteral(" and (%2.%3=?4 or (coalesce(%2.%3,'')='' and %1=?4))").arg(key, row, codeColumn);
    };
    // Every line of the goods in the warehouse: its batch, its goods as it names it, what it adds
    // to the stock there and its day of receipt. A receipt line is received on its own date, a
    // purchase return has no receipt date of its own, an issue carries the one it names; a
    // transfer takes its batch out of the source warehouse and into the target.
    // Per batch of one code the batch and the quantity are all the summary reads of a line.
    const bool lean = byBatch && byCode;
    auto read = [&](const QString& row, const QString& quantity, const QString& rkdate, const QString& table) {
        return (lean ? QStringLiteral("select %1.picihao,%2 as shquantity from %3 %1").arg(row, quantity, table)
                     : QStringLiteral("select %1.picihao,%1.goods_bianma,%1.goods_name,%1.goods_xinghao,%1.goods_guige,%2 as shquantity,"
                                      "%3 as rkdate from %4 %1")
                           .arg(row, quantity, rkdate, table)) +
               goods(row);
    };
    PickerStatements st;
    st.lines = read(QStringLiteral("r"), QStringLiteral("r.shquantity"),
                    QStringLiteral("case when %1 then null else r.shdate end").arg(returnedReceipts(QStringLiteral("r"))), receipts) +
               in(QStringLiteral("r"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma")) + QStringLiteral(" union all ") +
               read(QStringLiteral("f"), QStringLiteral("-f.fhquantity"), QStringLiteral("f.rkdate"), issues) +
               in(QStringLiteral("f"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma")) + QStringLiteral(" union all ") +
               read(QStringLiteral("d"), QStringLiteral("-d.shquantity"), QStringLiteral("null"), transfers) +
               in(QStringLiteral("d"), QStringLiteral("yck_name"), QString()) + QStringLiteral(" union all ") +
               read(QStringLiteral("d"), QStringLiteral("d.shquantity"), QStringLiteral("null"), transfers) +
               in(QStringLiteral("d"), QStringLiteral("mck_name"), QStringLiteral("ck_bianma"));
    QString from = QLatin1Char('(') + st.lines + QLatin1Char(')');
    if (!byBatch) {
        st.lines = QStringLiteral("insert into ") + detail +
                   QStringLiteral("(picihao,goods_bianma,goods_name,goods_xinghao,goods_guige,shquantity,rkdate) ") + st.lines;
        // A line without a receipt date of its own (a transfer, a return to the supplier, an
        // issue that names none) counts on the day its batch was received: the first receipt
        // of the batch in this warehouse, else anywhere. So both modes give the same stock.
        const QString keyOf = documents::warehouseKey(QStringLiteral("r"));
        st.update = QStringLiteral("update ") + detail + QStringLiteral(" as d set rkdate=(select r.shdate from ") + receipts +
                    QStringLiteral(" r") + goods(QStringLiteral("r")) +
                    QStringLiteral(" and coalesce(trim(r.picihao),'')=coalesce(trim(d.picihao),'') and not ") +
                    returnedReceipts(QStringLiteral("r")) + QStringLiteral(" order by ") +
                    (warehouseCoded ? QStringLiteral("coalesce(%1,'')=?4").arg(keyOf) : QStringLiteral("%1 is null and r.ck_name=?4").arg(keyOf)) +
                    QStringLiteral(" desc,r.shdate limit 1) where coalesce(trim(d.rkdate),'')=''");
        from = detail;
    }

    // Grouped by the trimmed columns themselves; a blank batch and no batch are one batch. The
    // goods as the card names it now; as its lines name it only for a code the catalogue lacks.
    const QString sixth = byBatch ? QStringLiteral("picihao") : QStringLiteral("rkdate");
    const QString key = byBatch ? QStringLiteral("coalesce(trim(d.picihao),'')") : QStringLiteral("date(d.rkdate)");
    const QString sums = QStringLiteral("select ") + money::sqlSum(QStringLiteral("d.shquantity"), qd) +
                         QStringLiteral(" as shquantity,max(d.%1) as %1").arg(sixth);
    st.fill = QStringLiteral("insert into ") + made + QStringLiteral(" select ");
    for (const char* c : {"goods_name", "goods_xinghao", "goods_guige"}) {
        const QLatin1String column(c);
        if (byCode) {
            // One code: its card is read once, and the names its lines store only when it has none.
            st.fill += QStringLiteral("case when g.goods_bianma is null then (select max(%1) from (select %1 from %2 where goods_bianma=?1 "
                                      "union all select %1 from %3 where goods_bianma=?1 union all select %1 from %4 where "
                                      "goods_bianma=?1)) else g.%1 end,")
                           .arg(column, receipts, issues, transfers);
        } else {
            // The goods by name, model and spec: each group shows the card of one of its lines.
            st.fill += QStringLiteral("case when g.goods_bianma is null then s.%1 else g.%1 end,").arg(column);
        }
    }
    st.fill += QStringLiteral("s.shquantity,s.") + sixth + QStringLiteral(",?5 from ");
    if (byCode)
        st.fill += QStringLiteral("(select ?1 as goods_bianma) c left join ") + goodsTable +
                   QStringLiteral(" g on g.goods_bianma=c.goods_bianma cross join (") + sums + QStringLiteral(" from ") + from +
                   QStringLiteral(" d group by ") + key + QStringLiteral(") s");
    else
        st.fill += QLatin1Char('(') + sums + QStringLiteral(",d.goods_bianma,d.goods_name,d.goods_xinghao,d.goods_guige from ") + from +
                   QStringLiteral(" d group by ") + key +
                   QStringLiteral(",coalesce(trim(d.goods_name),''),coalesce(trim(d.goods_xinghao),''),coalesce(trim(d.goods_guige),'')) s "
                                  "left join ") +
                   goodsTable + QStringLiteral(" g on g.goods_bianma=s.goods_bianma");
    return st;
}

}  // namespace

QString batchStock(const BatchQuery& q)
{
    const QString prefix = q.product ? QStringLiteral("ccp") : QStringLiteral("ycl");
    const QString code = q.code.trimmed();
    auto given = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("") : s.trimmed(); };
    // The warehouse by its code (the one given, else the one of the name given); lines whose
    // warehouse no code is known of, by the name.
    const QString name = q.warehouse.trimmed();
    QString warehouse = q.warehouseCode.trimmed();
    if (warehouse.isEmpty())
        warehouse = db::scalar(QStringLiteral("select min(ck_bianma) from %1 where ck_name=?").arg(db::checkIdentifier(tab_cangkunameku)),
                               {name})
                        .toString();
    const db::Params params{code.isEmpty() ? given(q.name) : code, given(q.model), given(q.spec),
                            warehouse.isEmpty() ? name : warehouse};

    // The tables are the connection's own (temp), made at the first look-up and refilled at
    // every one after; read by the picker alone, they are never written to the file. Their
    // statements are built once for each kind of look-up and compiled once per connection
    // (db::execKept): building and compiling them cost more than running them.
    const QString total = documents::operatorTable(prefix + QStringLiteral("dphzk"));
    const QString detail = documents::operatorTable(prefix + QStringLiteral("dpmxk"));
    const QString made = QStringLiteral("%1(goods_name,goods_xinghao,goods_guige,shquantity,%2,ck_name)")
                             .arg(total, q.byBatch ? QStringLiteral("picihao") : QStringLiteral("rkdate"));
    const int qd = appSettings().quantityDecimals();
    static QHash<QString, PickerStatements> built;
    const QString kind = made + QLatin1Char(' ') + detail + QLatin1Char(' ') + jxc_suffix + QLatin1Char(' ') + QString::number(qd) +
                         (code.isEmpty() ? QStringLiteral(" name") : QStringLiteral(" code")) +
                         (warehouse.isEmpty() ? QStringLiteral(" name") : QStringLiteral(" code"));
    auto found = built.constFind(kind);
    if (found == built.cend())
        found = built.insert(kind, pickerStatements(q.product, q.byBatch, !code.isEmpty(), !warehouse.isEmpty(), detail, made, qd));
    const PickerStatements& st = *found;

    db::Transaction t;
    db::execKept(QStringLiteral("create temp table if not exists ") + made);
    db::execKept(QStringLiteral("delete from temp.") + total);
    if (!q.byBatch) {
        db::execKept(QStringLiteral("create temp table if not exists %1 as select * from %2 where 0").arg(detail, prefix + QStringLiteral("dpmxk")));
        db::execKept(QStringLiteral("delete from temp.") + detail);
        db::execKept(st.lines, params);
        takeOldestFirst(detail);
        db::execKept(st.update, params);
    }
    const db::Params all = params + db::Params{name};
    try {
        db::execKept(st.fill, all);
    } catch (const db::DbError&) {
        // The table was made for the other way of listing.
        db::exec(QStringLiteral("drop table temp.") + total);
        db::exec(QStringLiteral("create temp table ") + made);
        db::execKept(st.fill, all);
    }
    t.commit();
    return total;
}

}  // namespace stock
