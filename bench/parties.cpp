// 50,000 suppliers and customers: times a party-picker search (rebuild of alldanweiku and the
// list) and a supplier-list search. Run by hand: ./build/bench_parties [parties]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <cstdio>

#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/partyforms.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

// Codes are prefix × 1,000,000 + region × 10,000 + i / 31 + 1, with the region cycling from 1 to
// 31. For prefix 2 and i = 32, that is region 2 and i / 31 = 1, giving 2,020,002. Codes stay
// distinct while i / 31 + 1 stays below 10,000. The inserts run in the caller's transaction.
void generate(const QString& table, const char* code, const char* name, int prefix, int count)
{
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("insert into %1(%2,%3,lianxiren,officephone,memo) values(?,?,?,?,?)")
                  .arg(table, QLatin1String(code), QLatin1String(name)));
    for (int i = 0; i < count; ++i) {
        const int region = 1 + i % 31;
        q.addBindValue(qint64(prefix) * 1000000 + qint64(region) * 10000 + i / 31 + 1);
        // A prefix of 2 gets the supplier word; any other prefix gets the customer word.
        q.addBindValue(QStringLiteral("%1单位%2号").arg(prefix == 2 ? QStringLiteral("供应") : QStringLiteral("客户")).arg(i));
        q.addBindValue(QStringLiteral("联系人%1").arg(i % 977));
        // The phone number is the index zero-padded to eight digits.
        q.addBindValue(QStringLiteral("010-%1").arg(i, 8, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral(" 备注"));
        if (!q.exec())
            qFatal("insert failed");
    }
}

template <class F>
double best(F f)
{
    // Keeps the fastest of five runs, in milliseconds.
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = qMin(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int parties = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    {
        db::Transaction t;
        // Suppliers get half rounded down and customers the rest: 50,001 parties give 25,000 and
        // 25,001.
        generate(QStringLiteral("gongyingshangku"), "gys_bianma", "gys_name", 2, parties / 2);
        generate(QStringLiteral("kehuku"), "kh_bianma", "kh_name", 1, parties - parties / 2);
        t.commit();
    }
    std::printf("%d parties\n", parties);

    // This choice holds for the three picks below, which the printed labels call "all".
    // RadioButton1 replaces it for the row labelled suppliers.
    danweiliebiao_w->RadioButton4->setChecked(true);
    danweiliebiao_w->FormShow();
    const struct { const char* what; QString keyword; } picks[] = {
        {"picker, all, no keyword", QString()},
        {"picker, all, code digits \"0101\"", QStringLiteral("0101")},
        {"picker, all, name \"单位4999\"", QStringLiteral("单位4999")},
    };
    for (const auto& p : picks) {
        // The first pick sets an empty keyword.
        danweiliebiao_w->Edit1->setText(p.keyword);
        const double ms = best([&] { danweiliebiao_w->Find(); });
        // The row count is read after the fifth run.
        std::printf("%-40s %8.1f ms  %d rows\n", p.what, ms, danweiliebiao_w->DBGrid1->rowCount());
    }
    danweiliebiao_w->RadioButton1->setChecked(true);
    danweiliebiao_w->Edit1->setText(QString());
    std::printf("%-40s %8.1f ms  %d rows\n", "picker, suppliers, no keyword", best([&] { danweiliebiao_w->Find(); }),
                danweiliebiao_w->DBGrid1->rowCount());

    gysgl_w->FormShow();
    const struct { const char* what; QString field, value; } searches[] = {
        {"supplier list, name \"单位2499\"", QStringLiteral("供应商名"), QStringLiteral("单位2499")},
        {"supplier list, contact \"联系人97\"", QStringLiteral("联系人"), QStringLiteral("联系人97")},
        {"supplier list, every supplier", QStringLiteral("住宅电话"), QString()},
    };
    // The field is chosen before the value is set. In the last search the value is empty, which is
    // what the printed label calls every supplier.
    for (const auto& s : searches) {
        gysgl_w->ComboBox5->setCurrentText(s.field);
        gysgl_w->E_mc->setText(s.value);
        const double ms = best([&] { gysgl_w->find(); });
        std::printf("%-40s %8.1f ms  %d rows\n", s.what, ms, gysgl_w->DBGrid1->rowCount());
    }
    return 0;
}
