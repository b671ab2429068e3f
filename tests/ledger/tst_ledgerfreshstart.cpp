#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/dispatch.h"
#include "base/globals.h"
#include "base/password.h"
#include "db/database.h"
#include "glfixture.h"
#include "ledger/balances.h"
#include "ledger/bb_cwmingxizhang.h"
#include "ledger/bb_cwzzandyuebiao.h"
#include "ledger/cwmingxizhang.h"
#include "ledger/cwzzandyueb.h"
#include "ledgerdata.h"
#include "support/entrysamples.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "yyyy-MM-dd"); }

QStringList gridCodes(const ui::DataGrid* g)
{
    QStringList out;
    for (int r = 0; g->isOpen() && r < g->rowCount(); ++r)
        out << g->value(r, QStringLiteral("kemudm")).toString();
    return out;
}

// 张三 (7), whose own result tables hold his last query of the whole year, or none at all.
void secondOperator(bool queried)
{
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen) values(7,'张三',?,'业务员','')", {hashPassword("pw")});
    if (!queried)
        return;
    const QString was = current_gonghao;
    current_gonghao = QStringLiteral("7");
    ledger::balances::buildGeneralLedger({day("2005-01-01"), day("2005-12-31"), 0});
    ledger::balances::buildDetailLedger(QStringLiteral("1002002"), day("2005-01-01"), day("2005-12-31"));
    current_gonghao = was;
}

}  // namespace

// The ledger screens after 重新登录: nothing of the operator before stays on them, and their grid
// and print read the one table the query filled.
class TestLedgerFreshStart : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        glfixture::make();
    }
    void cleanup() { fx.reset(); }

    void generalLedger_data()
    {
        QTest::addColumn<bool>("queried");
        QTest::newRow("his own rows of another query") << true;
        QTest::newRow("no table of his own") << false;
    }
    // 999 lists June's bank sub-accounts; 张三 logs in again: the screen shows nothing and
    // prints nothing until he queries. His first-level query prints what it shows, even with
    // another operator's number in the globals.
    void generalLedger()
    {
        QFETCH(bool, queried);
        secondOperator(queried);
        Tcwzzandyueb_w* s = cwzzandyueb_w;
        fx->modal.expect("cwzzandyueb_w", acting([s](QDialog&) {
            s->DateTimePicker1->setDate(day("2005-06-01"));
            s->DateTimePicker2->setDate(day("2005-06-30"));
            s->Edit1->setText(QStringLiteral("1002"));
            s->RadioButton4->setChecked(true);
            s->find();
        }));
        QVERIFY(dispatch::run("总账余额表"));
        QCOMPARE(gridCodes(s->DBGrid1), (QStringList{"1002001", "1002002"}));

        reloginAs(*fx, "7", "pw");
        QCOMPARE(current_gonghao, QStringLiteral("7"));
        QVERIFY(gridCodes(s->DBGrid1).isEmpty());
        QVERIFY(!s->Button6->isEnabled());
        QVERIFY(!s->Button5->isEnabled());

        s->Edit1->clear();
        s->RadioButton3->setChecked(true);
        s->find();
        const QStringList shown = gridCodes(s->DBGrid1);
        QCOMPARE(shown, (QStringList{"1001", "1002", "2121", "4001"}));
        current_gonghao = QStringLiteral("999");  // 999's table holds the June bank accounts
        s->Button6Click();
        QCOMPARE(bb_cwzzandyuebiao_w->lastDocument().texts(QStringLiteral("QRDBText1")), shown);
        QVERIFY(fx->messages.texts().isEmpty());
    }

    void detailLedger_data() { generalLedger_data(); }
    // 999 opens 工行's ledger (提现, 付货款); 张三 logs in again: nothing shown, 查阅凭证 and 打印 off.
    // His query of 农行 (存现) prints 农行's lines whoever's number the globals hold.
    void detailLedger()
    {
        QFETCH(bool, queried);
        secondOperator(queried);
        Tcwmingxizhang_w* m = cwmingxizhang_w;
        const auto query = [m](const char* code, const char* name) {
            m->DateTimePicker1->setDate(day("2005-01-01"));
            m->DateTimePicker2->setDate(day("2005-12-31"));
            m->nameCode->load(QString::fromLatin1(code), QString::fromUtf8(name));
            m->Button2Click();
        };
        fx->modal.expect("cwmingxizhang_w", acting([&](QDialog&) { query("1002001", "工行"); }));
        QVERIFY(dispatch::run("科目明细账"));
        QCOMPARE(gridCodes(m->DBGrid1).value(0), QStringLiteral("1002001"));

        reloginAs(*fx, "7", "pw");
        QVERIFY(gridCodes(m->DBGrid1).isEmpty());
        QVERIFY(!m->Button5->isEnabled());
        QVERIFY(!m->Button3->isEnabled());

        fx->modal.expect("cwmingxizhang_w", acting([&](QDialog&) { query("1002002", "农行"); }));
        QVERIFY(dispatch::run("科目明细账"));
        QCOMPARE(gridCodes(m->DBGrid1).value(0), QStringLiteral("1002002"));
        current_gonghao = QStringLiteral("999");  // 999's table holds 工行's ledger
        m->Button5Click();
        const QStringList paper = printedTexts(bb_cwmingxizhang_w->lastDocument());
        QVERIFY2(paper.contains(QStringLiteral("存现")) && !paper.contains(QStringLiteral("提现")), qPrintable(paper.join(',')));
        QVERIFY(fx->messages.texts().isEmpty());
    }
};

JXC_TEST_CLASS(TestLedgerFreshStart)
#include "tst_ledgerfreshstart.moc"
