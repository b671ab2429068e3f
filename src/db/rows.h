#pragma once
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

struct sqlite3_stmt;

// Reading and writing many rows at once.
namespace db {

// A statement writing up to capacity() rows to a table at a time: the caller binds the values
// of n rows on statement(n) through SQLite's own calls, at index(row, value), then run(n) writes
// them, in their order. A statement of a few dozen rows costs a third less than a statement per
// row; a full one (n = capacity()) is a plain list of rows, a shorter one takes the first n of
// such a list. table: a name of the program's own, "temp." before a connection's
// own table; values: for each column the SQL of its value, in which ?N stands for the row's
// N-th bound value (none given: one value a column, in order). The statement is compiled once
// on the connection when first needed and kept for the next writer of the same shape. A value
// bound without a copy must live until the run that writes it.
class RowWriter {
public:
    RowWriter(const QString& table, const QStringList& columns, const QStringList& values = {});
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;
    // The statement writing n rows (1 to capacity()); throws DbError for another n or once the
    // writer failed.
    sqlite3_stmt* statement(int n);
    int capacity() const { return capacity_; }
    int width() const { return width_; }  // values bound a row
    int index(int row, int value) const { return row * width_ + value + 1; }  // value from 0
    // Writes the n rows bound on statement(n) (n from 1 to capacity()); throws DbError, after
    // which the writer writes no more.
    void run(int n);
private:
    QString sql_[2];  // a full batch, a shorter one
    sqlite3_stmt* st_[2] = {nullptr, nullptr};
    int width_ = 0, capacity_ = 0;
    bool failed_ = false;
};

// Inserts rows into table in their order, each row's values in the order of columns, through a
// RowWriter, every value bound. Returns how many rows went in; a row with too
// few or too many values writes nothing. Call it inside a Transaction: each statement is
// otherwise a transaction of its own.
int insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows);

// A statement run through SQLite's own calls, for a read or a write of hundreds of thousands of
// rows where a QVariant per value would cost more than the statement: a read takes each value
// of the row at hand from statement() with sqlite3_column_*, a write binds each row's values on
// statement() and runs it. Failures (an interrupted read among them) throw DbError.
class Stepper {
public:
    explicit Stepper(const QString& sql, const QVariantList& params = {});
    ~Stepper();
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;
    Stepper(Stepper&&) noexcept;
    // Steps to the next row; false at the end of the rows.
    bool next();
    // Runs the statement with the values bound now, then keeps it for the next row's values.
    void run();
    sqlite3_stmt* statement() const { return st_; }
    // The value of a column of the row at hand as text (UTF-8; Null as a null QString).
    QString text(int column) const;
private:
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace db
