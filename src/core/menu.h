#pragma once
#include <QList>
#include <QVector>

#include "ui/form.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QVBoxLayout;

// The main window: a menu bar, a toolbar, a left strip of ten bars and nine dashboard panels
// of pictures, all offering the same screens. Each showing (and each re-login) resets the
// accounting period, loads the settings and enables the items the operator's permission
// string allows; what an item opens is its row in the dispatch registry (core/dispatch.h).
class Tmenu_w : public ui::Form {
    Q_OBJECT
public:
    Tmenu_w();

    // The show sequence. When a step fails, every gated item is disabled and the failure
    // goes on to the caller (the standard error box).
    void FormShow() override;
    bool FormCloseQuery() override;  // "确定要退出系统吗？"
    // Ends the operator's session, not the program (after a restore: the file restored holds
    // operators, rights, settings and account sets of its own): the operator and his rights and
    // the chosen set are forgotten, every gated item is disabled, and the main window closes
    // without a question, back to the login form, which the next login passes again.
    void logOut();
    // The main window closed by logOut() since it was last shown.
    bool loggedOut() const { return loggedOut_; }
    // The title that login sets: the window's caption and the settings' program name.
    void setProductTitle(const QString& title);

    void getshengfenbm();  // load the settings row into the settings store
    void mokuaiEnabled();  // permission gating

    // Runs what the item with this caption does (its dispatch row); nothing when it has none.
    void activate(const QString& caption);
    // Every menu item (submenus included) and toolbar button with this caption.
    QList<QAction*> items(const QString& caption) const;

    // Dashboard: the panel of menu/bar 1..8 and 10 (bar 9 has none).
    void showPanel(QWidget* panel);
    QWidget* visiblePanel() const;
    // Left strip: hovering a bar lights it, a click opens its panel and folds the bars.
    void lightBar(int n);
    void barClick(int n);
    bool barAtBottom(int n) const;

    QMenuBar* MainMenu1;
    QMenu* N_xtgl;  // 系统管理
    QMenu* N_jczl;  // 基础资料
    QMenu* N_cggl;  // 采购管理
    QMenu* N_xsgl;  // 销售管理
    QMenu* N_ckgl;  // 仓库管理
    QMenu* N_cwgl;  // 财务管理
    QMenu* N_xjyh;  // 现金银行
    QMenu* N_qtgl;  // 其它管理
    QMenu* N_bbgl;  // 报表管理
    QMenu* N_bzwj;  // 帮助文件
    QMenu* PopupMenu1;
    QAction* N119;  // 日期属性设置
    QToolBar* ToolBar1 = nullptr;

    QWidget* Image_d0;
    QWidget* Panel_f[11] = {};  // 1..10
    QWidget* Image_dbar[11] = {}; // Image_d1..Image_d10, the normal pictures of the bars
    QWidget* Image_ebar[11] = {}; // Image_e1..Image_e10, the highlighted ones
    QWidget* Image_d;

    QWidget* Panel_systemwh;
    QWidget* Panel_jczl;
    QWidget* Panel_cggl;
    QWidget* Panel_xsgl;
    QWidget* Panel_ckgl;
    QWidget* Panel_zwsystem;
    QWidget* Panel_xjyh;
    QWidget* Panel_gzhs;
    QWidget* Panel_bzwj;

protected:
    void changeEvent(QEvent* e) override;

private:
    struct Gate {
        QAction* action;
        QString keyword;
    };
    struct PicturePair {
        QWidget* normal;
        QWidget* lit;
        QAction* gate;  // nullptr: lights for every operator
        QString click;  // the item whose row a click runs; empty: nothing
        QAction* clickItem;  // the main-window item of click
    };

    void buildToolbar();
    QWidget* buildLeftStrip();
    QWidget* buildDashboard();
    void lightPicture(const PicturePair& pair);
    void dimPanel(QWidget* panel);
    void layoutBars();
    void disableGatedItems();

    QVector<Gate> gates_;
    QAction* permissionsItem_ = nullptr;  // "权限设置": also for the administrator role
    QVector<PicturePair> pictures_;
    QVector<QWidget*> panels_;           // in menu order: bars 1..8, then 10
    bool barBottom_[11] = {};
    QVBoxLayout* leftLayout_ = nullptr;
    bool loggedOut_ = false;
};

extern Tmenu_w* menu_w;
