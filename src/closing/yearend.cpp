#include "closing/yearend.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "cashbank/balances.h"
#include "cashbank/receivables.h"
#include "db/database.h"
#include "db/schema.h"
#include "documents/closedyear.h"
#include "documents/danhao.h"
#include "documents/documents.h"
#include "inventory/stock.h"

namespace yearend {

namespace {

// Stock is carried per warehouse and batch, so both survive into the new year.
const QString kGrouping = QStringLiteral("按仓库+批次+品名");
// The closing stock, the connection's own: the stock screen's summary is not the year-end's to
// overwrite.
const QString kClosingStock = QStringLiteral("nianzhongkucunku");

// A table whose rows up to the closing day go into the year's archive. The stock step empties
// the document tables (their numbers stay registered), the cash step the money tables.
struct Archived {
    const QString* table;
    const char* date;
    bool stock;
};

const Archived kArchived[] = {
    {&tab_shouhuoku_ycl, "shdate", true},
    {&tab_fahuoku_ycl, "fhdate", true},
    {&tab_kcdbku, "shdate", true},
    // Product issues count in the receivables carried over, so they must not count again.
    {&tab_fahuoku_ccp, "fhdate", true},
    {&tab_jxcchunaliushuizhangku, "fsdate", false},
    {&tab_fukuanmingxiku, "fkdate", false},
    {&tab_shoukuanmingxiku, "skdate", false},
};

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A code that is converted to an integer must be all digits; the first that is not stops the run.
void requireDigits(const QString& table, const QString& column, const QString& message)
{
    const db::ResultSet r = db::select(
        QStringLiteral("select %1 from %2 where coalesce(%1,'')='' or cast(%1 as text) glob '*[^0-9]*' limit 1")
            .arg(column, db::checkIdentifier(table)));
    if (!r.isEmpty())
        throw db::DbError(message.arg(r.value(0, 0).toString()));
}

// The fresh live table of an autonumbered one goes on counting where the archived table left
// off: an ID once given is never given again (a bill's row names the journal row it posted by
// its ID, archived or not).
void keepCounting(const QString& archive, const QString& live)
{
    if (!db::tableExists(QStringLiteral("sqlite_sequence")))
        return;
    const QVariant given =
        db::scalar(QStringLiteral("select max(seq) from sqlite_sequence where name=? collate nocase"), {archive});
    if (given.isNull())
        return;
    const qint64 own =
        db::scalar(QStringLiteral("select coalesce(max(seq),0) from sqlite_sequence where name=? collate nocase"), {live})
            .toLongLong();
    db::exec(QStringLiteral("delete from sqlite_sequence where name=? collate nocase"), {live});
    db::exec(QStringLiteral("insert into sqlite_sequence(name,seq) values(?,?)"), {live, std::max(own, given.toLongLong())});
}

// Moves the rows dated up to the closing day into the year's archive, which must not exist, and
// gives the archive every index of the table, named after it (db::copyIndexes): a day of the
// closed year is read from it as a day of now is from the table (the stock, balances and
// receivables, the lists and summaries), and the lines keeping a warehouse's name alone or an
// operator's documents are sought in every year, live and archived. Where the year's rows are
// most of the table (the carry-over soon after the year ends), the table becomes the archive as
// it stands, its indexes with it (db::renameWithIndexes: none is built again), and a fresh live
// table of the same definition takes back the rows dated later; its indexes are returned, to be
// built once the step has written its rows (a sorted build, much faster than filling many indexes
// row by row). Where most are later, the year's rows are copied into the archive, which is
// indexed over them alone, and leave the table; nothing is returned.
QStringList moveToArchive(const Archived& a, int year, const QString& closing)
{
    const QString table = db::checkIdentifier(*a.table);
    const QString target = archiveName(table, year);
    const QString date = QString::fromLatin1(a.date);
    const qint64 all = db::scalar(QStringLiteral("select count(*) from ") + table).toLongLong();
    const qint64 ofYear = db::scalar(QStringLiteral("select count(*) from %1 where %2<=?").arg(table, date), {closing}).toLongLong();
    if (2 * ofYear < all || !db::renamesWithIndexes(table, target)) {
        db::copyTableDefinition(table, target);
        db::exec(QStringLiteral("insert into %1 select * from %2 where %3<=?").arg(target, table, date), {closing});
        db::exec(QStringLiteral("delete from %1 where %2<=?").arg(table, date), {closing});
        db::copyIndexes(table, target);
        return {};
    }
    const QStringList indexes = db::renameWithIndexes(table, target);
    db::copyTableDefinition(target, table);
    db::exec(QStringLiteral("insert into %1 select * from %2 where %3>? or %3 is null").arg(table, target, date), {closing});
    db::exec(QStringLiteral("delete from %1 where %2>? or %2 is null").arg(target, date), {closing});
    keepCounting(target, table);
    return indexes;
}

void buildIndexes(const QStringList& statements)
{
    for (const QString& sql : statements)
        db::exec(sql);
}

void carryReceivables(const QDate& closing)
{
    const QString openings = db::checkIdentifier(tab_jxcgocomeqichuku);
    requireDigits(openings, QStringLiteral("kemudm"), QStringLiteral("往来单位编码“%1”不是数字,不能进行年终结转。"));
    receivables::derive(closing, closing);
    // The kinds the openings carried stored, by code (the codes are digits only).
    QJsonObject storedKinds;
    const db::ResultSet stored = db::select(QStringLiteral("select cast(cast(kemudm as integer) as text), type from ") + openings +
                                                QStringLiteral(" where type in (?,?)"),
                                            {receivables::kCustomer, receivables::kSupplier});
    for (const auto& row : stored.rows())
        storedKinds.insert(row[0].toString(), row[1].toString());
    // The openings the year started from stay, for its days to be read as they were.
    db::copyTable(openings, archiveName(openings, closing.year()));
    db::exec(QStringLiteral("delete from ") + openings);
    // A receivable on the debit side, a payable on the credit side, a settled balance on neither.
    // Each party under the kind of the card holding its code; a code no card (or both) holds
    // under the kind of the movements that name it where they are of one side, else the kind
    // its opening stored, else by its first digit, and one of any other digit by its side: owed
    // to, a supplier; else a customer.
    // The figures go over whole, past 15 digits too: each balance is taken in whole units and
    // written as a figure again.
    const QString kind = receivables::kindOfCodeSql(
        QStringLiteral("b.code"),
        QStringLiteral("coalesce(%1,json_extract(?,'$.\"'||b.code||'\"'),case substr(b.code,1,1) when '2' then ? when '1' then ? "
                       "else case b.state when '应付' then ? else ? end end)")
            .arg(receivables::kindOfMovementsSql(QStringLiteral("b.code"), closing)));
    const int decimals = appSettings().amountDecimals();
    db::exec(QStringLiteral("insert into %1(kemudm,name,jiefang,daifang,jine,fangxiang,type) "
                            "select code, dw_name, %3, %4, %5,"
                            " case state when '应收' then '借' when '应付' then '贷' end, %2"
                            " from (select cast(cast(dw_bianma as integer) as text) as code, dw_name, state, %6 as units"
                            " from jxcysyftotalbiao) b"
                            " order by code")
                 .arg(openings, kind,
                      money::sqlFigureFromUnits(QStringLiteral("case when state='应收' then units end"), decimals),
                      money::sqlFigureFromUnits(QStringLiteral("case when state='应付' then units end"), decimals),
                      money::sqlFigureFromUnits(QStringLiteral("case state when '应收' then units when '应付' then -units else 0 end"),
                                                decimals),
                      money::sqlUnitsOf(QStringLiteral("jine"), decimals)),
             {QString::fromUtf8(QJsonDocument(storedKinds).toJson(QJsonDocument::Compact)), receivables::kSupplier,
              receivables::kCustomer, receivables::kSupplier, receivables::kCustomer});
}

// Returns the number of the opening receipt, empty when there is no stock to open.
QString carryStock(const QDate& closing, int year)
{
    const QString c = day(closing);
    stock::run(closing, closing, kGrouping, kClosingStock);
    // Each batch opens at what gross profit costs it at, read before its receipts go into the
    // archive.
    stock::priceOpenings(kClosingStock);

    // The numbers of the archived documents stay in the register: no later document takes one of
    // theirs again (none is entered for a day of the closed year: documents::closedDayRefusal).
    QStringList indexes;
    for (const Archived& a : kArchived)
        if (a.stock)
            indexes += moveToArchive(a, year, c);

    // One opening line per warehouse, batch and goods item, whatever its closing stock, keeping
    // its supplier's code and that supplier's name: the grouping takes each column's own greatest
    // value, so a batch bought from two suppliers would pair one's code with the other's name. Its number says
    // what it is: the payables and purchase summaries leave it out by that number.
    const QString number = documents::openingReceiptNumber(year);
    const int lines =
        db::exec(QStringLiteral("insert into %1(picihao,goods_tiaoxingma,goods_bianma,goods_name,goods_xinghao,goods_guige,"
                                "jldanwei,shquantity,shjinjia,shjine,goods_type,goods_type_bm,gys_name,gys_bianma,ck_name,"
                                "ck_bianma,shdate,danhao) "
                                "select k.picihao,k.goods_tiaoxingma,k.goods_bianma,k.goods_name,k.goods_xinghao,k.goods_guige,"
                                "k.jldanwei,k.shquantity_qm,k.shjinjia,k.shjine,k.goods_type,k.goods_type_bm,"
                                "coalesce((select g.gys_name from %3 g where g.gys_bianma=k.gys_bianma),k.gys_name),k.gys_bianma,k.ck_name,"
                                "k.ck_bianma,?,? from %2 k "
                                "order by k.goods_name,k.goods_xinghao,k.goods_guige,k.ck_name,k.picihao")
                     .arg(db::checkIdentifier(tab_shouhuoku_ycl), QStringLiteral("temp.") + kClosingStock,
                          db::checkIdentifier(tab_gongyingshangku)),
                 {c, number});
    db::exec(QStringLiteral("delete from temp.") + kClosingStock);
    buildIndexes(indexes);
    return lines ? number : QString();
}

void carryCash(const QDate& closing, int year)
{
    const QString c = day(closing);
    const cashbank::BalanceTables tables = cashbank::tradeTables();
    cashbank::Find(closing, tables);
    const QString result = db::checkIdentifier(tables.result);
    requireDigits(result, QStringLiteral("kemudm"), QStringLiteral("帐户编码“%1”不是数字,不能进行年终结转。"));
    QStringList indexes;
    for (const Archived& a : kArchived)
        if (!a.stock)
            indexes += moveToArchive(a, year, c);
    buildIndexes(indexes);
    const QString accounts = db::checkIdentifier(tab_jxczhanghuku);
    db::copyTable(accounts, archiveName(accounts, year));
    db::exec(QStringLiteral("delete from ") + accounts);
    // The totals stay beside the balance: their difference is the signed opening.
    db::exec(QStringLiteral("insert into %1(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                            "select cast(kemudm as integer),kaihuhang,zhanghao,fangxiang,yue,jiefang,daifang,? from %2 "
                            "order by cast(kemudm as integer)")
                 .arg(accounts, result),
             {c});
}

}  // namespace

QString archiveName(const QString& table, int year)
{
    return documents::archiveName(table, year);
}

QStringList archivedTables(int year)
{
    QStringList names;
    for (const Archived& a : kArchived)
        names << archiveName(*a.table, year);
    return names;
}

QStringList keptOpenings(int year)
{
    QStringList names;
    for (const QString& table : db::yearOpeningTables())
        names << archiveName(table, year);
    return names;
}

int closedYear(const QDate& today)
{
    return today.month() == 12 && today.day() == 31 ? today.year() : today.year() - 1;
}

QString refusal(int year, const QDate& today)
{
    if (today < QDate(year, 12, 31))
        return QString::number(year) + QStringLiteral("年尚未结束,不能结转。");
    // Carrying a year over again would replace its archive by the opening lines alone.
    if (documents::closedYears().contains(year))
        return QString::number(year) + QStringLiteral("年已经结转。");
    // A table of an archive's name that is no carried year's (one of the user's own) is neither
    // overwritten nor taken for the archive.
    for (const QString& table : archivedTables(year) + keptOpenings(year))
        if (db::tableExists(table))
            return QStringLiteral("数据表“%1”已存在,不能进行年终结转。").arg(table);
    return {};
}

void run(int year, const QDate& today, const std::function<void(int, int)>& progress)
{
    auto step = [&](int done) {
        if (progress)
            progress(done, StepCount);
    };
    const QDate closing(year, 12, 31);
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString refused = refusal(year, today); !refused.isEmpty())
        throw db::DbError(refused);
    // Receivables first: the derivation reads the year's documents before they go.
    step(Receivables);
    carryReceivables(closing);
    step(Stock);
    const QString number = carryStock(closing, year);
    step(Cash);
    carryCash(closing, year);
    step(Register);
    if (!number.isEmpty())
        danhao::add(number);
    step(StepCount);
    t.commit();
}

}  // namespace yearend
