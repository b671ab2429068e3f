#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The chart of accounts of the chosen set (the table named by tab_kemuku). An account's parent
// is the account whose code is its ID_S; a first-level account has ID_S 1. A leaf (detail)
// account is the parent of none. Walks up the parents stop at a code that finds no row and at
// a code met before (a chart whose chain of parents does not end).
namespace ledger {

// The five classes, in the order of the chart's tabs.
const QStringList& accountClasses();
// The side a balance of the class stands on: "借" for 资产类 and 成本类, "贷" for 负债类 and
// 权益类; empty for 损益类 (income and expense stand on either) and any other text.
QString normalSide(const QString& cls);

struct Account {
    QString code;    // ID_T
    QString name;
    QString parent;  // ID_S as decimal text
    QString type;    // class
    QString format;  // zhgs: "三栏式" or "数量金额"
    QString builtIn; // ys: "Y" for a built-in account
};

std::optional<Account> findAccount(const QString& code);
// The code a text names by its leading run of digits, after the blanks before it, reading
// full-width digits as digits ("1513房屋", "1513 房屋", "１５１３" give 1513); empty when the
// text does not begin with a digit. Cards and account boxes name accounts this way.
QString leadingCode(const QString& text);
// The code an account text names by digits: its leading code when that is the whole text or the
// code of an account ("1001现金"); otherwise a code in brackets at its end ("设备丙[1523]",
// "设备丙［１５２３］", "设备丙【1523】"); empty when it names none, and a text that begins with
// digits of no account is a name ("2号厂房").
QString codeNamedBy(const QString& text);
// The codes of the accounts an account text names (an account box, a card's account, a picker's
// search text): the account of the code it names (codeNamedBy); for a text naming no code,
// every account whose name it is (as names compare, text::sameName). The name gate's reading of
// a box that shows codes (ui::codesNamedBy): the detail ledger, the voucher lines, the pickers and
// the chart's delete read them so.
QStringList accountsNamedBy(const QString& text);
// 0 for a code of no account; 1 for a first-level account.
int levelOf(const QString& code);
bool hasChildren(const QString& code);
// The names from the first level down to the account, joined by "-"; empty for no account.
QString ancestorNames(const QString& code);
// code + "[" + ancestorNames + "]" (the account text of a voucher line).
QString accountText(const QString& code);
// The account a stored voucher line shows, as SQL over its row `row` (an alias): accountText
// of its code under the chart's names of now, the text it stored for a code the chart no longer
// holds; through the join shownAccountJoin gives the statement after the row's table.
QString shownAccount(const QString& row);
QString shownAccountJoin(const QString& row);

// One node of a class's tree: an account and its children in code order.
struct TreeNode {
    QString code;
    QString name;
    std::vector<TreeNode> children;
};
// The accounts of a class under the root, read with one statement.
std::vector<TreeNode> classTree(const QString& type);

// The code after the highest (as a number) of the accounts of a class under a parent; empty
// when there is none.
QString nextCodeUnder(qint64 parent, const QString& type);

// What "增加下级科目" proposes under an account of a level (0: the root, whose new accounts
// are first-level accounts of the class). refusal is set when the set's level count allows no
// level below.
struct ChildProposal {
    QString code;
    QString refusal;
};
ChildProposal childProposal(const QString& code, int level, const QString& type);

// Adds an account; returns the refusal (empty when added): empty code or name, a code that is
// not digits, a code that does not begin with its parent's or has not the digits of its level in
// the chosen set (a first-level account those of the first), a code in use.
QString addAccount(const Account& account);
// Changes name and format; the class of a stored account never changes.
QString updateAccount(const QString& code, const QString& name, const QString& format);
// Whether the set's vouchers, opening balances, bank accounts, bank journal or fixed-asset cards
// name the account.
bool accountInUse(const QString& code);
// Whether the set's vouchers or openings (one with an amount) book the account itself.
bool hasOwnAmounts(const QString& code);
// The question asked before an account goes under `parent` ("1": the root) when the parent has
// vouchers or an opening of its own, which stay on it; empty when it has none.
QString subAccountQuestion(const QString& parent);
// Deletes a leaf that none of these uses.
QString deleteAccount(const QString& code);

// Rebuilds the shared table nofuleikemuku: the leaf accounts of the chart.
void rebuildLeafTable();

// The condition of the account pickers' search: a text of digits only (full-width ones too)
// lists the codes that begin with it, a text that names a code otherwise (codeNamedBy: "1001现金",
// "设备丙[1523]") that code, any other text the names that contain it; empty lists all. Appended
// to a select on a chart table (or on another table whose code column is named); binds its value
// into params.
QString searchCondition(const QString& typed, QVariantList& params, const QString& codeColumn = QStringLiteral("ID_T"));

}  // namespace ledger
