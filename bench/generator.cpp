#include "generator.h"

#include <QSqlError>
#include <QSqlQuery>

#include "base/globals.h"
#include "db/database.h"
#include "purchasing/cgfkgl.h"

namespace bench {

namespace {

// A prepared insert reused for every row of one table.
class Insert {
public:
    Insert(const QString& table, const QStringList& columns) : q_(db::connection())
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!q_.prepare(QStringLiteral("insert into %1(%2) values(%3)")
                            .arg(db::checkIdentifier(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
            throw db::DbError(q_.lastError().text());
    }
    void row(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            q_.bindValue(i, values[i]);
        if (!q_.exec())
            throw db::DbError(q_.lastError().text());
    }

private:
    QSqlQuery q_;
};

double cents(double v) { return std::round(v * 100) / 100; }

const QStringList kLineColumns = {
    QStringLiteral("goods_tiaoxingma"), QStringLiteral("zi_bianma"),  QStringLiteral("goods_bianma"),
    QStringLiteral("goods_name"),       QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"),
    QStringLiteral("a1"),               QStringLiteral("a2"),         QStringLiteral("shdate"),
    QStringLiteral("picihao"),          QStringLiteral("jldanwei"),   QStringLiteral("shjinjia"),
    QStringLiteral("shquantity"),       QStringLiteral("shjine"),     QStringLiteral("danhao"),
    QStringLiteral("gys_name"),         QStringLiteral("ck_name"),    QStringLiteral("gys_bianma"),
    QStringLiteral("ck_bianma"),        QStringLiteral("goods_type"), QStringLiteral("zhaiyao"),
    QStringLiteral("caigouyuan"),       QStringLiteral("rukuyuan"),   QStringLiteral("caozuoyuan"),
    QStringLiteral("goods_type_bm")};

}  // namespace

Generator::Generator(Options options) : o_(options), rng_(options.seed) {}

const Goods& Generator::goodsOf(int supplier)
{
    const QVector<int>& list = supplied_[supplier];
    return goods_[list[uniform(0, list.size() - 1)]];
}

int Generator::uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

double Generator::price(const Goods& g) { return cents(g.price * (0.9 + uniform(0, 20) / 100.0)); }

QVector<QDate> Generator::workingDays() const
{
    QVector<QDate> days;
    for (QDate d = o_.firstDay(); d <= o_.lastDay; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Sunday)
            days << d;
    return days;
}

void Generator::all()
{
    masterData();
    purchasing();
}

void Generator::masterData()
{
    db::Transaction t;
    static const char* const regions[] = {"01", "02", "03", "11", "12", "21"};
    static const char* const kinds[] = {"五金", "电料", "板材", "管件", "化工", "包装", "工具", "劳保", "紧固件", "轴承"};
    static const char* const units[] = {"个", "只", "件", "箱", "米", "公斤", "套"};
    for (int i = 0; i < 300; ++i) {
        const qint64 code = QStringLiteral("2%1%2").arg(QLatin1String(regions[i % 6])).arg(1 + i / 6, 4, 10, QChar('0')).toLongLong();
        suppliers_ << Supplier{code, QStringLiteral("供应商%1号商行").arg(i + 1, 3, 10, QChar('0'))};
    }
    // Categories of three levels; the goods sit under the third.
    for (int i = 0; i < 5000; ++i) {
        const int top = i % 10, second = (i / 10) % 3;
        Goods g;
        g.categoryCode = QStringLiteral("%1%2%3").arg(top + 1, 3, 10, QChar('0')).arg(second + 1, 3, 10, QChar('0')).arg(1, 3, 10, QChar('0'));
        g.category = QString::fromUtf8(kinds[top]) + QString::number(second + 1) + QStringLiteral("类");
        g.code = QStringLiteral("A%1%2").arg(top + 1, 3, 10, QChar('0')).arg(i / 10 + 1, 4, 10, QChar('0'));
        g.name = QString::fromUtf8(kinds[top]) + QStringLiteral("品%1").arg(i + 1);
        g.model = QStringLiteral("X-%1").arg(i % 77);
        g.spec = QStringLiteral("%1mm").arg(5 + i % 40);
        g.unit = QString::fromUtf8(units[i % 7]);
        g.price = cents(1 + uniform(0, 99900) / 100.0);
        goods_ << g;
    }
    // Each goods item comes from one supplier, some from a second one too.
    supplied_.resize(suppliers_.size());
    for (int i = 0; i < goods_.size(); ++i) {
        supplied_[i % suppliers_.size()] << i;
        if (i % 5 == 0)
            supplied_[(i * 7 + 3) % suppliers_.size()] << i;
    }
    for (int i = 0; i < 5; ++i)
        warehouses_ << Warehouse{QStringLiteral("%1").arg(i + 1, 2, 10, QChar('0')), QStringLiteral("%1号仓库").arg(i + 1)};
    buyers_ = {QStringLiteral("赵采购"), QStringLiteral("钱采购"), QStringLiteral("孙采购"), QStringLiteral("李采购"),
               QStringLiteral("周采购"), QStringLiteral("吴采购")};
    accounts_ = {{1001001, QStringLiteral("现金"), QStringLiteral("现金")},
                 {1002001, QStringLiteral("工行"), QStringLiteral("6222020200011112222")},
                 {1002002, QStringLiteral("建行"), QStringLiteral("6227000011112222333")},
                 {1002003, QStringLiteral("农行"), QStringLiteral("6228480011113333444")}};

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

QString Generator::receipt(const QDate& day, int lines, int serial)
{
    // Stored the way the receipt screen stores a document: its lines with the header on each,
    // then its number in the register.
    static const QString kOperator = QStringLiteral("系统管理员");
    const QString number = QStringLiteral("RR") + day.toString(QStringLiteral("yyyyMMdd")) +
                           QStringLiteral("%1").arg(serial, 3, 10, QChar('0'));
    const int si = uniform(0, suppliers_.size() - 1);
    const Supplier& s = suppliers_[si];
    const Warehouse& w = warehouses_[uniform(0, warehouses_.size() - 1)];
    const QString buyer = buyers_[uniform(0, buyers_.size() - 1)];
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    db::Transaction t;
    Insert ins(tab_shouhuoku_ycl, kLineColumns);
    for (int l = 0; l < lines; ++l) {
        const Goods& g = goodsOf(si);
        const double p = price(g), q = uniform(1, 100);
        ins.row({QString(), QString(), g.code, g.name, g.model, g.spec, QString(), QString(), date,
                 number.mid(2), g.unit, p, q, cents(p * q), number, s.name, w.name, s.code, w.code, g.category,
                 QString(), buyer, buyer, kOperator, g.categoryCode});
    }
    db::exec(QStringLiteral("insert into ") + db::checkIdentifier(tab_danhaoku) + QStringLiteral("(danhao) values(?)"), {number});
    t.commit();
    receiptLines_ += lines;
    return number;
}

void Generator::purchasing()
{
    const QVector<QDate> days = workingDays();
    const int perYearDays = qMax(1, days.size() / o_.years);
    const int docsPerDay = qMax(1, o_.receiptLinesPerYear / 10 / perYearDays);
    const QString kOperator = QStringLiteral("系统管理员");

    db::Transaction t;
    Insert lines(tab_shouhuoku_ycl, kLineColumns);
    Insert order(tab_cgdinghuoku,
                 {QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
                  QStringLiteral("goods_guige"), QStringLiteral("jldanwei"), QStringLiteral("shjinjia"),
                  QStringLiteral("shquantity"), QStringLiteral("shjine"), QStringLiteral("danhao"), QStringLiteral("xddate"),
                  QStringLiteral("xdstate"), QStringLiteral("shdate"), QStringLiteral("gys_name"), QStringLiteral("ck_name"),
                  QStringLiteral("goods_type"), QStringLiteral("yewuyuan"), QStringLiteral("caozuoyuan"),
                  QStringLiteral("gys_bianma"), QStringLiteral("ck_bianma")});
    Insert number(tab_danhaoku, {QStringLiteral("danhao")});
    for (const QDate& day : days) {
        const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
        const QString stamp = day.toString(QStringLiteral("yyyyMMdd"));
        const int docs = docsPerDay + uniform(-1, 1);
        for (int d = 1; d <= docs; ++d) {
            const QString danhao = QStringLiteral("RR") + stamp + QStringLiteral("%1").arg(d, 3, 10, QChar('0'));
            const int si = uniform(0, suppliers_.size() - 1);
            const Supplier& s = suppliers_[si];
            const Warehouse& w = warehouses_[uniform(0, warehouses_.size() - 1)];
            const QString buyer = buyers_[uniform(0, buyers_.size() - 1)];
            const int n = uniform(1, 19);
            for (int l = 0; l < n; ++l) {
                const Goods& g = goodsOf(si);
                const double p = price(g), q = uniform(1, 100);
                lines.row({QString(), QString(), g.code, g.name, g.model, g.spec, QString(), QString(), date,
                           stamp, g.unit, p, q, cents(p * q), danhao, s.name, w.name, s.code, w.code, g.category,
                           QString(), buyer, buyer, kOperator, g.categoryCode});
            }
            number.row({danhao});
            receiptLines_ += n;
        }
        // A return now and then: some goods of a supplier sent back, stored negated.
        if (uniform(0, 3) == 0) {
            const QString danhao = QStringLiteral("RT") + stamp + QStringLiteral("001");
            const int si = uniform(0, suppliers_.size() - 1);
            const Supplier& s = suppliers_[si];
            const Warehouse& w = warehouses_[uniform(0, warehouses_.size() - 1)];
            const int n = uniform(1, 3);
            for (int l = 0; l < n; ++l) {
                const Goods& g = goodsOf(si);
                const double p = price(g), q = uniform(1, 10);
                lines.row({QString(), QString(), g.code, g.name, g.model, g.spec, QString(), QString(), date,
                           stamp, g.unit, p, -q, -cents(p * q), danhao, s.name, w.name, s.code, w.code, g.category,
                           QString(), buyers_[0], buyers_[0], kOperator, g.categoryCode});
            }
            number.row({danhao});
            returnLines_ += n;
        }
        // Orders: a third of the receipts' volume, arriving one to three weeks later.
        for (int d = 1; d <= qMax(1, docs / 3); ++d) {
            const QString danhao = QStringLiteral("CD") + stamp + QStringLiteral("%1").arg(d, 3, 10, QChar('0'));
            const int si = uniform(0, suppliers_.size() - 1);
            const Supplier& s = suppliers_[si];
            const Warehouse& w = warehouses_[uniform(0, warehouses_.size() - 1)];
            const QString arrival = day.addDays(uniform(7, 21)).toString(QStringLiteral("yyyy-MM-dd"));
            const int n = uniform(1, 19);
            for (int l = 0; l < n; ++l) {
                const Goods& g = goodsOf(si);
                const double p = price(g), q = uniform(1, 100);
                order.row({g.code, g.name, g.model, g.spec, g.unit, p, q, cents(p * q), danhao, date,
                           QStringLiteral("已审核"), arrival, s.name, w.name, g.category, buyers_[d % buyers_.size()],
                           kOperator, s.code, w.code});
            }
            number.row({danhao});
            orderLines_ += n;
        }
        // Payments, through the payments' own save code.
        static const char* const types[] = {"应付帐款", "预付帐款", "预付冲应付", "应付转预付"};
        static const char* const methods[] = {"电汇", "现金", "支票", "银行汇票"};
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
    db::exec(QStringLiteral("analyze"));
}

}  // namespace bench
