#pragma once
#include <QDate>
#include <optional>

#include "ui/form.h"

class QLabel;
class QPushButton;
namespace ui { class DataGrid; }

// The viewer of the operator's running-balance journal (running_balance_table).
class Tjxcyhckliushuizhang_w : public ui::Form {
    Q_OBJECT
public:
    Tjxcyhckliushuizhang_w();

    void FormShow() override;
    // What the viewer's title and its print say: the account line and the period.
    void setup(const QString& account, const QString& number, const QDate& start, const QDate& end);
    void Button1Click();  // "打印(&P)"

    QLabel* Panel2;
    QLabel* Label1;
    ui::DataGrid* DBGrid1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    QString account_;
    QDate start_;
    QDate end_;
};

extern Tjxcyhckliushuizhang_w* jxcyhckliushuizhang_w;

namespace cashbank {
// Sets the running-balance grid of a screen: date, summary, debit, credit, side, balance; the
// amounts at the decimals they are stored at (the amount setting as it is now, unless told).
void layoutRunningBalance(ui::DataGrid* grid, std::optional<int> decimals = std::nullopt);
// Builds the operator's running-balance journal of an account (its code, name and number)
// for the period and shows it in the viewer.
void showRunningBalance(const QString& code, const QString& name, const QString& number, const QDate& start,
                        const QDate& end);
}  // namespace cashbank
