#pragma once
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;
namespace ui { class DataGrid; class LoadedRecord; }

// What the office lists share: rows addressed by their key, deletion after a question, the
// list shown again on the row saved, and records that belong to the operator who wrote them
// (address book, staff events, reminders: the stored staff number in gonghao).
namespace office {

// The key of the grid's current row; -1 when the grid is closed or has no current row.
qint64 currentKey(const ui::DataGrid* grid, const QString& keyColumn);
// Asks the question and on Yes runs remove and opens the open grids again. True when removed.
bool removeAsked(const QString& question, const std::function<void()>& remove, std::initializer_list<ui::DataGrid*> grids);
// Opens the open grids again and moves them to the row with that key.
void showAgain(std::initializer_list<ui::DataGrid*> grids, const QString& keyColumn, qint64 key);
// Writes the record its dialog loaded through update (true when it wrote a row), shows the
// open grids again on it, and says so (ui::LoadedRecord::write, `said`); false when no row was written.
bool rewrite(ui::LoadedRecord& record, std::initializer_list<ui::DataGrid*> grids, const QString& keyColumn,
             const std::function<bool(qint64)>& update, const QString& said = QStringLiteral("记录已修改。"));

// A search bar's input panel (302 wide): the caller fills its row layout.
QWidget* searchPanel(const QString& name, QWidget* parent);

// The logged-in operator's staff number; -1 when it is not a number.
qint64 operatorNumber();
// Whether the row of table with that ID holds the logged-in operator's staff number.
bool ownedByOperator(const QString& table, qint64 id);
// The same, refusing with "无权修改该记录。" when it does not.
bool mayChange(const QString& table, qint64 id);

}  // namespace office
