#include "db/schema.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>
#include <unistd.h>

#include "db/database.h"

namespace db {

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }

// Names of the tables, indexes, views and triggers of the database, lower case.
QSet<QString> objectsOf(sqlite3* h)
{
    QSet<QString> names;
    for (const QStringList& row : rowsOn(h, QStringLiteral("select lower(name) from sqlite_master")))
        names << row[0];
    return names;
}

QStringList columnsOf(sqlite3* h, const QString& table)
{
    QStringList names;
    for (const QStringList& row : rowsOn(h, QStringLiteral("select lower(name) from pragma_table_info(%1)")
                                                .arg(QLatin1Char('\'') + QString(table).replace('\'', "''") + QLatin1Char('\''))))
        names << row[0];
    return names;
}

// Notes what the statement being compiled creates or inserts into.
int classify(void* data, int action, const char* a1, const char* a2, const char*, const char*)
{
    auto* s = static_cast<SchemaStatement*>(data);
    if (s->kind != SchemaStatement::Other)
        return SQLITE_OK;
    const QString first = QString::fromUtf8(a1).toLower();
    const QString second = QString::fromUtf8(a2).toLower();
    switch (action) {
    case SQLITE_CREATE_TABLE:
        *s = {SchemaStatement::Create, QStringLiteral("table"), first, first, s->sql};
        break;
    case SQLITE_CREATE_INDEX:
        *s = {SchemaStatement::Create, QStringLiteral("index"), first, second, s->sql};
        break;
    case SQLITE_CREATE_VIEW:
        *s = {SchemaStatement::Create, QStringLiteral("view"), first, QString(), s->sql};
        break;
    case SQLITE_CREATE_TRIGGER:
        *s = {SchemaStatement::Create, QStringLiteral("trigger"), first, second, s->sql};
        break;
    case SQLITE_INSERT:
        if (!first.startsWith(QLatin1String("sqlite_")))
            *s = {SchemaStatement::Insert, QString(), QString(), first, s->sql};
        break;
    }
    return SQLITE_OK;
}

Schema parse()
{
    Schema out;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("no memory for the schema");
    for (const QString& file : schemaScripts()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file));
        const QByteArray script = f.readAll();
        const char* at = script.constData();
        while (*at) {
            SchemaStatement s;
            sqlite3_set_authorizer(h, classify, &s);
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            const int rc = sqlite3_prepare_v2(h, at, -1, &st, &tail);
            sqlite3_set_authorizer(h, nullptr, nullptr);
            if (rc != SQLITE_OK)
                qFatal("%s: %s", qPrintable(file), sqlite3_errmsg(h));
            at = tail;
            if (!st)
                continue;
            const QString sql = QString::fromUtf8(sqlite3_sql(st));
            s.sql = sql;
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            if (sqlite3_finalize(st) != SQLITE_OK)
                qFatal("%s: %s", qPrintable(file), sqlite3_errmsg(h));
            if (s.kind == SchemaStatement::Create && s.type == QLatin1String("table")) {
                out.tables << s.name;
                if (file == schemaScripts().first())
                    out.firstScriptTables << s.name;
            }
            out.statements << s;
        }
    }
    for (const QString& t : out.tables)
        out.columns.insert(t, columnsOf(h, t));
    sqlite3_close(h);
    return out;
}

}  // namespace

DbError lastError(sqlite3* handle)
{
    return DbError::fromSqlite(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

QVector<QStringList> rowsOn(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw lastError(h);
    QVector<QStringList> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        rows << row;
    }
    const DbError e = lastError(h);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw e;
    return rows;
}

const Schema& schema()
{
    static const Schema s = parse();
    return s;
}

// The stock computation's indexes, dropped so that the upgrade makes them again as the scripts
// define them now (two steps have changed their columns).
static QVector<UpgradeStep> remadeStockIndexes()
{
    return {
        {QStringLiteral("shouhuoku_ycl"),
         QStringLiteral("drop index if exists shouhuoku_ycl_stock_ck;\n"
                        "drop index if exists shouhuoku_ycl_stock_pc;\n"
                        "drop index if exists shouhuoku_ycl_stock_gys;\n"
                        "drop index if exists shouhuoku_ycl_stock_ck_gys;")},
        {QStringLiteral("fahuoku_ycl"),
         QStringLiteral("drop index if exists fahuoku_ycl_stock_ck;\n"
                        "drop index if exists fahuoku_ycl_stock_pc;")},
        {QStringLiteral("kcdbku"),
         QStringLiteral("drop index if exists kcdbku_stock_out;\n"
                        "drop index if exists kcdbku_stock_out_gys;\n"
                        "drop index if exists kcdbku_stock_in;\n"
                        "drop index if exists kcdbku_stock_in_gys;\n"
                        "drop index if exists kcdbku_stock_pc;\n"
                        "drop index if exists kcdbku_stock_gys;")},
    };
}

// Earlier builds stored a document number as it was typed, letters in lower case too
// ("xt20240322005"); this build stores it in its kind's letters, which its readers compare as
// stored. A number of that form (two letters that upper-cased are a kind's, the day and the
// sequence) takes its kind's letters in each table of documents, live and archived, then in the
// register of numbers; a number whose upper-cased form another number holds (in the same table
// or in the register) stays as it is, so that two documents never become one.
static QVector<UpgradeStep> numbersInTheirKindsLetters()
{
    const QString typed = QStringLiteral(
        "%1 glob '[A-Za-z][A-Za-z][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' "
        "and substr(%1,1,2)<>upper(substr(%1,1,2)) "
        "and upper(substr(%1,1,2)) in ('RR','RT','CD','XS','XT','XD','HS','HT','LL','TL','DB')");
    const QString upper = QStringLiteral("upper(substr(%1,1,2))||substr(%1,3)");
    auto freeIn = [&](const QString& table, const QString& row) {
        return QStringLiteral("not exists (select 1 from %1 o where o.danhao<>%2.danhao and %3=%4)")
            .arg(table, row, upper.arg(QStringLiteral("o.danhao")), upper.arg(row + QStringLiteral(".danhao")));
    };
    // The numbers to re-key are chosen before any is: the lines of one document share theirs.
    auto rekey = [&](const QString& table, const QString& register_) {
        return QStringLiteral("create temp table upgrade_rekey as select distinct d.danhao from %1 d where %2 and %3 and %4;\n"
                              "update %1 set danhao=%5 where danhao in (select danhao from temp.upgrade_rekey);\n"
                              "drop table temp.upgrade_rekey;")
            .arg(table, typed.arg(QStringLiteral("d.danhao")), freeIn(table, QStringLiteral("d")),
                 freeIn(register_, QStringLiteral("d")), upper.arg(QStringLiteral("danhao")));
    };
    QVector<UpgradeStep> steps;
    for (const char* table : {"shouhuoku_ycl", "shouhuoku_ccp", "fahuoku_ycl", "fahuoku_ccp", "kcdbku", "cgdinghuoku",
                              "xsdinghuoku"}) {
        const QString t = QString::fromLatin1(table);
        steps << UpgradeStep{t, rekey(t + QStringLiteral("{year}"), QStringLiteral("danhaoku")), QString(), true};
    }
    steps << UpgradeStep{QStringLiteral("danhaoku"), rekey(QStringLiteral("danhaoku"), QStringLiteral("danhaoku"))};
    return steps;
}

// A year's archive is read as its table is (a day of a closed year, a period crossing its end),
// so it takes every index the scripts give its table: the same columns, named after the archive
// (db::copiedIndexName), one step per archived table. The year-end gives them to the archives it
// makes from now on.
static QVector<UpgradeStep> archivesIndexedAsTheirTables()
{
    static const QRegularExpression form(
        QStringLiteral("^(?:\\s*--[^\\n]*\\n)*\\s*create\\s+(unique\\s+)?index\\s+(?:if\\s+not\\s+exists\\s+)?\\S+\\s+on\\s+\\S+?\\s*(\\(.*?)[\\s;]*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QVector<UpgradeStep> steps;
    for (const QString& table : yearArchivedTables()) {
        const QString archive = table + QStringLiteral("{year}");
        QStringList creates;
        for (const SchemaStatement& st : schema().statements) {
            if (st.kind != SchemaStatement::Create || st.type != QLatin1String("index") || st.table != table)
                continue;
            const QRegularExpressionMatch m = form.match(st.sql);
            if (!m.hasMatch())
                throw DbError(QStringLiteral("无法复制索引 %1").arg(st.name));
            creates << QStringLiteral("create %1index if not exists %2 on %3%4;")
                           .arg(m.captured(1).isEmpty() ? QString() : QStringLiteral("unique "),
                                copiedIndexName(table, archive, st.name), archive, m.captured(2));
        }
        steps << UpgradeStep{table, creates.join(QLatin1Char('\n')), QString(), true};
    }
    return steps;
}

const QVector<UpgradeStep>& upgradeSteps()
{
    static const QVector<UpgradeStep> steps = QVector<UpgradeStep>{
        // 1: staff numbers are unique (the index was a plain one).
        {QStringLiteral("login"),
         QStringLiteral("drop index if exists login_gonghao;\n"
                        "create unique index login_gonghao on login(gonghao);")},
        // 2: the general-ledger menu "账务处理": its group of the permission master list, held
        // by the built-in administrator.
        {QStringLiteral("login"),
         QStringLiteral(
             "create temp table ledger_rights(name text, id integer);\n"
             "insert into ledger_rights values ('=====账务处理=====',85),('选择账套',86),('新建账套',87),"
             "('修改账套',88),('删除账套',89),('会计科目',90),('摘要管理',91),('科目期初',92),('往来期初',93),"
             "('凭证录入',94),('凭证查询',95),('总账余额表',96),('科目明细账',97),('现金明细账',98),"
             "('银行存款明细账',99),('科目试算平衡表',100),('科目余额表',101),('资产负债表',102),('损益表',103),"
             "('月利润表',104),('帐户管理',105),('出纳日记账',106),('固定资产',107);\n"
             "update login set quanxian=coalesce(quanxian,'') || '    =====账务处理=====' || "
             "(select group_concat(name,'') from (select name from ledger_rights where id>85 order by id)) "
             "where gonghao=999 and instr(coalesce(quanxian,''),'=====账务处理=====')=0;\n"
             "insert into login_quanxian(gonghao,quanxiansm,ID) select 999, name, id from ledger_rights r "
             "where exists (select 1 from login where gonghao=999) and not exists "
             "(select 1 from login_quanxian q where q.gonghao=999 and q.quanxiansm=r.name) order by id;\n"
             "insert into login_quanxianlistku(qx_name,id) select name, id from ledger_rights r "
             "where not exists (select 1 from login_quanxianlistku l where l.qx_name=r.name) order by id;\n"
             "drop table temp.ledger_rights;")},
        // 3: a product's unit quantity (the product structure keeps it).
        {QStringLiteral("goodsku"), QStringLiteral("alter table goodsku add column jldanwei_jg real;"),
         QStringLiteral("jldanwei_jg")},
        // 4: the receipt summaries' indexes also hold the number (receipts and returns are told
        // apart by it); dropped here, they are made again from the scripts.
        {QStringLiteral("shouhuoku_ycl"),
         QStringLiteral("drop index if exists shouhuoku_ycl_sum_gys;\n"
                        "drop index if exists shouhuoku_ycl_sum_type;\n"
                        "drop index if exists shouhuoku_ycl_sum_goods;\n"
                        "drop index if exists shouhuoku_ycl_sum_ck;\n"
                        "drop index if exists shouhuoku_ycl_sum_buyer;\n"
                        "drop index if exists shouhuoku_ycl_sum_gysname_goods;\n"
                        "drop index if exists shouhuoku_ycl_sum_gys_goods;")},
        // 5: the batch index of the gross profit holds the whole goods and the receipt order.
        {QStringLiteral("shouhuoku_ycl"), QStringLiteral("drop index if exists shouhuoku_ycl_picihao_goods;")},
        // 6-8: the stock computation's indexes hold the goods code among the group columns (two
        // goods never share a stock row).
    } + remadeStockIndexes() + QVector<UpgradeStep>{
        // 9-12: indexes whose search another index serves as well (one that begins with the same
        // columns, or with the goods and the warehouse); each costs its upkeep on every save.
        {QStringLiteral("shouhuoku_ycl"),
         QStringLiteral("drop index if exists shouhuoku_ycl_gys_bianma;\n"
                        "drop index if exists shouhuoku_ycl_goods_bianma;\n"
                        "drop index if exists shouhuoku_ycl_ck_bianma;\n"
                        "drop index if exists shouhuoku_ycl_picihao;\n"
                        "drop index if exists shouhuoku_ycl_goods_ck;")},
        {QStringLiteral("fahuoku_ycl"),
         QStringLiteral("drop index if exists fahuoku_ycl_fhdate;\n"
                        "drop index if exists fahuoku_ycl_kh_bianma;\n"
                        "drop index if exists fahuoku_ycl_goods_bianma;")},
        {QStringLiteral("fahuoku_ccp"),
         QStringLiteral("drop index if exists fahuoku_ccp_fhdate;\n"
                        "drop index if exists fahuoku_ccp_kh_bianma;\n"
                        "drop index if exists fahuoku_ccp_goods_bianma;")},
        {QStringLiteral("kcdbku"), QStringLiteral("drop index if exists kcdbku_goods;")},
        // 13-15: the sales summaries' indexes hold the names right after the group
        // columns, so that a summary reads its groups' names in order instead of comparing them.
        {QStringLiteral("fahuoku_ycl"),
         QStringLiteral("drop index if exists fahuoku_ycl_sum_goods;\n"
                        "drop index if exists fahuoku_ycl_sum_kh_goods;")},
        {QStringLiteral("fahuoku_ccp"),
         QStringLiteral("drop index if exists fahuoku_ccp_sum_goods;\n"
                        "drop index if exists fahuoku_ccp_sum_kh_goods;")},
        {QStringLiteral("xsdinghuoku"),
         QStringLiteral("drop index if exists xsdinghuoku_sum_goods;\n"
                        "drop index if exists xsdinghuoku_sum_kh_goods;")},
        // 16-17: the same for the purchase summaries' indexes.
        {QStringLiteral("shouhuoku_ycl"),
         QStringLiteral("drop index if exists shouhuoku_ycl_sum_gys;\n"
                        "drop index if exists shouhuoku_ycl_sum_type;\n"
                        "drop index if exists shouhuoku_ycl_sum_goods;\n"
                        "drop index if exists shouhuoku_ycl_sum_ck;\n"
                        "drop index if exists shouhuoku_ycl_sum_gysname_goods;\n"
                        "drop index if exists shouhuoku_ycl_sum_gys_goods;")},
        {QStringLiteral("cgdinghuoku"),
         QStringLiteral("drop index if exists cgdinghuoku_sum_gys;\n"
                        "drop index if exists cgdinghuoku_sum_goods;\n"
                        "drop index if exists cgdinghuoku_sum_gysname_goods;")},
        // 18: the batch index of the gross profit holds the goods code after the batch.
        {QStringLiteral("shouhuoku_ycl"), QStringLiteral("drop index if exists shouhuoku_ycl_picihao_goods;")},
        // 19: a stock row carries its warehouse's code (the year-end's openings store it).
        {QStringLiteral("kucunhuizongku_ycl"), QStringLiteral("alter table kucunhuizongku_ycl add column ck_bianma text;"),
         QStringLiteral("ck_bianma")},
        // 20-22: the stock computation's indexes lead with the goods code, the key the groups are
        // gathered by (and the batch picker reads a goods by), and hold the warehouse code the
        // lines store before the warehouse name.
    } + remadeStockIndexes() + QVector<UpgradeStep>{
        // 23: indexes that early builds made and later ones no longer define.
        {QStringLiteral("fahuoku_ycl"),
         QStringLiteral("drop index if exists alldanweiku_bianma;\n"
                        "drop index if exists fahuoku_ccp_ysyf;\n"
                        "drop index if exists fahuoku_ycl_ysyf;\n"
                        "drop index if exists shoukuanmingxiku_zh;")},
        // 24: the transfer summary's indexes of the target side hold the warehouse code the lines
        // store after the warehouse name.
        {QStringLiteral("kcdbku"),
         QStringLiteral("drop index if exists kcdbku_sum_mck;\n"
                        "drop index if exists kcdbku_sum_both;")},
        // 25: the warehouses are looked up by name through an index that holds the code after it.
        {QStringLiteral("cangkunameku"), QStringLiteral("drop index if exists cangkunameku_name;")},
        // 26: a transfer line stores its source warehouse's code, live and archived. A line stored
        // before takes the code the file's own lines stored with its source's name on or before
        // its date (receipts, and transfers into a warehouse of that name; those of the same
        // goods first; an archive reads its own year's lines): what the name meant then, not
        // now. Where no line tells, the one card of that name now; where lines tell several
        // codes, none (the line's warehouse is then found by its name, as before).
        {QStringLiteral("kcdbku"),
         QStringLiteral("alter table kcdbku{year} add column dc_ck_bianma text;\n"
                        // Each code a name was stored with, per goods, from the first day it was.
                        "create temp table upgrade_told as select name, goods, code, min(day) as first from ("
                        "select ck_name as name, goods_bianma as goods, shdate as day, ck_bianma as code from shouhuoku_ycl{year} "
                        "where coalesce(ck_name,'')<>'' and coalesce(ck_bianma,'')<>'' union all "
                        "select mck_name, goods_bianma, shdate, ck_bianma from kcdbku{year} "
                        "where coalesce(mck_name,'')<>'' and coalesce(ck_bianma,'')<>'') group by name, goods, code;\n"
                        "create index temp.upgrade_told_key on upgrade_told(name, goods, first);\n"
                        "create temp table upgrade_named as select name, code, min(first) as first from upgrade_told "
                        "group by name, code;\n"
                        "create index temp.upgrade_named_key on upgrade_named(name, first);\n"
                        "create temp table upgrade_source as select k.name, k.goods, k.day, "
                        "(select count(*) from upgrade_told t where t.name=k.name and t.goods=k.goods and t.first<=k.day) as same, "
                        "(select min(t.code) from upgrade_told t where t.name=k.name and t.goods=k.goods and t.first<=k.day) as same_code, "
                        "(select count(*) from upgrade_named n where n.name=k.name and n.first<=k.day) as named, "
                        "(select min(n.code) from upgrade_named n where n.name=k.name and n.first<=k.day) as named_code, "
                        "(select case when count(*)=1 then min(w.ck_bianma) end from cangkunameku w where w.ck_name=k.name) as card "
                        "from (select distinct yck_name as name, goods_bianma as goods, shdate as day from kcdbku{year} "
                        "where coalesce(yck_name,'')<>'') k;\n"
                        "update kcdbku{year} as d set dc_ck_bianma=case when u.same=1 then u.same_code when u.same>1 then null "
                        "when u.named=1 then u.named_code when u.named>1 then null else u.card end "
                        "from upgrade_source u where u.name=d.yck_name and u.goods is d.goods_bianma and u.day is d.shdate;\n"
                        "drop table temp.upgrade_source;\n"
                        "drop table temp.upgrade_named;\n"
                        "drop table temp.upgrade_told;"),
         QStringLiteral("dc_ck_bianma"), true},
        // 27: the indexes the stock computation and the transfer summary read the source side by
        // hold its code.
        {QStringLiteral("kcdbku"),
         QStringLiteral("drop index if exists kcdbku_stock_out;\n"
                        "drop index if exists kcdbku_stock_out_gys;\n"
                        "drop index if exists kcdbku_sum_yck;\n"
                        "drop index if exists kcdbku_sum_both;")},
        // 28: the batch index of the gross profit leads with the batch key (shouhuoku_ycl_batch_goods).
        {QStringLiteral("shouhuoku_ycl"), QStringLiteral("drop index if exists shouhuoku_ycl_picihao_goods;")},
        // 29: a commission line holds its goods code (the summary by goods groups by it).
        {QStringLiteral("tichengmxku"), QStringLiteral("alter table tichengmxku add column goods_bianma text;"),
         QStringLiteral("goods_bianma")},
        // 30-31: the purchase summaries by supplier and goods group by the supplier's code; the
        // indexes led by the supplier's name go (the order summary's is made again by code).
        {QStringLiteral("shouhuoku_ycl"), QStringLiteral("drop index if exists shouhuoku_ycl_sum_gysname_goods;")},
        {QStringLiteral("cgdinghuoku"), QStringLiteral("drop index if exists cgdinghuoku_sum_gysname_goods;")},
        // 32-33: the stock summary and the period list are the connection's own tables; what
        // older builds left in the file's tables of those names goes.
        {QStringLiteral("kucunhuizongku_ycl"), QStringLiteral("delete from kucunhuizongku_ycl;")},
        {QStringLiteral("kucunmingxiku_ycl_mx"), QStringLiteral("delete from kucunmingxiku_ycl_mx;")},
        // 34: a purchase order stores its department's code beside the name (orders stored
        // before keep their name alone).
        {QStringLiteral("cgdinghuoku"), QStringLiteral("alter table cgdinghuoku add column bm_bianma text;"),
         QStringLiteral("bm_bianma")},
        // 35-37: an earlier year-end drew its opening receipt the day's next number and stored
        // its lines under supplier code 0; this one numbers it <year>1231000 (the number every
        // purchase reader leaves out) and keeps the supplier's code. Such a receipt, live or
        // archived, is known by its own rows: an RR number of 31 December of a year the file
        // carried over, each line of it dated that day under code 0 (no document is stored so),
        // the lowest such number of its year, in a table without that year's 1231000. It takes
        // that number (registered beside its old one, which stays taken) and, per line, the
        // code the file's receipt lines stored with its supplier's name on or before that day:
        // those of its goods and batch first, then any; none where they tell several codes or
        // none. 35 gathers what every table tells, 36 re-keys, 37 drops what 35 gathered.
        {QStringLiteral("shouhuoku_ycl"),
         QStringLiteral("create temp table if not exists upgrade_supplier_told(goods text, batch text, name text, code integer, first text);\n"
                        "insert into temp.upgrade_supplier_told select goods_bianma, lower(trim(coalesce(picihao,''))), gys_name, "
                        "gys_bianma, min(shdate) from shouhuoku_ycl{year} where coalesce(gys_bianma,0)<>0 and gys_bianma<>'' and "
                        "coalesce(gys_name,'')<>'' and shdate is not null "
                        "group by goods_bianma, lower(trim(coalesce(picihao,''))), gys_name, gys_bianma;"),
         QString(), true},
        {QStringLiteral("shouhuoku_ycl"),
         QStringLiteral("create temp table upgrade_opening as select min(o.danhao) as danhao from shouhuoku_ycl{year} o "
                        "where o.danhao glob 'RR[0-9][0-9][0-9][0-9]1231[0-9][0-9][0-9]' and substr(o.danhao,11)<>'000' "
                        "and o.shdate=substr(o.danhao,3,4)||'-12-31' "
                        "and exists (select 1 from sqlite_master m where m.type='table' "
                        "and lower(m.name)='shouhuoku_ycl'||substr(o.danhao,3,4)) "
                        "and not exists (select 1 from shouhuoku_ycl{year} x where x.danhao=o.danhao "
                        "and (x.gys_bianma is not 0 or x.shdate is not o.shdate)) "
                        "and not exists (select 1 from shouhuoku_ycl{year} y where y.danhao='RR'||substr(o.danhao,3,4)||'1231000') "
                        "group by substr(o.danhao,3,4);\n"
                        "update shouhuoku_ycl{year} as o set danhao='RR'||substr(o.danhao,3,4)||'1231000', gys_bianma=coalesce("
                        "(select case when count(distinct t.code)=1 then min(t.code) end from temp.upgrade_supplier_told t "
                        "where t.name=o.gys_name and t.goods is o.goods_bianma and t.batch=lower(trim(coalesce(o.picihao,''))) "
                        "and t.first<=o.shdate), "
                        "(select case when count(distinct t.code)=1 then min(t.code) end from temp.upgrade_supplier_told t "
                        "where t.name=o.gys_name and t.first<=o.shdate and not exists (select 1 from temp.upgrade_supplier_told s "
                        "where s.name=o.gys_name and s.goods is o.goods_bianma and s.batch=lower(trim(coalesce(o.picihao,''))) "
                        "and s.first<=o.shdate))) "
                        "where o.danhao in (select danhao from temp.upgrade_opening);\n"
                        "insert into danhaoku(danhao) select 'RR'||substr(u.danhao,3,4)||'1231000' from temp.upgrade_opening u "
                        "where not exists (select 1 from danhaoku d where d.danhao='RR'||substr(u.danhao,3,4)||'1231000');\n"
                        "drop table temp.upgrade_opening;"),
         QString(), true},
        {QStringLiteral("shouhuoku_ycl"), QStringLiteral("drop table if exists temp.upgrade_supplier_told;")},
        // 38: an order stored before 34 takes the code the file's own orders stored with its
        // department's name; where none tells, the one department of that name now; where orders
        // tell several codes, or several departments bear the name, none (the order keeps its
        // name alone, as it stored it).
        {QStringLiteral("cgdinghuoku"),
         QStringLiteral("update cgdinghuoku as d set bm_bianma=u.code from (select n.name, case "
                        "when n.told=1 then (select min(o.bm_bianma) from cgdinghuoku o where o.bm_name=n.name "
                        "and coalesce(o.bm_bianma,'')<>'') "
                        "when n.told=0 then (select case when count(*)=1 then min(b.bm_bianma) end from bumennameku b "
                        "where trim(b.bm_name)=trim(n.name)) end as code "
                        "from (select distinct bm_name as name, (select count(distinct o.bm_bianma) from cgdinghuoku o "
                        "where o.bm_name=c.bm_name and coalesce(o.bm_bianma,'')<>'') as told from cgdinghuoku c "
                        "where coalesce(c.bm_bianma,'')='' and coalesce(c.bm_name,'')<>'') n) u "
                        "where u.name=d.bm_name and coalesce(d.bm_bianma,'')='' and u.code is not null;")},
        // 39-46: numbers an earlier build stored in lower case take their kind's letters.
    } + numbersInTheirKindsLetters() + QVector<UpgradeStep>{
        // 47: payments and receipts are summed by account code, then the number stored: the
        // indexes by account code hold the number and the name after it (made again from the
        // scripts), and those by number alone go.
        {QStringLiteral("fukuanmingxiku"),
         QStringLiteral("drop index if exists fukuanmingxiku_zh;\n"
                        "drop index if exists shoukuanmingxiku_zhbal;\n"
                        "drop index if exists fukuanmingxiku_zhao;\n"
                        "drop index if exists shoukuanmingxiku_zhao;")},
        // 48: the account balances keep their figures past 15 digits: their amount columns take
        // no type (the tables hold only what the last balance computed).
        {QStringLiteral("jxcyhzhyueshowku"),
         QStringLiteral("drop table if exists zhanghuyuelsku;\n"
                        "create table zhanghuyuelsku (kemudm text, name text, zhanghao text, jiefang, daifang);\n"
                        "drop table if exists jxcyhzhyueshowku;\n"
                        "create table jxcyhzhyueshowku (kemudm text, kaihuhang text, zhanghao text, jiefang, daifang, yue,"
                        " fangxiang text, id integer);\n"
                        "drop table if exists yhzhyueshowku;\n"
                        "create table yhzhyueshowku (kemudm text, kaihuhang text, zhanghao text, jiefang, daifang, yue,"
                        " fangxiang text, id integer);")},
        // 49: the accounts keep the balance the year-end carried past 15 digits: their amount
        // columns take no type, every row kept as it was.
        {QStringLiteral("jxczhanghuku"),
         QStringLiteral("create table upgrade_jxczhanghuku (bianma integer, kaihuhang text, zhanghao text, fangxiang text,"
                        " jine, jiefang, daifang, jzdate text);\n"
                        "insert into upgrade_jxczhanghuku(rowid,bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate)"
                        " select rowid,bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate from jxczhanghuku;\n"
                        "drop table jxczhanghuku;\n"
                        "alter table upgrade_jxczhanghuku rename to jxczhanghuku;")},
        // 50: the cashier's summaries, the receivables' balances and the running balances keep
        // their figures past 15 digits: their amount columns take no type (the tables hold only
        // what the last look-up computed; each operator's running balance is made again from its
        // template when next asked).
        {QStringLiteral("jxccnzhhzbiao"),
         QStringLiteral("drop table if exists jxccnzhhzbiao;\n"
                        "create table jxccnzhhzbiao (name text, zhanghao text, jiefang, daifang);\n"
                        "drop table if exists jxcfysrtotalbiao;\n"
                        "create table jxcfysrtotalbiao (state text, srfytype text, jiefang, daifang);\n"
                        "drop table if exists jxcysyftotalbiao;\n"
                        "create table jxcysyftotalbiao (dw_bianma integer, dw_name text, jine_jiefang, jine_daifang,"
                        " state text, jine, fsdate text);\n"
                        "drop table if exists yhckliushuizhangku;\n"
                        "create table yhckliushuizhangku (fsdate text, zhaiyao text, kemudm text, name text, zhanghao text,"
                        " jiefang, daifang, fangxiang text, yue, jsfs text, pjhao text, jbren text, state text,"
                        " dw_bianma integer, dw_name text, ID integer primary key autoincrement);\n"
                        "drop table if exists yhckliushuizhangku_ls;\n"
                        "create table yhckliushuizhangku_ls (kemudm text, jiefang, daifang, yue, fangxiang text);")},
        // 51: the general and detail ledgers keep their figures past 15 digits likewise (each
        // operator's is made again from its template when next computed).
        {QStringLiteral("gocomehuizongku"),
         QStringLiteral("drop table if exists gocomehuizongku;\n"
                        "create table gocomehuizongku (kemudm text, name text, jiefang_qc, daifang_qc, jiefang_bq, daifang_bq,"
                        " jiefang_qm, daifang_qm, jiefangtotal_bq, daifangtotal_bq, fangxiang_qc text, yue_qc real,"
                        " ID integer primary key autoincrement);\n"
                        "drop table if exists gocomezhangmingxibu;\n"
                        "create table gocomezhangmingxibu (kemudm text, name text, fsdate text, pingzhenbianhao integer,"
                        " pingzhenzihao text, zhaiyao text, yuefen text, jiefang_sl real, jiefang_dj real, jiefang,"
                        " daifang_sl real, daifang_dj real, daifang, fangxiang text, qimo, ID integer primary key autoincrement,"
                        " ID_frompingzhenku integer, goods_bianma text);")},
        // 52: the receivable and payable openings keep the balance the year-end carried past 15
        // digits: their amount columns take no type, every row kept as it was.
        {QStringLiteral("jxcgocomeqichuku"),
         QStringLiteral("create table upgrade_jxcgocomeqichuku (kemudm text, name text, jiefang, daifang, jine, fangxiang text,"
                        " type text);\n"
                        "insert into upgrade_jxcgocomeqichuku(rowid,kemudm,name,jiefang,daifang,jine,fangxiang,type)"
                        " select rowid,kemudm,name,jiefang,daifang,jine,fangxiang,type from jxcgocomeqichuku;\n"
                        "drop table jxcgocomeqichuku;\n"
                        "alter table upgrade_jxcgocomeqichuku rename to jxcgocomeqichuku;")},
        // 53: an opening of receivables takes the kind of the card holding its code (a customer's
        // card first, as the openings read it); an earlier build stored the kind chosen beside
        // the party, which could be the other one. A code no card holds, or both cards hold (an
        // earlier build let a customer take a supplier's code), keeps the kind stored.
        {QStringLiteral("jxcgocomeqichuku"),
         QStringLiteral("update jxcgocomeqichuku set type=case "
                        "when exists(select 1 from kehuku k where k.kh_bianma=cast(jxcgocomeqichuku.kemudm as integer)) "
                        "and exists(select 1 from gongyingshangku g where g.gys_bianma=cast(jxcgocomeqichuku.kemudm as integer)) "
                        "then type "
                        "when exists(select 1 from kehuku k where k.kh_bianma=cast(jxcgocomeqichuku.kemudm as integer)) "
                        "then '客户' "
                        "when exists(select 1 from gongyingshangku g where g.gys_bianma=cast(jxcgocomeqichuku.kemudm as integer)) "
                        "then '供应商' else type end;")},
        // 54: the receivables' movements keep an opening carried past 15 digits whole: their
        // amount columns take no type (the table holds only what the last look-up computed).
        {QStringLiteral("jxcysyfmingxibiao"),
         QStringLiteral("drop table if exists jxcysyfmingxibiao;\n"
                        "create table jxcysyfmingxibiao (state_mx text, fsdate text, dw_bianma integer, dw_name text,"
                        " goods_name text, goods_xinghao text, goods_guige text, jldanwei text, quantity real,"
                        " danjia real, jine_jiefang, jine_daifang, jine, state text);")},
        // 55: the voucher list's print holds each voucher's date and word beside its number.
        {QStringLiteral("pzmingxidan"),
         QStringLiteral("alter table pzmingxidan add column pzdate text;\n"
                        "alter table pzmingxidan add column pingzhenzihao text;"),
         QStringLiteral("pzdate")},
        // 56-59: a year's archive keeps the indexes of its table by which the lines keeping a
        // warehouse's name alone, and an operator's documents by his name, are found (the
        // year-end gives them to the archives it makes from now on).
        {QStringLiteral("shouhuoku_ycl"),
         QStringLiteral("create index if not exists shouhuoku_ycl{year}_uncoded_ck_bianma on shouhuoku_ycl{year}(ck_name) where coalesce(ck_bianma,'')='';\n"
                        "create index if not exists shouhuoku_ycl{year}_maker on shouhuoku_ycl{year}(caozuoyuan);"),
         QString(), true},
        {QStringLiteral("fahuoku_ycl"),
         QStringLiteral("create index if not exists fahuoku_ycl{year}_uncoded_ck_bianma on fahuoku_ycl{year}(ck_name) where coalesce(ck_bianma,'')='';\n"
                        "create index if not exists fahuoku_ycl{year}_maker on fahuoku_ycl{year}(caozuoyuan);"),
         QString(), true},
        {QStringLiteral("kcdbku"),
         QStringLiteral("create index if not exists kcdbku{year}_uncoded_ck_bianma on kcdbku{year}(mck_name) where coalesce(ck_bianma,'')='';\n"
                        "create index if not exists kcdbku{year}_uncoded_dc_ck_bianma on kcdbku{year}(yck_name) where coalesce(dc_ck_bianma,'')='';\n"
                        "create index if not exists kcdbku{year}_maker on kcdbku{year}(caozuoyuan);"),
         QString(), true},
        {QStringLiteral("fahuoku_ccp"),
         QStringLiteral("create index if not exists fahuoku_ccp{year}_uncoded_ck_bianma on fahuoku_ccp{year}(ck_name) where coalesce(ck_bianma,'')='';\n"
                        "create index if not exists fahuoku_ccp{year}_maker on fahuoku_ccp{year}(caozuoyuan);"),
         QString(), true},
        // 60-65: and by which an operator's name is found where a document names him as its
        // salesman, buyer, handler or receiver, and the cash journal as its handler (the
        // receipts' buyer through their summary's index, which leads with him).
        {QStringLiteral("shouhuoku_ycl"),
         QStringLiteral("create index if not exists shouhuoku_ycl{year}_sum_buyer on shouhuoku_ycl{year}"
                        "(caigouyuan, shdate, shquantity, shjine, danhao);\n"
                        "create index if not exists shouhuoku_ycl{year}_receiver on shouhuoku_ycl{year}(rukuyuan);"),
         QString(), true},
        {QStringLiteral("fahuoku_ycl"),
         QStringLiteral("create index if not exists fahuoku_ycl{year}_salesman on fahuoku_ycl{year}(yewuyuan);\n"
                        "create index if not exists fahuoku_ycl{year}_handler on fahuoku_ycl{year}(jingbanyuan);"),
         QString(), true},
        {QStringLiteral("kcdbku"),
         QStringLiteral("create index if not exists kcdbku{year}_handler on kcdbku{year}(jingbanren);\n"
                        "create index if not exists kcdbku{year}_receiver on kcdbku{year}(rukuyuan);"),
         QString(), true},
        {QStringLiteral("fahuoku_ccp"),
         QStringLiteral("create index if not exists fahuoku_ccp{year}_salesman on fahuoku_ccp{year}(yewuyuan);\n"
                        "create index if not exists fahuoku_ccp{year}_handler on fahuoku_ccp{year}(jingbanyuan);"),
         QString(), true},
        {QStringLiteral("jxcchunaliushuizhangku"),
         QStringLiteral("create index if not exists jxcchunaliushuizhangku{year}_handler on jxcchunaliushuizhangku{year}(jbren);"),
         QString(), true},
        {QStringLiteral("shoukuanmingxiku"),
         QStringLiteral("create index if not exists shoukuanmingxiku{year}_salesman on shoukuanmingxiku{year}(yewuyuan);"),
         QString(), true},
        // 66-67: a goods card and a commission rate keep their category's name of now: an earlier
        // build renamed the category alone, and a document line takes the card's copy.
        {QStringLiteral("goodsku"),
         QStringLiteral("update goodsku set goods_type=(select t.name from goodstypeku t where t.ID_T=goodsku.goods_type_bm) "
                        "where exists (select 1 from goodstypeku t where t.ID_T=goodsku.goods_type_bm and t.name is not goodsku.goods_type);")},
        {QStringLiteral("ywytichengku"),
         QStringLiteral("update ywytichengku set goods_type=(select t.name from goodstypeku t where t.ID_T=ywytichengku.goods_type_bm) "
                        "where exists (select 1 from goodstypeku t where t.ID_T=ywytichengku.goods_type_bm and t.name is not ywytichengku.goods_type);")},
        // 68-74: every index of its table (archivesIndexedAsTheirTables).
    } + archivesIndexedAsTheirTables();
    return steps;
}

void checkStructure(sqlite3* handle)
{
    const Schema& s = schema();
    const QSet<QString> present = objectsOf(handle);
    QStringList missing;
    for (const QString& table : s.tables) {
        if (!present.contains(table)) {
            missing << QStringLiteral("数据库缺少表 %1。").arg(table);
            continue;
        }
        const QStringList have = columnsOf(handle, table);
        for (const QString& column : s.columns.value(table))
            if (!have.contains(column))
                missing << QStringLiteral("数据库表 %1 缺少字段 %2。").arg(table, column);
    }
    if (!missing.isEmpty())
        throw DbError(missing.join(QLatin1Char('\n')));
}

namespace {

int versionOf(sqlite3* handle) { return rowsOn(handle, QStringLiteral("pragma user_version")).value(0).value(0).toInt(); }

// No build of this program stamps a file below 0 (a new file is 0, each step counts up).
void checkVersion(int version)
{
    if (version < 0)
        throw DbError(QStringLiteral("文件不是本系统的数据库(版本号 %1 无效)。").arg(version));
}

}  // namespace

void checkOurs(sqlite3* handle)
{
    const QString first = schema().tables.value(0);
    if (!objectsOf(handle).contains(first))
        throw DbError(QStringLiteral("文件不是本系统的数据库(没有表 %1)。").arg(first));
    checkVersion(versionOf(handle));
}

namespace {

// The tokens of an SQL text, as far as they mean something: blanks and comments dropped, names
// and keywords in lower case without their quotes ("kehuku", [kehuku] and KEHUKU are one name),
// texts and numbers as written. Two definitions with the same tokens define the same thing,
// whoever wrote them: a table the year-end made again from its own definition, or one whose
// column an upgrade appended, reads as the scripts' own.
QStringList tokensOf(const QString& sql)
{
    QStringList tokens;
    const qsizetype n = sql.size();
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'"' || c == u'`' || c == u'[' || c == u'\'') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString text;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (sql.at(j) == close) {
                    if (close != u']' && j + 1 < n && sql.at(j + 1) == close) {
                        text += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                text += sql.at(j);
            }
            tokens << (c == u'\'' ? QLatin1Char('\'') + text : QLatin1Char('"') + text.toLower());
            i = j + 1;
        } else if (isNameChar(c)) {
            qsizetype j = i;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i).toLower();
            tokens << (word.at(0).isDigit() ? word : QLatin1Char('"') + word);
            i = j;
        } else {
            tokens << QString(c);
            ++i;
        }
    }
    return tokens;
}

// What the scripts create, as a database made from them holds it: "table x", "index y", "view
// z" or "trigger t" to the tokens of its definition, and the tables.
struct Definitions {
    QHash<QString, QStringList> objects;
    QHash<QString, SchemaObject> others;  // name -> the index, view or trigger of that name
    QSet<QString> tables;
};

const Definitions& scriptDefinitions()
{
    static const Definitions made = [] {
        Definitions d;
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            qFatal("no memory for the schema");
        for (const SchemaStatement& st : schema().statements)
            if (st.kind == SchemaStatement::Create)
                runScript(h, st.sql);
        for (const QStringList& row : rowsOn(h, QStringLiteral("select type, lower(name), lower(tbl_name), sql from sqlite_master "
                                                               "where sql is not null"))) {
            d.objects.insert(row[0] + QLatin1Char(' ') + row[1], tokensOf(row[3]));
            if (row[0] != QLatin1String("table"))
                d.others.insert(row[1], {row[0], row[1], row[2]});
        }
        sqlite3_close(h);
        d.tables = QSet<QString>(schema().tables.cbegin(), schema().tables.cend());
        return d;
    }();
    return made;
}

// The objects of the database whose name is that of an index, view or trigger of the scripts
// but which the scripts define otherwise: another kind, another table, other columns, unique
// where the scripts' is not. An earlier build's definition reads so as well as one of the user's.
QVector<SchemaObject> otherwiseDefined(sqlite3* handle)
{
    const Definitions& made = scriptDefinitions();
    QVector<SchemaObject> found;
    for (const QStringList& row : rowsOn(handle, QStringLiteral("select type, lower(name), lower(tbl_name), sql from sqlite_master "
                                                                "where sql is not null order by name"))) {
        if (!made.others.contains(row[1]))
            continue;
        const auto it = made.objects.constFind(row[0] + QLatin1Char(' ') + row[1]);
        if (it == made.objects.cend() || *it != tokensOf(row[3]))
            found << SchemaObject{row[0], row[1], row[2]};
    }
    return found;
}

}  // namespace

bool sameDefinition(const QString& sql, const QString& other) { return tokensOf(sql) == tokensOf(other); }

const QStringList& yearArchivedTables()
{
    static const QStringList tables{QStringLiteral("shouhuoku_ycl"), QStringLiteral("fahuoku_ycl"), QStringLiteral("kcdbku"),
                                    QStringLiteral("fahuoku_ccp"), QStringLiteral("jxcchunaliushuizhangku"),
                                    QStringLiteral("fukuanmingxiku"), QStringLiteral("shoukuanmingxiku")};
    return tables;
}

const QStringList& yearOpeningTables()
{
    static const QStringList tables{QStringLiteral("jxczhanghuku"), QStringLiteral("jxcgocomeqichuku")};
    return tables;
}

namespace {

// Whether the name (lower case) is a table's name followed by four digits, for one of the tables.
QString namedAfterOneOf(const QStringList& tables)
{
    QStringList any;
    for (const QString& table : tables)
        any << QStringLiteral("lower(name) glob '%1[0-9][0-9][0-9][0-9]'").arg(checkIdentifier(table));
    return QLatin1Char('(') + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

}  // namespace

QString closedYearsSql()
{
    return QStringLiteral("select substr(name,-4) from sqlite_master where type='table' and %1 group by 1 "
                          "having count(distinct lower(substr(name,1,length(name)-4)))=%2 order by 1")
        .arg(namedAfterOneOf(yearArchivedTables()))
        .arg(yearArchivedTables().size());
}

QList<int> closedYears()
{
    // Every reader of an archived table asks at every query: the years are read once and kept
    // until the schema changes (a carry-over, a restore, an initialisation).
    static struct {
        qint64 mark = -1;
        QList<int> years;
    } kept;
    const qint64 now = schemaMark();
    if (kept.mark != now) {
        QList<int> years;
        const db::ResultSet found = select(closedYearsSql());
        for (const auto& row : found.rows())
            years << row.value(0).toInt();
        kept = {now, years};
    }
    return kept.years;
}

int lastClosedYear()
{
    const QList<int> years = closedYears();
    return years.isEmpty() ? 0 : years.last();
}

bool inClosedYear(const QDate& day) { return day.isValid() && day.year() <= lastClosedYear(); }

QString closedDayUnread() { return QStringLiteral("该日期所在年度已结转,不能查询。"); }

void refuseClosedPeriod(const QDate& first, const QDate& last, const QStringList& liveTables)
{
    const bool archived = std::any_of(liveTables.begin(), liveTables.end(), [](const QString& table) {
        return yearArchivedTables().contains(table.toLower());
    });
    if (archived && inClosedYear(std::min(first, last)))
        throw DbError(closedDayUnread());
}

QString partialYearArchive(sqlite3* handle)
{
    const QVector<QStringList> found =
        rowsOn(handle, QStringLiteral("select name from sqlite_master where type='table' and %1 and substr(name,-4) not in (%2) "
                                      "order by name limit 1")
                           .arg(namedAfterOneOf(yearArchivedTables() + yearOpeningTables()), closedYearsSql()));
    return found.isEmpty() ? QString() : found.first().value(0);
}

namespace {

// The copies the file holds of program tables, by the digits that follow the table's name: the
// codes of the account sets its zhangtaoku lists, and the years it carried over (closedYearsSql).
struct Copies {
    QSet<QString> setCodes;
    QSet<QString> setBases;  // the tables a set copies, in lower case
    QSet<QString> closedYears;
};

Copies copiesOf(sqlite3* handle, const QStringList& setBases)
{
    Copies c;
    for (const QString& base : setBases)
        c.setBases.insert(base.toLower());
    if (!rowsOn(handle, QStringLiteral("select 1 from sqlite_master where type='table' and lower(name)='zhangtaoku'")).isEmpty())
        for (const QStringList& r : rowsOn(handle, QStringLiteral("select cast(bianma as integer) from zhangtaoku where bianma is not null")))
            c.setCodes.insert(r.value(0));
    for (const QStringList& r : rowsOn(handle, closedYearsSql()))
        c.closedYears.insert(r.value(0));
    return c;
}

// The program table a table of the file copies, named after it and followed by digits: an
// account set's copy (kemuku5, the file listing set 5) or a closed year's archive
// (shouhuoku_ycl2024, the file having carried 2024 over); empty for any other, a table of the
// user's own named so (goodsku2, or goodsku5 where a set copies no goods) included.
QString baseOfCopy(const QString& table, const QSet<QString>& tables, const Copies& copies)
{
    for (qsizetype at = table.size() - 1; at > 0 && table.at(at).isDigit(); --at) {
        const QString base = table.left(at), digits = table.mid(at);
        if (!tables.contains(base))
            continue;
        if ((copies.setCodes.contains(digits) && copies.setBases.contains(base)) ||
            (copies.closedYears.contains(digits) && (yearArchivedTables().contains(base) || yearOpeningTables().contains(base))))
            return base;
    }
    return {};
}

// The tokens of a definition with the name of what it defines (and, for an index, its table's)
// put in their place: a copy is defined as the program's object it copies.
QStringList renamed(QStringList tokens, const QString& from, const QString& to)
{
    const qsizetype at = tokens.indexOf(QLatin1Char('"') + from);
    if (at >= 0)
        tokens[at] = QLatin1Char('"') + to;
    return tokens;
}

}  // namespace

SchemaObject differentDefinition(sqlite3* handle, const QStringList& setBases)
{
    const Definitions& made = scriptDefinitions();
    const Copies copies = copiesOf(handle, setBases);
    for (const QStringList& row : rowsOn(handle, QStringLiteral("select type, lower(name), lower(tbl_name), sql from sqlite_master "
                                                                "where type in ('table', 'index') and sql is not null "
                                                                "order by type desc, name"))) {
        const SchemaObject found{row[0], row[1], row[2]};
        // A copy of a program table (an account set's, a year's archive) is the program's too:
        // defined as the table it copies. Its indexes are copies of that table's, named as
        // db::copyIndexes names them and unique only where those are; their columns may be an
        // earlier build's, which copyIndexes makes again when the set is chosen.
        if (!made.tables.contains(row[2]) && !made.others.contains(row[1])) {
            const QString base = baseOfCopy(row[2], made.tables, copies);
            if (base.isEmpty())
                continue;
            const QStringList tokens = tokensOf(row[3]);
            if (row[0] == QLatin1String("table")) {
                if (renamed(made.objects.value(QStringLiteral("table ") + base), base, row[2]) != tokens)
                    return found;
                continue;
            }
            const auto copied = std::find_if(made.others.cbegin(), made.others.cend(), [&](const SchemaObject& o) {
                return o.type == QLatin1String("index") && o.table == base &&
                       copiedIndexName(base, row[2], o.name).toLower() == row[1];
            });
            const auto unique = [](const QStringList& t) { return t.value(1) == QLatin1String("\"unique"); };
            if (copied == made.others.cend() ||
                unique(made.objects.value(QStringLiteral("index ") + copied->name)) != unique(tokens))
                return found;
            continue;
        }
        const auto it = made.objects.constFind(row[0] + QLatin1Char(' ') + row[1]);
        if (it == made.objects.cend() || *it != tokensOf(row[3]))
            return found;
    }
    return {};
}

SchemaObject misplacedObject(sqlite3* handle)
{
    const Definitions& made = scriptDefinitions();
    for (const SchemaObject& o : otherwiseDefined(handle)) {
        const SchemaObject& ours = made.others.value(o.name);
        if (o.type != ours.type || o.table != ours.table)
            return o;
    }
    return {};
}

void checkIntact(sqlite3* handle, const QString& path, bool whole)
{
    const QStringList size = rowsOn(handle, QStringLiteral("select page_size, page_count from pragma_page_size, pragma_page_count")).value(0);
    const qint64 expected = size.value(0).toLongLong() * size.value(1).toLongLong();
    const qint64 actual = QFileInfo(path).size();
    if (actual < expected)
        throw DbError::fromSqlite(SQLITE_CORRUPT,
                                  QStringLiteral("文件长度 %1 字节,应为 %2 字节。").arg(actual).arg(expected));
    QStringList checks;
    if (whole || actual <= kWholeCheckBytes) {
        checks << QStringLiteral("pragma quick_check");
    } else {
        const QSet<QString> present = objectsOf(handle);
        for (const QString& table : schema().firstScriptTables)
            if (present.contains(table))
                checks << QStringLiteral("pragma quick_check(%1)").arg(quoted(table));
    }
    for (const QString& check : checks) {
        const QVector<QStringList> rows = rowsOn(handle, check);
        if (rows.size() == 1 && rows[0].value(0) == QLatin1String("ok"))
            continue;
        QStringList found;
        for (int i = 0; i < rows.size() && i < 3; ++i)
            found << rows[i].value(0);
        throw DbError::fromSqlite(SQLITE_CORRUPT, found.join(QLatin1Char('\n')));
    }
}

void checkWritable(sqlite3* handle, const QString& path)
{
    const QFileInfo info(path);
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A file marked read-only is refused even for a user allowed to write it anyway.
    if (sqlite3_db_readonly(handle, "main") == 1 || !(info.permissions() & writeBits))
        throw DbError(describeCode(SQLITE_READONLY), SQLITE_READONLY);
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0)
        throw DbError(describeCode(SQLITE_READONLY_DIRECTORY), SQLITE_READONLY_DIRECTORY);
}

bool isNewer(sqlite3* handle, const QVector<UpgradeStep>& steps) { return versionOf(handle) > steps.size(); }

bool upgrade(sqlite3* handle, const QVector<UpgradeStep>& steps)
{
    // Steps this build does not know cannot be undone: its tables may mean something else now.
    if (isNewer(handle, steps))
        throw DbError(QStringLiteral("数据库来自较新的版本,不能打开。"));
    const Schema& s = schema();
    QSet<QString> present = objectsOf(handle);
    const int version = versionOf(handle);
    checkVersion(version);

    QStringList tables;  // missing tables with their initial rows, in script order
    QSet<QString> created;
    for (const SchemaStatement& st : s.statements) {
        if (st.kind == SchemaStatement::Create && st.type == QLatin1String("table") && !present.contains(st.name)) {
            tables << st.sql;
            created << st.name;
        } else if (st.kind == SchemaStatement::Insert && created.contains(st.table)) {
            tables << st.sql;
        }
    }
    QStringList due;  // the statements of the steps to run, in order
    auto hasColumn = [handle](const QString& table, const QString& column) {
        for (const QStringList& r : rowsOn(handle, QStringLiteral("select name from pragma_table_info('%1')").arg(checkIdentifier(table))))
            if (r.value(0).compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (int i = version; i < steps.size(); ++i) {
        const UpgradeStep& step = steps[i];
        auto take = [&](const QString& table, const QString& year) {
            if (step.addedColumn.isEmpty() || !hasColumn(table, step.addedColumn))
                due << QString(step.sql).replace(QLatin1String("{year}"), year);
        };
        if (!created.contains(step.table.toLower()))
            take(step.table, QString());
        if (step.yearArchives)
            for (const QStringList& r : rowsOn(handle, QStringLiteral("select name from sqlite_master where type='table' and name glob "
                                                                      "'%1[0-9][0-9][0-9][0-9]' order by name")
                                                           .arg(checkIdentifier(step.table))))
                take(r[0], r[0].right(4));
    }
    bool othersMissing = false;
    for (const SchemaStatement& st : s.statements)
        if (st.kind == SchemaStatement::Create && st.type != QLatin1String("table") && !present.contains(st.name))
            othersMissing = true;
    if (tables.isEmpty() && version >= steps.size() && !othersMissing && otherwiseDefined(handle).isEmpty()) {
        checkStructure(handle);
        return false;
    }

    Transaction t(handle);
    for (const QString& sql : tables)
        runScript(handle, sql);
    for (const QString& sql : due)
        runScript(handle, sql);
    // A missing column shows here, before an index on it would fail with a less clear message.
    checkStructure(handle);
    // An index (view, trigger) of the program's defined otherwise, whatever made it so, is made
    // again as the scripts define it now: a definition changed by a later build never lingers.
    for (const SchemaObject& o : otherwiseDefined(handle))
        if (o.type != QLatin1String("table"))
            runScript(handle, QStringLiteral("drop %1 if exists %2").arg(o.type, quoted(o.name)));
    present = objectsOf(handle);
    for (const SchemaStatement& st : s.statements)
        if (st.kind == SchemaStatement::Create && st.type != QLatin1String("table") && !present.contains(st.name))
            runScript(handle, st.sql);
    if (version < steps.size())
        runScript(handle, QStringLiteral("pragma user_version = %1").arg(steps.size()));
    t.commit();
    return true;
}

}  // namespace db
