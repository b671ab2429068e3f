#pragma once
#include <QObject>

#include "db/database.h"

// The data-access module: four operations that each run one statement on the shared
// connection and three result holders that keep their rows until the next call.
class Tshare_w : public QObject {
    Q_OBJECT
public:
    Tshare_w();

    // Opens (keeps the rows in ADOQuery1) when the trimmed text begins with "S" or "s",
    // executes otherwise.
    void SQL(const QString& text, const db::Params& params = {});
    // Executes on ADOQuery2 (statements that copy rows into a new table go here).
    void SQL1(const QString& text, const db::Params& params = {});
    // Opens / executes on ADOQuery3.
    void SQL_ACCESS1(const QString& text, const db::Params& params = {});
    void SQL_ACCESS2(const QString& text, const db::Params& params = {});

    db::ResultSet ADOQuery1;
    db::ResultSet ADOQuery2;
    db::ResultSet ADOQuery3;

    // True when SQL() would open the text rather than execute it.
    static bool opensResult(const QString& text);
};

extern Tshare_w* share_w;
