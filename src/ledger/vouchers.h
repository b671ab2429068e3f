#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// Vouchers of the chosen set (the table named by tab_pingzhenku), without widgets. A voucher is
// its month ("yyyy-MM"), word and number; numbers start at 1 per month and word. While a voucher
// is entered it lives in the operator's work table "pingzhenlrku_" + staff number, one row per
// page of five lines. Amounts are whole cents here; the tables hold cents / 100.
namespace ledger::vouchers {

inline constexpr int kLinesPerPage = 5;

struct Line {
    QString zhaiyao, kemu, kemudm, yhdjhao, goods_bianma, guige, jgstate;
    double danjia = 0, shuliang = 0;
    qint64 jiefang = 0, daifang = 0;  // cents
    bool isEmpty() const;
    bool operator==(const Line&) const = default;
};
using Page = std::array<Line, kLinesPerPage>;

struct Key {
    QString month;  // "yyyy-MM"
    QString word;
    qint64 number = 0;
    bool operator==(const Key&) const = default;
};

// --- amounts as the cells show them ---
// A cell's amount in cents: empty text is 0; more than two decimals, more than 13 integer digits
// or no number at all give nothing.
std::optional<qint64> parseAmount(const QString& text);
// The shortest decimal form of the cents ("40", "7.5", "-0.3").
QString numberText(qint64 cents);
// An amount with its two decimals ("500.50", "-40.00", "0.00"): the cells and the totals.
QString amountText(qint64 cents);
// What an amount cell shows: empty for 0, else the amount with its two decimals.
QString cellText(qint64 cents);
// The amount in Chinese capitals ("壹仟零伍元叁角"; 0 gives "零元整"); the sign is not written.
QString capitals(qint64 cents);
// F7: what the current amount cell gets so that the voucher balances, given the totals over all
// pages (the cell's own amount included) and the cell's amount; nothing when already balanced.
std::optional<qint64> balancing(bool creditCell, qint64 debitTotal, qint64 creditTotal, qint64 cellAmount);
// The summary builder's amount: quantity × price, exact in decimal, halves to the even cent.
// Nothing when either is not a number or the product is too large.
std::optional<qint64> builderAmount(const QString& quantity, const QString& price);

// --- the work table of the operator logged in ---
QString workTable();
QString insertTable();
// Empties the work table (made from its template when absent) and gives it one empty page.
void startWork();
int pageCount();
Page page(int pagehao);
void storePage(int pagehao, const Page& lines);
// Every line of every page, in page order, empty lines included.
std::vector<Line> workLines();
// Rewrites the work table with the lines, five per page (at least one page).
void writeWork(const std::vector<Line>& lines, qint64 number = 0, int danjucount = 0);
struct Totals {
    qint64 debit = 0, credit = 0;
};
Totals workTotals();

// Inserts an empty line before line `row` of page `pagehao`: the lines are numbered 10, 20, ...
// in the insertion table, the empty line gets the number just below the current line's.
void insertEmptyLine(int pagehao, int row, const QString& pzdate, qint64 number);

// --- stored vouchers ---
qint64 nextNumber(const QString& month, const QString& word);
qint64 lastNumber(const QString& month, const QString& word);  // 0 for none

struct Header {
    Key key;
    QString pzdate;  // "yyyy-MM-dd"
    int danjucount = 0;
    QString zhidanren;
    qint64 zhidan_gonghao = 0;
};
// Copies the voucher's lines into the work table (five per page, at least one page) and returns
// its header; nothing (and an empty work table) when there is no such voucher.
std::optional<Header> load(const Key& key);
// Whether the voucher is stored; the work table stays as it is.
bool exists(const Key& key);
// The same by its exact date (the list's row).
std::optional<Header> loadByDate(const QString& pzdate, qint64 number, const QString& word);

struct SaveRequest {
    QString numberText;      // the number field (new vouchers take the next number all the same)
    QString word;
    QString attachments;     // the attachment count as typed
    int year = 0, month = 0;
    QString day;             // the day field as typed
    std::optional<Key> loaded;  // edit mode: the key the voucher was loaded under
};
struct SaveResult {
    QString refusal;  // empty when stored
    Key stored;
    int lines = 0;
};
// Saves the work table's voucher in one transaction, the number drawn inside it: the checks
// (number, word, attachments, date, balance, accounts) first. Every line that shows an account
// or carries an amount must book the code it was picked with: the code its text begins with,
// an account of the chart ("科目内容不能为空。" otherwise) and a leaf ("只能选择末级科目。").
// In edit mode only the maker may replace the voucher, whose old lines go and which keeps its
// number unless it moves to another month or word, where it takes the next number there.
SaveResult save(const SaveRequest& request);

// Deletes the voucher in one transaction; the refusal, or empty when deleted.
QString remove(const Key& key);
// The refusal for the operator logged in to change the stored voucher (empty: allowed or absent).
QString ownerRefusal(const Key& key, bool deleting);

}  // namespace ledger::vouchers
