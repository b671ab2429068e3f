#include "closing/initialise.h"

#include <algorithm>
#include <vector>

#include "base/globals.h"
#include "db/database.h"

namespace initialisation {

namespace {

// One statement: %1 and %2 are the table names, read when it runs (after login set them), as is
// the value bound to its "?".
struct Statement {
    const char* sql;
    const QString* first;
    const QString* second = nullptr;
    const QString* bound = nullptr;
};

struct Group {
    const char* name;
    std::vector<Statement> statements;
};

// Each group empties its tables whole, the rows of a year carried over among them: the year's
// archives are in no group and stay.
const std::vector<Group>& table()
{
    static const std::vector<Group> list = {
        {"商品订单表", {{"delete from %1", &tab_cgdinghuoku}, {"delete from %1 where danhao like 'CD%'", &tab_danhaoku}}},
        {"商品入库表",
         {{"delete from %1", &tab_shouhuoku_ycl},
          {"delete from %1 where danhao like 'RR%' or danhao like 'RT%'", &tab_danhaoku}}},
        // Invoices and returns, special ones (HS, HT) too, of goods and of products alike.
        {"商品出库表",
         {{"delete from %1", &tab_fahuoku_ycl},
          {"delete from %1", &tab_fahuoku_ccp},
          {"delete from %1 where danhao like 'XS%' or danhao like 'XT%' or danhao like 'HS%' or danhao like 'HT%'",
           &tab_danhaoku}}},
        {"仓库调拨表", {{"delete from %1", &tab_kcdbku}, {"delete from %1 where danhao like 'DB%'", &tab_danhaoku}}},
        {"银行帐户表", {{"delete from %1", &tab_jxczhanghuku}}},
        {"出纳表", {{"delete from %1", &tab_jxcchunaliushuizhangku}, {"delete from %1", &tab_chengduimingxizhangku}}},
        {"应收应付期初表", {{"delete from %1", &tab_jxcgocomeqichuku}}},
        {"采购付款表", {{"delete from %1", &tab_fukuanmingxiku}}},
        {"销售收款表", {{"delete from %1", &tab_shoukuanmingxiku}}},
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
    for (int at : chosen) {
        if (at < 0 || at >= int(table().size()))
            continue;
        for (const Statement& s : table()[at].statements) {
            QString sql = QString::fromUtf8(s.sql).arg(db::checkIdentifier(*s.first));
            if (s.second)
                sql = sql.arg(db::checkIdentifier(*s.second));
            db::exec(sql, s.bound ? db::Params{*s.bound} : db::Params{});
        }
    }
    t.commit();
}

}  // namespace initialisation
