#pragma once
#include "ledger/chart.h"
#include "ui/form.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The account dialog: "增加同级科目" (also "修改同级科目") and, as Tkemugl_xjzj_w, "增加下级科目".
class Tkemugl_tjzj_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };
    Tkemugl_tjzj_w();

    // Prepares the dialog: its caption and mode, the code (editable unless editing), the name,
    // the class and format of the selection, the parent a new account goes under.
    void prepare(Mode mode, const QString& caption, const QString& code, const QString& name, const QString& type,
                 const QString& format, const QString& parent);
    QString chosenClass() const;
    QString chosenFormat() const;
    bool Button5Click();  // save; true when stored (a refusal keeps the fields as typed)
    Mode mode() const { return mode_; }

    QLineEdit* Edit1;  // 科目代码
    QLineEdit* Edit3;  // 助记符 (not stored)
    QLineEdit* Edit2;  // 科目名称
    QRadioButton* classes[5];  // 资产类 负债类 权益类 成本类 损益类
    QRadioButton* RadioButton_sls;  // 三栏式
    QRadioButton* RadioButton_slje; // 数量金额
    QPushButton* Button5;
    QPushButton* Button6;

protected:
    Tkemugl_tjzj_w(const QString& name, const QString& caption, const QString& saveCaption);

private:
    Mode mode_ = Mode::Add;
    QString parent_;
};

class Tkemugl_xjzj_w : public Tkemugl_tjzj_w {
    Q_OBJECT
public:
    Tkemugl_xjzj_w();
};

// "会计科目": the chart of the chosen set as five trees, one per class.
class Tkemugl_w : public ui::Form {
    Q_OBJECT
public:
    Tkemugl_w();

    // The refreshes of the five trees; other screens call them after writing accounts.
    void tree_zcl_Refresh();
    void tree_fzl_Refresh();
    void tree_syzqyl_Refresh();
    void tree_cbl_Refresh();
    void tree_syl_Refresh();
    void refreshAll();
    void RefreshTree();  // the tree of the current class key

    // Builds the trees at the first opening and whenever the chosen set changed since.
    void FormShow() override;
    void selectNode(QTreeWidgetItem* item);  // a click on a node
    void nodeDoubleClicked(QTreeWidgetItem* item);
    void Button1Click();  // 增加同级科目
    void Button7Click();  // 增加下级科目
    void Button3Click();  // 修改(&E)
    void Button4Click();  // 删除(&D)
    void Button5Click();  // 确定(&O)
    void Button9Click();  // 打印(&P)

    // The node of a code in the tree of a class (nullptr when absent).
    QTreeWidgetItem* node(int tab, const QString& code) const;
    const ledger::Account& selection() const { return selected_; }
    int selectedLevel() const { return level_; }
    const QString& classKey() const { return classKey_; }

    QTabWidget* PageControl1;
    QTreeWidget* TreeView[5];
    QPushButton* Button1;
    QPushButton* Button7;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button8;
    QPushButton* Button9;
    QLabel* Label1;  // 本级科目代码
    QLabel* Label2;  // 科目代码级数
    QLabel* Label3;  // 上级科目代码

private:
    void rebuild(int tab);
    int currentTab() const;
    ledger::Account selected_;
    int level_ = 0;
    QString classKey_ = QStringLiteral("kemu_zcl");
    bool stale_ = true;
};

extern Tkemugl_w* kemugl_w;
extern Tkemugl_tjzj_w* kemugl_tjzj_w;
extern Tkemugl_xjzj_w* kemugl_xjzj_w;
