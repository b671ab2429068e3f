/*
 * Turns the rows of one statement into values that screens can read. Field converts one stored
 * QVariant into text, an integer or a double, and a null value reads as empty or zero. ResultSet
 * holds the column names and every row in memory, with a cursor over the rows. It finds a column
 * by name without regard to case and throws DbError for a name the result lacks.
 */
#include "db/resultset.h"

#include "db/database.h"

namespace db {

QString Field::asString() const
{
    if (isNull())
        return QString();
    if (v_.typeId() == QMetaType::Double) {
        const double d = v_.toDouble();
        // A whole double under 1e15 in magnitude shows without a decimal point (12.0 gives "12");
        // any other uses 15 significant digits.
        if (d == static_cast<double>(static_cast<qint64>(d)) && qAbs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return v_.toString();
}

qint64 Field::asInteger() const
{
    if (isNull())
        return 0;
    bool ok = false;
    const qint64 i = v_.toLongLong(&ok);
    if (ok)
        return i;
    // Text that toLongLong rejects, such as " 12.7 ", is read as a double and truncated to 12;
    // unreadable text gives 0.
    const double d = v_.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : 0;
}

double Field::asFloat() const
{
    if (isNull())
        return 0.0;
    bool ok = false;
    const double d = v_.toDouble(&ok);
    if (ok)
        return d;
    const double t = v_.toString().trimmed().toDouble(&ok);
    return ok ? t : 0.0;
}

ResultSet::ResultSet(QStringList columns, QVector<QVector<QVariant>> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)), active_(true)
{
}

void ResultSet::clear()
{
    columns_.clear();
    rows_.clear();
    pos_ = 0;
    active_ = false;
}

int ResultSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ResultSet::columnOf(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("查询结果中没有字段 %1。").arg(name));
    return i;
}

Field ResultSet::field(const QString& name) const
{
    return field(columnOf(name));
}

Field ResultSet::field(int index) const
{
    // At eof or for an index out of range, returns a null Field, so reading past the last row
    // gives "" or 0.
    if (eof() || index < 0 || index >= columns_.size())
        return Field();
    return Field(rows_[pos_][index]);
}

QVariant ResultSet::value(int row, int column) const
{
    // An index out of range gives an invalid QVariant; only the name overload throws, through
    // columnOf.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return QVariant();
    return rows_[row][column];
}

QVariant ResultSet::value(int row, const QString& column) const
{
    return value(row, columnOf(column));
}

}  // namespace db
