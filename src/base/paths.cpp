/*
 * Resolves file locations: the data folder is the absolute form of the folder given to setDataDir,
 * or the program's folder while none is set.
 */
#include "base/paths.h"

#include <QCoreApplication>
#include <QDir>

#include "db/database.h"

namespace {
QString g_dataDir;
}

QString programDir() { return QCoreApplication::applicationDirPath(); }

QString dataDir() { return g_dataDir.isEmpty() ? programDir() : g_dataDir; }

void setDataDir(const QString& dir) { g_dataDir = dir.isEmpty() ? QString() : QDir(dir).absolutePath(); }

QString databaseFile() { return QDir(dataDir()).filePath(db::defaultFileName()); }
