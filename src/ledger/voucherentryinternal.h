#pragma once
// What the files of the voucher entry screen (pingzhenIngl.cpp and voucherentry*.cpp) share with
// each other and with nothing else: no file outside them includes it, every other reader goes
// through ledger/pingzhenIngl.h. Includes only Qt.
#include <QString>

namespace ledger::voucherentry {

// The texts of the save button: a new voucher, or a stored one being edited.
const QString kNewSave = QStringLiteral("&S新增保存");
const QString kEditSave = QStringLiteral("&S编辑保存");

// A cell's lines, each trimmed, run together (voucherentrycells.cpp).
QString joined(const QString& text);

}  // namespace ledger::voucherentry
