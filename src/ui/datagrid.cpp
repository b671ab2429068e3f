// The grid's facade (DataGrid): its columns' settings, opening a statement (list mode) or a work
// table (edit mode), reading values and the current cell, and the titles and cells as shown.
// The models, the view, the footer, the cell editing, the columns' layout and the edit mode live
// in the grid's other files (grid*.h, grid*.cpp). Calls db/, base/ and those files.
#include "ui/datagrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "base/money.h"
#include "ui/displayformat.h"
#include "ui/griddelegate.h"
#include "ui/gridfooter.h"
#include "ui/gridinternal.h"
#include "ui/gridmodels.h"
#include "ui/gridview.h"
#include "ui/widgets.h"

namespace ui {

// Each setting that is set in o replaces this one's, meaning an engaged optional or a non-empty
// function; unset ones leave this one's value. Because visible is tested as an optional, an
// explicit false still overrides.
void ColumnSpec::mergeFrom(const ColumnSpec& o)
{
    if (o.title) title = o.title;
    if (o.width) width = o.width;
    if (o.visible) visible = o.visible;
    if (o.format) format = o.format;
    if (o.align) align = o.align;
    if (o.titleAlign) titleAlign = o.titleAlign;
    if (o.readOnly) readOnly = o.readOnly;
    if (o.numeric) numeric = o.numeric;
    if (o.footer) footer = o.footer;
    if (o.ellipsis) ellipsis = o.ellipsis;
    if (o.onEnter) onEnter = o.onEnter;
    if (o.onExit) onExit = o.onExit;
    if (o.onEdited) onEdited = o.onEdited;
}

// Every setter ends here, so each call in a chain lays the grid out again.
GridColumn& GridColumn::changed()
{
    grid_->applyLayout();
    return *this;
}

GridColumn& GridColumn::title(const QString& text) { spec_->title = text; return changed(); }
GridColumn& GridColumn::width(int pixels) { spec_->width = pixels; return changed(); }
GridColumn& GridColumn::hide() { return visible(false); }
GridColumn& GridColumn::visible(bool shown) { spec_->visible = shown; return changed(); }
GridColumn& GridColumn::format(const QString& mask) { spec_->format = mask; return changed(); }
GridColumn& GridColumn::alignLeft() { spec_->align = Qt::AlignLeft; return changed(); }
GridColumn& GridColumn::alignRight() { spec_->align = Qt::AlignRight; return changed(); }
GridColumn& GridColumn::alignCenter() { spec_->align = Qt::AlignHCenter; return changed(); }
GridColumn& GridColumn::titleAlign(Qt::Alignment a) { spec_->titleAlign = a; return changed(); }
// A footer replaces any earlier footer of this column, whatever its kind.
GridColumn& GridColumn::footerSum(const QString& format) { spec_->footer = Footer{Footer::Sum, format, {}}; return changed(); }
GridColumn& GridColumn::footerCount(const QString& label) { spec_->footer = Footer{Footer::Count, {}, label}; return changed(); }
GridColumn& GridColumn::footerText(const QString& text) { spec_->footer = Footer{Footer::Text, {}, text}; return changed(); }
GridColumn& GridColumn::readOnly(bool on) { spec_->readOnly = on; return changed(); }
GridColumn& GridColumn::numeric(bool on) { spec_->numeric = on; return changed(); }
GridColumn& GridColumn::ellipsis(std::function<void()> f) { spec_->ellipsis = std::move(f); return changed(); }
GridColumn& GridColumn::onEnter(std::function<EnterAction()> f) { spec_->onEnter = std::move(f); return changed(); }
GridColumn& GridColumn::onExit(std::function<void()> f) { spec_->onExit = std::move(f); return changed(); }
GridColumn& GridColumn::onEdited(std::function<void()> f) { spec_->onEdited = std::move(f); return changed(); }

// ---------------------------------------------------------------------------------------------

DataGrid::DataGrid(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    view_ = new GridView(this, this);
    view_->setObjectName(QStringLiteral("view"));
    delegate_ = new GridDelegate(this);
    view_->setItemDelegate(delegate_);
    // The grid filters the view's events.
    view_->installEventFilter(this);
    footer_ = new FooterBar(this, view_);
    footer_->hide();
    box->addWidget(view_);
    box->addWidget(footer_);
    connect(view_, &QAbstractItemView::doubleClicked, this, [this] { doubleClick(); });
    // This fires only in edit mode, when focus passes from a widget inside the grid to one outside
    // it; the current column is then left under guarded, while moves within the grid do nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (editMode_ && old && isAncestorOf(old) && !(now && isAncestorOf(now)) && view_->currentIndex().isValid())
            guarded([this] { leaveColumn(view_->currentIndex().column()); });
    });
}

DataGrid::~DataGrid()
{
    // The view asks the model, and the model asks this grid, while the widgets go.
    view_->setModel(nullptr);
    // The grid owns its model.
    delete model_;
    model_ = nullptr;
    resolved_.clear();
}

void DataGrid::setModel(GridModel* model)
{
    GridModel* old = model_;
    model_ = model;
    // Widths recorded for the old model are dropped.
    wholeWidths_.clear();
    // The settings are resolved before the view gets the model, so the view's first queries see
    // the new fields.
    resolveSpecs();
    QItemSelectionModel* oldSelection = view_->selectionModel();
    // Setting a model does not delete the view's previous selection model, so it is deleted here.
    view_->setModel(model);
    delete oldSelection;
    if (model) {
        // The footer recomputes on changed, inserted or removed rows; footer_ is the context of
        // these connections, so they end with the footer.
        connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
        connect(model, &QAbstractItemModel::dataChanged, footer_, [this] { footersChanged(); });
        connect(model, &QAbstractItemModel::rowsInserted, footer_, [this] { footersChanged(); });
        connect(model, &QAbstractItemModel::rowsRemoved, footer_, [this] { footersChanged(); });
    }
    view_->attachModel();
    // The old model is deleted only after the view has let go of it.
    delete old;
    applyLayout();
}

void DataGrid::open(const QString& sql, const db::Params& params, const QString& sameRows)
{
    // The current row is kept only when the same statement and parameters are reopened in list
    // mode; otherwise the cursor starts at row 0.
    const int keepRow = sql == sql_ && params == params_ && !editMode_ ? currentRow() : 0;
    sql_ = sql;
    params_ = params;
    sameRows_ = sameRows;
    table_.clear();
    editMode_ = false;
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    try {
        const QString clean = cleanStatement(sql);
        const db::ResultSet first = QueryModel::firstPage(clean, params);
        auto* shown = dynamic_cast<QueryModel*>(model_);
        // When the field names of the first page match the shown model, that model is reloaded in
        // place. Otherwise a new model is made, owned by the unique_ptr until setModel takes it,
        // so a throw in between frees it.
        const bool same = shown && shown->fields == first.fieldNames();
        std::unique_ptr<QueryModel> made(same ? nullptr : new QueryModel(this, clean, params, first, sameRows));
        QueryModel* m = same ? shown : made.get();
        if (same)
            m->reload(clean, params, first, sameRows);
        // model_ is put back afterwards, because setModel must find and delete the previous model,
        // not the new one.
        GridModel* previous = model_;
        model_ = m;  // so that the settings resolve against the new fields
        resolveSpecs();
        model_ = previous;
        // These are the columns whose resolved footer sums.
        QList<int> sums;
        for (int c = 0; c < m->fields.size(); ++c)
            if (resolved_[c].footer && resolved_[c].footer->kind == Footer::Sum)
                sums << c;
        // A total beyond its limit is said once and its footer left blank; the rows are listed
        // all the same.
        if (!m->aggregate(sums))
            showError(money::totalOutOfRange());
        if (same) {
            wholeWidths_.clear();
            applyLayout();  // the headers were reset with the rows
        } else {
            setModel(made.release());
        }
    } catch (...) {
        // On any failure the grid is left closed and the error passes on.
        setModel(nullptr);
        throw;
    }
    // keepRow is clamped to the rows there are: 12 with 5 rows gives 4, and with no rows this
    // gives -1, which setCurrentRow ignores.
    setCurrentRow(qMin(qMax(keepRow, 0), rowCount() - 1));
    view_->horizontalScrollBar()->setValue(0);
}

void DataGrid::openTable(const QString& table, const QString& orderBy, const QString& where, const db::Params& params)
{
    // The current row is kept only when the same table is reopened in edit mode.
    const int keepRow = table == table_ && editMode_ ? currentRow() : 0;
    table_ = table;
    orderBy_ = orderBy;
    where_ = where;
    sql_.clear();
    params_ = params;
    editMode_ = true;
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on arriving at a cell, a double click, any key, or a click on the selected
    // cell.
    view_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    try {
        setModel(new TableModel(this, table, orderBy, where, params));
    } catch (...) {
        setModel(nullptr);
        throw;
    }
    if (rowCount() > 0) {
        const QList<int> order = enterColumns();
        // With rows present, the cursor goes to the first column in enterColumns order, or to
        // column 0 when that order is empty.
        moveTo(qMin(qMax(keepRow, 0), rowCount() - 1), order.isEmpty() ? 0 : order.first());
    }
}

void DataGrid::reopen()
{
    // Edit mode takes precedence; with neither a table nor a statement open, nothing happens.
    if (editMode_)
        openTable(table_, orderBy_, where_, db::Params(params_));
    else if (!sql_.isEmpty())
        open(sql_, params_, sameRows_);
}

void DataGrid::close()
{
    setModel(nullptr);
    sql_.clear();
    params_.clear();
    table_.clear();
}

// Any exception from read closes the grid before it propagates.
void DataGrid::lookUp(const std::function<void()>& read)
{
    try {
        read();
    } catch (...) {
        close();
        throw;
    }
}

bool DataGrid::isOpen() const { return model_ != nullptr; }

QStringList DataGrid::fieldNames() const { return model_ ? model_->fields : QStringList(); }

// The match ignores case and the first one wins; with no match or no model the result is -1.
int DataGrid::fieldIndex(const QString& name) const
{
    const QStringList f = fieldNames();
    for (int i = 0; i < f.size(); ++i)
        if (f[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataGrid::rowCount() const { return model_ ? model_->rows() : 0; }

QVariant DataGrid::value(int row, int column) const { return model_ ? model_->raw(row, column) : QVariant(); }

QVariant DataGrid::value(int row, const QString& field) const { return value(row, fieldIndex(field)); }

void DataGrid::forEachRow(const std::function<void(const QVector<QVariant>&)>& f) const
{
    if (model_)
        model_->forEachRow(f);
}

int DataGrid::currentRow() const
{
    // The result is -1 with no model or no rows.
    if (!model_ || model_->rows() == 0)
        return -1;
    if (auto* t = dynamic_cast<TableModel*>(model_); t && t->editRow() >= 0)
        return t->editRow();  // the line being written while the cursor moves on
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    // Rows out of range are ignored.
    if (!model_ || row < 0 || row >= model_->rows())
        return;
    // The current cell's column, else the first one shown: as the settings show them, which a
    // LayoutHold living may not have laid out yet.
    auto shown = [this](int c) { return spec(c).visible.value_or(true); };
    const QModelIndex cur = view_->currentIndex();
    int column = cur.isValid() ? cur.column() : 0;
    if (!cur.isValid() || !shown(column))
        for (column = 0; column < model_->fields.size() - 1 && !shown(column);)
            ++column;
    moveTo(row, column);
}

bool DataGrid::locate(const QString& field, const QVariant& value)
{
    const int column = fieldIndex(field);
    const int row = model_ && column >= 0 ? model_->find(column, value) : -1;
    // find may return a row beyond the rows there are, so its result is checked against rowCount.
    if (row < 0 || row >= rowCount())
        return false;
    setCurrentRow(row);
    return true;
}

db::Field DataGrid::field(const QString& name) const { return db::Field(value(currentRow(), name)); }

QVariant DataGrid::valueBeforeEdit() const { return model_ ? model_->editedFrom : QVariant(); }

QVariant DataGrid::writtenValue(const QString& field) const
{
    auto* t = dynamic_cast<TableModel*>(model_);
    // A table model gives the value as written; a query model falls back to the shown value.
    return t ? t->written(currentRow(), fieldIndex(field)) : value(currentRow(), field);
}

QString DataGrid::currentField() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() && model_ ? model_->fields.value(i.column()) : QString();
}

void DataGrid::setCurrentField(const QString& field)
{
    const int c = fieldIndex(field);
    if (c >= 0 && currentRow() >= 0)
        moveTo(view_->currentIndex().isValid() ? view_->currentIndex().row() : currentRow(), c);
}

void DataGrid::moveTo(int row, int column)
{
    if (!model_)
        return;
    const QModelIndex target = model_->index(row, column);
    view_->setCurrentIndex(target);
    view_->scrollTo(target, QAbstractItemView::EnsureVisible);
}

// The settings entry for the position is made on first use, and GridColumn points into it.
GridColumn DataGrid::column(int position) { return GridColumn(this, &byPosition_[position]); }

// Names are stored in lower case, so a setting matches the field in any case.
GridColumn DataGrid::column(const QString& field) { return GridColumn(this, &byName_[field.toLower()]); }

void DataGrid::clearLayout()
{
    // All settings by position and by name are dropped, along with the frozen columns.
    byPosition_.clear();
    byName_.clear();
    frozen_ = 0;
    view_->setFrozen(0);
    applyLayout();
}

void DataGrid::setFrozenColumns(int count)
{
    // A negative count freezes no columns.
    frozen_ = qMax(0, count);
    view_->setFrozen(frozen_);
    footer_->update();
}

void DataGrid::setRowSelect(bool wholeRows)
{
    view_->setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view_->syncFrozen();
}

void DataGrid::resolveSpecs()
{
    resolved_.clear();
    if (!model_)
        return;
    for (int c = 0; c < model_->fields.size(); ++c) {
        ColumnSpec s;
        // The position's settings are merged first and the name's second, so a setting by name
        // wins for the same field.
        if (auto it = byPosition_.find(c); it != byPosition_.end())
            s.mergeFrom(it->second);
        if (auto it = byName_.find(model_->fields[c].toLower()); it != byName_.end())
            s.mergeFrom(it->second);
        resolved_ << s;
    }
}

const ColumnSpec& DataGrid::spec(int column) const
{
    static const ColumnSpec none;
    // A column out of range gets the default settings.
    return column >= 0 && column < resolved_.size() ? resolved_[column] : none;
}

QString DataGrid::title(int column) const
{
    return model_ ? model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

// This is the width as laid out in the view, not as set.
int DataGrid::columnWidth(int column) const { return view_->columnWidth(column); }

bool DataGrid::isColumnVisible(int column) const { return model_ && !view_->isColumnHidden(column); }

QString DataGrid::cellText(int row, int column) const
{
    // This is the text as shown, after the display formatting.
    return model_ ? model_->data(model_->index(row, column), Qt::DisplayRole).toString() : QString();
}

void DataGrid::setDoubleClickHandler(std::function<void()> f) { doubleClick_ = std::move(f); }

void DataGrid::doubleClick()
{
    // A double click acts only when there is a current row, and its handler runs under guarded.
    if (doubleClick_ && currentRow() >= 0)
        guarded(doubleClick_);
}

QTableView* DataGrid::view() const { return view_; }

QLineEdit* DataGrid::cellEditor() const { return delegate_->openEditor(); }

}  // namespace ui
