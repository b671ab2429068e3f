#pragma once
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ui { class NameCode; class ClickLabel; class DataGrid; class LoadedRecord; }

// Cheque books bought: the purchases of a date range, and a card that adds ("append") or
// changes ("edit") one. Adding a book generates its cheques in the register. A book typed into
// the card and not saved is asked about before a query, 新增, 修改 or another row loads over it.
class Tzhipiaogoumaigl_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };

    Tzhipiaogoumaigl_w();

    void FormShow() override;
    void Label1Click();    // the account names again
    void Button6Click();   // "...": the account list as picker
    void find();           // "查询(&F)"
    void loadCurrent();    // the current purchase into the card
    void Button7Click();   // "复位(&E)"
    void Button2Click();   // "新增(&A)"
    void Button1Click();   // "修改(&X)"
    void Button5Click();   // save
    bool save();           // the same; false when nothing was stored
    void Button4Click();   // "删除(&D)"
    void Button11Click();  // "过滤(&S)": the date panel
    void Button9Click();   // "打印(&P)"
    void accountPicked(const QString& code);  // the account the picker chose, by its code
    Mode mode() const { return mode_; }

    ui::ClickLabel* Label1;
    QComboBox* Edit1;
    QPushButton* Button6;
    QLabel* Label_zhbm;
    QLineEdit* Edit2;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QPushButton* Button8;
    QPushButton* Button9;
    QPushButton* Button11;
    QPushButton* Button7;
    QPushButton* Button2;
    QPushButton* Button1;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button3;
    ui::DataGrid* DBGrid1;
    QWidget* Panel1;
    QDateEdit* DateTimePicker2;
    QDateEdit* DateTimePicker3;
    QPushButton* Button10;

private:
    void setMode(Mode m);
    void clearCard();  // the purchase date today, the account and the numbers empty
    Mode mode_ = Mode::Edit;
    ui::NameCode* account_;
    ui::LoadedRecord* loaded_;  // the purchase the card shows, and the work typed into it
};

extern Tzhipiaogoumaigl_w* zhipiaogoumaigl_w;
