#pragma once
#include <QDateTime>
#include <optional>

#include "inventory/stock.h"
#include "ui/form.h"

class QPushButton;
class QRadioButton;
class QWidget;
namespace ui { class DataGrid; }

// "材料库存" / "产品库存": the stock left of the caller's goods item in the caller's warehouse,
// per batch or per day of receipt, from which the user takes one row. The caller sets its key
// (caller_form_name), the kind (RadioButton3/4) and the line (setLine), calls Find and shows
// the dialog when the list has rows; acceptance keeps the choice (chosen()) and runs the
// caller's picker entry, which writes it into the caller's line.
class Txjxc_ycl_w : public ui::Form {
    Q_OBJECT
public:
    Txjxc_ycl_w();

    // What acceptance hands to the caller.
    struct Choice {
        QString batch;         // batch mode: the row's trimmed batch
        QDateTime receiptDate; // receipt-date mode: the row's receipt date
        double quantity = 0;   // 0 with "零", else the row's stock
        double amount = 0;     // quantity × the line's price
    };

    // The caller's line: goods (its code; without one, its name, model and spec), warehouse (its
    // name and the code the caller's box chose; without one, the lines storing no warehouse code
    // under that name) and the price of the line.
    void setLine(const QString& name, const QString& model, const QString& spec, const QString& warehouse, double price,
                 const QString& code = QString(), const QString& warehouseCode = QString());
    void FormShow() override;
    // Computes the stock of the caller's line and lists the rows with stock; an unknown caller
    // key lists nothing.
    void Find();
    // The current row as the caller takes it; empty when the list has no current row.
    std::optional<Choice> accept() const;
    void Button1Click();  // "确定(&O)", double-click, Enter: accept, write through the caller's entry, close
    const std::optional<Choice>& chosen() const { return chosen_; }

    QRadioButton* RadioButton1;  // 零
    QRadioButton* RadioButton2;  // 记录库存数量
    ui::DataGrid* DBGrid1;
    QPushButton* Button1;
    QPushButton* SpeedButton1;
    QWidget* Panel1;             // hidden: mode and kind
    QRadioButton* RadioButton6;  // 批次号
    QRadioButton* RadioButton5;  // 入库日期
    QRadioButton* RadioButton3;  // 产品
    QRadioButton* RadioButton4;  // 材料

private:
    stock::BatchQuery line_;
    double price_ = 0;
    std::optional<Choice> chosen_;
};

extern Txjxc_ycl_w* xjxc_ycl_w;
