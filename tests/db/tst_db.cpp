#include <QtTest>
#include <QSqlQuery>
#include <QSqlRecord>

#include "support/testmain.h"
#include <sqlite3.h>

#include "core/share.h"
#include "db/aggregates.h"
#include "db/database.h"
#include "db/reads.h"
#include "db/rows.h"
#include "db/schema.h"
#include "support/fixture.h"

using namespace testing;

class TestDb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void shareOpensOnlyTextsBeginningWithS_data();
    void shareOpensOnlyTextsBeginningWithS();
    void shareEmptySelectReadsEmpty();
    void shareNestedCallReplacesFirstResult();
    void shareHoldersAreSeparate();
    void valuesAreBoundNeverSpliced();
    void failingStatementCarriesSqliteText();
    void selectGivesTheValuesQtsDriverGives();
    void emptyValuesBindAsQtsDriverBindsThem_data();
    void emptyValuesBindAsQtsDriverBindsThem();
    void transactionRollsBackUnlessCommitted();
    void ownTableHoldsTheColumnsNamedAndRollsBack();
    void fileKeepsItsJournalWhileOwnTablesRollBackWithIt();
    void keptStatementFollowsTablesAndConnections();
    void insertRowsKeepsEveryValueInOrder_data();
    void insertRowsKeepsEveryValueInOrder();
    void rowWritersComputeTheirValuesAndKeepApart();
    void immediateTransactionLocksTheFileAlone();
    void writeTransactionWhileTheFileIsLocked_data();
    void writeTransactionWhileTheFileIsLocked();
    void highestAndSumAgreeWithMaxAndSum_data();
    void highestAndSumAgreeWithMaxAndSum();
    void copyTableKeepsDefinitionAndAutonumber();
    void identifiersAreChecked();
    void initialDatabaseIsPrivateAndComplete();
    void createRefusesExistingFile();
    void missingAndCorruptFilesGiveClearErrors();
    void indexListsFollowTheSchemaAndTheFile();
    void closedYearsAreReadOnceWhileTheSchemaStays();
    void renamedTableKeepsItsIndexesUnderTheCopysNames();

private:
    std::unique_ptr<Fixture> fx;
};

void TestDb::shareOpensOnlyTextsBeginningWithS_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain") << "select 1" << true;
    QTest::newRow("blanks and newlines") << "  \n\t Select 1" << true;
    QTest::newRow("upper") << "SELECT 1" << true;
    QTest::newRow("update") << "update fenggeku set fg_name=fg_name" << false;
    QTest::newRow("insert") << "insert into shengku(bianma,name) values('99','x')" << false;
    QTest::newRow("delete") << "delete from shengku where bianma='99'" << false;
    QTest::newRow("drop") << "drop table if exists nothing_here" << false;
}

void TestDb::shareOpensOnlyTextsBeginningWithS()
{
    QFETCH(QString, text);
    QFETCH(bool, opens);
    QCOMPARE(Tshare_w::opensResult(text), opens);
    share_w->SQL(text);
    QCOMPARE(share_w->ADOQuery1.isActive(), opens);
}

void TestDb::shareEmptySelectReadsEmpty()
{
    share_w->SQL("select * from login where gonghao=?", {12345});
    auto& q = share_w->ADOQuery1;
    QVERIFY(q.isActive());
    QVERIFY(q.eof());
    QCOMPARE(q.recordCount(), 0);
    QCOMPARE(q.field("xingming").asString(), QString());
    QCOMPARE(q.field("gonghao").asInteger(), 0);
    QVERIFY_THROWS_EXCEPTION(db::DbError, q.field("no_such_column"));
}

void TestDb::shareNestedCallReplacesFirstResult()
{
    share_w->SQL("select xingming from login where gonghao=999");
    QCOMPARE(share_w->ADOQuery1.field("xingming").trimmed(), QStringLiteral("系统管理员"));
    share_w->SQL("select name as xingming from shengku where bianma='01'");
    QCOMPARE(share_w->ADOQuery1.field("xingming").trimmed(), QStringLiteral("北京市"));
}

void TestDb::shareHoldersAreSeparate()
{
    share_w->SQL("select gonghao from login");
    share_w->SQL1("update fenggeku set fg_name=?", {QStringLiteral("标准xp风格")});
    share_w->SQL_ACCESS1("select fg_name from fenggeku");
    QCOMPARE(share_w->ADOQuery1.field("gonghao").asInteger(), 999);
    QCOMPARE(share_w->ADOQuery3.field("fg_name").asString(), QStringLiteral("标准xp风格"));
}

void TestDb::valuesAreBoundNeverSpliced()
{
    const QString name = QStringLiteral("O'Brien 商行'); drop table login; --");
    db::exec("insert into shengku(bianma,name) values(?,?)", {QStringLiteral("98"), name});
    QCOMPARE(db::scalar("select name from shengku where bianma=?", {QStringLiteral("98")}).toString(), name);
    QVERIFY(db::tableExists("login"));
}

void TestDb::failingStatementCarriesSqliteText()
{
    try {
        db::exec("select * from no_such_table");
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QVERIFY2(e.detail().contains("no such table"), qPrintable(e.detail()));
    }
}

// Every kind of value, bound and read back, with quoted and computed column names: db::select
// gives the names, values and value types that Qt's driver gives for the same statement, and
// refuses a wrong count of values as the driver does.
void TestDb::selectGivesTheValuesQtsDriverGives()
{
    const QString sql = QStringLiteral(
        "select 42 as n, -9007199254740993 as big, 1.25 as \"r\", null as none_, 'O''Brien 商行' as t, x'00ff41' as b, "
        "? as bound_text, ? as bound_number, ? as bound_null, ? as bound_date, 3*? as product, '' as empty "
        "union all select 0, 0, 0.0, 'x', '', x'', 'a', 2, 7, 'b', 1, 'c'");
    const db::Params params{QStringLiteral("甲"), 2.5, QVariant(), QDate(2024, 3, 5), 4};
    const db::ResultSet mine = db::select(sql, params);
    QSqlQuery q(db::connection());
    QVERIFY(q.prepare(sql));
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    QVERIFY(q.exec());
    QStringList names;
    for (int c = 0; c < q.record().count(); ++c)
        names << q.record().fieldName(c);
    QCOMPARE(mine.fieldNames(), names);
    int row = 0;
    for (; q.next(); ++row) {
        QVERIFY(row < mine.recordCount());
        for (int c = 0; c < names.size(); ++c) {
            const QVariant theirs = q.value(c), ours = mine.value(row, c);
            QVERIFY2(ours.metaType() == theirs.metaType() && ours.isNull() == theirs.isNull() && ours == theirs,
                     qPrintable(QStringLiteral("row %1 %2: %3 against %4").arg(row).arg(names[c], ours.toString(), theirs.toString())));
        }
    }
    QCOMPARE(mine.recordCount(), row);
    // The rows of a result walked straight from db::select outlive the result itself.
    static_assert(!std::is_reference_v<decltype(db::select(sql, params).rows())>);
    QStringList walked;
    for (const auto& r : db::select(sql, params).rows())
        walked << r.value(4).toString();
    QCOMPARE(walked, (QStringList{QStringLiteral("O'Brien 商行"), QString()}));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::select("select ?, ?", {1}));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::select("select ?", {1, 2}));
}

// A value that holds nothing (a null text, date, time or bytes) is bound as a null, as Qt's
// driver binds it, by select and by the program's own statements alike; an empty text or empty
// bytes stay what they are. A filter on a code never picked must not find the rows whose code is ''.
void TestDb::emptyValuesBindAsQtsDriverBindsThem_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::newRow("null text") << QVariant(QString()) << "null";
    QTest::newRow("null date") << QVariant(QDate()) << "null";
    QTest::newRow("invalid date and time") << QVariant(QDateTime()) << "null";
    QTest::newRow("invalid time") << QVariant(QTime()) << "null";
    QTest::newRow("null bytes") << QVariant(QByteArray()) << "null";
    QTest::newRow("no value") << QVariant() << "null";
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "text";
    QTest::newRow("empty bytes") << QVariant(QByteArray("")) << "blob";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "text";
}

void TestDb::emptyValuesBindAsQtsDriverBindsThem()
{
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QSqlQuery q(db::connection());
    QVERIFY(q.prepare(QStringLiteral("select typeof(?)")));
    q.bindValue(0, value);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toString(), type);
    QCOMPARE(db::select(QStringLiteral("select typeof(?)"), {value}).value(0, 0).toString(), type);
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from (select '' as c) where c=?"), {value}).toInt(),
             db::select(QStringLiteral("select count(*) from (select '' as c) where c=?"), {value}).value(0, 0).toInt());
    db::execKept(QStringLiteral("create temp table if not exists kept_values(v)"));
    db::execKept(QStringLiteral("delete from kept_values"));
    db::execKept(QStringLiteral("insert into kept_values values(?)"), {value});
    QCOMPARE(db::scalar(QStringLiteral("select typeof(v) from kept_values")).toString(), type);
}

void TestDb::transactionRollsBackUnlessCommitted()
{
    const int before = db::scalar("select count(*) from shengku").toInt();
    try {
        db::Transaction t;
        db::exec("insert into shengku(bianma,name) values('90','a')");
        db::exec("insert into no_such_table values(1)");
        t.commit();
    } catch (const db::DbError&) {
    }
    QCOMPARE(db::scalar("select count(*) from shengku").toInt(), before);
    {
        db::Transaction outer;
        db::exec("insert into shengku(bianma,name) values('91','b')");
        {
            db::Transaction inner;  // rolled back alone
            db::exec("insert into shengku(bianma,name) values('92','c')");
        }
        outer.commit();
    }
    QCOMPARE(db::scalar("select count(*) from shengku where bianma in ('91','92')").toInt(), 1);
}

// A connection's own table of some of a file table's columns: those columns alone, in the order
// named, each taking values as the file's column does; a refill rolled back leaves the rows it
// had. The journal of a refill is a file, not memory, where it would hold a copy of every
// previous row the refill writes over.
void TestDb::ownTableHoldsTheColumnsNamedAndRollsBack()
{
    const QStringList columns = {QStringLiteral("shdate"), QStringLiteral("shquantity_bqin"), QStringLiteral("goods_name")};
    db::ownTable(QStringLiteral("own_mx"), QStringLiteral("kucunmingxiku_ycl_mx"), columns);
    QCOMPARE(db::select(QStringLiteral("select * from temp.own_mx")).fieldNames(), columns);
    db::exec(QStringLiteral("insert into temp.own_mx values('2024-03-05',5,'螺钉')"));
    QCOMPARE(db::scalar(QStringLiteral("select typeof(shquantity_bqin) from temp.own_mx")).toString(),
             QStringLiteral("real"));
    {
        db::Transaction t;
        db::ownTable(QStringLiteral("own_mx"), QStringLiteral("kucunmingxiku_ycl_mx"), columns);
        db::exec(QStringLiteral("insert into temp.own_mx values('2024-03-06',7,'螺母')"));
    }
    QCOMPARE(db::scalar(QStringLiteral("select group_concat(goods_name) from temp.own_mx")).toString(),
             QStringLiteral("螺钉"));
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from main.kucunmingxiku_ycl_mx")).toInt(), 0);
    QCOMPARE(db::scalar(QStringLiteral("pragma temp.journal_mode")).toString(), QStringLiteral("delete"));
}

// What the connection sets for its own tables never reaches the file: its journal, sync and
// zeroing of freed pages stay as a plain connection to the file has them. A transaction that
// fails after writing both the file and the connection's own table leaves both as they were.
void TestDb::fileKeepsItsJournalWhileOwnTablesRollBackWithIt()
{
    sqlite3* plain = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(db::databasePath()).constData(), &plain, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const char* setting : {"journal_mode", "synchronous", "secure_delete"}) {
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(plain, QByteArray("pragma main.").append(setting).constData(), -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW);
        const QString expected = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        QCOMPARE(db::scalar(QStringLiteral("pragma main.") + QLatin1String(setting)).toString(), expected);
    }
    sqlite3_close(plain);

    db::ownTable(QStringLiteral("own_mx"), QStringLiteral("kucunmingxiku_ycl_mx"), {QStringLiteral("goods_name")});
    db::exec(QStringLiteral("insert into temp.own_mx values('螺钉')"));
    const int before = db::scalar("select count(*) from shengku").toInt();
    try {
        db::Transaction t;
        db::exec("insert into shengku(bianma,name) values('93','d')");
        db::exec(QStringLiteral("delete from temp.own_mx"));
        db::exec(QStringLiteral("insert into temp.own_mx values('螺母')"));
        db::exec("insert into no_such_table values(1)");
        t.commit();
    } catch (const db::DbError&) {
    }
    QCOMPARE(db::scalar("select count(*) from shengku").toInt(), before);
    QCOMPARE(db::scalar(QStringLiteral("select group_concat(goods_name) from temp.own_mx")).toString(), QStringLiteral("螺钉"));
}

// A kept statement runs with its own values each time, follows a table made again in another
// shape, fails with SQLite's text while its table does not fit it, and runs on the connection
// opened after a close.
void TestDb::insertRowsKeepsEveryValueInOrder_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("width");  // columns besides the six of every kind
    // Rows go in several to a statement: one, a statement's worth and one either side of it,
    // several with a remainder, and a table so wide that fewer rows fit a statement.
    for (const int n : {1, 31, 32, 33, 70})
        QTest::addRow("%d rows", n) << n << 0;
    QTest::newRow("wide table") << 50 << 60;
}

void TestDb::insertRowsKeepsEveryValueInOrder()
{
    QFETCH(int, rows);
    QFETCH(int, width);
    QStringList columns{"n", "t", "x", "z", "b", "d"};
    for (int c = 0; c < width; ++c)
        columns << QStringLiteral("w%1").arg(c);
    db::exec(QStringLiteral("create temp table many(%1)").arg(columns.join(',')));
    QList<QVariantList> values;
    QStringList expected;
    for (int i = 0; i < rows; ++i) {
        // Texts of every length, quotes and Chinese; amounts, Null, bytes and a date.
        const QString text = QStringLiteral("O'Brien 行") + QString(i % 7, QLatin1Char('x'));
        QVariantList row{i, text, i + 0.25, QVariant(), QByteArray(i % 3, 'b'), QDate(2024, 1, 1).addDays(i)};
        for (int c = 0; c < width; ++c)
            row << i * 1000 + c;
        values << row;
        expected << QStringLiteral("%1|%2|%3|-|%4|%5|%6")
                        .arg(i)
                        .arg(text)
                        .arg(i + 0.25)
                        .arg(i % 3)
                        .arg(QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate))
                        .arg(width ? (i * 1000 + width - 1) : 0);
    }
    db::Transaction t;
    QCOMPARE(db::insertRows(QStringLiteral("many"), columns, values), rows);
    t.commit();
    const QString last = width ? QStringLiteral("w%1").arg(width - 1) : QStringLiteral("0");
    QStringList got;
    const db::ResultSet r = db::select(QStringLiteral("select n||'|'||t||'|'||x||'|'||coalesce(z,'-')||'|'||length(b)||'|'||d||'|'||%1 "
                                                      "from many order by rowid")
                                           .arg(last));
    for (const auto& row : r.rows())
        got << row.value(0).toString();
    QCOMPARE(got, expected);
    QCOMPARE(db::scalar("select count(*) from many where typeof(b)<>'blob' or typeof(t)<>'text' or typeof(n)<>'integer'").toInt(), 0);

    // A row with a value short writes nothing at all.
    values.last().removeLast();
    db::exec("delete from many");
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::insertRows(QStringLiteral("many"), columns, values));
    QCOMPARE(db::scalar("select count(*) from many").toInt(), 0);
}

void TestDb::rowWritersComputeTheirValuesAndKeepApart()
{
    // Two writers of one shape at once, each with a value computed from the row's bound ones.
    db::exec("create temp table written(a,b,c)");
    const QStringList columns{"a", "b", "c"}, values{"?2", "?1", "?1*?2"};
    db::RowWriter first(QStringLiteral("temp.written"), columns, values);
    db::RowWriter second(QStringLiteral("temp.written"), columns, values);
    QCOMPARE(first.width(), 2);
    for (int r = 0; r < 3; ++r) {
        sqlite3_bind_int(first.statement(2), first.index(r, 0), r + 1);
        sqlite3_bind_int(first.statement(2), first.index(r, 1), 10 * (r + 1));
    }
    sqlite3_bind_int(second.statement(1), second.index(0, 0), 7);
    sqlite3_bind_int(second.statement(1), second.index(0, 1), 5);
    second.run(1);
    first.run(2);
    QCOMPARE(db::scalar("select group_concat(a||'/'||b||'/'||c,',') from (select * from temp.written order by rowid)").toString(),
             QStringLiteral("5/7/35,10/1/10,20/2/40"));

    // A full batch, then a shorter one again on the same writer: every row once, in order.
    db::exec("delete from temp.written");
    const int full = first.capacity();
    for (const int n : {full, 1, full}) {
        for (int r = 0; r < n; ++r) {
            const int seq = db::scalar("select count(*) from temp.written").toInt() + r;
            sqlite3_bind_int(first.statement(n), first.index(r, 0), seq);
            sqlite3_bind_int(first.statement(n), first.index(r, 1), 2);
        }
        first.run(n);
    }
    QCOMPARE(db::scalar("select count(*) from temp.written").toInt(), 2 * full + 1);
    QCOMPARE(db::scalar("select count(*) from (select b,c,row_number() over (order by rowid)-1 as at from temp.written) "
                        "where b<>at or c<>2*at")
                 .toInt(),
             0);
    QVERIFY_THROWS_EXCEPTION(db::DbError, first.statement(full + 1));
}

// A write transaction takes the file's lock at once, and no write transaction on the
// connection's temporary database, whose end would walk every page the screens' results hold.
void TestDb::immediateTransactionLocksTheFileAlone()
{
    db::exec("create temp table shown_rows(a)");
    db::exec("insert into temp.shown_rows values (1)");
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(db::databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    {
        db::Transaction t(db::Transaction::Mode::Immediate);
        QCOMPARE(sqlite3_txn_state(db::sqliteHandle(), "main"), SQLITE_TXN_WRITE);
        QVERIFY(sqlite3_txn_state(db::sqliteHandle(), "temp") < SQLITE_TXN_WRITE);
        QCOMPARE(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_BUSY);  // no wait set there
        t.commit();
    }
    QCOMPARE(sqlite3_exec(other, "begin immediate; commit", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}


void TestDb::writeTransactionWhileTheFileIsLocked_data()
{
    QTest::addColumn<bool>("withLogin");  // an older file may lack the table the lock is taken by
    QTest::newRow("file as made") << true;
    QTest::newRow("file without login") << false;
}

// Another program writing the file: a write transaction, nested or not, fails at its start after
// the busy wait and leaves the connection out of any transaction; once the file is free it takes
// the lock and writes.
void TestDb::writeTransactionWhileTheFileIsLocked()
{
    QFETCH(bool, withLogin);
    if (!withLogin)
        db::exec("drop table login");
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(db::databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "begin immediate; insert into shengku(bianma,name) values('84','e')", nullptr, nullptr, nullptr),
             SQLITE_OK);
    try {
        db::Transaction t(db::Transaction::Mode::Immediate);
        db::exec("insert into shengku(bianma,name) values('85','f')");
        t.commit();
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QCOMPARE(e.code() & 0xff, SQLITE_BUSY);
    }
    QVERIFY(sqlite3_get_autocommit(db::sqliteHandle()));
    QCOMPARE(sqlite3_exec(other, "commit", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        db::Transaction outer(db::Transaction::Mode::Immediate);
        QCOMPARE(sqlite3_txn_state(db::sqliteHandle(), "main"), SQLITE_TXN_WRITE);
        db::exec("insert into shengku(bianma,name) values('81','b')");
        {
            db::Transaction inner(db::Transaction::Mode::Immediate);  // rolled back alone
            db::exec("insert into shengku(bianma,name) values('82','c')");
        }
        QCOMPARE(sqlite3_exec(other, "insert into shengku(bianma,name) values('83','d')", nullptr, nullptr, nullptr), SQLITE_BUSY);
        outer.commit();
    }
    sqlite3_close(other);
    QCOMPARE(db::scalar("select group_concat(bianma) from (select bianma from shengku where bianma between '81' and '85' order by 1)")
                 .toString(),
             QStringLiteral("81,84"));
}

void TestDb::highestAndSumAgreeWithMaxAndSum_data()
{
    QTest::addColumn<QString>("values");  // the rows of a values list, in the order they come
    const QString longer = "'" + QString(12, QChar(0x8D38)) + "'";  // twelve Chinese characters, 36 bytes
    QTest::newRow("texts by bytes, Null skipped") << "('2026-03-02'),(null),('2026-03-10'),('2026-03-09')";
    QTest::newRow("numbers below texts") << "(7),('a'),(9.5),('')";
    QTest::newRow("integers and reals") << "(3),(2.5),(3.0),(-1)";
    QTest::newRow("blobs above texts") << "('zz'),(x'00'),(x'0001'),('zzz')";
    QTest::newRow("long and short texts") << "('" + QString(4, QChar(0x7532)) + "'),(" + longer + "),('b'),(" + longer + "||'x'),('c')";
    QTest::newRow("a number after a long text") << "(" + longer + "),(5),(x'ff'),(1.5)";
    QTest::newRow("only Null") << "(null),(null)";
    QTest::newRow("sums of tenths, in their order") << "(0.1),(0.2),(0.3),(-0.6),(1e16),(1),(-1e16)";
    QTest::newRow("integers summed exactly") << "(9007199254740993),(1),(null)";
    QTest::newRow("number texts summed as numbers") << "('12'),(' 3.5'),('x'),(1)";
}

// A value kept as the highest, and a sum, of values taken one by one: exactly what max() and
// sum() give for the same rows in the same order, each value's type included; a copy and a
// moved-from value taken on from the middle keep their own; texts taken by their bytes give
// the same highest.
void TestDb::highestAndSumAgreeWithMaxAndSum()
{
    QFETCH(QString, values);
    const QString rows = "select column1 from (values " + values + ")";
    db::Highest highest, copied, byBytes;
    db::Sum sum;
    db::Stepper read(rows);
    int n = 0;
    while (read.next()) {
        sqlite3_value* v = sqlite3_column_value(read.statement(), 0);
        highest.take(v);
        sum.take(v);
        if (sqlite3_value_type(v) == SQLITE_TEXT)
            byBytes.takeText({reinterpret_cast<const char*>(sqlite3_value_text(v)), size_t(sqlite3_value_bytes(v))});
        else
            byBytes.take(v);
        if (++n == 2) {
            db::Highest moved(highest);
            copied = std::move(moved);
        } else if (n > 2) {
            copied.take(v);
        }
    }
    db::Stepper same("select typeof(?1)=typeof(?2) and ?1 is ?2, typeof(?3)=typeof(?4) and ?3 is ?4, "
                     "typeof(?5)=typeof(?2) and ?5 is ?2, typeof(?6)=typeof(?2) and ?6 is ?2 from (select max(column1), "
                     "sum(column1) from (values " + values + "))");
    db::Stepper plain("select max(column1), sum(column1) from (values " + values + ")");
    QVERIFY(plain.next());
    sqlite3_stmt* st = same.statement();
    highest.bind(st, 1);
    sqlite3_bind_value(st, 2, sqlite3_column_value(plain.statement(), 0));
    sum.bind(st, 3);
    sqlite3_bind_value(st, 4, sqlite3_column_value(plain.statement(), 1));
    copied.bind(st, 5);
    byBytes.bind(st, 6);
    QVERIFY(same.next());
    QVERIFY2(sqlite3_column_int(st, 0), "the highest differs from max()");
    QVERIFY2(sqlite3_column_int(st, 1), "the sum differs from sum()");
    QVERIFY2(sqlite3_column_int(st, 2), "a copy taken on differs from max()");
    QVERIFY2(sqlite3_column_int(st, 3), "texts taken by their bytes differ from max()");
}

void TestDb::keptStatementFollowsTablesAndConnections()
{
    const QString insert = QStringLiteral("insert into temp.kept(a,b) values(?,?)");
    const QString rows = QStringLiteral("select group_concat(a||'='||coalesce(b,'-'),',') from temp.kept");
    db::exec("create temp table kept(a,b)");
    QCOMPARE(db::execKept(insert, {1, "x"}), 1);
    QCOMPARE(db::execKept(insert, {2, QVariant()}), 1);
    QCOMPARE(db::scalar(rows).toString(), QStringLiteral("1=x,2=-"));
    db::exec("drop table temp.kept");
    db::exec("create temp table kept(b,a)");
    QCOMPARE(db::execKept(insert, {3, "y"}), 1);
    QCOMPARE(db::scalar(rows).toString(), QStringLiteral("3=y"));
    db::exec("drop table temp.kept");
    db::exec("create temp table kept(a)");
    try {
        db::execKept(insert, {4, "z"});
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QVERIFY2(e.detail().contains("no column named b"), qPrintable(e.detail()));
    }
    db::exec("drop table temp.kept");
    db::exec("create temp table kept(a,b)");
    QCOMPARE(db::execKept(insert, {5, "w"}), 1);
    QCOMPARE(db::scalar(rows).toString(), QStringLiteral("5=w"));
    db::close();
    QVERIFY(!db::isOpen());
    db::exec("create temp table kept(a,b)");
    QCOMPARE(db::execKept(insert, {6, "v"}), 1);
    QCOMPARE(db::scalar(rows).toString(), QStringLiteral("6=v"));
}

void TestDb::copyTableKeepsDefinitionAndAutonumber()
{
    db::exec("create table tmpl (id integer primary key autoincrement, name text, qty real)");
    db::exec("insert into tmpl(name, qty) values('a', 1.5), ('b', 2)");
    db::copyTable("tmpl", "tmpl_007");
    QCOMPARE(db::columnNames("tmpl_007"), QStringList({"id", "name", "qty"}));
    QCOMPARE(db::scalar("select count(*) from tmpl_007").toInt(), 2);
    db::exec("insert into tmpl_007(name) values('c')");
    QCOMPARE(db::scalar("select id from tmpl_007 where name='c'").toInt(), 3);
    // Copying again replaces the earlier copy: empty, its autonumber from 1 again.
    db::copyTableDefinition("tmpl", "tmpl_007");
    QCOMPARE(db::scalar("select count(*) from tmpl_007").toInt(), 0);
    db::exec("insert into tmpl_007(name) values('d')");
    QCOMPARE(db::scalar("select id from tmpl_007 where name='d'").toInt(), 1);
    // A copy that gained an index of its own, or whose definition differs, is made anew.
    db::exec("create index tmpl_007_name on tmpl_007(name)");
    db::copyTableDefinition("tmpl", "tmpl_007");
    QCOMPARE(db::scalar("select count(*) from sqlite_master where tbl_name='tmpl_007'").toInt(), 1);
    QCOMPARE(db::scalar("select count(*) from tmpl_007").toInt(), 0);
    db::exec("drop table tmpl_007");
    db::exec("create table tmpl_007 (id integer primary key autoincrement, name text)");
    db::exec("insert into tmpl_007(name) values('e')");
    db::copyTableDefinition("tmpl", "tmpl_007");
    QCOMPARE(db::columnNames("tmpl_007"), QStringList({"id", "name", "qty"}));
    QCOMPARE(db::scalar("select count(*) from tmpl_007").toInt(), 0);
}

void TestDb::identifiersAreChecked()
{
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::dropTable("login; drop table shengku"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::copyTable("login", "x\"y"));
    QVERIFY(db::tableExists("shengku"));
}

void TestDb::initialDatabaseIsPrivateAndComplete()
{
    const QString file = fx->path("fresh.mdb");
    db::createDatabase(file);
    const auto perms = QFile::permissions(file);
    QVERIFY(perms & QFileDevice::ReadOwner);
    QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
    db::setDatabasePath(file);
    QCOMPARE(db::columnNames("systemcssetku"),
             QStringList({"sf_name", "sltype", "djtype", "jetype", "xjjiyitype", "clflbmws", "clbmws", "dwbmws",
                          "clbmqz", "cpbmqz"}));
    const auto admin = db::select("select juese, pass from login where gonghao=999");
    QCOMPARE(admin.field("juese").asString(), QStringLiteral("系统管理"));
    QCOMPARE(admin.field("pass").asString(), QString());
    QCOMPARE(db::scalar("select count(*) from systemcssetku").toInt(), 1);
    QCOMPARE(db::scalar("select count(*) from fenggeku").toInt(), 1);
    QCOMPARE(db::scalar("select count(*) from shengku").toInt(), 34);
}

void TestDb::createRefusesExistingFile()
{
    const QString file = fx->path("exists.mdb");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::createDatabase(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
}

void TestDb::missingAndCorruptFilesGiveClearErrors()
{
    const QString missing = fx->path("gone/roduzazo.mdb");
    db::setDatabasePath(missing);
    try {
        db::select("select 1");
        QFAIL("no error for a missing file");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(missing)), qPrintable(e.message()));
    }
    QVERIFY(!QFile::exists(missing));

    const QString corrupt = fx->path("corrupt.mdb");
    QFile f(corrupt);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    db::setDatabasePath(corrupt);
    try {
        db::select("select 1");
        QFAIL("no error for a corrupt file");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(corrupt)), qPrintable(e.message()));
    }
}

// The indexes a screen reads are looked up in lists kept per table: a created or dropped index,
// and another file of the same schema version, are seen at once.
void TestDb::indexListsFollowTheSchemaAndTheFile()
{
    auto byName = [] { return db::coveringIndexOf(QStringLiteral("shengku"), {QStringLiteral("name")}, {QStringLiteral("bianma")}); };
    QCOMPARE(byName(), QString());
    db::exec("create index shengku_by_name on shengku(name, bianma)");
    QCOMPARE(byName(), QStringLiteral("shengku_by_name"));
    const qint64 version = db::scalar("pragma schema_version").toLongLong();

    // A second file, its schema at the same version with another index.
    const QString other = fx->path("other.mdb");
    db::createDatabase(other);
    db::setDatabasePath(other);
    db::exec("create index shengku_names on shengku(name, bianma)");
    QCOMPARE(db::scalar("pragma schema_version").toLongLong(), version);
    QCOMPARE(byName(), QStringLiteral("shengku_names"));
    db::exec("drop index shengku_names");
    QCOMPARE(byName(), QString());
}

namespace {

// The statements run on the connection while `work` runs that read the schema.
int schemaReads(const std::function<void()>& work)
{
    int reads = 0;
    sqlite3_trace_v2(
        db::sqliteHandle(), SQLITE_TRACE_STMT,
        [](unsigned, void* n, void*, void* text) {
            if (QByteArray(static_cast<const char*>(text)).toLower().contains("sqlite_master"))
                ++*static_cast<int*>(n);
            return 0;
        },
        &reads);
    work();
    sqlite3_trace_v2(db::sqliteHandle(), 0, nullptr, nullptr);
    return reads;
}

void archiveYear(int year)
{
    for (const QString& table : db::yearArchivedTables())
        db::exec(QStringLiteral("create table %1%2 as select * from %1 where 0").arg(table).arg(year));
}

}  // namespace

// The years carried over are read from the schema once, then kept while the connection and its
// schema stay: every reader of an archived table asks at each query.
void TestDb::closedYearsAreReadOnceWhileTheSchemaStays()
{
    QCOMPARE(db::closedYears(), QList<int>());
    archiveYear(2024);
    QCOMPARE(db::closedYears(), QList<int>({2024}));
    const int reads = schemaReads([] {
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(db::lastClosedYear(), 2024);
            QVERIFY(db::inClosedYear(QDate(2024, 3, 1)));
            db::refuseClosedPeriod(QDate(2025, 1, 1), QDate(2025, 2, 1), {QStringLiteral("shouhuoku_ycl")});
        }
    });
    QCOMPARE(reads, 0);

    // A year carried over, an archive gone, a change rolled back, another file: read again.
    archiveYear(2025);
    QCOMPARE(db::closedYears(), QList<int>({2024, 2025}));
    {
        db::Transaction t;
        db::exec("drop table kcdbku2025");
        QCOMPARE(db::closedYears(), QList<int>({2024}));
    }
    QCOMPARE(db::closedYears(), QList<int>({2024, 2025}));
    const QString other = fx->path("other.mdb");
    db::createDatabase(other);
    db::setDatabasePath(other);
    QCOMPARE(db::closedYears(), QList<int>());
}

// A table renamed with its indexes keeps them built, each named and defined as copyIndexes would
// make it for the new name (unique and partial ones too); the table's own definitions come back
// to make them again on a fresh table of the old name.
void TestDb::renamedTableKeepsItsIndexesUnderTheCopysNames()
{
    db::exec("create table tmpl (id integer primary key autoincrement, name text, qty real, code text)");
    db::exec("create index tmpl_name on tmpl(name, qty)");
    db::exec("create unique index tmpl_code on tmpl(code)");
    db::exec("create index loose_qty on tmpl(qty) where coalesce(code,'')=''");
    db::exec("insert into tmpl(name, qty, code) values('a', 1.5, 'x'), ('b', 2, null), ('c', 3, 'y')");
    // An index of a name the rename gives, on another table, gives way.
    db::exec("create table other (v text)");
    db::exec("create index tmpl_2024_name on other(v)");

    const QStringList made = db::renameWithIndexes("tmpl", "tmpl_2024");
    QCOMPARE(made.size(), 3);
    QVERIFY(!db::tableExists("tmpl"));
    QCOMPARE(db::select("select name, tbl_name from sqlite_master where type='index' and tbl_name in ('tmpl_2024','other') "
                        "order by name")
                 .rows()
                 .size(),
             3);
    QCOMPARE(db::scalar("select group_concat(name) from (select name from sqlite_master where type='index' and "
                        "tbl_name='tmpl_2024' order by name)")
                 .toString(),
             QStringLiteral("tmpl_2024_code,tmpl_2024_loose_qty,tmpl_2024_name"));
    QCOMPARE(db::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
    QCOMPARE(db::scalar("select count(*) from tmpl_2024 indexed by tmpl_2024_name where name>''").toInt(), 3);
    QCOMPARE(db::scalar("select name from tmpl_2024 indexed by tmpl_2024_loose_qty where coalesce(code,'')='' and qty>0").toString(),
             QStringLiteral("b"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::exec("insert into tmpl_2024(name, code) values('d', 'x')"));
    // Defined as copyIndexes makes them: it finds nothing to make.
    db::copyTableDefinition("tmpl_2024", "tmpl");
    for (const QString& sql : made)
        db::exec(sql);
    QCOMPARE(db::scalar("select count(*) from sqlite_master where type='index' and tbl_name='tmpl'").toInt(), 3);
    QCOMPARE(db::copyIndexes("tmpl", "tmpl_2024"), 0);
    db::exec("insert into tmpl_2024(name, code) values('d', 'z')");
    QCOMPARE(db::scalar("select id from tmpl_2024 where name='d'").toInt(), 4);
}

JXC_TEST_CLASS(TestDb)
#include "tst_db.moc"
