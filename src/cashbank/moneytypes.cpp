/*
 * Defines the income-type and expense-type dictionaries as two constant configurations. Each one
 * instantiates the generic masterdata::DictionaryForm template. A configuration gives the table,
 * the code and name columns, captions, messages, unique hidden-code names and a fixed list of
 * parent classes. Both forms are registered and reached from menu entries whose text equals each
 * kind's caption. typeNames reads any kind's names back from its table in code order.
 */
#include "cashbank/moneytypes.h"

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "db/database.h"

namespace cashbank::kinds {

// Names are checked for repeats when a type is added; renaming a type to another's name is
// allowed, as the journal keeps the name it was saved with.
const masterdata::DictionaryKind shourutype{
    .formName = "shourutypegl_w", .caption = "收入类型", .table = &tab_shourutypeku, .codeColumn = "sr_bianma",
    .nameColumn = "sr_name", .codeTitle = "编码", .nameTitle = "收入名称", .listLabel = "收入类型列表:",
    .uniqueNames = true, .duplicateMessage = "收入名称不能重复。", .emptyNameMessage = "收入名称不能为空值。",
    .deleteQuestion = "确定要删除这条记录吗？", .confirmFollowsRow = true, .confirmEnabledAtStart = false,
    .unitTemplate = false, .nameWidth = 111, .namesCheckedOnChange = false, .parentColumn = "sj_name",
    .parentTitle = "父类名称",
    .parentItems = {"主营业务收入", "其他业务收入", "投资收益", "营业外收入", "其他应收款"},
    .emptyParentMessage = "父类名称不能为空值。", .codeHidden = true};

// Laid out like shourutype. It differs only in table, columns, captions and a longer list of
// parent classes.
const masterdata::DictionaryKind feiyongtype{
    .formName = "feiyongtypegl_w", .caption = "费用类型", .table = &tab_feiyongtypeku, .codeColumn = "fy_bianma",
    .nameColumn = "fy_name", .codeTitle = "编码", .nameTitle = "费用名称", .listLabel = "费用类型列表:",
    .uniqueNames = true, .duplicateMessage = "费用名称不能重复。", .emptyNameMessage = "费用名称不能为空值。",
    .deleteQuestion = "确定要删除这条记录吗？", .confirmFollowsRow = true, .confirmEnabledAtStart = false,
    .unitTemplate = false, .nameWidth = 111, .namesCheckedOnChange = false, .parentColumn = "sj_name",
    .parentTitle = "父类名称",
    .parentItems = {"材料采购", "管理费用", "财务费用", "营业费用", "销售费用", "应交税金", "所得税", "应付工资", "借款",
                    "其他应付款", "其他应交款", "营业外支出", "其他业务支出"},
    .emptyParentMessage = "父类名称不能为空值。", .codeHidden = true};

}  // namespace cashbank::kinds

// The two form types differ only in the kind they were instantiated over.
REGISTER_FORM(Tshourutypegl_w, shourutypegl_w)
REGISTER_FORM(Tfeiyongtypegl_w, feiyongtypegl_w)

MENU_SHOWS("收入类型", shourutypegl_w);
MENU_SHOWS("费用类型", feiyongtypegl_w);

namespace cashbank {

// Table and column names cannot be bound as parameters, so each passes db::checkIdentifier before
// being spliced in. Ordering by the hidden code column keeps the list in the order types were
// coded, not alphabetical. An empty table gives an empty list, and repeated names are kept.
QStringList typeNames(const masterdata::DictionaryKind& kind)
{
    QStringList names;
    const db::ResultSet rows = db::select(QStringLiteral("select %1 from %2 order by %3")
                                              .arg(db::checkIdentifier(kind.nameColumn), db::checkIdentifier(*kind.table),
                                                   db::checkIdentifier(kind.codeColumn)));
    // Only column 0 is selected, and each value is trimmed, so a name stored with padding comes
    // out bare.
    for (const auto& row : rows.rows())
        names << row.value(0).toString().trimmed();
    return names;
}

}  // namespace cashbank
