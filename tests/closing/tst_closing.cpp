#include <QtTest>

#include "support/testmain.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/dispatch.h"
#include "base/globals.h"
#include "cashbank/balances.h"
#include "cashbank/receivables.h"
#include "closing/initialise.h"
#include "closing/nianzhongjz.h"
#include "closing/tablelist.h"
#include "closing/yearend.h"
#include "db/database.h"
#include "documents/danhao.h"
#include "inventory/stock.h"
#include "support/fixture.h"

using namespace testing;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A document number of a year: prefix, year, then month, day and sequence.
QString number(const char* prefix, int year, const char* rest)
{
    return QString::fromLatin1(prefix) + QString::number(year) + QString::fromLatin1(rest);
}

// The carry-over closes the year of today's date.
int thisYear() { return QDate::currentDate().year(); }
QString date(int year, int month, int day) { return QDate(year, month, day).toString("yyyy-MM-dd"); }

// Every table with its rows, in name and row order.
QStringList dump()
{
    QStringList out;
    QSqlQuery t(db::connection());
    t.exec("select name from sqlite_master where type='table' order by name");
    QStringList tables;
    while (t.next())
        tables << t.value(0).toString();
    for (const QString& table : tables) {
        out << QStringLiteral("table ") + table;
        QSqlQuery q(db::connection());
        q.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(table));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << table + ':' + row.join('|');
        }
    }
    return out;
}

// The rows of a statement, each as its values joined by "|", NULL as "-".
QStringList rows(const QString& sql, const db::Params& params = {})
{
    QStringList out;
    const db::ResultSet r = db::select(sql, params);
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << cells.join('|');
    }
    return out;
}

int count(const QString& sql) { return db::scalar(sql).toInt(); }

const char* const kGoods = "'A0010001','螺丝','M8','长','个','五金'";

void receipt(const QString& number, const QString& day, double quantity, double price)
{
    db::exec(QStringLiteral("insert into shouhuoku_ycl(danhao,shdate,gys_bianma,gys_name,ck_name,ck_bianma,picihao,goods_bianma,"
                            "goods_name,goods_xinghao,goods_guige,jldanwei,goods_type,shquantity,shjinjia,shjine) "
                            "values(?,?,2010001,'甲供','一号库','01','P1',%1,?,?,?)")
                 .arg(u(kGoods)),
             {number, day, quantity, price, quantity * price});
    danhao::add(number);
}

// The year: receipt 10 × 12 into 一号库 (batch P1) from 甲供 (2010001), 4 moved to 二号库, 3 × 20
// sold to 乙客 (1010001), 50 paid to 甲供 from the bank account 1002001 (opening 1000 借); a
// receipt of next January and a purchase order.
void year(int y)
{
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('02','二号库')"));
    db::exec(u("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
               "values(1002001,'工行','6222','借',1000,1000,0,?)"),
             {date(y, 1, 1)});
    receipt(number("RR", y, "0301001"), date(y, 3, 1), 10, 12);
    db::exec(QStringLiteral("insert into kcdbku(danhao,shdate,yck_name,mck_name,picihao,gys_name,goods_bianma,goods_name,"
                            "goods_xinghao,goods_guige,jldanwei,goods_type,shquantity,shjinjia,shjine) "
                            "values(?,?,'一号库','二号库','P1','甲供',%1,4,12,48)")
                 .arg(u(kGoods)),
             {number("DB", y, "0401001"), date(y, 4, 1)});
    danhao::add(number("DB", y, "0401001"));
    db::exec(QStringLiteral("insert into fahuoku_ycl(danhao,fhdate,kh_bianma,kh_name,ck_name,ck_bianma,picihao,rkdate,goods_bianma,"
                            "goods_name,goods_xinghao,goods_guige,jldanwei,goods_type,fhquantity,fhjia,fhjine) "
                            "values(?,?,1010001,'乙客','一号库','01','P1',?,%1,3,20,60)")
                 .arg(u(kGoods)),
             {number("XS", y, "0501001"), date(y, 5, 1), date(y, 3, 1)});
    danhao::add(number("XS", y, "0501001"));
    db::exec(u("insert into fukuanmingxiku(fkdate,gys_bianma,gys_name,fkjine,fkzhu,fkzhao,zh_bianma,fklx) "
               "values(?,2010001,'甲供',50,'工行','6222',1002001,'付款')"),
             {date(y, 6, 1)});
    receipt(number("RR", y + 1, "0105001"), date(y + 1, 1, 5), 1, 12);
    db::exec("insert into cgdinghuoku(danhao,xddate,gys_bianma,goods_name,shquantity) values(?,?,2010001,'螺丝',5)",
             {number("CD", y, "0201001"), date(y, 2, 1)});
    danhao::add(number("CD", y, "0201001"));
}

// What a carry-over of the year leaves: openings, accounts, register and opening lines.
QStringList carried()
{
    return rows("select kemudm,name,jiefang,daifang,jine,fangxiang,type from jxcgocomeqichuku order by kemudm") +
           rows("select bianma,kaihuhang,fangxiang,jine,jiefang,daifang,jzdate from jxczhanghuku") +
           rows("select danhao from danhaoku order by danhao") +
           rows("select danhao,shdate,ck_name,ck_bianma,picihao,shquantity,gys_name,gys_bianma from shouhuoku_ycl "
                "order by shdate,ck_name");
}

// Runs the carry-over through the menu item, answering the questions in turn.
void carryOver(Fixture& fx, const QList<bool>& answers)
{
    for (bool a : answers)
        fx.messages.answer(a);
    fx.modal.expect("nianzhongjz_w", [](QDialog&) {
        nianzhongjz_w->Button1->click();
        return int(QDialog::Accepted);
    });
    QVERIFY(dispatch::run(u("年终结转")));
}

}  // namespace

class TestClosing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handComputedYear();
    void secondRunInTheSameYear_data();
    void secondRunInTheSameYear();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void initialisationOfEveryGroup();
    void initialisationFailureEmptiesNothing();
};

void TestClosing::handComputedYear()
{
    Fixture fx;
    const int y = thisYear();
    year(y);
    QString label;
    fx.messages.answer(true);
    fx.modal.expect("nianzhongjz_w", [&](QDialog&) {
        label = nianzhongjz_w->Label5->text();
        nianzhongjz_w->Button1->click();
        return int(QDialog::Accepted);
    });
    QVERIFY(dispatch::run(u("年终结转")));
    QCOMPARE(label, QString::number(y) + u("年"));
    QCOMPARE(fx.messages.texts(), QStringList({u("确定要进行年终结转吗？"), u("年终结转完毕。")}));

    const QString opening = number("RR", y, "1231001");
    const QString january = number("RR", y + 1, "0105001");
    const QString c = date(y, 12, 31);
    QCOMPARE(carried(),
             QStringList({u("1010001|乙客|60|-|60|借|客户"), u("2010001|甲供|-|70|-70|贷|供应商"),
                          u("1002001|工行|借|950|1000|50|") + c,
                          number("CD", y, "0201001"), opening, january,
                          opening + '|' + c + u("|一号库|01|P1|3|甲供|0"), opening + '|' + c + u("|二号库|02|P1|4|甲供|0"),
                          january + '|' + date(y + 1, 1, 5) + u("|一号库|01|P1|1|甲供|2010001")}));
    // The year's documents are in the archives, and only there.
    QStringList archived;
    for (const QString& table : yearend::archivedTables(y))
        archived << table + ':' + QString::number(count("select count(*) from " + table));
    QCOMPARE(archived, QStringList({"shouhuoku_ycl" + QString::number(y) + ":1", "fahuoku_ycl" + QString::number(y) + ":1",
                                    "kcdbku" + QString::number(y) + ":1", "fahuoku_ccp" + QString::number(y) + ":0",
                                    "jxcchunaliushuizhangku" + QString::number(y) + ":0",
                                    "fukuanmingxiku" + QString::number(y) + ":1",
                                    "shoukuanmingxiku" + QString::number(y) + ":0"}));
    QCOMPARE(count("select (select count(*) from kcdbku)+(select count(*) from fahuoku_ycl)+(select count(*) from fukuanmingxiku)"), 0);

    // Next year nothing counts twice: the openings plus January.
    const QDate end(y + 1, 12, 31);
    stock::run(end, end, u("按仓库+品名"));
    QCOMPARE(rows("select ck_name,shquantity_qm from kucunhuizongku_ycl order by ck_name"), QStringList({u("一号库|4"), u("二号库|4")}));
    receivables::derive(end, end);
    QCOMPARE(rows("select dw_bianma,state,jine from jxcysyftotalbiao order by dw_bianma"),
             QStringList({u("1010001|应收|60"), u("2010001|应付|82")}));
    cashbank::Find(end, cashbank::tradeTables());
    QCOMPARE(rows("select kemudm,fangxiang,yue from jxcyhzhyueshowku"), QStringList({u("1002001|借|950")}));
    // A receipt of the closing day takes the number after the opening receipt's.
    QCOMPARE(danhao::draw("RR", QDate(y, 12, 31), tab_shouhuoku_ycl), number("RR", y, "1231002"));
}

void TestClosing::secondRunInTheSameYear_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("first overwrite declined") << QList<bool>{true, false} << 2 << false;
    QTest::newRow("every overwrite accepted") << QList<bool>(8, true) << 8 << true;
}

void TestClosing::secondRunInTheSameYear()
{
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(bool, replaced);
    Fixture fx;
    const int y = thisYear();
    year(y);
    carryOver(fx, {true});
    const QStringList first = carried();
    const QStringList before = dump();
    fx.messages.clear();

    carryOver(fx, answers);
    int asked = 0;
    for (const RecordedMessage& m : fx.messages.messages)
        asked += m.question;
    QCOMPARE(asked, questions);
    QCOMPARE(fx.messages.messages.value(1).text, u("商品%1年结转收货库已存在,是否覆盖？").arg(y));
    if (!replaced) {
        QCOMPARE(dump(), before);
        return;
    }
    QCOMPARE(fx.messages.messages.value(7).text, u("%1年销售收款库已存在,是否覆盖？").arg(y));
    QCOMPARE(fx.messages.lastText(), u("年终结转完毕。"));
    // Carrying the same year again changes no figure; the archive holds the opening lines now.
    QCOMPARE(carried(), first);
    QCOMPARE(rows("select danhao,shquantity from " + yearend::archiveName("shouhuoku_ycl", y) + " order by ck_name"),
             QStringList({number("RR", y, "1231001|3"), number("RR", y, "1231001|4")}));
}

void TestClosing::failureChangesNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("cash step fails") << u("create trigger broken before insert on jxczhanghuku "
                                          "begin select raise(abort,'帐户表写入失败'); end")
                                     << u("帐户表写入失败");
    QTest::newRow("account code not all digits")
        << u("insert into jxcchunaliushuizhangku(fsdate,kemudm,name,jiefang) values('%1-03-01','10X1','现金',5)")
        << u("帐户编码“10X1”不是数字,不能进行年终结转。");
}

void TestClosing::failureChangesNothing()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    Fixture fx;
    const int y = thisYear();
    year(y);
    db::exec(setup.contains("%1") ? setup.arg(y) : setup);
    const QStringList before = dump();
    carryOver(fx, {true});
    QCOMPARE(fx.messages.messages.size(), 2);
    QCOMPARE(fx.messages.messages.last().icon, ui::Icon::Error);
    QVERIFY2(fx.messages.lastText().contains(message), qPrintable(fx.messages.lastText()));
    QCOMPARE(dump(), before);
    for (const QString& table : yearend::archivedTables(y))
        QVERIFY(!db::tableExists(table));
}

namespace {

// One row in every table that data initialisation empties or keeps.
void fillEveryGroup()
{
    const char* const statements[] = {
        "insert into cgdinghuoku(danhao) values('CD20050101001')",
        "insert into shouhuoku_ycl(danhao,shdate,shquantity) values('RR20050101005','2005-01-01',1)",
        "insert into fahuoku_ycl(danhao,fhdate,fhquantity) values('XS20050101001','2005-01-01',1)",
        "insert into kcdbku(danhao,shdate,shquantity) values('DB20050101001','2005-01-01',1)",
        "insert into jxczhanghuku(bianma,kaihuhang) values(1001001,'现金')",
        "insert into jxcchunaliushuizhangku(fsdate,kemudm,jiefang) values('2005-01-01','1001001',5)",
        "insert into chengduimingxizhangku(fsdate,chengduibm,jiefang) values('2005-01-01','CH1',5)",
        "insert into jxcgocomeqichuku(kemudm,name,jine) values('2010001','甲供',-5)",
        "insert into fukuanmingxiku(fkdate,fkjine) values('2005-01-01',5)",
        "insert into shoukuanmingxiku(skdate,skjine) values('2005-01-01',5)",
        "insert into goodsku(goods_bianma,goods_name,type_typeN) values('A1010001','螺丝','商品'),('Y001','钢板','原材料')",
        "insert into goodstypeku(ID_T,ID_S,name,type) values('101001',101,'五金','商品')",
        "update goodstypeku set name='商品目录' where ID_T='101'",
        "insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')",
        "insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客')",
        "insert into xiaojiajiyiku(goods_bianma,kh_bianma,xiaojia) values('A1010001',1010001,9)",
        "insert into otherdanweiku(kh_bianma,kh_name) values(3010001,'丙方')",
        "insert into login(gonghao,xingming,juese) values(5,'张三','业务员'),(6,'李四','副系统管理员')",
        "insert into login_quanxian(gonghao,quanxiansm,ID) values(5,'采购收货',1),(6,'采购收货',1)",
        "insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')",
        "insert into bumennameku(bm_bianma,bm_name) values('01','采购部')",
        "insert into ywytichengku(goods_bianma,tcl) values('A1010001',0.1)",
        "insert into xsdinghuoku(danhao) values('XD20050101001')",
    };
    for (const char* s : statements)
        db::exec(u(s));
    for (const char* n : {"CD20050101001", "RR20050101005", "RT20050101001", "XS20050101001", "XT20050101001",
                          "DB20050101001", "XD20050101001"})
        danhao::add(QString::fromLatin1(n));
}

void initialiseThroughTheScreen(Fixture& fx, const std::function<void()>& tick)
{
    fx.messages.answer(true);
    fx.modal.expect("tablelist_w", [&](QDialog&) {
        tick();
        tablelist_w->Button1->click();
        return int(QDialog::Accepted);
    });
    QVERIFY(dispatch::run(u("数据初始化")));
}

}  // namespace

void TestClosing::initialisationOfEveryGroup()
{
    Fixture fx;
    fillEveryGroup();
    const int settings = count("select count(*) from systemcssetku");
    const int adminRights = count("select count(*) from login_quanxian where gonghao=999");
    QList<int> shownTicked;
    bool boxShownTicked = true;
    initialiseThroughTheScreen(fx, [&] {
        shownTicked = tablelist_w->ticked();
        boxShownTicked = tablelist_w->CheckBox1->isChecked();
        tablelist_w->CheckBox1->click();
        QCOMPARE(tablelist_w->ticked().size(), 17);
        tablelist_w->CheckBox1->click();
        QVERIFY(tablelist_w->ticked().isEmpty());
        tablelist_w->CheckBox1->click();
    });
    QVERIFY(shownTicked.isEmpty());
    QVERIFY(!boxShownTicked);
    QCOMPARE(tablelist_w->CheckListBox1->item(16)->text(), u("业务提成设置表"));
    QCOMPARE(fx.messages.texts(), QStringList({u("确定要初始化数据库表吗？"), u("记录已清空。")}));

    for (const char* table : {"cgdinghuoku", "shouhuoku_ycl", "fahuoku_ycl", "kcdbku", "jxczhanghuku", "jxcchunaliushuizhangku",
                              "chengduimingxizhangku", "jxcgocomeqichuku", "fukuanmingxiku", "shoukuanmingxiku",
                              "gongyingshangku", "kehuku", "xiaojiajiyiku", "otherdanweiku", "cangkunameku", "bumennameku",
                              "ywytichengku"})
        QVERIFY2(count(QStringLiteral("select count(*) from ") + table) == 0, table);
    // What stays: administrators with their rights, settings, other goods kinds, the built-in
    // category renamed, sales orders and their numbers.
    QCOMPARE(rows("select gonghao from login order by gonghao"), QStringList({"6", "999"}));
    QCOMPARE(rows("select gonghao,count(*) from login_quanxian group by gonghao order by gonghao"),
             QStringList({"6|1", "999|" + QString::number(adminRights)}));
    QCOMPARE(count("select count(*) from systemcssetku"), settings);
    QCOMPARE(rows("select goods_bianma from goodsku"), QStringList({"Y001"}));
    QCOMPARE(rows("select ID_T,name from goodstypeku where type='商品'"), QStringList({u("101|商品")}));
    QCOMPARE(rows("select danhao from xsdinghuoku"), QStringList({"XD20050101001"}));
    QCOMPARE(rows("select danhao from danhaoku"), QStringList({"XD20050101001"}));
    // Numbering starts again at 001.
    QCOMPARE(danhao::draw("RR", QDate(2005, 1, 1), tab_shouhuoku_ycl), QStringLiteral("RR20050101001"));
}

void TestClosing::initialisationFailureEmptiesNothing()
{
    Fixture fx;
    fillEveryGroup();
    db::exec(u("create trigger broken before delete on gongyingshangku begin select raise(abort,'供应商表删除失败'); end"));
    const QStringList before = dump();
    initialiseThroughTheScreen(fx, [] { tablelist_w->CheckBox1->click(); });
    QCOMPARE(fx.messages.messages.last().icon, ui::Icon::Error);
    QVERIFY(fx.messages.lastText().contains(u("供应商表删除失败")));
    QCOMPARE(dump(), before);

    // Nothing ticked: the message alone, nothing emptied.
    fx.messages.clear();
    initialiseThroughTheScreen(fx, [] {});
    QCOMPARE(fx.messages.texts(), QStringList({u("确定要初始化数据库表吗？"), u("记录已清空。")}));
    QCOMPARE(dump(), before);
}

JXC_TEST_CLASS(TestClosing)
#include "tst_closing.moc"
