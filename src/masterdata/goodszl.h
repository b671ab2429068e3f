#pragma once
#include "masterdata/goods.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
namespace ui { class ClickLabel; class LoadedRecord; class NameCode; class PhotoBox; }

// The goods card: one goods item entered or changed. The code is drawn by the code rule when
// a category is chosen for a new item and never changes afterwards.
class Tgoodszl_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };
    Tgoodszl_w();

    void FormShow() override;
    void setMode(Mode mode);  // the save button's caption follows
    Mode mode() const { return mode_; }
    void setCaptions(const QString& catalogueCaption);
    // A new item starts clean: every box, the hidden fields, the supplier code and the photo.
    void clearForAdd();
    // "还要继续新增记录吗？" answered Yes: the next item of the same category and unit.
    void continueAdding();
    void fill(qint64 rowid, const goods::Record& r);
    // The card as a record; throws for a number that does not convert.
    goods::Record record() const;

    void shengchengpmbm();   // the next code for the category in Label_bm
    void categoryTyped();    // the category box changed
    void Button6Click();     // 分类列表...
    void Button5Click();     // the party picker for the supplier
    void Button1Click();     // save
    // The same; leaving (the closing question's Yes), nothing more is asked. False when nothing
    // was stored.
    bool store(bool leaving = false);
    void Button7Click();     // 导入图片
    void Button8Click();     // 显示图片
    void Button9Click();     // 清除图片
    void refillCategories();
    void refillSuppliers();
    void refillUnits();

    ui::LoadedRecord* loaded;  // the goods being changed, and the work typed into the card

    QTabWidget* PageControl1;
    QComboBox* ComboBox1;  // 分类
    ui::NameCode* category;
    ui::ClickLabel* Label10;
    QPushButton* Button6;
    QLabel* Label_flbm;
    QLabel* Label_bm;
    QLineEdit* s1;   // 编码
    QLineEdit* s2;   // 名称
    QLineEdit* s13;  // 缩记符
    QLineEdit* Edit11;  // 型号
    QLineEdit* s3;   // 规格
    QLineEdit* s4;   // 条形码
    QComboBox* ComboBox2;  // 单位
    ui::ClickLabel* Label13;
    QLineEdit* s6;   // 进价
    QLineEdit* s7;   // 售价
    QComboBox* s5;   // 供应商
    ui::ClickLabel* Label6;
    QPushButton* Button5;
    QLineEdit* Edit5;  // supplier code, hidden
    ui::NameCode* supplier;
    QSpinBox* SpinEdit1;
    QLineEdit* s9;   // 库存上限
    QLineEdit* s10;  // 库存下限
    QLineEdit* Edit1;  // 自编码
    QPlainTextEdit* s12;  // 备注
    ui::PhotoBox* Image1;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button9;
    QWidget* Panel1;
    QLineEdit* Edit3;   // 品牌编码
    QLineEdit* Edit4;   // 出厂编码
    QLineEdit* Edit12;  // 计划价
    QPushButton* Button1;
    QPushButton* Button3;
    QAction *N1, *N2, *N3;

private:
    Mode mode_ = Mode::Add;
};

extern Tgoodszl_w* goodszl_w;

