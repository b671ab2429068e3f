#include <QtTest>

#include "support/testmain.h"
#include <limits>
#include <sqlite3.h>

#include "base/accountset.h"
#include "db/database.h"
#include "db/schema.h"
#include "support/earlierschema.h"
#include "support/fixture.h"

using namespace testing;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A connection of the test's own to a file, outside the program's connection.
struct Raw {
    explicit Raw(const QString& path) { sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr); }
    ~Raw() { sqlite3_close(h); }
    void run(const char* sql) { QCOMPARE(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK); }
    sqlite3* h = nullptr;
};

// Every row of the tables that an upgrade must keep, in order.
QString rowsOfKeptTables()
{
    QStringList out;
    for (const char* sql : {"select group_concat(bianma || name, ',') from (select * from shengku order by rowid)",
                            "select group_concat(gonghao || xingming || pass, ',') from login",
                            "select count(*) from login_quanxian"})
        out << db::scalar(QLatin1String(sql)).toString();
    return out.join('/');
}

}  // namespace

class TestUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fx = std::make_unique<Fixture>(); file = db::databasePath(); }
    void cleanup() { fx.reset(); }

    void olderDatabaseGainsWhatItLacks();
    void secondStartChangesNothing();
    void databaseWithoutGoodsGainsThem();
    void stepsRunOnceAndInOrder_data();
    void stepsRunOnceAndInOrder();
    void failingStepLeavesTheFileAsItWas();
    void stampOfNoBuildOfOursIsRefused_data();
    void stampOfNoBuildOfOursIsRefused();
    void scriptsAreSplitByTheParser();
    void errorsCarryCodeAndReadableText_data();
    void errorsCarryCodeAndReadableText();
    void busyWaitIsShort();
    void unknownColumnIsAnError();
    void movementTablesKeepNoIndexAnotherServes();
    void indexesAreRemadeAsTheScriptsDefineThem_data();
    void indexesAreRemadeAsTheScriptsDefineThem();
    void transferLinesGainTheirSourcesCode_data();
    void transferLinesGainTheirSourcesCode();
    void staleResultTablesAreEmptied();
    void balanceTablesKeepFiguresPastFifteenDigits();
    void retypedTablesKeepTheirRowsAndFiguresPastFifteenDigits_data();
    void retypedTablesKeepTheirRowsAndFiguresPastFifteenDigits();
    void ordersGainTheirDepartmentsCode();
    void numbersTakeTheirKindsLetters();
    void openingsTakeTheKindOfTheirCodesCard();
    void archivesGainTheIndexesRenamesSeek();
    void cardsTakeTheirCategorysNameOfNow();

private:
    std::unique_ptr<Fixture> fx;
    QString file;
};

void TestUpgrade::olderDatabaseGainsWhatItLacks()
{
    db::exec("insert into shengku (bianma, name) values ('90', 'O''Brien 省')");
    const QString kept = rowsOfKeptTables();
    db::close();
    {
        // What a database of an earlier build looks like: tables and an index missing, no step run.
        Raw r(file);
        r.run("drop table fenggeku; drop table sqlwindowsetku; drop index login_quanxian_gonghao;"
              "drop index login_gonghao; create index login_gonghao on login(gonghao); pragma user_version = 0");
    }
    QCOMPARE(rowsOfKeptTables(), kept);
    QCOMPARE(db::scalar("select fg_name from fenggeku").toString(), QStringLiteral("岚策风格"));
    QCOMPARE(db::scalar("select count(*) from sqlwindowsetku").toInt(), 1);
    QCOMPARE(db::scalar("select count(*) from sqlite_master where name = 'login_quanxian_gonghao'").toInt(), 1);
    QVERIFY(db::scalar("select sql from sqlite_master where name = 'login_gonghao'").toString().contains("unique", Qt::CaseInsensitive));
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
}

void TestUpgrade::secondStartChangesNothing()
{
    // A fresh database counts as up to date; so does one just upgraded.
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
    db::close();
    {
        Raw r(file);
        r.run("drop table fenggeku; pragma user_version = 0");
    }
    db::scalar("select 1");
    db::close();
    const QByteArray upgraded = bytesOf(file);
    for (int start = 0; start < 2; ++start) {
        db::scalar("select 1");
        db::close();
        QCOMPARE(bytesOf(file), upgraded);
    }
}

void TestUpgrade::databaseWithoutGoodsGainsThem()
{
    db::exec("insert into login (gonghao, xingming, pass) values (1001, '李四', 'x'), (1002, '王五', '')");
    db::exec("insert into jldanweiku (jl_bianma, jl_name) values ('01', '个'), ('02', '箱')");
    auto keptRows = [] {
        return db::scalar("select group_concat(gonghao || xingming || coalesce(pass, ''), ',') from (select * from login order by rowid)").toString() +
               u'/' + db::scalar("select group_concat(jl_bianma || jl_name, ',') from (select * from jldanweiku order by rowid)").toString();
    };
    const QString kept = keptRows();
    QVERIFY(kept.contains(QStringLiteral("1002王五")) && kept.contains(QStringLiteral("02箱")));
    db::close();
    const QStringList dropped = {
        "goodsku", "goodstypeku", "bianmaxhku", "gongyingshangku", "kehuku", "otherdanweiku", "alldanweiku",
        "danweibianmaku", "gys_Excelb", "kh_Excelb", "ycl_Excelb", "cgdinghuoku", "cldingdanluruku", "danhaoku",
        "yansenameku", "shouhuoku_ycl", "shouhuoluruku", "tuihuoluruku", "shouhuodanku", "tuihuodanku", "fukuanmingxiku"};
    {
        // A file of a build that knew neither goods, parties nor purchasing.
        Raw r(file);
        for (const QString& t : dropped)
            r.run(("drop table " + t).toUtf8().constData());
        r.run("pragma user_version = 0");
    }
    // The next statement opens the file through the start-up path.
    QCOMPARE(keptRows(), kept);
    for (const QString& t : dropped)
        QVERIFY2(db::tableExists(t), qPrintable(t));
    QCOMPARE(db::scalar("select name from goodstypeku where ID_T = '101' and ID_S = 1").toString(), QStringLiteral("商品"));
    QCOMPARE(db::scalar("select count(*) from goodsku").toInt(), 0);
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
}

void TestUpgrade::stepsRunOnceAndInOrder_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("dropped");  // a table the file lacks
    QTest::addColumn<QString>("expected"); // names the steps wrote into shengku, in order
    QTest::newRow("none run yet") << 0 << "" << "a,b,c";
    QTest::newRow("first run") << 1 << "" << "b,c";
    QTest::newRow("all run") << 3 << "" << "";
    QTest::newRow("step on a table just created is skipped") << 0 << "fenggeku" << "a,c";
}

void TestUpgrade::stepsRunOnceAndInOrder()
{
    QFETCH(int, version);
    QFETCH(QString, dropped);
    QFETCH(QString, expected);
    const QVector<db::UpgradeStep> steps = {
        {"shengku", "insert into shengku (bianma, name) values ('s1', 'a')"},
        {"fenggeku", "insert into shengku (bianma, name) values ('s2', 'b');"},
        {"", "insert into shengku (bianma, name) select 's3', 'c' where (select count(*) from shengku where bianma like 's%') < 9"},
    };
    db::close();
    Raw r(file);
    r.run(qPrintable(QStringLiteral("pragma user_version = %1").arg(version)));
    if (!dropped.isEmpty())
        r.run(qPrintable("drop table " + dropped));
    QCOMPARE(db::upgrade(r.h, steps), !expected.isEmpty() || !dropped.isEmpty());
    QCOMPARE(db::upgrade(r.h, steps), false);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(r.h, "select ifnull(group_concat(name, ','), ''), (select user_version from pragma_user_version) "
                            "from (select name from shengku where bianma like 's%' order by rowid)", -1, &st, nullptr);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const QString written = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    const int now = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    QCOMPARE(written, expected);
    QCOMPARE(now, qMax(version, 3));
}

void TestUpgrade::failingStepLeavesTheFileAsItWas()
{
    db::close();
    {
        Raw r(file);
        r.run("drop table fenggeku; pragma user_version = 0");
    }
    const QByteArray before = bytesOf(file);
    const QVector<db::UpgradeStep> steps = {
        {"shengku", "insert into shengku (bianma, name) values ('s1', 'a')"},
        // Halfway: the first statement of the step runs, the second fails.
        {"shengku", "delete from shengku; insert into nosuchtable values (1)"},
    };
    {
        Raw r(file);
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::upgrade(r.h, steps));
    }
    QCOMPARE(bytesOf(file), before);
}

void TestUpgrade::stampOfNoBuildOfOursIsRefused_data()
{
    QTest::addColumn<int>("stamp");  // user_version
    QTest::addColumn<QString>("cause");
    QTest::newRow("later build") << int(db::upgradeSteps().size() + 1) << QStringLiteral("数据库来自较新的版本,不能打开。");
    QTest::newRow("negative") << -1 << QStringLiteral("文件不是本系统的数据库(版本号 -1 无效)。");
    QTest::newRow("lowest") << std::numeric_limits<int>::min()
                            << QStringLiteral("文件不是本系统的数据库(版本号 -2147483648 无效)。");
}

void TestUpgrade::stampOfNoBuildOfOursIsRefused()
{
    QFETCH(int, stamp);
    QFETCH(QString, cause);
    db::close();
    {
        Raw r(file);
        r.run(qPrintable(QStringLiteral("pragma user_version = %1").arg(stamp)));
    }
    const QByteArray before = bytesOf(file);
    try {
        db::scalar("select 1");
        QFAIL("opened");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().endsWith(QLatin1Char('\n') + cause), qPrintable(e.message()));
    }
    QCOMPARE(bytesOf(file), before);
    // The upgrade itself refuses it too, whoever calls it.
    {
        Raw r(file);
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::upgrade(r.h));
    }
    QCOMPARE(bytesOf(file), before);
    db::close();
    Raw r(file);
    r.run(qPrintable(QStringLiteral("pragma user_version = %1").arg(db::upgradeSteps().size())));
}

void TestUpgrade::scriptsAreSplitByTheParser()
{
    db::runScript("insert into shengku (bianma, name) values ('81', 'a;b');  -- a comment; with a semicolon\n"
                  "/* and ; another */ insert into shengku (bianma, name) values ('82', 'c'';d')");
    QCOMPARE(db::scalar("select group_concat(name, '|') from shengku where bianma in ('81', '82')").toString(),
             QStringLiteral("a;b|c';d"));
    // Every statement of the scripts was found, none cut at a ";" inside a text.
    const db::Schema& s = db::schema();
    QVERIFY(s.tables.contains("login") && s.tables.contains("shengku"));
    QCOMPARE(s.columns.value("login").value(2), QStringLiteral("pass"));
    for (const db::SchemaStatement& st : s.statements)
        QVERIFY2(st.kind != db::SchemaStatement::Other, qPrintable(st.sql));
}

void TestUpgrade::errorsCarryCodeAndReadableText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");    // the message: Chinese only
    QTest::addColumn<QString>("detail");  // SQLite's own words
    QTest::newRow("duplicate") << "insert into login (gonghao, xingming) values (999, 'x')" << SQLITE_CONSTRAINT_UNIQUE
                               << "已有相同的数据,不能重复保存。" << "UNIQUE constraint failed: login.gonghao";
    QTest::newRow("not null") << "insert into notnull_t (a) values (null)" << SQLITE_CONSTRAINT_NOTNULL
                              << "必须填写的数据为空。" << "NOT NULL constraint failed: notnull_t.a";
    QTest::newRow("check") << "insert into notnull_t (a) values ('X')" << SQLITE_CONSTRAINT_CHECK
                           << "数据不符合要求,没有保存。" << "CHECK constraint failed: a <> 'X'";
    QTest::newRow("disk full") << "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                  "insert into notnull_t (a) select printf('%.5000c', 'x') from n"
                               << SQLITE_FULL << "磁盘已满,数据没有写入。" << "database or disk is full";
    QTest::newRow("other errors") << "select * from nosuchtable" << SQLITE_ERROR << "数据库操作失败。"
                                  << "no such table: nosuchtable";
}

void TestUpgrade::errorsCarryCodeAndReadableText()
{
    QFETCH(QString, sql);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    db::exec("create table notnull_t (a text not null check (a <> 'X'))");
    // A file that may not grow stands for a full disk.
    db::exec(QStringLiteral("pragma max_page_count = %1").arg(db::scalar("pragma page_count").toInt() + 2));
    try {
        db::exec(sql);
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QCOMPARE(e.code(), code);
        QCOMPARE(e.message(), text);
        QCOMPARE(e.detail(), detail);
    }
}

void TestUpgrade::busyWaitIsShort()
{
    db::scalar("select 1");
    Raw other(file);
    other.run("begin immediate; insert into shengku (bianma, name) values ('70', 'x')");
    QElapsedTimer t;
    t.start();
    try {
        db::exec("insert into shengku (bianma, name) values ('71', 'y')");
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QCOMPARE(e.code() & 0xff, SQLITE_BUSY);
        QCOMPARE(e.message(), QStringLiteral("数据正被另一个程序使用,请稍后再试。"));
        QCOMPARE(e.detail(), QStringLiteral("database is locked"));
    }
    QVERIFY(t.elapsed() >= db::kBusyTimeoutMs - 50 && t.elapsed() < db::kBusyTimeoutMs + 1000);
    other.run("rollback");
    db::exec("insert into shengku (bianma, name) values ('71', 'y')");
}

void TestUpgrade::unknownColumnIsAnError()
{
    const db::ResultSet rs = db::select("select gonghao, pass from login where gonghao = 999");
    QCOMPARE(rs.field("GONGHAO").asInteger(), 999);
    QVERIFY_THROWS_EXCEPTION(db::DbError, rs.field("passs"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value(0, "xingming"));
    // At the end of the rows a known column reads empty; an unknown one is still an error.
    const db::ResultSet none = db::select("select pass from login where gonghao = -1");
    QCOMPARE(none.field("pass").asString(), QString());
    QVERIFY_THROWS_EXCEPTION(db::DbError, none.field("xingming"));
}

// A file holding indexes as an earlier build defined them is brought to the scripts' indexes.
void TestUpgrade::indexesAreRemadeAsTheScriptsDefineThem_data()
{
    QTest::addColumn<QStringList>("changes");
    for (const EarlierIndexes& earlier : earlierIndexDefinitions())
        QTest::newRow(earlier.what) << earlier.statements;
    // Whatever a later change to the scripts will be: every index of theirs defined otherwise
    // (on its table's first column alone, the region names' made unique), and one of a table of
    // the user's.
    QStringList every;
    for (const db::SchemaStatement& st : db::schema().statements) {
        if (st.kind != db::SchemaStatement::Create || st.type != QLatin1String("index"))
            continue;
        every << "drop index " + st.name
              << (st.name == QLatin1String("shengku_name")
                      ? QStringLiteral("create unique index shengku_name on shengku(name)")
                      : QStringLiteral("create index %1 on %2(%3)").arg(st.name, st.table, db::schema().columns.value(st.table).value(0)));
    }
    QVERIFY(every.size() > 100);
    QTest::newRow("every index") << every;
    QTest::newRow("a program index's name on a table of the user's")
        << QStringList({"create table mine (a text)", "insert into mine values ('kept')", "drop index goodsku_type_code",
                        "create index goodsku_type_code on mine(a)"});
}

void TestUpgrade::indexesAreRemadeAsTheScriptsDefineThem()
{
    QFETCH(QStringList, changes);
    db::close();
    {
        Raw r(file);
        for (const QString& sql : changes)
            r.run(sql.toUtf8().constData());
    }
    {
        Raw r(file);
        QVERIFY(!db::differentDefinition(r.h, sets::baseNames()).name.isEmpty());
    }
    // The next statement opens the file through the start-up path, which upgrades it.
    db::scalar("select 1");
    QCOMPARE(db::differentDefinition(db::sqliteHandle(), sets::baseNames()).name, QString());
    for (const db::SchemaStatement& st : db::schema().statements)
        if (st.kind == db::SchemaStatement::Create && st.type == QLatin1String("index"))
            QVERIFY2(db::scalar("select count(*) from sqlite_master where type = 'index' and lower(name) = ? and lower(tbl_name) = ?",
                                {st.name, st.table}).toInt() == 1,
                     qPrintable(st.name));
    // A region name given twice, which the index made unique would refuse.
    db::exec("insert into shengku (bianma, name) values ('91', '甲'), ('92', '甲')");
    if (db::tableExists("mine"))
        QCOMPARE(db::scalar("select a from mine").toString(), QStringLiteral("kept"));
    // Once made again, the next start finds nothing to do.
    db::close();
    const QByteArray upgraded = bytesOf(file);
    db::scalar("select 1");
    db::close();
    QCOMPARE(bytesOf(file), upgraded);
}

// Orders stored before their department's code was: each takes the code the file's own orders
// stored with its name (none where they tell two), else the one department bearing it now (none
// where two or none do); an order with a code keeps it, an order without a name stays so.
void TestUpgrade::ordersGainTheirDepartmentsCode()
{
    db::exec("insert into bumennameku (bm_bianma, bm_name) values ('01', '采购部'), ('02', '二部'), ('03', '二部'), "
             "('04', '改名后'), ('05', '两码部'), ('06', '一部')");
    db::exec("insert into cgdinghuoku (danhao, bm_name, bm_bianma) values ('CD1', '采购部', null), ('CD2', '二部', ''), "
             "('CD3', '无此部', null), ('CD4', '旧名', null), ('CD5', '旧名', '04'), ('CD6', '一部', '07'), "
             "('CD7', '两码部', null), ('CD8', '两码部', '05'), ('CD9', '两码部', '06'), ('CDA', null, null), "
             "('CDB', '一部', null)");
    db::close();
    {
        Raw r(file);
        r.run("pragma user_version = 34");
    }
    QCOMPARE(db::scalar("select group_concat(danhao || '=' || coalesce(bm_bianma, '-'), ' ') from "
                        "(select * from cgdinghuoku order by danhao)").toString(),
             QString("CD1=01 CD2= CD3=- CD4=04 CD5=04 CD6=07 CD7=- CD8=05 CD9=06 CDA=- CDB=07"));
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
}

// An earlier build stored a typed number as typed, lower case too: it takes its kind's letters,
// live and archived, unless another number already holds that form.
void TestUpgrade::numbersTakeTheirKindsLetters()
{
    db::exec("create table fahuoku_ycl2023 as select * from fahuoku_ycl where 0");
    db::exec("insert into fahuoku_ycl (danhao, goods_bianma) values ('xt20240322005', 'P1'), ('xt20240322005', 'P2'), "
             "('Xt20240322006', 'P1'), ('XT20240322006', 'P1'), ('xt20240322007', 'P1'), ('ab20240322001', 'P1'), "
             "('xt2024', 'P1'), ('xT20240322008', 'P1'), ('xt20240322008', 'P1')");
    db::exec("insert into fahuoku_ccp (danhao) values ('xs20240322001')");
    db::exec("insert into fahuoku_ycl2023 (danhao) values ('xt20231230001')");
    db::exec("insert into cgdinghuoku (danhao) values ('cD20240322001')");
    db::exec("insert into shouhuoku_ycl (danhao) values ('rt20240322001')");
    db::exec("insert into danhaoku (danhao) values ('xt20240322005'), ('XT20240322007'), ('xt20240322007'), "
             "('xt20231230001'), ('xs20240322001')");
    db::close();
    {
        Raw r(file);
        r.run("pragma user_version = 38");
    }
    auto numbers = [](const char* table) {
        return db::scalar(QStringLiteral("select group_concat(danhao, ' ') from (select danhao from %1 order by danhao, rowid)")
                              .arg(table))
            .toString();
    };
    QCOMPARE(numbers("fahuoku_ycl"), QString("XT20240322005 XT20240322005 XT20240322006 Xt20240322006 ab20240322001 "
                                             "xT20240322008 xt2024 xt20240322007 xt20240322008"));
    QCOMPARE(numbers("fahuoku_ccp"), QString("XS20240322001"));
    QCOMPARE(numbers("fahuoku_ycl2023"), QString("XT20231230001"));
    QCOMPARE(numbers("cgdinghuoku"), QString("CD20240322001"));
    QCOMPARE(numbers("shouhuoku_ycl"), QString("RT20240322001"));
    QCOMPARE(numbers("danhaoku"), QString("XS20240322001 XT20231230001 XT20240322005 XT20240322007 xt20240322007"));
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
}

// An opening stored with the kind chosen beside its party takes the kind of the card holding its
// code; a code no card holds, or both cards hold, keeps the kind stored.
void TestUpgrade::openingsTakeTheKindOfTheirCodesCard()
{
    const QVector<db::UpgradeStep>& steps = db::upgradeSteps();
    const auto step = std::find_if(steps.cbegin(), steps.cend(), [](const db::UpgradeStep& s) {
        return s.table == QLatin1String("jxcgocomeqichuku") && s.sql.contains(QLatin1String("set type"));
    });
    QVERIFY(step != steps.cend());
    db::exec("insert into kehuku (kh_bianma, kh_name) values (2010005, '丁客'), (1010001, '乙客'), (3010001, '两卡'), (3010002, '两卡二')");
    db::exec("insert into gongyingshangku (gys_bianma, gys_name) values (1010007, '丙供'), (2010001, '甲供'), (3010001, '两卡'), (3010002, '两卡二')");
    db::exec("insert into jxcgocomeqichuku (kemudm, name, jine, type) values ('2010005', '丁客', 5, '供应商'), "
             "('1010001', '乙客', 5, '客户'), ('1010007', '丙供', 5, '客户'), ('2010001', '甲供', 5, '供应商'), "
             "('3010001', '两卡', 5, '供应商'), ('3010002', '两卡二', 5, '客户'), ('2020001', '旧供', 5, '客户'), ('1020001', '旧客', 5, '供应商')");
    db::close();
    {
        Raw r(file);
        r.run(qPrintable(QStringLiteral("pragma user_version = %1").arg(step - steps.cbegin())));
    }
    QCOMPARE(db::scalar("select group_concat(kemudm || '=' || type, ' ') from (select * from jxcgocomeqichuku order by kemudm)")
                 .toString(),
             QString("1010001=客户 1010007=供应商 1020001=供应商 2010001=供应商 2010005=客户 2020001=客户 3010001=供应商 3010002=客户"));
    QCOMPARE(db::scalar("pragma user_version").toInt(), steps.size());
}

// A file carried over by an earlier build: each year's archive of the movement tables gains
// every index of its table (those the renames seek by, the lines keeping a warehouse's name alone
// and a maker's name, among them), as the year-end gives its archives from now on, and opens as a
// file of this build.
void TestUpgrade::archivesGainTheIndexesRenamesSeek()
{
    for (const QString& table : db::yearArchivedTables())
        db::copyTableDefinition(table, table + "2023");
    db::exec("insert into shouhuoku_ycl2023(danhao,ck_name,caozuoyuan) values('RR20231201001','一号库','王五')");
    db::close();
    {
        Raw r(file);
        r.run("pragma user_version = 54");
    }
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
    const QString indexes = db::scalar("select group_concat(name, ' ') from (select name from sqlite_master where type='index' "
                                       "and tbl_name glob '*2023' order by name)")
                                .toString();
    // Each named after the archive, on the same columns as its table's.
    QStringList expected;
    for (const QString& table : db::yearArchivedTables())
        for (const auto& index : db::select("select name from sqlite_master where type='index' and tbl_name=? and sql is not null",
                                            {table})
                                     .rows())
            expected << db::copiedIndexName(table, table + "2023", index.value(0).toString());
    expected.sort();
    QVERIFY(expected.contains("shouhuoku_ycl2023_maker"));
    QVERIFY(expected.contains("kcdbku2023_uncoded_dc_ck_bianma"));
    QCOMPARE(indexes.split(' '), expected);
    for (const QString& table : db::yearArchivedTables())
        QCOMPARE(db::scalar("select group_concat(c, ',') from (select s.name||'.'||i.seqno||'.'||coalesce(i.name,'') as c from "
                            "sqlite_master s, pragma_index_xinfo(s.name) i where s.type='index' and s.tbl_name=? and s.sql is not null "
                            "order by s.name, i.seqno)",
                            {table + "2023"})
                     .toString()
                     .replace(table + "2023", table),
                 db::scalar("select group_concat(c, ',') from (select s.name||'.'||i.seqno||'.'||coalesce(i.name,'') as c from "
                            "sqlite_master s, pragma_index_xinfo(s.name) i where s.type='index' and s.tbl_name=? and s.sql is not null "
                            "order by s.name, i.seqno)",
                            {table})
                     .toString());
    QVERIFY(queryPlan("select sum(jiefang) from jxcchunaliushuizhangku2023 where kemudm=?", {"1002001"})
                .contains("jxcchunaliushuizhangku2023_kemudm"));
    QVERIFY(queryPlan("update shouhuoku_ycl2023 set ck_bianma='01' where coalesce(ck_bianma,'')='' and same_name(ck_name,?)",
                      {"一号库"})
                .contains("USING INDEX shouhuoku_ycl2023_uncoded_ck_bianma"));
    QVERIFY(queryPlan("select 1 from shouhuoku_ycl2023 where caozuoyuan=?", {"王五"}).contains("shouhuoku_ycl2023_maker"));
    QVERIFY(queryPlan("select 1 from shouhuoku_ycl2023 where caigouyuan=?", {"王五"}).contains("shouhuoku_ycl2023_sum_buyer"));
    QVERIFY(queryPlan("select 1 from fahuoku_ycl2023 where yewuyuan=?", {"王五"}).contains("fahuoku_ycl2023_salesman"));
}

// A file whose category an earlier build renamed alone: the goods cards and commission rates
// filed under it take its name of now, which a document line takes with the goods; a card of a
// category the tree no longer holds keeps its text.
void TestUpgrade::cardsTakeTheirCategorysNameOfNow()
{
    db::runScript("insert into goodstypeku(ID_T,ID_S,name,type) values('101001',101,'紧固件','商品');"
                  "insert into goodsku(goods_bianma,goods_name,goods_type,goods_type_bm,type_typeN) values"
                  "('A1010001','螺钉','螺丝','101001','商品'),('A1010002','扳手','工具','101002','商品');"
                  "insert into ywytichengku(goods_bianma,goods_name,goods_type,goods_type_bm,tcl) values"
                  "('A1010001','螺钉','螺丝','101001',0.1),('A1010002','扳手','工具','101002',0.2);");
    db::close();
    {
        Raw r(file);
        r.run("pragma user_version = 60");
    }
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
    for (const char* table : {"goodsku", "ywytichengku"})
        QCOMPARE(statementRows(QStringLiteral("select goods_bianma, goods_type from %1 order by goods_bianma").arg(table)),
                 QStringList({"A1010001|紧固件", "A1010002|工具"}));
}

JXC_TEST_CLASS(TestUpgrade)
#include "tst_upgrade.moc"

// The movement tables are written on every save: no index of theirs searches only what another
// begins with. Older files lose those they had; what the summaries and the stock read stays.
void TestUpgrade::movementTablesKeepNoIndexAnotherServes()
{
    const QStringList tables = {"shouhuoku_ycl", "fahuoku_ycl", "fahuoku_ccp", "kcdbku"};
    const QStringList redundant = {
        "create index shouhuoku_ycl_gys_bianma on shouhuoku_ycl(gys_bianma)",
        "create index shouhuoku_ycl_goods_bianma on shouhuoku_ycl(goods_bianma)",
        "create index shouhuoku_ycl_ck_bianma on shouhuoku_ycl(ck_bianma)",
        "create index shouhuoku_ycl_picihao on shouhuoku_ycl(picihao)",
        "create index shouhuoku_ycl_goods_ck on shouhuoku_ycl(goods_name, goods_xinghao, goods_guige, ck_name)",
        "create index fahuoku_ycl_fhdate on fahuoku_ycl(fhdate)",
        "create index fahuoku_ycl_kh_bianma on fahuoku_ycl(kh_bianma)",
        "create index fahuoku_ycl_goods_bianma on fahuoku_ycl(goods_bianma)",
        "create index fahuoku_ccp_fhdate on fahuoku_ccp(fhdate)",
        "create index fahuoku_ccp_kh_bianma on fahuoku_ccp(kh_bianma)",
        "create index fahuoku_ccp_goods_bianma on fahuoku_ccp(goods_bianma)",
        "create index kcdbku_goods on kcdbku(goods_name, goods_xinghao, goods_guige)",
    };
    // The summaries' indexes by goods as older files hold them: the date before the names.
    const QStringList oldOrder = {
        "drop index fahuoku_ycl_sum_kh_goods",
        "create index fahuoku_ycl_sum_kh_goods on fahuoku_ycl(kh_bianma, goods_bianma, fhdate, fhquantity, fhjine, fhjia, "
        "danhao, kh_name, goods_name, goods_xinghao, goods_guige, jldanwei)",
        "drop index fahuoku_ccp_sum_goods",
        "create index fahuoku_ccp_sum_goods on fahuoku_ccp(goods_bianma, fhdate, fhquantity, fhjine, fhjia, danhao, "
        "goods_name, goods_xinghao, goods_guige, jldanwei)",
    };
    auto indexes = [&] {
        // "table.index:column,column" of each index that is not unique, nor partial (one of a few
        // rows costs no upkeep on the others)
        QStringList found;
        for (const QString& t : tables) {
            const db::ResultSet r = db::select("select l.name, (select group_concat(name, ',') from (select name from "
                                               "pragma_index_info(l.name) order by seqno)) from pragma_index_list(?) l "
                                               "where l.\"unique\"=0 and l.partial=0",
                                               {t});
            for (int row = 0; row < r.recordCount(); ++row)
                found << t + '.' + r.value(row, 0).toString() + ':' + r.value(row, 1).toString();
        }
        return found;
    };
    auto served = [](const QStringList& found) {
        QStringList out;
        for (const QString& a : found)
            for (const QString& b : found) {
                const QString colsA = a.section(':', 1), colsB = b.section(':', 1);
                if (a != b && a.section('.', 0, 0) == b.section('.', 0, 0) && (colsB + ',').startsWith(colsA + ','))
                    out << a.section(':', 0, 0) + " <= " + b.section(':', 0, 0);
            }
        return out;
    };
    for (const bool upgraded : {false, true}) {
        if (upgraded) {
            db::close();
            Raw r(file);
            for (const QString& sql : redundant + oldOrder)
                r.run(qPrintable(sql));
            r.run("pragma user_version = 8");  // the steps from 9 on are still to run
        }
        const QStringList found = indexes();
        QVERIFY2(served(found).isEmpty(), qPrintable(served(found).join("; ")));
        for (const QString& sql : redundant)
            QVERIFY2(!found.join(' ').contains('.' + sql.section(' ', 2, 2) + ':'), qPrintable(sql));
        // What the summaries group by is still read from an index that begins with it.
        for (const char* kept : {"shouhuoku_ycl.shouhuoku_ycl_sum_gys:gys_bianma,", "fahuoku_ycl.fahuoku_ycl_sum:fhdate,",
                                 "kcdbku.kcdbku_stock_out:goods_bianma,goods_name,goods_xinghao,goods_guige,",
                                 "fahuoku_ycl.fahuoku_ycl_sum_kh_goods:kh_bianma,goods_bianma,kh_name,goods_name,goods_xinghao,"
                                 "goods_guige,jldanwei,fhdate,",
                                 "fahuoku_ccp.fahuoku_ccp_sum_goods:goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,fhdate,"})
            QVERIFY2(found.join(' ').contains(kept), kept);
    }
}

void TestUpgrade::transferLinesGainTheirSourcesCode_data()
{
    QTest::addColumn<bool>("archived");   // the lines lie in the year's archive, kcdbku2023
    QTest::addColumn<QString>("cards");   // the warehouses as they are named at the upgrade
    QTest::addColumn<QString>("receipts");  // (danhao, goods_bianma, ck_name, ck_bianma, shdate)
    QTest::addColumn<QString>("transfers");  // (danhao, goods_bianma, yck_name, mck_name, ck_bianma, shdate)
    QTest::addColumn<QString>("codes");   // the source code each transfer line gains
    struct Case {
        const char* name;
        const char* cards;
        const char* receipts;
        const char* transfers;
        const char* codes;
    };
    const Case cases[] = {
        {"no line tells: the card of that name", "('01','一号库'),('02','二号库')", "",
         "('DB1','A1','一号库','二号库','02','2023-03-10')", "DB1=01"},
        {"a transfer into that name told it", "('01','一号库')", "",
         "('DB1','A1','二号库','旧库','07','2023-03-01'),('DB2','A1','旧库','一号库','01','2023-03-10')", "DB1=- DB2=07"},
        {"a receipt of the goods there told it", "('01','一号库')", "('RR1','A2','老库','08','2023-03-01')",
         "('DB1','A2','老库','一号库','01','2023-03-10')", "DB1=08"},
        {"a receipt of other goods there told it", "('01','一号库')", "('RR1','A2','老库','08','2023-03-01')",
         "('DB1','A1','老库','一号库','01','2023-03-10')", "DB1=08"},
        {"a line told it only after the transfer", "('01','一号库')", "('RR1','A1','新库','09','2023-04-01')",
         "('DB1','A1','新库','一号库','01','2023-03-10')", "DB1=-"},
        {"renamed, its old name given to a new one, before the upgrade", "('01','总库'),('02','二号库'),('03','一号库')",
         "('RR1','A1','一号库','01','2023-03-01')", "('DB1','A1','一号库','二号库','02','2023-03-10')", "DB1=01"},
        {"names swapped before the upgrade", "('01','乙库'),('02','甲库')",
         "('RR1','A1','甲库','01','2023-03-01'),('RR2','A1','乙库','02','2023-03-02')",
         "('DB1','A1','甲库','乙库','02','2023-03-10'),('DB2','A1','乙库','甲库','01','2023-03-11')", "DB1=01 DB2=02"},
        {"lines of the goods disagree", "('01','总库'),('03','一号库')",
         "('RR1','A1','一号库','01','2023-03-01'),('RR2','A1','一号库','03','2023-03-05')",
         "('DB1','A1','一号库','二号库','02','2023-03-02'),('DB2','A1','一号库','二号库','02','2023-03-10')", "DB1=01 DB2=-"},
        {"the goods' own lines before those of others", "('01','总库'),('03','一号库')",
         "('RR1','A1','一号库','01','2023-03-01'),('RR2','A2','一号库','03','2023-03-05')",
         "('DB1','A1','一号库','二号库','02','2023-03-10'),('DB2','A3','一号库','二号库','02','2023-03-10')", "DB1=01 DB2=-"},
        {"two cards of the name and no line", "('01','一号库'),('03','一号库')", "",
         "('DB1','A1','一号库','二号库','02','2023-03-10')", "DB1=-"},
        {"no source name", "('01','一号库')", "", "('DB1','A1',null,'一号库','01','2023-03-10')", "DB1=-"},
    };
    for (const bool archived : {false, true})
        for (const Case& c : cases)
            QTest::newRow(qPrintable(QString::fromUtf8(c.name) + (archived ? QStringLiteral(", archived") : QStringLiteral(", live"))))
                << archived << QString::fromUtf8(c.cards) << QString::fromUtf8(c.receipts) << QString::fromUtf8(c.transfers)
                << QString::fromUtf8(c.codes);
}

// A file of a build whose transfer lines stored no source code: the upgrade gives every line,
// live and in a year's archive, the code the file's own lines stored with its source's name on
// or before its date (the same goods first), the code of the one card of that name where no
// line tells, and none where lines disagree; an archive reads its own year's lines, the live
// table its own (lines of the other, telling another code for every name, change nothing). The
// stock computation's and the transfer summary's indexes then hold the code, and the tables
// read as this build makes them.
void TestUpgrade::transferLinesGainTheirSourcesCode()
{
    QFETCH(bool, archived);
    QFETCH(QString, cards);
    QFETCH(QString, receipts);
    QFETCH(QString, transfers);
    QFETCH(QString, codes);
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values " + cards);
    // The year's archives as the year-end makes them: the live tables' own definitions.
    db::copyTableDefinition("kcdbku", "kcdbku2023");
    db::copyTableDefinition("shouhuoku_ycl", "shouhuoku_ycl2023");
    const QString own = archived ? "2023" : "", other = archived ? "" : "2023";
    if (!receipts.isEmpty())
        db::exec("insert into shouhuoku_ycl" + own + " (danhao, goods_bianma, ck_name, ck_bianma, shdate) values " + receipts);
    db::exec("insert into kcdbku" + own + " (danhao, goods_bianma, yck_name, mck_name, ck_bianma, shdate) values " + transfers);
    db::exec("insert into shouhuoku_ycl" + other + " (danhao, goods_bianma, ck_name, ck_bianma, shdate) "
             "select 'RR9', g.code, n.name, '99', '2023-01-01' from (select 'A1' as code union select 'A2') g, "
             "(select '一号库' as name union select '二号库' union select '旧库' union select '老库' union select '新库' "
             "union select '甲库' union select '乙库') n");
    db::close();
    {
        Raw r(file);
        r.run("drop index kcdbku_sum_yck; drop index kcdbku_sum_both; drop index kcdbku_stock_out; drop index kcdbku_stock_out_gys;"
              "drop index kcdbku_uncoded_dc_ck_bianma; alter table kcdbku drop column dc_ck_bianma; alter table kcdbku2023 drop column dc_ck_bianma;"
              "pragma user_version = 25");
    }
    QCOMPARE(db::scalar("select group_concat(danhao || '=' || coalesce(dc_ck_bianma, '-'), ' ') from "
                        "(select * from kcdbku" + own + " order by danhao)").toString(),
             codes);
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
    for (const char* index : {"kcdbku_sum_yck", "kcdbku_sum_both", "kcdbku_stock_out", "kcdbku_stock_out_gys"})
        QVERIFY2(db::scalar("select count(*) from pragma_index_info(?) where name='dc_ck_bianma'", {QString::fromLatin1(index)}).toInt() == 1,
                 index);
    QCOMPARE(db::differentDefinition(db::sqliteHandle(), sets::baseNames()).name, QString());
    QCOMPARE(db::scalar("select count(*) from sqlite_temp_master where name like 'upgrade%'").toInt(), 0);
}

// The stock summary and the period list are the connection's own tables: an older build's rows in
// the file's tables of those names go at the upgrade.
void TestUpgrade::staleResultTablesAreEmptied()
{
    db::exec("insert into kucunhuizongku_ycl (goods_bianma, shquantity_qm) values ('A1', 5)");
    db::exec("insert into main.kucunmingxiku_ycl_mx (goods_bianma, shquantity_bqin) values ('A1', 5)");
    db::close();
    {
        Raw r(file);
        r.run("pragma user_version = 27");
    }
    QCOMPARE(db::scalar("select (select count(*) from main.kucunhuizongku_ycl) + (select count(*) from main.kucunmingxiku_ycl_mx)").toInt(), 0);
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
}

// An earlier build's balance tables declared their amounts real, which rounds a figure past 15
// digits: the upgrade makes them again without a type, and a figure stored there keeps its digits.
void TestUpgrade::balanceTablesKeepFiguresPastFifteenDigits()
{
    db::close();
    {
        Raw r(file);
        r.run("drop table zhanghuyuelsku; drop table jxcyhzhyueshowku; drop table yhzhyueshowku;"
              "create table zhanghuyuelsku (kemudm text, name text, zhanghao text, jiefang real, daifang real);"
              "create table jxcyhzhyueshowku (kemudm text, kaihuhang text, zhanghao text, jiefang real, daifang real,"
              " yue real, fangxiang text, id integer);"
              "create table yhzhyueshowku (kemudm text, kaihuhang text, zhanghao text, jiefang real, daifang real,"
              " yue real, fangxiang text, id integer);"
              "pragma user_version = 47");
    }
    for (const char* table : {"zhanghuyuelsku", "jxcyhzhyueshowku", "yhzhyueshowku"}) {
        db::exec(QStringLiteral("insert into %1(kemudm,jiefang) values('1002001','109999999999999.89')").arg(table));
        QCOMPARE(db::scalar(QStringLiteral("select typeof(jiefang) || ' ' || jiefang from %1").arg(table)).toString(),
                 QStringLiteral("text 109999999999999.89"));
    }
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
}

// An earlier build declared these amounts real, which rounds the balance a year-end carries past
// 15 digits: the upgrade makes the table again without a type on them, every row kept as it was
// and its indexes made anew.
void TestUpgrade::retypedTablesKeepTheirRowsAndFiguresPastFifteenDigits_data()
{
    QTest::addColumn<QString>("before");   // the earlier build's table and rows, and its version
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("kept");     // the rows, each as one text, in rowid order
    QTest::addColumn<QString>("keptRows");
    QTest::addColumn<int>("indexes");
    QTest::addColumn<QString>("insert");   // a row of figures past 15 digits
    QTest::addColumn<QString>("figures");  // how its figures are held
    QTest::addColumn<QString>("held");
    QTest::newRow("cashier accounts")
        << "drop table jxczhanghuku;"
           "create table jxczhanghuku (bianma integer, kaihuhang text, zhanghao text, fangxiang text, jine real,"
           " jiefang real, daifang real, jzdate text);"
           "insert into jxczhanghuku values(1002001,'bank','6222','debit',5.25,5.25,0,'2024-01-01'),"
           "(1001001,'cash','','credit',7,0,7,'2024-01-02');"
           "pragma user_version = 48"
        << "jxczhanghuku" << "bianma||kaihuhang||zhanghao||fangxiang||jine||jiefang||daifang||jzdate"
        << "1002001bank6222debit5.255.250.02024-01-01,1001001cashcredit7.00.07.02024-01-02" << 2
        << "insert into jxczhanghuku(bianma,jine,jiefang,daifang) values(1002002,'109999999999999.89','109999999999999.89',"
           "'-109999999999999.89')"
        << "typeof(jine)||typeof(jiefang)||typeof(daifang)||' '||jine||' '||jiefang||' '||daifang"
        << "texttexttext 109999999999999.89 109999999999999.89 -109999999999999.89";
    QTest::newRow("party openings")
        << "drop table jxcgocomeqichuku;"
           "create table jxcgocomeqichuku (kemudm text, name text, jiefang real, daifang real, jine real,"
           " fangxiang text, type text);"
           "insert into jxcgocomeqichuku values('2010001','supplier',null,500,-500,'credit','s'),"
           "('1010001','customer',2.5,null,2.5,'debit','c');"
           "pragma user_version = 51"
        << "jxcgocomeqichuku" << "kemudm||name||coalesce(jiefang,'-')||coalesce(daifang,'-')||jine||fangxiang||type"
        << "2010001supplier-500.0-500.0credits,1010001customer2.5-2.5debitc" << 1
        << "insert into jxcgocomeqichuku(kemudm,jiefang,daifang,jine) values('2010002',null,'80000000000000.01',"
           "'-80000000000000.01')"
        << "typeof(jiefang)||typeof(daifang)||typeof(jine)||' '||daifang||' '||jine"
        << "nulltexttext 80000000000000.01 -80000000000000.01";
    QTest::newRow("receivables movements")
        << "drop table jxcysyfmingxibiao;"
           "create table jxcysyfmingxibiao (state_mx text, fsdate text, dw_bianma integer, dw_name text,"
           " goods_name text, goods_xinghao text, goods_guige text, jldanwei text, quantity real, danjia real,"
           " jine_jiefang real, jine_daifang real, jine real, state text);"
           "pragma user_version = 53"
        << "jxcysyfmingxibiao" << "state_mx" << "" << 0
        << "insert into jxcysyfmingxibiao(state_mx,jine_jiefang,jine,quantity) values('opening','80000000000000.01',"
           "'80000000000000.01','2.5')"
        << "typeof(jine_jiefang)||typeof(jine)||typeof(quantity)||' '||jine_jiefang||' '||jine"
        << "texttextreal 80000000000000.01 80000000000000.01";
}

void TestUpgrade::retypedTablesKeepTheirRowsAndFiguresPastFifteenDigits()
{
    QFETCH(QString, before);
    QFETCH(QString, table);
    QFETCH(QString, kept);
    QFETCH(QString, keptRows);
    QFETCH(int, indexes);
    QFETCH(QString, insert);
    QFETCH(QString, figures);
    QFETCH(QString, held);
    db::close();
    {
        Raw r(file);
        r.run(before.toUtf8().constData());
    }
    QCOMPARE(db::scalar(QStringLiteral("select group_concat(%1,',') from (select * from %2 order by rowid)").arg(kept, table))
                 .toString(),
             keptRows);
    QCOMPARE(db::scalar("select count(*) from sqlite_master where type='index' and tbl_name=?", {table}).toInt(), indexes);
    db::exec(insert);
    QCOMPARE(db::scalar(QStringLiteral("select %1 from %2 where rowid=(select max(rowid) from %2)").arg(figures, table)).toString(),
             held);
    QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
}
