/*
 * Keeps the one registered voucher screen that pickers write into, and maps a cell name such as
 * "km3" to its row.
 */
#include "ledger/voucherlines.h"

namespace ledger {

namespace {
VoucherLines* g_lines = nullptr;
}

VoucherLines* voucherLines() { return g_lines; }

void setVoucherLines(VoucherLines* lines) { g_lines = lines; }

int cellRow(const QString& cell, const QString& prefix)
{
    if (cell.size() != prefix.size() + 1 || !cell.startsWith(prefix))
        return 0;
    const int row = cell.back().digitValue();
    return row >= 1 && row <= 5 ? row : 0;
}

}  // namespace ledger
