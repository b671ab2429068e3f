#include "closing/initialise.h"

#include <algorithm>
#include <vector>

#include "base/globals.h"
#include "db/database.h"
#include "documents/closedyear.h"

namespace initialisation {

namespace {

// One statement: %1 and %2 are the table names, read when it runs (after login set them), as is
// the value bound to its "?"; `text`, when given, stands for %2 in place of a second table.
struct Statement {
    const char* sql;
    const QString* first;
    const QString* second = nullptr;
    const QString* bound = nullptr;
    const char* text = nullptr;
};

// The last year carried over (documents::lastClosedYear), set when the groups run.
QString lastClosedYear;
// The rows of a dated table (its date column the statement's) that lie in no year carried over: a
// day of a later year, or none.
const char* const kOpenYearsRows =
    "delete from %1 where not (coalesce(%2,'') glob '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'"
    " and cast(substr(%2,1,4) as integer)<=cast(? as integer))";
// The register's numbers of the prefixes (%2) that name no day of a year carried over (the year
// follows the two letters of the prefix).
const char* const kOpenYearsNumbers =
    "delete from %1 where substr(danhao,1,2) in (%2) and not (substr(danhao,3,4) glob '[0-9][0-9][0-9][0-9]'"
    " and cast(substr(danhao,3,4) as integer)<=cast(? as integer))";

struct Group {
    const char* name;
    std::vector<Statement> statements;
};

const std::vector<Group>& table()
{
    static const std::vector<Group> list = {
        {"商品订单表", {{"delete from %1", &tab_cgdinghuoku}, {"delete from %1 where danhao like 'CD%'", &tab_danhaoku}}},
        // The documents dated in a year carried over stay, and their numbers: the year-end's opening
        // receipt holds the stock carried into the next year, which the stock, its cost and
        // gross profit read from it.
        {"商品入库表",
         {{kOpenYearsRows, &tab_shouhuoku_ycl, nullptr, &lastClosedYear, "shdate"},
          {kOpenYearsNumbers, &tab_danhaoku, nullptr, &lastClosedYear, "'RR','RT'"}}},
        // Invoices and returns, special ones (HS, HT) too, of goods and of products alike.
        {"商品出库表",
         {{kOpenYearsRows, &tab_fahuoku_ycl, nullptr, &lastClosedYear, "fhdate"},
          {kOpenYearsRows, &tab_fahuoku_ccp, nullptr, &lastClosedYear, "fhdate"},
          {kOpenYearsNumbers, &tab_danhaoku, nullptr, &lastClosedYear, "'XS','XT','HS','HT'"}}},
        {"仓库调拨表",
         {{kOpenYearsRows, &tab_kcdbku, nullptr, &lastClosedYear, "shdate"},
          {kOpenYearsNumbers, &tab_danhaoku, nullptr, &lastClosedYear, "'DB'"}}},
        {"银行帐户表", {{"delete from %1", &tab_jxczhanghuku}}},
        // A carried-over year's rows stay: its journal's archive holds the postings of its bill
        // events, and its figures went into the next year's openings.
        {"出纳表",
         {{kOpenYearsRows, &tab_jxcchunaliushuizhangku, nullptr, &lastClosedYear, "fsdate"},
          {kOpenYearsRows, &tab_chengduimingxizhangku, nullptr, &lastClosedYear, "fsdate"}}},
        // Once a year is carried over the openings are its closing balances: the receivables of
        // the next year start from them, the closed year's payments and receipts being archived.
        {"应收应付期初表", {{"delete from %1 where cast(? as integer)=0", &tab_jxcgocomeqichuku, nullptr, &lastClosedYear}}},
        {"采购付款表", {{kOpenYearsRows, &tab_fukuanmingxiku, nullptr, &lastClosedYear, "fkdate"}}},
        {"销售收款表", {{kOpenYearsRows, &tab_shoukuanmingxiku, nullptr, &lastClosedYear, "skdate"}}},
        // Goods of other kinds stay; the built-in categories (ys set) stay, renamed.
        {"商品目录表",
         {{"delete from %1 where type_typeN='商品'", &tab_goodsku},
          {"delete from %1 where type='商品' and ys is null", &tab_goodstypeku},
          {"update %1 set name='商品' where type='商品'", &tab_goodstypeku}}},
        {"供应商表", {{"delete from %1", &tab_gongyingshangku}}},
        {"客户表", {{"delete from %1", &tab_kehuku}, {"delete from %1", &tab_xiaojiajiyiku}}},
        {"其它单位表", {{"delete from %1", &tab_otherdanweiku}}},
        // An operator's permission rows go with him. The operator at work stays, as the
        // administrators do.
        {"操作员表",
         {{"delete from %1 where gonghao in (select gonghao from %2 where coalesce(juese,'') not like '%系统管理%'"
           " and gonghao is not ?)",
           &tab_login_quanxian, &tab_login, &current_gonghao},
          {"delete from %1 where coalesce(juese,'') not like '%系统管理%' and gonghao is not ?", &tab_login, nullptr,
           &current_gonghao}}},
        {"仓库表", {{"delete from %1", &tab_cangkunameku}}},
        {"部门表", {{"delete from %1", &tab_bumennameku}}},
        {"业务提成设置表", {{"delete from %1", &tab_ywytichengku}}},
    };
    return list;
}

}  // namespace

const QStringList& groups()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Group& g : table())
            n << QString::fromUtf8(g.name);
        return n;
    }();
    return names;
}

void run(const QList<int>& positions)
{
    QList<int> chosen = positions;
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    db::Transaction t(db::Transaction::Mode::Immediate);
    lastClosedYear = QString::number(documents::lastClosedYear());
    for (int at : chosen) {
        if (at < 0 || at >= int(table().size()))
            continue;
        for (const Statement& s : table()[at].statements) {
            QString sql = QString::fromUtf8(s.sql).arg(db::checkIdentifier(*s.first));
            if (s.second)
                sql = sql.arg(db::checkIdentifier(*s.second));
            else if (s.text)
                sql = sql.arg(QString::fromUtf8(s.text));
            db::exec(sql, s.bound ? db::Params{*s.bound} : db::Params{});
        }
    }
    t.commit();
}

}  // namespace initialisation
