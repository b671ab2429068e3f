#pragma once
#include "documents/documententry.h"

class QAction;

// Sales invoices (XS; HS while Label14 reads anything but "[正常]").
class Txskdgl_new_w : public documents::DocumentEntryScreen {
    Q_OBJECT
public:
    Txskdgl_new_w();
    void FormShow() override;
    // Enter in the batch column: the batch stock picker fills the line when the settings ask.
    void batchEntered();

    QAction* N22 = nullptr;  // "保存销价-品名-客户名称对应关系": the remembered prices

protected:
    void clearHeader() override;
    bool beforeGoodsPicker() override;
    QVariant pickedPrice(const std::function<QVariant(const QString&)>& value) override;
    void afterStore(const documents::Document& doc, const QString& number) override;
    void afterGridLayout() override;
};

extern Txskdgl_new_w* xskdgl_new_w;

namespace sales {

using namespace documents;

// The header, lists, grid and popup items that invoices and returns share.
EntryKind issueKind();
// Shows column 28 "入库日期" for typing when the receipt-date check is on and no picker fills it.
void showReceiptDateColumn(DocumentEntryScreen* screen, bool pickerFillsIt);
// Whether the batch stock picker fills the batch column of invoices now.
bool pickerFillsBatch();

}  // namespace sales
