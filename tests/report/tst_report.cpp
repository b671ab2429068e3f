/*
 * Tests the report engine by building report forms, filling database tables through the `db`
 * helpers, opening a query on the form and calling `layout()`. The resulting `Document` is then
 * checked through the texts, rectangles, fonts and page split of its named items. A new `Fixture`
 * is made before each test function and each data row, and dropped afterwards; tests create tables
 * without dropping them first and change settings freely, relying on that. The two sample form
 * classes and the `makeLines` and `layOutFigures` helpers supply forms and data. The data-driven
 * tests cover print handlers, GBK byte cuts, decimal settings, blanking, text shrinking, line
 * wrapping, preview, PDF output and painted ink.
 */
#include <QtTest>

#include "support/testmain.h"

#include "base/forms.h"
#include "base/settings.h"
#include "db/database.h"
#include "report/figures.h"
#include "report/render.h"
#include "report/reportform.h"
#include "support/fixture.h"

using namespace testing;
using namespace report;

namespace {

// A report form of the standard list layout, as the summary forms declare theirs.
class Tbb_sample_list_w : public ReportForm {
public:
    // The name passed to `ReportForm` is the key that `fx->modal.expect` matches when
    // `protocolPreviewAndPdf` previews this form.
    Tbb_sample_list_w() : ReportForm(QStringLiteral("bb_sample_list_w"))
    {
        // The 85 is the title band's height, which `pagesRepeatHeadersAndSumThePrintedRows`
        // subtracts when it works out lines per page. The tests read the generated elements by
        // name: `QRLabel2` is the second caption, `QRDBText1` the code column, `QRDBText3` the
        // amount column and `QRExpr1` the amount total.
        tabular(QStringLiteral("采购收货汇总表(按供应商)"), 85,
                {{QStringLiteral("编码"), QStringLiteral("gys_bianma"), 81},
                 {QStringLiteral("单位名称"), QStringLiteral("gys_name"), 191},
                 {QStringLiteral("金额"), QStringLiteral("shjine"), 100, Qt::AlignRight, QStringLiteral("0.00"), true}});
    }
};

// A free-form note that uses every band kind and every kind of print handler.
class Tbb_sample_note_w : public ReportForm {
public:
    Tbb_sample_note_w() : ReportForm(QStringLiteral("bb_sample_note_w"))
    {
        // `groupsAndEveryBandOfTheNote` checks this by requiring the paper to be wider than it is
        // high.
        QuickRep1.page.landscape = true;
        // Only the title uses this large bold font; every other element keeps its default font.
        const Font big{QStringLiteral("宋体"), 14, true};
        // Bands are added in the order the layout test expects them down the page: page header,
        // column header, group header, detail, group footer, summary, page footer.
        Band& head = QuickRep1.addBand(BandKind::PageHeader, 60, "PageHeaderBand1");
        // `bt` and `rq` keep pointers to these labels so that tests can set their texts after
        // construction and before `open()`.
        bt = &head.label("bt", "发货单", QRectF(0, 5, 700, 30), big, Qt::AlignHCenter);
        rq = &head.label("rq", "", QRectF(0, 36, 300, 20));
        // `printDate` fills the empty label; `handlerKinds` expects a fixed prefix followed by
        // today's date in yyyy-MM-dd form.
        head.label("QRLabel9", "", QRectF(400, 36, 300, 20)).onPrint = printDate();
        Band& cols = QuickRep1.addBand(BandKind::ColumnHeader, 24, "ColumnHeaderBand1");
        cols.box(QRectF(0, 0, 700, 24));
        cols.label("QRLabel1", "品名", QRectF(0, 0, 200, 24));
        // The group header prints again each time `gys_name` changes between records. With
        // `makeLines(8)` the first four records share one name and the last four the other, which
        // gives two groups.
        Band& group = QuickRep1.addBand(BandKind::GroupHeader, 20, "QRGroup1");
        group.groupField = "gys_name";
        group.field("group", "gys_name", QRectF(0, 0, 300, 20));
        Band& detail = QuickRep1.addBand(BandKind::Detail, 20, "DetailBand1");
        // `join` runs three columns together and skips empty parts. Odd records have
        // `goods_xinghao` set to X1 and print as 商品ABCX1M8; even records print as 商品ABCM8.
        detail.field("name", "goods_name", QRectF(0, 0, 200, 20)).onPrint =
            join({"goods_name", "goods_xinghao", "goods_guige"});
        // `zeroBlank` leaves null quantities blank. `makeLines` nulls `shquantity` on every third
        // record, so records 3 and 6 print nothing here.
        detail.field("qty", "shquantity", QRectF(200, 0, 80, 20), "0.00", Qt::AlignRight).onPrint = zeroBlank();
        // Every fourth record stores a negative amount. `positiveOfNegative` prints −5 as 5,
        // without the mask's decimals, while positive values keep the 0.00 mask.
        detail.field("amount", "shjine", QRectF(280, 0, 80, 20), "0.00", Qt::AlignRight).onPrint = positiveOfNegative();
        detail.field("memo", "memo", QRectF(360, 0, 80, 20)).onPrint = trimmed();
        // `cut(5)` keeps at most 5 GBK bytes. In 商品ABC the two Chinese characters take 4 bytes and
        // A takes 1, so the text prints as 商品A.
        detail.field("short", "goods_name", QRectF(440, 0, 60, 20)).onPrint = cut(5);
        // The handler looks up the record's `caigouyuan` value with this statement and prints "0"
        // when nothing is found. Odd records hold a name the test expects to resolve to 999; even
        // records hold a name that does not resolve.
        detail.label("ywybm", "", QRectF(500, 0, 60, 20)).onPrint =
            lookup("select gonghao from login where xingming=?", "caigouyuan", "0");
        detail.line(QPointF(0, 20), QPointF(700, 20));
        // The group footer sums the stored values, negatives included. Group one (records 1–4)
        // gives 1.25 + 2.50 + 3.75 − 5 = 2.50; group two (records 5–8) gives 6.25 + 7.50 + 8.75 −
        // 10 = 12.50.
        Band& groupFoot = QuickRep1.addBand(BandKind::GroupFooter, 20, "QRBand1");
        groupFoot.groupField = "gys_name";
        groupFoot.expression("groupSum", "SUM(ADOQuery1.shjine)", QRectF(280, 0, 80, 20), "0.00");
        Band& summary = QuickRep1.addBand(BandKind::Summary, 30, "SummaryBand1");
        // Over the same eight records the summary adds 2.50 + 12.50 = 15.00, and COUNT prints 8.
        summary.expression("total", "SUM(ADOQuery1.shjine)", QRectF(280, 0, 80, 20), "0.00");
        summary.expression("count", "COUNT", QRectF(0, 0, 80, 20));
        // Null quantities add nothing. Records 1, 2, 4, 5, 7 and 8 give 0.5 + 1 + 2 + 2.5 + 3.5 +
        // 4 = 13.50.
        summary.expression("qtyTotal", "SUM(shquantity)", QRectF(200, 0, 80, 20), "0.00").onPrint = zeroBlank();
        Band& foot = QuickRep1.addBand(BandKind::PageFooter, 20, "PageFooterBand1");
        // With `lastPageOnly` set, the 120-record layout in `groupsAndEveryBandOfTheNote` prints
        // this footer exactly once, on the last page.
        foot.lastPageOnly = true;
        foot.label("end", "第末页", QRectF(0, 0, 100, 20));
    }
};

// Creates `lines` and inserts `count` records. The values vary by record number so that each
// handler has a case to act on: codes are 2010000 + i; records up to count/2 share one supplier
// name (integer division, so with 5 records only 1–2 get it) and the rest share the other; models
// on odd records only; a null quantity every third record; a negative amount every fourth record;
// padded memos; two alternating names. With `count` 0 only the empty table is created.
void makeLines(int count)
{
    db::exec("create table lines(id integer primary key, gys_bianma integer, gys_name text, goods_name text, "
             "goods_xinghao text, goods_guige text, shquantity real, shjine real, memo text, caigouyuan text)");
    // All inserts share one transaction and take effect together at `commit()`.
    db::Transaction t;
    for (int i = 1; i <= count; ++i)
        db::exec("insert into lines values(?,?,?,?,?,?,?,?,?,?)",
                 {i, 2010000 + i, i <= count / 2 ? QStringLiteral("甲公司") : QStringLiteral("O'Brien 商行"),
                  QStringLiteral("商品ABC"), i % 2 ? QStringLiteral("X1") : QString(), QStringLiteral("M8"),
                  i % 3 ? QVariant(i * 0.5) : QVariant(), i % 4 ? i * 1.25 : -i * 1.25, QStringLiteral("  备注 "),
                  i % 2 ? QStringLiteral("系统管理员") : QStringLiteral("无此人")});
    t.commit();
}

// Lays the form out over five records that hold `figure` in every column of `columns` and in
// every column the form's elements print or sum.
Document layOutFigures(ReportForm& form, QStringList columns, double figure)
{
    // Collects every column the form's elements print (`field`) or sum (`sumField`), lowercased
    // and deduplicated case-insensitively, and adds them to the columns the caller asked for. Each
    // of these columns then exists in the table and reads the figure.
    for (const auto& band : form.QuickRep1.bands())
        for (const auto& e : band->elements())
            for (const QString& c : {e->field, e->sumField})
                if (!c.isEmpty() && !columns.contains(c, Qt::CaseInsensitive))
                    columns << c.toLower();
    {
        // The inner block ends the transaction before `open()` reads the table.
        db::Transaction t;
        // `figures` is dropped first because callers lay out many forms, or one form several
        // times, within a single test.
        db::exec("drop table if exists figures");
        // Every column is declared real. For columns a and b the statement is "create table
        // figures(a real,b real)".
        db::exec("create table figures(" + columns.join(" real,") + " real)");
        // One placeholder per column, e.g. "?,?,?" for three columns, matched by the same number
        // of bound figures below.
        const QString marks = QStringList(columns.size(), "?").join(u',');
        db::Params values;
        for (int i = 0; i < columns.size(); ++i)
            values << figure;
        // Exactly five identical records, so every sum the form prints should be five times the
        // figure as it prints.
        for (int r = 0; r < 5; ++r)
            db::exec("insert into figures values(" + marks + ")", values);
        t.commit();
    }
    // The form keeps the query, and `layout()` lays the form out over that query's records.
    form.open("select * from figures");
    return form.layout();
}

}  // namespace

class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls `init` before every test function and every data row, so each row gets a new
    // `Fixture`.
    void init() { fx = std::make_unique<Fixture>(); }
    // Resetting here destroys the fixture before the next `init` makes another.
    void cleanup() { fx.reset(); }

    void handlerKinds_data();
    void handlerKinds();
    void gbkCut_data();
    void gbkCut();
    void pagesRepeatHeadersAndSumThePrintedRows();
    void totalsAddPrintedUnits();
    void pageFooterTotalsCountThePagesPrinted_data();
    void pageFooterTotalsCountThePagesPrinted();
    void totalPrintsAtItsOwnMask_data();
    void totalPrintsAtItsOwnMask();
    void groupsAndEveryBandOfTheNote();
    void protocolPreviewAndPdf();
    void emptyAndDataFreeReports();
    void everyFormPrintsFiguresWhole_data();
    void everyFormPrintsFiguresWhole();
    void formsPrintFiguresAtTheirSettings_data();
    void formsPrintFiguresAtTheirSettings();
    void noteBlanksFiguresThatPrintAsZero_data();
    void noteBlanksFiguresThatPrintAsZero();
    void narrowPlaceShrinksTextsToAReadableSize_data();
    void narrowPlaceShrinksTextsToAReadableSize();
    void codesPrintOnReadableLines_data();
    void codesPrintOnReadableLines();
    void accountNumberPrintsWhole_data();
    void accountNumberPrintsWhole();
    void goodsNamePrintsWholeOnEveryNote_data();
    void goodsNamePrintsWholeOnEveryNote();

private:
    std::unique_ptr<Fixture> fx;
};

// Each row names a handler, the value stored in column `v`, the field's mask, and the single text
// that field must print.
void TestReport::handlerKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("printed");
    QTest::newRow("zero blank 0") << "zero" << QVariant(0.0) << "0.00" << "";
    QTest::newRow("zero blank null") << "zero" << QVariant() << "0.00" << "";
    QTest::newRow("zero blank empty text") << "zero" << QVariant(QString()) << "0.00" << "";
    QTest::newRow("zero blank 0.5") << "zero" << QVariant(0.5) << "0.00" << "0.50";
    QTest::newRow("zero blank text") << "zero" << QVariant(QStringLiteral("件")) << "" << "件";
    // Unlike "positive keeps 2", a negative turned positive prints without the mask's padding: −3
    // becomes 3 and −2.5 becomes 2.5, whereas 2 prints as 2.00.
    QTest::newRow("positive of -3") << "positive" << QVariant(-3.0) << "0.00" << "3";
    QTest::newRow("positive of -2.5") << "positive" << QVariant(-2.5) << "0.00" << "2.5";
    QTest::newRow("positive keeps 2") << "positive" << QVariant(2.0) << "0.00" << "2.00";
    QTest::newRow("trim") << "trim" << QVariant(QStringLiteral("  螺丝 M8  ")) << "" << "螺丝 M8";
    QTest::newRow("cut 5 bytes") << "cut5" << QVariant(QStringLiteral("商品ABC")) << "" << "商品A";
    // The text is trimmed before cutting. "AB商品" then keeps A and B (2 bytes) plus 商 (2 bytes);
    // adding 品 would make 6 bytes, over the limit of 5.
    QTest::newRow("cut trims first") << "cut5" << QVariant(QStringLiteral("  AB商品")) << "" << "AB商";
    // The test table stores '' in `goods_xinghao`, so the join gives 螺丝M8. With a blank separator
    // the empty part does not add a second blank, giving 螺丝 M8.
    QTest::newRow("join skips empty parts") << "join" << QVariant() << "" << "螺丝M8";
    QTest::newRow("join with blank") << "joinBlank" << QVariant() << "" << "螺丝 M8";
    QTest::newRow("print date") << "date" << QVariant() << ""
                                << "制表日期:" + QDate::currentDate().toString("yyyy-MM-dd");
    // The stored name has blanks around it and still resolves. The name with an apostrophe reaches
    // the look-up as a bound parameter and yields the default "0".
    QTest::newRow("look-up found") << "lookup" << QVariant(QStringLiteral(" 系统管理员 ")) << "" << "999";
    QTest::newRow("look-up missing") << "lookup" << QVariant(QStringLiteral("O'Brien")) << "" << "0";
}

void TestReport::handlerKinds()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, printed);
    // `v` has no declared type, so the table keeps each row's value as bound: a real, a null or a
    // text. The goods columns hold fixed texts for the join rows.
    db::exec("create table t(v, goods_name text, goods_xinghao text, goods_guige text)");
    db::exec("insert into t values(?, '螺丝', '', 'M8')", {value});
    // All handlers are built for every row; only the one named by `kind` is attached to the field.
    const QHash<QString, PrintHandler> handlers = {
        {"zero", zeroBlank()},
        {"positive", positiveOfNegative()},
        {"trim", trimmed()},
        {"cut5", cut(5)},
        {"join", join({"goods_name", "goods_xinghao", "goods_guige"})},
        {"joinBlank", join({"goods_name", "goods_xinghao", "goods_guige"}, " ")},
        {"date", printDate()},
        {"lookup", lookup("select gonghao from login where xingming=?", "v", "0")},
    };
    Report r;
    // A bare `Report` with one detail band is enough to run a handler over a single record.
    r.addBand(BandKind::Detail, 20).field("v", "v", QRectF(0, 0, 100, 20), mask).onPrint = handlers.value(kind);
    const Document d = r.layout(db::select("select * from t"));
    // Exactly one text is expected, since the table holds one record and the report has one detail
    // band.
    QCOMPARE(d.texts("v"), QStringList({printed}));
}

// In GBK a Chinese character takes 2 bytes and an ASCII character 1, so 商品ABC is 4 + 3 = 7 bytes.
void TestReport::gbkCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("cut");
    QTest::newRow("whole") << "商品ABC" << 7 << "商品ABC";
    QTest::newRow("ascii end") << "商品ABC" << 5 << "商品A";
    // 3 bytes fit 商 (2 bytes) but only half of 品, so the cut stops after 商 rather than split a
    // character.
    QTest::newRow("never half a character") << "商品ABC" << 3 << "商";
    // For A商品, A takes 1 byte and 商 would bring it to 3, so a 2-byte limit leaves "A".
    QTest::newRow("odd start") << "A商品" << 2 << "A";
    QTest::newRow("zero") << "商品" << 0 << "";
}

void TestReport::gbkCut()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(QString, cut);
    QCOMPARE(cutGbk(text, bytes), cut);
    // Whatever the text, the cut never exceeds the byte budget it was given.
    QVERIFY(gbkLength(cutGbk(text, bytes)) <= bytes);
    QCOMPARE(gbkLength(QStringLiteral("商品ABC")), 7);
}

void TestReport::pagesRepeatHeadersAndSumThePrintedRows()
{
    // 100 records are made but the query keeps ids up to 90, so the layout never sees the last
    // ten.
    makeLines(100);
    Tbb_sample_list_w form;
    // The header texts are set before `open()`, and every page must repeat them.
    form.rq->text = "起始:2006-09-09 终止:2006-12-12";
    form.bt->text = "采购收货汇总表(按材料)";
    form.open("select * from lines where id<=? order by id", {90});
    const Document d = form.layout();
    // A4 portrait, 10 mm margins: 85 + 29 of headers, then 28 per line.
    const QRectF area = d.setup.contentPx();
    // Lines per page follow from the content height minus the 85 px title band and the 29 px
    // column header, at 28 px per line. With a 1000 px content height: (1000 − 114) / 28 gives 31
    // lines, and 90 lines take (90 + 30) / 31 = 3 pages.
    const int perPage = int((area.height() - 85 - 29) / 28);
    QCOMPARE(d.pages.size(), (90 + perPage - 1) / perPage);
    QVERIFY(d.pages.size() >= 3);
    for (const Page& p : d.pages) {
        QCOMPARE(p.texts("bt"), QStringList({"采购收货汇总表(按材料)"}));
        QCOMPARE(p.texts("rq"), QStringList({"起始:2006-09-09 终止:2006-12-12"}));
        QCOMPARE(p.texts("QRLabel2"), QStringList({"单位名称"}));
        // Half a pixel of slack on each side allows for rounding of item rectangles at the content
        // edge.
        const QRectF inside = area.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const Item& i : p.items)
            QVERIFY2(inside.contains(i.rect.topLeft()) && inside.contains(i.rect.bottomRight()), qPrintable(i.name));
    }
    // The first page must be filled to `perPage` lines before any line moves to the next page.
    QCOMPARE(d.pages[0].texts("QRDBText1").size(), perPage);
    const QStringList amounts = d.texts("QRDBText3");
    QCOMPARE(amounts.size(), 90);
    // The first code printed is 2010000 + 1, because the query orders by id.
    QCOMPARE(d.texts("QRDBText1").first(), QStringLiteral("2010001"));
    // The total is printed once, on the last page, and adds up the printed amounts.
    double printed = 0;
    // The test adds the amount texts exactly as printed. The amounts are multiples of 1.25, so
    // this also equals the database's own sum checked below.
    for (const QString& a : amounts)
        printed += a.toDouble();
    QCOMPARE(d.texts("QRExpr1"), QStringList({QString::number(printed, 'f', 2)}));
    QCOMPARE(d.pages.last().texts("QRExpr1").size(), 1);
    QCOMPARE(d.texts("QRExpr1").first(),
             QString::number(db::scalar("select sum(shjine) from lines where id<=90").toDouble(), 'f', 2));
    // Rules: a box per detail line and a rule between neighbouring columns.
    int boxes = 0, rules = 0;
    // The column header draws one box and each detail line draws another. Three columns have two
    // boundaries between them, so the header and each line each draw two rules: 1 + perPage boxes
    // and 2 + 2 × perPage rules.
    for (const Item& i : d.pages[0].items) {
        boxes += i.kind == Item::Rect;
        rules += i.kind == Item::Line;
    }
    QCOMPARE(boxes, 1 + perPage);
    QCOMPARE(rules, 2 + 2 * perPage);
}

void TestReport::totalsAddPrintedUnits()
{
    // Amounts held a hair off the cent: each counts as the cent it prints as.
    makeLines(0);
    // `makeLines(0)` left the table empty; these rows fill only the columns the list form reads.
    for (int i = 1; i <= 3; ++i)
        db::exec("insert into lines(id,gys_bianma,gys_name,shjine) values(?,?,'甲',1.005)", {i, i});
    // Adding the stored values would give 3.015 from the first three rows, plus the nonzero binary
    // remainder of 0.1 + 0.2 − 0.3. Adding the printed cents gives 1.01 × 3 + 0.10 + 0.20 − 0.30 =
    // 3.03 exactly.
    db::exec("insert into lines(id,gys_bianma,gys_name,shjine) values(4,4,'甲',0.1), (5,5,'甲',0.2), (6,6,'甲',-0.3)");
    Tbb_sample_list_w form;
    form.open("select * from lines order by id");
    const Document d = form.layout();
    QCOMPARE(d.texts("QRDBText3"), QStringList({"1.01", "1.01", "1.01", "0.10", "0.20", "-0.30"}));
    QCOMPARE(d.texts("QRExpr1"), QStringList({"3.03"}));
}

void TestReport::pageFooterTotalsCountThePagesPrinted_data()
{
    // The flag is copied into the footer expression's `resetAfterPrint`.
    QTest::addColumn<bool>("perPage");  // the footer's total starts again after it printed
    QTest::newRow("running total") << false;
    QTest::newRow("total of the page") << true;
}

// A page footer's total adds the lines printed on the pages up to its own (on its own alone
// where it starts again), never the line that did not fit and opens the next page; the
// summary adds them all.
void TestReport::pageFooterTotalsCountThePagesPrinted()
{
    QFETCH(bool, perPage);
    makeLines(100);
    ReportForm form(QStringLiteral("bb_paged_w"));
    // Each detail line is 40 px high, so 100 records spread over at least three pages.
    form.QuickRep1.addBand(BandKind::Detail, 40, "DetailBand1").field("amount", "shjine", QRectF(0, 0, 100, 20), "0.00");
    Band& foot = form.QuickRep1.addBand(BandKind::PageFooter, 20, "PageFooterBand1");
    foot.expression("pageTotal", "SUM(shjine)", QRectF(0, 0, 100, 20), "0.00").resetAfterPrint = perPage;
    form.QuickRep1.addBand(BandKind::Summary, 20, "SummaryBand1").expression("total", "SUM(shjine)", QRectF(0, 0, 100, 20), "0.00");
    form.open("select * from lines order by id");
    const Document d = form.layout();
    QVERIFY(d.pages.size() >= 3);
    // The printed amounts are added in whole cents to avoid drift from adding doubles. "1.25" and
    // "2.50" become 125 + 250 = 375, which prints as 3.75.
    auto cents = [](const QStringList& amounts) {
        qint64 sum = 0;
        for (const QString& a : amounts)
            sum += qRound64(a.toDouble() * 100);
        return QString::number(sum / 100.0, 'f', 2);
    };
    // `before` holds every amount printed on this page and the pages before it. That is what a
    // running footer total must show; a total that starts again shows this page's lines alone.
    QStringList before;
    for (const Page& p : d.pages) {
        const QStringList lines = p.texts("amount");
        before += lines;
        QCOMPARE(p.texts("pageTotal"), QStringList{cents(perPage ? lines : before)});
    }
    // All 100 records print exactly once across the pages.
    QCOMPARE(before.size(), 100);
    QCOMPARE(d.texts("total"), QStringList{cents(before)});
}

// Each row gives the detail field's mask, the total's mask, the value stored in every row, the row
// count, an optional handler on the total, and the single text the total prints.
void TestReport::totalPrintsAtItsOwnMask_data()
{
    QTest::addColumn<QString>("lineMask");
    QTest::addColumn<QString>("totalMask");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("printed");
    // The lines' eight decimals take a total past 64-bit units that two hold whole.
    QTest::newRow("lines finer past 64 bits") << "0.00000000" << "0.00" << 90000000000.01 << 3 << "" << "270000000000.03";
    QTest::newRow("lines finer past 64 bits, negative") << "0.00000000" << "#,##0.00" << -90000000000.01 << 3 << ""
                                                        << "-270,000,000,000.03";
    // A handler given the total has it at the mask's decimals: -1.005 prints as 1.01.
    QTest::newRow("handler of the total") << "0.000" << "0.00" << -0.335 << 3 << "positive" << "1.01";
}

// A total adds its lines as they print and prints at its own mask, whatever its lines' decimals.
void TestReport::totalPrintsAtItsOwnMask()
{
    QFETCH(QString, lineMask);
    QFETCH(QString, totalMask);
    QFETCH(double, value);
    QFETCH(int, rows);
    QFETCH(QString, handler);
    QFETCH(QString, printed);
    db::exec("create table t(v)");
    for (int i = 0; i < rows; ++i)
        db::exec("insert into t values(?)", {value});
    Report r;
    r.addBand(BandKind::Detail, 20).field("v", "v", QRectF(0, 0, 200, 20), lineMask);
    // The total's mask is independent of the line's mask.
    Element& total = r.addBand(BandKind::Summary, 20).expression("total", "SUM(v)", QRectF(0, 0, 200, 20), totalMask);
    // Only the row that names "positive" attaches a handler; the other rows print the total as
    // computed.
    if (handler == QLatin1String("positive"))
        total.onPrint = positiveOfNegative();
    const Document d = r.layout(db::select("select * from t"));
    QCOMPARE(d.texts("total"), QStringList{printed});
}

void TestReport::groupsAndEveryBandOfTheNote()
{
    makeLines(8);
    Tbb_sample_note_w form;
    form.rq->text = "单号:XS20240101001";
    form.open("select * from lines order by id");
    const Document d = form.layout();
    // Eight records fit on one page in this form.
    QCOMPARE(d.pages.size(), 1);
    QVERIFY(d.setup.paperPx().width() > d.setup.paperPx().height());
    // Group headers appear in record order, one per change of name.
    QCOMPARE(d.texts("group"), QStringList({"甲公司", "O'Brien 商行"}));
    // Quantities are i × 0.5; records 3 and 6 hold null and print blank through `zeroBlank`.
    QCOMPARE(d.texts("qty"), QStringList({"0.50", "1.00", "", "2.00", "2.50", "", "3.50", "4.00"}));
    // Records 4 and 8 store −5 and −10, which print as 5 and 10 without decimals.
    QCOMPARE(d.texts("amount"), QStringList({"1.25", "2.50", "3.75", "5", "6.25", "7.50", "8.75", "10"}));
    QCOMPARE(d.texts("name").mid(0, 2), QStringList({"商品ABCX1M8", "商品ABCM8"}));
    QCOMPARE(d.texts("memo").first(), QStringLiteral("备注"));
    QCOMPARE(d.texts("short").first(), QStringLiteral("商品A"));
    // The first record holds the name that resolves, the second the name that does not.
    QCOMPARE(d.texts("ywybm").mid(0, 2), QStringList({"999", "0"}));
    // Group totals of the stored values (returns negative); the summary over every printed record.
    QCOMPARE(d.texts("groupSum"), QStringList({"2.50", "12.50"}));
    QCOMPARE(d.texts("total"), QStringList({"15.00"}));
    QCOMPARE(d.texts("count"), QStringList({"8"}));
    QCOMPARE(d.texts("qtyTotal"), QStringList({"13.50"}));
    QCOMPARE(d.texts("end"), QStringList({"第末页"}));
    QCOMPARE(d.texts("QRLabel9"), QStringList({"制表日期:" + QDate::currentDate().toString("yyyy-MM-dd")}));
    // Order of the bands down the page.
    auto top = [&](const QString& name, int n = 0) {
        for (const Item& i : d.pages[0].items)
            if (i.name == name && n-- == 0)
                return i.rect.top();
        return -1.0;
    };
    QVERIFY(top("bt") < top("QRLabel1"));
    QVERIFY(top("QRLabel1") < top("group"));
    QVERIFY(top("group") < top("name"));
    // Occurrence 3 of `name` is the fourth detail line, the last of the first group, so it must
    // stand above the first group footer.
    QVERIFY(top("name", 3) < top("groupSum"));
    // The first group footer must end its group before the second group's header.
    QVERIFY(top("groupSum") < top("group", 1));
    QVERIFY(top("groupSum", 1) < top("total"));
    QVERIFY(top("total") < top("end"));

    // Many records: the footer that prints on the last page only, the header on every page.
    db::exec("delete from lines");
    db::exec("drop table lines");
    makeLines(120);
    form.open("select * from lines order by id");
    const Document big = form.layout();
    QVERIFY(big.pages.size() > 2);
    // The last-page-only footer prints once in the whole document and sits on the last page.
    QCOMPARE(big.texts("end").size(), 1);
    QCOMPARE(big.pages.last().texts("end").size(), 1);
    // The page header, which holds `bt`, repeats once on every page.
    for (const Page& p : big.pages)
        QCOMPARE(p.texts("bt").size(), 1);
    QCOMPARE(big.texts("name").size(), 120);
}

void TestReport::protocolPreviewAndPdf()
{
    makeLines(5);
    Tbb_sample_list_w form;
    int pages = 0;
    // The expectation is registered before `preview()` opens the dialog. The callback reads the
    // page count and title at the moment the dialog shows, and returns the result the dialog is to
    // give.
    fx->modal.expect("bb_sample_list_w", [&](QDialog& d) {
        pages = form.lastDocument().pages.size();
        // The check runs in an immediately called lambda because `QCOMPARE` returns from the
        // function it is written in. Written directly in the callback, it would return without a
        // `QDialog` result.
        [&] { QCOMPARE(d.windowTitle(), QStringLiteral("采购付款汇总表(按帐户)")); }();
        return QDialog::Accepted;
    });
    form.bt->text = "采购付款汇总表(按帐户)";
    // With 5 records the first two hold the other name, so records 3–5 match this apostrophed name
    // and give three `QRDBText2` texts.
    form.open("select * from lines where gys_name=?", {QStringLiteral("O'Brien 商行")});
    form.preview();
    // The dialog was shown exactly once, under the form's name.
    QCOMPARE(fx->modal.shown, QStringList({"bb_sample_list_w"}));
    QCOMPARE(pages, 1);
    QCOMPARE(form.lastDocument().texts("QRDBText2").size(), 3);
    // A statement the database refuses: the error reaches the caller and nothing is shown.
    QVERIFY_THROWS_EXCEPTION(db::DbError, form.open("select * from no_such_table"));
    // PDF output.
    const QString pdf = fx->path("list.pdf");
    // A valid query is opened again after the failed one before writing the PDF.
    form.open("select * from lines");
    form.writePdf(pdf);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A PDF file starts with the "%PDF-" header; the size check requires actual content beyond a
    // bare header.
    QVERIFY(f.read(5) == "%PDF-");
    QVERIFY(f.size() > 1000);
}

void TestReport::emptyAndDataFreeReports()
{
    makeLines(0);
    Tbb_sample_list_w form;
    // With no records the list form still gives one page holding the headers and a total of 0.00.
    form.open("select * from lines");
    const Document d = form.layout();
    QCOMPARE(d.pages.size(), 1);
    QCOMPARE(d.texts("QRLabel1"), QStringList({"编码"}));
    QVERIFY(d.texts("QRDBText1").isEmpty());
    QCOMPARE(d.texts("QRExpr1"), QStringList({"0.00"}));
    // A statement form without a data set prints its detail once, with the labels set as text.
    Report sheet;
    // `withoutData` lays the detail band out once, and `layout()` is given an empty `ResultSet`.
    sheet.withoutData = true;
    sheet.page.size = QPageSize::A3;
    Band& detail = sheet.addBand(BandKind::Detail, 40);
    // The label's text "0.00" counts as zero, so `zeroBlank` prints it blank.
    detail.label("cash", "0.00", QRectF(0, 0, 100, 20)).onPrint = zeroBlank();
    detail.label("bank", "", QRectF(0, 20, 100, 20));
    detail.label("cash2", "12.50", QRectF(100, 0, 100, 20));
    // `element()` finds the label by name, and text set after adding it is what prints.
    sheet.element("bank")->text = "1,000.00";
    const Document s = sheet.layout(db::ResultSet());
    QCOMPARE(s.pages.size(), 1);
    QCOMPARE(s.texts("bank"), QStringList({"1,000.00"}));
    QCOMPARE(s.texts("cash2"), QStringList({"12.50"}));
    QCOMPARE(s.texts("cash"), QStringList({""}));
    // A3 is 297 × 420 mm in portrait, so the paper's height rounds to 420 mm.
    QCOMPARE(qRound(s.setup.paperMm().height()), 420);
    // `expression` accepts SUM and COUNT as used above, and throws `std::invalid_argument` for
    // AVG.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, detail.expression("x", "AVG(shjine)", QRectF()));
}

void TestReport::everyFormPrintsFiguresWhole_data()
{
    QTest::addColumn<double>("figure");
    QTest::addColumn<QString>("total");
    // Five records of the figure in every column: totals of 10, 13 and 16 characters.
    QTest::newRow("1,500,000.00") << 300000.0 << "1500000.00";
    QTest::newRow("9,999,999,999.95") << 1999999999.99 << "9999999999.95";
    QTest::newRow("9,999,999,999,999.95") << 1999999999999.99 << "9999999999999.95";
    QTest::newRow("49,999,999,999,999.95") << 9999999999999.99 << "49999999999999.95";
}

// Every report form of the program, the notes and the list reports alike, lays out records whose
// every column holds a wide figure: each text, the totals among them, prints whole within its
// element.
void TestReport::everyFormPrintsFiguresWhole()
{
    QFETCH(double, figure);
    QFETCH(QString, total);
    // Every column any table of the file has, so that each form's fields and its handlers' look-ups
    // read a figure.
    QStringList columns;
    // Reads every table of the database from `sqlite_master`, then every column of each,
    // lowercased and deduplicated.
    const db::ResultSet tables = db::select("select name from sqlite_master where type='table'");
    for (const auto& table : tables.rows())
        for (const QString& c : db::columnNames(table.value(0).toString()))
            if (!columns.contains(c, Qt::CaseInsensitive))
                columns << c.toLower();
    int forms = 0;
    // Every form the program created is tried; the `qobject_cast` skips forms that are not report
    // forms.
    for (const QString& name : app::createdForms()) {
        auto* form = qobject_cast<ReportForm*>(app::form(name));
        if (!form)
            continue;
        ++forms;
        // Only sums shown at the 0.00 mask are expected to equal the `total` text exactly; sums
        // with other masks are checked only for width.
        QStringList sums;
        for (const auto& band : form->QuickRep1.bands())
            for (const auto& e : band->elements())
                if (!e->sumField.isEmpty() && shownMask(e->mask) == QLatin1String("0.00"))
                    sums << e->name;
        const Document laid = layOutFigures(*form, columns, figure);
        QVERIFY2(!laid.pages.isEmpty(), qPrintable(name));
        // `overwideTexts` returns the texts that do not fit their elements and must come back
        // empty.
        const QStringList over = overwideTexts(laid);
        QVERIFY2(over.isEmpty(), qPrintable(name + ": " + over.join("; ")));
        for (const QString& sum : sums)
            for (const QString& printed : laid.texts(sum))
                QVERIFY2(printed.isEmpty() || printed == total, qPrintable(name + " " + sum + ": " + printed));
    }
    // Requires at least 30 report forms, so an empty form list cannot pass the test.
    QVERIFY(forms >= 30);
}

void TestReport::formsPrintFiguresAtTheirSettings_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QStringList>("amounts");  // a sum among them prints the five records' total
    // Notes have numbered slots; the tests read slots 1 and 5.
    const QStringList lines = {"1", "5"};
    // Builds the slot element names of a note, e.g. "shquantity1" and "shquantity5".
    const auto note = [&](const QString& field) {
        QStringList names;
        for (const QString& k : lines)
            names << field + k;
        return names;
    };
    // Figures the form prints without a mask print as plain text: no zeros padded after the
    // point, and no more decimals than the setting's.
    QTest::addColumn<QStringList>("plain");
    const struct {
        const char* form;
        QStringList quantities, prices, amounts, plain;
    } forms[] = {
        {"bb_shouhuodan1_w", note("shquantity"), note("shjinjia"), note("shjine") << "shjine", note("shquantity") + note("shjinjia")},
        {"bb_tuihuodan1_w", note("shquantity"), note("shjinjia"), note("shjine") << "shjine", note("shquantity") + note("shjinjia")},
        {"bb_xiaoshoudan1_w", note("fhquantity"), note("fhjia"), note("fhjine") << "fhjine", note("fhquantity") + note("fhjia")},
        {"bb_kcdbdan1_w", note("shquantity"), note("shjinjia"), note("shjine") << "shjine", note("shquantity") + note("shjinjia")},
        {"bb_cgdinghuodan1_w", {"QRDBText6"}, {"QRDBText5"}, {"QRDBText7", "QRExpr1"}, {"QRDBText6", "QRDBText5"}},
        {"bb_cgdinghuodan2_w", {"QRDBText6"}, {"QRDBText5"}, {"QRDBText7", "QRExpr1"}, {}},
        {"bb_caigoushouhuomingxibiao_w", {"QRDBText3"}, {"QRDBText5"}, {"QRDBText6", "QRExpr1"}, {"QRDBText3"}},
        {"bb_kcdbtotal_dccandr_w", {"QRDBText5"}, {}, {"QRDBText6", "QRExpr1"}, {}},
        {"bb_scjhcpmxbiao_w", {"QRDBText6"}, {}, {"QRDBText7", "QRExpr1"}, {}},
        {"bb_ywtcmxb_w", {"QRDBText7"}, {"QRDBText6"}, {"QRDBText8", "QRDBText9"}, {}},
        {"bb_kcdbmxbiao_w", {"QRDBText5"}, {}, {}, {"QRDBText5"}},
        {"bb_kucunmingxibiao_w", {"QRDBText5", "QRExpr1"}, {}, {}, {}},
        {"bb_cgshtotal_cl_w", {"QRDBText6"}, {}, {"QRDBText7", "QRExpr1"}, {}},
    };
    // One data row per form, named after the form.
    for (const auto& f : forms)
        QTest::newRow(f.form) << QString::fromLatin1(f.form) << f.quantities << f.prices << f.amounts << f.plain;
}

// Quantities, prices and amounts print at the decimals of their own setting, at the layout after
// the setting changed: in each record and in the totals, which add what each record printed.
void TestReport::formsPrintFiguresAtTheirSettings()
{
    QFETCH(QString, form);
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, prices);
    QFETCH(QStringList, amounts);
    QFETCH(QStringList, plain);
    auto* f = qobject_cast<ReportForm*>(app::form(form));
    QVERIFY(f);
    const struct {
        int quantity, price, amount;
        double figure;
    } cases[] = {{4, 4, 4, 3.7}, {8, 8, 8, 0.00001234}, {2, 8, 4, 1.23456789}, {2, 2, 2, 3}};
    for (const auto& c : cases) {
        // The settings change on each pass, so every layout must pick up the current decimals
        // rather than those of an earlier layout of the same form.
        Settings& s = settings::mutableCurrent();  // the next fixture sets them back
        s.quantityFormat = Settings::formatForDecimals(c.quantity);
        s.priceFormat = Settings::formatForDecimals(c.price);
        s.amountFormat = Settings::formatForDecimals(c.amount);
        // Passing no extra columns creates only the columns the form reads.
        const Document laid = layOutFigures(*f, {}, c.figure);
        const auto check = [&](const QStringList& names, int decimals) {
            for (const QString& name : names) {
                const QStringList texts = laid.texts(name);
                QVERIFY2(!texts.isEmpty(), qPrintable(form + " " + name));
                const Element* e = f->element(name);
                QVERIFY2(e, qPrintable(form + " " + name));
                // A total adds the records as they printed.
                const double shown = QString::number(c.figure, 'f', decimals).toDouble();
                const double value = e->kind == ElementKind::Sum ? 5 * shown : shown;
                QString expected = QString::number(value, 'f', decimals);
                // Plain elements drop trailing zeros and the dot: 3.7000 becomes 3.7 and 3.00
                // becomes 3. The dot check keeps a whole number such as 30 from losing its zero.
                if (plain.contains(name) && expected.contains(u'.'))
                    expected.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
                for (const QString& printed : texts)
                    QVERIFY2(printed == expected,
                             qPrintable(QStringLiteral("%1 %2 at %3 decimals: %4").arg(form, name).arg(decimals).arg(printed)));
            }
        };
        check(quantities, c.quantity);
        check(prices, c.price);
        check(amounts, c.amount);
    }
}

void TestReport::noteBlanksFiguresThatPrintAsZero_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("blanked");  // the fields whose zero the note leaves blank: each slot's and the total
    QTest::addColumn<int>("decimals");         // of quantities and amounts
    QTest::addColumn<double>("figure");
    QTest::addColumn<QString>("printed");
    const QStringList receipt = {"shquantity", "shjine"}, delivery = {"fhquantity", "fhjine"};
    // −0.004 prints as zero at two decimals, so it is blank. −0.005 reaches half a cent and prints
    // −0.01, and 0.5 at no decimals prints 1.
    QTest::newRow("receipt, below half a cent short of zero") << "bb_shouhuodan1_w" << receipt << 2 << -0.004 << "";
    QTest::newRow("return, below half a cent") << "bb_tuihuodan1_w" << QStringList{"shjine"} << 2 << 0.004 << "";
    QTest::newRow("delivery, below a half at no decimals") << "bb_xiaoshoudan1_w" << delivery << 0 << -0.4 << "";
    QTest::newRow("transfer, at four decimals") << "bb_kcdbdan1_w" << receipt << 4 << -0.00004 << "";
    QTest::newRow("receipt, half a cent short of zero") << "bb_shouhuodan1_w" << receipt << 2 << -0.005 << "-0.01";
    QTest::newRow("delivery, a half at no decimals") << "bb_xiaoshoudan1_w" << delivery << 0 << 0.5 << "1";
}

// A note leaves blank a quantity or amount that prints as zero at its setting, not only an exact 0.
void TestReport::noteBlanksFiguresThatPrintAsZero()
{
    QFETCH(QString, form);
    QFETCH(QStringList, blanked);
    QFETCH(int, decimals);
    QFETCH(double, figure);
    QFETCH(QString, printed);
    auto* f = qobject_cast<ReportForm*>(app::form(form));
    QVERIFY(f);
    // Only the quantity and amount formats change; prices keep their settings.
    Settings& s = settings::mutableCurrent();  // the next fixture sets them back
    s.quantityFormat = Settings::formatForDecimals(decimals);
    s.amountFormat = Settings::formatForDecimals(decimals);
    const Document laid = layOutFigures(*f, {}, figure);
    for (const QString& field : blanked) {
        // Slots 1 and 5, plus the bare field name when the form has an element by that name.
        QStringList names = {field + "1", field + "5"};
        if (f->element(field))
            names << field;  // the block's total
        for (const QString& name : names)
            QVERIFY2(laid.texts(name) == QStringList(5, printed), qPrintable(name + ": " + laid.texts(name).join('|')));
    }
}

void TestReport::narrowPlaceShrinksTextsToAReadableSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");  // the element's size
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("number");  // a number ending the text, which prints whole
    QTest::addColumn<QString>("column");  // the column printed
    // Rows with `whole` true expect the full text at a smaller size. Rows with `number` expect the
    // text to end with that number whole. The other rows expect a cut text at a readable size.
    QTest::newRow("20-character name") << "紧固件六角螺母镀锌高强度八级十二点九级螺" << 9.0 << false << "" << "v";
    QTest::newRow("name, element smaller than readable") << "紧固件六角螺母镀锌高强度八级十二点九级螺" << 4.0 << false << "" << "v";
    QTest::newRow("16-character total") << "9999999999999.95" << 9.0 << true << "" << "v";
    QTest::newRow("negative total, separated") << "-1,234,567,890,123.45" << 9.0 << true << "" << "v";
    QTest::newRow("bank and its account") << "中国工商银行武汉分行 62220212345" << 9.0 << false << "62220212345" << "v";
    QTest::newRow("bank and its account in groups") << "招商银行武汉分行 6225 8812" << 9.0 << false << "6225 8812" << "v";
    QTest::newRow("account wider than the place at a readable size")
        << "中国工商银行 6222021234567890123" << 9.0 << false << "6222021234567890123" << "v";
    QTest::newRow("account with letters") << "中国工商银行武汉分行 NRA6222021234567890" << 9.0 << false
                                          << "NRA6222021234567890" << "v";
    QTest::newRow("account with a note, no blank before it")
        << "中国工商银行武汉分行6222021234567890123(基本户)" << 9.0 << false << "6222021234567890123(基本户)" << "v";
    QTest::newRow("dotted account after a full-width blank")
        << "中国工商银行武汉分行　42.001.0012.3456.789" << 9.0 << false << "42.001.0012.3456.789" << "v";
    QTest::newRow("account alone in groups") << "4200 1234 5678 0505 1234 5678 901" << 9.0 << true << "" << "v";
    QTest::newRow("two telephone numbers") << "139 1234 5678 138 1234 5678" << 9.0 << true << "" << "v";
    QTest::newRow("hyphened account") << "6222-0212-3456-7890-1234" << 9.0 << true << "" << "v";
    QTest::newRow("telephone number with its country code") << "+86 138 0013 8000" << 9.0 << true << "" << "v";
    QTest::newRow("account and its sub-account") << "6222 0212 3456 7890 123/01" << 9.0 << true << "" << "v";
    QTest::newRow("two hyphened telephone numbers") << "138-0013-8000、139-0013-9000" << 9.0 << true << "" << "v";
    QTest::newRow("address ending in a number") << "湖北省武汉市江汉区解放大道写字 2301" << 9.0 << false << "" << "v";
    // The column name decides some rows: the same text that prints whole in the `picihao`,
    // `goods_bianma`, `goods_xinghao`, `danhao1` or `goods_guige` columns is cut in `memo`.
    QTest::newRow("batch number") << "PC2024030100012" << 9.0 << true << "" << "picihao";
    QTest::newRow("goods code") << "A10100010012-0012X" << 9.0 << true << "" << "goods_bianma";
    QTest::newRow("model with its standard") << "GB/T5782-2016-M8x40" << 9.0 << true << "" << "goods_xinghao";
    QTest::newRow("words in letters") << "Hex nut, stainless steel A2-70" << 9.0 << false << "" << "v";
    // A column of codes, batch numbers or models prints whole whatever its text holds; the same
    // text in a column of words is cut.
    QTest::newRow("batch number with other signs, a note's slot") << "PC-20240301#0012-A01" << 9.0 << true << "" << "picihao3";
    QTest::newRow("batch number in Chinese") << "批次20240301甲组0012号" << 9.0 << true << "" << "picihao";
    QTest::newRow("goods code with Chinese") << "螺母#2024-甲-0012" << 9.0 << true << "" << "goods_bianma1";
    QTest::newRow("model in words") << "六角螺母镀锌八级 M8x40" << 9.0 << true << "" << "goods_xinghao";
    QTest::newRow("document number") << "CG-2024#03-0001-补" << 9.0 << true << "" << "danhao1";
    QTest::newRow("batch number in a remark") << "PC-20240301#0012-A01" << 9.0 << false << "" << "memo";
    QTest::newRow("spec in words") << "镀锌八级 Φ8×40 加长型" << 9.0 << true << "" << "goods_guige";
    // A code of letters and digits alone prints whole wherever it stands.
    QTest::newRow("code of letters and digits in a remark") << "PC2024030100012-A01" << 9.0 << true << "" << "memo";
}

// A text 60 pixels wide at most: a figure (digit groups too) and the text of a column of codes,
// batch numbers or models print whole in whatever size they fit; any other text keeps a readable
// size (or the element's smaller one), cut at the element's right; where the form keeps the
// column `number` ends the text with whole (an account after its bank), the words before it
// give way.
void TestReport::narrowPlaceShrinksTextsToAReadableSize()
{
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, whole);
    QFETCH(QString, number);
    QFETCH(QString, column);
    ReportForm form(QStringLiteral("bb_narrow_w"));
    Band& detail = form.QuickRep1.addBand(BandKind::Detail, 20, "DetailBand1");
    // The field is 60 px wide at x = 10, right-aligned, in the row's point size. `wholeEnd` names
    // the column `n`, which holds the text's ending, only in rows that give a number.
    detail.field("v", column, QRectF(10, 0, 60, 20), {}, Qt::AlignRight, Font{QStringLiteral("宋体"), points, false})
        .wholeEnd = number.isEmpty() ? QString() : QStringLiteral("n");
    // The printed column is named per row, and `n` carries the number.
    db::exec("create table narrow(" + column + " text, n text)");
    db::exec("insert into narrow values(?, ?)", {text, number});
    form.open("select " + column + ", n from narrow");
    const Document laid = form.layout();
    QCOMPARE(laid.pages.size(), 1);
    const auto item = std::find_if(laid.pages[0].items.cbegin(), laid.pages[0].items.cend(),
                                   [](const Item& i) { return i.name == QLatin1String("v"); });
    QVERIFY(item != laid.pages[0].items.cend());
    // Every line must fit the 60 px less the text inset on both sides.
    for (const QString& line : item->text.split(u'\n'))
        QVERIFY2(textWidth(line, item->font) <= 60 - 2 * kTextInset, qPrintable(item->text));
    // A text printed whole must lose no characters, only gain line breaks, and must have shrunk
    // below the element's size.
    if (whole) {
        QCOMPARE(QString(item->text).remove(u'\n'), text);
        QVERIFY(item->font.points < points);
    } else if (!number.isEmpty() && item->text == number) {
        // The words gave way whole; the number alone is a figure.
        QVERIFY(item->font.points < 5.5);
    } else {
        // Otherwise the text prints at the readable floor of 5.5 pt, or at the element's own size
        // if that is smaller: a 9 pt element prints at 5.5 pt and a 4 pt element stays at 4 pt.
        QCOMPARE(item->font.points, std::min(points, 5.5));
        QVERIFY2(item->text.endsWith(number), qPrintable(item->text));
        const QString words = item->text.left(item->text.size() - number.size()).trimmed();
        // The words that remain are a non-empty leading part of the original, and the whole
        // printed text is shorter than the original.
        QVERIFY2(!words.isEmpty() && item->text.size() < text.size() && text.startsWith(words), qPrintable(item->text));
        if (number.isEmpty())
            QVERIFY2(text.startsWith(item->text), qPrintable(item->text));
    }
    QVERIFY(overwideTexts(laid).isEmpty());
}

void TestReport::codesPrintOnReadableLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QSizeF>("place");
    QTest::addColumn<double>("least");  // the smallest size the text may print in
    QTest::addColumn<bool>("oneLine");
    // A note's line slot, 20 px high in 9 pt, holds two lines of 5.5 pt; three of 5 pt at most.
    QTest::newRow("batch number, receipt note") << "PC-20240301-000000012345-A01-甲组" << "picihao1" << QSizeF(55, 20) << 4.5 << false;
    QTest::newRow("spec, receipt note") << "GB/T6170-2015-M8-8级-镀锌钝化" << "goods_guige1" << QSizeF(69, 20) << 5.5 << false;
    QTest::newRow("model, receipt note") << "M8×40-10.9级-达克罗-GB/T5782" << "goods_xinghao1" << QSizeF(71, 20) << 5.5 << false;
    QTest::newRow("batch number in Chinese") << "批次20240301甲组0012号" << "picihao" << QSizeF(60, 20) << 5.5 << false;
    QTest::newRow("three lines in a higher place") << "PC-20240301-000000012345-A01-甲组" << "picihao" << QSizeF(55, 30) << 5.5 << false;
    QTest::newRow("code of letters and digits in a remark") << "A1010001001200120012-0012X" << "memo" << QSizeF(55, 30) << 5.5 << false;
    QTest::newRow("account number alone in groups") << "6222 0212 3456 7890 123/01" << "v" << QSizeF(55, 20) << 5.5 << false;
    QTest::newRow("one line where it is readable") << "PC20240301" << "picihao" << QSizeF(55, 20) << 5.5 << true;
    // A figure only shrinks and never wraps, so its floor is set very low.
    QTest::newRow("an amount keeps one line") << "-1,234,567,890,123.45" << "v" << QSizeF(55, 20) << 0.05 << true;
    // A text its print handler runs together of a goods' name, model and size ("*": Element::wholeText),
    // in the price analyses' goods column.
    QTest::newRow("goods name, model and size run together") << "螺栓M8×40-10.9级-达克罗-GB/T5782GB/T6170-2015-M8-8级-镀锌钝化-加长型"
                                                            << "goods_name*" << QSizeF(200, 20) << 5.5 << false;
}

// A code, batch number, model or spec too wide for its place at a readable size prints whole on
// as many lines as the place holds, in a readable size where they fit; a figure shrinks on one
// line. Painted, the lines stand within the element.
void TestReport::codesPrintOnReadableLines()
{
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(QSizeF, place);
    QFETCH(double, least);
    QFETCH(bool, oneLine);
    const bool joined = column.endsWith(u'*');
    if (joined)
        column.chop(1);
    ReportForm form(QStringLiteral("bb_codes_w"));
    Band& detail = form.QuickRep1.addBand(BandKind::Detail, 40, "DetailBand1");
    // The element is placed at (10, 5) with the row's size, inside a 40 px detail band.
    detail.field("v", column, QRectF(QPointF(10, 5), place)).wholeText = joined;
    db::exec("create table codes(" + column + " text)");
    db::exec("insert into codes values(?)", {text});
    form.open("select * from codes");
    const Document laid = form.layout();
    QCOMPARE(laid.pages.size(), 1);
    const auto item = std::find_if(laid.pages[0].items.cbegin(), laid.pages[0].items.cend(),
                                   [](const Item& i) { return i.name == QLatin1String("v"); });
    QVERIFY(item != laid.pages[0].items.cend());
    const QStringList lines = item->text.split(u'\n');
    // Joining the lines gives back the text exactly, so wrapping adds no hyphen and drops no
    // character.
    QCOMPARE(lines.join(QString()), text);
    QCOMPARE(lines.size() == 1, oneLine);
    // The size stays at or above the row's floor and below 9 pt, so the text did shrink.
    QVERIFY2(item->font.points >= least && item->font.points < 9, qPrintable(QString::number(item->font.points)));
    for (const QString& line : lines)
        QVERIFY2(textWidth(line, item->font) <= place.width() - 2 * kTextInset, qPrintable(line));

    // The page painted at a printer's resolution: the ink of the lines lies within the element.
    constexpr double scale = 600.0 / 96;
    // Ten layout pixels of margin around the element, so ink that spills out still lands in the
    // image.
    const QRectF frame = item->rect.adjusted(-10, -10, 10, 10);
    QImage image((frame.size() * scale).toSize(), QImage::Format_Grayscale8);
    // 600 dots per inch is about 23622 dots per metre.
    image.setDotsPerMeterX(qRound(600 / 0.0254));
    image.setDotsPerMeterY(qRound(600 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // The painter is shifted so that the frame's top-left corner falls at the image origin.
    painter.translate(-frame.topLeft() * scale);
    paintPage(painter, laid, 0);
    painter.end();
    QRect ink;
    // Any pixel darker than grey 160 counts as ink; uniting those single-pixel rectangles gives
    // the ink's bounding box.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.constScanLine(y)[x] < 160)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    // The ink's box is converted back to layout pixels for comparison with the item's rectangle.
    const QRectF inked(frame.topLeft() + QPointF(ink.topLeft()) / scale, QSizeF(ink.size()) / scale);
    QVERIFY2(item->rect.contains(inked), qPrintable(QStringLiteral("ink %1,%2 %3x%4 in %5,%6 %7x%8")
                                                         .arg(inked.x()).arg(inked.y()).arg(inked.width()).arg(inked.height())
                                                         .arg(item->rect.x()).arg(item->rect.y()).arg(item->rect.width()).arg(item->rect.height())));
}

void TestReport::accountNumberPrintsWhole_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("number");
    // Four account numbers on each of two forms give eight rows; each row names the form, its bank
    // column, its account column and the number.
    for (const QString& number : {QStringLiteral("6222021234567890123"), QStringLiteral("NRA6222021234567890"),
                                  QStringLiteral("6222021234567890123(基本户)"), QStringLiteral("42.001.0012.3456.789")}) {
        QTest::addRow("销售收款明细表 %s", qPrintable(number)) << "bb_xsskmxb_w" << "skzhu" << "skzhao" << number;
        QTest::addRow("采购付款明细表 %s", qPrintable(number)) << "bb_cgfkmxb_w" << "fkzhu" << "fkzhao" << number;
    }
}

// A printed bank and account column holding a long bank name: the account prints whole, whatever
// it holds, after what of the bank's name fits.
void TestReport::accountNumberPrintsWhole()
{
    QFETCH(QString, form);
    QFETCH(QString, bank);
    QFETCH(QString, account);
    QFETCH(QString, number);
    auto* f = qobject_cast<ReportForm*>(app::form(form));
    QVERIFY(f);
    QString columns;
    const Element* joined = nullptr;
    // Builds a column list from every element that prints a field, and remembers the element
    // printing the bank column.
    for (const auto& band : f->QuickRep1.bands())
        for (const auto& e : band->elements())
            if (!e->field.isEmpty()) {
                columns += (columns.isEmpty() ? "" : ",") + e->field;
                if (e->field == bank)
                    joined = e.get();
            }
    QVERIFY(joined);
    // The account column is added when no element lists it, so the insert below can fill it.
    if (!columns.contains(account))
        columns += "," + account;
    // The columns are untyped; rows not filled by the insert stay null.
    db::exec("create table accounts(" + columns + ")");
    db::exec(QStringLiteral("insert into accounts(%1, %2) values(?, ?)").arg(bank, account),
             {QStringLiteral("中国工商银行股份有限公司湖北省分行武汉市江汉区支行营业部"), number});
    f->open("select * from accounts");
    const Document laid = f->layout();
    const QStringList printed = laid.texts(joined->name);
    QCOMPARE(printed.size(), 1);
    // The printed text begins with the bank name's opening characters and ends with a blank
    // followed by the whole account number.
    QVERIFY2(printed.first().startsWith(QStringLiteral("中国工商银行")) && printed.first().endsWith(" " + number),
             qPrintable(printed.first()));
    QVERIFY(overwideTexts(laid).isEmpty());
}

void TestReport::goodsNamePrintsWholeOnEveryNote_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    // The notes' name slot of 81 px holds 11 characters at a readable size; an order's column more.
    const char* longest = "不锈钢外六角螺栓全螺纹加长型国标八点八级热镀锌高强度";
    // Five notes × three names plus two orders × two names give nineteen rows.
    for (const char* form : {"bb_shouhuodan1_w", "bb_tuihuodan1_w", "bb_xiaoshoudan1_w", "bb_xiaoshouthdan1_w", "bb_kcdbdan1_w"})
        for (const char* name : {"不锈钢外六角螺栓全螺纹加长型", "Hex bolt A2-70 M8x40 full", longest})
            QTest::addRow("%s %s", form, name) << form << QString::fromUtf8(name);
    for (const char* form : {"bb_cgdinghuodan1_w", "bb_xsdinghuodan1_w"})
        for (const char* name : {longest, "Stainless hex bolt A2-70 M8x40 fully threaded, long"})
            QTest::addRow("%s %s", form, name) << form << QString::fromUtf8(name);
}

// A goods name tells one goods from another on paper: on every document note it prints whole,
// on more lines of its place where one would not hold it, never cut.
void TestReport::goodsNamePrintsWholeOnEveryNote()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    auto* f = qobject_cast<ReportForm*>(app::form(form));
    QVERIFY(f);
    // Matches `goods_name` followed only by digits, in any case, e.g. goods_name and goods_name3,
    // but not goods_name_x.
    static const QRegularExpression names(QStringLiteral("^goods_name[0-9]*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList columns, printing;
    for (const auto& band : f->QuickRep1.bands())
        for (const auto& e : band->elements()) {
            for (const QString& c : {e->field, e->sumField})
                if (!c.isEmpty() && !columns.contains(c, Qt::CaseInsensitive))
                    columns << c.toLower();
            // Only field elements that print a goods-name column are checked, not sums or labels.
            if (e->kind == ElementKind::Field && names.match(e->field).hasMatch())
                printing << e->name;
        }
    QVERIFY(!printing.isEmpty());
    db::exec("create table notes(" + columns.join(" text,") + " text)");
    QStringList values;
    for (const QString& c : columns)
        values << (names.match(c).hasMatch() ? QStringLiteral("?") : QStringLiteral("null"));
    // One bound copy of the name for each goods-name column, matching the placeholders in order.
    db::exec("insert into notes values(" + values.join(u',') + ")", db::Params(columns.filter(names).size(), name));
    f->open("select * from notes");
    const Document laid = f->layout();
    for (const QString& element : printing) {
        const QStringList texts = laid.texts(element);
        QVERIFY2(!texts.isEmpty(), qPrintable(element));
        // Blank texts are allowed; any text that prints must be the full name once line breaks are
        // removed.
        for (const QString& printed : texts)
            if (!printed.isEmpty())
                QCOMPARE(QString(printed).remove(u'\n'), name);
    }
    const QStringList over = overwideTexts(laid);
    QVERIFY2(over.isEmpty(), qPrintable(over.join("; ")));
}

JXC_TEST_CLASS(TestReport)
#include "tst_report.moc"
