#pragma once
#include <QString>

// The program's folder (skins, help file, sound) and the data folder (the database file).
QString programDir();
QString dataDir();
void setDataDir(const QString& dir);
QString databaseFile();  // dataDir() + "/roduzazo.mdb"
