#pragma once
#include <QVector>

#include "ui/fields.h"
#include "ui/form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui { class LoadedRecord; }

namespace cashbank {

// What the hand-out and the payment dialogs share: the cheque's number, bank and account
// (read-only), the dialog's own fields, a memo, "确定" and "关闭"; the cheque the register chose.
class ChequeDialog : public ui::Form {
    Q_OBJECT
public:
    ChequeDialog(const QString& name, const QString& caption, const QVector<ui::FieldSpec>& fields);
    void Button3Click();  // "确定": the save, then the dialog closes
    // Writes the dialog's fields into the cheque chosen; false (said) when they were refused.
    virtual bool store() = 0;

    ui::LoadedRecord* loaded;  // the cheque the register chose, and the work typed into the dialog
    QLineEdit* Edit_zph;
    QLineEdit* Edit_khh;
    QLineEdit* Edit_zh;
    QPlainTextEdit* Memo1;
    QPushButton* Button3;
    QPushButton* Button7;

protected:
    template <class T>
    T* control(const QString& name) const { return findChild<T*>(name); }
};

}  // namespace cashbank
