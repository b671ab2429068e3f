#pragma once
#include "ui/form.h"

class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui { class LoadedRecord; }

// The standard summaries of voucher lines (zhaiyaoku): text and short code.
namespace ledger {
qint64 addSummary(const QString& text, const QString& code);
bool updateSummary(qint64 id, const QString& text, const QString& code);  // true when a row was written
void deleteSummary(qint64 id);
}  // namespace ledger

// "科目摘要": the entry dialog of one summary; the save button's caption is its mode.
class Tzhaiyaogl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };
    Tzhaiyaogl_lr_w();

    void prepare(Mode mode, qint64 id, const QString& code, const QString& text);
    void FormShow() override;
    bool Button6Click();  // save; true when stored (a refusal keeps the fields as typed)
    Mode mode() const { return mode_; }

    QLineEdit* Edit1;  // 编码 (zjf)
    QLineEdit* Edit2;  // 内容 (zhaiyaoN)
    QPushButton* Button6;
    QPushButton* Button1;

private:
    Mode mode_ = Mode::Append;
    qint64 id_ = 0;
    ui::LoadedRecord* loaded_;  // the summary being changed, and the work typed into it
};

// "摘要": the list of summaries; a double click puts one into the voucher's summary cell.
class Tzhaiyaogl_w : public ui::Form {
    Q_OBJECT
public:
    Tzhaiyaogl_w();

    void FormShow() override;   // every summary, in ID order
    void Edit1KeyPress();       // Enter: the summaries containing the search text
    void ListBox1Click();       // the clicked summary into the search text and the dialog
    void ListBox1DblClick();
    void Button5Click();        // 新增(&A)
    void Button1Click();        // 修改(&E)
    void Button2Click();        // 删除(&D)
    void Button6Click();        // 打印(&P)
    // The ID of the selected summary; 0 when none is selected.
    qint64 selectedId() const;

    QLineEdit* Edit1;
    QListWidget* ListBox1;
    QPushButton* Button5;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;  // 确定(&S)
    QPushButton* Button4;  // 关闭(&C)
    QPushButton* Button6;

private:
    void fill(const QString& where, const QVariantList& params);
};

extern Tzhaiyaogl_w* zhaiyaogl_w;
extern Tzhaiyaogl_lr_w* zhaiyaogl_lr_w;
