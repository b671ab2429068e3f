#pragma once
#include <QStringList>
#include <QVector>

#include "ui/form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; class LoadedRecord; }

namespace masterdata {

// What one name dictionary is: a table of two-digit codes and names, and the few texts and
// rules in which the dialogs of the family differ.
struct DictionaryKind {
    QString formName;
    QString caption;
    const QString* table;      // the table-name string, set at login
    QString codeColumn;
    QString nameColumn;
    QString codeTitle;
    QString nameTitle;
    QString listLabel;
    bool uniqueNames;          // true: no two entries share a name; false: only the protected
                               // entry's name is reserved to it
    QString duplicateMessage;  // a name another entry has
    QString emptyNameMessage;
    QString deleteQuestion;
    // The protected entry (empty code: none) is recognised by its code; it can be neither
    // deleted nor changed, and no other entry takes its name. Without a code, an entry of the
    // protected name is only kept from deletion.
    QString protectedCode;
    QString protectedName;
    QString protectedMessage;      // refused deletion (empty: refused without a word)
    QString protectedEditMessage;  // refused change
    // true: moving to a row enables and captions the confirm button and a deletion disables
    // it; false: the button stays enabled and only add, change and a click caption it.
    bool confirmFollowsRow;
    bool confirmEnabledAtStart;
    bool unitTemplate;         // the popup items "载入常见计量单位" and "删除全部"
    int codeWidth = 73;        // grid column widths
    int nameWidth = 114;
    bool plainCaptions = false;  // button captions without their "(&X)" keys
    // false: only a new entry's name is checked against the others; a change may give an
    // entry the name another one has.
    bool namesCheckedOnChange = true;
    // A third column naming the entry's parent class, chosen from a list or typed, which must
    // not be empty (empty column: the dictionary has none).
    QString parentColumn;
    QString parentTitle;
    QStringList parentItems;
    QString emptyParentMessage;
    bool codeHidden = false;   // the grid shows no code column
    // Tables whose lines store an entry's code, each in a column of the code column's name or
    // in the column given (with their year-end archives): a code they name stays its entry's
    // even after the entry is deleted.
    // A row of an earlier build may hold the entry's name in `nameColumn` without a code; read by
    // that name, it is the entry's while the entry bears it, so a rename writes the entry's code
    // into such rows of its old name (where the old name read as this entry).
    struct StoredCode {
        const QString* table;
        QString column = {};  // empty: the code column's name
        QString nameColumn = {};
    };
    QVector<StoredCode> codeStoredIn;
    // Tables that keep an entry's name alone, without its code (the operators their
    // department's): a change of the entry's name is written into their rows of the old name,
    // so they stay the entry's.
    struct StoredName {
        const QString* table;  // null: the copies of setBase
        QString column;
        const char* setBase = nullptr;  // a finance table held once per account set: every set's copy
    };
    QVector<StoredName> nameStoredIn;
    // The session's copies of such a name (the logged-in operator's department): renamed alike.
    QVector<QString*> nameHeldIn;
};

// One entry as the dialog holds it.
struct DictionaryEntry {
    QString code;
    QString name;
    QString parent;  // only where the kind has a parent column
};

// Why a change was refused: the message and the field it concerns. Empty: the change is done.
struct Refusal {
    enum Field { None, Code, Name, Parent };
    QString message;
    Field field = None;
    explicit operator bool() const { return !message.isEmpty(); }
};

// The next code of a dictionary: "00" for an empty table, else one more than the highest code
// held or ever given ("09", "10"), passing over the codes stored lines name, so a deleted
// entry's code is not given again. Once every
// two-digit code has been given, the lowest code that no entry holds and no stored line
// names; "" when there is none (codeUsedUpMessage()).
QString nextCode(const DictionaryKind& kind);
QString codeUsedUpMessage();

// Adds an entry: the code must be two digits and new (no entry holds it, no stored line names
// it: "编号已被使用,不能新增。"), the name (cleaned) not empty and not
// another entry's. The checks and the insert run under the database's write lock, so an entry
// written meanwhile by another program is seen and refused. Sets *rowid to the new row.
Refusal addEntry(const DictionaryKind& kind, const DictionaryEntry& entry, qint64* rowid = nullptr);
// Changes the entry of the row: the same checks as an add, against the other entries; the
// protected entry refuses any change. A new name reaches the tables that keep the name alone.
Refusal updateEntry(const DictionaryKind& kind, qint64 rowid, const DictionaryEntry& entry);
// Deletes the entry of the row; the protected entry is refused (and kept without a word when
// the kind has no message for it).
Refusal deleteEntry(const DictionaryKind& kind, qint64 rowid);
// Whether the row holds the protected entry.
bool isProtected(const DictionaryKind& kind, qint64 rowid);

// The dialog of one name dictionary: the list in a grid, the code and name fields, add,
// change, delete and the confirm button whose caption shows the mode. A name typed and not
// saved is asked about before another entry takes the fields (a row moved to or clicked,
// "修改", "新增") and on every way out of the dialog.
class NameDictionaryForm : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Edit, Append };
    // The confirm button's caption in a mode.
    static QString confirmCaption(Mode mode);
    // The caption a button of this dialog shows for a text with its key ("新增(&A)").
    QString caption(const QString& withKey) const;

    explicit NameDictionaryForm(const DictionaryKind& kind);

    void FormShow() override;
    void afterScroll();     // the current row changed
    void cellClick();
    void Button1Click();    // "修改(&E)"
    void Button2Click();    // "新增(&A)"
    void Button4Click();    // "删除(&D)"
    void Button5Click();    // confirm: save in the current mode
    // The entry in the fields written (the entry they were loaded from, or a new one): true when
    // a row was; a refusal says why and keeps the fields as typed.
    bool save();
    void loadTemplate();    // "载入常见计量单位"
    void deleteAll();       // "删除全部"

    const DictionaryKind& kind() const { return kind_; }
    Mode mode() const { return mode_; }

    QLabel* Label1;
    ui::DataGrid* DBGrid1;
    QLineEdit* Edit1;  // code, read-only
    QLineEdit* Edit2;  // name
    QComboBox* ComboBox1 = nullptr;  // parent, where the kind has one
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QAction* N1 = nullptr;  // 载入常见计量单位
    QAction* N2 = nullptr;  // 删除全部

private:
    void openList();
    void copyRow();
    // Sets the mode; the confirm button is enabled and captioned by it.
    void arm(Mode mode);
    // Append mode with the next code; false (nothing changed) when no code is left.
    bool beginAppend();
    void refuse(const Refusal& why);
    // The typed work of the fields asked about before another entry takes them: false when Yes
    // met a refusal (the fields as typed, the list back on their entry's row).
    bool leaveEntry();

    DictionaryKind kind_;
    Mode mode_ = Mode::Edit;
    ui::LoadedRecord* loaded_;  // the entry in the fields, and the work typed into them
    bool leaving_ = false;      // the list moves while the typed work is asked about
};

// One member of the family, bound to its description.
template <const DictionaryKind& Kind>
class DictionaryForm : public NameDictionaryForm {
public:
    DictionaryForm() : NameDictionaryForm(Kind) {}
};

}  // namespace masterdata
