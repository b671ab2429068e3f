#pragma once
// The grid's models: GridModel, what the view and the facade read of any result; QueryModel, list
// mode, pages of rows fetched on demand with the count and sums from SQL; TableModel, edit mode,
// the lines of a work table in memory. Included only by the grid's own files. Calls db/, base/
// (money) and the grid's display format.
#include <QAbstractTableModel>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

#include "base/money.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "ui/gridinternal.h"

namespace ui {


class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    // While a column's onEdited runs: what the cell held before the operator typed.
    QVariant editedFrom;

    virtual int rows() const = 0;
    virtual QVariant raw(int row, int column) const = 0;
    virtual void forEachRow(const std::function<void(const QVector<QVariant>&)>& f) const = 0;
    // The first row whose column holds value; -1 when there is none.
    virtual int find(int column, const QVariant& value) const
    {
        for (int r = 0; r < rows(); ++r)
            if (raw(r, column) == value)
                return r;
        return -1;
    }
    // The column's total in whole units of its footer's own decimals (money::Total); none where
    // it cannot be had (the footer left blank).
    virtual std::optional<qint64> sum(int column) const = 0;
    virtual bool writable() const { return false; }
    virtual bool readOnlyByDefault(int) const { return false; }

    QStringList fields;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : fields.size(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole: {
            const ColumnSpec& s = grid_->spec(index.column());
            return displayText(raw(index.row(), index.column()), s.format.value_or(QString()));
        }
        case Qt::EditRole:
            return raw(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const ColumnSpec& s = grid_->spec(index.column());
            if (s.align)
                return QVariant::fromValue(*s.align | Qt::AlignVCenter);
            const bool number = isFigure(raw(index.row(), index.column()), s.format.value_or(QString()));
            return QVariant::fromValue((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= fields.size())
            return {};
        const ColumnSpec& s = grid_->spec(section);
        if (role == Qt::DisplayRole)
            return s.title.value_or(fields[section]);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(s.titleAlign.value_or(Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (writable() && index.isValid() &&
            !grid_->spec(index.column()).readOnly.value_or(readOnlyByDefault(index.column())))
            f |= Qt::ItemIsEditable;
        return f;
    }

    void settingsChanged()
    {
        if (!fields.isEmpty())
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, fields.size() - 1);
        if (rows() > 0 && !fields.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(rows() - 1, fields.size() - 1));
    }

protected:
    DataGrid* grid_;
};

// List mode: pages of rows fetched on demand, the count and the sums from SQL.
class QueryModel : public GridModel {
public:
    // `first`: the statement's first page (firstPage), `sql` made clean (cleanStatement);
    // `sameRows`: its rows in any order to count and sum (empty: sql without its order).
    QueryModel(DataGrid* grid, const QString& sql, const db::Params& params, const db::ResultSet& first, const QString& sameRows)
        : GridModel(grid)
    {
        fields = first.fieldNames();
        hold(sql, params, first, sameRows);
    }

    static db::ResultSet firstPage(const QString& sql, const db::Params& params) { return fetchOf(sql, params, 0, kFirstRows); }

    // The rows of another statement with the same columns, in place: the view and its headers
    // are kept, where a new model would have them built anew.
    void reload(const QString& sql, const db::Params& params, const db::ResultSet& first, const QString& sameRows)
    {
        beginResetModel();
        pages_.clear();
        lru_.clear();
        sums_.clear();
        hold(sql, params, first, sameRows);
        endResetModel();
    }

    // Counts the rows and sums the given columns, in one statement where the sums fit 64-bit
    // units of their figures' decimals, else in one pass over the rows; false when a total
    // passes its limit, its footer then left blank.
    bool aggregate(const QList<int>& sumColumns)
    {
        std::vector<money::Total> totals;
        for (int c : sumColumns)
            totals.push_back(footerTotal(*grid_, c));
        QVector<bool> refused(sumColumns.size(), false);
        if (complete_) {
            for (const auto& row : pages_.value(0))
                add(totals, refused, sumColumns, row);
        } else {
            QString sql = QStringLiteral("select count(*)");
            for (int c : sumColumns)
                sql += QStringLiteral(", ") + money::sqlUnits(quoted(fields[c]), footerDecimals(*grid_, c));
            sql += QStringLiteral(" from (%1\n)").arg(sameRows_.isEmpty() ? withoutFinalOrderBy(sql_) : sameRows_);
            try {
                const db::ResultSet r = db::select(sql, params_);
                count_ = static_cast<int>(r.field(0).asInteger());
                for (int i = 0; i < sumColumns.size(); ++i)
                    try {
                        totals[size_t(i)].addUnits(r.field(i + 1).asInteger());
                    } catch (const money::OutOfRange&) {
                        refused[i] = true;
                    }
            } catch (const db::DbError& e) {
                if (e.message() != money::totalLimitMessage())
                    throw;
                // A sum past 64-bit units of its figures' decimals may still fit those of its
                // footer: each column is summed on its own, over every row.
                count_ = 0;
                forEachRow([&](const QVector<QVariant>& row) {
                    ++count_;
                    add(totals, refused, sumColumns, row);
                });
            }
        }
        for (int i = 0; i < sumColumns.size(); ++i)
            sums_.insert(sumColumns[i], Summed{refused[i] ? std::nullopt : std::optional<qint64>(totals[size_t(i)].units()),
                                               summedAs(sumColumns[i])});
        return !refused.contains(true);
    }

    int rows() const override { return count_; }

    QVariant raw(int row, int column) const override
    {
        if (row < 0 || row >= count_ || column < 0 || column >= fields.size())
            return {};
        const int page = row / kPageRows;
        auto it = pages_.find(page);
        if (page == 0 && firstOnly_ && row >= kFirstRows) {
            pages_.remove(0);
            lru_.removeOne(0);
            it = pages_.end();
        }
        if (it == pages_.end()) {
            db::ResultSet r;
            try {
                r = fetch(page);
            } catch (const db::DbError&) {
                return {};  // the data changed under the grid; the next reopen shows it
            }
            if (pages_.size() >= kCachedPages)
                pages_.remove(lru_.takeFirst());
            it = pages_.insert(page, r.rows());
            firstOnly_ = firstOnly_ && page != 0;
        } else {
            lru_.removeOne(page);
        }
        lru_ << page;
        const int at = row % kPageRows;
        return at < it->size() ? (*it)[at].value(column) : QVariant();
    }

    std::optional<qint64> sum(int column) const override
    {
        // A sum made before the column's format or footer changed is in units of other decimals.
        const auto current = [this](int c) {
            const auto it = sums_.constFind(c);
            return it != sums_.cend() && it->decimals == summedAs(c);
        };
        if (!current(column)) {
            QList<int> wanted;
            for (int c = 0; c < fields.size(); ++c)
                if (grid_->spec(c).footer && grid_->spec(c).footer->kind == Footer::Sum && !current(c))
                    wanted << c;
            if (!wanted.contains(column))
                wanted << column;
            bool summed = false;
            try {
                summed = const_cast<QueryModel*>(this)->aggregate(wanted);
            } catch (const db::DbError&) {
                // Reported once; the footer stays blank until the grid is summed again.
                for (int c : wanted)
                    const_cast<QueryModel*>(this)->sums_.insert(c, Summed{std::nullopt, summedAs(c)});
                throw;
            }
            if (!summed)
                throw money::totalOutOfRange();
        }
        return sums_.value(column).units;
    }

    void forEachRow(const std::function<void(const QVector<QVariant>&)>& f) const override
    {
        QVector<QVariant> row;
        scan([&](const QSqlQuery& q) {
            if (row.isEmpty())
                row.resize(q.record().count());
            for (int i = 0; i < row.size(); ++i)
                row[i] = q.value(i);
            f(row);
            return true;
        });
    }

    // One pass over the result, in the order the pages read it: a million rows take a tenth of
    // a second, where reading each row whole took two. The row found is the one shown; should a
    // pass over the one column have walked the rows another way, the pass over every column decides.
    int find(int column, const QVariant& value) const override
    {
        const int row = db::position(sql_, params_, fields[column], value);
        if (row < 0 || raw(row, column) == value)
            return row;
        return db::position(sql_, params_, fields[column], value, db::Read::EveryColumn);
    }

    int pagesHeld() const { return pages_.size(); }

private:
    // Runs the statement and hands each row over in order until f answers false.
    void scan(const std::function<bool(const QSqlQuery&)>& f) const
    {
        QSqlQuery q = db::query(sql_, params_);
        while (q.next())
            if (!f(q))
                return;
        if (q.lastError().isValid())
            throw db::DbError(q.lastError().databaseText());
    }

    static db::ResultSet fetchOf(const QString& sql, db::Params params, int page, int rows = kPageRows)
    {
        params << rows << page * kPageRows;
        return db::select(QStringLiteral("select * from (%1\n) limit ? offset ?").arg(sql), params);
    }

    db::ResultSet fetch(int page) const { return fetchOf(sql_, params_, page); }

    void hold(const QString& sql, const db::Params& params, const db::ResultSet& first, const QString& sameRows)
    {
        sql_ = sql;
        params_ = params;
        sameRows_ = cleanStatement(sameRows);
        pages_.insert(0, first.rows());
        lru_ << 0;
        complete_ = first.recordCount() < kFirstRows;
        firstOnly_ = !complete_;
        count_ = first.recordCount();
    }

    // Adds a row's figures to the columns' totals; a column whose total passes its limit is
    // refused and adds no more.
    static void add(std::vector<money::Total>& totals, QVector<bool>& refused, const QList<int>& columns,
                    const QVector<QVariant>& row)
    {
        for (int i = 0; i < columns.size(); ++i)
            if (!refused[i])
                try {
                    totals[size_t(i)].add(row.value(columns[i]));
                } catch (const money::OutOfRange&) {
                    refused[i] = true;
                }
    }

    int summedAs(int column) const { return ui::summedAs(*grid_, column); }

    QString sql_, sameRows_;
    db::Params params_;
    int count_ = 0;
    bool complete_ = false;
    mutable bool firstOnly_ = false;  // page 0 holds the first kFirstRows rows alone
    struct Summed {
        std::optional<qint64> units;
        int decimals = 0;  // the decimals the sum was made in and had in (summedAs)
    };
    QHash<int, Summed> sums_;
    mutable QHash<int, QVector<QVector<QVariant>>> pages_;
    mutable QList<int> lru_;
};

// Edit mode: every line of a work table in memory; the line being edited holds its changes
// apart until it is written.
class TableModel : public GridModel {
public:
    TableModel(DataGrid* grid, const QString& table, const QString& orderBy, const QString& where, const db::Params& params)
        : GridModel(grid), table_(db::checkIdentifier(table))
    {
        const db::ResultSet info = db::select(QStringLiteral("pragma table_info(%1)").arg(quoted(table_)));
        if (info.isEmpty())
            throw db::DbError(QStringLiteral("no such table: %1").arg(table_));
        for (const auto& r : info.rows()) {
            fields << r[info.fieldIndex("name")].toString();
            numeric_ << declaredNumeric(r[info.fieldIndex("type")].toString());
            key_ << (r[info.fieldIndex("pk")].toInt() > 0);
        }
        const QString order = orderBy.isEmpty() || !fields.contains(orderBy, Qt::CaseInsensitive)
                                  ? QStringLiteral("rowid")
                                  : quoted(db::checkIdentifier(orderBy));
        const db::ResultSet rs = db::select(
            QStringLiteral("select rowid as \"__rowid__\", * from %1%2 order by %3").arg(quoted(table_), where, order), params);
        for (const auto& r : rs.rows()) {
            ids_ << r[0].toLongLong();
            lines_ << r.mid(1);
        }
    }

    int rows() const override { return lines_.size(); }
    bool writable() const override { return true; }
    // The autonumber key is the database's, not the operator's.
    bool readOnlyByDefault(int column) const override { return key_.value(column); }
    bool isNumericField(int column) const { return numeric_.value(column); }

    QVariant raw(int row, int column) const override
    {
        if (row < 0 || row >= lines_.size())
            return {};
        return (row == editRow_ ? pending_ : lines_[row]).value(column);
    }

    // A total past its limit leaves the footer blank and is said once for the lines as they are
    // stored, not at every repaint; one that only the line being typed takes past it (which its
    // post check refuses) is unsaid: the line speaks for itself when it is written.
    std::optional<qint64> sum(int column) const override
    {
        const std::optional<qint64> units = sumOf(column, true);
        const int key = summedAs(*grid_, column);
        if (units || said_.value(column, -1) == key || (editRow_ >= 0 && sumOf(column, false)))
            return units;
        said_.insert(column, key);
        throw money::totalOutOfRange();
    }

    void forEachRow(const std::function<void(const QVector<QVariant>&)>& f) const override
    {
        for (int r = 0; r < lines_.size(); ++r)
            f(r == editRow_ ? pending_ : lines_[r]);
    }

    // The lines' total, the line being typed as it stands or as it is stored; none past its limit.
    std::optional<qint64> sumOf(int column, bool typed) const
    {
        money::Total total = footerTotal(*grid_, column);
        try {
            for (int r = 0; r < lines_.size(); ++r)
                total.add((typed && r == editRow_ ? pending_ : lines_[r]).value(column));
        } catch (const money::OutOfRange&) {
            return std::nullopt;
        }
        return total.units();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        QVariant v = value;
        if (numeric_.value(index.column()) && value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.isEmpty()) {
                v = QVariant();
            } else {
                const std::optional<double> d = money::readNumber(t);
                if (!d)
                    return false;
                // A figure typed is held where it is typed to the decimals its column shows (the
                // settings' for a document's quantity, price and amount): stored as shown.
                const ColumnSpec& s = grid_->spec(index.column());
                v = s.format && !s.format->isEmpty() ? *money::readHeld(t, maskDecimals(*s.format)) : *d;
            }
        }
        const QVariant before = raw(index.row(), index.column());
        if (before == v && before.isNull() == v.isNull())
            return true;
        if (!setRaw(index.row(), index.column(), v))
            return false;
        if (const auto f = grid_->spec(index.column()).onEdited) {
            editedFrom = before;
            f();
            editedFrom = QVariant();
        }
        return true;
    }

    int editRow() const { return editRow_; }
    QVariant written(int row, int column) const
    {
        return row >= 0 && row < lines_.size() ? lines_[row].value(column) : QVariant();
    }

    // Puts the line into the edit state (the line being edited before is written first). False
    // (nothing changed) when that line was refused: it keeps the edit state and the cursor.
    bool setRaw(int row, int column, const QVariant& v)
    {
        if (row < 0 || row >= lines_.size() || column < 0 || column >= fields.size())
            return false;
        if (editRow_ != row) {
            if (editRow_ >= 0 && !grid_->writeLine())
                return false;
            editRow_ = row;
            pending_ = lines_[row];
        }
        pending_[column] = v;
        Q_EMIT dataChanged(index(row, 0), index(row, fields.size() - 1));
        return true;
    }

    void post()
    {
        if (editRow_ < 0)
            return;
        const int row = editRow_;
        QStringList sets;
        db::Params params;
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant& now = pending_[c];
            const QVariant& was = lines_[row][c];
            if (now != was || now.isNull() != was.isNull()) {
                sets << quoted(fields[c]) + QStringLiteral("=?");
                params << now;
            }
        }
        if (!sets.isEmpty()) {
            params << ids_[row];
            try {
                db::exec(QStringLiteral("update %1 set %2 where rowid=?").arg(quoted(table_), sets.join(',')), params);
            } catch (...) {
                cancel();  // the line shows again what is stored
                throw;
            }
        }
        lines_[row] = pending_;
        editRow_ = -1;
        pending_.clear();
        said_.clear();
    }

    // Writes a value into a line as it stands: the line being edited takes it unwritten, any
    // other at once, with no post check.
    void writeValue(int row, int column, const QVariant& v)
    {
        if (row < 0 || row >= lines_.size() || column < 0 || column >= fields.size())
            return;
        if (row == editRow_) {
            pending_[column] = v;
        } else {
            const QVariant& was = lines_[row][column];
            if (v == was && v.isNull() == was.isNull())
                return;
            db::exec(QStringLiteral("update %1 set %2=? where rowid=?").arg(quoted(table_), quoted(fields[column])),
                     {v, ids_[row]});
            lines_[row][column] = v;
            said_.clear();
        }
        Q_EMIT dataChanged(index(row, column), index(row, column));
    }

    void cancel()
    {
        if (editRow_ < 0)
            return;
        const int row = editRow_;
        editRow_ = -1;
        pending_.clear();
        Q_EMIT dataChanged(index(row, 0), index(row, fields.size() - 1));
    }

    int append(const QVariantMap& values)
    {
        QStringList cols, marks;
        db::Params params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            const int c = indexOf(it.key());
            if (c < 0)
                continue;
            cols << quoted(fields[c]);
            marks << QStringLiteral("?");
            params << it.value();
        }
        db::Transaction t;
        if (cols.isEmpty())
            db::exec(QStringLiteral("insert into %1 default values").arg(quoted(table_)));
        else
            db::exec(QStringLiteral("insert into %1(%2) values(%3)").arg(quoted(table_), cols.join(','), marks.join(',')),
                     params);
        const qint64 id = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
        const db::ResultSet r = db::select(QStringLiteral("select * from %1 where rowid=?").arg(quoted(table_)), {id});
        t.commit();
        const int row = lines_.size();
        beginInsertRows({}, row, row);
        ids_ << id;
        lines_ << r.rows().value(0, QVector<QVariant>(fields.size()));
        said_.clear();
        endInsertRows();
        return row;
    }

    void remove(int row)
    {
        if (row < 0 || row >= lines_.size())
            return;
        if (editRow_ == row)
            cancel();
        db::exec(QStringLiteral("delete from %1 where rowid=?").arg(quoted(table_)), {ids_[row]});
        beginRemoveRows({}, row, row);
        ids_.remove(row);
        lines_.remove(row);
        said_.clear();
        if (editRow_ > row)
            --editRow_;
        endRemoveRows();
    }

    int indexOf(const QString& field) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

private:
    QString table_;
    QVector<bool> numeric_;
    QVector<bool> key_;
    QVector<qint64> ids_;
    QVector<QVector<QVariant>> lines_;
    int editRow_ = -1;
    QVector<QVariant> pending_;
    // The columns whose total past its limit was said for the stored lines, with the decimals
    // it was summed in (summedAs).
    mutable QHash<int, int> said_;
};

}  // namespace ui
