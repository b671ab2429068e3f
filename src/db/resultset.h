#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

// One value of a result row, read the way the screens expect: NULL values
// read as "" or 0, numbers that are whole show without a decimal point.
class Field {
public:
    Field() = default;
    explicit Field(QVariant v) : v_(std::move(v)) {}
    QString asString() const;
    QString trimmed() const { return asString().trimmed(); }
    qint64 asInteger() const;
    double asFloat() const;
    bool isNull() const { return !v_.isValid() || v_.isNull(); }
    const QVariant& variant() const { return v_; }
private:
    QVariant v_;
};

// The rows of one statement, held in memory with a cursor: eof(), next(), field by name.
class ResultSet {
public:
    ResultSet() = default;
    ResultSet(QStringList columns, QVector<QVector<QVariant>> rows);

    bool isActive() const { return active_; }
    void clear();

    int recordCount() const { return rows_.size(); }
    int fieldCount() const { return columns_.size(); }
    const QStringList& fieldNames() const { return columns_; }
    int fieldIndex(const QString& name) const;  // case-insensitive; -1 when absent

    bool eof() const { return pos_ >= rows_.size(); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int position() const { return pos_; }
    void first() { pos_ = 0; }
    void next() { if (pos_ < rows_.size()) ++pos_; }
    void moveTo(int row) { pos_ = row; }

    // Values of the current row; at eof every value reads as empty. A name the result does
    // not have is an error (DbError), never an empty value.
    Field field(const QString& name) const;
    Field field(int index) const;
    Field operator[](const QString& name) const { return field(name); }

    // Direct access for callers that walk rows themselves. A result that is about to go (the
    // value of db::select walked in a range-for) hands its rows over, so they outlive it.
    const QVector<QVector<QVariant>>& rows() const& { return rows_; }
    QVector<QVector<QVariant>> rows() && { return std::move(rows_); }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;  // throws for an unknown column

private:
    int columnOf(const QString& name) const;  // throws DbError when absent
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
    int pos_ = 0;
    bool active_ = false;
};

}  // namespace db
