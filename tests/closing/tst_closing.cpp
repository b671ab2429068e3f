#include <QtTest>

#include "support/testmain.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

#include "base/accountset.h"
#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/settings.h"
#include "cashbank/balances.h"
#include "cashbank/bills.h"
#include "cashbank/cashier.h"
#include "cashbank/chengduigl.h"
#include "cashbank/chengduigl_lr.h"
#include "cashbank/journal.h"
#include "core/maintenance.h"
#include "documents/closedyear.h"
#include "cashbank/jxccnRijigl.h"
#include "cashbank/jxccnRijigl_lr.h"
#include "cashbank/jxcgocomeqcdatagl.h"
#include "cashbank/jxcgocomeqcdatagl_lr.h"
#include "cashbank/jxcyhzhyueshow.h"
#include "cashbank/jxczhanghugl.h"
#include "cashbank/jxczhanghugl_lr.h"
#include "cashbank/receivables.h"
#include "closing/initialise.h"
#include "closing/nianzhongjz.h"
#include "closing/tablelist.h"
#include "closing/yearend.h"
#include "db/database.h"
#include "db/schema.h"
#include "core/caozuoyuangl.h"
#include "documents/danhao.h"
#include "documents/documententry.h"
#include "documents/documents.h"
#include "masterdata/dictionaries.h"
#include "masterdata/namedictionary.h"
#include "inventory/kcpdgl.h"
#include "inventory/stock.h"
#include "purchasing/cgfkgl.h"
#include "purchasing/cgfkgl_fklr.h"
#include "purchasing/cgshfenxi_total.h"
#include "purchasing/cgshgl_total.h"
#include "report/summaryscreen.h"
#include "ui/namecode.h"
#include "sales/commission.h"
#include "sales/xsskgl.h"
#include "sales/xsskgl_sklr.h"
#include "support/bills.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "base/messages.h"
#include "cashbank/cashierreports.h"
#include "cashbank/jxcfeiyongshourumingxibiao.h"
#include "cashbank/jxcgocomemingxibiao.h"
#include "purchasing/cgfkgl_total.h"
#include "purchasing/cgshgl.h"
#include "sales/shangpinliruntotalbiao.h"
#include "sales/xsfhfenxi_total.h"
#include "sales/xskdgl.h"
#include "sales/xskdgl_total.h"
#include "sales/xsskgl_total.h"
#include "support/gridrows.h"

using namespace testing;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// A document number of a year: prefix, year, then month, day and sequence.
QString number(const char* prefix, int year, const char* rest)
{
    return QString::fromLatin1(prefix) + QString::number(year) + QString::fromLatin1(rest);
}

// The year the carry-over screen closes today.
int thisYear() { return yearend::closedYear(QDate::currentDate()); }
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
    db::exec(QStringLiteral("insert into kcdbku(danhao,shdate,yck_name,mck_name,picihao,gys_name,gys_bianma,goods_bianma,goods_name,"
                            "goods_xinghao,goods_guige,jldanwei,goods_type,shquantity,shjinjia,shjine) "
                            "values(?,?,'一号库','二号库','P1','甲供',2010001,%1,4,12,48)")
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

// ---- A year with every kind of document and money row, and the next January.

struct Goods {
    const char* code;
    const char* name;
};
const Goods kScrew{"A0010001", "螺丝"};
const Goods kWasher{"A0010002", "垫片"};
const Goods kProduct{"B0010001", "成品"};

// Stores a row of the values of the map; a document number enters the register once.
void row(const QString& table, const QVariantMap& values)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    db::exec(QStringLiteral("insert into %1(%2) values(%3)").arg(table, values.keys().join(','), marks.join(',')),
             values.values());
    const QString number = values.value("danhao").toString();
    if (!number.isEmpty() && !danhao::isRegistered(number))
        danhao::add(number);
}

QVariantMap goodsLine(const Goods& g, const char* warehouse, const char* batch)
{
    return {{"goods_bianma", g.code},   {"goods_name", u(g.name)},   {"goods_xinghao", "M8"}, {"goods_guige", u("长")},
            {"jldanwei", u("个")},      {"goods_type", u("五金")},   {"ck_name", u(warehouse)},
            {"ck_bianma", u(warehouse) == u("一号库") ? "01" : "02"}, {"picihao", batch}};
}

// A document of the kind on the day: five screws of batch P1 at 9 in 一号库, for 甲供 or 乙客.
documents::Document screwsOfBatchP1(const documents::DocKind& kind, const QDate& day)
{
    documents::Document d;
    d.date = day;
    d.header = {{"ck_name", u("一号库")}, {"ck_bianma", "01"}, {"gys_name", u("甲供")}, {"gys_bianma", 2010001},
                {"kh_name", u("乙客")}, {"kh_bianma", 1010001}, {"caozuoyuan", current_xingming}};
    d.lines = {{{"goods_bianma", "A0010001"}, {"goods_name", u("螺丝")}, {"picihao", "P1"}, {kind.quantityColumn, 5},
                {kind.priceColumn, 9}}};
    return d;
}

// A receipt (RR) or return to the supplier (RT, quantity negative) of one line.
void receiptLine(const char* prefix, const QDate& day, const Goods& g, const char* warehouse, const char* batch,
                 double quantity, double price, qint64 supplier, const char* name)
{
    QVariantMap v = goodsLine(g, warehouse, batch);
    v.insert(QVariantMap{{"danhao", danhao::compose(prefix, day, 1)}, {"shdate", day.toString(Qt::ISODate)}, {"gys_bianma", supplier},
              {"gys_name", u(name)}, {"shquantity", quantity}, {"shjinjia", price}, {"shjine", quantity * price}});
    row("shouhuoku_ycl", v);
}

// An invoice (XS), return (XT, quantity negative) or special issue (HS) of one line; products
// go to their own table.
void issueLine(const char* prefix, const QDate& day, const Goods& g, const char* warehouse, const char* batch,
               double quantity, double price, qint64 customer, const char* name)
{
    QVariantMap v = goodsLine(g, warehouse, batch);
    v.insert(QVariantMap{{"danhao", danhao::compose(prefix, day, 1)}, {"fhdate", day.toString(Qt::ISODate)}, {"kh_bianma", customer},
              {"kh_name", u(name)}, {"rkdate", day.toString(Qt::ISODate)}, {"fhquantity", quantity}, {"fhjia", price},
              {"fhjine", quantity * price}});
    row(g.code[0] == 'B' ? "fahuoku_ccp" : "fahuoku_ycl", v);
}

void transferLine(const QDate& day, const char* from, const char* to, double quantity)
{
    QVariantMap v = goodsLine(kScrew, from, "P1");
    v.remove("ck_name");
    v.remove("ck_bianma");
    v.insert(QVariantMap{{"danhao", danhao::compose("DB", day, 1)}, {"shdate", day.toString(Qt::ISODate)}, {"yck_name", u(from)},
              {"mck_name", u(to)}, {"shquantity", quantity}, {"shjinjia", 12}, {"shjine", quantity * 12}});
    row("kcdbku", v);
}

void payment(const QDate& day, qint64 supplier, const char* name, double amount)
{
    row("fukuanmingxiku", {{"fkdate", day.toString(Qt::ISODate)}, {"gys_bianma", supplier}, {"gys_name", u(name)},
                           {"fkjine", amount}, {"zh_bianma", 1002001}, {"fklx", u("付款")}});
}

void salesReceipt(const QDate& day, qint64 customer, const char* name, double amount, qint64 account)
{
    row("shoukuanmingxiku", {{"skdate", day.toString(Qt::ISODate)}, {"kh_bianma", customer}, {"kh_name", u(name)},
                             {"skjine", amount}, {"zh_bianma", account}, {"sklx", u("收款")}});
}

// A cashier's journal row of an account; a party code above 1000 makes it a payment or receipt.
void journalRow(const QDate& day, const char* account, double debit, double credit, qint64 party = 0,
                const char* zhaiyao = "")
{
    row("jxcchunaliushuizhangku", {{"fsdate", day.toString(Qt::ISODate)}, {"kemudm", account},
                                   {"name", u(account) == u("1001001") ? u("现金") : u("工行")},
                                   {"jiefang", debit}, {"daifang", credit}, {"dw_bianma", party}, {"zhaiyao", u(zhaiyao)}});
}

void everyKind(int y)
{
    const auto d = [y](int month, int day) { return QDate(y, month, day); };
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('02','二号库')"));
    db::exec(u("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
               "values(1002001,'工行','6222','借',1000,1000,0,?),(1001001,'现金','','借',200,200,0,?)"),
             {date(y - 1, 12, 31), date(y - 1, 12, 31)});
    db::exec(u("insert into jxcgocomeqichuku(kemudm,name,jiefang,daifang,jine,fangxiang,type) "
               "values('1010002','丙客',30,null,30,'借','客户'),('2010002','丁供',null,40,-40,'贷','供应商')"));
    receiptLine("RR", d(3, 1), kScrew, "一号库", "P1", 10, 12, 2010001, "甲供");
    receiptLine("RR", d(3, 2), kWasher, "二号库", "P2", 6, 5, 2010002, "丁供");
    receiptLine("RT", d(3, 10), kScrew, "一号库", "P1", -2, 12, 2010001, "甲供");
    transferLine(d(4, 1), "一号库", "二号库", 4);
    issueLine("XS", d(5, 1), kScrew, "一号库", "P1", 3, 20, 1010001, "乙客");
    issueLine("XS", d(5, 2), kProduct, "一号库", "", 1, 100, 1010001, "乙客");
    issueLine("XT", d(5, 10), kScrew, "一号库", "P1", -1, 20, 1010001, "乙客");
    issueLine("HS", d(5, 20), kScrew, "一号库", "P1", 1, 20, 1010001, "乙客");
    issueLine("XS", d(12, 31), kWasher, "二号库", "P2", 1, 9, 1010002, "丙客");
    row("cgdinghuoku", {{"danhao", number("CD", y, "0201001")}, {"xddate", date(y, 2, 1)}, {"gys_bianma", 2010001},
                        {"goods_name", u("螺丝")}, {"shquantity", 5}});
    row("xsdinghuoku", {{"danhao", number("XD", y, "0601001")}, {"kh_name", u("乙客")}, {"fhquantity", 2}});
    payment(d(6, 1), 2010001, "甲供", 50);
    salesReceipt(d(7, 1), 1010001, "乙客", 40, 1002001);
    journalRow(d(8, 1), "1001001", 100, 0);
    journalRow(d(8, 2), "1002001", 0, 30, 2010002);
    // The next January, the last days after the tenth.
    const auto j = [y](int day) { return QDate(y + 1, 1, day); };
    receiptLine("RR", j(1), kScrew, "一号库", "P1", 1, 12, 2010001, "甲供");
    journalRow(j(2), "1001001", 0, 20);
    payment(j(3), 2010002, "丁供", 10);
    issueLine("XS", j(5), kWasher, "二号库", "P2", 1, 9, 1010002, "丙客");
    issueLine("XS", j(8), kProduct, "一号库", "", 1, 100, 1010001, "乙客");
    salesReceipt(j(10), 1010002, "丙客", 5, 1001001);
    transferLine(j(15), "二号库", "一号库", 2);
}

// Stock per warehouse, batch and goods, every party's balance and every account's balance on a day.
QStringList figures(const QDate& d)
{
    stock::run(d, d, u("按仓库+批次+品名"));
    receivables::derive(d, d);
    cashbank::Find(d, cashbank::tradeTables());
    return QStringList{d.toString(Qt::ISODate)} +
           rows("select ck_name,picihao,goods_bianma,goods_name,shquantity_qm from kucunhuizongku_ycl "
                "order by ck_name,picihao,goods_bianma") +
           rows("select dw_bianma,dw_name,state,jine from jxcysyftotalbiao order by dw_bianma") +
           rows("select kemudm,fangxiang,yue from jxcyhzhyueshowku order by kemudm");
}

// An invoice and a journal row of the closed year, entered late.
void lateEntries(int year)
{
    issueLine("XS", QDate(year, 12, 20), kScrew, "一号库", "P1", 1, 20, 1010001, "乙客");
    journalRow(QDate(year, 12, 20), "1002001", 7, 0, 0, "补记");
}

void removeLateEntries(int year)
{
    const QString number = danhao::compose("XS", QDate(year, 12, 20), 1);
    db::exec("delete from fahuoku_ycl where danhao=?", {number});
    danhao::remove(number);
    db::exec(u("delete from jxcchunaliushuizhangku where zhaiyao='补记'"));
}

QString refusalOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The gross profit of 2026's sales, line by line: number, quantity, cost price, cost, sales, profit.
QStringList profit2026()
{
    commission::buildProfit(QDate(2026, 1, 1), QDate(2026, 12, 31), false, commission::ProfitSummary::View);
    return rows("select danhao,fhquantity,danjia_j,shjine,fhjine,jine_c from shangpinlirunmingxibiao");
}

// The bank account 工行 (1002001, number 6222), holding nothing.
void bankAccount()
{
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1002001,'工行','6222','借',0,0,0)");
}

// A bank fee of 5 paid from 工行 (1002001) on the day, entered in the cashier's journal; its ID.
qint64 bankFee(const QDate& day)
{
    journal::Row fee;
    fee.fsdate = day;
    fee.zhaiyao = u("手续费");
    fee.kemudm = QStringLiteral("1002001");
    fee.name = u("工行");
    fee.zhanghao = QStringLiteral("6222");
    fee.amount = 5;
    fee.state = journal::kPayment;
    return journal::add(fee);
}

// A row "<name> deleted" and a row "<name> redated" (moved to a day of the open year) of each
// name, the name in the column `column`, the choice in "redate".
void deletedAndRedatedRows(const char* column, std::initializer_list<const char*> names)
{
    QTest::addColumn<QString>(column);
    QTest::addColumn<bool>("redate");
    for (const char* name : names) {
        QTest::addRow("%s deleted", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s redated", name) << QString::fromLatin1(name) << true;
    }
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


// ---- Two years carried over one after the other, and the days of each read again.

// 2024: 工行 (1002001) opens with 1000; 10 screws received from 甲供 at 12 (payable 120), 100
// into the bank. 2025: 200 and 100 into the bank, 100 out; 5 screws received (60 more owed), 50
// paid to 甲供 and 30 later; 3 sold to 乙客 at 20 (60 owed) and 2 later, of which 25 received
// into the bank; 2 more received in December. 2026: 50 out of the bank, one screw sold.
void twoYears()
{
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    db::exec(u("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
               "values(1002001,'工行','6222','借',1000,1000,0,'2024-01-01')"));
    receiptLine("RR", QDate(2024, 5, 1), kScrew, "一号库", "P1", 10, 12, 2010001, "甲供");
    journalRow(QDate(2024, 6, 1), "1002001", 100, 0);
    receiptLine("RR", QDate(2025, 2, 1), kScrew, "一号库", "P1", 5, 12, 2010001, "甲供");
    journalRow(QDate(2025, 3, 1), "1002001", 200, 0);
    journalRow(QDate(2025, 3, 10), "1002001", 100, 0);
    payment(QDate(2025, 4, 1), 2010001, "甲供", 50);
    issueLine("XS", QDate(2025, 5, 1), kScrew, "一号库", "P1", 3, 20, 1010001, "乙客");
    salesReceipt(QDate(2025, 6, 10), 1010001, "乙客", 25, 1002001);
    issueLine("XS", QDate(2025, 8, 1), kScrew, "一号库", "P1", 2, 20, 1010001, "乙客");
    journalRow(QDate(2025, 9, 1), "1002001", 0, 100);
    payment(QDate(2025, 10, 1), 2010001, "甲供", 30);
    receiptLine("RR", QDate(2025, 12, 20), kScrew, "一号库", "P1", 2, 12, 2010001, "甲供");
    journalRow(QDate(2026, 1, 5), "1002001", 0, 50);
    issueLine("XS", QDate(2026, 1, 10), kScrew, "一号库", "P1", 1, 20, 1010001, "乙客");
}

// A look-up by the reader's screen over the period, as its button runs it (a failure ends in the
// error box): the rows its grid shows then.
QStringList lookUp(Fixture& fx, const QString& reader, const QDate& from, const QDate& to)
{
    // Shown again, a screen may look up the period it holds: what it says then is not this look-up's.
    const auto show = [](ui::Form* screen) { ui::guarded([screen] { screen->FormShow(); }); };
    const auto period = [&](QDateEdit* first, QDateEdit* last) {
        first->setDate(from);
        last->setDate(to);
    };
    ui::DataGrid* grid = nullptr;
    std::function<void()> find;
    if (reader == u("帐户明细表") || reader == u("帐户汇总表")) {
        cashbank::PeriodScreen* s = reader == u("帐户明细表") ? static_cast<cashbank::PeriodScreen*>(bb_zhanghumingxibiao_w)
                                                               : static_cast<cashbank::PeriodScreen*>(bb_zhanghuhuizongbiao_w);
        show(s);
        if (s->ComboBox_zh)
            s->ComboBox_zh->setEditText(u("工行"));
        period(s->DateTimePicker1, s->DateTimePicker2);
        grid = s->DBGrid1;
        find = [s] { s->find(); };
    } else if (reader == u("资金日报表")) {
        show(bb_jxccnRiji_w);
        period(bb_jxccnRiji_w->filter->DateTimePicker1, bb_jxccnRiji_w->filter->DateTimePicker2);
        grid = bb_jxccnRiji_w->DBGrid1;
        find = [] { bb_jxccnRiji_w->find(); };
    } else if (reader == u("银行存取款")) {
        jxccnRijigl_w->setMode(u("银行存取款"));
        show(jxccnRijigl_w);
        period(jxccnRijigl_w->filter->DateTimePicker1, jxccnRijigl_w->filter->DateTimePicker2);
        grid = jxccnRijigl_w->DBGrid1;
        find = [] { jxccnRijigl_w->find(); };
    } else if (reader == u("费用收入明细表") || reader == u("费用收入汇总表")) {
        (reader == u("费用收入明细表") ? jxcfeiyongshourumingxibiao_w->N3 : jxcfeiyongshourumingxibiao_w->N11)->trigger();
        period(jxcfeiyongshourumingxibiao_w->DateTimePicker1, jxcfeiyongshourumingxibiao_w->DateTimePicker2);
        grid = jxcfeiyongshourumingxibiao_w->DBGrid1;
        find = [] { jxcfeiyongshourumingxibiao_w->find(); };
    } else if (reader == u("毛利")) {
        show(shangpinliruntotalbiao_w);
        period(shangpinliruntotalbiao_w->DateTimePicker1, shangpinliruntotalbiao_w->DateTimePicker2);
        grid = shangpinliruntotalbiao_w->DBGrid1;
        find = [] { shangpinliruntotalbiao_w->query(); };
    } else if (reader == u("采购收货列表") || reader == u("销售开单列表")) {
        if (reader == u("采购收货列表")) {
            show(cgshgl_w);
            period(cgshgl_w->DateTimePicker1, cgshgl_w->DateTimePicker2);
            grid = cgshgl_w->DBGrid1;
            find = [] { cgshgl_w->find(); };
        } else {
            show(xskdgl_w);
            period(xskdgl_w->DateTimePicker1, xskdgl_w->DateTimePicker2);
            grid = xskdgl_w->DBGrid1;
            find = [] { xskdgl_w->find(); };
        }
    } else if (reader == u("采购付款列表") || reader == u("销售收款列表")) {
        documents::MoneyListScreen* list = reader == u("销售收款列表") ? static_cast<documents::MoneyListScreen*>(xsskgl_w)
                                                                      : static_cast<documents::MoneyListScreen*>(cgfkgl_w);
        show(list);
        period(list->DateTimePicker1, list->DateTimePicker2);
        grid = list->DBGrid1;
        find = [list] { list->find(); };
    } else {
        const QMap<QString, summary::SummaryScreen*> summaries{
            {u("采购收货汇总"), cgshgl_total_w}, {u("采购情况分析"), cgshfenxi_total_w}, {u("销售开单汇总"), xskdgl_total_w},
            {u("销售情况分析"), xsfhfenxi_total_w}, {u("销售收款汇总"), xsskgl_total_w}, {u("采购付款汇总"), cgfkgl_total_w}};
        summary::SummaryScreen* s = summaries.value(reader);
        if (!s)
            qFatal("no reader %s", qPrintable(reader));
        show(s);
        for (int i = 0; i < s->kind().filters.size(); ++i)
            s->filter(i).code->clear();
        period(s->DateTimePicker1, s->DateTimePicker2);
        grid = s->DBGrid1;
        find = [s] { s->query(); };
    }
    fx.messages.clear();
    ui::guarded(find);
    return testing::gridRows(grid);
}

// What each reader shows of days of the two years.
QStringList readDays(const QString& reader)
{
    const auto balances = [](const QDate& d) {
        cashbank::Find(d, cashbank::tradeTables());
        return rows("select kemudm,fangxiang,yue,jiefang,daifang from jxcyhzhyueshowku order by kemudm");
    };
    const auto party = [](const QDate& start, const QDate& end, qint64 code) {
        receivables::derive(start, end);
        return rows("select dw_bianma,state,jine from jxcysyftotalbiao where dw_bianma=?", {code});
    };
    const auto stockOf = [](const QDate& d1, const QDate& d2) {
        stock::run(d1, d2, u("按仓库+批次+品名"));
        return rows("select ck_bianma,picihao,goods_bianma,shquantity_qc,shquantity_bqin,shquantity_bqout,shquantity_qm,shjine "
                    "from kucunhuizongku_ycl order by 1,2,3");
    };
    if (reader == u("balance at mid-year"))
        return balances(QDate(2025, 6, 30));
    if (reader == u("balance of the first year"))
        return balances(QDate(2024, 6, 30));
    if (reader == u("payable of the first half"))
        return party(QDate(2025, 1, 1), QDate(2025, 6, 30), 2010001);
    if (reader == u("receivable of the first half"))
        return party(QDate(2025, 1, 1), QDate(2025, 6, 30), 1010001);
    if (reader == u("stock at mid-year"))
        return stockOf(QDate(2025, 1, 1), QDate(2025, 6, 30));
    if (reader == u("stock across the years"))
        return stockOf(QDate(2024, 6, 1), QDate(2026, 1, 31));
    if (reader == u("running balance across the year's end")) {
        const cashbank::RunningTables t = cashbank::tradeRunningTables();
        cashbank::buildRunningBalance(QStringLiteral("1002001"), QDate(2025, 6, 1), QDate(2026, 1, 31), t);
        return rows("select fsdate,zhaiyao,jiefang,daifang,fangxiang,yue from " + t.target + " order by ID");
    }
    if (reader == u("party movements across the year's end")) {
        receivables::derive(QDate(2025, 6, 1), QDate(2026, 1, 31));
        return rows("select fsdate,dw_bianma,state_mx,jine_jiefang,jine_daifang from jxcysyfmingxibiao "
                    "where fsdate between '2025-06-01' and '2026-01-31' order by fsdate,dw_bianma");
    }
    if (reader == u("period list across the year's end")) {
        stock::periodMovements(QDate(2025, 12, 1), QDate(2026, 1, 31));
        return rows("select shdate,danhao,shquantity_bqin,shquantity_bqout from " + stock::periodList() + " order by shdate,rowid");
    }
    return {u("no such reader: ") + reader};
}

}  // namespace

class TestClosing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void handComputedYear();
    void closesTheYearThatEnded_data();
    void closesTheYearThatEnded();
    void secondRunInTheSameYear();
    void saveAfterTheYearEndWritesTheLiveTable();
    void documentOfAClosedYearIsRefused_data();
    void documentOfAClosedYearIsRefused();
    void closedDayNumbersSayTheyAreArchived_data();
    void closedDayNumbersSayTheyAreArchived();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void initialisationOfEveryGroup();
    void initialisationFailureEmptiesNothing();
    void initialisationEmptiesTheClosedYearsCashier();
    void initialisationEmptiesTheClosedYearsDocuments_data();
    void initialisationEmptiesTheClosedYearsDocuments();
    void productAndRemovedWarehouseCarriedOver();
    void renameSeeksOnlyTheLinesWithoutCode();
    void operatorsNameSoughtInEveryYear();
    void openingsKeepTheirSupplierAndCost_data();
    void openingsKeepTheirSupplierAndCost();
    void openingOfABatchOfTwoSuppliersNamesOne();
    void openingsCostWhatGrossProfitCosts_data();
    void openingsCostWhatGrossProfitCosts();
    void oneBatchHasOneCostInEveryReader();
    void batchCostsWhatItsReceiptsCost_data();
    void batchCostsWhatItsReceiptsCost();
    void batchWithoutReceiptOpensAtItsStockPrice();
    void journalNumbersRowsOnAfterTheYearEnd();
    void closedYearsBillEventsStayAsTheyWere();
    void closedYearsBillRowsOfEveryKindStay_data();
    void closedYearsBillRowsOfEveryKindStay();
    void closedYearsPostingsOfAFileWhoseJournalCountedAgain();
    void closedYearsJournalTakesNoRow_data();
    void closedYearsJournalTakesNoRow();
    void closedYearsMoneyTakesNoRow_data();
    void closedYearsMoneyTakesNoRow();
    void closedYearsDocumentStaysPut_data();
    void closedYearsDocumentStaysPut();
    void ordersOfAClosedYearStayOpen_data();
    void ordersOfAClosedYearStayOpen();
    void closedYearsMoneyStaysPut_data();
    void closedYearsMoneyStaysPut();
    void accountsOfAClosedYearKeepTheirCodes();
    void accountOpensAfterTheClosedYears();
    void carriedBalanceKeepsEveryDigit();
    void carriedPartyBalanceKeepsEveryDigit();
    void carriedKindOfACodeNoCardTells();
    void closedYearsDaysReadAsBefore_data();
    void closedYearsDaysReadAsBefore();
    void closedYearWithoutItsOpeningsIsRefused();
    void closedYearsPeriodsOnTheLiveReaders_data();
    void closedYearsPeriodsOnTheLiveReaders();
    void refusedLookUpPrintsNoEarlierRows();
    void aLoneArchiveClosesNoYear();
    void periodAcrossTheYearsEndEndsAsTheLaterYear_data();
    void periodAcrossTheYearsEndEndsAsTheLaterYear();
    void bySupplierAcrossTheYearsEnd();
    void repricingReadsTheReceiptsOfThePeriodsYears_data();
    void repricingReadsTheReceiptsOfThePeriodsYears();
    void aTableOfAnArchivesNameIsNoCarriedYear_data();
    void aTableOfAnArchivesNameIsNoCarriedYear();
    void archivesAreIndexedAsTheirTables();
    void archiveOfMostRowsKeepsTheIndexesBuilt();
    void archiveOfIndexesWhoseNamesClash();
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

    const QString opening = number("RR", y, "1231000");
    const QString january = number("RR", y + 1, "0105001");
    const QString c = date(y, 12, 31);
    QCOMPARE(carried(),
             QStringList({u("1010001|乙客|60|-|60|借|客户"), u("2010001|甲供|-|70|-70|贷|供应商"),
                          u("1002001|工行|借|950|1000|50|") + c,
                          number("CD", y, "0201001"), number("DB", y, "0401001"), number("RR", y, "0301001"), opening,
                          january, number("XS", y, "0501001"),
                          opening + '|' + c + u("|一号库|01|P1|3|甲供|2010001"), opening + '|' + c + u("|二号库|02|P1|4|甲供|2010001"),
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
    // A receipt of the closing day takes the first number of the day: the opening receipt's is none.
    QCOMPARE(danhao::draw("RR", QDate(y, 12, 31), tab_shouhuoku_ycl), number("RR", y, "1231001"));
}

void TestClosing::closesTheYearThatEnded_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("closed");
    QTest::newRow("on 31 December") << QDate(2005, 12, 31) << 2005;
    QTest::newRow("on 5 January of the next year") << QDate(2006, 1, 5) << 2005;
    QTest::newRow("on 13 December") << QDate(2005, 12, 13) << 2004;
}

void TestClosing::closesTheYearThatEnded()
{
    QFETCH(QDate, today);
    QFETCH(int, closed);
    Fixture fx;
    everyKind(2005);
    QCOMPARE(yearend::closedYear(today), closed);

    // Today's own year has not ended unless today is its last day: forced, it is refused.
    QStringList before = dump();
    if (closed != today.year()) {
        const QString refused = u("%1年尚未结束,不能结转。").arg(today.year());
        QCOMPARE(yearend::refusal(today.year(), today), refused);
        QCOMPARE(refusalOf([&] { yearend::run(today.year(), today); }), refused);
        QCOMPARE(dump(), before);
    }
    QCOMPARE(yearend::refusal(closed, today), QString());

    // The figures before, on the closing day, the first and tenth days after it and those of 2006.
    const QDate c(closed, 12, 31);
    const QList<QDate> days{c, c.addDays(1), c.addDays(10), QDate(2006, 1, 1), QDate(2006, 1, 10)};
    QStringList expected;
    for (const QDate& d : days)
        expected += figures(d);
    lateEntries(closed);
    const QStringList withLate = figures(QDate(2006, 1, 10));
    removeLateEntries(closed);
    QMap<QString, int> lines;
    for (const char* table : {"shouhuoku_ycl", "fahuoku_ycl", "kcdbku", "fahuoku_ccp", "jxcchunaliushuizhangku",
                              "fukuanmingxiku", "shoukuanmingxiku"})
        lines[table] = count(QStringLiteral("select count(*) from ") + table);
    const QStringList numbers = rows("select danhao from danhaoku order by danhao");

    yearend::run(closed, today);
    QStringList after;
    for (const QDate& d : days)
        after += figures(d);
    QCOMPARE(after, expected);

    // Every line is kept, in the archive (up to the closing day) or live (later); the opening
    // lines are dated on the closing day.
    const QString opening = documents::openingReceiptNumber(closed);
    const QString last = c.toString(Qt::ISODate);
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        const QString table = it.key();
        const QString archive = yearend::archiveName(table, closed);
        const QString date = table.startsWith(u("fahuoku"))    ? "fhdate"
                             : table == u("fukuanmingxiku")   ? "fkdate"
                             : table == u("shoukuanmingxiku") ? "skdate"
                             : table.startsWith(u("jxc"))     ? "fsdate"
                                                              : "shdate";
        const int archived = count("select count(*) from " + archive);
        QCOMPARE(count(QStringLiteral("select count(*) from %1 where %2>'%3'").arg(archive, date, last)), 0);
        const int live = count(QStringLiteral("select count(*) from %1 where %2>'%3'").arg(table, date, last));
        const int openings = table == u("shouhuoku_ycl") ? count("select count(*) from shouhuoku_ycl where danhao='" + opening + "'") : 0;
        QCOMPARE(count("select count(*) from " + table), live + openings);
        QVERIFY2(archived + live == it.value(), qPrintable(table));
    }
    // The register keeps every number, the archived documents' too, and gains the opening
    // receipt's.
    QStringList registered = numbers;
    if (closed == 2005)
        registered << opening;
    registered.sort();
    QCOMPARE(rows("select danhao from danhaoku order by danhao"), registered);

    // A year is closed once: nothing changes on a second run.
    before = dump();
    const QString again = u("%1年已经结转。").arg(closed);
    QCOMPARE(yearend::refusal(closed, today), again);
    QCOMPARE(refusalOf([&] { yearend::run(closed, today); }), again);
    QCOMPARE(dump(), before);

    // A document of the closed year entered late counts once, beside the openings.
    lateEntries(closed);
    QCOMPARE(figures(QDate(2006, 1, 10)), withLate);
}

void TestClosing::secondRunInTheSameYear()
{
    Fixture fx;
    const int y = thisYear();
    year(y);
    carryOver(fx, {true});
    QCOMPARE(fx.messages.lastText(), u("年终结转完毕。"));
    const QStringList before = dump();
    fx.messages.clear();

    // Refused after the question, with every table as it was; no archive is offered to replace.
    carryOver(fx, QList<bool>(8, true));
    QCOMPARE(fx.messages.texts(), QStringList({u("确定要进行年终结转吗？"), u("%1年已经结转。").arg(y)}));
    QCOMPARE(fx.messages.messages.last().icon, ui::Icon::Error);
    QCOMPARE(dump(), before);
}

void TestClosing::documentOfAClosedYearIsRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("receipt") << "cgshgl_new_w";
    QTest::newRow("purchase return") << "cgthgl_new_w";
    QTest::newRow("invoice") << "xskdgl_new_w";
    QTest::newRow("sales return") << "xsthgl_new_w";
    QTest::newRow("transfer") << "kcdbgl_new_w";
}

// The year carried over, a document of its days entered late or a later one redated into it
// is refused, whatever its kind, and nothing is stored: the stock and money of the closed year
// went into the openings, so a sale of the next year makes the same gross profit as before.
// The entry screen says so with the cursor in the date box, what was typed kept.
void TestClosing::documentOfAClosedYearIsRefused()
{
    QFETCH(QString, entry);
    Fixture fx;
    auto* e = qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
    const documents::DocKind& kind = *e->kind().doc;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('02','二号库')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    issueLine("XS", QDate(2026, 2, 1), kScrew, "一号库", "P1", 4, 5, 1010001, "乙客");
    const QStringList sold = profit2026();
    QCOMPARE(sold, QStringList({"XS20260201001|4|2|8|20|12"}));
    yearend::run(2025, QDate(2026, 1, 10));

    documents::Document d = screwsOfBatchP1(kind, QDate(2026, 3, 1));
    if (kind.receivesBatches)
        d.lines[0].insert(kind.priceColumn, 2);  // the price batch P1 came in at
    const QString live = documents::save(kind, d);
    QVERIFY(!live.isEmpty());
    const QStringList profit = profit2026();
    const QString stored = QStringLiteral("select * from %1 order by rowid").arg(kind.tableName());
    const QStringList before = rows(stored) + rows("select danhao from danhaoku order by danhao");
    const QString closedDay = u("该日期所在年度已结转,不能登记。");

    documents::Document late = d;
    late.date = QDate(2025, 11, 1);
    QCOMPARE(refusalOf([&] { documents::save(kind, late); }), closedDay);
    documents::Document redated = documents::load(kind, live);
    redated.date = QDate(2025, 12, 31);
    QCOMPARE(refusalOf([&] { documents::save(kind, redated); }), closedDay);
    QCOMPARE(rows(stored) + rows("select danhao from danhaoku order by danhao"), before);
    QCOMPARE(profit2026(), profit);
    // A day of the open year is taken as before.
    redated.date = QDate(2026, 3, 2);
    QCOMPARE(danhao::dayKeyOf(documents::save(kind, redated)), danhao::dayKey(QDate(2026, 3, 2)));

    e->show();
    e->appendBlankRecord();
    e->DateTimePicker1->setDate(QDate(2025, 11, 1));
    ui::DataGrid* g = e->DBGrid1;
    if (g->rowCount() == 0)
        g->appendLine();
    g->setFieldValue("goods_name", u("螺丝"));
    g->setFieldValue("goods_bianma", "A0010001");
    g->setFieldValue(kind.quantityColumn, 3);
    QVERIFY(g->post());
    const QStringList typed = rows(stored) + rows("select danhao from danhaoku order by danhao");
    fx.messages.clear();
    QVERIFY(!e->save());
    QCOMPARE(fx.messages.texts(), QStringList{closedDay});
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(e->focusWidget(), static_cast<QWidget*>(e->DateTimePicker1));
    QCOMPARE(e->DateTimePicker1->date(), QDate(2025, 11, 1));
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->value(0, kind.quantityColumn).toDouble(), 3.0);
    QCOMPARE(rows(stored) + rows("select danhao from danhaoku order by danhao"), typed);
    e->hide();
    e->setMode(documents::DocumentEntryScreen::Mode::New);
}

void TestClosing::closedDayNumbersSayTheyAreArchived_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("opening");  // the year-end's opening receipt is of the screen's kind
    QTest::newRow("receipt") << "cgshgl_new_w" << true;
    QTest::newRow("purchase return") << "cgthgl_new_w" << false;
    QTest::newRow("invoice") << "xskdgl_new_w" << false;
    QTest::newRow("sales return") << "xsthgl_new_w" << false;
    QTest::newRow("transfer") << "kcdbgl_new_w" << false;
}

// A document of the closed year's last day, the year carried over: on that day the entry
// screen walks through the live documents only (the opening receipt), and a number whose
// document lies in the archive is said to be so, never opened as an empty document.
void TestClosing::closedDayNumbersSayTheyAreArchived()
{
    QFETCH(QString, entry);
    QFETCH(bool, opening);
    Fixture fx;
    auto* e = qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
    const documents::DocKind& kind = *e->kind().doc;
    const QDate last(2026, 12, 31);
    documents::Document d;
    d.date = last;
    d.header = {{"ck_name", u("一号库")}, {"ck_bianma", "01"}, {"caozuoyuan", current_xingming}};
    d.lines = {{{"goods_bianma", "A0010001"}, {"goods_name", u("螺丝")}, {"picihao", "P1"}, {kind.quantityColumn, 5},
                {kind.priceColumn, 10}}};
    const QString archived = documents::save(kind, d);
    yearend::run(2026, QDate(2027, 1, 5));
    const QString openingNumber = db::scalar("select max(danhao) from shouhuoku_ycl").toString();
    QCOMPARE(documents::exists(kind, archived), false);

    e->show();
    e->DateTimePicker1->setDate(last);
    const QString fresh = e->Edit2->text();
    QCOMPARE(danhao::dayKeyOf(fresh), danhao::dayKey(last));
    QVERIFY(fresh != archived);
    const QStringList archivedSaid = {documents::archivedMessage()};
    auto expectShown = [&](const QString& number, documents::DocumentEntryScreen::Mode mode) {
        QCOMPARE(e->Edit2->text(), number);
        QCOMPARE(e->mode(), mode);
        QCOMPARE(e->Label_ydh->text(), mode == documents::DocumentEntryScreen::Mode::Edit ? number : QString());
    };
    for (const char* button : {"SpeedButton1", "SpeedButton4"}) {  // 首单, 末单
        fx.messages.clear();
        e->findChild<QPushButton*>(button)->click();
        if (opening) {
            QCOMPARE(fx.messages.texts(), QStringList());
            expectShown(openingNumber, documents::DocumentEntryScreen::Mode::Edit);
            QVERIFY(e->DBGrid1->rowCount() > 0);
        } else {
            QCOMPARE(fx.messages.texts(), archivedSaid);
            expectShown(fresh, documents::DocumentEntryScreen::Mode::New);
        }
    }
    const QString shown = e->Edit2->text();
    const auto mode = e->mode();
    // 序号 of the archived document, then its number loaded directly: said, nothing opened.
    fx.messages.clear();
    e->Edit1->setText(QString::number(danhao::sequenceOf(archived)));
    QTest::keyClick(e->Edit1, Qt::Key_Return);
    QCOMPARE(fx.messages.texts(), archivedSaid);
    expectShown(shown, mode);
    QCOMPARE(e->Edit1->text(), QString::number(danhao::sequenceOf(archived)));
    fx.messages.clear();
    e->Edit2->setText(archived);
    if (e->Edit2->isReadOnly())
        e->showdanhaoRecord();  // as the document list loads a number
    else
        QTest::keyClick(e->Edit2, Qt::Key_Return);
    QCOMPARE(fx.messages.texts(), archivedSaid);
    QCOMPARE(e->mode(), mode);
    e->hide();
    e->setMode(documents::DocumentEntryScreen::Mode::New);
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
        "insert into fahuoku_ccp(danhao,fhdate,kh_bianma,kh_name,goods_bianma,fhquantity,fhjia,fhjine) "
        "values('XS20050101002','2005-01-01',1010001,'乙客','B1010001',1,60,60)",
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
        "insert into login(gonghao,xingming,juese) values(5,'张三','业务员'),(6,'李四','副系统管理员'),(7,'王五','业务员')",
        "insert into login_quanxian(gonghao,quanxiansm,ID) values(5,'采购收货',1),(6,'采购收货',1),(7,'数据初始化',1)",
        "insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')",
        "insert into bumennameku(bm_bianma,bm_name) values('01','采购部')",
        "insert into ywytichengku(goods_bianma,tcl) values('A1010001',0.1)",
        "insert into xsdinghuoku(danhao) values('XD20050101001')",
    };
    for (const char* s : statements)
        db::exec(u(s));
    for (const char* n : {"CD20050101001", "RR20050101005", "RT20050101001", "XS20050101001", "XS20050101002",
                          "XT20050101001", "HS20050101001", "HT20050101001", "DB20050101001", "XD20050101001"})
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
    // Run by an operator who is no administrator.
    fx.loginAs(7);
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

    for (const char* table : {"cgdinghuoku", "shouhuoku_ycl", "fahuoku_ycl", "fahuoku_ccp", "kcdbku", "jxczhanghuku", "jxcchunaliushuizhangku",
                              "chengduimingxizhangku", "jxcgocomeqichuku", "fukuanmingxiku", "shoukuanmingxiku",
                              "gongyingshangku", "kehuku", "xiaojiajiyiku", "otherdanweiku", "cangkunameku", "bumennameku",
                              "ywytichengku"})
        QVERIFY2(count(QStringLiteral("select count(*) from ") + table) == 0, table);
    // No party owes anything.
    receivables::derive(QDate(2005, 12, 31), QDate(2005, 12, 31));
    QCOMPARE(count("select count(*) from jxcysyftotalbiao"), 0);
    // What stays: administrators and the operator at work with their rights, settings, other
    // goods kinds, the built-in category renamed, sales orders and their numbers.
    QCOMPARE(rows("select gonghao from login order by gonghao"), QStringList({"6", "7", "999"}));
    QCOMPARE(rows("select gonghao,count(*) from login_quanxian group by gonghao order by gonghao"),
             QStringList({"6|1", "7|1", "999|" + QString::number(adminRights)}));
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

// 出纳表 empties the cashier's journal and the bill register whole after a carry-over as before
// one, the rows of the closed year among them; the year's archive of the journal stays.
void TestClosing::initialisationEmptiesTheClosedYearsCashier()
{
    Fixture fx;
    bankAccount();
    const bills::Entry received = receivedBill(QDate(2025, 3, 1));
    bills::add(received);
    bills::Entry discount = discountOf(received);
    discount.fsdate = QDate(2025, 3, 10);
    bills::add(discount);
    yearend::run(2025, QDate(2026, 1, 5));
    row("jxcchunaliushuizhangku", {{"fsdate", "2025-11-01"}, {"kemudm", "1002001"}, {"daifang", 12}});
    const QString book = "select ID,fsdate,state,chengduibm,jiefang,daifang,lsid from chengduimingxizhangku order by ID";
    const QString journal = "select ID,fsdate,kemudm,jiefang,daifang from jxcchunaliushuizhangku order by ID";
    const QStringList archived = rows("select * from jxcchunaliushuizhangku2025 order by ID");
    bills::Entry later = receivedBill(QDate(2026, 2, 1));
    later.number = QStringLiteral("HP2");
    bills::add(later);
    discount.fsdate = QDate(2026, 2, 2);
    bills::add(discount);
    bankFee(QDate(2026, 2, 3));
    QCOMPARE(rows(book).size(), 4);
    QCOMPARE(rows(journal).size(), 3);

    initialisation::run({int(initialisation::groups().indexOf(u("出纳表")))});
    QCOMPARE(rows(book), QStringList());
    QCOMPARE(rows(journal), QStringList());
    QCOMPARE(rows("select * from jxcchunaliushuizhangku2025 order by ID"), archived);
    QVERIFY(!bills::exists("HP1"));
    QVERIFY(!bills::exists("HP2"));
}

void TestClosing::initialisationEmptiesTheClosedYearsDocuments_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("left");  // what the group empties, left after it
    QTest::newRow("receipts") << u("商品入库表")
                              << u("select danhao from shouhuoku_ycl union select danhao from danhaoku where "
                                   "substr(danhao,1,2) in ('RR','RT')");
    QTest::newRow("issues") << u("商品出库表")
                            << u("select danhao from fahuoku_ycl union select danhao from fahuoku_ccp union select danhao "
                                 "from danhaoku where substr(danhao,1,2) in ('XS','XT','HS','HT')");
    QTest::newRow("transfers") << u("仓库调拨表")
                               << u("select danhao from kcdbku union select danhao from danhaoku where substr(danhao,1,2)='DB'");
    QTest::newRow("accounts") << u("银行帐户表") << u("select bianma from jxczhanghuku");
    QTest::newRow("receivable openings") << u("应收应付期初表") << u("select kemudm from jxcgocomeqichuku");
    QTest::newRow("payments") << u("采购付款表") << u("select fkdate from fukuanmingxiku");
    QTest::newRow("sales receipts") << u("销售收款表") << u("select skdate from shoukuanmingxiku");
}

// A group ticked after a carry-over empties its tables whole, as before one: the year-end's
// opening receipt, the carried openings and the rows dated in the closed year go with the open
// year's, and the screen says so truly. The year's archives are in no group: they stay, and a day
// of the closed year still reads from them.
void TestClosing::initialisationEmptiesTheClosedYearsDocuments()
{
    QFETCH(QString, group);
    QFETCH(QString, left);
    Fixture fx;
    bankAccount();
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('02','二号库')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    issueLine("XS", QDate(2025, 5, 1), kProduct, "一号库", "", 1, 100, 1010001, "乙客");
    yearend::run(2025, QDate(2026, 1, 10));
    // Rows an earlier build let into the closed year after its carry-over.
    receiptLine("RR", QDate(2025, 12, 20), kWasher, "一号库", "P2", 1, 3, 2010001, "甲供");
    issueLine("XS", QDate(2025, 12, 20), kWasher, "一号库", "P2", 1, 4, 1010001, "乙客");
    transferLine(QDate(2025, 12, 15), "一号库", "二号库", 1);
    payment(QDate(2025, 12, 20), 2010001, "甲供", 7);
    salesReceipt(QDate(2025, 12, 20), 1010001, "乙客", 6, 1002001);
    // The open year.
    payment(QDate(2026, 2, 2), 2010001, "甲供", 8);
    salesReceipt(QDate(2026, 2, 2), 1010001, "乙客", 9, 1002001);
    issueLine("XS", QDate(2026, 2, 1), kScrew, "一号库", "P1", 4, 5, 1010001, "乙客");
    receiptLine("RR", QDate(2026, 3, 1), kWasher, "一号库", "P3", 2, 3, 2010001, "甲供");
    transferLine(QDate(2026, 3, 5), "一号库", "二号库", 2);
    QVERIFY(!rows(left).isEmpty());
    QStringList archives;
    for (const QString& table : yearend::archivedTables(2025) + yearend::keptOpenings(2025))
        archives << table << rows("select * from " + table + " order by rowid");
    const auto closedYear = [] {
        stock::run(QDate(2025, 11, 1), QDate(2025, 11, 1), u("按仓库+批次+品名"));
        return rows("select ck_bianma,picihao,goods_bianma,shquantity_qm from kucunhuizongku_ycl order by 1,2,3");
    };
    QCOMPARE(closedYear(), QStringList({"01|P1|A0010001|10"}));

    const int at = int(initialisation::groups().indexOf(group));
    initialiseThroughTheScreen(fx, [&] { tablelist_w->CheckListBox1->item(at)->setCheckState(Qt::Checked); });
    QCOMPARE(fx.messages.texts(), QStringList({u("确定要初始化数据库表吗？"), u("记录已清空。")}));
    QCOMPARE(rows(left), QStringList());
    QStringList kept;
    for (const QString& table : yearend::archivedTables(2025) + yearend::keptOpenings(2025))
        kept << table << rows("select * from " + table + " order by rowid");
    QCOMPARE(kept, archives);
    QCOMPARE(closedYear(), QStringList({"01|P1|A0010001|10"}));
}

// A goods the card holds as a product, received on a receipt, sold and partly returned through
// the documents' own save code, beside a warehouse removed after its receipt: the stock, the
// picker, the gross profit and the year-end's openings all give the hand count, and the
// opening of the removed warehouse keeps its code.
void TestClosing::productAndRemovedWarehouseCarriedOver()
{
    Fixture fx;
    const int y = 2024;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('03','三号库')"));
    db::exec(u("insert into goodsku(goods_bianma,goods_name,type_typeN) values('B0010009','垫片','产成品'),('A0010001','螺丝','商品')"));
    auto save = [](const documents::DocKind& kind, const QDate& day, const char* warehouse, const char* code,
                   const char* goods, const char* name, double quantity, double price, const char* batch) {
        documents::Document d;
        d.date = day;
        d.header = {{"ck_bianma", code}, {"ck_name", u(warehouse)}, {"gys_bianma", 2010001}, {"gys_name", u("甲供")},
                    {"kh_bianma", 1010001}, {"kh_name", u("乙客")}, {"yewuyuan", u("张三")}};
        d.lines = {{{"goods_bianma", goods}, {"goods_name", u(name)}, {kind.priceColumn, price}, {kind.quantityColumn, quantity},
                    {"picihao", batch}}};
        QVERIFY(!documents::save(kind, d).isEmpty());
    };
    save(documents::receipt(), QDate(y, 3, 1), "一号库", "01", "B0010009", "垫片", 20, 3, "P1");
    save(documents::receipt(), QDate(y, 3, 2), "三号库", "03", "A0010001", "螺丝", 5, 4, "P2");
    save(documents::invoice(), QDate(y, 4, 1), "一号库", "01", "B0010009", "垫片", 8, 5, "P1");
    save(documents::salesReturn(), QDate(y, 5, 1), "一号库", "01", "B0010009", "垫片", 2, 5, "P1");
    db::exec("delete from cangkunameku where ck_bianma='03'");
    // By hand: 垫片 20 - 8 + 2 = 14 in 一号库 P1; 螺丝 5 in the removed 三号库 P2.
    const QDate c(y, 12, 31);
    stock::run(c, c, u("按仓库+批次+品名"));
    QCOMPARE(rows("select goods_bianma,ck_bianma,ck_name,picihao,shquantity_qm from kucunhuizongku_ycl order by goods_bianma"),
             QStringList({u("A0010001|03|三号库|P2|5"), u("B0010009|01|一号库|P1|14")}));
    stock::BatchQuery q;
    q.code = "B0010009";
    q.warehouse = u("一号库");
    q.warehouseCode = "01";
    QCOMPARE(rows("select picihao,shquantity from " + stock::batchStock(q)), QStringList({u("P1|14")}));
    commission::buildProfit(QDate(y, 1, 1), c, false, commission::ProfitSummary::View);
    QCOMPARE(rows("select goods_bianma,fhquantity,danjia_j,shjine,fhjine,jine_c from shangpinlirunmingxibiao"),
             QStringList({u("B0010009|8|3|24|40|16")}));

    yearend::run(y, QDate(y + 1, 1, 10));
    QCOMPARE(rows("select goods_bianma,ck_bianma,ck_name,picihao,shquantity from shouhuoku_ycl where danhao=? order by goods_bianma",
                  {documents::openingReceiptNumber(y)}),
             QStringList({u("A0010001|03|三号库|P2|5"), u("B0010009|01|一号库|P1|14")}));
    const QDate next(y + 1, 12, 31);
    stock::run(next, next, u("按仓库+批次+品名"));
    QCOMPARE(rows("select goods_bianma,ck_bianma,picihao,shquantity_qm from kucunhuizongku_ycl order by goods_bianma"),
             QStringList({u("A0010001|03|P2|5"), u("B0010009|01|P1|14")}));
}

// A warehouse or department renamed or deleted gives its code to the lines that keep its name
// alone, live and in every year's archive: the look-up seeks those lines through an index of them,
// so it costs nothing where every line has its code, however many lines there are.
void TestClosing::renameSeeksOnlyTheLinesWithoutCode()
{
    Fixture fx;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    receiptLine("RR", QDate(2024, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    yearend::run(2024, QDate(2025, 1, 10));
    QStringList unseekable;
    int looked = 0;
    for (const masterdata::DictionaryKind* kind : {&masterdata::kinds::cangku, &masterdata::kinds::bumen})
        for (const masterdata::DictionaryKind::StoredCode& s : kind->codeStoredIn)
            for (const documents::CodeColumn& c :
                 documents::withArchives({{*s.table, s.column.isEmpty() ? kind->codeColumn : s.column}})) {
                const QString plan = queryPlan(QStringLiteral("update %1 set %2=? where coalesce(%2,'')='' and same_name(%3,?)")
                                                   .arg(c.table, c.column, s.nameColumn),
                                               {"01", u("一号库")});
                ++looked;
                if (!plan.contains(QLatin1String("USING INDEX")) && !plan.contains(QLatin1String("USING COVERING INDEX")))
                    unseekable << c.table + '.' + c.column + ": " + plan;
            }
    QVERIFY(looked > 10);  // the archives of 2024 among them
    QCOMPARE(unseekable, QStringList());
}

// An operator renamed takes his name into every row that names him by it (maker, salesman,
// buyer, handler, receiver), live and in every year's archive, and a name such rows bear is
// refused for another: each such column of the document lines and the journals, which grow with
// the years, is sought through an index, however many rows there are.
void TestClosing::operatorsNameSoughtInEveryYear()
{
    Fixture fx;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    receiptLine("RR", QDate(2024, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    yearend::run(2024, QDate(2025, 1, 10));
    QStringList growing = {tab_cgdinghuoku, tab_xsdinghuoku, tab_shouhuoku_ccp, u("pingzhenku"), u("chunaliushuizhangku")};
    for (const QString& table : db::yearArchivedTables())
        growing << table << yearend::archiveName(table, 2024);
    QStringList unseekable;
    QSet<QString> sought;
    for (const documents::CodeColumn& c : operators::nameColumns()) {
        if (!growing.contains(c.table, Qt::CaseInsensitive))
            continue;
        sought << c.table.toLower();
        const QString plan = queryPlan(QStringLiteral("select 1 from %1 where %2=?").arg(c.table, c.column), {u("王五")});
        if (!plan.contains(QLatin1String("USING INDEX")) && !plan.contains(QLatin1String("USING COVERING INDEX")))
            unseekable << c.table + '.' + c.column + ": " + plan;
    }
    // Every table but the payments, which name no operator, live and of 2024.
    QCOMPARE(sought.size(), growing.size() - 2);
    QCOMPARE(unseekable, QStringList());
}

// The stock carried over keeps its supplier's code and costs what its batch cost: the stock
// screen's supplier box finds it, the purchase summaries and analyses and the payables leave the
// opening receipt out by its number (the payable came with the party openings), and a sale of
// the next year makes the same gross profit before and after the carry-over. A file an earlier
// build carried over (its opening receipt the day's next number, its lines under supplier code 0)
// reads so once opened by this build; opening it again changes nothing.
void TestClosing::openingsKeepTheirSupplierAndCost_data()
{
    QTest::addColumn<bool>("earlier");  // the opening receipt as an earlier build wrote it
    QTest::newRow("carried over by this build") << false;
    QTest::newRow("carried over by an earlier build") << true;
}

void TestClosing::openingsKeepTheirSupplierAndCost()
{
    QFETCH(bool, earlier);
    Fixture fx;
    // Opening the file again from the build before the opening receipt's re-keying.
    const auto upgraded = [] {
        db::exec("pragma user_version = 34");
        db::close();
        return rows("select * from shouhuoku_ycl order by id");
    };
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    db::exec(u("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    issueLine("XS", QDate(2025, 5, 1), kScrew, "一号库", "P1", 2, 5, 1010001, "乙客");
    issueLine("XS", QDate(2026, 2, 1), kScrew, "一号库", "P1", 3, 5, 1010001, "乙客");
    receiptLine("RR", QDate(2026, 3, 1), kScrew, "一号库", "P1", 1, 2, 2010001, "甲供");
    const QStringList sold = profit2026();
    QCOMPARE(sold, QStringList({"XS20260201001|3|2|6|15|9"}));
    receivables::derive(QDate(2026, 12, 31), QDate(2026, 12, 31));
    const QStringList payables = rows("select dw_bianma,state,jine from jxcysyftotalbiao order by dw_bianma");
    QCOMPARE(payables, QStringList({u("1010001|应收|25"), u("2010001|应付|22")}));

    yearend::run(2025, QDate(2026, 1, 10));
    if (earlier) {
        db::exec("update shouhuoku_ycl set danhao='RR20251231001', gys_bianma=0 where danhao='RR20251231000'");
        db::exec("update danhaoku set danhao='RR20251231001' where danhao='RR20251231000'");
    }
    const QStringList opened = upgraded();
    QCOMPARE(rows("select danhao,shdate,ck_bianma,picihao,gys_bianma,gys_name,shquantity,shjinjia,shjine from shouhuoku_ycl "
                  "where shdate<'2026-01-01'"),
             QStringList({u("RR20251231000|2025-12-31|01|P1|2010001|甲供|8|2|16")}));
    QVERIFY(danhao::isRegistered("RR20251231000"));
    QCOMPARE(danhao::isRegistered("RR20251231001"), earlier);
    QCOMPARE(upgraded(), opened);
    QCOMPARE(count("select count(*) from sqlite_temp_master where name like 'upgrade%'"), 0);
    QCOMPARE(profit2026(), sold);
    receivables::derive(QDate(2026, 12, 31), QDate(2026, 12, 31));
    QCOMPARE(rows("select dw_bianma,state,jine from jxcysyftotalbiao order by dw_bianma"), payables);

    // 库存盘点: the supplier box chooses the carried stock by its supplier's code.
    kcpdgl_w->FormShow();
    kcpdgl_w->DateTimePicker1->setDate(QDate(2026, 1, 1));
    kcpdgl_w->DateTimePicker2->setDate(QDate(2026, 1, 10));
    kcpdgl_w->ComboBox7->setCurrentText(u("按供应商+品名"));
    kcpdgl_w->supplier->pick(QStringLiteral("2010001"));
    kcpdgl_w->Button2->click();
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 1);
    QCOMPARE(kcpdgl_w->DBGrid1->value(0, QStringLiteral("shquantity_qm")).toDouble(), 8.0);

    // The purchase summary and analysis over the next year: its purchase alone, not the opening
    // receipt; over both years they refuse the closed year's days.
    for (summary::SummaryScreen* s : {static_cast<summary::SummaryScreen*>(cgshgl_total_w),
                                      static_cast<summary::SummaryScreen*>(cgshfenxi_total_w)}) {
        s->ComboBox1->setCurrentText(s == cgshgl_total_w ? u("按供应商") : u("按供应商+商品"));
        for (int i = 0; i < s->kind().filters.size(); ++i)
            s->filter(i).code->clear();
        s->DateTimePicker1->setDate(QDate(2025, 1, 1));
        s->DateTimePicker2->setDate(QDate(2026, 12, 31));
        QCOMPARE(refusalOf([s] { s->query(); }), u("该日期所在年度已结转,不能查询。"));
        s->DateTimePicker1->setDate(QDate(2026, 1, 1));
        s->query();
        QCOMPARE(s->DBGrid1->rowCount(), 1);
        QCOMPARE(s->DBGrid1->value(0, QStringLiteral("gys_bianma")).toString(), QStringLiteral("2010001"));
        QCOMPARE(s->DBGrid1->value(0, QStringLiteral("shjine")).toDouble(), 2.0);
    }
}

// A batch bought from two suppliers opens on one line: its supplier's code goes with that
// supplier's name, never one supplier's code beside the other's name.
void TestClosing::openingOfABatchOfTwoSuppliersNamesOne()
{
    Fixture fx;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    db::exec(u("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供'),(2010002,'乙供')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "", 10, 2, 2010001, "甲供");
    receiptLine("RR", QDate(2025, 6, 1), kScrew, "一号库", "", 5, 2, 2010002, "乙供");
    yearend::run(2025, QDate(2026, 1, 10));
    const QStringList opening = rows("select gys_bianma||'|'||gys_name,shquantity from shouhuoku_ycl where shdate<'2026-01-01'");
    QCOMPARE(opening.size(), 1);
    QVERIFY2(opening == QStringList{u("2010001|甲供|15")} || opening == QStringList{u("2010002|乙供|15")},
             qPrintable(opening.join(u(", "))));
}

// A batch received at 2 × 10 and then at 3 × 5 opens at its cost, 35 / 15, in every warehouse it
// lies in: gross profit costs a sale at what its batch's receipts cost over what they brought in,
// which after the carry-over are the opening lines, so a sale of the next year makes the same
// gross profit before and after the carry-over.
void TestClosing::openingsCostWhatGrossProfitCosts_data()
{
    QTest::addColumn<QString>("secondWarehouse");
    QTest::addColumn<QStringList>("openings");
    QTest::newRow("one warehouse") << u("一号库") << QStringList({u("01|15|2.33|35")});
    QTest::newRow("the dearer receipt in another warehouse") << u("二号库")
                                                             << QStringList({u("01|10|2.33|23.33"), u("02|5|2.33|11.67")});
}

void TestClosing::openingsCostWhatGrossProfitCosts()
{
    QFETCH(QString, secondWarehouse);
    QFETCH(QStringList, openings);
    Fixture fx;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('02','二号库')"));
    db::exec(u("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    receiptLine("RR", QDate(2025, 6, 1), kScrew, secondWarehouse.toUtf8().constData(), "P1", 5, 3, 2010001, "甲供");
    issueLine("XS", QDate(2026, 2, 1), kScrew, "一号库", "P1", 4, 5, 1010001, "乙客");
    const QStringList sold = profit2026();
    QCOMPARE(sold, QStringList({"XS20260201001|4|2.3333333333333335|9.33|20|10.67"}));
    yearend::run(2025, QDate(2026, 1, 10));
    QCOMPARE(rows("select ck_bianma,shquantity,shjinjia,shjine from shouhuoku_ycl where danhao='RR20251231000' order by ck_bianma"),
             openings);
    QCOMPARE(profit2026(), sold);
}

// A file holding one batch received at two prices (8.5 × 100 less a return of 10, then 9 × 50)
// and sold across both (100): 刷新库存金额, gross profit and the year-end's opening cost it alike,
// at what its receipts cost over what they brought in (1215 / 140), so the cost of the sales and
// of the stock left add up to the purchases, and the next year opens with the stock the last day
// held. A receipt of the next year giving the batch another price is refused.
void TestClosing::oneBatchHasOneCostInEveryReader()
{
    Fixture fx;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "P1", 100, 8.5, 2010001, "甲供");
    receiptLine("RT", QDate(2025, 3, 5), kScrew, "一号库", "P1", -10, 8.5, 2010001, "甲供");
    receiptLine("RR", QDate(2025, 4, 1), kScrew, "一号库", "P1", 50, 9, 2010001, "甲供");
    issueLine("XS", QDate(2025, 6, 1), kScrew, "一号库", "P1", 100, 20, 1010001, "乙客");
    QCOMPARE(rows("select sum(shjine) from shouhuoku_ycl"), QStringList{"1215"});

    commission::buildProfit(QDate(2025, 1, 1), QDate(2025, 12, 31), false, commission::ProfitSummary::View);
    QCOMPARE(rows("select round(danjia_j,6),shjine,jine_c from shangpinlirunmingxibiao"), QStringList{"8.666667|866.67|1133.33"});
    const QString grouping = u("按批次+品名");
    stock::run(QDate(2025, 12, 31), QDate(2025, 12, 31), grouping);
    QVERIFY(stock::reprice(grouping, QDate(2025, 12, 31), QDate(2025, 12, 31)));
    QCOMPARE(rows("select shquantity_qm,round(shjinjia,6),shjine from kucunhuizongku_ycl"), QStringList{"40|8.666667|346.67"});
    // 866.67 sold and 346.67 left: the 1300 received less the 10 returned at the batch's cost
    // (86.67), to the cent of rounding.

    yearend::run(2025, QDate(2026, 1, 5));
    QCOMPARE(rows("select picihao,shquantity,shjinjia,shjine from shouhuoku_ycl"), QStringList{"P1|40|8.67|346.67"});
    stock::run(QDate(2026, 1, 1), QDate(2026, 1, 31), grouping);
    QVERIFY(stock::reprice(grouping, QDate(2026, 1, 1), QDate(2026, 1, 31)));
    QCOMPARE(rows("select shquantity_qc,shquantity_qm,shjine from kucunhuizongku_ycl"), QStringList{"40|40|346.67"});

    documents::Document d = screwsOfBatchP1(documents::receipt(), QDate(2026, 2, 1));
    QCOMPARE(refusalOf([&] { documents::save(documents::receipt(), d); }), u("螺丝的批次号P1已按单价8.67入库。"));
    d.lines[0].insert("shjinjia", 8.67);
    QVERIFY(!documents::save(documents::receipt(), d).isEmpty());
}

void TestClosing::batchCostsWhatItsReceiptsCost_data()
{
    QTest::addColumn<bool>("byNumber");  // batches go by number (else by receipt date)
    QTest::addColumn<QVariantList>("receipts");  // {prefix, month, day, batch, quantity, price}
    QTest::addColumn<QString>("soldOf");  // the receipt date the sale (May, 5 at 20) names
    QTest::addColumn<QString>("profit");  // its cost price and cost
    QTest::addColumn<QString>("stock");   // 按批次+品名 on the last day, repriced: closing, price, value
    QTest::addColumn<QString>("opening");  // the opening line after the carry-over: quantity, price, amount
    // By date each day of receipt is a batch of its own: the sale costs its day's price and the
    // stock left (the later day's) its own.
    QTest::newRow("batches by date")
        << false << QVariantList{QVariantList{"RR", 3, 1, "", 5, 8.0}, QVariantList{"RR", 4, 1, "", 10, 10.0}} << "2025-03-01"
        << "8|40" << "10|10|100" << "10|10|100";
    // A return goes back at the batch's cost: it moves neither the cost nor the sales' cost.
    QTest::newRow("a return at another price")
        << true << QVariantList{QVariantList{"RR", 3, 1, "P1", 10, 8.0}, QVariantList{"RT", 3, 5, "P1", -2, 20.0}} << ""
        << "8|40" << "3|8|24" << "3|8|24";
    QTest::newRow("a return at another price, received twice")
        << true
        << QVariantList{QVariantList{"RR", 3, 1, "P1", 10, 8.0}, QVariantList{"RT", 3, 5, "P1", -2, 20.0},
                        QVariantList{"RR", 4, 1, "P1", 5, 9.0}}
        << "" << "8.333333|41.67" << "8|8.333333|66.67" << "8|8.33|66.67";
}

// A batch costs what its receipts brought in over what they received, in gross profit, in
// 刷新库存金额 and in the year-end's opening line.
void TestClosing::batchCostsWhatItsReceiptsCost()
{
    QFETCH(bool, byNumber);
    QFETCH(QVariantList, receipts);
    QFETCH(QString, soldOf);
    QFETCH(QString, profit);
    QFETCH(QString, stock);
    QFETCH(QString, opening);
    Fixture fx;
    Settings s = appSettings();
    s.batchByNumber = byNumber;
    settings::save(s);
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    for (const QVariant& r : receipts) {
        const QVariantList v = r.toList();
        receiptLine(v[0].toString().toLatin1().constData(), QDate(2025, v[1].toInt(), v[2].toInt()), kScrew, "一号库",
                    v[3].toString().toLatin1().constData(), v[4].toDouble(), v[5].toDouble(), 2010001, "甲供");
    }
    issueLine("XS", QDate(2025, 5, 1), kScrew, "一号库", byNumber ? "P1" : "", 5, 20, 1010001, "乙客");
    if (!soldOf.isEmpty())
        db::exec("update fahuoku_ycl set rkdate=?", {soldOf});

    commission::buildProfit(QDate(2025, 1, 1), QDate(2025, 12, 31), false, commission::ProfitSummary::View);
    QCOMPARE(rows("select round(danjia_j,6),shjine from shangpinlirunmingxibiao"), QStringList{profit});
    const QString grouping = u("按批次+品名");
    stock::run(QDate(2025, 12, 31), QDate(2025, 12, 31), grouping);
    QVERIFY(stock::reprice(grouping, QDate(2025, 12, 31), QDate(2025, 12, 31)));
    QCOMPARE(rows("select shquantity_qm,round(shjinjia,6),shjine from kucunhuizongku_ycl"), QStringList{stock});

    yearend::run(2025, QDate(2026, 1, 5));
    QCOMPARE(rows("select shquantity,shjinjia,shjine from shouhuoku_ycl"), QStringList{opening});
}

// A batch that never came in on a receipt (it came back on a sales return) opens at the price
// 库存盘点 values it at on the closing day: the stock is worth as much after the carry-over as
// before, and a sale of it costs what it cost before.
void TestClosing::batchWithoutReceiptOpensAtItsStockPrice()
{
    Fixture fx;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    issueLine("XT", QDate(2025, 5, 1), kScrew, "一号库", "P9", -3, 7, 1010001, "乙客");
    const auto stockOn = [](const QDate& day) {
        stock::run(day, day, u("按仓库+批次+品名"));
        return rows("select ck_bianma,picihao,shquantity_qm,shjinjia,shjine from kucunhuizongku_ycl order by picihao");
    };
    const QStringList closing = stockOn(QDate(2025, 12, 31));
    QCOMPARE(closing, QStringList({"01|P1|10|2|20", "01|P9|3|7|21"}));
    yearend::run(2025, QDate(2026, 1, 10));
    QCOMPARE(rows("select picihao,shquantity,shjinjia,shjine from shouhuoku_ycl where danhao='RR20251231000' order by picihao"),
             QStringList({"P1|10|2|20", "P9|3|7|21"}));
    QCOMPARE(stockOn(QDate(2026, 1, 1)), closing);
}

// A bill's row names the journal row its discount posted by the row's ID: a row the cashier
// enters after the year-end is given an ID of its own, never that of an archived posting, so
// the journal lets him change and delete it, and the closed year's discount never takes it away.
void TestClosing::journalNumbersRowsOnAfterTheYearEnd()
{
    Fixture fx;
    bankAccount();
    const bills::Entry received = receivedBill(QDate(2026, 6, 1));
    bills::add(received);
    const qint64 discount = bills::add(discountOf(received));
    const qint64 posted = db::scalar("select lsid from chengduimingxizhangku where ID=?", {discount}).toLongLong();
    yearend::run(2026, QDate(2027, 1, 5));
    QCOMPARE(count(QStringLiteral("select count(*) from %1 where ID=%2")
                       .arg(yearend::archiveName(QStringLiteral("jxcchunaliushuizhangku"), 2026))
                       .arg(posted)),
             1);

    const qint64 id = bankFee(QDate(2027, 1, 6));
    QVERIFY(id > posted);
    QCOMPARE(journal::changeRefusal(id), QString());
    QCOMPARE(journal::removalRefusal(id), QString());
    // The closed year's discount stays, and takes nothing of the new year's journal.
    QVERIFY_THROWS_EXCEPTION(db::DbError, bills::remove(discount));
    QCOMPARE(count("select count(*) from jxcchunaliushuizhangku"), 1);
}

// A bill event whose posting the year-end archived is the closed year's: deleting or changing
// it, through the register's screen or its functions, is refused and leaves the register, the
// archived journal and the carried balance as they were; so is renumbering the bill it belongs
// to. The bill then holds what it held, so nothing more can be discounted from it.
void TestClosing::closedYearsBillEventsStayAsTheyWere()
{
    Fixture fx;
    bankAccount();
    const bills::Entry received = receivedBill(QDate(2025, 3, 1));
    const qint64 receipt = bills::add(received);
    bills::Entry discount = discountOf(received);
    discount.fsdate = QDate(2025, 3, 10);
    const qint64 discounted = bills::add(discount);
    yearend::run(2025, QDate(2026, 1, 5));
    const QString book = "select ID,fsdate,state,chengduibm,jiefang,daifang,lsid from chengduimingxizhangku order by ID";
    const QStringList register_ = rows(book);
    const QStringList archived = rows("select * from jxcchunaliushuizhangku2025");
    const QStringList accounts = rows("select bianma,jine from jxczhanghuku");
    QCOMPARE(accounts, QStringList{"1002001|100"});

    auto* g = chengduigl_w;
    g->DateTimePicker1->setDate(QDate(2025, 1, 1));
    g->DateTimePicker2->setDate(QDate(2025, 12, 31));
    g->find();
    QVERIFY(g->DBGrid1->locate(QStringLiteral("ID"), discounted));
    fx.messages.answer(true);
    g->Button2Click();
    g->Button3Click();
    QCOMPARE(fx.messages.texts(), QStringList({u("该记录已结转,不能删除。"), u("该记录已结转,不能修改。")}));
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QVERIFY(fx.modal.shown.isEmpty());

    QCOMPARE(bills::removalRefusal(discounted), u("该记录已结转,不能删除。"));
    QCOMPARE(refusalOf([&] { bills::remove(discounted); }), u("该记录已结转,不能删除。"));
    discount.amount = 50;
    QCOMPARE(refusalOf([&] { bills::update(discounted, discount, "HP1"); }), u("该记录已结转,不能修改。"));
    discount.amount = 100;
    discount.fsdate = QDate(2026, 1, 2);
    QCOMPARE(refusalOf([&] { bills::update(discounted, discount, "HP1"); }), u("该记录已结转,不能修改。"));
    // The receipt is no posting of its own, but renumbering it would move the discount too.
    bills::Entry renumbered = received;
    renumbered.number = "HP9";
    QCOMPARE(refusalOf([&] { bills::update(receipt, renumbered, "HP1"); }), u("该记录已结转,不能修改。"));
    QCOMPARE(bills::changeRefusal(receipt), u("该记录已结转,不能修改。"));
    QCOMPARE(rows(book), register_);
    QCOMPARE(rows("select * from jxcchunaliushuizhangku2025"), archived);
    QCOMPARE(count("select count(*) from jxcchunaliushuizhangku"), 0);
    QCOMPARE(rows("select bianma,jine from jxczhanghuku"), accounts);

    // HP1 holds 200: a discount of 300 is refused, one of 200 is the new year's and can go.
    discount.amount = discount.posting.amount = 300;
    QCOMPARE(bills::addRefusal(discount), u("承兑余额不足。"));
    discount.amount = discount.posting.amount = 200;
    const qint64 later = bills::add(discount);
    QCOMPARE(bills::removalRefusal(later), QString());
    bills::remove(later);
    QCOMPARE(rows(book), register_);
}

void TestClosing::closedYearsBillRowsOfEveryKindStay_data()
{
    QTest::addColumn<bills::Kind>("kind");
    QTest::newRow("a receipt") << bills::Kind::Received;
    QTest::newRow("a pay-out") << bills::Kind::PaidOut;
    QTest::newRow("a discount") << bills::Kind::Discounted;
    QTest::newRow("a maturity") << bills::Kind::Matured;
}

// Every row of a closed year's bill register is that year's, whether it posted to the journal or
// not: neither the screen nor the engine changes or deletes it, and no row of any kind is
// entered or redated into the closed year.
void TestClosing::closedYearsBillRowsOfEveryKindStay()
{
    QFETCH(bills::Kind, kind);
    Fixture fx;
    bankAccount();
    // An entry of the kind on the bill: a receipt is the bill's own, the others give out all it holds.
    auto of = [&](const bills::Entry& received, const QDate& day) {
        bills::Entry e = kind == bills::Kind::Received ? received : discountOf(received);
        e.kind = kind;
        e.fsdate = day;
        if (kind == bills::Kind::PaidOut)
            e.party = u("供应商乙");
        if (kind != bills::Kind::Received)
            e.amount = e.posting.amount = received.amount;
        return e;
    };
    const bills::Entry received = receivedBill(QDate(2025, 3, 1));
    const qint64 receipt = bills::add(received);
    bills::Entry closed = of(received, QDate(2025, 4, 1));
    const qint64 id = kind == bills::Kind::Received ? receipt : bills::add(closed);
    yearend::run(2025, QDate(2026, 1, 5));
    const QString book = "select ID,fsdate,state,chengduibm,jiefang,daifang,lsid from chengduimingxizhangku order by ID";
    const QStringList register_ = rows(book);
    const QStringList accounts = rows("select bianma,jine from jxczhanghuku");

    auto* g = chengduigl_w;
    g->DateTimePicker1->setDate(QDate(2025, 1, 1));
    g->DateTimePicker2->setDate(QDate(2025, 12, 31));
    g->find();
    QVERIFY(g->DBGrid1->locate(QStringLiteral("ID"), id));
    fx.messages.answer(true);
    g->Button2Click();
    g->Button3Click();
    QCOMPARE(fx.messages.texts(), QStringList({u("该记录已结转,不能删除。"), u("该记录已结转,不能修改。")}));
    QVERIFY(fx.modal.shown.isEmpty());

    QCOMPARE(bills::removalRefusal(id), u("该记录已结转,不能删除。"));
    QCOMPARE(bills::changeRefusal(id), u("该记录已结转,不能修改。"));
    QCOMPARE(refusalOf([&] { bills::remove(id); }), u("该记录已结转,不能删除。"));
    bills::Entry raised = closed;
    raised.amount = 1000;
    QCOMPARE(refusalOf([&] { bills::update(id, raised, "HP1"); }), u("该记录已结转,不能修改。"));
    bills::Entry renumbered = closed;
    renumbered.number = "HP9";
    QCOMPARE(refusalOf([&] { bills::update(id, renumbered, "HP1"); }), u("该记录已结转,不能修改。"));
    QCOMPARE(rows(book), register_);
    QCOMPARE(rows("select bianma,jine from jxczhanghuku"), accounts);

    // A new bill of the new year: its entry of the kind is neither added into 2025 nor redated there.
    bills::Entry fresh = receivedBill(QDate(2026, 2, 1));
    fresh.number = "HP2";
    bills::Entry entry = of(fresh, QDate(2025, 6, 1));
    if (kind == bills::Kind::Received)
        entry.number = "HP3";
    else
        bills::add(fresh);
    QCOMPARE(bills::addRefusal(entry), u("该日期所在年度已结转,不能登记。"));
    QCOMPARE(refusalOf([&] { bills::add(entry); }), u("该日期所在年度已结转,不能登记。"));
    entry.fsdate = QDate(2026, 2, 2);
    const qint64 live = bills::add(entry);
    const QStringList withLive = rows(book);
    entry.fsdate = QDate(2025, 6, 1);
    QCOMPARE(bills::updateRefusal(live, entry, entry.number), u("该日期所在年度已结转,不能登记。"));
    QCOMPARE(refusalOf([&] { bills::update(live, entry, entry.number); }), u("该日期所在年度已结转,不能登记。"));
    QCOMPARE(rows(book), withLive);

    // The entry screen refuses the day as its own, the cursor in the date box, what was typed kept.
    auto* d = chengduigl_lr_w;
    d->Button1->setText(u("新增保存(&S)"));
    d->GroupBox2->setEnabled(true);
    QRadioButton* kinds[] = {d->RadioButton7, d->RadioButton1, d->RadioButton3, d->RadioButton2};
    kinds[int(kind)]->setChecked(true);
    d->Edit3->setText(entry.number);
    d->Edit2->setText(QStringLiteral("300"));
    d->ComboBox1->setEditText(u("工行承兑"));
    d->Edit1->setText(u("客户甲"));
    d->DateTimePicker1->setDate(QDate(2025, 6, 1));
    fx.messages.clear();
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{u("该日期所在年度已结转,不能登记。")});
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->DateTimePicker1));
    QCOMPARE(d->DateTimePicker1->date(), QDate(2025, 6, 1));
    QCOMPARE(d->Edit3->text(), entry.number);
    QCOMPARE(rows(book), withLive);
}

// A file carried over by an earlier build started its live journal's IDs again at 1, so a row
// entered since bears the ID of the closed year's discount posting. Each keeps to its own year:
// the discount stays the closed year's and takes nothing of the live journal with it, the live
// row is the cashier's own to change and delete, a later discount of the bill redated dates no
// other row, and no event is posted into the closed year.
void TestClosing::closedYearsPostingsOfAFileWhoseJournalCountedAgain()
{
    Fixture fx;
    bankAccount();
    const bills::Entry received = receivedBill(QDate(2025, 3, 1));
    bills::add(received);
    bills::Entry discount = discountOf(received);
    discount.fsdate = QDate(2025, 3, 10);
    const qint64 discounted = bills::add(discount);
    const qint64 posted = db::scalar("select lsid from chengduimingxizhangku where ID=?", {discounted}).toLongLong();
    yearend::run(2025, QDate(2026, 1, 5));
    db::exec("delete from sqlite_sequence where name='jxcchunaliushuizhangku'");

    const qint64 own = bankFee(QDate(2026, 1, 6));
    QCOMPARE(own, posted);
    QCOMPARE(journal::changeRefusal(own), QString());
    QCOMPARE(journal::removalRefusal(own), QString());
    QCOMPARE(bills::removalRefusal(discounted), u("该记录已结转,不能删除。"));
    QCOMPARE(bills::changeRefusal(discounted), u("该记录已结转,不能修改。"));
    QCOMPARE(refusalOf([&] { bills::remove(discounted); }), u("该记录已结转,不能删除。"));
    // Lowered to what the live row holds, the closed discount would pass the posting's check.
    discount.amount = discount.posting.amount = 5;
    QCOMPARE(refusalOf([&] { bills::update(discounted, discount, "HP1"); }), u("该记录已结转,不能修改。"));
    const QString live = "select ID,fsdate,zhaiyao,jiefang,daifang from jxcchunaliushuizhangku order by ID";
    const QStringList feeOnly = rows(live);
    QCOMPARE(feeOnly.size(), 1);

    // A discount of the new year, redated, dates its own posting and no other row.
    discount.fsdate = QDate(2026, 2, 1);
    discount.amount = discount.posting.amount = 50;
    const qint64 later = bills::add(discount);
    const qint64 laterPosting = db::scalar("select lsid from chengduimingxizhangku where ID=?", {later}).toLongLong();
    discount.fsdate = QDate(2026, 2, 3);
    bills::update(later, discount, "HP1");
    QCOMPARE(rows(live), feeOnly + QStringList{QStringLiteral("%1|2026-02-03|%2|50").arg(laterPosting).arg(u("收承兑:HP1")) + QStringLiteral("|-")});

    // Nothing more is posted into the closed year, new or redated.
    discount.fsdate = QDate(2025, 12, 30);
    QCOMPARE(bills::addRefusal(discount), u("该日期所在年度已结转,不能登记。"));
    QCOMPARE(refusalOf([&] { bills::add(discount); }), u("该日期所在年度已结转,不能登记。"));
    QCOMPARE(refusalOf([&] { bills::update(later, discount, "HP1"); }), u("该日期所在年度已结转,不能登记。"));

    // The cashier's own row goes alone; the archived posting stays.
    journal::remove(own);
    QCOMPARE(count("select count(*) from jxcchunaliushuizhangku"), 1);
    QCOMPARE(count(QStringLiteral("select count(*) from jxcchunaliushuizhangku2025 where ID=%1").arg(posted)), 1);
}

void TestClosing::closedYearsJournalTakesNoRow_data()
{
    QTest::addColumn<QString>("mode");  // the journal's mode the entry is made in
    QTest::addColumn<int>("tab");       // receipt, payment, deposit, withdrawal, transfer
    QTest::newRow("a receipt") << u("其它收入") << 0;
    QTest::newRow("a payment") << u("费用支出") << 1;
    QTest::newRow("a deposit") << u("银行存取款") << 2;
    QTest::newRow("a withdrawal") << u("银行存取款") << 3;
    QTest::newRow("a transfer") << u("银行存取款") << 4;
}

// The cashier's journal takes no row dated in a year carried over, as the bill register takes
// none: neither added nor redated there, by the entry screen (the cursor in the date box, what
// was typed kept) nor by the journal itself; a day of the new year is taken.
void TestClosing::closedYearsJournalTakesNoRow()
{
    QFETCH(QString, mode);
    QFETCH(int, tab);
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1001001,'现金','现金','借',0,0,0),(1002001,'工行','6222','借',0,0,0),(1002002,'建行','6227','借',0,0,0)");
    db::exec(u("insert into shourutypeku(sr_bianma,sr_name,sj_name) values('00','利息','投资收益')"));
    db::exec(u("insert into feiyongtypeku(fy_bianma,fy_name,sj_name) values('00','房租','管理费用')"));
    bankFee(QDate(2025, 3, 1));
    yearend::run(2025, QDate(2026, 1, 5));
    const QString book = "select ID,fsdate,kemudm,jiefang,daifang,onlybs from jxcchunaliushuizhangku order by ID";
    const QString closedDay = u("该日期所在年度已结转,不能登记。");

    auto* d = jxccnRijigl_lr_w;
    jxccnRijigl_w->setMode(mode);
    d->prepareAdd(mode);
    d->refillLists();
    d->PageControl1->setCurrentIndex(tab);
    auto& t = d->tab(tab);
    t.zy->setText(u("年末"));
    t.zh->setEditText(u("工行"));
    if (t.zhIn)
        t.zhIn->setEditText(u("建行"));
    if (t.jsfs)
        t.jsfs->setEditText(u("电汇"));
    if (t.type)
        t.type->setEditText(tab == 0 ? u("利息") : u("房租"));
    t.jsje->setText(QStringLiteral("12"));
    t.date->setDate(QDate(2025, 6, 1));
    const auto refusedOnScreen = [&] {
        fx.messages.clear();
        d->Button1Click();
        QCOMPARE(fx.messages.texts(), QStringList{closedDay});
        QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(t.date));
        QCOMPARE(t.date->date(), QDate(2025, 6, 1));
        QCOMPARE(t.zy->text(), u("年末"));
        QCOMPARE(t.jsje->text(), QStringLiteral("12"));
    };
    refusedOnScreen();
    QCOMPARE(rows(book), QStringList{});

    t.date->setDate(QDate(2026, 2, 1));
    fx.messages.clear();
    fx.messages.answer(false);
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList({u("记录已新增。"), u("还要继续新增记录吗？")}));
    const QStringList live = rows(book);
    QCOMPARE(live.size(), tab < 2 ? 1 : 2);

    // The live row (pair) redated into the closed year: refused on the screen and by the journal.
    const qint64 id = db::scalar("select min(ID) from jxcchunaliushuizhangku").toLongLong();
    const journal::Row row = journal::load(id);
    d->setMode(TjxccnRijigl_lr_w::Mode::Edit);
    journal::Pair pair;
    if (tab < 2) {
        d->loadSingle(id, row);
    } else {
        QVERIFY(journal::loadPair(row.onlybs, &pair));
        d->loadPair(row.state, row.onlybs, pair);
    }
    t.date->setDate(QDate(2025, 6, 1));
    refusedOnScreen();
    QCOMPARE(rows(book), live);

    journal::Row closed = row;
    closed.fsdate = QDate(2025, 6, 1);
    journal::Pair closedPair = pair;
    closedPair.in.fsdate = closedPair.out.fsdate = closed.fsdate;
    if (tab < 2) {
        QCOMPARE(documents::closedDayRefusal(closed.fsdate), closedDay);
        QCOMPARE(refusalOf([&] { journal::add(closed); }), closedDay);
        QCOMPARE(refusalOf([&] { journal::update(id, closed); }), closedDay);
    } else {
        QCOMPARE(refusalOf([&] { journal::writePair(journal::newPairKey(QStringLiteral("CK")), closedPair); }), closedDay);
        QCOMPARE(refusalOf([&] { journal::writePair(row.onlybs, closedPair); }), closedDay);
    }
    QCOMPARE(rows(book), live);
    QCOMPARE(count("select count(*) from jxcchunaliushuizhangku2025"), 1);
}

void TestClosing::closedYearsMoneyTakesNoRow_data()
{
    QTest::addColumn<bool>("receipt");  // a customer's receipt, or a payment to a supplier
    QTest::addColumn<bool>("redate");   // the live row redated, or a new one
    QTest::newRow("a receipt added") << true << false;
    QTest::newRow("a receipt redated") << true << true;
    QTest::newRow("a payment added") << false << false;
    QTest::newRow("a payment redated") << false << true;
}

// The receipts and payments take no row dated in a year carried over, as the documents and the
// journal take none: neither added nor redated there, by the entry screen (the cursor in the date
// box, what was typed kept) nor by the register itself; a day of the new year is taken.
void TestClosing::closedYearsMoneyTakesNoRow()
{
    QFETCH(bool, receipt);
    QFETCH(bool, redate);
    Fixture fx;
    bankAccount();
    db::exec(u("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客')"));
    db::exec(u("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')"));
    salesReceipt(QDate(2025, 4, 1), 1010001, "乙客", 10, 1002001);
    payment(QDate(2025, 4, 2), 2010001, "甲供", 8);
    yearend::run(2025, QDate(2026, 1, 10));
    const QString table = receipt ? QStringLiteral("shoukuanmingxiku") : QStringLiteral("fukuanmingxiku");
    const QString day = receipt ? QStringLiteral("skdate") : QStringLiteral("fkdate");
    const QString book = QStringLiteral("select ID,%2 from %1 order by ID").arg(table, day);
    const QString closedDay = u("该日期所在年度已结转,不能登记。");
    const QDate closed(2025, 11, 1);

    receipts::Receipt r{.kh_name = u("乙客"), .skdate = QDate(2026, 2, 1), .skjine = 40, .skzhu = u("工行"),
                        .kh_bianma = 1010001, .zh_bianma = 1002001};
    payments::Payment p{.gys_name = u("甲供"), .fkdate = QDate(2026, 2, 1), .fkjine = 40, .fkzhu = u("工行"),
                        .gys_bianma = 2010001, .zh_bianma = 1002001};
    const qint64 id = !redate ? -1 : receipt ? receipts::add(r) : payments::add(p);
    const QStringList live = rows(book);
    QCOMPARE(live.size(), redate ? 1 : 0);

    // The entry screen, a new row or the live one loaded.
    QDateEdit* date = nullptr;
    QLineEdit* amount = nullptr;
    QLineEdit* summary = nullptr;
    std::function<void()> save;
    if (receipt) {
        auto* d = xsskgl_sklr_w;
        d->fillLists();
        d->clearEntry();
        d->setMode(redate ? Txsskgl_sklr_w::Mode::Edit : Txsskgl_sklr_w::Mode::Add);
        if (redate)
            d->fill(id, receipts::load(id));
        d->Edit1->setEditText(u("乙客"));
        d->ComboBox4->setEditText(u("工行"));
        date = d->DateTimePicker3;
        amount = d->Edit5;
        summary = d->Edit6;
        save = [d] { d->Button2Click(); };
    } else {
        auto* d = cgfkgl_fklr_w;
        d->clearEntry();
        d->setMode(redate ? Tcgfkgl_fklr_w::Mode::Edit : Tcgfkgl_fklr_w::Mode::Add);
        d->fillAccountList();
        if (redate)
            d->fill(id, payments::load(id));
        QVERIFY(d->supplier->pick(QStringLiteral("2010001")));
        d->ComboBox4->setEditText(u("工行"));
        date = d->DateTimePicker3;
        amount = d->Edit5;
        summary = d->Edit6;
        save = [d] { d->Button1Click(); };
    }
    amount->setText(QStringLiteral("40"));
    summary->setText(u("年末"));
    date->setDate(closed);
    fx.messages.clear();
    save();
    QCOMPARE(fx.messages.texts(), QStringList{closedDay});
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(date->window()->focusWidget(), static_cast<QWidget*>(date));
    QCOMPARE(date->date(), closed);
    QCOMPARE(amount->text(), QStringLiteral("40"));
    QCOMPARE(summary->text(), u("年末"));
    QCOMPARE(rows(book), live);

    // The register itself refuses the day, added or redated.
    r.skdate = p.fkdate = closed;
    if (receipt) {
        QCOMPARE(refusalOf([&] { receipts::add(r); }), closedDay);
        if (redate)
            QCOMPARE(refusalOf([&] { receipts::update(id, r); }), closedDay);
    } else {
        QCOMPARE(refusalOf([&] { payments::add(p); }), closedDay);
        if (redate)
            QCOMPARE(refusalOf([&] { payments::update(id, p); }), closedDay);
    }
    QCOMPARE(rows(book), live);
    QCOMPARE(count(QStringLiteral("select count(*) from %1").arg(table + QStringLiteral("2025"))), 1);

    // A day of the new year is taken.
    r.skdate = p.fkdate = QDate(2026, 3, 1);
    if (redate)
        receipt ? receipts::update(id, r) : payments::update(id, p);
    else
        receipt ? void(receipts::add(r)) : void(payments::add(p));
    QCOMPARE(rows(book).size(), 1);
    QCOMPARE(db::scalar(QStringLiteral("select max(%1) from %2").arg(day, table)).toString(), QStringLiteral("2026-03-01"));
}

void TestClosing::closedYearsDocumentStaysPut_data()
{
    deletedAndRedatedRows("entry", {"cgshgl_new_w", "cgthgl_new_w", "xskdgl_new_w", "xsthgl_new_w", "kcdbgl_new_w"});
}

void TestClosing::ordersOfAClosedYearStayOpen_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("purchase order") << "cgddgl_new_w";
    QTest::newRow("sales order") << "xsddgl_new_w";
}

// The year-end neither carries nor archives the orders: one of December stays live after the
// carry-over and is changed, redated and deleted as before, and a late one of the closed year is
// entered.
void TestClosing::ordersOfAClosedYearStayOpen()
{
    QFETCH(QString, entry);
    Fixture fx;
    auto* e = qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
    const documents::DocKind& kind = *e->kind().doc;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    documents::Document d = screwsOfBatchP1(kind, QDate(2025, 12, 20));
    if (kind.receivesBatches)
        d.lines[0].insert(kind.priceColumn, 2);  // the price batch P1 came in at
    const QString december = documents::save(kind, d);
    QVERIFY(!december.isEmpty());
    yearend::run(2025, QDate(2026, 1, 10));
    documents::Document changed = documents::load(kind, december);
    changed.lines[0][kind.quantityColumn] = 6;
    QCOMPARE(documents::save(kind, changed), december);
    documents::Document late = d;
    late.date = QDate(2025, 11, 1);
    const QString entered = documents::save(kind, late);
    QCOMPARE(danhao::dayKeyOf(entered), danhao::dayKey(QDate(2025, 11, 1)));
    documents::remove(kind, december);
    QVERIFY(!documents::exists(kind, december));
    QVERIFY(documents::exists(kind, entered));
}

// A document of a carried-over year that an earlier build let in after the carry-over lies live
// among the next year's: whatever its kind, it is neither deleted nor moved out of its year, by
// the store nor by the entry screen (which says so before its question, the lines kept).
void TestClosing::closedYearsDocumentStaysPut()
{
    QFETCH(QString, entry);
    QFETCH(bool, redate);
    Fixture fx;
    auto* e = qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
    const documents::DocKind& kind = *e->kind().doc;
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('02','二号库')"));
    receiptLine("RR", QDate(2025, 3, 1), kScrew, "一号库", "P1", 10, 2, 2010001, "甲供");
    documents::Document d = screwsOfBatchP1(kind, QDate(2025, 11, 1));
    if (kind.receivesBatches)
        d.lines[0].insert(kind.priceColumn, 2);  // the price batch P1 came in at
    const QString live = documents::save(kind, d);
    QVERIFY(!live.isEmpty());
    yearend::run(2025, QDate(2026, 1, 10));
    for (const QString& table : kind.tableNames()) {
        const QString archive = documents::archiveName(table, 2025);
        if (!documents::archivesOf(table).contains(archive))
            continue;
        db::exec(QStringLiteral("insert into %1 select * from %2 where danhao=?").arg(table, archive), {live});
        db::exec(QStringLiteral("delete from %1 where danhao=?").arg(archive), {live});
    }
    QVERIFY(documents::exists(kind, live));
    const auto state = [&] {
        QStringList out;
        for (const QString& table : kind.tableNames())
            out += rows(QStringLiteral("select * from %1 order by rowid").arg(table));
        return out + rows("select danhao from danhaoku order by danhao");
    };
    const QStringList before = state();
    const QString closedDay = u("该日期所在年度已结转,不能登记。");

    documents::Document moved = documents::load(kind, live);
    moved.date = QDate(2026, 3, 1);
    QCOMPARE(refusalOf([&] { redate ? void(documents::save(kind, moved)) : documents::remove(kind, live); }), closedDay);
    QCOMPARE(state(), before);

    e->show();
    QVERIFY(e->loadNumber(live));
    QCOMPARE(e->DBGrid1->rowCount(), 1);
    if (redate)
        e->DateTimePicker1->setDate(QDate(2026, 3, 1));
    fx.messages.clear();
    if (redate)
        QVERIFY(!e->save());
    else
        e->deleteDocument();
    QCOMPARE(fx.messages.texts(), QStringList{closedDay});
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(e->DBGrid1->rowCount(), 1);
    QCOMPARE(e->DBGrid1->value(0, kind.quantityColumn).toDouble(), 5.0);
    QCOMPARE(state(), before);
    e->hide();
    e->setMode(documents::DocumentEntryScreen::Mode::New);
}

void TestClosing::closedYearsMoneyStaysPut_data()
{
    // the journal's row or pair, a customer's receipt, a payment
    deletedAndRedatedRows("book", {"journal row", "journal pair", "receipt", "payment"});
}

// Money of a carried-over year that an earlier build let in after the carry-over lies live among
// the next year's: the cashier's journal (a row, a pair), the customers' receipts and the payments
// to suppliers neither delete it nor move it out of its year, by their functions nor by their
// lists (which say so before the question or the entry dialog).
void TestClosing::closedYearsMoneyStaysPut()
{
    QFETCH(QString, book);
    QFETCH(bool, redate);
    Fixture fx;
    bankAccount();
    bankFee(QDate(2025, 3, 1));
    yearend::run(2025, QDate(2026, 1, 10));
    const QDate closed(2025, 11, 1), open(2026, 2, 1);
    const QString key = QStringLiteral("CK2025-11-01 09:00:00.000");
    QString table = QStringLiteral("jxcchunaliushuizhangku");
    if (book == QStringLiteral("journal row")) {
        row(table, {{"fsdate", closed.toString(Qt::ISODate)}, {"kemudm", "1002001"}, {"name", u("工行")}, {"daifang", 12},
                    {"state", journal::kPayment}});
    } else if (book == QStringLiteral("journal pair")) {
        for (const char* account : {"1002001", "1001001"})
            row(table, {{"fsdate", closed.toString(Qt::ISODate)}, {"kemudm", account}, {"state", journal::kDeposit},
                        {account[3] == '2' ? "jiefang" : "daifang", 12}, {"onlybs", key}});
    } else if (book == QStringLiteral("receipt")) {
        table = QStringLiteral("shoukuanmingxiku");
        salesReceipt(closed, 1010001, "乙客", 12, 1002001);
    } else {
        table = QStringLiteral("fukuanmingxiku");
        payment(closed, 2010001, "甲供", 12);
    }
    const qint64 id = db::scalar(QStringLiteral("select min(ID) from %1").arg(table)).toLongLong();
    const QString all = QStringLiteral("select * from %1 order by ID").arg(table);
    const QStringList before = rows(all);
    const QString closedDay = u("该日期所在年度已结转,不能登记。");

    std::function<void()> write;
    if (book == QStringLiteral("journal row")) {
        journal::Row r = journal::load(id);
        r.fsdate = open;
        write = redate ? std::function<void()>([=] { journal::update(id, r); }) : [=] { journal::remove(id); };
    } else if (book == QStringLiteral("journal pair")) {
        journal::Pair pair;
        QVERIFY(journal::loadPair(key, &pair));
        pair.in.fsdate = pair.out.fsdate = open;
        write = redate ? std::function<void()>([=] { journal::writePair(key, pair); }) : [=] { journal::remove(id); };
    } else if (book == QStringLiteral("receipt")) {
        receipts::Receipt r = receipts::load(id);
        r.skdate = open;
        write = redate ? std::function<void()>([=] { receipts::update(id, r); }) : [=] { receipts::remove(id); };
    } else {
        payments::Payment p = payments::load(id);
        p.fkdate = open;
        write = redate ? std::function<void()>([=] { payments::update(id, p); }) : [=] { payments::remove(id); };
    }
    QCOMPARE(refusalOf(write), closedDay);
    QCOMPARE(rows(all), before);

    // The list: a search over days of the closed year says so and lists nothing, so neither 修改
    // nor 删除 reaches the row; they open no dialog.
    std::function<void()> search, press;
    ui::DataGrid* grid = nullptr;
    if (book.startsWith(QStringLiteral("journal"))) {
        jxccnRijigl_w->setMode(book == QStringLiteral("journal row") ? u("费用支出") : u("银行存取款"));
        jxccnRijigl_w->filter->DateTimePicker1->setDate(QDate(2025, 1, 1));
        jxccnRijigl_w->filter->DateTimePicker2->setDate(QDate(2026, 12, 31));
        search = [] { jxccnRijigl_w->find(); };
        grid = jxccnRijigl_w->DBGrid1;
        press = redate ? std::function<void()>([] { jxccnRijigl_w->Button2Click(); }) : [] { jxccnRijigl_w->Button3Click(); };
    } else {
        documents::MoneyListScreen* list = book == QStringLiteral("receipt") ? static_cast<documents::MoneyListScreen*>(xsskgl_w)
                                                                             : static_cast<documents::MoneyListScreen*>(cgfkgl_w);
        list->setEntryMode(true);
        list->DateTimePicker1->setDate(QDate(2025, 1, 1));
        list->DateTimePicker2->setDate(QDate(2026, 12, 31));
        search = [list] { list->find(); };
        grid = list->DBGrid1;
        press = redate ? std::function<void()>([list] { list->editClick(); }) : [list] { list->deleteClick(); };
    }
    fx.messages.clear();
    ui::guarded(search);
    QCOMPARE(fx.messages.texts(), QStringList{u("该日期所在年度已结转,不能查询。")});
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QVERIFY(grid->isEmpty());
    fx.modal.shown.clear();
    ui::guarded(press);
    QVERIFY(fx.modal.shown.isEmpty());
    QCOMPARE(rows(all), before);
}

// After a year-end: an account whose journal went to the archive (its balance back to 0), or
// that was made with an opening balance, is still in use and stays; an account nothing names
// and holding nothing goes; the archived account's code is not given again.
void TestClosing::accountsOfAClosedYearKeepTheirCodes()
{
    Fixture fx;
    const int y = thisYear();
    db::exec(u("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values"
               "(1002001,'工行','6222','借',0,0,0,?),(1002002,'建行','6227','借',0,0,0,?),(1001001,'现金','','借',50,50,0,?)"),
             {date(y, 1, 1), date(y, 1, 1), date(y, 1, 1)});
    journalRow(QDate(y, 3, 1), "1002001", 80, 0);
    journalRow(QDate(y, 3, 2), "1002001", 0, 80);
    yearend::run(y, QDate(y + 1, 1, 10));
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku").toInt(), 0);
    QCOMPARE(accounts::removalRefusal(1002001), u("帐户已使用,不能删除。"));
    QCOMPARE(accounts::removalRefusal(1001001), u("帐户已使用,不能删除。"));
    QCOMPARE(accounts::removalRefusal(1002002), QString());
    accounts::remove(1002002);
    // Gone from the list by any way, the archived account's code still names its journal.
    db::exec("delete from jxczhanghuku where bianma=1002001");
    QCOMPARE(accounts::nextCode(accounts::Kind::Bank), 1002002);
}

// A balance past 15 digits goes over whole: the account opens the new year at every digit of it,
// and its balance then reads as the closed year's did.
void TestClosing::carriedBalanceKeepsEveryDigit()
{
    Fixture fx;
    const int y = thisYear();
    bankAccount();
    journalRow(QDate(y, 3, 1), "1002001", 9999999999999.99, 0);
    journalRow(QDate(y, 3, 2), "1002001", 9999999999999.99, 0);
    journalRow(QDate(y, 3, 3), "1002001", 0, 0.01);
    yearend::run(y, QDate(y + 1, 1, 10));
    QCOMPARE(rows("select typeof(jine)||' '||jine||'/'||jiefang||'/'||daifang||'/'||fangxiang from jxczhanghuku"),
             QStringList{u("text 19999999999999.97/19999999999999.98/0.01/借")});
    const cashbank::BalanceTotals totals = cashbank::Find(QDate(y + 1, 1, 10), cashbank::tradeTables());
    QCOMPARE(totals.units, std::optional<qint64>(1999999999999997));
    QCOMPARE(db::scalar("select yue from jxcyhzhyueshowku where kemudm='1002001'").toString(), u("19999999999999.97"));
}

// A party's balance past 15 digits goes over whole: nine payments to a supplier and nine receipts
// from a customer of 8888888888888.89 each open the next year at 80000000000000.01 on their
// sides, which the balances, the openings list and its dialog read whole again; the dialog saves
// it unchanged as it is, and holds what is typed to the limit.
// A code no card holds is carried under the kind of the movements that name it, else the kind
// its opening stored, else its first digit, else its side; never its side's text.
void TestClosing::carriedKindOfACodeNoCardTells()
{
    Fixture fx;
    const int y = thisYear();
    bankAccount();
    payment(QDate(y, 3, 1), 3010001, "无卡甲", 5);                        // paid: a supplier
    salesReceipt(QDate(y, 3, 1), 3010002, "无卡乙", 7, 1002001);          // paid us: a customer
    issueLine("XS", QDate(y, 5, 1), kScrew, "一号库", "P1", 1, 60, 2990001, "丙客");  // a customer's card deleted
    issueLine("XS", QDate(y + 1, 1, 5), kScrew, "一号库", "P1", 1, 60, 3010001, "无卡甲");  // after the closing day
    db::exec(u("insert into jxcgocomeqichuku(kemudm,name,jiefang,daifang,jine,fangxiang,type) values"
               "('3010003','旧户',10,null,10,'借','供应商'),('3010004','旧户二',10,null,10,'借',null)"));
    yearend::run(y, QDate(y + 1, 1, 10));
    QCOMPARE(rows("select kemudm, fangxiang, type from jxcgocomeqichuku order by kemudm"),
             (QStringList{u("2990001|借|客户"), u("3010001|借|供应商"), u("3010002|贷|客户"), u("3010003|借|供应商"),
                          u("3010004|借|客户")}));
}

void TestClosing::carriedPartyBalanceKeepsEveryDigit()
{
    Fixture fx;
    const int y = thisYear();
    bankAccount();
    db::exec(u("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')"));
    db::exec(u("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客')"));
    for (int day = 1; day <= 9; ++day) {
        payment(QDate(y, 3, day), 2010001, "甲供", 8888888888888.89);
        salesReceipt(QDate(y, 3, day), 1010001, "乙客", 8888888888888.89, 1002001);
    }
    yearend::run(y, QDate(y + 1, 1, 10));
    const QString openings = QStringLiteral("select kemudm, typeof(jine), jiefang, daifang, jine, fangxiang, type "
                                            "from jxcgocomeqichuku order by kemudm");
    const QStringList carried{u("1010001|text|-|80000000000000.01|-80000000000000.01|贷|客户"),
                              u("2010001|text|80000000000000.01|-|80000000000000.01|借|供应商")};
    QCOMPARE(rows(openings), carried);

    receivables::derive(QDate(y + 1, 1, 1), QDate(y + 1, 1, 10));
    QCOMPARE(rows("select dw_bianma, state, jine from jxcysyftotalbiao order by dw_bianma"),
             (QStringList{u("1010001|应付|80000000000000.01"), u("2010001|应收|80000000000000.01")}));
    // The movements listed beside the balances hold the openings whole too.
    QCOMPARE(rows("select dw_bianma, jine_jiefang, jine_daifang, jine from jxcysyfmingxibiao where state_mx='期初' "
                  "order by dw_bianma"),
             (QStringList{u("1010001|-|80000000000000.01|-80000000000000.01"),
                          u("2010001|80000000000000.01|-|80000000000000.01")}));

    auto* list = jxcgocomeqcdatagl_w;
    list->FormShow();
    ui::DataGrid* grid = list->DBGrid1;
    QStringList shown;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (const char* side : {"jiefang", "daifang"})
            if (const QString text = grid->cellText(row, grid->fieldIndex(side)).remove(u','); !text.isEmpty())
                shown << grid->cellText(row, grid->fieldIndex("kemudm")) + u' ' + side + u' ' + text;
    shown.sort();
    QCOMPARE(shown, (QStringList{"1010001 daifang 80000000000000.01", "2010001 jiefang 80000000000000.01"}));

    auto* d = jxcgocomeqcdatagl_lr_w;
    for (const QString code : {QStringLiteral("1010001"), QStringLiteral("2010001")}) {
        d->fill(receivables::load(code));
        QCOMPARE(d->Edit1->text(), QStringLiteral("80000000000000.01"));
        d->Button1Click();
        QCOMPARE(fx.messages.texts(), QStringList());
    }
    QCOMPARE(rows(openings), carried);
    d->fill(receivables::load(QStringLiteral("2010001")));
    d->Edit1->setFocus();
    d->Edit1->end(false);
    QTest::keyClicks(d->Edit1, "9");
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{u("金额超出范围。")});
    QCOMPARE(rows(openings), carried);
}

// The year-end renames the line tables to their archives and makes them again: a receipt saved
// before it and one saved after it (as many lines as go in over two statements) each land in the
// table of their time, never the other.
void TestClosing::saveAfterTheYearEndWritesTheLiveTable()
{
    Fixture fx;
    everyKind(2005);
    auto receipt = [](const QDate& day) {
        documents::Document d;
        d.date = day;
        d.header = {{"gys_name", u("甲商行")}, {"gys_bianma", 2010001}, {"ck_name", u("一号库")}, {"ck_bianma", "01"}};
        for (int i = 0; i < 40; ++i)
            d.lines << QVariantMap{{"goods_name", u("货%1").arg(i)}, {"goods_bianma", "A0010001"}, {"shjinjia", 1.0}, {"shquantity", 1.0 + i}};
        return d;
    };
    const QString before = documents::save(documents::receipt(), receipt(QDate(2005, 6, 1)));
    yearend::run(2005, QDate(2006, 1, 5));
    const QString archive = yearend::archiveName(u("shouhuoku_ycl"), 2005);
    const int archived = count("select count(*) from " + archive);
    const QString after = documents::save(documents::receipt(), receipt(QDate(2006, 1, 3)));
    QCOMPARE(count("select count(*) from " + archive), archived);
    QCOMPARE(db::scalar("select count(*) from " + archive + " where danhao=?", {before}).toInt(), 40);
    QCOMPARE(db::scalar("select count(*) from shouhuoku_ycl where danhao=?", {after}).toInt(), 40);
}

void TestClosing::closedYearsDaysReadAsBefore_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QStringList>("count");  // the hand count before the carry-overs (none: not counted)
    // 1100 carried into 2025, 300 in, 50 paid to 甲供, 25 received from 乙客.
    QTest::newRow("account balance at mid-year") << "balance at mid-year" << QStringList({u("1002001|借|1375|1425|50")});
    QTest::newRow("account balance of the first year") << "balance of the first year" << QStringList({u("1002001|借|1100|1100|0")});
    // 120 carried into 2025, 60 more owed, 50 paid.
    QTest::newRow("payable of the first half") << "payable of the first half" << QStringList({u("2010001|应付|130")});
    QTest::newRow("receivable of the first half") << "receivable of the first half" << QStringList({u("1010001|应收|35")});
    // 10 carried into 2025, 5 received, 3 sold: 12, valued at the highest price of its lines (20).
    QTest::newRow("stock at mid-year") << "stock at mid-year" << QStringList({"01|P1|A0010001|10|5|3|12|240"});
    QTest::newRow("stock across the years") << "stock across the years" << QStringList({"01|P1|A0010001|10|7|6|11|220"});
    QTest::newRow("running balance across the year's end") << "running balance across the year's end" << QStringList();
    QTest::newRow("party movements across the year's end") << "party movements across the year's end" << QStringList();
    QTest::newRow("period list across the year's end") << "period list across the year's end" << QStringList();
}

// Two years carried over one after the other: a day or period of either reads what it read before
// the carry-overs, from the year's archives and the openings it started with, not the balances
// carried out of it; a period crossing a year's end reads each year's own days.
void TestClosing::closedYearsDaysReadAsBefore()
{
    QFETCH(QString, reader);
    QFETCH(QStringList, count);
    Fixture fx;
    twoYears();
    const QStringList before = readDays(reader);
    QVERIFY(!before.isEmpty());
    if (!count.isEmpty())
        QCOMPARE(before, count);
    yearend::run(2024, QDate(2025, 1, 5));
    yearend::run(2025, QDate(2026, 1, 5));
    QCOMPARE(documents::closedYears(), QList<int>({2024, 2025}));
    QCOMPARE(readDays(reader), before);
}

// A year carried over by an earlier build kept no openings of its own: its days' balances and
// receivables are refused, saying why, and nothing is shown as theirs; the stock, which its
// archives hold whole, still reads.
void TestClosing::closedYearWithoutItsOpeningsIsRefused()
{
    Fixture fx;
    twoYears();
    const QStringList stock = readDays(u("stock at mid-year"));
    yearend::run(2025, QDate(2026, 1, 5));
    for (const QString& table : yearend::keptOpenings(2025))
        db::exec("drop table " + table);
    const QString unread = u("该日期所在年度已结转,不能查询。");
    QCOMPARE(refusalOf([] { receivables::derive(QDate(2025, 1, 1), QDate(2025, 6, 30)); }), unread);
    QCOMPARE(refusalOf([] { cashbank::buildRunningBalance(QStringLiteral("1002001"), QDate(2025, 6, 1), QDate(2026, 1, 31),
                                                          cashbank::tradeRunningTables()); }),
             unread);
    QCOMPARE(readDays(u("stock at mid-year")), stock);

    // The balance screen says so, and shows no balances under the refused day (those it showed
    // were of another day).
    jxcyhzhyueshow_w->DateTimePicker1->setDate(QDate(2026, 1, 31));
    jxcyhzhyueshow_w->Button1->click();
    QCOMPARE(jxcyhzhyueshow_w->DBGrid1->rowCount(), 1);
    fx.messages.clear();
    jxcyhzhyueshow_w->DateTimePicker1->setDate(QDate(2025, 6, 30));
    jxcyhzhyueshow_w->Button1->click();
    QCOMPARE(fx.messages.texts(), QStringList{unread});
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(jxcyhzhyueshow_w->DBGrid1->rowCount(), 0);
}

void TestClosing::closedYearsPeriodsOnTheLiveReaders_data()
{
    QTest::addColumn<QString>("reader");
    for (const char* reader : {"帐户明细表", "帐户汇总表", "资金日报表", "银行存取款", "费用收入明细表", "费用收入汇总表",
                               "采购收货汇总", "采购情况分析", "销售开单汇总", "销售情况分析", "销售收款汇总", "采购付款汇总",
                               "毛利", "采购收货列表", "销售开单列表", "采购付款列表", "销售收款列表"})
        QTest::newRow(reader) << u(reader);
}

// The readers of the live documents, journal and payments alone: the days of a year carried over
// (whose rows are in its archives) are refused, saying why, with nothing shown, never shown as
// days without rows; the days after the years carried over read as before.
void TestClosing::closedYearsPeriodsOnTheLiveReaders()
{
    QFETCH(QString, reader);
    Fixture fx;
    twoYears();
    bankFee(QDate(2025, 3, 15));  // a payment of the journal, which the fee and income reports read
    const QDate first(2025, 1, 1), last(2025, 6, 30), next(2026, 1, 1), nextEnd(2026, 1, 31);
    const QList<std::pair<QDate, QDate>> periods{{first, last}, {QDate(2025, 12, 1), nextEnd}};
    QList<QStringList> before;
    for (const auto& [from, to] : periods)
        before << lookUp(fx, reader, from, to);
    QVERIFY(!before[0].isEmpty());
    const QStringList nextBefore = lookUp(fx, reader, next, nextEnd);
    QVERIFY(fx.messages.texts().isEmpty());
    yearend::run(2024, QDate(2025, 1, 5));
    yearend::run(2025, QDate(2026, 1, 5));

    const QString unread = u("该日期所在年度已结转,不能查询。");
    for (int i = 0; i < periods.size(); ++i) {
        // Shown first over open days, which read as before: a refusal empties what was shown.
        QCOMPARE(lookUp(fx, reader, next, nextEnd), nextBefore);
        QVERIFY(fx.messages.texts().isEmpty());
        const QStringList after = lookUp(fx, reader, periods[i].first, periods[i].second);
        if (fx.messages.texts().isEmpty()) {
            QCOMPARE(after, before[i]);
        } else {
            QCOMPARE(fx.messages.texts(), QStringList{unread});
            QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
            QCOMPARE(after, QStringList());
        }
        fx.messages.clear();
    }
}

// A look-up refused after one that showed rows leaves nothing to print: no print stands under the
// refused dates with the earlier look-up's rows (a year carried over by an earlier build, which
// kept no openings, refuses the running balance and the receivables of its days).
void TestClosing::refusedLookUpPrintsNoEarlierRows()
{
    Fixture fx;
    twoYears();
    yearend::run(2025, QDate(2026, 1, 5));
    for (const QString& table : yearend::keptOpenings(2025))
        db::exec("drop table " + table);
    const QString unread = u("该日期所在年度已结转,不能查询。");

    bb_zhanghuliushuibiao_w->FormShow();
    bb_zhanghuliushuibiao_w->ComboBox_zh->setEditText(u("工行"));
    bb_zhanghuliushuibiao_w->DateTimePicker1->setDate(QDate(2026, 1, 1));
    bb_zhanghuliushuibiao_w->DateTimePicker2->setDate(QDate(2026, 1, 31));
    bb_zhanghuliushuibiao_w->queryButton->click();
    QVERIFY(!bb_zhanghuliushuibiao_w->DBGrid1->isEmpty());

    jxcgocomemingxibiao_w->FormShow();
    jxcgocomemingxibiao_w->DateTimePicker1->setDate(QDate(2026, 1, 1));
    jxcgocomemingxibiao_w->DateTimePicker2->setDate(QDate(2026, 1, 31));
    jxcgocomemingxibiao_w->Button2->click();
    QVERIFY(!jxcgocomemingxibiao_w->DBGrid1->isEmpty());
    QVERIFY(fx.messages.texts().isEmpty());

    bb_zhanghuliushuibiao_w->DateTimePicker1->setDate(QDate(2025, 1, 1));
    bb_zhanghuliushuibiao_w->queryButton->click();
    jxcgocomemingxibiao_w->DateTimePicker1->setDate(QDate(2025, 1, 1));
    jxcgocomemingxibiao_w->DateTimePicker2->setDate(QDate(2025, 6, 30));
    jxcgocomemingxibiao_w->Button2->click();
    QCOMPARE(fx.messages.texts(), QStringList({unread, unread}));
    QVERIFY(bb_zhanghuliushuibiao_w->DBGrid1->isEmpty());
    QVERIFY(jxcgocomemingxibiao_w->DBGrid1->isEmpty());

    fx.modal.shown.clear();
    bb_zhanghuliushuibiao_w->Button4->click();
    jxcgocomemingxibiao_w->Button3->click();
    QCOMPARE(fx.modal.shown, QStringList());
}

// Only a year of which every archive exists is carried over: one archive alone (a table of that
// name made by hand) closes no year, and refuses no day.
void TestClosing::aLoneArchiveClosesNoYear()
{
    Fixture fx;
    twoYears();
    yearend::run(2024, QDate(2025, 1, 5));
    db::copyTableDefinition(u("jxcchunaliushuizhangku"), u("jxcchunaliushuizhangku2099"));
    QCOMPARE(documents::closedYears(), QList<int>({2024}));
    QCOMPARE(documents::lastClosedYear(), 2024);
    QCOMPARE(documents::closedDayRefusal(QDate(2030, 1, 1)), QString());
    QCOMPARE(documents::closedDayRefusal(QDate(2024, 12, 31)), u("该日期所在年度已结转,不能登记。"));
}

// 2025: 工行 (1002001) opens with 1000 (its card dated 2024-12-31); 200 in, 100 out, 50 paid to
// 甲供 from it; 5 screws received, 2 sold in December. Closed into 2026 with 1050 and 3 screws;
// 2026: 50 out of 工行. `also`: what else 2025 held.
void yearThenItsCarryOver(const std::function<void()>& also = {})
{
    db::exec(u("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
    db::exec(u("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
               "values(1002001,'工行','6222','借',1000,1000,0,'2024-12-31')"));
    receiptLine("RR", QDate(2025, 2, 1), kScrew, "一号库", "P1", 5, 12, 2010001, "甲供");
    journalRow(QDate(2025, 3, 1), "1002001", 200, 0);
    payment(QDate(2025, 4, 1), 2010001, "甲供", 50);
    journalRow(QDate(2025, 9, 1), "1002001", 0, 100);
    issueLine("XS", QDate(2025, 12, 10), kScrew, "一号库", "P1", 2, 20, 1010001, "乙客");
    if (also)
        also();
    yearend::run(2025, QDate(2026, 1, 5));
    journalRow(QDate(2026, 1, 5), "1002001", 0, 50);
}

// The last balance of an account's running journal over the days, and its balance on the last day.
QStringList accountAt(const QString& code, const QDate& start, const QDate& end)
{
    const cashbank::RunningTables t = cashbank::tradeRunningTables();
    cashbank::buildRunningBalance(code, start, end, t);
    cashbank::Find(end, cashbank::tradeTables());
    return rows("select fangxiang,yue from " + t.target + " where fsdate is not null order by ID desc limit 1") +
           rows("select fangxiang,yue from jxcyhzhyueshowku where kemudm=?", {code});
}

// The closing stock of the days, per warehouse, batch and goods.
QStringList closingStock(const QDate& d1, const QDate& d2)
{
    stock::run(d1, d2, u("按仓库+批次+品名"));
    return rows("select ck_name,picihao,goods_bianma,shquantity_qm from kucunhuizongku_ycl order by 1,2,3");
}

// The rows of the stock over the days, under every grouping, whose opening plus receipts less
// issues is not their closing.
QStringList unfootedStock(const QDate& d1, const QDate& d2)
{
    QStringList unfooted;
    for (const QString& grouping : stock::groupings()) {
        stock::run(d1, d2, grouping);
        unfooted += rows("select ?,ck_name,picihao,gys_bianma,goods_bianma,shquantity_qc,shquantity_bqin,shquantity_bqout,"
                         "shquantity_qm from kucunhuizongku_ycl where round((coalesce(shquantity_qc,0)+coalesce(shquantity_bqin,0)"
                         "-coalesce(shquantity_bqout,0)-coalesce(shquantity_qm,0))*1000)<>0",
                         {grouping});
    }
    return unfooted;
}

// The lines of the account's running journal over the days whose balance is not the one before
// plus the line.
QStringList unfootedBalance(const QString& code, const QDate& start, const QDate& end)
{
    const cashbank::RunningTables t = cashbank::tradeRunningTables();
    cashbank::buildRunningBalance(code, start, end, t);
    const db::ResultSet r = db::select("select ID,round(coalesce(jiefang,0)*100),round(coalesce(daifang,0)*100),"
                                       "round(yue*100)*(case fangxiang when '贷' then -1 else 1 end) from " +
                                       t.target + " where yue is not null order by ID");
    QStringList unfooted;
    for (int i = 1; i < r.recordCount(); ++i)
        if (r.value(i - 1, 3).toLongLong() + r.value(i, 1).toLongLong() - r.value(i, 2).toLongLong() != r.value(i, 3).toLongLong())
            unfooted << rows("select fsdate,zhaiyao,jiefang,daifang,fangxiang,yue from " + t.target + " where ID=?", {r.value(i, 0)});
    return unfooted;
}

void TestClosing::periodAcrossTheYearsEndEndsAsTheLaterYear_data()
{
    QTest::addColumn<QString>("change");    // what was done in 2026 after the carry-over
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("balance");   // the hand count of the account on 2026-03-31
    QTest::addColumn<QStringList>("stock"); // and of the stock
    // The line of the account's running journal from 2025-06-01 where 2026 opens other than 2025
    // closed (1050 for 工行, nothing for another).
    QTest::addColumn<QStringList>("switched");
    const QStringList screws{u("一号库|P1|A0010001|3")};
    QTest::newRow("carried as it closed") << "none" << "1002001" << u("借|1000") << screws << QStringList();
    // 建行 (1002002) opened with 500 on 2 January, 10 in on 1 February.
    QTest::newRow("account opened after the carry-over")
        << "new account" << "1002002" << u("借|510") << screws << QStringList{u("2026-01-01|2026年期初|500|-|借|500")};
    // The card's carried 1050 retyped as 1300.
    QTest::newRow("carried opening retyped")
        << "retyped" << "1002001" << u("借|1250") << screws << QStringList{u("2026-01-01|2026年期初|250|-|借|1300")};
    // Every group emptied; 工行 entered again with 700, 20 in; 3 screws received on 1 February.
    QTest::newRow("data initialisation and new entries")
        << "initialised" << "1002001" << u("借|720") << screws << QStringList{u("2026-01-01|2026年期初|-|350|借|700")};
    // The receipts alone emptied, the opening receipt with them; 2 screws sold on 1 February.
    QTest::newRow("receipts initialised") << "receipts initialised" << "1002001" << u("借|1000")
                                          << QStringList{u("一号库|P1|A0010001|-2")} << QStringList();
}

// A period crossing a closed year's end ends where the later year alone ends: each year after the
// first runs on from the openings it started with (its account cards, its opening receipt, as
// they stand now), not from where the year before closed.
void TestClosing::periodAcrossTheYearsEndEndsAsTheLaterYear()
{
    QFETCH(QString, change);
    QFETCH(QString, account);
    QFETCH(QString, balance);
    QFETCH(QStringList, stock);
    QFETCH(QStringList, switched);
    Fixture fx;
    yearThenItsCarryOver();
    if (change == u("new account")) {
        db::exec(u("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                   "values(1002002,'建行','6227','借',500,500,0,'2026-01-02')"));
        journalRow(QDate(2026, 2, 1), "1002002", 10, 0);
    } else if (change == u("retyped")) {
        db::exec("update jxczhanghuku set jine=1300,jiefang=1300,daifang=0 where bianma=1002001");
    } else if (change == u("initialised")) {
        QList<int> every;
        for (int i = 0; i < initialisation::groups().size(); ++i)
            every << i;
        initialisation::run(every);
        db::exec(u("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                   "values(1002001,'工行','6222','借',700,700,0,'2026-01-01')"));
        journalRow(QDate(2026, 2, 1), "1002001", 20, 0);
        receiptLine("RR", QDate(2026, 2, 1), kScrew, "一号库", "P1", 3, 12, 2010001, "甲供");
    } else if (change == u("receipts initialised")) {
        initialisation::run({int(initialisation::groups().indexOf(u("商品入库表")))});
        issueLine("XS", QDate(2026, 2, 1), kScrew, "一号库", "P1", 2, 20, 1010001, "乙客");
    }
    const QDate end(2026, 3, 31);
    QCOMPARE(accountAt(account, QDate(2026, 1, 1), end), QStringList({balance, balance}));
    QCOMPARE(accountAt(account, QDate(2025, 12, 1), end), QStringList({balance, balance}));
    QCOMPARE(accountAt(account, QDate(2025, 6, 1), end), QStringList({balance, balance}));
    QCOMPARE(closingStock(QDate(2026, 1, 1), end), stock);
    QCOMPARE(closingStock(QDate(2025, 12, 1), end), stock);
    QCOMPARE(closingStock(QDate(2025, 1, 1), end), stock);

    // Read by hand: each row of the stock, under every grouping, foots, and so does each balance
    // of the running journal, the year's switch one of its lines where it moves the balance.
    for (const QDate& from : {QDate(2025, 1, 1), QDate(2025, 7, 1), QDate(2025, 12, 1), QDate(2026, 1, 1)}) {
        QCOMPARE(unfootedStock(from, end), QStringList());
        QCOMPARE(unfootedBalance(account, from, end), QStringList());
    }
    const cashbank::RunningTables t = cashbank::tradeRunningTables();
    cashbank::buildRunningBalance(account, QDate(2025, 6, 1), end, t);
    QCOMPARE(rows("select fsdate,zhaiyao,jiefang,daifang,fangxiang,yue from " + t.target + " where zhaiyao like '%年期初'"),
             switched);
}

// The stock by supplier across the year's end: the sale names no supplier, the carried batch
// its supplier's; the stock the carry-over moved from the one row to the other shows among the
// receipts at the year's end, so both rows foot and the later year closes as it opened.
void TestClosing::bySupplierAcrossTheYearsEnd()
{
    Fixture fx;
    yearThenItsCarryOver();
    receiptLine("RR", QDate(2026, 2, 1), kScrew, "一号库", "P1", 4, 12, 2010001, "甲供");
    const auto bySupplier = [](const QDate& d1, const QDate& d2) {
        stock::run(d1, d2, u("按供应商+品名"));
        return rows("select gys_bianma,shquantity_qc,shquantity_bqin,shquantity_bqout,shquantity_qm from kucunhuizongku_ycl "
                    "order by gys_bianma");
    };
    // 2025: 5 received from 甲供, 2 sold (no supplier); 3 carried as 甲供's; 4 more received.
    QCOMPARE(bySupplier(QDate(2025, 7, 1), QDate(2026, 3, 31)), QStringList({"-|-|2|2|-", "2010001|5|2|-|7"}));
    QCOMPARE(bySupplier(QDate(2025, 1, 1), QDate(2026, 3, 31)), QStringList({"-|-|2|2|-", "2010001|-|7|-|7"}));
    QCOMPARE(bySupplier(QDate(2026, 1, 1), QDate(2026, 3, 31)), QStringList({"2010001|3|4|-|7"}));
    // A period within the closed year reads as before the carry-over.
    QCOMPARE(bySupplier(QDate(2025, 7, 1), QDate(2025, 12, 31)), QStringList({"-|-|-|2|-2", "2010001|5|-|-|5"}));
}

// An account opens after the years carried over: a new card proposes the first day after the
// last (not the carried accounts' date, the closed year's last day) and refuses a day of a closed
// year, keeping what was typed; a carried card keeps its date when its opening is retyped, and
// takes no other day of the closed year.
void TestClosing::accountOpensAfterTheClosedYears()
{
    Fixture fx;
    yearThenItsCarryOver();
    const QString closed = u("该日期所在年度已结转,不能登记。");
    auto* d = jxczhanghugl_lr_w;
    d->prepareAdd();
    QCOMPARE(d->DateTimePicker1->date(), QDate(2026, 1, 1));
    d->ComboBox2->setCurrentText(u("银行存款"));
    d->ComboBox2Click();
    d->ComboBox1->setEditText(u("建行"));
    d->Edit1->setText("6227");
    d->Edit2->setText("500");
    d->DateTimePicker1->setDate(QDate(2025, 12, 31));
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{closed});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(count("select count(*) from jxczhanghuku where bianma=1002002"), 0);
    QCOMPARE(d->ComboBox1->currentText(), u("建行"));
    QCOMPARE(d->Edit2->text(), QStringLiteral("500"));
    QCOMPARE(d->DateTimePicker1->date(), QDate(2025, 12, 31));
    fx.messages.clear();
    d->DateTimePicker1->setDate(QDate(2026, 1, 2));
    fx.messages.answer(false);
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList({u("帐户已新增。"), u("还要继续新增记录吗？")}));
    QCOMPARE(rows("select bianma,jine,jzdate from jxczhanghuku where bianma=1002002"), QStringList{"1002002|500|2026-01-02"});
    cashbank::Find(QDate(2026, 1, 2), cashbank::tradeTables());
    QCOMPARE(rows("select yue from jxcyhzhyueshowku where kemudm='1002002'"), QStringList{"500"});

    // The carried 工行, dated 2025-12-31: its opening retyped, its date kept; moved to another
    // day of 2025, refused.
    fx.messages.clear();
    d->fill(accounts::load(1002001));
    d->setMode(Tjxczhanghugl_lr_w::Mode::Edit);
    d->Edit2->setText("1300");
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{u("记录已修改。")});
    QCOMPARE(rows("select jine,jzdate from jxczhanghuku where bianma=1002001"), QStringList{"1300|2025-12-31"});
    fx.messages.clear();
    d->fill(accounts::load(1002001));
    d->setMode(Tjxczhanghugl_lr_w::Mode::Edit);
    d->Edit2->setText("1400");
    d->DateTimePicker1->setDate(QDate(2025, 6, 30));
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{closed});
    QCOMPARE(rows("select jine,jzdate from jxczhanghuku where bianma=1002001"), QStringList{"1300|2025-12-31"});
    QCOMPARE(d->Edit2->text(), QStringLiteral("1400"));
    accounts::Account moved = accounts::load(1002001);
    moved.jzdate = QDate(2025, 6, 30);
    QCOMPARE(refusalOf([&] { accounts::update(moved); }), closed);
}

void TestClosing::repricingReadsTheReceiptsOfThePeriodsYears_data()
{
    QTest::addColumn<QDate>("d1");
    QTest::addColumn<QDate>("d2");
    QTest::addColumn<QStringList>("priced");  // batch, price, value
    // P1: received at 12 in 2025, at 15 in 2026; P2 (washers): 4 received at 8 in 2025, all sold
    // at 20 the same year, carried into 2026 with none at its cost.
    QTest::newRow("a period of the closed year") << QDate(2025, 1, 1) << QDate(2025, 6, 30)
                                                 << QStringList({"P1|12|60", "P2|8|-"});
    QTest::newRow("a period across its end") << QDate(2025, 12, 1) << QDate(2026, 3, 31)
                                             << QStringList({"P1|13.5|81", "P2|8|-"});
    QTest::newRow("a period of the year after") << QDate(2026, 1, 1) << QDate(2026, 3, 31) << QStringList({"P1|13.5|81", "P2|8|-"});
}

// 刷新库存金额 prices each batch at its cost among the receipts of the latest of the years the
// period crosses that holds it, a closed year's read from its archive as the stock is: P1's 3
// carried at 12 and 3 received at 15 in 2026 cost 13.5.
void TestClosing::repricingReadsTheReceiptsOfThePeriodsYears()
{
    QFETCH(QDate, d1);
    QFETCH(QDate, d2);
    QFETCH(QStringList, priced);
    Fixture fx;
    yearThenItsCarryOver([] {
        receiptLine("RR", QDate(2025, 3, 2), kWasher, "一号库", "P2", 4, 8, 2010001, "甲供");
        issueLine("XS", QDate(2025, 3, 3), kWasher, "一号库", "P2", 4, 20, 1010001, "乙客");
    });
    receiptLine("RR", QDate(2026, 2, 1), kScrew, "一号库", "P1", 3, 15, 2010001, "甲供");
    const QString grouping = u("按批次+品名");
    stock::run(d1, d2, grouping);
    QVERIFY(stock::reprice(grouping, d1, d2));
    QCOMPARE(rows("select picihao,shjinjia,shjine from kucunhuizongku_ycl order by picihao"), priced);
}

void TestClosing::aTableOfAnArchivesNameIsNoCarriedYear_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("the kept accounts' name") << "jxczhanghuku2025";
    QTest::newRow("the kept party openings' name") << "jxcgocomeqichuku2025";
    QTest::newRow("an archive's name") << "shouhuoku_ycl2025";
}

// A table named as one of a year's archives, made by hand, does not make the year carried over:
// the carry-over says which table stands in its way, and changes nothing.
void TestClosing::aTableOfAnArchivesNameIsNoCarriedYear()
{
    QFETCH(QString, table);
    Fixture fx;
    twoYears();
    db::copyTableDefinition(table.left(table.size() - 4), table);
    QVERIFY(!documents::closedYears().contains(2025));
    const QString refused = u("数据表“%1”已存在,不能进行年终结转。").arg(table);
    QCOMPARE(yearend::refusal(2025, QDate(2026, 1, 5)), refused);
    const QStringList before = dump();
    QCOMPARE(refusalOf([] { yearend::run(2025, QDate(2026, 1, 5)); }), refused);
    QCOMPARE(dump(), before);
}

// Each archive the year-end makes is read as its table is: it takes every index of its table,
// named after it, which the readers of a closed year's days use, and the file stays one a
// restore takes.
void TestClosing::archivesAreIndexedAsTheirTables()
{
    Fixture fx;
    twoYears();
    yearend::run(2024, QDate(2025, 1, 5));
    const auto indexesOf = [](const QString& table) {
        return rows("select s.name||':'||group_concat(coalesce(i.name,'expr'),',') from sqlite_master s, pragma_index_xinfo(s.name) i "
                    "where s.type='index' and s.tbl_name=? and s.sql is not null and i.key group by s.name order by s.name",
                    {table});
    };
    for (const QString& archive : yearend::archivedTables(2024)) {
        const QString table = archive.left(archive.size() - 4);
        QStringList copied;
        for (const QString& index : indexesOf(table))
            copied << db::copiedIndexName(table, archive, index);
        QVERIFY2(copied.size() >= 3, qPrintable(table));
        QCOMPARE(indexesOf(archive), copied);
    }
    QCOMPARE(db::differentDefinition(db::sqliteHandle(), sets::baseNames()).name, QString());
    // The account balance, running balance and receivables of a day of the closed year seek by index.
    QVERIFY(queryPlan("select sum(jiefang) from jxcchunaliushuizhangku2024 where kemudm=? and fsdate<?", {"1002001", "2024-06-01"})
                .contains("USING COVERING INDEX jxcchunaliushuizhangku2024_kemudm"));
    QVERIFY(queryPlan("select sum(fkjine) from fukuanmingxiku2024 where zh_bianma=?", {1002001}).contains("fukuanmingxiku2024_zh"));
    QVERIFY(queryPlan("select sum(shjine) from shouhuoku_ycl2024 where gys_bianma=?", {2010001}).contains("INDEX shouhuoku_ycl2024_"));
}

// A year whose rows are most of each table (the carry-over soon after it ends): each table becomes
// its archive with the indexes it has, renamed after it, none built again, and the file stays
// whole and one a restore takes.
void TestClosing::archiveOfMostRowsKeepsTheIndexesBuilt()
{
    Fixture fx;
    twoYears();
    QStringList built;
    sqlite3_trace_v2(
        db::sqliteHandle(), SQLITE_TRACE_STMT,
        [](unsigned, void* seen, void*, void* text) {
            const QString sql = QString::fromUtf8(static_cast<const char*>(text)).simplified().toLower();
            if (sql.startsWith(QStringLiteral("create index")) || sql.startsWith(QStringLiteral("create unique index")))
                static_cast<QStringList*>(seen)->append(sql);
            return 0;
        },
        &built);
    yearend::run(2025, QDate(2026, 1, 10));
    sqlite3_trace_v2(db::sqliteHandle(), 0, nullptr, nullptr);
    const QStringList archives = yearend::archivedTables(2025);
    for (const QString& sql : std::as_const(built))
        for (const QString& archive : archives)
            QVERIFY2(!sql.contains(archive), qPrintable(sql));
    const auto indexesOf = [](const QString& table) {
        return rows("select s.name||':'||group_concat(coalesce(i.name,'expr'),',') from sqlite_master s, pragma_index_xinfo(s.name) i "
                    "where s.type='index' and s.tbl_name=? and s.sql is not null and i.key group by s.name order by s.name",
                    {table});
    };
    for (const QString& archive : archives) {
        const QString table = archive.left(archive.size() - 4);
        QStringList copied;
        for (const QString& index : indexesOf(table))
            copied << db::copiedIndexName(table, archive, index);
        QVERIFY2(copied.size() >= 3, qPrintable(table));
        QCOMPARE(indexesOf(archive), copied);
    }
    QCOMPARE(db::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
    QCOMPARE(db::differentDefinition(db::sqliteHandle(), sets::baseNames()).name, QString());
    QCOMPARE(count("select count(*) from shouhuoku_ycl2025"), 3);
    QCOMPARE(count("select count(*) from jxcchunaliushuizhangku2025"), 4);
    QVERIFY(queryPlan("select sum(jiefang) from jxcchunaliushuizhangku2025 where kemudm=? and fsdate<?", {"1002001", "2025-06-01"})
                .contains("USING COVERING INDEX jxcchunaliushuizhangku2025_kemudm"));
    QVERIFY(queryPlan("select sum(shjine) from shouhuoku_ycl2025 where gys_bianma=?", {2010001}).contains("INDEX shouhuoku_ycl2025_"));
    // The live tables have their own indexes again.
    QVERIFY(queryPlan("select sum(shjine) from shouhuoku_ycl where gys_bianma=?", {2010001}).contains("INDEX shouhuoku_ycl_"));
    // A compaction makes every index again from its definition, and a backup takes the file.
    const QStringList kept = indexesOf(QStringLiteral("shouhuoku_ycl2025"));
    maintenance::compact();
    QCOMPARE(indexesOf(QStringLiteral("shouhuoku_ycl2025")), kept);
    QVERIFY_THROWS_NO_EXCEPTION(maintenance::backup(fx.path(""), QDate(2026, 1, 11)));
}

// Indexes of the user's own whose copies' names would take another of the table's: the year's rows
// are copied out instead, and the carry-over goes through.
void TestClosing::archiveOfIndexesWhoseNamesClash()
{
    Fixture fx;
    twoYears();
    db::exec("create index a on shouhuoku_ycl(gys_bianma)");
    db::exec("create index shouhuoku_ycl2025_a on shouhuoku_ycl(shdate)");
    QVERIFY_THROWS_NO_EXCEPTION(yearend::run(2025, QDate(2026, 1, 10)));
    QCOMPARE(db::closedYears(), QList<int>({2025}));
    QCOMPARE(db::scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
    QCOMPARE(count("select count(*) from shouhuoku_ycl2025"), 3);
}

JXC_TEST_CLASS(TestClosing)
#include "tst_closing.moc"
