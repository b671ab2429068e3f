#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The permission catalogue: every item of the main window's menu bar in menu order, with the
// permission keyword that enables it. The menu bar is built from it; the master list of the
// permission dialog, the built-in administrator's permissions and the gating keywords all
// follow from it, so a new item with its keyword is one entry here.
//
// An item is enabled when its keyword occurs in the operator's permission string. The master
// list has, for each menu that carries a heading, a blank line, the heading
// "    =====<menu>=====" and the keywords of the menu's listed items in menu order (submenus
// depth first), each keyword once in the whole list.
namespace permissions {

struct Item {
    enum class Gate {
        Own,       // gated by its own caption, which is a line of the master list
        Keyword,   // gated by another keyword (listed where it first appears)
        Listed,    // always enabled, yet a line of the master list
        Never,     // always enabled (or following its submenu); not listed
        Separator,
    };
    QString caption;
    Gate gate = Gate::Own;
    QString keyword;          // Gate::Keyword: the keyword
    std::vector<Item> items;  // a submenu's items

    // The keyword that enables the item; empty when it is never gated.
    QString gatingKeyword() const;
    // The line the item adds to the master list; empty when it adds none of its own.
    QString listedLine() const;
};

struct Menu {
    QString caption;
    bool heading;  // the menu is a group of the master list
    std::vector<Item> items;
};

// The menu bar, left to right.
const std::vector<Menu>& catalogue();

// The keyword gating the menu item (or submenu) with that caption; nothing when the item is
// never gated or unknown. Items that share a caption share the keyword.
std::optional<QString> keywordOf(const QString& caption);

// The keywords that gate the menu item with that caption: those of the submenus it lies in,
// outermost first, and its own (a disabled submenu disables everything under it). Nothing
// when no item has that caption.
std::optional<QStringList> gatesOf(const QString& caption);

// Whether the operator's permission string holds keyword: the one test of every gate.
bool holds(const QString& keyword);
// Whether the operator may use the main-window item with that caption: he holds every keyword
// of gatesOf(caption). An unknown caption is no item and may not be used.
bool mayUse(const QString& caption);

// The main-window item that shows the screen of that form, for the main-window screens that
// other screens open too (by a button, a popup item or as a picker); empty for any other form.
QString itemOfScreen(const QString& form);
// Whether the operator may use the screen of that form as its main-window item does: false
// for such a screen whose item he may not use (opened as a picker, it only picks); true for
// every other form.
bool mayOpen(const QString& form);

}  // namespace permissions

// The master list of permission names, in the order the permission dialog shows it: blank
// separators and group headings (four leading spaces) included.
const QStringList& permissionMasterList();

// The permission string stored for an operator: the granted lines that are not blank,
// joined untrimmed and without separator.
QString permissionStringOf(const QStringList& granted);

// The built-in administrator's permissions: every line of the master list. The string, and
// the rows (trimmed line, master-list position) without the blank lines.
QString fullPermissionString();
std::vector<std::pair<QString, int>> fullPermissionRows();

// Whether the ">" button may add a master line to the granted list: not a blank line, and its
// text does not already occur in the granted lines run together (so "业务提成" cannot be added
// once "业务提成明细" is there).
bool canGrant(const QString& line, const QStringList& granted);

// The granted names of an operator, trimmed, in master-list order.
QStringList grantedPermissions(qint64 gonghao);

// Stores an operator's grants in one transaction: the master list into login_quanxianlistku,
// the permission string into login.quanxian, one row per granted name into login_quanxian
// (blank lines left out), and the master-list position of every operator's rows.
void savePermissions(qint64 gonghao, const QStringList& granted);
