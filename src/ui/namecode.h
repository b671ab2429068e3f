#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// What a name box names: goods, a party, a warehouse, ... Each kind is one or more catalogues
// (master tables) of codes and names; the parties (customers, suppliers, others) share one code
// space, so a party code names one party of one kind.
enum class NameKind {
    Goods,        // goodsku
    Supplier,     // gongyingshangku
    Customer,     // kehuku
    Party,        // customers, suppliers and other parties together
    Warehouse,    // cangkunameku
    Department,   // bumennameku
    Category,     // goodstypeku: goods categories
    Staff,        // login: operators and salesmen, by staff number
    CashAccount,  // jxczhanghuku: the trade side's cash and bank accounts
    BankAccount,  // zhanghuku: the chosen account set's cash and bank accounts
    Account,      // kemuku: the ledger's chart of accounts
    Region,       // shengku
};

// One master table of a kind.
struct Catalogue {
    const QString* table;  // a tab_* global (or a fixed name), read at each use
    QString code, name;    // its code and name columns
    bool numeric = false;  // codes are integers (party codes, staff numbers, account numbers)
    QString parent;        // a tree's column naming an entry's parent code ("" when flat)
    QString detail;        // a column shown beside the name in the open list (an account's number)
};

// The catalogues of a kind, the first one first.
const QVector<Catalogue>& cataloguesOf(NameKind kind);
// What an entry of the kind is called in messages ("供应商").
QString nounOf(NameKind kind);
// The refusal of a name no entry of the kind bears ("客户名称不在客户目录中,\n请进入客户管理模块添加记录。").
QString unknownNameMessage(NameKind kind);

// Reads the code a text names by itself ("1002001 工行", "工行[1002001]"); "" when it names none.
using CodeReader = std::function<QString(const QString&)>;
// A box's narrowing of a catalogue as conditions on its rows (namecode.cpp).
using Narrowing = std::function<QString(const Catalogue&, QVariantList&)>;

// The codes of the entries of the kind a text names: the entry of the code `codeIn` reads in it
// (none when no entry holds that code); for a text naming no code, every entry whose whole name
// it is. The reading of a typed text of every box, for a text met outside a box.
QStringList codesNamedBy(NameKind kind, const QString& text, const CodeReader& codeIn = {});

// How a text typed into the box chooses entries.
enum class Typed {
    One,         // a field of a record: a whole name of one entry chooses it; of several, none
    Named,       // a query filter: every entry bearing the whole name typed
    Containing,  // a query filter: every entry whose name contains the text typed
};

// The one gate of every box that names an entry of a catalogue by its code. The box is an
// editable combo box (its list) or a line edit (a picker beside it); the code sits in a hidden
// label or line edit, or nowhere (code() answers).
//
// - The list holds every entry of the kind under its own code, with the name it bears now; a
//   name two entries bear shows their codes beside it in the open list.
// - An entry picked from the list, or through a picker (pick), is that entry: its code holds
//   while the box shows its name. A picker's entry of another kind is refused where it is picked.
// - A row loaded (load) keeps its stored code until the user chooses again, showing the name
//   its entry bears now (the stored name for a code the catalogue no longer has).
// - A text typed chooses by `Typed`: a whole name of one entry that entry; of several, none
//   (Enter in the box and the save refuse with severalMessage()); of none, none (the screen's
//   own refusal). Query filters choose every entry bearing the name, or containing the text.
// - The combo box's own inline completion, its Enter and its end of editing never choose.
// - What a choice sets off on the screen (lines that follow a warehouse) waits for settled().
//
// Each box registers itself (registered()): its screen is its top-level window.
class NameCode : public QObject {
    Q_OBJECT
public:
    enum class State {
        Empty,      // nothing typed
        Chosen,     // one entry: picked, loaded, or the one entry of the whole name typed
        Several,    // (Typed::One) the whole name typed is borne by several entries
        Unknown,    // (Typed::One) no entry bears the name typed
        OtherKind,  // a loaded code that is now an entry of another kind (a party of another kind)
    };

    NameCode(QComboBox* box, QWidget* code, NameKind kind, Typed typed = Typed::One);
    NameCode(QLineEdit* box, QWidget* code, NameKind kind, Typed typed = Typed::One);
    ~NameCode() override;

    // The boxes built on a kind, in the order they were made (boxes alive now).
    static QList<NameCode*> registered();
    // The gate of a box (the combo box or line edit, or its line edit); nullptr when it has none.
    static NameCode* of(const QObject* box);
    // The refusal of a whole name that several entries bear.
    static QString severalMessage();
    // The refusal of a picker's choice of another kind ("所选条目不是供应商。").
    QString otherKindMessage() const;

    NameKind kind() const { return kind_; }
    Typed typed() const { return typed_; }
    // Another kind for the same box (a screen whose box names suppliers or customers by a
    // choice elsewhere): what it chose stays only when it is of the new kind too.
    void setKind(NameKind kind);
    // Narrows the catalogue to rows whose column holds one of the values (goods of some kinds).
    void narrowTo(const QString& column, const QStringList& values);
    QString narrowColumn() const { return narrowColumn_; }
    QStringList narrowValues() const { return narrowValues_; }
    // Narrows a tree's catalogue to its leaves (entries with none under them), and to the codes
    // beginning with `under` when given.
    void narrowToLeaves(const QString& under = QString());
    bool leavesOnly() const { return leaves_; }
    // Narrows the catalogue to the codes beginning with `prefix` (the cash accounts, 1001...).
    void narrowToCodes(const QString& prefix);
    QString codesUnder() const { return under_; }
    // Goods boxes beside 型号 and 规格 boxes: a whole name typed chooses, of the
    // entries bearing it, those whose 型号 and 规格 contain those boxes' texts.
    void narrowBy(QComboBox* model, QComboBox* spec);
    // A name typed that no entry bears is taken as typed, without a code (outside parties of a
    // bill); a name of several entries is still refused.
    void allowUnlisted() { unlisted_ = true; }
    bool allowsUnlisted() const { return unlisted_; }
    // The box shows each entry as its code and name ("1002001 工行"), in its list and once
    // chosen; a text typed names the entry of the code `codeIn` reads in it, else (a text naming
    // no code) the entries bearing it as a whole name.
    void showCodes(const CodeReader& codeIn);
    bool showsCodes() const { return bool(codeIn_); }

    // The list again: every entry of the kind (those whose name contains `containing`, when given).
    // The entry chosen stays chosen, under the name it bears now, unless a narrowing changed
    // since leaves it out; its text is then looked up again, as if typed.
    void refill(const QString& containing = QString());
    // A choice made through a picker: the entry of that code, the box showing `shown` when given
    // (a picker that writes more than the name), else its name of now. An entry of another kind,
    // or one the box's narrowing leaves out, is refused, leaving the box as it was; false then.
    bool pick(const QString& code, const QString& shown = QString());
    // A stored row's entry: its code stands until the user chooses again; the box shows the name
    // the entry bears now, or the stored name when the catalogue no longer holds the code. A row that stored
    // no code loads the one entry bearing its stored name as that entry's code, else takes the name as if typed.
    // `storedDetail` (an account's number as the row stored it) stands while no catalogue holds the code.
    void load(const QVariant& code, const QString& storedName, const QString& storedDetail = QString());
    // Empties the box and the code.
    void clear();

    QString name() const;   // the box's trimmed text
    QString code() const;   // the entry chosen; empty unless state() is Chosen
    State state() const;
    // Enter in the box: a name of several entries is refused there (its message, the text
    // selected), false; true otherwise. ui::onEnter asks it before the screen's own Enter acts.
    bool confirm();
    // The save's check of a record's box. Refuses (message, box selected and focused, false):
    // an empty box with emptyMessage (none given: an empty box passes); a name of no entry with
    // unknownMessage (none given: unknownNameMessage(kind())), unless unlisted names are allowed;
    // a name of several entries and a loaded code of another kind with the gate's own messages. A box that
    // may stay empty passes the name a stored row without a code was loaded with, unchanged.
    bool accept(const QString& emptyMessage, const QString& unknownMessage = QString());

    // The codes a query filter chooses: the entry picked or loaded while its name shows; else
    // by `typed` (whole name or containing). Empty when the box is empty or chooses no entry.
    QStringList codes();
    // The filter's condition on a row with a code column and a stored name column, its values
    // appended to params: the rows of the codes chosen, and rows whose code no catalogue holds
    // by their stored name (whole or containing, as typed). "" when the box is empty.
    QString condition(const QString& codeColumn, const QString& nameColumn, QVariantList& params);
    // The same for a tree's codes (a category's begins with its parent's): the rows of the codes
    // chosen and of every code under them.
    QString conditionUnder(const QString& codeColumn, const QString& nameColumn, QVariantList& params);
    // The same over a key worked out by an SQL expression (a line's warehouse key) in place of a
    // code column.
    QString conditionOnKey(const QString& keyExpression, const QString& nameColumn, QVariantList& params);
    // The same, a typed text read as `how` (a filter whose rule differs by what the screen
    // groups by): whole names or containing.
    QStringList codes(Typed how);
    QString condition(const QString& codeColumn, const QString& nameColumn, QVariantList& params, Typed how);

    // What a table that keeps the name alone stores: the name the entry chosen bears now; else the box's
    // text cleaned (empty, or a stored row's name kept as it was loaded, or its entry since deleted).
    QString nameToStore() const;
    // accept() for such a table: an entry picked whose name another entry of the box bears is
    // refused too (sharedNameMessage()), since the name stored could not tell them apart.
    bool acceptName(const QString& emptyMessage, const QString& unknownMessage = QString());
    static QString sharedNameMessage();
    // The name the entry of the code bears now ("" when no catalogue of the kind holds it).
    QString nameOf(const QString& code) const;
    // The codes of the entries bearing the whole name (cleaned, compared as names are).
    QStringList codesOfName(const QString& name) const;
    // Whether an entry of the kind holds the code.
    bool holds(const QString& code) const;
    // The detail column of the entry chosen (an account's number); "" when none is chosen, the
    // stored one for a loaded code no catalogue holds.
    QString detail() const;
    // Whether the entry chosen came with a stored row (load), not from the user.
    bool isLoaded() const { return loaded_; }

    QComboBox* box() const { return box_; }
    QLineEdit* edit() const;  // the box's line edit
    QWidget* widget() const;  // the box
    QLabel* label() const;
    // Its screen: the top-level window.
    QWidget* screen() const;

Q_SIGNALS:
    // The code the box holds changed (a choice, a load, a name typed, the box emptied), whether
    // or not the box has a code widget.
    void codeChanged();
    // The box's choice stands: an entry picked (from the list or a picker), a stored row loaded,
    // the box emptied, or a name typed once its typing ends (Enter, the focus leaving the box)
    // or the save reads it (accept). A name on its way, key by key, reports codeChanged only.
    void settled();

private:
    void guardBox();
    void textEdited(const QString& text);
    void setText(const QString& text);
    void setCode(const QString& code);
    void chooseEntry(const QString& name, const QString& code, bool picked, bool loaded = false);
    QString rowCondition(const Catalogue& c) const;  // the narrowing, "" when none
    // condition(), the key an expression checked already; `under`: conditionUnder.
    QString conditionOf(const QString& key, const QString& nameColumn, QVariantList& params, bool under);
    // The narrowing as conditions after " and " (with the 型号 and 规格 boxes' when asked).
    Narrowing narrowing(bool byModelAndSpec) const;
    QVector<Catalogue> catalogues() const;
    QStringList codesContaining(const QString& text) const;
    QStringList codesNamed(const QString& text) const;  // codesNamedBy, under the narrowing
    QString shown(const QString& code, const QString& name) const;  // the box's text of an entry
    bool heldElsewhere(const QString& code) const;  // an entry of another party kind holds it
    bool hasChildren(const QString& code) const;    // a tree's entry with entries under it
    QString notLeafMessage() const;                 // "所选商品分类不是末级商品分类。"

    QComboBox* box_ = nullptr;
    QLineEdit* lineBox_ = nullptr;
    QWidget* code_;
    NameKind kind_ = NameKind::Goods;
    Typed typed_ = Typed::One;
    QString narrowColumn_;
    QStringList narrowValues_;
    bool leaves_ = false;
    QString under_;
    bool unlisted_ = false;
    QString chosenCode_;  // the entry chosen (gated boxes)
    State state_ = State::Empty;
    bool loaded_ = false;  // the code came with a stored row
    QString lastCode_;     // the code last reported (boxes without a code widget)
    bool renarrowed_ = false;  // the narrowing changed since the entry was chosen
    QString uncoded_;  // the name a stored row without a code was loaded with
    QString storedDetail_;  // the detail a stored row was loaded with
    QString chosen_;  // the trimmed name the code was chosen with
    bool choosing_ = false;
    bool picked_ = false;  // the code is of an entry picked, not of a name typed
    QComboBox* model_ = nullptr;
    QComboBox* spec_ = nullptr;
    CodeReader codeIn_;
};

// A query filter's condition on a row of a table that keeps an entry's name alone (no code),
// through the box's gate: rows bearing the name of now of an entry the box chooses, and rows
// whose name no entry bears now by the text typed (whole or containing, as the box reads it).
// Its values are appended to params; "" when the box is empty.
QString nameCondition(NameCode& gate, const QString& nameColumn, QVariantList& params);

}  // namespace ui
