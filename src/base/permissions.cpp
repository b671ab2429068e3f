/*
 * Holds the program's menu tree and derives every permission question from it. Each item has a
 * gate kind: gated by its own caption, gated by another keyword, listed only, never, or a
 * separator. keywordOf maps a caption to its keyword, gatesOf collects the keywords on the path to
 * an item, and mayUse checks them against current_quanxian. permissionMasterList flattens the
 * listed lines for the rights editor. savePermissions stores an operator's grants, with row IDs
 * set to positions in that list.
 */
#include "base/permissions.h"

#include <QHash>
#include <algorithm>
#include <QSet>

#include "base/globals.h"
#include "db/database.h"

namespace permissions {

namespace {

using Gate = Item::Gate;

// Item factories. own gates and lists an item by its caption. by gates and lists it by another
// keyword, so 采购订单查询 needs the 采购订单 right. listed puts it in the rights list without gating it,
// never does neither, and sep makes a separator.
Item own(const char* caption) { return {QString::fromUtf8(caption), Gate::Own, {}, {}}; }
Item by(const char* caption, const char* keyword)
{
    return {QString::fromUtf8(caption), Gate::Keyword, QString::fromUtf8(keyword), {}};
}
Item listed(const char* caption) { return {QString::fromUtf8(caption), Gate::Listed, {}, {}}; }
Item never(const char* caption) { return {QString::fromUtf8(caption), Gate::Never, {}, {}}; }
Item sep() { return {QStringLiteral("-"), Gate::Separator, {}, {}}; }

// A gated submenu whose items follow it.
Item submenu(Item menu, std::initializer_list<const char*> items)
{
    // Children given as bare captions become never-items, with no gate of their own; only the
    // parent's gate applies, so 商品毛利明细 is gated by 商品毛利 alone.
    for (const char* i : items)
        menu.items.push_back(never(i));
    return menu;
}
Item submenu(Item menu, std::vector<Item> items)
{
    menu.items = std::move(items);
    return menu;
}

Menu menu(const char* caption, std::vector<Item> items, bool heading = true)
{
    return {QString::fromUtf8(caption), heading, std::move(items)};
}

}  // namespace

// The right needed to use the item. It is empty for listed, never and separator items, which add
// no gate on any path.
QString Item::gatingKeyword() const
{
    switch (gate) {
    case Gate::Own: return caption;
    case Gate::Keyword: return keyword;
    default: return {};
    }
}

// What the item adds to the rights list: a listed item appears there although it gates nothing.
QString Item::listedLine() const
{
    switch (gate) {
    case Gate::Own:
    case Gate::Listed: return caption;
    case Gate::Keyword: return keyword;
    default: return {};
    }
}

const std::vector<Menu>& catalogue()
{
    // Built on first call and kept for the process. Order matters, since every lookup below takes
    // the first occurrence: 采购退货 sits under both 采购管理 and 仓库管理.
    static const std::vector<Menu> menus = {
        menu("系统管理",
             {listed("操作员管理"), own("密码修改"), own("权限设置"), own("管理员查询"), own("系统设置"), own("界面风格"),
              own("数据初始化"),
              submenu(own("导入数据"), {"从Excel导入供应商资料", "从Excel导入客户资料", "从Excel导入商品资料"}),
              own("数据库备份与恢复"), own("压缩与修复数据库"), own("年终结转"), sep(), listed("重新登录"), never("退出")}),
        menu("基础资料",
             {own("计量单位"), own("仓库设置"), own("部门信息"), own("费用类型"), own("收入类型"), sep(), own("商品分类"),
              own("商品目录"), own("供应商管理"), own("客户管理")}),
        menu("采购管理",
             {own("采购订单"), own("采购收货"), own("采购付款"), own("采购退货"), sep(), by("采购订单查询", "采购订单"),
              by("采购收货查询", "采购收货"), by("采购付款查询", "采购付款"), by("采购退货查询", "采购退货")}),
        menu("销售管理",
             {own("销售订单"), own("销售开单"), own("销售收款"), own("销售退货"), sep(), by("销售订单查询", "销售订单"),
              by("销售开单查询", "销售开单"), by("销售收款查询", "销售收款"), by("销售退货查询", "销售退货")}),
        menu("仓库管理",
             {by("商品入库", "采购收货"), by("商品出库", "销售开单"), own("采购退货"), own("销售退货"), sep(),
              own("库存调拨"), own("库存盘点")}),
        menu("财务管理",
             {own("应收应付期初"), own("应收应付明细"), own("应收应付汇总"), sep(), own("费用收入明细"), own("费用收入汇总")}),
        menu("现金银行",
             {own("帐户设置"), own("帐户余额"), own("购买支票"), own("支票账簿"), sep(), own("银行存取款"), own("费用支出"),
              own("其它收入"), own("承兑汇票")}),
        menu("其它管理",
             {own("通讯录"), own("事务提醒"), own("员工动态"), sep(),
              submenu(own("合同管理"), std::vector<Item>{own("合同分类"), own("合同档案"), by("收款情况", "合同收款情况"),
                                                       by("付款情况", "合同付款情况"), by("结算查询", "合同结算查询")}),
              submenu(own("业务提成"), std::vector<Item>{own("提成比例设置"), own("业务提成明细"), own("业务提成汇总")}),
              submenu(own("商品毛利"), {"商品毛利明细", "商品毛利汇总"})}),
        menu("报表管理",
             {submenu(own("采购报表"),
                      {"采购订单明细表", "采购订单汇总表", "采购收货明细表", "采购收货汇总表", "采购付款明细表",
                       "采购付款汇总表", "采购退货明细表", "采购退货汇总表"}),
              submenu(own("销售报表"),
                      {"销售订单明细表", "销售订单汇总表", "销售开单明细表", "销售开单汇总表", "销售收款明细表",
                       "销售收款汇总表", "销售退货明细表", "销售退货汇总表"}),
              submenu(own("仓库报表"),
                      {"商品入库明细表", "商品入库汇总表", "商品出库明细表", "商品出库汇总表", "采购退货明细表",
                       "采购退货汇总表", "库存调拨明细表", "库存调拨汇总表", "库存盘点汇总表"}),
              submenu(own("应收应付报表"), {"应收应付明细表", "应收应付汇总表"}),
              submenu(by("费用收入报表", "收入费用报表"), {"费用收入明细表", "费用收入汇总表"}),
              submenu(own("出纳报表"), {"帐户余额表", "帐户流水表", "帐户明细表", "帐户汇总表", "资金日报表"}),
              submenu(own("基础资料报表"), {"供应商表", "客户表", "商品表"}),
              submenu(own("系统分析报表"), {"采购情况分析", "销售情况分析", "库存情况分析"})}),
        menu("账务处理",
             {own("选择账套"), own("新建账套"), own("修改账套"), own("删除账套"), sep(), own("会计科目"), own("摘要管理"),
              own("科目期初"), own("往来期初"), sep(), own("凭证录入"), own("凭证查询"), sep(), own("总账余额表"),
              own("科目明细账"), own("现金明细账"), own("银行存款明细账"), sep(), own("科目试算平衡表"), own("科目余额表"),
              own("资产负债表"), own("损益表"), own("月利润表"), sep(), own("帐户管理"), own("出纳日记账"), own("固定资产")}),
        menu("帮助文件", {never("帮助说明"), never("网上岚策"), sep(), never("关于我们...")}, false),
    };
    return menus;
}

namespace {

void collectKeywords(const std::vector<Item>& items, QHash<QString, QString>& out)
{
    for (const Item& i : items) {
        const QString k = i.gatingKeyword();
        // A repeated caption keeps the keyword met first, and items without a keyword stay out of
        // the map, so keywordOf gives none for them.
        if (!k.isEmpty() && !out.contains(i.caption))
            out.insert(i.caption, k);
        collectKeywords(i.items, out);
    }
}

void collectLines(const std::vector<Item>& items, QStringList& lines, QSet<QString>& seen)
{
    for (const Item& i : items) {
        const QString line = i.listedLine();
        // seen spans the whole tree, so a shared keyword is listed once, at its first place: 采购收货
        // comes from its own item, not again from 采购收货查询 or 商品入库.
        if (!line.isEmpty() && !seen.contains(line)) {
            seen.insert(line);
            lines << line;
        }
        collectLines(i.items, lines, seen);
    }
}

}  // namespace

std::optional<QString> keywordOf(const QString& caption)
{
    static const QHash<QString, QString> keywords = [] {
        QHash<QString, QString> k;
        for (const Menu& m : catalogue())
            collectKeywords(m.items, k);
        return k;
    }();
    const auto it = keywords.constFind(caption);
    if (it == keywords.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

// Finds caption among items, keywords gaining the gates on the way to it.
bool findGates(const std::vector<Item>& items, const QString& caption, QStringList& keywords)
{
    for (const Item& i : items) {
        if (i.gate == Gate::Separator)
            continue;
        const QString k = i.gatingKeyword();
        // Pushed before descending, so a match deep inside keeps every gate above it: 收款情况 yields
        // 合同管理, then 合同收款情况.
        if (!k.isEmpty())
            keywords << k;
        if (i.caption == caption || findGates(i.items, caption, keywords))
            return true;
        // Popped when the branch did not hold the caption, so keywords ends as exactly the path to
        // the match.
        if (!k.isEmpty())
            keywords.removeLast();
    }
    return false;
}

}  // namespace

// The first menu holding the caption wins. An empty list means no right is needed; none means the
// caption is not in the tree.
std::optional<QStringList> gatesOf(const QString& caption)
{
    QStringList keywords;
    for (const Menu& m : catalogue())
        if (findGates(m.items, caption, keywords))
            return keywords;
    return std::nullopt;
}

bool holds(const QString& keyword) { return current_quanxian.contains(keyword); }

bool mayUse(const QString& caption)
{
    const std::optional<QStringList> gates = gatesOf(caption);
    // all_of over an empty list is true, so an ungated item such as 操作员管理 or 帮助说明 is usable by
    // anyone, while an unknown caption is refused.
    return gates && std::all_of(gates->cbegin(), gates->cend(), holds);
}

namespace {

// The main-window screens that other screens open as well, by form name, each with the one
// item that shows it. A screen that several items show, or that another item's own work
// shows (the account set dialog, the ledger), is not one of them: its buttons follow their item.
const QHash<QString, QString>& screenItems()
{
    static const QHash<QString, QString> items = [] {
        QHash<QString, QString> h;
        for (const auto& [form, item] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"gysgl_w", "供应商管理"},        {"khgl_w", "客户管理"},          {"goodsGl_w", "商品目录"},
                 {"goodstypegl_w", "商品分类"},     {"jldanweigl_w", "计量单位"},      {"bumennamegl_w", "部门信息"},
                 {"cangkunamegl_w", "仓库设置"},    {"caozuoyuangl_w", "操作员管理"},  {"shourutypegl_w", "收入类型"},
                 {"feiyongtypegl_w", "费用类型"},   {"jxczhanghugl_w", "帐户设置"},    {"zhipiaogoumaigl_w", "购买支票"},
                 {"jxcgocomeqcdatagl_w", "应收应付期初"}, {"hetongtypegl_w", "合同分类"}, {"tichengset_w", "提成比例设置"},
                 {"ywtcmxbiao_w", "业务提成明细"},  {"ywtchzbiao_w", "业务提成汇总"},
                 {"kemugl_w", "会计科目"},          {"zhaiyaogl_w", "摘要管理"},       {"zhanghugl_w", "帐户管理"}})
            h.insert(QString::fromUtf8(form), QString::fromUtf8(item));
        return h;
    }();
    return items;
}

}  // namespace

QString itemOfScreen(const QString& form) { return screenItems().value(form); }

bool mayOpen(const QString& form)
{
    const QString item = itemOfScreen(form);
    // A form not in the table passes; one in it needs every gate of its item, the same test its
    // menu entry uses.
    return item.isEmpty() || mayUse(item);
}

}  // namespace permissions

const QStringList& permissionMasterList()
{
    // Only heading menus take part. Each section adds a blank line and a banner "
    // =====caption=====", then those of its listed lines not listed in an earlier section.
    static const QStringList list = [] {
        QStringList lines;
        QSet<QString> seen;
        for (const permissions::Menu& m : permissions::catalogue()) {
            if (!m.heading)
                continue;
            lines << QString() << QStringLiteral("    =====%1=====").arg(m.caption);
            permissions::collectLines(m.items, lines, seen);
        }
        return lines;
    }();
    return list;
}

QString fullPermissionString() { return permissionStringOf(permissionMasterList()); }

std::vector<std::pair<QString, int>> fullPermissionRows()
{
    std::vector<std::pair<QString, int>> rows;
    const QStringList& master = permissionMasterList();
    // Positions count every master line, blanks included, so they stay indices into that list.
    // Banners are trimmed and kept; only blank lines are dropped.
    for (int p = 0; p < master.size(); ++p)
        if (!master[p].trimmed().isEmpty())
            rows.emplace_back(master[p].trimmed(), p);
    return rows;
}

QString permissionStringOf(const QStringList& granted)
{
    QString s;
    for (const QString& line : granted)
        if (!line.trimmed().isEmpty())
            s += line;
    return s;
}

bool canGrant(const QString& line, const QStringList& granted)
{
    // A substring test on the granted lines joined together: a line already granted, or one that
    // occurs inside the joined text, is refused.
    return !line.trimmed().isEmpty() && !granted.join(QString()).contains(line);
}

QStringList grantedPermissions(qint64 gonghao)
{
    // Read in ID order, which savePermissions sets to master-list positions.
    const db::ResultSet rows = db::select(
        QStringLiteral("select quanxiansm from ") + tab_login_quanxian + QStringLiteral(" where gonghao=? order by ID"),
        {gonghao});
    QStringList names;
    for (const auto& row : rows.rows())
        names << row.value(0).toString().trimmed();
    return names;
}

void savePermissions(qint64 gonghao, const QStringList& granted)
{
    const QString rights = db::checkIdentifier(tab_login_quanxian);
    // Committed only after every statement below has run.
    db::Transaction t;
    // The lookup table is rebuilt from the current tree on each save, pairing each master line
    // with its position.
    db::exec(QStringLiteral("delete from login_quanxianlistku"));
    for (const auto& [line, position] : fullPermissionRows())
        db::exec(QStringLiteral("insert into login_quanxianlistku(qx_name,id) values(?,?)"), {line, position});
    db::exec(QStringLiteral("update ") + db::checkIdentifier(tab_login) + QStringLiteral(" set quanxian=? where gonghao=?"),
             {permissionStringOf(granted), gonghao});
    // The operator's rights rows are replaced whole: the old rows are deleted, then each non-blank
    // granted line is inserted trimmed.
    db::exec(QStringLiteral("delete from ") + rights + QStringLiteral(" where gonghao=?"), {gonghao});
    for (const QString& line : granted)
        if (!line.trimmed().isEmpty())
            db::exec(QStringLiteral("insert into ") + rights + QStringLiteral("(gonghao,quanxiansm) values(?,?)"),
                     {gonghao, line.trimmed()});
    // Not limited to this gonghao: every rights row whose line is in the lookup table takes that
    // line's position as its ID, so grantedPermissions reads grants back in menu order. Rows with
    // other lines keep their ID.
    db::exec(QStringLiteral("update ") + rights +
             QStringLiteral(" set ID=(select b.id from login_quanxianlistku b where b.qx_name=quanxiansm) "
                            "where quanxiansm in (select qx_name from login_quanxianlistku)"));
    t.commit();
}
