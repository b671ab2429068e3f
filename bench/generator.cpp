/*
 * Builds a reproducible benchmark data set from one seeded random generator and writes it through
 * the program's own save functions, then offers timing and comparison helpers. The constructor
 * draws suppliers, goods, warehouses, buyers and accounts first; all() then writes master data,
 * purchasing, sales, receipts, transfers, journal and openings in that order, each inside a
 * transaction, while member counters record how many lines each step wrote. Every step draws from
 * the same rng_, so the order of calls fixes every value that follows. useDataSet either copies a
 * kept file over the live database or generates the set and keeps it with "vacuum into". The
 * timing helpers time callables in process or scripts in a separate sqlite3 shell, and the line
 * helpers turn query rows and grid rows into sorted pipe-joined lines so the two can be compared.
 */
#include "generator.h"

#include <cmath>
#include <numeric>

#include <algorithm>
#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "base/globals.h"
#include "db/database.h"
#include "db/rows.h"
#include <sqlite3.h>
#include "ledger/accountsets.h"
#include "ledger/bankledger.h"
#include "ledger/chart.h"
#include "ledger/openings.h"
#include "ledger/vouchers.h"
#include "purchasing/cgfkgl.h"
#include "cashbank/bills.h"
#include "cashbank/cheques.h"
#include "cashbank/journal.h"
#include "cashbank/receivables.h"
#include "sales/commission.h"
#include "sales/xsskgl.h"
#include "ui/datagrid.h"
#include "documents/documents.h"
#include "inventory/kcdbgl_new.h"

namespace bench {

namespace {

// A prepared insert reused for every row of one table.
class Insert {
public:
    // Builds "insert into table(cols) values(?,...)" with one placeholder per column, e.g. columns
    // {a,b} give "values(?,?)"; the table name goes through db::checkIdentifier, and a failed
    // prepare throws db::DbError.
    Insert(const QString& table, const QStringList& columns) : q_(db::connection())
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!q_.prepare(QStringLiteral("insert into %1(%2) values(%3)")
                            .arg(db::checkIdentifier(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
            throw db::DbError(q_.lastError().text());
    }
    // Binds values by position, so their order and count must follow the column list given to the
    // constructor; a failed exec throws db::DbError.
    void row(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            q_.bindValue(i, values[i]);
        if (!q_.exec())
            throw db::DbError(q_.lastError().text());
    }

private:
    // Prepared once on db::connection() and re-bound for each row, so one statement serves a whole
    // table.
    QSqlQuery q_;
};

// Rounds to two decimals through whole hundredths: 3.14159 becomes round(314.159) = 314, then
// 3.14.
double cents(double v) { return std::round(v * 100) / 100; }

}  // namespace

// Seeding before makeMasterData means the same seed always yields the same master lists, whether
// the set is being made or reopened from its file.
Generator::Generator(Options options) : o_(options), rng_(options.seed) { makeMasterData(); }

// Picks uniformly among the goods indices listed for this supplier; with 5000 goods spread over
// 300 suppliers by i % 300, every supplier's list holds at least one index.
const Goods& Generator::goodsOf(int supplier)
{
    const QVector<int>& list = supplied_[supplier];
    return goods_[list[uniform(0, list.size() - 1)]];
}

// Both bounds are inclusive, and each call advances rng_, so adding or removing a draw anywhere
// shifts every later value.
int Generator::uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// Varies the base price by a factor from 0.90 to 1.10 in steps of 0.01: a base of 10.00 with a
// draw of 5 gives 10 × 0.95 = 9.50.
double Generator::price(const Goods& g) { return cents(g.price * (0.9 + uniform(0, 20) / 100.0)); }

// Every day from firstDay() to lastDay inclusive except Sundays; the yearly rates elsewhere are
// divided over this list.
QVector<QDate> Generator::workingDays() const
{
    QVector<QDate> days;
    for (QDate d = o_.firstDay(); d <= o_.lastDay; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Sunday)
            days << d;
    return days;
}

// The order matters beyond randomness: receipts() needs customers_, which sales() fills, and
// openings() reads both the supplier and the customer tables written earlier.
void Generator::all()
{
    masterData();
    purchasing();
    sales();
    receipts();
    transfers();
    journal();
    openings();
}

// The suppliers, goods, warehouses, buyers and accounts, drawn from the seed before anything
// else, so that a data set opened from its file has the same lists as the one that made it.
void Generator::makeMasterData()
{
    static const char* const regions[] = {"01", "02", "03", "11", "12", "21"};
    static const char* const kinds[] = {"五金", "电料", "板材", "管件", "化工", "包装", "工具", "劳保", "紧固件", "轴承"};
    static const char* const units[] = {"个", "只", "件", "箱", "米", "公斤", "套"};
    for (int i = 0; i < 300; ++i) {
        // Code is "2", a region and a four-digit serial: for i = 7, region "02" and serial 1 + 7/6
        // = 2 give 2020002.
        const qint64 code = QStringLiteral("2%1%2").arg(QLatin1String(regions[i % 6])).arg(1 + i / 6, 4, 10, QChar('0')).toLongLong();
        suppliers_ << Supplier{code, QStringLiteral("供应商%1号商行").arg(i + 1, 3, 10, QChar('0'))};
    }
    // Categories of three levels; the goods sit under the third.
    for (int i = 0; i < 5000; ++i) {
        // top cycles through the ten kinds, second through three subgroups per block of ten; i =
        // 23 gives top 3, second 2, category code "004003001" and goods code "A0040003".
        const int top = i % 10, second = (i / 10) % 3;
        Goods g;
        g.categoryCode = QStringLiteral("%1%2%3").arg(top + 1, 3, 10, QChar('0')).arg(second + 1, 3, 10, QChar('0')).arg(1, 3, 10, QChar('0'));
        g.category = QString::fromUtf8(kinds[top]) + QString::number(second + 1) + QStringLiteral("类");
        g.code = QStringLiteral("A%1%2").arg(top + 1, 3, 10, QChar('0')).arg(i / 10 + 1, 4, 10, QChar('0'));
        g.name = QString::fromUtf8(kinds[top]) + QStringLiteral("品%1").arg(i + 1);
        g.model = QStringLiteral("X-%1").arg(i % 77);
        g.spec = QStringLiteral("%1mm").arg(5 + i % 40);
        g.unit = QString::fromUtf8(units[i % 7]);
        // Base prices run from 1.00 to 1000.00.
        g.price = cents(1 + uniform(0, 99900) / 100.0);
        goods_ << g;
    }
    // Each goods item comes from one supplier, some from a second one too.
    supplied_.resize(suppliers_.size());
    // Goods i goes to supplier i % 300; every fifth also to (i*7+3) % 300, e.g. goods 10 to
    // suppliers 10 and 73. Since 6i+3 is odd it is never divisible by 300, so the second supplier
    // always differs from the first.
    for (int i = 0; i < goods_.size(); ++i) {
        supplied_[i % suppliers_.size()] << i;
        if (i % 5 == 0)
            supplied_[(i * 7 + 3) % suppliers_.size()] << i;
    }
    for (int i = 0; i < 5; ++i)
        warehouses_ << Warehouse{QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0')), QStringLiteral("%1号仓库").arg(i + 1)};
    buyers_ = {QStringLiteral("赵采购"), QStringLiteral("钱采购"), QStringLiteral("孙采购"), QStringLiteral("李采购"),
               QStringLiteral("周采购"), QStringLiteral("吴采购")};
    // The first account is cash and the rest are banks; chequeBooks and bills draw from index 1
    // onward to skip it.
    accounts_ = {{1001001, QStringLiteral("现金"), QStringLiteral("现金")},
                 {1002001, QStringLiteral("工行"), QStringLiteral("6222020200011112222")},
                 {1002002, QStringLiteral("建行"), QStringLiteral("6227000011112222333")},
                 {1002003, QStringLiteral("农行"), QStringLiteral("6228480011113333444")}};
}

// Supplier and goods rows are written only where their tables exist; warehouses, staff and
// accounts are written in every case, all in one transaction.
void Generator::masterData()
{
    db::Transaction t;
    if (db::tableExists(tab_gongyingshangku)) {
        Insert ins(tab_gongyingshangku, {QStringLiteral("gys_bianma"), QStringLiteral("gys_name")});
        for (const Supplier& s : suppliers_)
            ins.row({s.code, s.name});
    }
    if (db::tableExists(tab_goodsku)) {
        Insert ins(tab_goodsku, {QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
                                 QStringLiteral("goods_guige"), QStringLiteral("jldanwei"), QStringLiteral("goods_type"),
                                 QStringLiteral("goods_type_bm"), QStringLiteral("type_typeN")});
        for (const Goods& g : goods_)
            ins.row({g.code, g.name, g.model, g.spec, g.unit, g.category, g.categoryCode, QStringLiteral("商品")});
    }
    {
        Insert ins(tab_cangkunameku, {QStringLiteral("ck_bianma"), QStringLiteral("ck_name")});
        for (const Warehouse& w : warehouses_)
            ins.row({w.code, w.name});
    }
    {
        Insert ins(tab_login, {QStringLiteral("gonghao"), QStringLiteral("xingming"), QStringLiteral("juese")});
        for (int i = 0; i < buyers_.size(); ++i)
            ins.row({101 + i, buyers_[i], QStringLiteral("采购员")});
    }
    {
        Insert ins(tab_jxczhanghuku, {QStringLiteral("bianma"), QStringLiteral("kaihuhang"), QStringLiteral("zhanghao"),
                                      QStringLiteral("fangxiang"), QStringLiteral("jine"), QStringLiteral("jiefang"),
                                      QStringLiteral("daifang"), QStringLiteral("jzdate")});
        for (const Account& a : accounts_)
            ins.row({a.code, a.name, a.number, QStringLiteral("借"), 100000.0, 100000.0, 0.0,
                     o_.firstDay().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))});
    }
    t.commit();
}

namespace {

QVariantMap lineOf(const Goods& g, double price, double quantity)
{
    // Purchase lines carry the price under shjinjia and the quantity under shquantity; callers add
    // the batch number.
    return {{QStringLiteral("goods_bianma"), g.code},   {QStringLiteral("goods_name"), g.name},
            {QStringLiteral("goods_xinghao"), g.model}, {QStringLiteral("goods_guige"), g.spec},
            {QStringLiteral("jldanwei"), g.unit},       {QStringLiteral("goods_type"), g.category},
            {QStringLiteral("goods_type_bm"), g.categoryCode}, {QStringLiteral("shjinjia"), price},
            {QStringLiteral("shquantity"), quantity}};
}

}  // namespace

documents::Document Generator::movement(const QDate& day, int lines, int maxQuantity)
{
    // One supplier, warehouse and buyer per document; the buyer fills all four staff roles, and
    // each line's goods come from that supplier through goodsOf(si).
    const int si = uniform(0, suppliers_.size() - 1);
    const Supplier& s = suppliers_[si];
    const Warehouse& w = warehouses_[uniform(0, warehouses_.size() - 1)];
    const QString buyer = buyers_[uniform(0, buyers_.size() - 1)];
    documents::Document d;
    d.date = day;
    d.header = {{QStringLiteral("gys_name"), s.name},      {QStringLiteral("gys_bianma"), s.code},
                {QStringLiteral("ck_name"), w.name},       {QStringLiteral("ck_bianma"), w.code},
                {QStringLiteral("caigouyuan"), buyer},     {QStringLiteral("rukuyuan"), buyer},
                {QStringLiteral("yewuyuan"), buyer},       {QStringLiteral("caozuoyuan"), QStringLiteral("系统管理员")}};
    for (int l = 0; l < lines; ++l) {
        const Goods& g = goodsOf(si);
        QVariantMap line = lineOf(g, price(g), uniform(1, maxQuantity));
        // Batches as the first-in-first-out rule asks for them: one per day and line.
        line.insert(QStringLiteral("picihao"), QStringLiteral("P%1%2").arg(day.toString(QStringLiteral("yyMMdd"))).arg(l + 1, 3, 10, QLatin1Char('0')));
        d.lines << line;
    }
    return d;
}

documents::Document Generator::receiptDocument(const QDate& day, int lines)
{
    // Because batch numbers repeat across a day's documents, the same goods in the same batch must
    // keep one price; batchPrices_ enforces that.
    documents::Document d = movement(day, lines, 100);
    // A batch keeps the price it was first received at: the day's documents number their lines'
    // batches alike.
    if (day != batchDay_) {
        // The cache lives only for one day: a new day clears it, so a batch price never carries
        // over to another day's batches.
        batchDay_ = day;
        batchPrices_.clear();
    }
    for (QVariantMap& line : d.lines) {
        const QString key = line.value(QStringLiteral("goods_bianma")).toString() + QLatin1Char('|') +
                            line.value(QStringLiteral("picihao")).toString();
        auto price = batchPrices_.constFind(key);
        if (price == batchPrices_.cend())
            price = batchPrices_.insert(key, line.value(QStringLiteral("shjinjia")).toDouble());
        line.insert(QStringLiteral("shjinjia"), *price);
    }
    return d;
}

QString Generator::receipt(const QDate& day, int lines)
{
    const QString number = documents::save(documents::receipt(), receiptDocument(day, lines));
    receiptLines_ += lines;
    return number;
}

// Documents average about ten lines (1 to 19), hence the division by 10: 313 working days a year
// and 100000 lines a year give 100000 / 10 / 313 = 31 documents a day, varied by ±1.
void Generator::purchasing()
{
    const QVector<QDate> days = workingDays();
    const int perYearDays = qMax(1, days.size() / o_.years);
    const int docsPerDay = qMax(1, o_.receiptLinesPerYear / 10 / perYearDays);

    // Everything through the documents' and the payments' own save code, in one transaction.
    db::Transaction t;
    for (const QDate& day : days) {
        const int docs = docsPerDay + uniform(-1, 1);
        for (int d = 1; d <= docs; ++d)
            receipt(day, uniform(1, 19));
        // A return now and then: some goods sent back to their supplier.
        if (uniform(0, 3) == 0) {
            const int n = uniform(1, 3);
            documents::save(documents::returns(), movement(day, n, 10));
            returnLines_ += n;
        }
        // Orders: a third of the receipts' volume, arriving one to three weeks later.
        for (int d = 1; d <= qMax(1, docs / 3); ++d) {
            const int n = uniform(1, 19);
            documents::Document o = movement(day, n, 100);
            // The expected delivery date falls 7 to 21 days after the order date.
            o.header.insert(QStringLiteral("shdate"), day.addDays(uniform(7, 21)).toString(QStringLiteral("yyyy-MM-dd")));
            o.header.insert(QStringLiteral("xdstate"), QStringLiteral("已审核"));
            documents::save(documents::order(), o);
            orderLines_ += n;
        }
        static const char* const types[] = {"应付帐款", "预付帐款", "预付冲应付", "应付转预付"};
        static const char* const methods[] = {"电汇", "现金", "支票", "银行汇票"};
        // 2 to 10 payments a day, each of 0.01 to 50000.00, with random type, method and account.
        for (int k = uniform(2, 10); k > 0; --k) {
            const Supplier& s = suppliers_[uniform(0, suppliers_.size() - 1)];
            const Account& a = accounts_[uniform(0, accounts_.size() - 1)];
            payments::Payment p;
            p.fkzhaiyao = QStringLiteral("付货款");
            p.gys_name = s.name;
            p.gys_bianma = s.code;
            p.fkdate = day;
            p.fkjine = cents(uniform(100, 5000000) / 100.0);
            p.fkzhu = a.name;
            p.fkzhao = a.number;
            p.zh_bianma = a.code;
            p.fklx = QString::fromUtf8(types[uniform(0, 3)]);
            p.fkfs = QString::fromUtf8(methods[uniform(0, 3)]);
            payments::add(p);
            ++payments_;
        }
    }
    t.commit();
}

namespace {
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// Prefix, eight date digits and a three-digit sequence: sequence 7 ends in "007".
QString numberOf(const QString& prefix, const QDate& d, int seq)
{
    return prefix + d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(seq, 3, 10, QLatin1Char('0'));
}
}  // namespace

void Generator::transfers()
{
    const QVector<QDate> days = workingDays();
    const int perYearDays = qMax(1, days.size() / o_.years);
    // Yearly transfer lines divided over the working days of one year, at least one a day.
    const int linesPerDay = qMax(1, o_.transferLinesPerYear / perYearDays);
    db::Transaction t;
    for (const QDate& day : days) {
        // About linesPerDay lines a day, in transfers of 1 to 19 lines.
        for (int left = linesPerDay + uniform(-linesPerDay / 4, linesPerDay / 4); left > 0;) {
            const int n = qMin(left, uniform(1, 19));
            left -= n;
            const int from = uniform(0, warehouses_.size() - 1);
            // Adding 1 to size-1 modulo the count never lands on the source: from 4 with a draw of
            // 3 gives 7 % 5 = 2.
            const int to = (from + uniform(1, warehouses_.size() - 1)) % warehouses_.size();
            const QString handler = buyers_[uniform(0, buyers_.size() - 1)];
            documents::Document d;
            d.date = day;
            d.header = {{QStringLiteral("yck_name"), warehouses_[from].name}, {QStringLiteral("mck_name"), warehouses_[to].name},
                        {QStringLiteral("dc_ck_bianma"), warehouses_[from].code},
                        {QStringLiteral("ck_bianma"), warehouses_[to].code},   {QStringLiteral("jingbanren"), handler},
                        {QStringLiteral("rukuyuan"), handler},                  {QStringLiteral("caozuoyuan"), QStringLiteral("系统管理员")}};
            for (int l = 0; l < n; ++l) {
                const Goods& g = goods_[uniform(0, goods_.size() - 1)];
                QVariantMap line = lineOf(g, price(g), uniform(1, 50));
                // Transferred stock carries a batch dated 1 to 60 days earlier, with no line
                // suffix.
                line.insert(QStringLiteral("picihao"), QStringLiteral("P%1").arg(day.addDays(-uniform(1, 60)).toString(QStringLiteral("yyMMdd"))));
                d.lines << line;
            }
            documents::save(inventory::transfer(), d);
            transferLines_ += n;
        }
    }
    t.commit();
}

// Takes a copy, sorts it and returns the element at size/2, the upper of the two middle values for
// even counts: {3,1,2,4} gives 3. The list must not be empty.
double middle(QVector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Runs f the given number of times and converts each nanosecond reading to milliseconds before
// taking the middle value.
double median(const std::function<void()>& f, int runs)
{
    QVector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms << t.nsecsElapsed() / 1e6;
    }
    return middle(ms);
}

documents::Document Generator::issue(const QDate& day, int lines, int maxQuantity)
{
    // Needs customers_ and products_ to be filled, either by sales() or by attachSales().
    const Supplier& c = customers_[uniform(0, customers_.size() - 1)];
    const Warehouse& w = warehouses_[uniform(0, warehouses_.size() - 1)];
    documents::Document d;
    d.date = day;
    d.header = {{QStringLiteral("kh_name"), c.name},   {QStringLiteral("kh_bianma"), c.code},
                {QStringLiteral("ck_name"), w.name},   {QStringLiteral("ck_bianma"), w.code},
                {QStringLiteral("yewuyuan"), buyers_[uniform(0, buyers_.size() - 1)]},
                {QStringLiteral("caozuoyuan"), QStringLiteral("系统管理员")}};
    for (int l = 0; l < lines; ++l) {
        // Four lines in five are goods, the fifth a product.
        const Goods& g = uniform(0, 4) == 0 ? products_[uniform(0, products_.size() - 1)] : goods_[uniform(0, goods_.size() - 1)];
        QVariantMap line = {{QStringLiteral("goods_bianma"), g.code},   {QStringLiteral("goods_name"), g.name},
                            {QStringLiteral("goods_xinghao"), g.model}, {QStringLiteral("goods_guige"), g.spec},
                            {QStringLiteral("jldanwei"), g.unit},       {QStringLiteral("goods_type"), g.category},
                            {QStringLiteral("goods_type_bm"), g.categoryCode},
                            {QStringLiteral("fhjia"), cents(price(g) * 1.3)},
                            {QStringLiteral("fhquantity"), uniform(1, maxQuantity)},
                            {QStringLiteral("picihao"), QStringLiteral("P%1%2").arg(day.addDays(-uniform(1, 60)).toString(QStringLiteral("yyMMdd"))).arg(uniform(1, 19), 3, 10, QLatin1Char('0'))}};
        d.lines << line;
    }
    return d;
}

QString Generator::invoice(const QDate& day, int lines)
{
    const QString number = documents::save(documents::invoice(), issue(day, lines, 50));
    invoiceLines_ += lines;
    return number;
}

// Rebuilds the customer and product lists from an existing database so that sales documents can be
// drawn against a kept data set; products are the goods whose codes begin with B.
void Generator::attachSales()
{
    customers_.clear();
    products_.clear();
    const db::ResultSet c = db::select(QStringLiteral("select kh_bianma, kh_name from %1 order by kh_bianma").arg(tab_kehuku));
    for (int r = 0; r < c.recordCount(); ++r)
        customers_ << Supplier{c.value(r, 0).toLongLong(), c.value(r, 1).toString()};
    const db::ResultSet p = db::select(QStringLiteral("select goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, goods_type, "
                                                      "goods_type_bm from %1 where goods_bianma like 'B%' order by goods_bianma")
                                           .arg(tab_goodsku));
    for (int r = 0; r < p.recordCount(); ++r) {
        Goods g;
        g.code = p.value(r, 0).toString();
        g.name = p.value(r, 1).toString();
        g.model = p.value(r, 2).toString();
        g.spec = p.value(r, 3).toString();
        g.unit = p.value(r, 4).toString();
        g.category = p.value(r, 5).toString();
        g.categoryCode = p.value(r, 6).toString();
        // Prices are not stored in the goods table, so each product's base price is drawn again
        // here, which also advances rng_.
        g.price = cents(50 + uniform(0, 500000) / 100.0);
        products_ << g;
    }
}

void Generator::sales()
{
    db::Transaction t;
    static const char* const regions[] = {"01", "02", "03", "11", "12", "21"};
    static const char* const units[] = {"台", "套", "件"};
    for (int i = 0; i < 300; ++i) {
        // Customer codes start with "1" where supplier codes start with "2", so a customer and a
        // supplier never share a code: the first customer is 1010001.
        const qint64 code = QStringLiteral("1%1%2").arg(QLatin1String(regions[i % 6])).arg(1 + i / 6, 4, 10, QChar('0')).toLongLong();
        customers_ << Supplier{code, QStringLiteral("客户%1号公司").arg(i + 1, 3, 10, QChar('0'))};
    }
    for (int i = 0; i < 500; ++i) {
        Goods g;
        // Products fall into three categories, "011001001" to "013001001"; the first product's
        // code is "B0110001".
        g.categoryCode = QStringLiteral("%1001001").arg(11 + i % 3, 3, 10, QChar('0'));
        g.category = QStringLiteral("成品%1类").arg(1 + i % 3);
        g.code = QStringLiteral("B%1%2").arg(11 + i % 3, 3, 10, QChar('0')).arg(i + 1, 4, 10, QChar('0'));
        g.name = QStringLiteral("成品%1").arg(i + 1);
        g.model = QStringLiteral("C-%1").arg(i % 31);
        g.spec = QStringLiteral("%1型").arg(1 + i % 9);
        g.unit = QString::fromUtf8(units[i % 3]);
        g.price = cents(50 + uniform(0, 500000) / 100.0);
        products_ << g;
    }
    {
        Insert ins(tab_kehuku, {QStringLiteral("kh_bianma"), QStringLiteral("kh_name")});
        for (const Supplier& c : customers_)
            ins.row({c.code, c.name});
    }
    {
        Insert ins(tab_goodsku, {QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
                                 QStringLiteral("goods_guige"), QStringLiteral("jldanwei"), QStringLiteral("goods_type"),
                                 QStringLiteral("goods_type_bm"), QStringLiteral("type_typeN")});
        // Finished products: their sales go to the product issue table.
        for (const Goods& g : products_)
            ins.row({g.code, g.name, g.model, g.spec, g.unit, g.category, g.categoryCode, QStringLiteral("产成品")});
    }
    const QVector<QDate> days = workingDays();
    const int perYearDays = qMax(1, days.size() / o_.years);
    // Like purchasing(), divides by ten because an invoice averages about ten lines.
    const int docsPerDay = qMax(1, o_.issueLinesPerYear / 10 / perYearDays);
    for (const QDate& day : days) {
        const int docs = docsPerDay + uniform(-1, 1);
        for (int d = 1; d <= docs; ++d)
            invoice(day, uniform(1, 19));
        // A return now and then.
        if (uniform(0, 3) == 0) {
            const int n = uniform(1, 3);
            documents::save(documents::salesReturn(), issue(day, n, 5));
            salesReturnLines_ += n;
        }
    }
    // Sales orders, drawn after the invoices so that those stay as an earlier data set had them.
    const int orderLines = qMax(1, o_.salesOrderLinesPerYear / perYearDays);
    for (const QDate& day : days)
        for (int lines = 0; lines < orderLines;) {
            const int n = uniform(1, 19);
            salesOrder(day, n);
            lines += n;
        }
    t.commit();
}

// Does nothing unless sales() or attachSales() has loaded customers. Every commission rate is
// first set to a random 1% to 10% in steps of one percent, then the day's receipts are written.
void Generator::receipts()
{
    if (customers_.isEmpty())
        return;
    db::Transaction t;
    commission::addMissingRates();
    const db::ResultSet codes = db::select(QStringLiteral("select goods_bianma from ") + db::checkIdentifier(tab_ywytichengku) +
                                           QStringLiteral(" order by goods_bianma"));
    for (int r = 0; r < codes.recordCount(); ++r)
        db::exec(QStringLiteral("update ") + db::checkIdentifier(tab_ywytichengku) + QStringLiteral(" set tcl=? where goods_bianma=?"),
                 {uniform(1, 10) / 100.0, codes.value(r, 0)});
    static const char* const methods[] = {"电汇", "现金", "支票", "银行汇票"};
    const QVector<QDate> days = workingDays();
    const int perYearDays = qMax(1, days.size() / o_.years);
    // Receipts per day follow from the yearly figure, varied by ±1 around it.
    const int perDay = qMax(1, o_.salesReceiptsPerYear / perYearDays);
    for (const QDate& day : days) {
        for (int k = perDay + uniform(-1, 1); k > 0; --k) {
            const Supplier& c = customers_[uniform(0, customers_.size() - 1)];
            const Account& a = accounts_[uniform(0, accounts_.size() - 1)];
            receipts::Receipt r;
            r.skzhaiyao = QStringLiteral("货款");
            r.kh_name = c.name;
            r.kh_bianma = c.code;
            r.skdate = day;
            r.skjine = cents(uniform(100, 5000000) / 100.0);
            r.skzhu = a.name;
            r.skzhao = a.number;
            r.zh_bianma = a.code;
            r.skfs = QString::fromUtf8(methods[uniform(0, 3)]);
            r.yewuyuan = buyers_[uniform(0, buyers_.size() - 1)];
            receipts::add(r);
            ++salesReceipts_;
        }
    }
    t.commit();
}

// Spreads journalRows_ rows evenly over the working days: the day index is rows written × days /
// total, so with 1000 rows over 600 days row 500 falls on day 300. The index stays below
// days.size() because the loop only runs while fewer than the total rows have been written.
void Generator::journal()
{
    const QVector<QDate> days = workingDays();
    const qint64 rows = qint64(o_.journalRowsPerYear) * o_.years;
    db::Transaction t;
    int pairs = 0;
    while (journalRows_ < rows) {
        const QDate day = days[int(qint64(journalRows_) * days.size() / rows)];
        const Account& a = accounts_[uniform(0, accounts_.size() - 1)];
        journal::Row r;
        r.fsdate = day;
        r.kemudm = QString::number(a.code);
        r.name = a.name;
        r.zhanghao = a.number;
        r.amount = cents(uniform(1, 5000000) / 100.0);
        r.zhaiyao = QStringLiteral("摘要%1").arg(journalRows_ % 97);
        r.jbren = buyers_[uniform(0, buyers_.size() - 1)];
        // Six rows in ten are single receipts or payments; the rest are transfer pairs that add
        // two rows, so the total can exceed the target by one.
        if (uniform(0, 9) < 6) {
            r.moneyIn = uniform(0, 1) == 0;
            r.state = r.moneyIn ? journal::kReceipt : journal::kPayment;
            r.jsfs = QStringLiteral("电汇");
            r.dw_bianma = 0;
            r.srfytype = QStringLiteral("类型%1").arg(uniform(0, 19));
            journal::add(r);
            journalRows_ += 1;
        } else {
            const Account& b = accounts_[uniform(0, accounts_.size() - 1)];
            // The pair's second row copies the first, amount included, and only swaps the account,
            // which may be the same account again.
            journal::Row other = r;
            other.kemudm = QString::number(b.code);
            other.name = b.name;
            other.zhanghao = b.number;
            r.state = other.state = journal::kTransfer;
            journal::writePair(QStringLiteral("ZZ%1").arg(++pairs, 8, 10, QLatin1Char('0')), {r, other});
            journalRows_ += 2;
        }
    }
    t.commit();
}

// Writes into the bank ledger, not the journal: a cash account with 100000 and `banks` bank
// accounts with 500000 each, all opened on 1 January of lastDay's year. Entries are spread over
// that year and go only to the bank accounts, so banks must be at least one.
int Generator::bankJournal(int rows, int banks)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    const QDate first(o_.lastDay.year(), 1, 1);
    bankledger::addAccount({QString::number(bankledger::kCashCode), QStringLiteral("现金"), QStringLiteral("现金"), true,
                            QStringLiteral("100000"), first});
    QVector<Account> accounts;
    for (int i = 0; i < banks; ++i) {
        const Account a{bankledger::kFirstBank + i, QStringLiteral("银行%1").arg(i + 1), QStringLiteral("6222%1").arg(i + 1, 12, 10, QLatin1Char('0'))};
        bankledger::addAccount({QString::number(a.code), a.name, a.number, true, QStringLiteral("500000"), first});
        accounts << a;
    }
    const int days = first.daysTo(o_.lastDay) + 1;
    static const QString kinds[] = {bankledger::kReceipt, bankledger::kPayment, bankledger::kDeposit, bankledger::kWithdrawal,
                                    bankledger::kTransfer};
    int stored = 0;
    while (stored < rows) {
        const Account& a = accounts[uniform(0, accounts.size() - 1)];
        bankledger::Entry e;
        // Six in ten entries are a receipt or a payment; the rest are a deposit, a withdrawal or a
        // transfer.
        e.kind = kinds[uniform(0, 9) < 6 ? uniform(0, 1) : uniform(2, 4)];
        // Dates advance with progress: with 10 rows over 100 days, entry 5 falls 50 days after the
        // first.
        e.date = first.addDays(qint64(stored) * days / rows);
        e.zhaiyao = QStringLiteral("摘要%1").arg(stored % 97);
        e.account = a.name;
        e.number = a.number;
        e.code = QString::number(a.code);
        e.jbren = buyers_[uniform(0, buyers_.size() - 1)];
        e.jsfs = QStringLiteral("电汇");
        e.amount = cents(uniform(1, 5000000) / 100.0);
        if (!bankledger::isPair(e.kind)) {
            bankledger::appendSingle(e);
            stored += 1;
            continue;
        }
        const Account& b = accounts[uniform(0, accounts.size() - 1)];
        e.accountIn = b.name;
        e.numberIn = b.number;
        e.codeIn = QString::number(b.code);
        bankledger::appendPair(e);
        // Paired kinds write two rows, so the returned count can exceed `rows` by one.
        stored += 2;
    }
    t.commit();
    return stored;
}

void Generator::openings()
{
    db::Transaction t;
    // Parties from both the supplier and the customer tables, ordered by code.
    const db::ResultSet parties = db::select(
        QStringLiteral("select gys_bianma, gys_name from %1 union all select kh_bianma, kh_name from %2 order by 1")
            .arg(db::checkIdentifier(tab_gongyingshangku), db::checkIdentifier(tab_kehuku)));
    for (const auto& row : parties.rows()) {
        receivables::Opening o;
        o.kemudm = QString::number(row.value(0).toLongLong());
        o.name = row.value(1).toString();
        // The kind comes from the code alone, passing an empty second argument.
        o.type = receivables::kindOfCode(o.kemudm, QString());  // each party from its card
        // Customers open on the debit side and other parties on the credit side, except that a
        // 1-in-10 draw flips the side.
        o.debit = (o.type == receivables::kCustomer) != (uniform(0, 9) == 0);
        o.amount = cents(uniform(1, 10000000) / 100.0);
        receivables::save(o);
    }
    t.commit();
}

void Generator::chequeBooks(int books, int perBook)
{
    const QVector<QDate> days = workingDays();
    db::Transaction t;
    for (int i = 0; i < books; ++i) {
        // Books go only to bank accounts: index 0 is cash.
        const Account& a = accounts_[uniform(1, accounts_.size() - 1)];  // the first is cash
        cheques::Purchase p;
        p.bianma = a.code;
        p.kaihuhang = a.name;
        p.zhanghao = a.number;
        // Purchase dates spread evenly over the working days; `books` must be positive.
        p.gmdate = days[int(qint64(i) * days.size() / books)];
        const QString prefix = QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0'));
        p.qshao = prefix + QStringLiteral("0001");
        // Book 3 with 25 cheques runs from Z00030001 to Z00030025.
        p.zzhao = prefix + QString::number(perBook).rightJustified(4, QLatin1Char('0'));
        cheques::addPurchase(p, buyers_[uniform(0, buyers_.size() - 1)]);
    }
    t.commit();
}

void Generator::bills(int rows)
{
    const QVector<QDate> days = workingDays();
    db::Transaction t;
    int written = 0, bill = 0;
    while (written < rows) {
        const int at = int(qint64(written) * days.size() / rows);
        const QDate day = days[at];
        // Bills go to customers when any are loaded, otherwise to suppliers.
        const Supplier& party = customers_.isEmpty() ? suppliers_[uniform(0, suppliers_.size() - 1)]
                                                     : customers_[uniform(0, customers_.size() - 1)];
        bills::Entry e;
        e.number = QStringLiteral("HP%1").arg(++bill, 7, 10, QLatin1Char('0'));
        e.fsdate = day;
        // Each bill falls due six months after it is received.
        e.dqdate = day.addMonths(6);
        e.amount = cents(uniform(1000, 50000000) / 100.0);
        e.bank = QStringLiteral("银行%1").arg(uniform(1, 9));
        e.party = party.name;
        e.partyCode = party.code;
        e.inside = uniform(0, 3) == 0;
        e.summary = party.name + e.number;
        bills::add(e);
        ++written;
        // Most bills leave within the half year, some in part.
        if (uniform(0, 9) < 8 && written < rows) {
            // The outgoing date lies 5 to 120 working days later, clamped to the last working day.
            const QDate out = days[qMin(days.size() - 1, at + uniform(5, 120))];
            bills::Entry o = e;
            o.fsdate = out;
            o.kind = static_cast<bills::Kind>(uniform(1, 3));
            // One time in four only half the amount goes out.
            o.amount = uniform(0, 3) == 0 ? cents(e.amount / 2) : e.amount;
            const Account& a = accounts_[uniform(1, accounts_.size() - 1)];
            o.posting = {QString::number(a.code), a.name, a.number, o.amount};
            bills::add(o);
            ++written;
        }
    }
    t.commit();
}

// Calls rowCount and every column's footerText so the grid computes all rows and totals; the
// results are discarded.
void showAll(ui::DataGrid* grid)
{
    grid->rowCount();
    for (int c = 0; c < grid->fieldNames().size(); ++c)
        grid->footerText(c);
}

QString Generator::salesOrder(const QDate& day, int lines)
{
    documents::Document d = issue(day, lines, 50);
    // Sales orders name the same person as the one who placed the order instead of yewuyuan, with
    // delivery 3 to 30 days after the order date.
    d.header.insert(QStringLiteral("xiadanren"), d.header.take(QStringLiteral("yewuyuan")));
    d.header.insert(QStringLiteral("fhdate"), day.addDays(uniform(3, 30)).toString(QStringLiteral("yyyy-MM-dd")));
    const QString number = documents::save(documents::salesOrder(), d);
    salesOrderLines_ += lines;
    return number;
}

// Replaces the live database with a copy of the kept file: the connection is closed first so the
// file can be removed, and the copy is then set to owner read/write. It returns false if the file
// is absent and throws if the copy fails.
bool openKept(const QString& file)
{
    if (!QFile::exists(file))
        return false;
    QElapsedTimer t;
    t.start();
    const QString live = db::databasePath();
    db::close();
    QFile::remove(live);
    if (!QFile::copy(file, live))
        throw db::DbError(QStringLiteral("cannot copy ") + file);
    QFile(live).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Reopening through db::connection() makes the copy the live database before the time is
    // printed.
    db::connection();  // opens, checks and upgrades the copy
    std::printf("data set %s opened in %.1f s\n", qPrintable(file), t.elapsed() / 1000.0);
    return true;
}

// The default file name carries only the years and the seed, so a later run with the same two
// values reuses that file even if the other options differ.
void useDataSet(const Options& options, QString file)
{
    if (file.isEmpty())
        file = QDir::temp().filePath(QStringLiteral("jxc-bench-%1y-%2.mdb").arg(options.years).arg(options.seed));
    if (openKept(file))
        return;
    QElapsedTimer t;
    t.start();
    Generator g(options);
    g.all();
    // The statistics are what the program itself keeps (none): the file is what a user's would be.
    db::exec(QStringLiteral("vacuum into ?"), {file});
    std::printf("data set: %d years, %d receipt lines, %d return lines, %d order lines, %d payments, %d issue lines, "
                "%d transfer lines, %d sales receipts, %d journal rows, made in %.1f s, kept in %s\n",
                options.years, g.receiptLines(), g.returnLines(), g.orderLines(), g.paymentCount(), g.issueLines(),
                g.transferLines(), g.salesReceipts(), g.journalRows(), t.elapsed() / 1000.0,
                qPrintable(file));
}

namespace {

// The time of each run, each a script run once in one shell, divided by `repeat`; empty when
// the shell is missing or a script fails.
QVector<double> shellRuns(const QStringList& runScripts, int repeat)
{
    // One shell for every run, so its start-up is not timed; each run's statements are timed
    // by the shell itself and summed.
    const QString marker = QStringLiteral("select 'run-end';\n");
    // ".timer on" makes the shell print a "Run Time" line after each statement, and ".output
    // /dev/null" discards the query rows so they do not mix with those lines.
    QString input = QStringLiteral(".timer on\n.output /dev/null\n");
    QVector<int> perRun;
    for (const QString& script : runScripts) {
        input += script.trimmed() + QStringLiteral("\n") + marker;
        // Each run expects one timing per statement plus one for its marker.
        perRun << int(db::statements(db::sqliteHandle(), script).size()) + 1;
    }
    QProcess p;
    // The shell opens the same database file as the program, in batch mode.
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db::databasePath()});
    if (!p.waitForStarted())
        return {};
    p.write(input.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    // Every statement prints its time; the marker's own closes a run.
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    static const QRegularExpression time(QStringLiteral("^Run Time: real ([0-9.]+)"));
    QVector<double> all;
    for (const QString& l : lines) {
        const QRegularExpressionMatch m = time.match(l);
        if (m.hasMatch())
            all << m.captured(1).toDouble() * 1000;
    }
    // A timing count that differs from the statements sent means some output was lost or a
    // statement failed, so no result is trusted.
    if (all.size() != std::accumulate(perRun.begin(), perRun.end(), 0) || runScripts.isEmpty())
        return {};
    QVector<double> ms;
    int at = 0;
    for (const int count : perRun) {
        double sum = 0;
        // Sums the run's own statements and skips its last timing, the marker's: two runs of 3
        // statements give 8 timings, run one sums 0 to 2 and skips 3, run two sums 4 to 6 and
        // skips 7.
        for (int i = 0; i < count - 1; ++i)
            sum += all[at + i];
        at += count;
        ms << sum / repeat;
    }
    return ms;
}

// The median time of the runs; -1 when the shell is missing or a script fails.
double shellMedian(const QStringList& runScripts, int repeat)
{
    // Returns -1 when shellRuns gives nothing, so callers can tell a failure from a time.
    QVector<double> ms = shellRuns(runScripts, repeat);
    if (ms.isEmpty())
        return -1;
    return middle(ms);
}

// The script `repeat` times over.
QString repeated(const QString& script, int repeat)
{
    // Repeats the trimmed script on separate lines so the shell times each copy and shellRuns can
    // sum them.
    QString run;
    for (int k = 0; k < repeat; ++k)
        run += script.trimmed() + QStringLiteral("\n");
    return run;
}

// The shell prints whole milliseconds: a script shorter than some 20 ms is run this many times
// over in each run, and its time divided.
int repeatFor(double once) { return qBound(2, int(std::ceil(20 / std::max(once, 0.5))), 40); }

double shellMedian(const QString& script, int runs, int repeat)
{
    // `runs` copies of the repeated script, each a separate run in the same shell.
    return shellMedian(QStringList(runs, repeated(script, repeat)), repeat);
}

}  // namespace

// A first pass with one repetition decides: 20 ms or more, or a failure, is returned as is; 3 ms
// gives ceil(20/3) = 7 repetitions, and anything under 0.5 ms is treated as 0.5 and gets the cap
// of 40.
double Shell::median(const QString& script, int runs)
{
    const double once = shellMedian(script, runs, 1);
    if (once < 0 || once >= 20)
        return once;
    return shellMedian(script, runs, repeatFor(once));
}

// The first call both warms caches and sizes the repeat count; the result is the mean of the
// repeated calls, not a median.
double warmed(const std::function<void()>& f)
{
    const double once = median(f, 1);
    if (once >= 20)
        return once;
    const int repeat = repeatFor(once);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < repeat; ++i)
        f();
    return t.nsecsElapsed() / 1e6 / repeat;
}

// Runs the script twice in one shell and keeps the second run, whose pages and caches the first
// has warmed.
double Shell::warmed(const QString& script)
{
    auto second = [&](int repeat) {
        const QVector<double> ms = shellRuns(QStringList(2, repeated(script, repeat)), repeat);
        return ms.size() == 2 ? ms[1] : -1.0;
    };
    const double once = second(1);
    if (once < 0 || once >= 20)
        return once;
    return second(repeatFor(once));
}

// Each script runs once in the same shell; the result is the middle of their times.
double Shell::medianOfEach(const QStringList& scripts) { return shellMedian(scripts, 1); }

// Fills each ? from left to right and continues after the inserted text, so a ? inside a value is
// not substituted again. Strings are quoted with inner quotes doubled: "a=? and b=?" with {"O'K",
// 3} gives "a='O''K' and b=3"; values left over after the last ? are ignored.
QString Shell::literal(QString sql, const QVariantList& values)
{
    int at = 0;
    for (const QVariant& v : values) {
        at = sql.indexOf(QLatin1Char('?'), at);
        if (at < 0)
            break;
        const QString text = v.typeId() == QMetaType::QString
                                 ? QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')
                                 : v.toString();
        sql.replace(at, 1, text);
        at += text.size();
    }
    return sql;
}

// Steps through the statement and reads every column of every row, so the timing includes fetching
// values. The volatile sink keeps those reads from being optimised away, and the row count is
// returned.
qint64 stepRaw(const QString& sql, const db::Params& params)
{
    db::Stepper st(sql, params);
    qint64 rows = 0;
    volatile double sink = 0;
    while (st.next()) {
        sqlite3_stmt* s = st.statement();
        const int n = sqlite3_column_count(s);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER: sink = sink + double(sqlite3_column_int64(s, c)); break;
            case SQLITE_FLOAT: sink = sink + sqlite3_column_double(s, c); break;
            case SQLITE_TEXT: sink = sink + double(sqlite3_column_bytes(s, c)) + double(*sqlite3_column_text(s, c)); break;
            case SQLITE_BLOB: sink = sink + double(sqlite3_column_bytes(s, c)); break;
            default: break;
            }
        }
        ++rows;
    }
    return rows;
}

namespace {

// A number of a line at two decimals, -0.00 and 0.00 alike.
QString numberCell(double value)
{
    // Rounds to cents and turns -0 into 0: -0.004 rounds to -0.0, which equals 0, so the cell
    // reads "0.00".
    const double v = std::round(value * 100) / 100;
    return QString::number(v == 0 ? 0.0 : v, 'f', 2);
}

}  // namespace

// The first `keys` columns are taken as text (NULL becomes empty) and the rest as numbers in
// numberCell form; the lines are sorted so comparison with gridLines does not depend on row order.
QStringList rawLines(const QString& sql, const db::Params& params, int keys)
{
    db::Stepper st(sql, params);
    QStringList lines;
    while (st.next()) {
        sqlite3_stmt* s = st.statement();
        QStringList cells;
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            if (c < keys) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                cells << (text ? QString::fromUtf8(text, sqlite3_column_bytes(s, c)) : QString());
            } else {
                cells << numberCell(sqlite3_column_double(s, c));
            }
        }
        lines << cells.join(QLatin1Char('|'));
    }
    lines.sort();
    return lines;
}

// Same line format as rawLines, built from the grid's values for the given fields.
QStringList gridLines(const ui::DataGrid* grid, const QStringList& fields, int keys)
{
    QStringList lines;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = grid->value(r, fields[c]);
            cells << (c < keys ? (v.isNull() ? QString() : v.toString()) : numberCell(v.toDouble()));
        }
        lines << cells.join(QLatin1Char('|'));
    }
    lines.sort();
    return lines;
}

// Returns an empty string when both lists match; otherwise the two sizes and, for each side, the
// first line the other side lacks.
QString linesDiffer(const QStringList& mine, const QStringList& plain)
{
    if (mine == plain)
        return QString();
    auto firstMissing = [](const QStringList& a, const QStringList& b) {
        // Both sorted: the first line of a that b lacks.
        int j = 0;
        // Walks both lists in order and consumes one match per line, so duplicates count: a = {x,
        // y} against b = {x, z} matches x, then finds z is not y and returns y.
        for (const QString& l : a) {
            while (j < b.size() && b[j] < l)
                ++j;
            if (j >= b.size() || b[j] != l)
                return l;
            ++j;
        }
        return QString();
    };
    return QStringLiteral("%1 lines against %2; first of the program's only: [%3]; first of the plain statement's only: [%4]")
        .arg(mine.size())
        .arg(plain.size())
        .arg(firstMissing(mine, plain), firstMissing(plain, mine));
}

// The smallest time, or 0 for an empty list.
double fastest(const QVector<double>& ms) { return ms.isEmpty() ? 0 : *std::min_element(ms.begin(), ms.end()); }

// Alternates one program run and one plain run per round so both meet similar system load, then
// keeps the fastest of each.
std::pair<double, double> sideBySide(const std::function<void()>& program, const std::function<void()>& plain, int runs)
{
    QVector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a << median(program, 1);
        b << median(plain, 1);
    }
    return {fastest(a), fastest(b)};
}

QString loadAverage()
{
    // The first three fields of /proc/loadavg; the text shows a question mark when the file cannot
    // be read.
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("load average ?");
    return QStringLiteral("load average ") + QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

}  // namespace bench

namespace bench {

// Creates and selects an account set with four code levels of 4, 3, 3 and 3 digits, then adds
// perClass accounts to each of the first five account classes, throwing on any refused account.
void Generator::ledgerSet(qint64 code, int perClass)
{
    ledger::AccountSet set;
    set.bianma = code;
    set.dw_name = QStringLiteral("岚策商贸");
    set.zgkj_name = QStringLiteral("王会计");
    set.start_date = o_.firstDay();
    set.kmjs = 4;
    set.levels = {4, 3, 3, 3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    ledger::createSet(set);
    ledger::chooseSet(code);
    db::Transaction t;
    auto add = [](const QString& c, const QString& name, const QString& parent, const QString& type) {
        const QString why = ledger::addAccount({c, name, parent, type, QStringLiteral("三栏式"), {}});
        if (!why.isEmpty())
            throw db::DbError(why);
    };
    for (int k = 0; k < 5; ++k) {
        const QString type = ledger::accountClasses()[k];
        int made = 0;
        QStringList level2;
        // made counts every account added: each first-level code is counted at the end of its own
        // iteration, which is why the inner loop stops at made + 1. With perClass 3 that makes
        // "1001" and two children, three accounts.
        for (int a = 1; a <= 10 && made < perClass; ++a, ++made) {
            const QString first = QString::number((k + 1) * 1000 + a);
            add(first, type.left(2) + QStringLiteral("科目%1").arg(a), QStringLiteral("1"), type);
            for (int b = 1; b <= 9 && made + 1 < perClass; ++b, ++made) {
                // Second-level codes append three digits: "1001" gives "1001001" to "1001009".
                level2 << first + QStringLiteral("%1").arg(b, 3, 10, QLatin1Char('0'));
                add(level2.last(), QStringLiteral("明细%1").arg(b), first, type);
            }
        }
        // The rest as third-level accounts, spread over the second level.
        for (int i = 0; made < perClass && !level2.isEmpty(); ++i, ++made) {
            // Round-robin over the second level: with 90 second-level accounts, i = 95 goes under
            // the sixth with suffix "002".
            const QString parent = level2[i % level2.size()];
            add(parent + QStringLiteral("%1").arg(i / level2.size() + 1, 3, 10, QLatin1Char('0')),
                QStringLiteral("户头%1").arg(i), parent, type);
        }
    }
    t.commit();
}

int Generator::vouchers(int lines)
{
    // Leaf accounts only, those with no child, leaving out the root "1"; ledgerSet must have run
    // first or there is nothing to post to.
    const db::ResultSet leaves = db::select(
        QStringLiteral("select ID_T, name from %1 a where not exists (select 1 from %1 b where b.ID_S=a.ID_T) "
                       "and ID_T<>'1' order by ID_T")
            .arg(tab_kemuku));
    QStringList accounts;
    for (const auto& row : leaves.rows())
        accounts << row[0].toString() + QStringLiteral("[") + row[1].toString() + QStringLiteral("]");
    const QVector<QDate> days = workingDays();
    static const QStringList words = {QStringLiteral("记账"), QStringLiteral("收"), QStringLiteral("付"),
                                      QStringLiteral("转")};
    int stored = 0;
    // A thousand vouchers to a transaction: each save is then a savepoint of it, not a commit
    // of its own.
    auto batch = std::make_unique<db::Transaction>();
    // Days cycle through the working days in turn; n counts vouchers, so the first batch closes
    // after 999 and every later one after 1000.
    for (int d = 0, n = 1; stored < lines; d = (d + 1) % days.size(), ++n) {
        if (n % 1000 == 0) {
            batch->commit();
            batch = std::make_unique<db::Transaction>();
        }
        // Between 2 and 20 lines, capped by what remains but never below 2: with 5 wanted and 4
        // stored the cap is 2.
        const int count = std::min(uniform(2, 20), std::max(2, lines - stored));
        std::vector<ledger::vouchers::Line> v(count);
        qint64 debit = 0;
        // All lines but the last are debits; the last credits their sum, so every voucher
        // balances.
        for (int i = 0; i + 1 < count; ++i) {
            v[i].zhaiyao = QStringLiteral("业务%1").arg(uniform(1, 999));
            v[i].kemu = accounts[uniform(0, accounts.size() - 1)];
            // Account codes are the part of "code[name]" before the bracket.
            v[i].kemudm = v[i].kemu.section(QLatin1Char('['), 0, 0);
            v[i].jiefang = qint64(uniform(1, 5000000));
            debit += v[i].jiefang;
        }
        v.back().zhaiyao = QStringLiteral("结转");
        v.back().kemu = accounts[uniform(0, accounts.size() - 1)];
        v.back().kemudm = v.back().kemu.section(QLatin1Char('['), 0, 0);
        v.back().daifang = debit;
        ledger::vouchers::writeWork(v);
        ledger::vouchers::SaveRequest rq;
        rq.numberText = QStringLiteral("1");
        rq.word = words[uniform(0, words.size() - 1)];
        rq.attachments = QStringLiteral("1");
        rq.year = days[d].year();
        rq.month = days[d].month();
        rq.day = QString::number(days[d].day());
        const ledger::vouchers::SaveResult r = ledger::vouchers::save(rq);
        if (!r.refusal.isEmpty())
            throw db::DbError(r.refusal);
        // Counts the lines the save reports, which can exceed `lines` on the last voucher.
        stored += r.lines;
    }
    batch->commit();
    return stored;
}

// Syncs the opening table with the accounts, gives about half of them a random side and an amount
// of 0.01 to 500000.00, commits, then lets normalise() run over the result; it returns how many
// were given a value.
int Generator::accountOpenings()
{
    ledger::openings::sync();
    const db::ResultSet rows = db::select(QStringLiteral("select kemudm from %1 order by kemudm").arg(tab_gocomeqichuku));
    db::Transaction t;
    int given = 0;
    for (const auto& row : rows.rows()) {
        if (uniform(0, 1) == 0)
            continue;
        const bool debit = uniform(0, 1) == 0;
        const double amount = uniform(1, 50000000) / 100.0;
        db::exec(QStringLiteral("update %1 set fangxiang=?, jine=? where kemudm=?").arg(tab_gocomeqichuku),
                 {debit ? QStringLiteral("借") : QStringLiteral("贷"), amount, row[0]});
        ++given;
    }
    t.commit();
    ledger::openings::normalise();
    return given;
}

}  // namespace bench
