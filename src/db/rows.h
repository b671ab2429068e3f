#pragma once
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>

struct sqlite3_stmt;

// Reading and writing many rows at once.
namespace db {

// Inserts rows into table in their order, each row's values in the order of columns: a few
// dozen rows to a statement, every value bound. Returns how many rows went in; a row with too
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
