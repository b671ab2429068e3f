/*
 * Describes the voucher-word dictionary as a masterdata::DictionaryKind over the pingzhengziku
 * table. The generic DictionaryForm registered at the end takes all of its captions, columns,
 * messages and rules from this description.
 */
#include "ledger/pingzhengzigl.h"

#include "base/forms.h"

namespace ledger {

namespace {
// The kind keeps only a pointer to this name, so it is kept at namespace scope and lives as long
// as the kind.
const QString kTable = QStringLiteral("pingzhengziku");
}

// Names may repeat here. The name 记账 is the protected one. The confirm button is enabled from the
// start rather than following the current row.
const masterdata::DictionaryKind voucherWords{
    .formName = "pingzhengzigl_w", .caption = "凭证字", .table = &kTable, .codeColumn = "pzz_bianma",
    .nameColumn = "pzz_name", .codeTitle = "编码", .nameTitle = "名称", .listLabel = "凭证字列表:",
    .uniqueNames = false, .duplicateMessage = {}, .emptyNameMessage = "凭证字名称不能为空值。",
    .deleteQuestion = "确定要删除这条记录吗？", .protectedCode = {}, .protectedName = "记账", .protectedMessage = {},
    .protectedEditMessage = {}, .confirmFollowsRow = false, .confirmEnabledAtStart = true, .unitTemplate = false,
    .codeWidth = 58, .nameWidth = 92, .plainCaptions = true};

}  // namespace ledger

REGISTER_FORM(Tpingzhengzigl_w, pingzhengzigl_w)
