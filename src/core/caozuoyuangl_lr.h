#pragma once
#include "ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class ClickLabel;
class LoadedRecord;
class PhotoBox;
class NameCode;
}

// The operator card. What it stores: name, staff number, password (a new hash, only when one
// is typed), role, department, résumé and photo; the other fields are for the eye only.
class Tcaozuoyuangl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };
    // The save button's caption in a mode: "新增保存(&S)" or "修改后保存(&S)".
    static QString saveCaption(Mode mode);

    Tcaozuoyuangl_lr_w();

    // What the save does: add a new operator or change the edited one; captions the button.
    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    void FormShow() override;  // refills the four pick lists
    void fillRoles();
    void fillDepartments();
    void fillPosts();
    void fillTitles();
    void Button1Click();       // save: appends or edits, by the mode
    // The same; leaving (the closing question's Yes), nothing more is asked. False when nothing
    // was stored.
    bool store(bool leaving = false);
    // Empties name, résumé, hobbies and the six pick boxes (a new operator).
    void clearEntry();
    // A non-administrator editing his own row keeps his staff number, name and role.
    void lockIdentity(bool locked);
    bool identityLocked() const { return locked_; }

    // The row being edited (set by the list's edit action), and the work typed into the card.
    ui::LoadedRecord* loaded;

    QLineEdit* x11;        // name
    QRadioButton* RadioButton3;  // 男
    QRadioButton* RadioButton4;  // 女
    QLineEdit* x2;         // staff number
    QDateEdit* DateTimePicker1;  // birth date
    QDateEdit* DateTimePicker2;  // date started
    QLineEdit* Edit2;      // password, typed only
    QComboBox* ComboBox1;  // role
    QComboBox* ComboBox2;  // department
    ui::NameCode* department;  // its gate: the department stored is the one chosen
    QComboBox* ComboBox3;  // post
    QComboBox* ComboBox5;  // political status
    QComboBox* ComboBox6;  // education
    QComboBox* ComboBox4;  // title
    QLineEdit* Edit1;      // hobbies
    QPlainTextEdit* x9;    // résumé
    ui::PhotoBox* Image1;  // the photo; hidden when there is none
    ui::ClickLabel* Label_js;
    ui::ClickLabel* Label_bm;
    ui::ClickLabel* Label_zw;
    ui::ClickLabel* Label_zc;
    QMenu* PopupMenu1;
    QAction* N_js;  // 角色
    QAction* N_bm;  // 部门
    QAction* N_zw;  // 职务
    QAction* N_zc;  // 职称
    QPushButton* Button1;  // save
    QPushButton* Button2;  // 关闭
    QPushButton* Button3;  // 导入照片
    QPushButton* Button4;  // 显示照片
    QPushButton* Button5;  // 清除照片

    // The résumé as stored: its lines, each trimmed, run together.
    QString memoText() const;
    // The photo: shown from stored or imported bytes; cleared and hidden when there is none.
    void setPhoto(const QByteArray& bytes);
    QVariant photoValue() const;  // the bytes to store, NULL when the card shows no photo
    void Button3Click();  // "导入照片"
    void Button4Click();  // "显示照片"
    void Button5Click();  // "清除照片"

private:
    void enterNext(QWidget* from, QWidget* to);
    bool locked_ = false;
    Mode mode_ = Mode::Append;
};

extern Tcaozuoyuangl_lr_w* caozuoyuangl_lr_w;
