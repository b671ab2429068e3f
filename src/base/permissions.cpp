#include "base/permissions.h"

#include "base/globals.h"
#include "db/database.h"

const QStringList& permissionMasterList()
{
    static const QStringList list = {
        QStringLiteral(""),
        QStringLiteral("    =====系统管理====="),
        QStringLiteral("操作员管理"),
        QStringLiteral("密码修改"),
        QStringLiteral("权限设置"),
        QStringLiteral("管理员查询"),
        QStringLiteral("系统设置"),
        QStringLiteral("界面风格"),
        QStringLiteral("数据初始化"),
        QStringLiteral("导入数据"),
        QStringLiteral("数据库备份与恢复"),
        QStringLiteral("压缩与修复数据库"),
        QStringLiteral("年终结转"),
        QStringLiteral("重新登录"),
        QStringLiteral(""),
        QStringLiteral("    =====基础资料====="),
        QStringLiteral("计量单位"),
        QStringLiteral("仓库设置"),
        QStringLiteral("部门信息"),
        QStringLiteral("费用类型"),
        QStringLiteral("收入类型"),
        QStringLiteral("商品分类"),
        QStringLiteral("商品目录"),
        QStringLiteral("供应商管理"),
        QStringLiteral("客户管理"),
        QStringLiteral(""),
        QStringLiteral("    =====采购管理====="),
        QStringLiteral("采购订单"),
        QStringLiteral("采购收货"),
        QStringLiteral("采购付款"),
        QStringLiteral("采购退货"),
        QStringLiteral(""),
        QStringLiteral("    =====销售管理====="),
        QStringLiteral("销售订单"),
        QStringLiteral("销售开单"),
        QStringLiteral("销售收款"),
        QStringLiteral("销售退货"),
        QStringLiteral(""),
        QStringLiteral("    =====仓库管理====="),
        QStringLiteral("库存调拨"),
        QStringLiteral("库存盘点"),
        QStringLiteral(""),
        QStringLiteral("    =====财务管理====="),
        QStringLiteral("应收应付期初"),
        QStringLiteral("应收应付明细"),
        QStringLiteral("应收应付汇总"),
        QStringLiteral("费用收入明细"),
        QStringLiteral("费用收入汇总"),
        QStringLiteral(""),
        QStringLiteral("    =====现金银行====="),
        QStringLiteral("帐户设置"),
        QStringLiteral("帐户余额"),
        QStringLiteral("购买支票"),
        QStringLiteral("支票账簿"),
        QStringLiteral("银行存取款"),
        QStringLiteral("费用支出"),
        QStringLiteral("其它收入"),
        QStringLiteral("承兑汇票"),
        QStringLiteral(""),
        QStringLiteral("    =====其它管理====="),
        QStringLiteral("通讯录"),
        QStringLiteral("事务提醒"),
        QStringLiteral("员工动态"),
        QStringLiteral("合同管理"),
        QStringLiteral("合同分类"),
        QStringLiteral("合同档案"),
        QStringLiteral("合同收款情况"),
        QStringLiteral("合同付款情况"),
        QStringLiteral("合同结算查询"),
        QStringLiteral("业务提成"),
        QStringLiteral("提成比例设置"),
        QStringLiteral("业务提成明细"),
        QStringLiteral("业务提成汇总"),
        QStringLiteral("商品毛利"),
        QStringLiteral(""),
        QStringLiteral("    =====报表管理====="),
        QStringLiteral("采购报表"),
        QStringLiteral("销售报表"),
        QStringLiteral("仓库报表"),
        QStringLiteral("应收应付报表"),
        QStringLiteral("收入费用报表"),
        QStringLiteral("出纳报表"),
        QStringLiteral("基础资料报表"),
        QStringLiteral("系统分析报表"),
    };
    return list;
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
    return !line.trimmed().isEmpty() && !granted.join(QString()).contains(line);
}

QStringList grantedPermissions(qint64 gonghao)
{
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
    db::Transaction t;
    db::exec(QStringLiteral("delete from login_quanxianlistku"));
    const QStringList& master = permissionMasterList();
    for (int p = 0; p < master.size(); ++p)
        if (!master[p].trimmed().isEmpty())
            db::exec(QStringLiteral("insert into login_quanxianlistku(qx_name,id) values(?,?)"), {master[p].trimmed(), p});
    db::exec(QStringLiteral("update ") + db::checkIdentifier(tab_login) + QStringLiteral(" set quanxian=? where gonghao=?"),
             {permissionStringOf(granted), gonghao});
    db::exec(QStringLiteral("delete from ") + rights + QStringLiteral(" where gonghao=?"), {gonghao});
    for (const QString& line : granted)
        if (!line.trimmed().isEmpty())
            db::exec(QStringLiteral("insert into ") + rights + QStringLiteral("(gonghao,quanxiansm) values(?,?)"),
                     {gonghao, line.trimmed()});
    db::exec(QStringLiteral("update ") + rights +
             QStringLiteral(" set ID=(select b.id from login_quanxianlistku b where b.qx_name=quanxiansm) "
                            "where quanxiansm in (select qx_name from login_quanxianlistku)"));
    t.commit();
}
