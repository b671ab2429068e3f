/*
 * Describes the six name dictionaries as DictionaryKind values, one for each form type in the
 * header. Each form's table, columns, titles, messages and switches come from its kind. Some kinds
 * also list where other tables keep their codes or names. Entries of codeStoredIn give a code
 * column and a name column, entries of nameStoredIn give a name column only, and nameHeldIn gives
 * a value held in memory. The forms are then registered, and three of them get menu captions.
 */
#include "masterdata/dictionaries.h"

#include "base/forms.h"
#include "base/dispatch.h"
#include "base/globals.h"

namespace masterdata::kinds {

namespace {
// Two wordings of the delete question; each kind takes one of them.
const QString kDelete = QStringLiteral("确定要删除这条记录吗？");
const QString kDeleteEntry = QStringLiteral("确定要删除该记录吗？");
// The name column shared by six of the warehouse entries below.
const QString kWarehouseName = QStringLiteral("ck_name");
}  // namespace

// The third name entry has no table pointer of its own. Its last text names a table by its base
// name, which covers a card of any account set.
const DictionaryKind bumen{
    .formName = "bumennamegl_w", .caption = "部门名称", .table = &tab_bumennameku, .codeColumn = "bm_bianma",
    .nameColumn = "bm_name", .codeTitle = "部门编码", .nameTitle = "部门名称", .listLabel = "部门名称列表:",
    .uniqueNames = true, .duplicateMessage = "部门名称不能重复。", .emptyNameMessage = "部门名称不能为空值。",
    .deleteQuestion = kDelete, .confirmFollowsRow = true, .confirmEnabledAtStart = true, .unitTemplate = false,
    // A sales order stores its making department's code, a purchase order its department's.
    .codeStoredIn = {{&tab_xsdinghuoku, QStringLiteral("zz_bianma"), QStringLiteral("zz_name")},
                     {&tab_cgdinghuoku, QStringLiteral("bm_bianma"), QStringLiteral("bm_name")}},
    // An operator keeps his department's name alone, and so do a staff event and a fixed-asset
    // card of any account set; the session keeps the logged-in operator's.
    .nameStoredIn = {{&tab_login, QStringLiteral("bumen")},
                     {&tab_yuangongdtku, QStringLiteral("bumen")},
                     {nullptr, QStringLiteral("sybm"), "gdzcku"}},
    .nameHeldIn = {&current_bumen}};
// Roles may repeat names because uniqueNames is false. The administrator role, known by both
// kAdminRoleCode and kAdminRole, carries messages refusing its delete and its edit.
const DictionaryKind juese{
    .formName = "juesenamegl_w", .caption = "角色", .table = &tab_juesenameku, .codeColumn = "js_bianma",
    .nameColumn = "js_name", .codeTitle = "编码", .nameTitle = "名称", .listLabel = "角色列表:",
    .uniqueNames = false, .duplicateMessage = "角色名称不能重复。", .emptyNameMessage = "角色名称不能为空值。",
    .deleteQuestion = kDeleteEntry, .protectedCode = kAdminRoleCode, .protectedName = kAdminRole,
    .protectedMessage = "角色为系统管理的记录不能删除。", .protectedEditMessage = "角色为系统管理的记录不能修改。",
    .confirmFollowsRow = false, .confirmEnabledAtStart = true, .unitTemplate = false};
const DictionaryKind zhiwu{
    .formName = "zhiwunamegl_w", .caption = "职务", .table = &tab_zhiwunameku, .codeColumn = "zw_bianma",
    .nameColumn = "zw_name", .codeTitle = "编码", .nameTitle = "名称", .listLabel = "职务列表:",
    .uniqueNames = true, .duplicateMessage = "职务名称不能重复。", .emptyNameMessage = "职务名称不能为空值。",
    .deleteQuestion = kDeleteEntry, .confirmFollowsRow = false, .confirmEnabledAtStart = true, .unitTemplate = false};
const DictionaryKind zhicheng{
    .formName = "zhichengnamegl_w", .caption = "职称", .table = &tab_zhichengnameku, .codeColumn = "zc_bianma",
    .nameColumn = "zc_name", .codeTitle = "编码", .nameTitle = "名称", .listLabel = "职称列表:",
    .uniqueNames = true, .duplicateMessage = "职称名称不能重复。", .emptyNameMessage = "职称名称不能为空值。",
    .deleteQuestion = kDeleteEntry, .confirmFollowsRow = false, .confirmEnabledAtStart = true, .unitTemplate = false};
// The only kind with unitTemplate set; this kind and cangku are the two that start with confirm
// disabled.
const DictionaryKind jldanwei{
    .formName = "jldanweigl_w", .caption = "计量单位", .table = &tab_jldanweiku, .codeColumn = "jl_bianma",
    .nameColumn = "jl_name", .codeTitle = "单位编码", .nameTitle = "计量单位", .listLabel = "计量名称列表:",
    .uniqueNames = true, .duplicateMessage = "计量单位不能重复。", .emptyNameMessage = "计量单位不能为空值。",
    .deleteQuestion = kDelete, .confirmFollowsRow = true, .confirmEnabledAtStart = false, .unitTemplate = true};
// tab_kcdbku is listed twice: once for mck_name alone, and once for yck_name with its code column
// dc_ck_bianma. Every other entry gives a name column only.
const DictionaryKind cangku{
    .formName = "cangkunamegl_w", .caption = "仓库名称", .table = &tab_cangkunameku, .codeColumn = "ck_bianma",
    .nameColumn = "ck_name", .codeTitle = "仓库编码", .nameTitle = "仓库名称", .listLabel = "仓库名称列表:",
    .uniqueNames = true, .duplicateMessage = "仓库名称不能重复。", .emptyNameMessage = "仓库名称不能为空值。",
    .deleteQuestion = kDelete, .confirmFollowsRow = true, .confirmEnabledAtStart = false, .unitTemplate = false,
    // Document lines store their warehouse's code, a transfer its source's as well.
    .codeStoredIn = {{&tab_cgdinghuoku, {}, kWarehouseName},
                     {&tab_shouhuoku_ycl, {}, kWarehouseName},
                     {&tab_shouhuoku_ccp, {}, kWarehouseName},
                     {&tab_kcdbku, {}, QStringLiteral("mck_name")},
                     {&tab_kcdbku, QStringLiteral("dc_ck_bianma"), QStringLiteral("yck_name")},
                     {&tab_xsdinghuoku, {}, kWarehouseName},
                     {&tab_fahuoku_ycl, {}, kWarehouseName},
                     {&tab_fahuoku_ccp, {}, kWarehouseName}}};

}  // namespace masterdata::kinds

// Each REGISTER_FORM ties one alias of DictionaryForm to its global pointer from the header.
REGISTER_FORM(Tbumennamegl_w, bumennamegl_w)
REGISTER_FORM(Tjuesenamegl_w, juesenamegl_w)
REGISTER_FORM(Tzhiwunamegl_w, zhiwunamegl_w)
REGISTER_FORM(Tzhichengnamegl_w, zhichengnamegl_w)
REGISTER_FORM(Tjldanweigl_w, jldanweigl_w)
REGISTER_FORM(Tcangkunamegl_w, cangkunamegl_w)

MENU_SHOWS("计量单位", jldanweigl_w);
// A menu caption need not match the kind's caption: 仓库设置 opens the form whose kind is captioned
// 仓库名称.
MENU_SHOWS("仓库设置", cangkunamegl_w);
MENU_SHOWS("部门信息", bumennamegl_w);
