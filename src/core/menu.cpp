/*
 * Builds the main window's three ways into the same screens: a menu bar (plus a one-item context
 * menu), a toolbar, and a left strip of ten bars beside a stack of nine dashboard panels of paired
 * pictures. Every choice ends in activate(caption), which hands the caption to dispatch::run.
 * While building, each action whose item carries a permission keyword is recorded in gates_.
 * mokuaiEnabled sets each recorded action from permissions::holds at every showing, and
 * disableGatedItems switches them all off at construction, on logout and when a showing fails.
 * Bars and dashboard pictures are normal/lit pairs stacked in one layout cell: a mouse move lights
 * one, a move over the panel's background dims them again, and a click on the bar shows its panel
 * and refolds the strip.
 */
#include "core/menu.h"

#include <QDir>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

#include "base/forms.h"
#include "base/dispatch.h"
#include "base/globals.h"
#include "base/accountset.h"
#include "core/login.h"
#include "base/paths.h"
#include "base/permissions.h"
#include "core/systemset.h"
#include "base/messages.h"
#include "ui/popupgate.h"
#include "ui/shell.h"

REGISTER_FORM(Tmenu_w, menu_w)

namespace {

// The publisher's web page ("网上岚策").
const char* const kPublisherUrl = "http://www.tavin.cn/";

// The items the main window serves itself.
MENU_ACTION("退出") { menu_w->close(); }
// The help file is looked for in the program's own directory, not the working directory.
MENU_ACTION("帮助说明") { ui::openFile(QDir(programDir()).filePath(QStringLiteral("help.chm"))); }
MENU_ACTION("网上岚策") { ui::openUrl(QUrl(QString::fromLatin1(kPublisherUrl))); }

// ---- The items and their gating -------------------------------------------------------------
// The items, their order and their keywords are the permission catalogue (base/permissions.h).

// The object names of the top-level menus, by caption.
const std::pair<const char*, const char*> kMenuNames[] = {
    {"系统管理", "N_xtgl"}, {"基础资料", "N_jczl"}, {"采购管理", "N_cggl"}, {"销售管理", "N_xsgl"},
    {"仓库管理", "N_ckgl"}, {"财务管理", "N_cwgl"}, {"现金银行", "N_xjyh"}, {"其它管理", "N_qtgl"},
    {"报表管理", "N_bbgl"}, {"帮助文件", "N_bzwj"}};

using GateFn = std::function<void(QAction*, const QString& keyword)>;

// Recurses into submenus, so the catalogue's nesting becomes the menu's nesting. A leaf item runs
// the row of its own caption through the global menu_w when triggered; the connection's context is
// the menu, so it goes away with the menu.
void addItems(QMenu* menu, const std::vector<permissions::Item>& items, const GateFn& gate)
{
    for (const permissions::Item& d : items) {
        if (d.gate == permissions::Item::Gate::Separator) {
            menu->addSeparator();
            continue;
        }
        const QString caption = d.caption;
        QAction* a = nullptr;
        // An item with children becomes a submenu; its own action is what gets gated, so disabling
        // it shuts the whole branch (usable() checks every enclosing menu).
        if (!d.items.empty()) {
            QMenu* sub = menu->addMenu(caption);
            addItems(sub, d.items, gate);
            a = sub->menuAction();
        } else {
            a = menu->addAction(caption);
            QObject::connect(a, &QAction::triggered, menu, [caption] { menu_w->activate(caption); });
        }
        // Items without a gating keyword are never recorded and stay enabled for every operator.
        if (const QString keyword = d.gatingKeyword(); !keyword.isEmpty())
            gate(a, keyword);
    }
}

// Toolbar: button, caption, the item it stands for (and whose keyword gates it).
struct ToolDef {
    const char* name;
    const char* caption;
    // The main-window caption the button runs and is gated by, which can differ from the button's
    // caption (采购 runs 采购收货).
    const char* item;
    QRgb colour;
};
// The order here is the order on the toolbar; a separator is put before ToolButton_bz (see
// buildToolbar).
const ToolDef kTools[] = {
    {"ToolButton_cg", "采购", "采购收货", 0x1f7a72},
    {"ToolButton_xs", "销售", "销售开单", 0xd2791f},
    {"ToolButton_kc", "库存", "库存盘点", 0x2f64b3},
    {"ToolButton_bz", "帮助", "帮助说明", 0x5b6b7c},
    {"ToolButton_gy", "关于", "关于我们...", 0x5b6b7c},
    {"ToolButton_tc", "退出", "退出", 0xb8322f},
};

// Dashboard: each panel's picture pairs. gate: the item whose state lets the pair light up
// (none: every operator); click: the item a click on the lit picture runs (none: nothing).
struct PairDef {
    // The pair's widgets are named Image_<prefix><odd> (normal) and Image_<prefix><odd+1> (lit):
    // "wh", 1 gives Image_wh1 and Image_wh2. The odd numbers need not be consecutive (仓库管理 skips
    // 3).
    const char* prefix;
    int odd;
    const char* gate;
    const char* click;
};
struct PanelDef {
    const char* name;
    const char* title;
    QRgb colour;
    std::vector<PairDef> pairs;
};

const std::vector<PanelDef>& panelDefs()
{
    // Panels must stay in menu order (系统管理 … 其它管理, then 帮助文件): buildDashboard stores them in that
    // order into the Panel_ members, and the constructor connects them by index to the top-level
    // menus. There is no panel for 报表管理.
    static const std::vector<PanelDef> defs = {
        {"Panel_systemwh", "系统管理", 0x3f5f86,
         {{"wh", 1, "系统设置", "系统设置"}, {"wh", 3, nullptr, "权限设置"}, {"wh", 5, "年终结转", "年终结转"},
          {"wh", 7, "数据库备份与恢复", "数据库备份与恢复"}, {"wh", 9, "密码修改", "密码修改"},
          {"wh", 11, "操作员管理", "操作员管理"}, {"wh", 13, "数据初始化", "数据初始化"},
          {"wh", 15, "压缩与修复数据库", nullptr}}},
        {"Panel_jczl", "基础资料", 0x2e7d5b,
         {{"zl", 1, "商品分类", "商品分类"}, {"zl", 3, "商品目录", "商品目录"}, {"zl", 5, "供应商管理", "供应商管理"},
          {"zl", 7, "客户管理", "客户管理"}}},
        {"Panel_cggl", "采购管理", 0x1f7a72,
         {{"cg", 1, "采购订单", "采购订单"}, {"cg", 3, "采购付款", "采购付款"}, {"cg", 5, "采购收货", "采购收货"},
          {"cg", 7, "采购退货", "采购退货"}}},
        {"Panel_xsgl", "销售管理", 0xd2791f,
         {{"xs", 1, "销售订单", "销售订单"}, {"xs", 3, "销售开单", "销售开单"}, {"xs", 5, "销售收款", "销售收款"},
          {"xs", 7, "销售退货", "销售退货"}}},
        {"Panel_ckgl", "仓库管理", 0x2f64b3,
         {{"ck", 1, "采购收货", "采购收货"}, {"ck", 5, "销售开单", "销售开单"}, {"ck", 7, "库存调拨", "库存调拨"},
          {"ck", 9, "采购退货", "采购退货"}, {"ck", 11, "库存盘点", "库存盘点"}, {"ck", 13, "销售退货", "销售退货"}}},
        {"Panel_zwsystem", "财务管理", 0x7a4f9a,
         {{"zw", 1, "应收应付期初", "应收应付期初"}, {"zw", 3, "应收应付明细", "应收应付明细"},
          {"zw", 5, "应收应付汇总", "应收应付汇总"}, {"zw", 7, "费用收入明细", "费用收入明细"},
          {"zw", 9, "费用收入汇总", "费用收入汇总"}}},
        {"Panel_xjyh", "现金银行", 0x8a6d1d,
         {{"xj", 1, "银行存取款", "银行存取款"}, {"xj", 3, "费用支出", "费用支出"}, {"xj", 5, "其它收入", "其它收入"},
          {"xj", 7, "承兑汇票", "承兑汇票"}, {"xj", 9, "帐户设置", "帐户设置"}, {"xj", 11, "帐户余额", "帐户余额"},
          {"xj", 13, "购买支票", "购买支票"}, {"xj", 15, "支票账簿", "支票账簿"}}},
        {"Panel_gzhs", "其它管理", 0x46707d,
         {{"gz", 1, "通讯录", "通讯录"}, {"gz", 3, "合同管理", "合同档案"}, {"gz", 5, "业务提成", "业务提成明细"},
          {"gz", 7, "商品毛利", "商品毛利明细"}}},
        {"Panel_bzwj", "帮助文件", 0x5b6b7c,
         {{"bz", 1, "帮助说明", "帮助说明"}, {"bz", 3, "网上岚策", "网上岚策"}, {"bz", 7, "关于我们...", "关于我们..."}}},
    };
    return defs;
}

// Whether a main-window item may be used: it is enabled, and so is every menu it lies in.
bool usable(const QAction* item)
{
    // Toolbar actions have the toolbar as parent, so for them only their own state counts.
    if (!item->isEnabled())
        return false;
    // Walks the QObject parents; a submenu is parented to the menu it lies in, so each enclosing
    // menu's action is checked up to the window.
    for (const QObject* p = item->parent(); p; p = p->parent())
        if (auto* m = qobject_cast<const QMenu*>(p); m && !m->menuAction()->isEnabled())
            return false;
    return true;
}

// ---- Pictures drawn in code -----------------------------------------------------------------

void fillVertical(QPainter& p, const QRect& r, QColor top, QColor bottom)
{
    // The gradient runs from the rectangle's top edge to its bottom edge, whatever its width.
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// The widget's font, larger by some points, bold or not.
QFont grown(const QWidget* w, int points, bool bold)
{
    QFont f = w->font();
    f.setPointSize(f.pointSize() + points);
    f.setBold(bold);
    return f;
}

// Bar and BarLit are the strip's two states, Tile and TileLit the dashboard's, Header the strip's
// title and Filler the stretching space under the top bars.
enum class Look { Bar, BarLit, Tile, TileLit, Header, Filler };

// A picture of the strip or the dashboard. It takes the mouse moves over it (so that the
// panel behind sees only moves over its background) and reports moves and clicks.
class Picture : public QWidget {
public:
    Picture(const QString& name, const QString& caption, Look look, QColor accent, QWidget* parent)
        : QWidget(parent), caption_(caption), look_(look), accent_(accent)
    {
        setObjectName(name);
        setMouseTracking(true);
        // Tiles have a fixed size so the dashboard grid keeps even cells; bars take their height
        // from the strip.
        if (look == Look::Tile || look == Look::TileLit)
            setFixedSize(112, 92);
        if (look == Look::TileLit || look == Look::BarLit)
            setCursor(Qt::PointingHandCursor);
    }

    std::function<void()> onMove;
    std::function<void()> onClick;

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Accepting keeps the move from reaching the DashPanel behind, whose own move handler
        // would dim this picture again straight away.
        e->accept();
        if (onMove)
            ui::guarded(onMove);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        // Only a left-button release inside the picture counts, so pressing and dragging off
        // cancels the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick)
            ui::guarded(onClick);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        switch (look_) {
        case Look::Bar:
        case Look::BarLit: paintBar(p); break;
        case Look::Tile:
        case Look::TileLit: paintTile(p); break;
        case Look::Header: paintHeader(p); break;
        case Look::Filler: paintFiller(p); break;
        }
    }

private:
    void paintBar(QPainter& p)
    {
        const bool lit = look_ == Look::BarLit;
        fillVertical(p, rect(), lit ? QColor(104, 184, 176) : QColor(241, 245, 250),
                     lit ? QColor(38, 122, 115) : QColor(205, 217, 233));
        p.setPen(lit ? QColor(27, 92, 87) : QColor(160, 178, 200));
        p.drawLine(0, height() - 1, width(), height() - 1);
        p.setFont(grown(this, 0, true));
        p.setPen(lit ? Qt::white : QColor(40, 60, 90));
        p.drawText(rect().adjusted(26, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption_);
        // A small marker before the caption.
        p.setBrush(lit ? QColor(255, 214, 102) : accent_);
        p.setPen(Qt::NoPen);
        // The marker is a small triangle pointing right, centred at x=14, left of the caption,
        // which starts at x=26.
        const QPointF c(14, height() / 2.0);
        p.drawPolygon(QPolygonF({c + QPointF(-4, -5), c + QPointF(4, 0), c + QPointF(-4, 5)}));
    }

    void paintTile(QPainter& p)
    {
        const bool lit = look_ == Look::TileLit;
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.setPen(QPen(lit ? accent_ : QColor(196, 206, 219), lit ? 2 : 1));
        // The lit background is the accent mixed one part to six with white: accent (31,122,114)
        // gives (223,236,234) by integer division.
        const QColor wash((accent_.red() + 6 * 255) / 7, (accent_.green() + 6 * 255) / 7, (accent_.blue() + 6 * 255) / 7);
        p.setBrush(lit ? wash : QColor(255, 255, 255, 150));
        p.drawRoundedRect(box, 8, 8);
        // A 44×44 icon square centred horizontally; the caption goes below it from y=58.
        const QRectF icon(width() / 2.0 - 22, 10, 44, 44);
        QLinearGradient g(icon.topLeft(), icon.bottomRight());
        const QColor base = lit ? accent_ : QColor(150, 163, 180);
        g.setColorAt(0, base.lighter(130));
        g.setColorAt(1, base.darker(115));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(icon, 10, 10);
        p.setFont(grown(this, 7, true));
        p.setPen(Qt::white);
        p.drawText(icon, Qt::AlignCenter, glyph());
        p.setFont(grown(this, 0, lit));
        p.setPen(lit ? accent_.darker(140) : QColor(70, 80, 95));
        p.drawText(QRectF(0, 58, width(), 28), Qt::AlignCenter, caption_);
    }

    void paintHeader(QPainter& p)
    {
        fillVertical(p, rect(), QColor(38, 122, 115), QColor(18, 72, 80));
        p.setFont(grown(this, 2, true));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, caption_);
    }

    void paintFiller(QPainter& p)
    {
        fillVertical(p, rect(), QColor(233, 239, 246), QColor(206, 221, 232));
        p.setFont(grown(this, 14, true));
        p.setPen(QColor(38, 122, 115, 60));
        p.drawText(rect().adjusted(0, 0, 0, -12), Qt::AlignHCenter | Qt::AlignBottom, caption_);
    }

    // The character on a tile's icon: the one that tells the tiles of a panel apart
    // ("采购订单" 订, "采购收货" 收), the first one of short captions.
    QString glyph() const
    {
        QString c = caption_;
        while (c.endsWith(QLatin1Char('.')))
            c.chop(1);
        // Captions of four or more characters use the second-to-last one ("关于我们..." loses its dots
        // and shows 我); shorter ones use the first ("通讯录" shows 通).
        return c.size() >= 4 ? c.mid(c.size() - 2, 1) : c.left(1);
    }

    QString caption_;
    Look look_;
    QColor accent_;
};

// A dashboard panel: reports mouse moves over its background and draws its title.
class DashPanel : public QWidget {
public:
    DashPanel(const QString& name, const QString& title, QColor accent, QWidget* parent)
        : QWidget(parent), title_(title), accent_(accent)
    {
        setObjectName(name);
        setMouseTracking(true);
    }
    std::function<void()> onMove;

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        e->accept();
        if (onMove)
            ui::guarded(onMove);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        fillVertical(p, rect(), QColor(250, 252, 255), QColor(225, 233, 243));
        p.setPen(Qt::NoPen);
        p.setBrush(accent_);
        // A small accent bar left of the title; the line drawn at y=60 lies above the grid's top
        // margin of 78 set in buildDashboard, so tiles never cover it.
        p.drawRoundedRect(QRectF(24, 22, 6, 26), 3, 3);
        p.setFont(grown(this, 6, true));
        p.setPen(accent_.darker(120));
        p.drawText(QRect(40, 16, width() - 60, 38), Qt::AlignVCenter | Qt::AlignLeft, title_);
        p.setPen(QPen(accent_.lighter(150), 1));
        p.drawLine(24, 60, width() - 24, 60);
    }

private:
    QString title_;
    QColor accent_;
};

QIcon toolIcon(const QString& caption, QColor colour)
{
    // Filled transparent first, since a new QPixmap's contents are undefined.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 32, 32);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour.darker(110));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 7, 7);
    QFont f;
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The icon carries the first character of the button's caption.
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, caption.left(1));
    return QIcon(pm);
}

// Index 0 is empty so a bar's number 1..10 indexes the array directly; bar 9 (报表管理) has no panel.
const char* const kBarCaptions[] = {nullptr,    "系统管理", "基础资料", "采购管理", "销售管理", "仓库管理",
                                    "财务管理", "现金银行", "其它管理", "报表管理", "帮助文件"};
constexpr int kBars = 10;
constexpr int kBarHeight = 27;
constexpr int kStripWidth = 169;

}  // namespace

// ---- The window ---------------------------------------------------------------------------------

Tmenu_w::Tmenu_w() : ui::Form(QStringLiteral("menu_w"))
{
    // The maximise button is left out; changeEvent also undoes a maximise reached by other means.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(800, 600);
    // Centres the 800×600 window in the primary screen's available area; without a screen it keeps
    // its default position.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    // Gating is only recorded here; the actions are switched at FormShow through mokuaiEnabled.
    const GateFn gate = [this](QAction* a, const QString& keyword) { gates_.append({a, keyword}); };
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Must be in the same order as kMenuNames: a catalogue menu whose caption matches entry i is
    // stored in the i-th member and given that object name.
    QMenu** menus[] = {&N_xtgl, &N_jczl, &N_cggl, &N_xsgl, &N_ckgl, &N_cwgl, &N_xjyh, &N_qtgl, &N_bbgl, &N_bzwj};
    for (const permissions::Menu& def : permissions::catalogue()) {
        QMenu* m = MainMenu1->addMenu(def.caption);
        for (size_t i = 0; i < std::size(kMenuNames); ++i)
            if (def.caption == QString::fromUtf8(kMenuNames[i].first)) {
                m->setObjectName(QString::fromLatin1(kMenuNames[i].second));
                *menus[i] = m;
            }
        addItems(m, def.items, gate);
    }
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N119 = PopupMenu1->addAction(QStringLiteral("日期属性设置"));
    N119->setObjectName(QStringLiteral("N119"));
    // Runs the dispatch row of its own caption, like the menu items.
    connect(N119, &QAction::triggered, this, [this] { activate(N119->text()); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    buildToolbar();
    // Looked up after the menus and toolbar exist; value(0) gives the first match (menu bar before
    // popup and toolbar), or nullptr when there is none.
    permissionsItem_ = items(QStringLiteral("权限设置")).value(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ToolBar1);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(buildLeftStrip());
    body->addWidget(buildDashboard(), 1);
    layout->addLayout(body, 1);

    // The top-level menus and the bars show their panel (报表管理 and bar 9 have none).
    QMenu* panelMenus[] = {N_xtgl, N_jczl, N_cggl, N_xsgl, N_ckgl, N_cwgl, N_xjyh, N_qtgl, N_bzwj};
    // panels_ holds nine panels in the same order as panelMenus, so opening a top-level menu shows
    // its panel; 报表管理 is left out.
    for (int i = 0; i < panels_.size(); ++i)
        connect(panelMenus[i], &QMenu::aboutToShow, this, [this, i] { showPanel(panels_[i]); });
    // The starting panel, before any menu or bar is used.
    showPanel(Panel_cggl);
    // Nothing is usable before the first gating.
    disableGatedItems();
}

void Tmenu_w::buildToolbar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setMovable(false);
    for (const ToolDef& t : kTools) {
        const QString caption = QString::fromUtf8(t.caption);
        const QString item = QString::fromUtf8(t.item);
        // Separates the business buttons from the help, about and exit buttons.
        if (QString::fromLatin1(t.name) == QLatin1String("ToolButton_bz"))
            ToolBar1->addSeparator();
        QAction* a = ToolBar1->addAction(toolIcon(caption, QColor(t.colour)), caption);
        a->setObjectName(QString::fromLatin1(t.name));
        // The button widget is given the same object name as its action so it can be found by name
        // too.
        ToolBar1->widgetForAction(a)->setObjectName(QString::fromLatin1(t.name));
        // Runs the item's row, not the button caption: 采购 runs 采购收货.
        connect(a, &QAction::triggered, this, [this, item] { activate(item); });
        // A button is gated only when its item has a keyword in the permission catalogue.
        if (const auto keyword = permissions::keywordOf(item))
            gates_.append({a, *keyword});
    }
}

QWidget* Tmenu_w::buildLeftStrip()
{
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel_left"));
    strip->setFixedWidth(kStripWidth);
    leftLayout_ = new QVBoxLayout(strip);
    leftLayout_->setContentsMargins(0, 0, 0, 0);
    leftLayout_->setSpacing(0);
    const QColor accent(31, 122, 114);
    auto* header = new Picture(QStringLiteral("Image_d0"), QStringLiteral("功能导航"), Look::Header, accent, strip);
    // The header is taller than a bar (37 against kBarHeight 27).
    header->setFixedHeight(37);
    Image_d0 = header;
    for (int n = 1; n <= kBars; ++n) {
        const QString caption = QString::fromUtf8(kBarCaptions[n]);
        auto* bar = new QWidget(strip);
        bar->setObjectName(QStringLiteral("Panel_f%1").arg(n));
        bar->setFixedHeight(kBarHeight);
        auto* g = new QGridLayout(bar);
        g->setContentsMargins(0, 0, 0, 0);
        auto* normal = new Picture(QStringLiteral("Image_d%1").arg(n), caption, Look::Bar, accent, bar);
        auto* lit = new Picture(QStringLiteral("Image_e%1").arg(n), caption, Look::BarLit, accent, bar);
        // Both pictures share one grid cell; only one of them is shown at a time.
        g->addWidget(normal, 0, 0);
        g->addWidget(lit, 0, 0);
        lit->hide();
        // Hovering the normal picture lights this bar and puts every other bar back to normal.
        normal->onMove = [this, n] { lightBar(n); };
        lit->onClick = [this, n] { barClick(n); };
        // Bar 9 also takes a click on its normal picture.
        if (n == 9)
            normal->onClick = [this] { barClick(9); };
        Panel_f[n] = bar;
        Image_dbar[n] = normal;
        Image_ebar[n] = lit;
    }
    // The filler is given the stretch in layoutBars, which pushes the bars marked bottom to the
    // strip's foot.
    Image_d = new Picture(QStringLiteral("Image_d"), QStringLiteral("岚策"), Look::Filler, accent, strip);
    layoutBars();
    return strip;
}

QWidget* Tmenu_w::buildDashboard()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Panel_right"));
    // Every panel goes into cell (0,0) of one grid; showPanel makes exactly one visible.
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    QWidget** named[] = {&Panel_systemwh, &Panel_jczl, &Panel_cggl, &Panel_xsgl, &Panel_ckgl,
                         &Panel_zwsystem, &Panel_xjyh, &Panel_gzhs, &Panel_bzwj};
    int index = 0;
    for (const PanelDef& pd : panelDefs()) {
        const QColor accent(pd.colour);
        auto* panel = new DashPanel(QString::fromLatin1(pd.name), QString::fromUtf8(pd.title), accent, area);
        auto* grid = new QGridLayout(panel);
        // The top margin of 78 leaves room for the title and line DashPanel draws.
        grid->setContentsMargins(36, 78, 36, 24);
        grid->setHorizontalSpacing(28);
        grid->setVerticalSpacing(22);
        int cell = 0;
        for (const PairDef& pair : pd.pairs) {
            // The caption shown is the gating item's, else the click item's: the 合同管理 tile reads
            // 合同管理 but runs 合同档案.
            const QString caption = QString::fromUtf8(pair.gate ? pair.gate : pair.click);
            const QString prefix = QStringLiteral("Image_") + QString::fromLatin1(pair.prefix);
            auto* normal = new Picture(prefix + QString::number(pair.odd), caption, Look::Tile, accent, panel);
            auto* lit = new Picture(prefix + QString::number(pair.odd + 1), caption, Look::TileLit, accent, panel);
            // Four tiles per row: the fifth pair (cell 4) goes to row 1, column 0.
            grid->addWidget(normal, cell / 4, cell % 4);
            grid->addWidget(lit, cell / 4, cell % 4);
            ++cell;
            lit->hide();
            const QString click = pair.click ? QString::fromUtf8(pair.click) : QString();
            PicturePair pp{normal, lit, pair.gate ? items(QString::fromUtf8(pair.gate)).value(0) : nullptr, click,
                           click.isEmpty() ? nullptr : items(click).value(0)};
            // A click naming no main-window item stops the program at start-up.
            if (!click.isEmpty() && !pp.clickItem)
                qFatal("no main-window item %s", qPrintable(click));
            pictures_.append(pp);
            // The pair is copied into the handlers, so later changes to pictures_ do not affect
            // them.
            normal->onMove = [this, pp] { lightPicture(pp); };
            // A picture lit by one item may open the screen of another (合同管理 lights the
            // contracts): the click does what that item does only while it may be used.
            if (!click.isEmpty())
                lit->onClick = [this, pp] {
                    if (usable(pp.clickItem))
                        activate(pp.click);
                };
        }
        // An empty stretching row below and column 4 to the right keep the tiles packed at the top
        // left.
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(4, 1);
        // Reached only for moves over the panel's background, because pictures accept their own
        // moves.
        panel->onMove = [this, panel] { dimPanel(panel); };
        stack->addWidget(panel, 0, 0);
        *named[index++] = panel;
        panels_.append(panel);
    }
    return area;
}

void Tmenu_w::setProductTitle(const QString& title)
{
    setWindowTitle(title);
    // Needs the settings form to exist already; its program-name field is kept equal to the
    // caption.
    systemset_w->Edit4->setText(title);
}

void Tmenu_w::FormShow()
{
    // Cleared at each showing so loggedOut() reports only a logout since the last showing.
    loggedOut_ = false;
    try {
        // The accounting period's dialog reads its dates at every showing of the main window.
        if (auto* period = qobject_cast<ui::Form*>(app::form(QStringLiteral("pingzhenDateset_w"))))
            period->FormShow();
        // Settings are loaded before gating runs.
        getshengfenbm();
        mokuaiEnabled();
    } catch (...) {
        // Fail closed: after a failed showing no operator keeps an item he may not have.
        disableGatedItems();
        throw;
    }
    // The login form is hidden only after every step succeeded; after a failure it stays as it
    // was.
    if (login_w)
        login_w->hide();
}

void Tmenu_w::getshengfenbm() { systemset_w->loadSettings(); }

void Tmenu_w::mokuaiEnabled()
{
    // Each recorded action follows the operator's permission string; submenus and toolbar buttons
    // are switched like any item.
    for (const Gate& g : gates_)
        g.action->setEnabled(permissions::holds(g.keyword));
    // The administrator role gets 权限设置 whatever its permission string holds.
    if (current_juese == kAdminRole)
        permissionsItem_->setEnabled(true);
    ui::gatePopupItems();
    // Puts every lit picture back to normal, so none stays lit for an item the new gating
    // disabled.
    for (QWidget* panel : panels_)
        dimPanel(panel);
}

void Tmenu_w::disableGatedItems()
{
    for (const Gate& g : gates_)
        g.action->setEnabled(false);
    ui::gatePopupItems(false);
    for (QWidget* panel : panels_)
        dimPanel(panel);
}

void Tmenu_w::activate(const QString& caption) { dispatch::run(caption); }

QList<QAction*> Tmenu_w::items(const QString& caption) const
{
    QList<QAction*> found;
    // Held in a std::function so the lambda can call itself for submenus.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->text() == caption)
                found << a;
            if (QMenu* m = a->menu())
                walk(m->actions());
        }
    };
    // Search order is menu bar, popup menu, toolbar; callers taking value(0) get a menu item first
    // when several match.
    walk(MainMenu1->actions());
    walk(PopupMenu1->actions());
    // The toolbar is searched only once buildToolbar has created it.
    if (ToolBar1)
        walk(ToolBar1->actions());
    return found;
}

void Tmenu_w::showPanel(QWidget* panel)
{
    for (QWidget* p : panels_)
        p->setVisible(p == panel);
}

QWidget* Tmenu_w::visiblePanel() const
{
    for (QWidget* p : panels_)
        if (!p->isHidden())
            return p;
    return nullptr;
}

void Tmenu_w::lightPicture(const PicturePair& pair)
{
    // Ungated pictures light for every operator; gated ones only while their item and its menus
    // are enabled.
    if (pair.gate && !usable(pair.gate))
        return;
    pair.normal->hide();
    pair.lit->show();
}

void Tmenu_w::dimPanel(QWidget* panel)
{
    for (const PicturePair& pair : pictures_) {
        // The normal picture's parent is the panel it was built on, which picks out that panel's
        // pairs.
        if (pair.normal->parentWidget() != panel)
            continue;
        pair.lit->hide();
        pair.normal->show();
    }
}

void Tmenu_w::lightBar(int n)
{
    // Exactly one bar is lit: n out of 1..10 leaves all of them normal.
    for (int i = 1; i <= kBars; ++i) {
        Image_ebar[i]->setVisible(i == n);
        Image_dbar[i]->setVisible(i != n);
    }
}

void Tmenu_w::barClick(int n)
{
    // Bars 1..8 show panels 0..7; bar 10 shows the last panel (帮助文件); bar 9 has none.
    if (n != 9)
        showPanel(panels_[n == 10 ? 8 : n - 1]);
    // The clicked bar becomes the last of the top group; the bars after it go to the bottom.
    if (n < kBars && !barBottom_[n] && !barBottom_[n + 1])
        for (int i = kBars; i > n; --i)
            barBottom_[i] = true;
    // Clicking a bar at the bottom brings it and every bar above it back to the top: from the fold
    // after 3, clicking 6 puts 1..6 at the top and leaves 7..10 at the bottom. Bar 1 is never
    // moved down, since only bars after the clicked one are.
    if (n > 1 && barBottom_[n])
        for (int i = 1; i <= n; ++i)
            barBottom_[i] = false;
    // Starting with every bar at the top, clicking 3 moves 4..10 to the bottom; clicking 3 again
    // changes nothing, as bar 4 is already down.
    layoutBars();
    // The sound is played on every click, whether the layout changed or not.
    ui::playSound(QDir(programDir()).filePath(QStringLiteral("dingdang.wav")));
}

bool Tmenu_w::barAtBottom(int n) const { return barBottom_[n]; }

void Tmenu_w::layoutBars()
{
    // Only the layout items are deleted; the widgets stay owned by the strip and are added again
    // below.
    while (QLayoutItem* item = leftLayout_->takeAt(0))
        delete item;
    leftLayout_->addWidget(Image_d0);
    for (int n = 1; n <= kBars; ++n)
        if (!barBottom_[n])
            leftLayout_->addWidget(Panel_f[n]);
    // The filler takes all spare height, so the bars added after it sit at the bottom.
    leftLayout_->addWidget(Image_d, 1);
    for (int n = 1; n <= kBars; ++n)
        if (barBottom_[n])
            leftLayout_->addWidget(Panel_f[n]);
}

// After logOut the window closes without the confirmation question.
bool Tmenu_w::FormCloseQuery() { return loggedOut_ || login::confirmExit(); }

void Tmenu_w::logOut()
{
    // Each operator global is cleared before the window closes, so nothing of the old session
    // reaches the next login.
    for (QString* g : {&current_gonghao, &current_xingming, &current_juese, &current_quanxian, &current_pass, &current_bumen})
        g->clear();
    sets::forgetChosenSet();
    // Gates are shut before closing, so nothing stays usable while the login form is shown.
    disableGatedItems();
    // Set before close() so that FormCloseQuery, if asked, returns true without calling
    // confirmExit.
    loggedOut_ = true;
    close();
}

void Tmenu_w::changeEvent(QEvent* e)
{
    // The base class handles the event first.
    ui::Form::changeEvent(e);
    // The window keeps its size: a maximise (button or double-click on the caption) is undone.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); }, Qt::QueuedConnection);
}
