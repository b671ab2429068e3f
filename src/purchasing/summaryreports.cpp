/*
 * Registers eleven printed purchase reports and builds each one as a tabular list report when it
 * is constructed. Each constructor passes `tabular()` a title, a number (85 or 80) and its
 * columns. A plain column is a caption, a data field and a width. `report::figureColumn` adds a
 * display mask: `amountMask()` for money and `quantityMask()` for counts. The field names show
 * which figures each report reads: `shquantity` and `shjine` for receipts, `fkjine` for payments.
 * Only the salesperson report and the payment list give a column an `onPrint` that builds its
 * text.
 */
#include "purchasing/summaryreports.h"

#include "base/forms.h"
#include "base/globals.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_cgshtotal_gys_w, bb_cgshtotal_gys_w)
REGISTER_FORM(Tbb_cgshtotal_cllb_w, bb_cgshtotal_cllb_w)
REGISTER_FORM(Tbb_cgshtotal_cl_w, bb_cgshtotal_cl_w)
REGISTER_FORM(Tbb_cgshtotal_ck_w, bb_cgshtotal_ck_w)
REGISTER_FORM(Tbb_cgshtotal_ywy_w, bb_cgshtotal_ywy_w)
REGISTER_FORM(Tbb_cgshtotal_clandgys_w, bb_cgshtotal_clandgys_w)
REGISTER_FORM(Tbb_cgfenxibiao1_w, bb_cgfenxibiao1_w)
REGISTER_FORM(Tbb_cgfenxibiao2_w, bb_cgfenxibiao2_w)
REGISTER_FORM(Tbb_cgfktotal_gys_w, bb_cgfktotal_gys_w)
REGISTER_FORM(Tbb_cgfktotal_zh_w, bb_cgfktotal_zh_w)
REGISTER_FORM(Tbb_cgfkmxb_w, bb_cgfkmxb_w)

namespace {

using report::Column;

}  // namespace

Tbb_cgshtotal_gys_w::Tbb_cgshtotal_gys_w() : ReportForm(QStringLiteral("bb_cgshtotal_gys_w"))
{
    tabular(QStringLiteral("采购收货汇总表(按供应商)"), 85,
            {{QStringLiteral("编码"), QStringLiteral("gys_bianma"), 81},
             {QStringLiteral("单位名称"), QStringLiteral("gys_name"), 191},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("shjine"), 100, report::amountMask())});
}

Tbb_cgshtotal_cllb_w::Tbb_cgshtotal_cllb_w() : ReportForm(QStringLiteral("bb_cgshtotal_cllb_w"))
{
    // Quantity columns pass a trailing `false` to `figureColumn` that the amount columns do not.
    // The same pattern recurs in the material and supplier+material reports.
    tabular(QStringLiteral("采购收货汇总表(按材料类别)"), 85,
            {{QStringLiteral("编码"), QStringLiteral("goods_type_bm"), 74},
             {QStringLiteral("类别名称"), QStringLiteral("goods_type"), 142},
             report::figureColumn(QStringLiteral("数量"), QStringLiteral("shquantity"), 85, report::quantityMask(), false),
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("shjine"), 102, report::amountMask())});
}

Tbb_cgshtotal_cl_w::Tbb_cgshtotal_cl_w() : ReportForm(QStringLiteral("bb_cgshtotal_cl_w"))
{
    tabular(QStringLiteral("采购收货汇总表(按材料)"), 85,
            {{QStringLiteral("编码"), QStringLiteral("goods_bianma"), 81},
             {QStringLiteral("品名"), QStringLiteral("goods_name"), 147},
             {QStringLiteral("型号"), QStringLiteral("xinghao"), 82},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 74},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 45},
             report::figureColumn(QStringLiteral("数量"), QStringLiteral("shquantity"), 79, report::quantityMask(), false),
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("shjine"), 84, report::amountMask())});
}

Tbb_cgshtotal_ck_w::Tbb_cgshtotal_ck_w() : ReportForm(QStringLiteral("bb_cgshtotal_ck_w"))
{
    tabular(QStringLiteral("采购收货汇总表(按仓库)"), 85,
            {{QStringLiteral("编码"), QStringLiteral("ck_bianma"), 81},
             {QStringLiteral("仓库名称"), QStringLiteral("ck_name"), 191},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("shjine"), 100, report::amountMask())});
}

Tbb_cgshtotal_ywy_w::Tbb_cgshtotal_ywy_w() : ReportForm(QStringLiteral("bb_cgshtotal_ywy_w"))
{
    // The number column's field is left empty and only its name is set to `ywybm`. Its text
    // therefore comes from `onPrint`, not from the row's data.
    Column number{QStringLiteral("业务员编号"), QString(), 80};
    number.name = QStringLiteral("ywybm");
    // At print time each row runs a lookup on the login table. It matches `xingming` against the
    // row's `caigouyuan` to find the `gonghao`, and passes "0" as the lookup's last argument.
    // `checkIdentifier` vets the table name before it is joined into the SQL.
    number.onPrint = [](const report::PrintContext& c) {
        return report::lookup(QStringLiteral("select gonghao from ") + db::checkIdentifier(tab_login) +
                                  QStringLiteral(" where xingming=?"),
                              QStringLiteral("caigouyuan"), QStringLiteral("0"))(c);
    };
    tabular(QStringLiteral("采购收货汇总表(按业务员)"), 85,
            {number, {QStringLiteral("业务员名称"), QStringLiteral("caigouyuan"), 158},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("shjine"), 100, report::amountMask())});
}

Tbb_cgshtotal_clandgys_w::Tbb_cgshtotal_clandgys_w() : ReportForm(QStringLiteral("bb_cgshtotal_clandgys_w"))
{
    tabular(QStringLiteral("采购收货汇总表(按供应商+材料)"), 85,
            {{QStringLiteral("品名"), QStringLiteral("goods_name"), 144},
             {QStringLiteral("型号"), QStringLiteral("xinghao"), 82},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 74},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 38},
             report::figureColumn(QStringLiteral("数量"), QStringLiteral("shquantity"), 64, report::quantityMask(), false),
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("shjine"), 75, report::amountMask()),
             {QStringLiteral("供应商"), QStringLiteral("gys_name"), 153}});
}

Tbb_cgfenxibiao1_w::Tbb_cgfenxibiao1_w() : ReportForm(QStringLiteral("bb_cgfenxibiao1_w"))
{
    // The seven widths size the shared price-analysis columns, which read their quantity from
    // `shquantity` and their amount from `shjine`.
    tabular(QStringLiteral("采购统计分析汇总表(按品名)"), 80, report::priceAnalysisColumns({200, 29, 44, 47, 45, 77, 97}, QStringLiteral("shquantity"), QStringLiteral("shjine")));
}

Tbb_cgfenxibiao2_w::Tbb_cgfenxibiao2_w() : ReportForm(QStringLiteral("bb_cgfenxibiao2_w"))
{
    // Uses the same builder as the single-report version, but the last two widths shrink from 77
    // and 97 to 66 and 66. This makes room for the appended supplier column:
    // 195+29+44+47+45+66+66+148 comes to 640 in all.
    QList<Column> columns = report::priceAnalysisColumns({195, 29, 44, 47, 45, 66, 66}, QStringLiteral("shquantity"), QStringLiteral("shjine"));
    columns << Column{QStringLiteral("供应商"), QStringLiteral("gys_name"), 148};
    tabular(QStringLiteral("采购统计分析汇总表(按供应商+品名)"), 80, columns);
}

Tbb_cgfktotal_gys_w::Tbb_cgfktotal_gys_w() : ReportForm(QStringLiteral("bb_cgfktotal_gys_w"))
{
    tabular(QStringLiteral("采购付款汇总表(按供应商)"), 85,
            {{QStringLiteral("编码"), QStringLiteral("gys_bianma"), 81},
             {QStringLiteral("单位名称"), QStringLiteral("gys_name"), 191},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("fkjine"), 100, report::amountMask())});
}

Tbb_cgfktotal_zh_w::Tbb_cgfktotal_zh_w() : ReportForm(QStringLiteral("bb_cgfktotal_zh_w"))
{
    tabular(QStringLiteral("采购付款汇总表(按帐户)"), 85,
            {{QStringLiteral("开户行"), QStringLiteral("fkzhu"), 110},
             {QStringLiteral("银行帐号"), QStringLiteral("fkzhao"), 179},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("fkjine"), 118, report::amountMask())});
}

Tbb_cgfkmxb_w::Tbb_cgfkmxb_w() : ReportForm(QStringLiteral("bb_cgfkmxb_w"))
{
    // The column's field is `fkzhu`, but its `onPrint` prints `fkzhu` and `fkzhao` joined by a
    // space. A bank "A" with account "123" prints as "A 123". `wholeEnd` names `fkzhao` as the
    // second of the two fields.
    Column account{QStringLiteral("开户行及帐号"), QStringLiteral("fkzhu"), 190};
    account.onPrint = report::join({QStringLiteral("fkzhu"), QStringLiteral("fkzhao")}, QStringLiteral(" "));
    account.wholeEnd = QStringLiteral("fkzhao");
    tabular(QStringLiteral("采购付款明细表"), 85,
            {{QStringLiteral("日期"), QStringLiteral("fkdate"), 80},
             {QStringLiteral("摘要"), QStringLiteral("fkzhaiyao"), 150},
             {QStringLiteral("供应商"), QStringLiteral("gys_name"), 180},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("fkjine"), 90, report::amountMask()), account});
}
