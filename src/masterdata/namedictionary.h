#pragma once
#include "ui/form.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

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
    bool duplicateByCode;      // true: a new entry's code must be new; false: its name
    QString duplicateMessage;
    QString emptyNameMessage;
    QString deleteQuestion;
    QString protectedName;     // an entry of this name cannot be deleted (empty: none)
    QString protectedMessage;
    // true: moving to a row enables and captions the confirm button and a deletion disables
    // it; false: the button stays enabled and only add, change and a click caption it.
    bool confirmFollowsRow;
    bool confirmEnabledAtStart;
    bool unitTemplate;         // the popup items "载入常见计量单位" and "删除全部"
};

// The next code of a dictionary: "00" for an empty table, else the highest code plus one,
// two digits below 10 ("09"), plain decimal from 10 on ("10", and "100" once all are used,
// which the save refuses).
QString nextCode(const QString& table, const QString& codeColumn);

// The dialog of one name dictionary: the list in a grid, the code and name fields, add,
// change, delete and the confirm button whose caption shows the mode.
class NameDictionaryForm : public ui::Form {
    Q_OBJECT
public:
    explicit NameDictionaryForm(const DictionaryKind& kind);

    void FormShow() override;
    void afterScroll();     // the current row changed
    void cellClick();
    void Button1Click();    // "修改(&E)"
    void Button2Click();    // "新增(&A)"
    void Button4Click();    // "删除(&D)"
    void Button5Click();    // confirm: save in the current mode
    void loadTemplate();    // "载入常见计量单位"
    void deleteAll();       // "删除全部"

    const DictionaryKind& kind() const { return kind_; }
    const QString& mode() const { return mode_; }  // "edit" or "append"

    QLabel* Label1;
    ui::DataGrid* DBGrid1;
    QLineEdit* Edit1;  // code, read-only
    QLineEdit* Edit2;  // name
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
    void armConfirm(const QString& caption);
    void refuse(const QString& text, QLineEdit* field);

    DictionaryKind kind_;
    QString mode_ = QStringLiteral("edit");
};

// One member of the family, bound to its description.
template <const DictionaryKind& Kind>
class DictionaryForm : public NameDictionaryForm {
public:
    DictionaryForm() : NameDictionaryForm(Kind) {}
};

}  // namespace masterdata
