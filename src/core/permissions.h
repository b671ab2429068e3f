#pragma once
#include <QString>
#include <QStringList>

// The master list of permission names, in the order the permission dialog shows it: 84 lines,
// blank separators and group headings (four leading spaces) included.
const QStringList& permissionMasterList();

// The permission string stored for an operator: the granted lines that are not blank,
// joined untrimmed and without separator.
QString permissionStringOf(const QStringList& granted);
