#pragma once
#include <QString>
#include <QStringList>

// The master list of permission names, in the order the permission dialog shows it: 84 lines,
// blank separators and group headings (four leading spaces) included.
const QStringList& permissionMasterList();

// The permission string stored for an operator: the granted lines that are not blank,
// joined untrimmed and without separator.
QString permissionStringOf(const QStringList& granted);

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
