#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>

#include "db/database.h"
#include "sales/shangpinliruntotalbiao.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

// Gross profit switched between its lines and its summary, the switch cancelled on the wait
// notice or run in full, and the period changed between look-ups.
class TestProfitModes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cancelledSwitchKeepsTheRowsShown_data();
    void cancelledSwitchKeepsTheRowsShown();
};

namespace {

// What the grid shows: its visible cells row by row, then its footers.
QString shown(const ui::DataGrid* g)
{
    QStringList out;
    const int columns = g->fieldNames().size();
    for (int r = -1; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            if (g->isColumnVisible(c))
                cells << (r < 0 ? g->footerText(c) : g->cellText(r, c));
        out << cells.join('|');
    }
    return out.join('\n');
}

// The summary's rows, whichever mode was shown last.
QString summaryRows()
{
    return statementRows("select picihao, goods_name, fhquantity, shjine, fhjine, jine_c from shangpinliruntotalbiao "
                         "order by goods_name, picihao")
        .join(';');
}

}  // namespace

void TestProfitModes::cancelledSwitchKeepsTheRowsShown_data()
{
    QTest::addColumn<bool>("summaryFirst");  // the mode shown before the switch
    QTest::addColumn<QString>("grouping");
    QTest::newRow("summary, then lines cancelled") << true << QStringLiteral("按品名");
    QTest::newRow("lines, then summary cancelled") << false << QStringLiteral("按品名");
    QTest::newRow("by batch: summary, then lines cancelled") << true << QStringLiteral("按批次+品名");
    QTest::newRow("by batch: lines, then summary cancelled") << false << QStringLiteral("按批次+品名");
}

// A cancelled switch leaves the grid and the summary as the last look-up made them; the next
// look-up in either mode shows the same summary of the whole period.
void TestProfitModes::cancelledSwitchKeepsTheRowsShown()
{
    QFETCH(bool, summaryFirst);
    QFETCH(QString, grouping);
    Fixture fx;
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,type_typeN) values"
             "('A001','螺丝','M6','','商品'),('A002','螺母','M6','','商品')");
    db::exec("insert into shouhuoku_ycl(danhao,shdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,shquantity,"
             "shjinjia,shjine) values('RR20260201001','2026-02-01','A001','螺丝','M6','','P1',100,8,800),"
             "('RR20260201002','2026-02-01','A002','螺母','M6','','P2',100,3,300)");
    db::exec("insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,"
             "fhjia,fhjine) values('XS20260302001','2026-03-02','A001','螺丝','M6','','P1',10,12,120),"
             "('XS20260302002','2026-03-02','A002','螺母','M6','','P2',4,5,20)");
    // Enough later lines for the rebuild of the whole month to pass a few statement polls.
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) insert into fahuoku_ycl(danhao,"
             "fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,picihao,fhquantity,fhjia,fhjine) select "
             "'XS2026031000'||i,'2026-03-10','A001','螺丝','M6','','P1',1,12,12 from n");
    auto* w = shangpinliruntotalbiao_w;
    w->reset();
    w->ComboBox6->setCurrentText(grouping);
    w->DateTimePicker1->setDate(QDate(2026, 3, 1));
    w->DateTimePicker2->setDate(QDate(2026, 3, 5));
    w->setSummary(summaryFirst);
    w->query();
    const QString before = shown(w->DBGrid1);
    const QString summaryBefore = summaryRows();
    QCOMPARE(summaryBefore, QStringLiteral("P1|螺丝|10|80|120|40;P2|螺母|4|12|20|8"));
    QCOMPARE(w->DBGrid1->rowCount(), 2);

    w->DateTimePicker2->setDate(QDate(2026, 3, 31));
    w->setSummary(!summaryFirst);
    cancelWaitNoticeOnceShown();
    w->query();
    QCOMPARE(shown(w->DBGrid1), before);
    QCOMPARE(summaryRows(), summaryBefore);
    // The lines as the last look-up left them: written where they were shown, none where the
    // summary was.
    QCOMPARE(db::scalar("select count(*) from shangpinlirunmingxibiao").toInt(), summaryFirst ? 0 : 2);

    // Run in full, then switched back: the summary of the month in both modes.
    w->query();
    const QString month = QStringLiteral("P1|螺丝|3010|24080|36120|12040;P2|螺母|4|12|20|8");
    QCOMPARE(summaryRows(), month);
    QCOMPARE(w->DBGrid1->rowCount(), summaryFirst ? 3002 : 2);
    w->setSummary(summaryFirst);
    w->query();
    QCOMPARE(summaryRows(), month);
    QCOMPARE(w->DBGrid1->rowCount(), summaryFirst ? 2 : 3002);
}

JXC_TEST_CLASS(TestProfitModes)
#include "tst_profitmodes.moc"
