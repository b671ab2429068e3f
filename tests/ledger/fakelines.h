#pragma once
#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include "ledger/voucherlines.h"

// Stands in for the voucher entry screen: its cells, labels and work row are maps, and every
// call is recorded in order.
struct FakeLines : ledger::VoucherLines {
    FakeLines() { ledger::setVoucherLines(this); }
    ~FakeLines() override { ledger::setVoucherLines(nullptr); }
    QString currentCell() const override { return cell; }
    QString text(const QString& control) const override { return texts.value(control); }
    void setText(const QString& control, const QString& t) override { texts[control] = t; }
    QVariant workField(const QString& field) const override { return work.value(field); }
    void RecordSave() override { calls << QStringLiteral("RecordSave"); }
    void showQuantityDialog() override { calls << QStringLiteral("quantity"); }
    void setAccountPickRefused(const QString& flag) override { refused = flag; }

    QString cell;
    QMap<QString, QString> texts;
    QVariantMap work;
    QStringList calls;
    QString refused;
};
