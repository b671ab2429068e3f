/*
 * Builds the general ledger test fixture in the database. makeSet creates account set 3, chooses
 * it and adds the chart. openings writes the opening balances, and vouchers stores the voucher
 * lines. make runs these three steps in that order.
 */
#pragma once
#include <QDate>
#include <QString>

#include "base/globals.h"
#include "db/database.h"
#include "ledger/accountsets.h"
#include "ledger/chart.h"

// The general ledger's small fixture: a set from 2005-01-01 (code 3, chosen) with the chart
// 1001, 1002 → 1002001, 1002002, 2121 → 2121001, 4001; openings 1001 借1000, 1002001 借500,
// 1002002 平, 2121001 贷800, 4001 贷700; and two-line vouchers on 05-10, 06-05, 06-20, 07-03.
namespace glfixture {

// Every account gets the 三栏式 format and an empty last field. Code and parent are read as Latin-1,
// while name and type are read as UTF-8.
inline void account(const char* code, const char* name, const char* parent, const char* type)
{
    ledger::addAccount({QString::fromLatin1(code), QString::fromUtf8(name), QString::fromLatin1(parent),
                        QString::fromUtf8(type), QStringLiteral("三栏式"), {}});
}

inline void opening(const char* code, const char* side, double amount)
{
    // The amount goes into jiefang for 借 and into daifang for 贷. Any other side, such as 平, stores
    // 0 in both; for example, 贷800 stores jiefang 0 and daifang 800.
    const QString s = QString::fromUtf8(side);
    db::exec(QStringLiteral("insert into %1(kemudm,name,fangxiang,jine,jiefang,daifang) "
                            "values(?,(select name from %2 where ID_T=?),?,?,?,?)")
                 .arg(tab_gocomeqichuku, tab_kemuku),
             {QString::fromLatin1(code), QString::fromLatin1(code), s, amount, s == QStringLiteral("借") ? amount : 0.0,
              s == QStringLiteral("贷") ? amount : 0.0});
}

// One voucher line as stored; number and line order as given.
inline void line(const char* date, qint64 number, int order, const char* code, double debit, double credit,
                 const char* summary = "")
{
    // Every line gets the voucher word 记账, and the date is stored as the given text.
    db::exec(QStringLiteral("insert into %1(pzdate,pingzhenzihao,pingzhenbianhao,orderId,zhaiyao,kemudm,jiefang,daifang) "
                            "values(?,?,?,?,?,?,?,?)")
                 .arg(tab_pingzhenku),
             {QString::fromLatin1(date), QStringLiteral("记账"), number, order, QString::fromUtf8(summary),
              QString::fromLatin1(code), debit, credit});
}

inline void makeSet(int startYear = 2005)
{
    ledger::AccountSet s;
    s.bianma = 3;
    s.dw_name = QStringLiteral("测试单位");
    s.zgkj_name = QStringLiteral("王会计");
    s.start_date = QDate(startYear, 1, 1);
    // There are twelve level slots: the first four hold code lengths 4, 3, 3, 3 and the rest are
    // NULL. So 1002001 is 1002 followed by a three-digit child.
    s.levels = {4, 3, 3, 3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    ledger::createSet(s);
    // The set is chosen by the code 3 set on bianma above, before any account is added.
    ledger::chooseSet(3);
    account("1001", "库存现金", "1", "资产类");
    account("1002", "银行存款", "1", "资产类");
    account("1002001", "工行", "1002", "资产类");
    account("1002002", "农行", "1002", "资产类");
    account("2121", "应付账款", "1", "负债类");
    account("2121001", "甲公司", "2121", "负债类");
    account("4001", "实收资本", "1", "权益类");
}

inline void openings()
{
    opening("1001", "借", 1000);
    opening("1002001", "借", 500);
    opening("1002002", "平", 0);
    opening("2121001", "贷", 800);
    opening("4001", "贷", 700);
}

inline void vouchers()
{
    // Each voucher is a debit line and a credit line of equal amount. The two June vouchers are
    // numbered 1 and 2.
    line("2005-05-10", 1, 1, "1001", 200, 0, "提现");
    line("2005-05-10", 1, 2, "1002001", 0, 200, "提现");
    line("2005-06-05", 1, 1, "2121001", 300, 0, "付货款");
    line("2005-06-05", 1, 2, "1002001", 0, 300, "付货款");
    line("2005-06-20", 2, 1, "1002002", 150, 0, "存现");
    line("2005-06-20", 2, 2, "1001", 0, 150, "存现");
    line("2005-07-03", 1, 1, "1001", 50, 0, "投资");
    line("2005-07-03", 1, 2, "4001", 0, 50, "投资");
}

// The whole fixture.
inline void make(int startYear = 2005)
{
    // openings looks up each name from the chart, so makeSet must run first; without it the
    // subquery gives NULL names.
    makeSet(startYear);
    openings();
    vouchers();
}

}  // namespace glfixture
