#pragma once
#include "ui/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// The statement the stock summary and the production plan hand to the text export.
inline QString txt_export_sql;

// The text-export dialog "文件导出": a file name, the choice between "文本" and "电子表格"
// and "导出"; it writes nothing (the export itself is done by "导出Excel").
class TdatabasetoTxt_w : public ui::Form {
    Q_OBJECT
public:
    TdatabasetoTxt_w();

    void FormShow() override;

    QLineEdit* Edit1;
    QRadioButton* RadioButton1;  // "文本"
    QRadioButton* RadioButton2;  // "电子表格"
    QPushButton* Button1;        // "导出"
    QPushButton* Button2;        // "关闭"
    QString SaveDialog1Filter;   // follows the choice
};

extern TdatabasetoTxt_w* databasetoTxt_w;
