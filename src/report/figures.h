#pragma once
#include "report/reportform.h"

namespace report {

// The masks of the figures whose decimals the settings give (系统设置 数量, 单价 and 金额). An
// element that takes one prints, at each layout, in the setting's format of that moment ("0.0000"
// at 4 decimals), so a changed setting prints from the next print on.
QString quantityMask();
QString priceMask();
QString amountMask();
// The plain text of a figure a form prints without a mask ("3", "2.5"), to at most the decimals
// of its setting ("0.##" at 2): a value stored with more decimals than the screen shows prints
// the figure the screen shows (0.333 prints 0.33 at 2), never a longer one nor an exponent.
QString plainQuantityMask();
QString plainPriceMask();
// The mask an element prints in now: a figure's mask as its setting stands, any other as it is.
QString shownMask(const QString& mask);

// A figure's column: right-aligned, in `mask` (quantityMask(), priceMask() or amountMask()),
// totalled in the summary band where `sum`.
Column figureColumn(const QString& caption, const QString& field, int width, const QString& mask, bool sum = true);

}  // namespace report
