#include "cashbank/receivables.h"

#include <QRegularExpression>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/schema.h"
#include "documents/closedyear.h"
#include "documents/documents.h"
#include "ui/namecode.h"

namespace receivables {

namespace {

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString openings() { return db::checkIdentifier(tab_jxcgocomeqichuku); }

// A stored figure negated as it is, every digit of it: a number by its sign, a decimal text
// (past 15 digits) by its minus sign.
QVariant negatedFigure(const QVariant& figure)
{
    if (figure.isNull())
        return figure;
    if (figure.typeId() == QMetaType::QString) {
        static const QRegularExpression zero(QStringLiteral("^[-+]?0*\\.?0*$"));
        const QString text = figure.toString().trimmed();
        if (text.startsWith(QLatin1Char('-')))
            return text.mid(1);
        return zero.match(text).hasMatch() ? text : QLatin1Char('-') + text;  // no "-0"
    }
    if (figure.typeId() == QMetaType::LongLong || figure.typeId() == QMetaType::Int)
        return -figure.toLongLong();
    return -figure.toDouble();
}

// One kind of movement: where it comes from and which side of the party's account it is on.
// debit raises a receivable or lowers a payable, credit the other way; a side that a source
// never has is empty. index is the one its balance reads: the party code leads it and it holds
// every column the grouping needs.
struct Source {
    const char* kind;        // state_mx
    const QString* table;    // one of the table-name globals
    const char* date;        // empty: undated (the openings)
    const char* code;
    const char* name;
    const char* quantity;    // goods lines only: the goods columns come with these
    const char* price;
    const char* debit;
    const char* credit;
    const char* where;       // which rows count, besides the date
    const char* index;
    bool purchases = false;  // receipt lines: a year-end's opening receipt is none
};

// Receipts, issues and journal rows count with any party code, whatever its form (a code an
// earlier build let a card take short, 888, is a party's all the same): the code 0 (and none)
// means no party there. Returns to suppliers and from customers are stored negative
// and so lower what their receipt or invoice raised. Special issues ("HS", "HT") and transfers
// make no receivable.
const Source kSources[] = {
    {"入库", &tab_shouhuoku_ycl, "shdate", "gys_bianma", "gys_name", "shquantity", "shjinjia", "", "shjine",
     "(danhao like 'RR%' or danhao like 'RT%') and gys_bianma>0", "shouhuoku_ycl_sum_gys", true},
    {"付款", &tab_fukuanmingxiku, "fkdate", "gys_bianma", "gys_name", "", "", "fkjine", "", "1", "fukuanmingxiku_gys"},
    {"付款", &tab_jxcchunaliushuizhangku, "fsdate", "dw_bianma", "dw_name", "", "", "daifang", "",
     "dw_bianma>0 and daifang>0", "jxcchunaliushuizhangku_ysyf"},
    {"出库", &tab_fahuoku_ycl, "fhdate", "kh_bianma", "kh_name", "fhquantity", "fhjia", "fhjine", "",
     "(danhao like 'XS%' or danhao like 'XT%') and kh_bianma>0", "fahuoku_ycl_sum_kh"},
    {"出库", &tab_fahuoku_ccp, "fhdate", "kh_bianma", "kh_name", "fhquantity", "fhjia", "fhjine", "",
     "(danhao like 'XS%' or danhao like 'XT%') and kh_bianma>0", "fahuoku_ccp_sum_kh"},
    {"收款", &tab_shoukuanmingxiku, "skdate", "kh_bianma", "kh_name", "", "", "", "skjine", "1", "shoukuanmingxiku_kh"},
    {"收款", &tab_jxcchunaliushuizhangku, "fsdate", "dw_bianma", "dw_name", "", "", "", "jiefang",
     "dw_bianma>0 and jiefang>0", "jxcchunaliushuizhangku_ysyf"},
    {"期初", &tab_jxcgocomeqichuku, "", "cast(kemudm as integer)", "name", "", "", "jiefang", "daifang", "1", ""},
};

QString s(const char* text) { return QString::fromUtf8(text); }

// The rows of a source that count: the stock a year-end carried over is no purchase, so its
// opening receipt raises no payable (the payable it came with is in the party openings).
QString whereOf(const Source& src)
{
    return src.purchases ? s(src.where) + QStringLiteral(" and ") + documents::notOpeningReceipt() : s(src.where);
}
QString orNull(const char* column) { return *column ? s(column) : QStringLiteral("null"); }

// The table of a source in a year's tables: the openings are those given.
QString tableOf(const Source& src, const documents::Stretch& year, const QString& openings)
{
    return db::checkIdentifier(*src.date ? year.table(*src.table) : openings);
}

// The movements of every source between two days, read in each year of `years` they cross (of a
// year after the first, its own days alone), and every opening of `openings`.
QString detailSelect(db::Params* params, const QString& start, const QString& end, int decimals,
                     const QList<documents::Stretch>& years, const QString& openings)
{
    // A row's balance in whole units, so that an opening carried past 15 digits keeps them all.
    const auto units = [&](const QString& figure) {
        return QStringLiteral("coalesce(%1,0)").arg(money::sqlUnitsOf(figure, decimals));
    };
    QStringList parts;
    for (const Source& src : kSources) {
        const bool goods = *src.quantity;
        const QString debit = *src.debit ? s(src.debit) : QStringLiteral("0");
        const QString credit = *src.credit ? s(src.credit) : QStringLiteral("0");
        const QString select = QStringLiteral("select '%1',%2,%3,%4,%5,%6,%7,%8,%9,")
                                   .arg(s(src.kind), orNull(src.date), s(src.code), s(src.name),
                                        goods ? QStringLiteral("goods_name,goods_xinghao,goods_guige,jldanwei")
                                              : QStringLiteral("null,null,null,null"),
                                        orNull(src.quantity), orNull(src.price),
                                        *src.debit ? QStringLiteral("nullif(%1,0)").arg(debit) : QStringLiteral("null"),
                                        *src.credit ? QStringLiteral("nullif(%1,0)").arg(credit) : QStringLiteral("null"));
        for (qsizetype at = 0; at < (*src.date ? years.size() : 1); ++at) {
            QString part = select + QStringLiteral("%1 from %2 where %3")
                                        .arg(money::sqlFigureFromUnits(units(debit) + QLatin1Char('-') + units(credit), decimals),
                                             tableOf(src, years.at(at), openings), whereOf(src));
            if (*src.date) {
                part += QStringLiteral(" and %1>=? and %1<=?").arg(s(src.date));
                *params << start << end;
                if (years.at(at).after.isValid()) {
                    part += QStringLiteral(" and %1>?").arg(s(src.date));
                    *params << day(years.at(at).after);
                }
            }
            parts << part;
        }
    }
    return parts.join(QStringLiteral(" union all "));
}

// The index a source's balance reads in a year's tables: its own, or the archive's copy of it
// (named as db::copyIndexes names it); none where the archive lacks it.
QString indexOf(const Source& src, const QString& table)
{
    if (!*src.index)
        return {};
    const QString index = db::copiedIndexName(*src.table, table, s(src.index));
    if (table.compare(*src.table, Qt::CaseInsensitive) == 0)
        return index;
    return db::scalar(QStringLiteral("select count(*) from sqlite_master where type='index' and name=? collate nocase"), {index})
                       .toLongLong() > 0
               ? index
               : QString();
}

// Each source's totals per party code up to the day, in whole units of the amount setting, read
// in the day's year from its openings.
QString balanceSelect(db::Params* params, const QString& end, int decimals, const documents::Stretch& year,
                      const QString& openings)
{
    QStringList parts;
    for (const Source& src : kSources) {
        const QString table = tableOf(src, year, openings);
        const QString index = *src.date ? indexOf(src, table) : QString();
        QString part = QStringLiteral("select %1 as code, max(%2) as name, %3 as d, %4 as c, %5 as fsdate from %6%7 where %8")
                           .arg(s(src.code), s(src.name),
                                *src.debit ? money::sqlUnits(s(src.debit), decimals) : QStringLiteral("0"),
                                *src.credit ? money::sqlUnits(s(src.credit), decimals) : QStringLiteral("0"),
                                *src.date ? QStringLiteral("max(%1)").arg(s(src.date)) : QStringLiteral("null"), table,
                                index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index),
                                whereOf(src));
        if (*src.date) {
            part += QStringLiteral(" and %1<=?").arg(s(src.date));
            *params << end;
        }
        parts << part + QStringLiteral(" group by ") + s(src.code);
    }
    return parts.join(QStringLiteral(" union all "));
}

// The kind told by two SQL conditions, one for each kind: that of the one that holds alone,
// else `otherwise`.
QString kindOfOneSide(const QString& customer, const QString& supplier, const QString& otherwise)
{
    return QStringLiteral("case when %1 and not %2 then '%3' when %2 and not %1 then '%4' else %5 end")
        .arg(customer, supplier, kCustomer, kSupplier, otherwise);
}

}  // namespace

QString kindOfCodeSql(const QString& code, const QString& otherwise)
{
    // A code both cards hold (an earlier build let a customer take a supplier's code) tells no
    // kind by itself: it keeps `otherwise`, the kind stored with it (written once: it may bind
    // parameters).
    QStringList held;
    for (const ui::NameKind kind : {ui::NameKind::Customer, ui::NameKind::Supplier}) {
        const ui::Catalogue& c = ui::cataloguesOf(kind).first();
        held << QStringLiteral("exists(select 1 from %1 where %2=cast(%3 as integer))")
                    .arg(db::checkIdentifier(*c.table), db::checkIdentifier(c.code), code);
    }
    return kindOfOneSide(held[0], held[1], otherwise);
}

QString kindOfMovementsSql(const QString& code, const QDate& until)
{
    const QString last = QLatin1Char('\'') + day(until) + QLatin1Char('\'');  // a date is digits and dashes
    // Each source sought by the index its balance reads, which leads with the party code.
    QStringList buying, selling;
    for (const Source& src : kSources) {
        const QString kind = s(src.kind);
        const bool buys = kind == QStringLiteral("入库") || kind == QStringLiteral("付款");
        if (!buys && kind != QStringLiteral("出库") && kind != QStringLiteral("收款"))
            continue;
        (buys ? buying : selling) << QStringLiteral("exists(select 1 from %1 indexed by %2 where %3=cast(%4 as integer) and %5<=%6 and %7)")
                                         .arg(db::checkIdentifier(*src.table), s(src.index), s(src.code), code, s(src.date), last,
                                              whereOf(src));
    }
    const auto any = [](const QStringList& conditions) {
        return QLatin1Char('(') + conditions.join(QStringLiteral(" or ")) + QLatin1Char(')');
    };
    return kindOfOneSide(any(selling), any(buying), QStringLiteral("null"));
}

QString kindOfCode(const QString& code, const QString& otherwise)
{
    return db::scalar(QStringLiteral("select ") + kindOfCodeSql(QStringLiteral("c"), QStringLiteral("o")) +
                          QStringLiteral(" from (select ? as c, ? as o)"),
                      {code.trimmed(), otherwise})
        .toString();
}

QString save(const Opening& o, const QString& original)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString type = o.type.trimmed();
    const QString name = text::cleanName(o.name);
    const QString code = o.kemudm.trimmed();
    if (type.isEmpty())
        return QStringLiteral("单位类型不能为空。");
    if (name.isEmpty())
        return QStringLiteral("往来单位不能为空。");
    if (!digits.match(code).hasMatch())
        return QStringLiteral("单位编码不能为空。");
    if (!o.keepStored && !(o.amount >= 0))
        return QStringLiteral("期初余额不能为空。");
    if (!o.keepStored && !money::withinLimit(o.amount))
        return money::limitMessage();
    // An amount left as the dialog showed it is stored as it was, whatever the decimals set now.
    const int decimals = appSettings().amountDecimals();
    const qint64 units = o.keepStored ? 0 : money::toUnits(o.amount, decimals);
    const QVariant amount = o.keepStored ? o.stored : money::figure(units, decimals);
    const QVariant signedAmount = o.debit ? amount : o.keepStored ? negatedFigure(amount) : money::figure(-units, decimals);

    db::Transaction t(db::Transaction::Mode::Immediate);
    const QString other = original.isEmpty() ? QStringLiteral("select count(*) from %1 where kemudm=?")
                                             : QStringLiteral("select count(*) from %1 where kemudm=? and kemudm<>?");
    if (db::scalar(other.arg(openings()), original.isEmpty() ? db::Params{code} : db::Params{code, original.trimmed()})
            .toLongLong() > 0)
        return QStringLiteral("该单位期初数据已存在。");
    if (kindOfCode(code, type) != type)
        return QStringLiteral("单位类型与往来单位不符。");
    const db::Params values{code, name, o.debit ? amount : QVariant(), o.debit ? QVariant() : amount,
                            signedAmount, o.debit ? QStringLiteral("借") : QStringLiteral("贷"),
                            type};
    if (original.isEmpty()) {
        db::exec(QStringLiteral("insert into %1(kemudm,name,jiefang,daifang,jine,fangxiang,type) values(?,?,?,?,?,?,?)")
                     .arg(openings()),
                 values);
    } else {
        db::exec(QStringLiteral("update %1 set kemudm=?,name=?,jiefang=?,daifang=?,jine=?,fangxiang=?,type=? where kemudm=?")
                     .arg(openings()),
                 values + db::Params{original.trimmed()});
    }
    t.commit();
    return {};
}

void remove(const QString& kemudm)
{
    db::exec(QStringLiteral("delete from %1 where kemudm=?").arg(openings()), {kemudm.trimmed()});
}

Opening load(const QString& kemudm)
{
    Opening o;
    const db::ResultSet r = db::select(QStringLiteral("select * from %1 where kemudm=?").arg(openings()), {kemudm.trimmed()});
    if (r.isEmpty())
        return o;
    o.kemudm = r.field("kemudm").trimmed();
    o.name = r.field("name").trimmed();
    o.type = r.field("type").trimmed();
    o.debit = r.field("fangxiang").trimmed() == QStringLiteral("借");
    const double jine = r.field("jine").asFloat();
    o.amount = o.debit ? jine : -jine;
    o.stored = o.debit ? r.field("jine").variant() : negatedFigure(r.field("jine").variant());
    return o;
}

QDate openingDate()
{
    const QVariant v = db::scalar(QStringLiteral("select qcdate from %1 limit 1").arg(db::checkIdentifier(tab_jxcqichudateku)));
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

void setOpeningDate(const QDate& d)
{
    const QString table = db::checkIdentifier(tab_jxcqichudateku);
    db::Transaction t;
    if (db::scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong() == 0)
        db::exec(QStringLiteral("insert into %1(qcdate) values(?)").arg(table), {day(d)});
    else
        db::exec(QStringLiteral("update %1 set qcdate=?").arg(table), {day(d)});
    t.commit();
}

QString orderClause(const QString& sort)
{
    const QString key = sort.trimmed();
    if (key == QStringLiteral("日期"))
        return QStringLiteral(" order by fsdate");
    if (key == QStringLiteral("类型"))
        return QStringLiteral(" order by dw_bianma,fsdate");
    if (key == QStringLiteral("名称"))
        return QStringLiteral(" order by dw_name,fsdate");
    // The balances are figures (money::figure), a number or, past 15 digits, a decimal text: they
    // compare as the amounts they are, at the decimals they were had in.
    return QStringLiteral(" order by ") + money::sqlUnitsOf(QStringLiteral("jine"), appSettings().amountDecimals());
}

void derive(const QDate& start, const QDate& end)
{
    // The balances are those of the end's year, from the openings it started with; the movements
    // are read in every year the days cross.
    const documents::Stretch year = documents::stretchOf(end);
    const QString opened = documents::openingsOf(year, tab_jxcgocomeqichuku);
    const int decimals = appSettings().amountDecimals();
    db::Params detail, totals;
    const QString movements = detailSelect(&detail, day(start), day(end), decimals, documents::stretchesOf(start, end), opened);
    const QString sources = balanceSelect(&totals, day(end), decimals, year, opened);
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("delete from jxcysyfmingxibiao"));
    db::exec(QStringLiteral("insert into jxcysyfmingxibiao(state_mx,fsdate,dw_bianma,dw_name,goods_name,goods_xinghao,"
                            "goods_guige,jldanwei,quantity,danjia,jine_jiefang,jine_daifang,jine) ") +
                 movements,
             detail);

    db::exec(QStringLiteral("delete from jxcysyftotalbiao"));
    // Each party's totals and balance as figures (money::figure), every digit of them.
    db::exec(QStringLiteral("insert into jxcysyftotalbiao(dw_bianma,dw_name,jine_jiefang,jine_daifang,state,jine,fsdate) "
                            "select code, max(name), nullif(%1,0), nullif(%2,0),"
                            " case when sum(d)>sum(c) then '应收' when sum(d)<sum(c) then '应付' else '平' end,"
                            " %3, max(fsdate) from (")
                     .arg(money::sqlFigureOfUnits(QStringLiteral("d"), decimals),
                          money::sqlFigureOfUnits(QStringLiteral("c"), decimals),
                          money::sqlFigureFromUnits(QStringLiteral("abs(sum(d-c))"), decimals)) +
                 sources + QStringLiteral(") where code is not null group by code"),
             totals);
    // Each party under its card's name of now; a code no card holds keeps the name its rows stored.
    for (const QString table : {QStringLiteral("jxcysyfmingxibiao"), QStringLiteral("jxcysyftotalbiao")})
        for (const ui::Catalogue& card : ui::cataloguesOf(ui::NameKind::Party))
            db::takeFrom(table, QStringLiteral("dw_bianma"), *card.table, card.code, {{QStringLiteral("dw_name"), card.name}});
    t.commit();
}

View view(Mode mode, const QDate& start, const QDate& end, const Parties& parties, const QString& sort)
{
    View v;
    v.mode = mode;
    const db::Params& chosen = parties.params;
    const QString& party = parties.condition;
    if (mode == Mode::Summary) {
        v.print = QStringLiteral("select * from jxcysyftotalbiao") + (party.isEmpty() ? QString() : QStringLiteral(" where ") + party);
        v.display = v.print;
        v.params = chosen;
    } else {
        const QString where = QStringLiteral(" from jxcysyfmingxibiao where (fsdate>=? and fsdate<=?)") +
                              (party.isEmpty() ? QString() : QStringLiteral(" and ") + party);
        v.display = QStringLiteral("select fsdate,dw_bianma,dw_name,jine_jiefang,jine_daifang,state_mx") + where;
        v.print = QStringLiteral("select *") + where;
        v.params = db::Params{day(start), day(end)} + chosen;
    }
    // The paper lists the rows in the order the screen sorted them.
    v.display += orderClause(sort);
    v.print += orderClause(sort);
    return v;
}

View find(const QDate& start, const QDate& end, const Parties& parties, const QString& sort, Mode mode)
{
    derive(start, end);
    return view(mode, start, end, parties, sort);
}

}  // namespace receivables
