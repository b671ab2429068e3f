#include "office/hetongtypegl.h"

#include "base/dispatch.h"
#include "base/forms.h"
#include "db/database.h"

namespace office {

const QString tab_hetongtypeku = QStringLiteral("hetongtypeku");

// Names are checked for repeats when a type is added; renaming a type to another's name is
// allowed, as contracts carry the name and not the code.
const masterdata::DictionaryKind hetongtype{
    .formName = "hetongtypegl_w", .caption = "合同分类", .table = &tab_hetongtypeku, .codeColumn = "httype_bianma",
    .nameColumn = "httype_name", .codeTitle = "分类编码", .nameTitle = "分类名称", .listLabel = "合同分类列表:",
    .uniqueNames = true, .duplicateMessage = "分类名称不能重复。", .emptyNameMessage = "分类名称不能为空值。",
    .deleteQuestion = "确定要删除该记录吗？", .confirmFollowsRow = false, .confirmEnabledAtStart = true,
    .unitTemplate = false, .namesCheckedOnChange = false};

QStringList contractTypeNames()
{
    QStringList names;
    const db::ResultSet rows = db::select(QStringLiteral("select httype_name from hetongtypeku order by httype_bianma"));
    for (const auto& row : rows.rows())
        names << row.value(0).toString().trimmed();
    return names;
}

}  // namespace office

REGISTER_FORM(Thetongtypegl_w, hetongtypegl_w)

MENU_SHOWS("合同分类", hetongtypegl_w);
