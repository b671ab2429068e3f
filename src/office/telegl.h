#pragma once
#include <QDate>

#include "ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// Each operator's address book: rows of teleku owned by the operator's staff number.
namespace addressbook {

struct Person {
    QString name;
    QString tele_O;   // office
    QString tele_F;   // home
    QString tele_M;   // mobile
    QString tele_T;   // other
    QString mail;
    QString net;
    QString danwei;   // employer
    QString address;
    QDate birthday;
    QString memo;
    QByteArray photo;  // JPEG bytes; empty: none (stored as NULL)
};

qint64 add(const Person& p);
// Changes a row of the logged-in operator; the owner stays. False when he owns no such row.
bool update(qint64 id, const Person& p);
void remove(qint64 id);
Person load(qint64 id);
// The column a search field searches ("姓名" → name, ...); empty for any other text.
QString searchColumn(const QString& field);

}  // namespace addressbook

// The address book list: the operator's own rows, searched by one field.
class Ttelegl_w : public ui::Form {
    Q_OBJECT
public:
    Ttelegl_w();

    void FormShow() override;  // find, with the search as it stands
    void ComboBox5Click();
    void find();
    void Button2Click();   // "新增(&A)"
    void Button3Click();   // "修改(&E)", double-click
    void Button12Click();  // "删除(&D)"
    void Button6Click();   // "打印(&P)"
    // Called by the card's save: a new person (leaving: nothing asked after), or the person the
    // card loaded; false when nothing was stored.
    bool appendsave(bool leaving = false);
    bool editsave();
    void showRecordContent();  // the current row into the card
    qint64 currentId() const;

    QComboBox* ComboBox5;  // search field (typed text allowed)
    QLabel* Label2;        // the search field's name
    QLineEdit* Edit1;
    QPushButton* Button1;  // 查询(&F)
    ui::DataGrid* DBGrid1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button6;
    QPushButton* Button12;
    QPushButton* Button8;
};

extern Ttelegl_w* telegl_w;
