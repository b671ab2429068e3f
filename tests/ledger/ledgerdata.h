#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "ledger/accountsets.h"
#include "support/fixture.h"

// A set of the given code with four levels of 4, 3, 3, 3 digits (the level of j2 as given;
// 0 stores NULL), chosen.
inline void makeChosenSet(qint64 code, int j2 = 3, int kmjs = 4)
{
    ledger::AccountSet s;
    s.bianma = code;
    s.dw_name = QStringLiteral("测试单位");
    s.zgkj_name = QStringLiteral("王会计");
    s.start_date = QDate(2024, 1, 1);
    s.kmjs = kmjs;
    s.levels = {4, j2 == 0 ? QVariant() : QVariant(j2), 3, 3, QVariant(), QVariant(), QVariant(), QVariant(),
                QVariant(), QVariant(), QVariant(), QVariant()};
    ledger::createSet(s);
    ledger::chooseSet(code);
}

// A modal action that may use QCOMPARE (which leaves the lambda, not the test, on a failure).
inline testing::ModalDriver::Action acting(std::function<void(QDialog&)> f)
{
    return [f = std::move(f)](QDialog& d) {
        f(d);
        return 0;
    };
}
