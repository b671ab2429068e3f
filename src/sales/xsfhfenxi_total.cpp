#include "sales/xsfhfenxi_total.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/namecode.h"

REGISTER_FORM(Txsfhfenxi_total_w, xsfhfenxi_total_w)

MENU_SHOWS("销售情况分析", xsfhfenxi_total_w);

using namespace summary;

namespace {

const QString kKey = QStringLiteral("xsfhfenxi_total");

QList<Out> priceOut()
{
    return priceAnalysisOut(QStringLiteral("fhjia"), QStringLiteral("fhquantity"), QStringLiteral("fhjine"));
}

Kind analysisKind()
{
    Kind k;
    k.name = QStringLiteral("xsfhfenxi_total_w");
    k.caption = QStringLiteral("销售统计分析");
    k.scratch = QStringLiteral("xsfhfenxibiao");
    k.sources = [] { return QStringList{tab_fahuoku_ycl, tab_fahuoku_ccp}; };
    // A goods item's lines lie in the table of its kind: the tables' groups are appended.
    k.sourceKey = QStringLiteral("goods_bianma");
    k.dateColumn = QStringLiteral("fhdate");
    // Invoices only, by their number's kind, whatever the sign their lines were stored with:
    // special issues and returns stay out, and so do lines of no quantity.
    k.condition = documents::invoice().numberCondition() + QStringLiteral(" and fhquantity<>0");
    k.conditionColumns = {QStringLiteral("danhao"), QStringLiteral("fhquantity")};

    Grouping goods{QStringLiteral("按商品"), {QStringLiteral("goods_bianma")}, priceOut(), QStringLiteral("goods_bianma"),
                   {hidden(QStringLiteral("编号")), countCol(QStringLiteral("商品"), 120)},
                   3, QStringLiteral("bb_xsfenxibiao1_w"), QStringLiteral("销售统计分析汇总表(按商品)")};
    goods.grid << priceAnalysisGrid();
    QList<Out> out = {maxOf(QStringLiteral("kh_bianma")), maxOf(QStringLiteral("kh_name"))};
    out << priceOut();
    // Grouped by the two codes themselves, never by their texts glued together.
    Grouping both{QStringLiteral("按客户+商品"), {QStringLiteral("kh_bianma"), QStringLiteral("goods_bianma")}, out,
                  QStringLiteral("kh_bianma,goods_bianma"),
                  {hidden(QStringLiteral("客户编号")), countCol(QStringLiteral("客户名称"), 130),
                   hidden(QStringLiteral("货品编号")), col(QStringLiteral("品名"), 120)},
                  4, QStringLiteral("bb_xsfenxibiao2_w"), QStringLiteral("销售统计分析汇总表(按客户+商品)")};
    both.grid << priceAnalysisGrid();
    k.groupings = {goods, both};
    // The customer box finds every customer whose name contains the text typed.
    k.filters = {{QStringLiteral("Label1"), QStringLiteral("品名"), QStringLiteral("ComboBox2"), QStringLiteral("Button4"),
                  QStringLiteral("pmbm"), ui::NameKind::Goods, ui::Typed::Named},
                 {QStringLiteral("Label2"), QStringLiteral("客户名"), QStringLiteral("ComboBox3"), QStringLiteral("Button2"),
                  QStringLiteral("Label_khbm"), ui::NameKind::Customer, ui::Typed::Containing}};
    k.clearButton = QStringLiteral("Button1");
    return k;
}

}  // namespace

Txsfhfenxi_total_w::Txsfhfenxi_total_w() : SummaryScreen(analysisKind())
{
    ComboBox2 = filter(0).box;
    pmbm = filter(0).codeLabel;
    ComboBox3 = filter(1).box;
    // Finished goods are entered as goods ("商品"), so both kinds are listed.
    filter(0).code->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(documents::GoodsKind::Product));
}

void Txsfhfenxi_total_w::FormShow()
{
    khlist();
    pmlist();
    Button1Click();
    query();
}

void Txsfhfenxi_total_w::khlist() { filter(1).code->refill(); }

void Txsfhfenxi_total_w::pmlist() { filter(0).code->refill(); }

void Txsfhfenxi_total_w::Button1Click()
{
    ComboBox1->setCurrentIndex(-1);  // no choice counts as "按商品"
    filter(0).code->clear();
    filter(1).code->clear();
    setToday();
}

void Txsfhfenxi_total_w::pickClicked(int slot)
{
    if (slot == 0)
        picker::show(QStringLiteral("pinmingliebiao_w"), kKey, QString(), QString(), 1);
    else
        picker::show(QStringLiteral("danweiliebiao_w"), kKey, QStringLiteral("客户"), QStringLiteral("客户列表"), 2);
    filter(slot).box->setFocus();
}

void Txsfhfenxi_total_w::print() { printRows(true); }

Filter Txsfhfenxi_total_w::filterFor(const Grouping& g) const
{
    // The goods and the customers the boxes choose, by their codes; a name of no entry matches
    // nothing.
    Filter f;
    f.chosen(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), filter(0).code);
    if (g.text == QStringLiteral("按客户+商品"))
        f.chosen(QStringLiteral("kh_bianma"), QStringLiteral("kh_name"), filter(1).code);
    return f;
}

// The goods box shows name, model and size (规格) run together; the code goes with them.
PICKER_ENTRY(pinmingliebiao_w, "xsfhfenxi_total")
{
    const QString text = pinmingliebiao_w->currentText(QStringLiteral("goods_name")) +
                         pinmingliebiao_w->currentText(QStringLiteral("goods_xinghao")) +
                         pinmingliebiao_w->currentText(QStringLiteral("goods_guige"));
    xsfhfenxi_total_w->filter(0).code->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")), text);
}

PICKER_ENTRY(danweiliebiao_w, "xsfhfenxi_total")
{
    xsfhfenxi_total_w->filter(1).code->pick(danweiliebiao_w->chosenCode());
}
