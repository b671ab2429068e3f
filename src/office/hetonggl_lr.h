#pragma once
#include "office/hetonggl.h"

class QPlainTextEdit;
class QTabWidget;
namespace ui { class LoadedRecord; }

// The contract card: three pages of fields, the attached document and the save.
class Thetonggl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };
    // What the next save does with the stored document: store the bytes of filePath, or none.
    enum class FileState { Clear, Load };
    static QString saveCaption(Mode mode);

    Thetonggl_lr_w();

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    void FormShow() override;  // reloads the types, first page, focus on the number
    void Label8Click();        // reloads the type list
    void N1Click();            // popup "合同分类": the type dialog, then the list again
    void Button1Click();       // save: the checks, then add or change
    // The same; leaving (the closing question's Yes), nothing more is asked. False when nothing
    // was stored.
    bool store(bool leaving = false);
    void Button3Click();       // "导入文件(&L)"
    void Button4Click();       // "清除文件(&E)"
    void Button5Click();       // "阅读文件(&R)"
    void Label17Click();       // "文 件 名": picks a path to keep in the file name
    void Label23Click();       // toggles the cover of the implementation start
    void Label11Click();       // toggles the cover of the implementation end

    // A new contract: fields emptied (the file name too unless kept), dates today, covers
    // shown, no document.
    void clearEntry(bool keepFileName = false);
    // Shows a stored contract; a stored document is copied out to be read or stored again.
    void fill(const contracts::Contract& c, const contracts::Document& document);
    // The fields as a contract; "" or the refusal of a field that is no number.
    QString readContract(contracts::Contract* c, QWidget** field) const;
    bool coverShown(QLineEdit* cover) const;
    void setCover(QLineEdit* cover, bool shown);

    FileState fileState = FileState::Clear;
    QString filePath;        // the file whose bytes the next save stores
    ui::LoadedRecord* loaded;  // the contract the card changes, and the work typed into it

    QTabWidget* PageControl1;
    QWidget* TabSheet1;      // 基本信息
    QWidget* TabSheet2;      // 乙方信息
    QWidget* TabSheet3;      // 合同备注
    QLineEdit* Edit_htbh;
    QLineEdit* Edit_htmc;
    QComboBox* ComboBox_htfl;
    QLineEdit* Edit_htje;
    QDateEdit* DateTimePicker_qdrq;
    QLineEdit* Edit_jhgq;
    QDateEdit* DateTimePicker_jhqs;
    QDateEdit* DateTimePicker_jhzz;
    QComboBox* ComboBox_zxzt;
    QLineEdit* Edit_qcr;
    QLineEdit* Edit_qzr;
    QLineEdit* Edit_wfkhh;
    QLineEdit* Edit_wfzh;
    QLineEdit* Edit_sjgq;
    QLineEdit* Edit4;        // file name
    QLineEdit* Edit_dfdw;
    QLineEdit* Edit_dfqzr;
    QLineEdit* Edit_lxdh;
    QLineEdit* Edit_dz;
    QLineEdit* Edit_dfkhh;
    QLineEdit* Edit_dfzh;
    QDateEdit* DateTimePicker_ssqs;
    QDateEdit* DateTimePicker_sszz;
    QLineEdit* Edit_ssqs;    // covers: shown while the date is empty
    QLineEdit* Edit_sszz;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;    // save
    QPushButton* Button2;    // 关闭(&C)
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QMenu* PopupMenu1;
    QAction* N1;             // 合同分类

private:
    bool refuse(QWidget* field, const QString& message);  // false
    Mode mode_ = Mode::Append;
};

extern Thetonggl_lr_w* hetonggl_lr_w;

namespace contracts {
// Hands a document to the desktop: only an existing regular file that is not a program.
// Returns false (and hands nothing) otherwise.
bool openDocument(const QString& path);
// Where a stored document is copied to be read: a file of the run's private folder.
QString storedCopyPath();
}  // namespace contracts
