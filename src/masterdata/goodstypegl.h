#pragma once
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QAction;
namespace ui {
class NameCode;
}

// The entry dialog of one category: "增加同级分类" (also renaming) and "增加下级分类".
class Tgoodstypegl_tjzj_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Rename };
    Tgoodstypegl_tjzj_w(const QString& name, const QString& caption);

    // Prepares the dialog: the code, the name, the parent the new category goes under.
    void prepare(Mode mode, const QString& caption, const QString& code, const QString& name, const QString& parent);
    bool Button5Click();  // save; true when stored (a refusal keeps the fields as typed)
    Mode mode() const { return mode_; }

    QLineEdit* Edit1;  // 分类代码 (computed, never typed)
    QLineEdit* Edit2;  // 分类名称
    QLineEdit* Edit3;  // 助记符
    QPushButton* Button5;
    QPushButton* Button6;

private:
    Mode mode_ = Mode::Add;
    QString parent_;
};

// The goods category tree: add beside or below, rename, delete; the category picker.
class Tgoodstypegl_w : public ui::Form {
    Q_OBJECT
public:
    Tgoodstypegl_w();

    void FormShow() override;
    void tree_zcl_Refresh();
    void selectNode(QTreeWidgetItem* item);  // what a click on a node does
    void Button1Click();  // 增加同级分类
    void Button7Click();  // 增加下级分类
    void Button3Click();  // 修改
    void Button4Click();  // 删除
    void Button5Click();  // 确定
    void nodeDoubleClicked(QTreeWidgetItem* item);
    // The node of a code (nullptr when absent); the root for an empty code.
    QTreeWidgetItem* node(const QString& code) const;
    // Sets the captions of the form and of its page.
    void setCaptions(const QString& caption);

    const QString& selectedCode() const { return selectedCode_; }
    // What "确定" writes into a caller's category box: the category selected, or, with the root
    // selected, an empty choice (the box emptied).
    void writeChoice(ui::NameCode* box) const;
    const QString& selectedName() const { return selectedName_; }
    const QString& parentCode() const { return parentCode_; }
    const QString& currentKind() const { return currentKind_; }

    QTabWidget* PageControl1;
    QTreeWidget* TreeView1;
    QPushButton* Button1;
    QPushButton* Button7;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QLabel* Label1;  // selected code
    QLabel* Label2;  // level
    QLabel* Label3;  // parent code
    QLineEdit* Edit_js;  // level limit
    QAction* N3;

private:
    void addChildren(QTreeWidgetItem* parent, const QString& parentCode);
    void addCategory(bool child);  // beside (false) or below (true) the selection
    QString currentKind_ = QStringLiteral("商品");
    QString selectedCode_;
    QString selectedName_;
    QString parentCode_ = QStringLiteral("0");
    QString builtIn_;
    int level_ = 0;
    bool rebuilding_ = false;
};

extern Tgoodstypegl_w* goodstypegl_w;
extern Tgoodstypegl_tjzj_w* goodstypegl_tjzj_w;
extern Tgoodstypegl_tjzj_w* goodstypegl_xjzj_w;

// The table of the tree's double-click on a leaf (the goods card's key).
inline constexpr const char* kGoodstypeLeafPicker = "goodstypegl_w.leaf";
