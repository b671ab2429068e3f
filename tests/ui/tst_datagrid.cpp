#include <QtTest>

#include <optional>

#include <QHeaderView>
#include <QTableView>

#include "support/testmain.h"

#include "db/database.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;
using ui::DataGrid;

namespace {

// 1234 lines: more than one page of the list, so sums over the fetched part would differ.
void makeLines()
{
    db::exec("create table lines(id integer primary key autoincrement, goods_name text, gys_name text, "
             "shquantity real, shjine real, memo text)");
    db::Transaction t;
    for (int i = 1; i <= 1234; ++i)
        db::exec("insert into lines(goods_name,gys_name,shquantity,shjine,memo) values(?,?,?,?,?)",
                 {QStringLiteral("商品%1").arg(i, 4, 10, QChar('0')), i % 3 ? QStringLiteral("甲") : QStringLiteral("O'Brien 商行"),
                  i % 7, i * 0.25, QVariant()});
    t.commit();
}

void makeWorkTable()
{
    db::exec("create table work_999(id integer primary key autoincrement, goods_name text, shjinjia real, "
             "shquantity real, shjine real, zhaiyao text)");
    db::exec("insert into work_999(goods_name,shjinjia,shquantity,shjine,zhaiyao) values('螺丝',2,3,6,'.')");
}

}  // namespace

class TestDataGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void footersComeFromTheWholeResult_data();
    void footersComeFromTheWholeResult();
    void rowsKeepTheirOrderAcrossPages();
    void failedLateSumIsReportedOnce();
    void locateFindsRowsOnAnyPage();
    void locateFollowsThePagesWhereAnIndexWalksOtherwise();
    void layoutByPositionAndByField();
    void frozenColumnsAndFailedStatement();
    void frozenColumnsFollowResizes();
    void footerSumsWholeUnits_data();
    void footerSumsWholeUnits();
    void footerAddsTheFiguresShownAndListsRowsPastItsLimit();
    void footerFinerPastItsLimitIsSummedAtItsOwnDecimals_data();
    void footerFinerPastItsLimitIsSummedAtItsOwnDecimals();
    void footerPastItsLimitIsSaidOncePerColumnAndData();
    void doubleClickHandlerCanBeSetAndCleared();
    void columnsShowDatesCodesAndNumbersWhole_data();
    void columnsShowDatesCodesAndNumbersWhole();
    void footerTotalIsShownWhole_data();
    void footerTotalIsShownWhole();
    void layoutHeldEndsAsLaidOutSettingBySetting();
    void columnIsAsWideAsTheWidestTextOfItsFirstRows_data();
    void columnIsAsWideAsTheWidestTextOfItsFirstRows();
    void columnIsMeasuredInTheFontShown();
    void valuesPastTheFirstRowsShowWholeWhenScrolledTo_data();
    void valuesPastTheFirstRowsShowWholeWhenScrolledTo();
    void columnFitsTheWiderOfTwoCodes_data();
    void columnFitsTheWiderOfTwoCodes();
    void currentCellIsInAShownColumn_data();
    void currentCellIsInAShownColumn();

    void enterWalksTheLineAndAppends();
    void typedAndPickedValuesWaitUntilTheLineIsLeft();
    void editorsOfNumbersReadOnlyAndEllipsis();
    void deleteLine();

private:
    std::unique_ptr<Fixture> fx;
    std::unique_ptr<DataGrid> grid;
};

void TestDataGrid::init()
{
    fx = std::make_unique<Fixture>();
    makeLines();
    makeWorkTable();
    grid = std::make_unique<DataGrid>("DBGrid1");
    grid->resize(600, 300);
    grid->show();
}

void TestDataGrid::cleanup()
{
    grid.reset();
    fx.reset();
}

void TestDataGrid::footersComeFromTheWholeResult_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::newRow("all") << "select * from lines" << QVariantList();
    QTest::newRow("ordered") << "select * from lines order by shjine desc" << QVariantList();
    QTest::newRow("bound filter with quote") << "select * from lines where gys_name=? order by goods_name"
                                             << QVariantList{QStringLiteral("O'Brien 商行")};
    QTest::newRow("limit keeps order") << "select * from lines order by shjine desc limit 600" << QVariantList();
    QTest::newRow("empty") << "select * from lines where id<0" << QVariantList();
}

void TestDataGrid::footersComeFromTheWholeResult()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    grid->column("shjine").format("0.00").footerSum();
    grid->column(1).footerCount();
    grid->column("shquantity").footerSum("0.000");
    grid->open(sql, params);

    const db::ResultSet expected =
        db::select("select count(*), total(shjine), total(shquantity) from (" + sql + ")", params);
    QCOMPARE(grid->rowCount(), int(expected.field(0).asInteger()));
    QCOMPARE(grid->footerText("goods_name"), QStringLiteral("记录数:%1").arg(expected.field(0).asInteger()));
    QCOMPARE(grid->footerText("shjine"), QString::number(expected.field(1).asFloat(), 'f', 2));
    QCOMPARE(grid->footerText("shquantity"), QString::number(expected.field(2).asFloat(), 'f', 3));
    QVERIFY(grid->hasFooter());
    // The last row is there without the rows between being read.
    if (grid->rowCount() > 0) {
        const db::ResultSet all = db::select(sql, params);
        const int last = grid->rowCount() - 1;
        QCOMPARE(grid->value(last, "id"), all.value(last, "id"));
        QCOMPARE(grid->currentRow(), 0);
    } else {
        QCOMPARE(grid->currentRow(), -1);
    }
}

void TestDataGrid::failedLateSumIsReportedOnce()
{
    grid->open("select * from lines order by id");
    db::exec("alter table lines rename to lines_gone");
    grid->column("shjine").footerSum("0.00");  // summed when first shown
    QCOMPARE(grid->footerText("shjine"), QString());
    QCOMPARE(grid->footerText("shjine"), QString());
    QCOMPARE(fx->messages.messages.size(), 1);
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
}

void TestDataGrid::rowsKeepTheirOrderAcrossPages()
{
    grid->open("select id, goods_name from lines where id>? order by id desc", {10});
    QCOMPARE(grid->rowCount(), 1224);
    for (int row : {0, 99, 100, 499, 500, 999, 1000, 1223})
        QCOMPARE(grid->value(row, "id").toInt(), 1234 - row);
    int n = 0;
    qint64 previous = 1235;
    bool ordered = true;
    grid->forEachRow([&](const QVector<QVariant>& r) {
        ++n;
        ordered = ordered && r[0].toLongLong() < previous;
        previous = r[0].toLongLong();
    });
    QCOMPARE(n, 1224);
    QVERIFY(ordered);
    // Reopening keeps the current row.
    grid->setCurrentRow(700);
    grid->reopen();
    QCOMPARE(grid->currentRow(), 700);
    QCOMPARE(grid->field("id").asInteger(), 534);
}

void TestDataGrid::locateFindsRowsOnAnyPage()
{
    grid->open("select id, gys_name from lines where id>? order by id desc", {10});
    QVERIFY(grid->locate("ID", 11));
    QCOMPARE(grid->currentRow(), 1223);
    QVERIFY(grid->locate("gys_name", QStringLiteral("O'Brien 商行")));
    QCOMPARE(grid->field("id").asInteger(), 1233);
    QVERIFY(!grid->locate("id", 5));
    QVERIFY(!grid->locate("no_such_field", 11));
    QCOMPARE(grid->currentRow(), 1);
    grid->openTable("work_999");
    grid->appendLine();
    grid->setFieldValue("goods_name", QStringLiteral("垫片"));  // being edited, not yet written
    QVERIFY(grid->locate("goods_name", QStringLiteral("螺丝")));
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(db::scalar("select count(*) from work_999 where goods_name='垫片'").toInt(), 1);
}

// Without an order, reading the one column walks the covering index (a, a, b, b, b) while the
// pages walk the table (a, b, b, a, b): the first "b" shown is the second row, not the third.
void TestDataGrid::locateFollowsThePagesWhereAnIndexWalksOtherwise()
{
    db::exec("create table walk(id integer primary key, code text, memo text)");
    db::exec("create index walk_code on walk(code)");
    db::exec("insert into walk values (1,'a','一段较长的备注'),(2,'b','一段较长的备注'),(3,'b','一段较长的备注'),"
             "(4,'a','一段较长的备注'),(5,'b','一段较长的备注')");
    grid->open("select * from walk");
    QVERIFY(grid->locate("code", QStringLiteral("b")));
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->field("id").asInteger(), 2);
    QVERIFY(grid->locate("code", QStringLiteral("a")));
    QCOMPARE(grid->currentRow(), 0);
}

void TestDataGrid::layoutByPositionAndByField()
{
    grid->column(1).title("品名").width(105).titleCentered();
    grid->column("shjine").title("金额").width(72).format("0.00");
    grid->column(0).hide();
    grid->column("memo").hide();
    grid->column(2).alignRight();
    grid->open("select * from lines order by id");
    QCOMPARE(grid->fieldNames(), QStringList({"id", "goods_name", "gys_name", "shquantity", "shjine", "memo"}));
    QCOMPARE(grid->title(1), QStringLiteral("品名"));
    QCOMPARE(grid->title(2), QStringLiteral("gys_name"));
    QCOMPARE(grid->title(4), QStringLiteral("金额"));
    QCOMPARE(grid->columnWidth(1), 105);
    QCOMPARE(grid->columnWidth(2), 64);
    QVERIFY(!grid->isColumnVisible(0));
    QVERIFY(!grid->isColumnVisible(5));
    QVERIFY(grid->isColumnVisible(3));
    QCOMPARE(grid->cellText(1, 4), QStringLiteral("0.50"));
    QCOMPARE(grid->cellText(1, 3), QStringLiteral("2"));   // no mask: plain number
    QCOMPARE(grid->cellText(0, 5), QString());           // NULL
    auto* model = grid->view()->model();
    QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter,
             Qt::AlignHCenter);
    QCOMPARE(model->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    QCOMPARE(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft, Qt::AlignLeft);
    QCOMPARE(model->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    grid->column("shjine").footerSum("0.00");
    QCOMPARE(grid->footerText("shjine"), QStringLiteral("190498.75"));
    grid->setCurrentRow(7);
    // The layout holds across a reopen of the same columns, which shows the new rows and sums.
    grid->open("select * from lines where id<?", {5});
    QCOMPARE(grid->title(1), QStringLiteral("品名"));
    QCOMPARE(grid->columnWidth(1), 105);
    QVERIFY(!grid->isColumnVisible(0));
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->cellText(3, 4), QStringLiteral("1.00"));
    QCOMPARE(grid->footerText("shjine"), QStringLiteral("2.50"));
    // The layout is forgotten on request.
    grid->clearLayout();
    QCOMPARE(grid->title(1), QStringLiteral("goods_name"));
    QVERIFY(grid->isColumnVisible(0));
}

void TestDataGrid::frozenColumnsAndFailedStatement()
{
    grid->open("select * from lines");
    grid->column(0).hide();
    grid->setFrozenColumns(3);
    auto* frozen = grid->view()->findChild<QTableView*>("frozen");
    QVERIFY(frozen && frozen->isVisible());
    QVERIFY(frozen->isColumnHidden(0));
    QVERIFY(!frozen->isColumnHidden(1));
    QVERIFY(!frozen->isColumnHidden(2));
    QVERIFY(frozen->isColumnHidden(3));
    QCOMPARE(frozen->width(), 128);
    QVERIFY_THROWS_EXCEPTION(db::DbError, grid->open("select * from no_such_table"));
    QVERIFY(!grid->isOpen());
    QCOMPARE(grid->rowCount(), 0);
}

void TestDataGrid::frozenColumnsFollowResizes()
{
    grid->open("select * from lines");
    grid->setFrozenColumns(2);
    auto* frozen = grid->view()->findChild<QTableView*>("frozen");
    QVERIFY(frozen);
    QCOMPARE(frozen->width(), 128);
    // A frozen column widened in the grid's header (by code or by the user's drag).
    grid->view()->horizontalHeader()->resizeSection(1, 150);
    QCOMPARE(frozen->columnWidth(1), 150);
    QCOMPARE(frozen->width(), 64 + 150);
    // Dragged in the overlay's own header, the grid's column follows.
    frozen->horizontalHeader()->resizeSection(0, 40);
    QCOMPARE(grid->columnWidth(0), 40);
    QCOMPARE(frozen->width(), 40 + 150);
    // Columns after the frozen ones leave the overlay alone.
    grid->view()->horizontalHeader()->resizeSection(3, 200);
    QCOMPARE(frozen->width(), 40 + 150);
    QVERIFY(frozen->isColumnHidden(3));
}

void TestDataGrid::footerSumsWholeUnits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("total");
    // Each typed half cent counts as the cent it is stored as: 1.005 is 1.01.
    QTest::newRow("one page") << 1.005 << 3 << "0.00" << "3.03";
    QTest::newRow("summed in SQL") << 1.005 << 1500 << "0.00" << "1515.00";
    QTest::newRow("thousands mask") << 1.005 << 1500 << "#,##0.00" << "1,515.00";
    QTest::newRow("whole units") << 1.005 << 1500 << "0" << "1500";
    // Totals past fifteen digits show every digit of their units.
    QTest::newRow("largest amounts") << 9999999999999.99 << 3 << "0.00" << "29999999999999.97";
    QTest::newRow("largest amounts, negative") << -9999999999999.99 << 3 << "#,##0.00" << "-29,999,999,999,999.97";
    QTest::newRow("largest amounts summed in SQL") << 9999999999999.99 << 1500 << "0.00" << "14999999999999985.00";
    QTest::newRow("four decimals summed in SQL") << -99999999999.9999 << 1500 << "0.0000" << "-149999999999999.8500";
}

void TestDataGrid::footerSumsWholeUnits()
{
    QFETCH(double, value);
    QFETCH(int, rows);
    QFETCH(QString, mask);
    QFETCH(QString, total);
    db::exec("create table halves(id integer primary key, x real)");
    {
        db::Transaction t;
        for (int i = 0; i < rows; ++i)
            db::exec("insert into halves(x) values(?)", {value});
        t.commit();
    }
    grid->column("x").format(mask).footerSum();
    grid->open("select * from halves");
    QCOMPARE(grid->footerText("x"), total);
    // The lines of a work table are summed alike.
    DataGrid lines("DBGrid2");
    lines.column("x").footerSum(mask);
    lines.openTable("halves");
    QCOMPARE(lines.footerText("x"), total);
}

// A total in a coarser format than its column's adds the figures as the column shows them; a
// format given after the grid was opened sums it anew; a total past its limit is said once and
// left blank, the rows listed all the same.
void TestDataGrid::footerAddsTheFiguresShownAndListsRowsPastItsLimit()
{
    db::exec("create table q(id integer primary key, x real)");
    db::exec("insert into q(x) values(1.005),(1.005),(1.005)");
    grid->column("x").format("0.000").footerSum("0.00");
    grid->open("select * from q");
    QCOMPARE(grid->footerText("x"), QStringLiteral("3.02"));
    DataGrid lines("DBGrid2");
    lines.column("x").format("0.000").footerSum("0.00");
    lines.openTable("q");
    QCOMPARE(lines.footerText("x"), QStringLiteral("3.02"));

    DataGrid later("DBGrid3");
    later.column("x").footerSum();
    later.open("select * from q");
    later.column("x").format("0.00");
    QCOMPARE(later.footerText("x"), QStringLiteral("3.03"));

    db::exec("create table big(id integer primary key, x real)");
    db::exec("insert into big(x) values(100000000000.0),(5)");
    DataGrid wide("DBGrid4");
    wide.column("x").footerSum();  // in units of eight decimals: past 64 bits
    fx->messages.clear();
    wide.open("select * from big");
    QCOMPARE(wide.rowCount(), 2);
    QCOMPARE(wide.footerText("x"), QString());
    QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("合计超出范围。")});
}

void TestDataGrid::footerFinerPastItsLimitIsSummedAtItsOwnDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("total");
    // Eight decimals of the column take each line whole in 64 bits, but not their total (2^35 at
    // eight decimals is a double's whole number).
    QTest::newRow("rows of the first page") << 90000000000.01 << 3 << "270000000000.03";
    QTest::newRow("rows of many pages") << 34359738368.0 << 1500 << "51539607552000.00";
    QTest::newRow("rows of many pages, negative") << -34359738368.0 << 1500 << "-51539607552000.00";
}

// A total of two decimals under a column of eight sums exactly where the column's units pass
// 64 bits and its own do not; nothing is said.
void TestDataGrid::footerFinerPastItsLimitIsSummedAtItsOwnDecimals()
{
    QFETCH(double, value);
    QFETCH(int, rows);
    QFETCH(QString, total);
    db::exec("create table big(id integer primary key, x real)");
    {
        db::Transaction t;
        for (int i = 0; i < rows; ++i)
            db::exec("insert into big(x) values(?)", {value});
        t.commit();
    }
    fx->messages.clear();
    grid->column("x").format("0.00000000").footerSum("0.00");
    grid->open("select * from big");
    QCOMPARE(grid->footerText("x"), total);
    DataGrid lines("DBGrid2");
    lines.column("x").format("0.00000000").footerSum("0.00");
    lines.openTable("big");
    QCOMPARE(lines.footerText("x"), total);
    QCOMPARE(fx->messages.texts(), QStringList());
}

// Two totals past their limit: each is said once for the rows it sums, however often the footer
// is painted or asked for; lines changed are summed and said anew.
void TestDataGrid::footerPastItsLimitIsSaidOncePerColumnAndData()
{
    db::exec("create table big(id integer primary key, x real, y real)");
    db::exec("insert into big(x,y) values(100000000000.0,100000000000.0),(5,5)");
    DataGrid lines("DBGrid2");
    lines.resize(400, 200);
    lines.show();
    for (const char* c : {"x", "y"})
        lines.column(c).footerSum();  // in units of eight decimals: past 64 bits
    fx->messages.clear();
    lines.openTable("big");
    for (int i = 0; i < 3; ++i) {
        lines.repaint();
        QCOMPARE(lines.footerText("x"), QString());
        QCOMPARE(lines.footerText("y"), QString());
    }
    QCOMPARE(fx->messages.texts(), (QStringList{QStringLiteral("合计超出范围。"), QStringLiteral("合计超出范围。")}));
}

void TestDataGrid::doubleClickHandlerCanBeSetAndCleared()
{
    int clicks = 0;
    grid->open("select * from lines");
    grid->setDoubleClickHandler([&] { ++clicks; });
    QVERIFY(grid->hasDoubleClickHandler());
    const QModelIndex cell = grid->view()->model()->index(0, 1);
    Q_EMIT grid->view()->doubleClicked(cell);
    QCOMPARE(clicks, 1);
    grid->setDoubleClickHandler({});
    QVERIFY(!grid->hasDoubleClickHandler());
    Q_EMIT grid->view()->doubleClicked(cell);
    QCOMPARE(clicks, 1);
}

void TestDataGrid::columnsShowDatesCodesAndNumbersWhole_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("editMode");
    QTest::newRow("list") << 9 << false;
    QTest::newRow("list, larger font") << 14 << false;
    QTest::newRow("edit") << 9 << true;
}

// A column of dates, document numbers, codes or numbers is wide enough for its values in the
// grid's font, however narrow it was set, and for its title; a column of names keeps its width.
void TestDataGrid::columnsShowDatesCodesAndNumbersWhole()
{
    QFETCH(int, pointSize);
    QFETCH(bool, editMode);
    db::exec("create table docs(id integer primary key autoincrement, dh text, riqi text, code text, jine real, name text)");
    for (int i = 1; i <= 3; ++i)
        db::exec("insert into docs(dh,riqi,code,jine,name) values(?,?,?,?,?)",
                 {i < 3 ? QStringLiteral("RR2026121400%1").arg(i) : QStringLiteral("RR20261214000003-1"),
                  QStringLiteral("2026-12-1%1").arg(i), QStringLiteral("A101000%1").arg(i), 1234567.89 * i,
                  QStringLiteral("一个名称很长很长的商品")});
    QFont font = grid->font();
    font.setPointSize(pointSize);
    grid->setFont(font);
    for (const char* field : {"dh", "riqi", "code", "jine", "name"})
        grid->column(field).width(30);
    grid->column("dh").title("单据编号(入库)");
    grid->column("jine").format("0.00");
    if (editMode) {
        grid->openTable("docs");
    } else {
        // A reopen that brings longer values widens the column again.
        grid->open("select * from docs where id<3 order by id");
        grid->open("select * from docs order by id");
    }
    QCOMPARE(cutCells(*grid), QStringList());
    for (const char* field : {"dh", "riqi", "code", "jine"}) {
        const int c = grid->fieldIndex(field);
        QVERIFY(grid->columnWidth(c) >= grid->view()->horizontalHeader()->sectionSizeHint(c));
    }
    QCOMPARE(grid->cellText(2, grid->fieldIndex("jine")), QStringLiteral("3703703.67"));
    QCOMPARE(grid->columnWidth(grid->fieldIndex("name")), 30);
}

// A screen that opens its rows and sets its columns under a LayoutHold sees the grid laid out
// exactly as one that lays out after every setting: titles, widths (the cells' and the total's
// measure included), hidden columns, footers and cells; on a first opening and on a reopen of
// the same columns that brings longer values.
void TestDataGrid::layoutHeldEndsAsLaidOutSettingBySetting()
{
    db::exec("create table docs(id integer primary key autoincrement, dh text, riqi text, jine real, name text)");
    for (int i = 1; i <= 3; ++i)
        db::exec("insert into docs(dh,riqi,jine,name) values(?,?,?,?)",
                 {i < 3 ? QStringLiteral("RR2026121400%1").arg(i) : QStringLiteral("RR20261214000003-1"),
                  QStringLiteral("2026-12-1%1").arg(i), 1234567.89 * i, QStringLiteral("一个名称很长很长的商品")});
    DataGrid held("held");
    held.resize(600, 300);
    held.show();
    auto layOut = [](DataGrid& g, const QString& sql) {
        g.open(sql);
        g.clearLayout();
        g.column("dh").title("单据编号(入库)").width(30).titleCentered();
        g.column("riqi").title("日期").width(30);
        g.column("jine").title("金额").width(30).format("0.00").footerSum("0.00");
        g.column("id").hide();
        g.column("name").width(40);
        g.column(1).footerCount();
        g.setFrozenColumns(2);
    };
    auto shown = [](const DataGrid& g) {
        QStringList s;
        for (int c = 0; c < g.fieldNames().size(); ++c)
            s << QStringLiteral("%1 %2 %3 [%4] [%5]")
                     .arg(g.title(c))
                     .arg(g.isColumnVisible(c) ? g.columnWidth(c) : -1)
                     .arg(g.view()->horizontalHeader()->sectionSizeHint(c))
                     .arg(g.footerText(c), g.rowCount() ? g.cellText(g.rowCount() - 1, c) : QString());
        return s;
    };
    for (const char* sql : {"select * from docs where id<3 order by id", "select * from docs order by id"}) {
        layOut(*grid, QString::fromLatin1(sql));
        {
            DataGrid::LayoutHold hold(&held);
            layOut(held, QString::fromLatin1(sql));
        }
        QCOMPARE(shown(held), shown(*grid));
        QCOMPARE(cutCells(held), QStringList());
        QVERIFY(held.hasFooter());
    }
}

// The width that shows a cell whole with the grid line, and the column's title.
static int fitting(QTableView* view, int row, int column)
{
    return std::max(view->sizeHintForIndex(view->model()->index(row, column)).width() + 1,
                    view->horizontalHeader()->sectionSizeHint(column));
}

void TestDataGrid::columnIsAsWideAsTheWidestTextOfItsFirstRows_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("mask");
    auto rows = [](int count, const std::function<QVariant(int)>& value) {
        QVariantList v;
        for (int i = 0; i < count; ++i)
            v << value(i);
        return v;
    };
    QTest::newRow("dates that come again") << rows(150, [](int i) {
        return QStringLiteral("2026-%1-%2").arg(1 + i % 3, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0'));
    }) << QString();
    // The longest code lies beyond the rows measured; the one at the last measured row counts.
    QTest::newRow("longest code after the first rows") << rows(150, [](int i) {
        return i == 100 || i == 120 ? QStringLiteral("WWWWWWWWWWWWWWWW") : i == 99 ? QStringLiteral("MMMMMMM") : QStringLiteral("A%1").arg(i % 7);
    }) << QString();
    QTest::newRow("the widest text twice, names between") << rows(140, [](int i) {
        if (i % 5 == 0)
            return QVariant(QStringLiteral("名称%1").arg(i));
        return QVariant(i == 41 || i == 77 ? QStringLiteral("RR20261214999-9") : QStringLiteral("RR2026121400%1").arg(i % 10));
    }) << QString();
    QTest::newRow("amounts through a mask") << rows(130, [](int i) { return QVariant((i % 17) * 123456.785 - (i == 63 ? 1e7 : 0)); })
                                            << QStringLiteral("#,##0.00");
    QTest::newRow("digits of one width") << rows(120, [](int i) { return QVariant(qint64(10 + i % 80)); }) << QString();
    QTest::newRow("names alone") << rows(120, [](int i) { return QVariant(QStringLiteral("商品名称%1").arg(i)); }) << QString();
    QTest::newRow("a few rows") << rows(3, [](int i) { return QVariant(QStringLiteral("X%1").arg(i * 111)); }) << QString();
}

// A column of dates, codes and numbers is made as wide as the widest of the cells its first
// hundred rows show, and its title, however narrow it was set; one without such texts keeps its
// width.
void TestDataGrid::columnIsAsWideAsTheWidestTextOfItsFirstRows()
{
    QFETCH(QVariantList, values);
    QFETCH(QString, mask);
    db::exec("create table widths(id integer primary key, v)");
    {
        db::Transaction t;
        for (int i = 0; i < values.size(); ++i)
            db::exec("insert into widths(id,v) values(?,?)", {i, values[i]});
        t.commit();
    }
    grid->column("v").width(10).format(mask);
    // Another result first: the widths follow the rows of the last opening.
    grid->open("select id, 'ZZZZZZZZZZZZZZZZZZZZZZZZ' as v from widths");
    grid->open("select id, v from widths order by id");
    QCOMPARE(grid->rowCount(), values.size());
    const int c = grid->fieldIndex("v");
    QTableView* view = grid->view();
    static const QRegularExpression word(QStringLiteral("^[!-~]{1,40}$"));
    int widestCell = -1;
    for (int r = 0; r < std::min(100, grid->rowCount()); ++r)
        if (word.match(grid->cellText(r, c)).hasMatch())
            widestCell = std::max(widestCell, view->sizeHintForIndex(view->model()->index(r, c)).width());
    const int expected = widestCell < 0 ? 10 : std::max({10, widestCell + 1, view->horizontalHeader()->sectionSizeHint(c)});
    QCOMPARE(grid->columnWidth(c), expected);
}

void TestDataGrid::valuesPastTheFirstRowsShowWholeWhenScrolledTo_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::newRow("list") << false;
    QTest::newRow("edit") << true;
}

// 120 lines, the last of 9999999.99 x 9999999.99: scrolled to the end, its price and amount show
// whole, as do the dates and numbers of every line.
void TestDataGrid::valuesPastTheFirstRowsShowWholeWhenScrolledTo()
{
    QFETCH(bool, editMode);
    db::exec("create table wide(id integer primary key autoincrement, shdate text, shjinjia real, shquantity real, shjine real)");
    {
        db::Transaction t;
        for (int i = 1; i <= 120; ++i) {
            const double price = i == 120 ? 9999999.99 : 12.5;
            db::exec("insert into wide(shdate,shjinjia,shquantity,shjine) values(?,?,?,?)",
                     {QStringLiteral("2024-03-%1").arg(1 + i % 28, 2, 10, QChar('0')), price, i == 120 ? price : 2.0,
                      i == 120 ? 99999999800000.0 : 25.0});
        }
        t.commit();
    }
    for (const char* field : {"shjinjia", "shquantity", "shjine"})
        grid->column(field).width(30).format("0.00");
    if (editMode)
        grid->openTable("wide");
    else
        grid->open("select * from wide order by id");
    QCOMPARE(grid->rowCount(), 120);
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setCurrentRow(119);
    grid->view()->viewport()->repaint();
    QCOMPARE(grid->cellText(119, grid->fieldIndex("shjine")), QStringLiteral("99999999800000.00"));
    QCOMPARE(cutCells(*grid, grid->rowCount()), QStringList());
    // Laid out again (a setting changed), the columns keep the width their rows asked for.
    grid->column("shdate").title("日期");
    QCOMPARE(cutCells(*grid, grid->rowCount()), QStringList());
}

// Opened again in another font, a column is as wide as its widest text in that font, though
// the texts are those measured before: here the font of even letters makes the narrow-lettered
// text the widest.
void TestDataGrid::columnIsMeasuredInTheFontShown()
{
    const QFont even(QStringLiteral("DejaVu Sans Mono"), 10), uneven(QStringLiteral("DejaVu Sans"), 10);
    const QString wide = QStringLiteral("WWWWW"), narrow = QStringLiteral("iiiiiiiiii");
    QVERIFY2(QFontMetrics(uneven).horizontalAdvance(wide) > QFontMetrics(uneven).horizontalAdvance(narrow) &&
                 QFontMetrics(even).horizontalAdvance(narrow) > QFontMetrics(even).horizontalAdvance(wide),
             "the fonts DejaVu Sans and DejaVu Sans Mono are needed");
    db::exec("create table widths(id integer primary key, v)");
    db::exec("insert into widths(id,v) values(1,?),(2,?)", {wide, narrow});
    grid->column("v").width(10);
    QTableView* view = grid->view();
    for (const auto& [font, widest] : {std::pair{uneven, 0}, std::pair{uneven, 0}, std::pair{even, 1}, std::pair{uneven, 0}}) {
        view->setFont(font);
        grid->open("select id, v from widths order by id");
        const int c = grid->fieldIndex("v");
        QCOMPARE(grid->columnWidth(c), fitting(view, widest, c));
    }
    // The font changed under the rows shown: the next laying out of the columns measures in it.
    view->setFont(even);
    grid->column("v").width(10);
    const int c = grid->fieldIndex("v");
    QCOMPARE(grid->columnWidth(c), fitting(view, 1, c));
}

void TestDataGrid::columnFitsTheWiderOfTwoCodes_data()
{
    // How the narrower of two codes could be taken for the wider: a measure of each that orders
    // them against their cells.
    QTest::addColumn<int>("measure");
    // Measured in whole pixels, of one width.
    QTest::newRow("of one rounded width") << 0;
    // By the letters' advances: the ink of a last letter ("Y", "V") reaching past its advance
    // widens a cell beyond a code of a larger advance.
    QTest::newRow("ink past the advance") << 1;
    // By the advances and the last letter's ink: letters drawn as one ("ff", "fl") are not.
    QTest::newRow("letters drawn as one") << 2;
}

// Of two codes among a column's first rows, the wider cell sets the column, whichever row
// comes first: the narrower one's would cut it.
void TestDataGrid::columnFitsTheWiderOfTwoCodes()
{
    QFETCH(int, measure);
    QTableView* view = grid->view();
    view->setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Normal, false));
    QVERIFY2(QFontInfo(view->font()).family() == QStringLiteral("DejaVu Sans"), "the font DejaVu Sans is needed");
    const QFontMetrics whole(view->font());
    const QFontMetricsF exact(view->font());
    // Every code of two letters after a prefix, each cell measured as the view lays it out.
    db::exec("create table codes(id integer primary key, v)");
    const QString letters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-*'fil");
    QStringList texts;
    for (QChar a : letters)
        for (QChar b : letters)
            texts << QStringLiteral("RK%1%2").arg(a).arg(b);
    {
        db::Transaction t;
        for (int i = 0; i < texts.size(); ++i)
            db::exec("insert into codes(id,v) values(?,?)", {i, texts[i]});
        t.commit();
    }
    grid->open("select id, v from codes order by id");
    QCOMPARE(grid->rowCount(), texts.size());
    QVector<int> cells, wholes;
    QVector<qreal> advances, inked;
    for (int i = 0; i < texts.size(); ++i) {
        cells << view->sizeHintForIndex(view->model()->index(i, 1)).width();
        wholes << whole.horizontalAdvance(texts[i]);
        advances << exact.horizontalAdvance(texts[i]);
        inked << advances.last() + std::max<qreal>(0, -exact.rightBearing(texts[i].back()));
    }
    QString narrower, wider;
    for (int i = 0; i < texts.size() && wider.isEmpty(); ++i)
        for (int j = 0; j < texts.size() && wider.isEmpty(); ++j) {
            const bool pair = measure == 0   ? wholes[i] == wholes[j] && advances[i] < advances[j]
                              : measure == 1 ? advances[i] > advances[j]
                                             : inked[i] > inked[j];
            if (pair && cells[i] < cells[j]) {
                narrower = texts[i];
                wider = texts[j];
            }
        }
    QVERIFY2(!wider.isEmpty(), "no such two codes in the view's font");
    db::exec("create table widths(id integer primary key, v)");
    db::exec("insert into widths(id,v) values(1,?),(2,?),(3,?)", {narrower, wider, narrower});
    grid->column("v").width(10);
    grid->open("select id, v from widths order by id");
    const int c = grid->fieldIndex("v");
    QCOMPARE(grid->columnWidth(c), fitting(view, 1, c));
}

void TestDataGrid::currentCellIsInAShownColumn_data()
{
    QTest::addColumn<bool>("held");    // the columns set under a LayoutHold
    QTest::addColumn<QString>("before");  // the rows shown before, their current cell on id
    QTest::newRow("first opening") << false << QString();
    QTest::newRow("first opening, held") << true << QString();
    QTest::newRow("other columns before") << false << QStringLiteral("select id, goods_name from lines order by id");
    QTest::newRow("other columns before, held") << true << QStringLiteral("select id, goods_name from lines order by id");
    QTest::newRow("the same columns before") << false << QStringLiteral("select * from lines order by id desc");
    QTest::newRow("the same columns before, held") << true << QStringLiteral("select * from lines order by id desc");
}

// A screen that hides a grid's leading columns and opens its rows (as the summaries that switch
// between their lines and their groups do) has the current cell in the first column shown, not
// in one it hides, whether the grid showed rows before, and whether it lays out at every
// setting or once under a LayoutHold.
void TestDataGrid::currentCellIsInAShownColumn()
{
    QFETCH(bool, held);
    QFETCH(QString, before);
    if (!before.isEmpty()) {
        grid->open(before);
        QCOMPARE(grid->currentField(), QStringLiteral("id"));
    }
    {
        std::optional<DataGrid::LayoutHold> hold;
        if (held)
            hold.emplace(grid.get());
        grid->clearLayout();
        grid->column("id").hide();
        grid->column(1).title("品名");
        grid->open("select * from lines order by id");
    }
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentField(), QStringLiteral("goods_name"));
    QVERIFY(grid->isColumnVisible(grid->fieldIndex(grid->currentField())));
}

void TestDataGrid::footerTotalIsShownWhole_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::newRow("list") << false;
    QTest::newRow("edit") << true;
}

// A total wider than every cell of its column widens the column too; in edit mode a total that
// grows as lines change does.
void TestDataGrid::footerTotalIsShownWhole()
{
    QFETCH(bool, editMode);
    db::exec("create table amounts(id integer primary key autoincrement, jine real)");
    for (int i = 0; i < 30; ++i)
        db::exec("insert into amounts(jine) values(9999999.99)");
    grid->column("jine").format("0.00").footerSum("0.00");
    if (editMode)
        grid->openTable("amounts");
    else
        grid->open("select * from amounts order by id");
    QCOMPARE(grid->footerText("jine"), QStringLiteral("299999999.70"));
    QCOMPARE(cutCells(*grid), QStringList());
    if (editMode) {
        // Ten times the line: the cell and the total both gain a digit.
        const int c = grid->fieldIndex("jine");
        QVERIFY(grid->view()->model()->setData(grid->view()->model()->index(0, c), 99999999.99));
        grid->setCurrentRow(1);
        QCOMPARE(grid->footerText("jine"), QStringLiteral("389999999.70"));
        QCOMPARE(cutCells(*grid), QStringList());
    }
}

void TestDataGrid::enterWalksTheLineAndAppends()
{
    int amounts = 0;
    grid->setEnterOrder({"goods_name", "shjinjia", "shquantity"});
    grid->setAppendValues({{"zhaiyao", "."}});
    grid->openTable("work_999");
    grid->column("shjine").readOnly().footerSum("0.00");
    grid->column("shquantity").onEnter([&] {
        ++amounts;
        grid->setFieldValue("shjine", grid->field("shquantity").asFloat() * grid->field("shjinjia").asFloat());
        return ui::EnterAction::Next;
    });
    QCOMPARE(grid->currentField(), QStringLiteral("goods_name"));
    QTest::keyClick(grid->cellEditor(), Qt::Key_Return);
    QCOMPARE(grid->currentField(), QStringLiteral("shjinjia"));
    grid->pressEnter();
    QCOMPARE(grid->currentField(), QStringLiteral("shquantity"));
    QLineEdit* editor = grid->cellEditor();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_Return);
    // Past the last column of the order: a new line with the append values, cursor on its name.
    QCOMPARE(amounts, 1);
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentField(), QStringLiteral("goods_name"));
    QCOMPARE(db::scalar("select count(*) from work_999").toInt(), 2);
    QCOMPARE(db::scalar("select zhaiyao from work_999 where id=2").toString(), QStringLiteral("."));
    QCOMPARE(db::scalar("select shjine from work_999 where id=1").toDouble(), 10.0);
    QCOMPARE(grid->footerText("shjine"), QStringLiteral("10.00"));
    // Enter on a middle line goes down to the next line, without appending.
    grid->setCurrentRow(0);
    grid->setCurrentField("shquantity");
    grid->pressEnter();
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->currentRow(), 1);
    // A handler that stays keeps the cursor.
    grid->column("goods_name").onEnter([] { return ui::EnterAction::Stay; });
    grid->setCurrentField("goods_name");
    grid->pressEnter();
    QCOMPARE(grid->currentField(), QStringLiteral("goods_name"));
}

void TestDataGrid::typedAndPickedValuesWaitUntilTheLineIsLeft()
{
    int posts = 0;
    grid->openTable("work_999");
    grid->setBeforePost([&] { ++posts; });
    grid->appendLine();
    QCOMPARE(grid->currentRow(), 1);
    // A picker writes into the current line: edited, not written.
    grid->setFieldValue("goods_name", QStringLiteral("垫片"));
    grid->setFieldValue("shjinjia", 1.5);
    QVERIFY(grid->isEditing());
    QCOMPARE(grid->field("goods_name").asString(), QStringLiteral("垫片"));
    QCOMPARE(db::scalar("select count(*) from work_999 where goods_name='垫片'").toInt(), 0);
    // The open editor shows the picked value and does not write its old text back over it.
    grid->setCurrentRow(0);
    QVERIFY(!grid->isEditing());
    QCOMPARE(posts, 1);
    QCOMPARE(db::scalar("select goods_name from work_999 where id=2").toString(), QStringLiteral("垫片"));
    QCOMPARE(db::scalar("select shjinjia from work_999 where id=2").toDouble(), 1.5);
    // Cancel forgets; post writes.
    grid->setFieldValue("goods_name", QStringLiteral("x"));
    grid->cancel();
    QCOMPARE(grid->field("goods_name").asString(), QStringLiteral("螺丝"));
    grid->setFieldValue("zhaiyao", QStringLiteral("O'Brien"));
    grid->post();
    QCOMPARE(db::scalar("select zhaiyao from work_999 where id=1").toString(), QStringLiteral("O'Brien"));
    // Typing into the current cell's editor is written by post().
    grid->setCurrentField("goods_name");
    auto* editor = grid->cellEditor();
    QVERIFY(editor);
    editor->setText(QStringLiteral("螺母"));
    grid->post();
    QCOMPARE(db::scalar("select goods_name from work_999 where id=1").toString(), QStringLiteral("螺母"));
}

void TestDataGrid::editorsOfNumbersReadOnlyAndEllipsis()
{
    int picks = 0;
    grid->column("goods_name").ellipsis([&] { ++picks; grid->setFieldValue("goods_name", QStringLiteral("扳手")); });
    grid->column("shjine").readOnly();
    // Opened while hidden: the current cell's editor comes with the showing.
    grid->hide();
    grid->openTable("work_999");
    QVERIFY(!grid->cellEditor());
    grid->show();
    QVERIFY(grid->cellEditor());
    // The name cell carries the "..." button; it writes into the line through the picker.
    auto* more = grid->view()->findChild<QToolButton*>("ellipsis");
    QVERIFY(more && more->isVisible());
    QTest::mouseClick(more, Qt::LeftButton);
    QCOMPARE(picks, 1);
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("扳手"));
    // Numbers: digits, '.', '-' only.
    grid->setCurrentField("shquantity");
    auto* editor = grid->cellEditor();
    QVERIFY(editor);
    editor->clear();
    QTest::keyClicks(editor, "1a2.5b-");
    QCOMPARE(editor->text(), QStringLiteral("12.5-"));
    editor->setText("12.5");
    grid->post();
    QCOMPARE(db::scalar("select shquantity from work_999 where id=1").toDouble(), 12.5);
    QCOMPARE(db::scalar("select goods_name from work_999 where id=1").toString(), QStringLiteral("扳手"));
    // Read-only: no editor, and the model refuses edits through the view.
    auto* model = grid->view()->model();
    QVERIFY(!(model->flags(model->index(0, 4)) & Qt::ItemIsEditable));
    QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
}

void TestDataGrid::deleteLine()
{
    grid->openTable("work_999");
    grid->appendLine();
    grid->setFieldValue("goods_name", QStringLiteral("b"));
    grid->deleteCurrentLine();
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(db::scalar("select count(*) from work_999").toInt(), 1);
    QCOMPARE(grid->currentRow(), 0);
}

JXC_TEST_CLASS(TestDataGrid)
#include "tst_datagrid.moc"
