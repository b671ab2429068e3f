#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "db/database.h"

// Receivables and payables of every party, held in no table of their own: derived on demand
// from the purchase receipts and returns, the payments to suppliers, the sales invoices and
// returns, the receipts from customers, the journal rows that name a party and the openings.
// No widgets: the screens, the year-end and the benchmarks call these.
namespace receivables {

// ---- Openings (jxcgocomeqichuku): one per party code.

inline const QString kSupplier = QStringLiteral("供应商");
inline const QString kCustomer = QStringLiteral("客户");

struct Opening {
    QString kemudm;     // the party's code, digits only
    QString name;
    QString type;       // "供应商" or "客户"
    bool debit = true;  // "借" (receivable) or "贷" (payable)
    double amount = 0;  // never negative: the side carries the sign
    // The amount as stored (money::figure: past 15 digits its decimal text), on its side, as
    // load() reads it.
    QVariant stored;
    // Set by a dialog saved with the amount it showed unchanged (ui::unchangedFigure): save()
    // then stores `stored` as it is, every digit of it and past the amount limit too, amount aside.
    bool keepStored = false;
};

// The kind of the party card that holds a code: "客户" or "供应商" (parties share one code space,
// so a customer may hold any code); `otherwise` when no customer or supplier card holds it, or
// both do (a file of an earlier build).
QString kindOfCode(const QString& code, const QString& otherwise);
// The same as SQL over the expressions `code` and `otherwise`.
QString kindOfCodeSql(const QString& code, const QString& otherwise);
// As SQL over the expression `code` (a party code): the kind of the movements up to `until` that
// name it, where they are of one side (receipts and payments: "供应商"; invoices and receipts of
// money: "客户"); Null where none or both sides name it.
QString kindOfMovementsSql(const QString& code, const QDate& until);

// Adds an opening, or changes the one stored under `original` (its code may change). Returns
// the refusal, empty when stored: the checks in order "单位类型不能为空。", "往来单位不能为空。",
// "单位编码不能为空。" (also for a code that is not all digits), "期初余额不能为空。" (also for a
// negative amount or one that is not a number: NaN), the amount limit (of a typed amount), and
// "该单位期初数据已存在。" when another opening holds the code.
QString save(const Opening& o, const QString& original = QString());
void remove(const QString& kemudm);
Opening load(const QString& kemudm);

// The opening date (jxcqichudateku), shown by the opening dialog and used by no computation;
// invalid when none is set.
QDate openingDate();
void setOpeningDate(const QDate& day);

// ---- The derivation.

enum class Mode { Summary, Detail };

// What a screen shows after a derivation and what its print reads: statements with their
// values bound, over the result tables.
struct View {
    Mode mode = Mode::Summary;
    QString display;  // with the sort clause
    QString print;    // the same rows, every column, in the same order
    db::Params params;
};

// " order by ..." of a sort key: "日期", "类型", "名称"; anything else (empty included) sorts
// by the balance, as amounts compare (a balance kept as its decimal text too).
QString orderClause(const QString& sort);

// Rebuilds both result tables in one transaction:
//  - jxcysyfmingxibiao: the movements dated from start to end (the only ones a screen or a
//    print reads) and every opening, undated; one insert over a union of the sources;
// Both show each party under its card's name of now (a stored name only for a code no card holds).
//  - jxcysyftotalbiao: one row per party code (parties without a code are left out) holding
//    the movements up to end whatever start is, and the openings: the debit and credit
//    totals, the balance rounded to cents and its side ("应收" above 0, "应付" below, "平" at
//    0) with the amount never negative, and the latest movement date (empty for an opening
//    alone).
// Amounts of 0 are stored as NULL in both, so that grids and prints show them blank.
// An end in a closed year gives the balances that year's archives and the openings it started
// with give (documents::Stretch), as they were before its carry-over; one whose openings were not
// kept is refused (documents::openingsOf), changing nothing. The movements are read in every year
// the days cross.
void derive(const QDate& start, const QDate& end);

// The parties a screen chose: a condition on a row's dw_bianma and dw_name with its values (the
// party box's ui::NameCode::condition); an empty condition chooses every party.
struct Parties {
    QString condition;
    db::Params params;
};

// The rows a screen shows in that mode: the balances, or the movements from start to end; in
// both, of the parties chosen.
View view(Mode mode, const QDate& start, const QDate& end, const Parties& parties, const QString& sort);

// derive() and view(): what the screen's query and the year-end run.
View find(const QDate& start, const QDate& end, const Parties& parties, const QString& sort, Mode mode);

}  // namespace receivables
