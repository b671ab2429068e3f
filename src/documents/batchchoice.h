#pragma once
#include <QString>
#include <optional>

// The batch stock picker as an issue screen sees it. The issue screen describes its current
// line; the stock side, which owns the picker, computes the stock left per batch (or receipt
// date) of those goods in that warehouse, shows the picker when it lists a row, and hands back
// the accepted row. The stock side sets batchPicker at start-up; while it is unset no picker
// opens.
namespace documents {

struct BatchRequest {
    QString caller;     // the caller's key ("xskdgl_new_w")
    QString warehouse;  // the warehouse name
    QString warehouseCode;  // and its code
    QString goodsCode;  // the line's goods code; empty: the goods of this name, model and spec
    QString goodsName, model, spec;
    double price = 0;   // the line's price, for the amount
    bool material = true;  // goods ("材料") or products ("产品")
};

// The accepted row: its batch (batch mode) or receipt date 'yyyy-MM-dd' (receipt-date mode;
// the other is empty), and the quantity and amount the line takes (0 when the picker's "零"
// is ticked).
struct BatchChoice {
    QString picihao;
    QString rkdate;
    double quantity = 0;
    double amount = 0;
};

// Nothing when the picker listed no row or was closed without a choice.
using BatchPicker = std::optional<BatchChoice> (*)(const BatchRequest&);
inline BatchPicker batchPicker = nullptr;

// Whether the goods of the request holds the batch (batch mode) or receipt date 'yyyy-MM-dd'
// in the warehouse: any line of the stock has moved it there. Set by the stock side with the
// picker; while it is unset every batch passes.
using BatchHeld = bool (*)(const BatchRequest&, const QString& batch);
inline BatchHeld batchHeld = nullptr;

}  // namespace documents
