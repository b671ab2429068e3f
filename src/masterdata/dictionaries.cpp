#include "masterdata/dictionaries.h"

#include "base/forms.h"
#include "base/dispatch.h"
#include "base/globals.h"

namespace masterdata::kinds {

namespace {
const QString kDelete = QStringLiteral("确定要删除这条记录吗？");
const QString kDeleteEntry = QStringLiteral("确定要删除该记录吗？");
}  // namespace

// formName, caption, table, code, name, code title, name title, list label, duplicate by code,
// duplicate message, empty-name message, delete question, protected name and message,
// confirm follows row, confirm enabled at start, unit template
const DictionaryKind bumen{
    "bumennamegl_w", "部门名称", &tab_bumennameku, "bm_bianma", "bm_name", "部门编码", "部门名称",
    "部门名称列表:", false, "部门名称不能重复。", "部门名称不能为空值。", kDelete, {}, {},
    true, true, false};
const DictionaryKind juese{
    "juesenamegl_w", "角色", &tab_juesenameku, "js_bianma", "js_name", "编码", "名称",
    "角色列表:", true, "编号不能重复。", "角色名称不能为空值。", kDeleteEntry,
    kAdminRole, "角色为系统管理的记录不能删除。", false, true, false};
const DictionaryKind zhiwu{
    "zhiwunamegl_w", "职务", &tab_zhiwunameku, "zw_bianma", "zw_name", "编码", "名称",
    "职务列表:", false, "职务名称不能重复。", "职务名称不能为空值。", kDeleteEntry, {}, {},
    false, true, false};
const DictionaryKind zhicheng{
    "zhichengnamegl_w", "职称", &tab_zhichengnameku, "zc_bianma", "zc_name", "编码", "名称",
    "职称列表:", false, "职称名称不能重复。", "职称名称不能为空值。", kDeleteEntry, {}, {},
    false, true, false};
const DictionaryKind jldanwei{
    "jldanweigl_w", "计量单位", &tab_jldanweiku, "jl_bianma", "jl_name", "单位编码", "计量单位",
    "计量名称列表:", false, "计量单位不能重复。", "计量单位不能为空值。", kDelete, {}, {},
    true, false, true};
const DictionaryKind cangku{
    "cangkunamegl_w", "仓库名称", &tab_cangkunameku, "ck_bianma", "ck_name", "仓库编码", "仓库名称",
    "仓库名称列表:", false, "仓库名称不能重复。", "仓库名称不能为空值。", kDelete, {}, {},
    true, false, false};

}  // namespace masterdata::kinds

REGISTER_FORM(Tbumennamegl_w, bumennamegl_w)
REGISTER_FORM(Tjuesenamegl_w, juesenamegl_w)
REGISTER_FORM(Tzhiwunamegl_w, zhiwunamegl_w)
REGISTER_FORM(Tzhichengnamegl_w, zhichengnamegl_w)
REGISTER_FORM(Tjldanweigl_w, jldanweigl_w)
REGISTER_FORM(Tcangkunamegl_w, cangkunamegl_w)

MENU_SHOWS("计量单位", jldanweigl_w);
MENU_SHOWS("仓库设置", cangkunamegl_w);
MENU_SHOWS("部门信息", bumennamegl_w);
