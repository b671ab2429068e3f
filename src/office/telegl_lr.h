#pragma once
#include "office/telegl.h"

class QDateEdit;
class QPlainTextEdit;
namespace ui { class LoadedRecord; class PhotoBox; }

// The address book card: a person's numbers, addresses, birthday, remark and photo. The card
// does not show the photo itself; "显示照片(&R)" shows it enlarged.
class Ttelegl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };
    static QString saveCaption(Mode mode);
    Ttelegl_lr_w();

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    void Button1Click();  // save
    bool store(bool leaving = false);  // the same; leaving: nothing asked after; false: nothing stored
    void Button3Click();  // "导入照片(&L)"
    void Button4Click();  // "显示照片(&R)"
    void Button5Click();  // "清除照片(&E)"
    // Empties the nine text fields and the photo; remark and birthday stay.
    void clearEntry();
    void fill(const addressbook::Person& p);
    addressbook::Person person() const;
    void setPhoto(const QByteArray& bytes);

    QLineEdit* x_xm;
    QLineEdit* x_bgdh;
    QLineEdit* x_zzdh;
    QLineEdit* x_yddh;
    QLineEdit* x_qtdh;
    QLineEdit* x_dzyj;
    QLineEdit* x_wz;
    QLineEdit* x_dw;
    QLineEdit* x_dz;
    QDateEdit* DateTimePicker1;
    QPlainTextEdit* memo1;
    ui::PhotoBox* Image1;  // holds the photo; visible exactly when there is one
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    ui::LoadedRecord* loaded;  // the person the card changes, and the work typed into it

private:
    Mode mode_ = Mode::Append;
};

extern Ttelegl_lr_w* telegl_lr_w;
