/*
 * Keeps a name-keyed registry of form factories, filled during static initialisation, then builds
 * one instance per registered name and tears them down again. registerForm only records factories.
 * createForms walks formOrder() and then the remaining registered names, storing each object in
 * instances() and its name in created(). destroyForms runs the reset functions in reverse creation
 * order and empties both. form() and createdForms() read only what createForms left, so they
 * return nothing before it runs or after destroyForms.
 */
#include "base/forms.h"

#include <QHash>
#include <QWidget>
#include <map>

namespace app {

namespace {

// One registered form: create builds the instance (REGISTER_FORM's version also sets the global
// pointer), and destroy deletes it through that pointer and resets the pointer to nullptr.
struct Entry {
    FormFactory create;
    FormReset destroy;
};

// A function-local static, so the map exists on first use even when registerForm runs from another
// file's static initialisation. Being a std::map, it iterates sorted by name, which gives the
// order of registeredForms and of createForms' second pass.
std::map<QString, Entry>& factories()
{
    static std::map<QString, Entry> f;
    return f;
}

// Names in the order their objects were built. destroyForms walks it backwards, and createForms
// treats a non-empty list as already done.
QStringList& created()
{
    static QStringList c;
    return c;
}

// Maps each name to its created object: make checks it to skip names already built, and form()
// reads it. It owns nothing, since objects are deleted only through each entry's destroy.
QHash<QString, QObject*>& instances()
{
    static QHash<QString, QObject*> i;
    return i;
}

}  // namespace

// A second registration under the same name replaces the first entry. It always returns true so
// that REGISTER_FORM can use the call as the initialiser of a namespace-scope bool.
bool registerForm(const char* name, FormFactory create, FormReset destroy)
{
    factories()[QString::fromLatin1(name)] = Entry{create, destroy};
    return true;
}

const QStringList& formOrder()
{
    // splash_w and daorutishi_w appear here as the hidden second instances; start-up shows
    // its own short-lived ones before this list is created.
    static const QStringList order = {
    "login_w", "menu_w", "share_w", "userNew_w", "jiemianfg_w", "hetongtypegl_w", "hetonggl_lr_w",
    "caozuoyuangl_w", "caozuoyuangl_lr_w", "Increase_photo_w", "bumennamegl_w", "hetonggl_w",
    "hetonggl_sfkuan_w", "hetonggl_sfkuan_lr_w", "bb_shouhuodan1_w", "gysgl_w", "cangkunamegl_w",
    "pinmingliebiao_w", "cgshgl_new_w", "goodsGl_w", "goodszl_w", "jldanweigl_w", "pingzhenIngl_srf_w",
    "kemugl_w", "kemugl_tjzj_w", "kemugl_xjzj_w", "kemufind_w", "pingzhenIngl_w", "zhaiyaogl_lr_w",
    "zhaiyaogl_w", "pingzhenDateset_w", "pingzhenfindset_w", "pingzhenlist_w", "pingzhenlist_set_w",
    "pingzhenTotalbiao_w", "pingzhendate_w", "khzl_w", "khgl_w", "kemuyueNew_w", "kemuyuenew_kapian_w",
    "pingzhengzigl_w", "cwmingxizhang_w", "cwzzandyueb_w", "kemufind1_w", "gocomeqcdatagl_w",
    "gocomeqcdatagl_lr_w", "gdzcgl_w", "gdzcgl_lr_w", "yhjshgl_w", "pingzhengsljeLR_w", "goodstypegl_w",
    "goodstypegl_tjzj_w", "goodstypegl_xjzj_w", "kcpdgl_w", "kcpdgl_bqfsmxb_w", "bb_kucunmingxibiao_w",
    "shangpinliruntotalbiao_w", "tichengset_w", "ywtcmxbiao_w", "ywtchzbiao_w", "databasetoTxt_w",
    "bb_caigoushouhuomingxibiao_w", "systemset_w", "gyszl_w", "cgddgl_new_w", "bb_cgdinghuodan1_w",
    "cgfkgl_fklr_w", "jxczhanghugl_w", "jxczhanghugl_lr_w", "cgthgl_new_w", "bb_tuihuodan1_w",
    "bb_xsdinghuodan1_w", "cp_cldykc_w", "chanpinjiegou_w", "xsddgl_new_w", "xskdgl_new_w",
    "bb_xiaoshoudan1_w", "xjxc_ycl_w", "bb_lingliaodan1_w", "sqlwindowsgl_w", "xsthgl_new_w",
    "bb_xiaoshouthdan1_w", "bb_chanpinRukudan_w", "bb_tuiliaodan1_w", "newzhangtao_w", "Editzhangtao_w",
    "gjws_w", "gotozhangtao_hind_w", "zhanghugl_w", "zhanghugl_lr_w", "bb_liushuiszjlb_w",
    "zhipiaogoumaigl_w", "yhcqkgl_w", "yhcqkgl_lr_w", "yhckliushuizhang_w", "bb_xjjczbb_sk_w",
    "yhzhyueshow_w", "danweiliebiao_w", "chengduigl_w", "chengduigl_lr_w", "chengduishengyushow_w",
    "bb_shengyuchengduishow_w", "tiexianwindows_w", "chengduihuipiaomingxibiao_w",
    "bb_chengduihuipiaobiao_w", "chengduishengyulist_w", "zhipiaozhangbu_w", "zhipiaolingyong_w",
    "zhipiaozhifu_w", "xsskgl_sklr_w", "quanxianset_w", "juesenamegl_w", "zhiwunamegl_w", "zhichengnamegl_w",
    "tablelist_w", "login_again_w", "telegl_w", "telegl_lr_w", "shiwutixinggl_w", "shiwutixinggl_lr_w",
    "yuangongdtylgl_w", "yuangongdtylgl_lr_w", "bb_cgdinghuodan2_w", "passEditgl_w", "aboutus_w",
    "bb_ssphb_w", "cw_ssphb_w", "cw_kmyeb_w", "bb_kmyeb_w", "bfyhfsjk_w", "cw_zcfzb_w",
    "bb_zichanfuzhaibiao_w", "cw_syb_w", "bb_sunyibiao_w", "loaddata_gys_w", "loaddata_kh_w",
    "loaddata_ycl_w", "cgshgl_w", "cgthgl_w", "cgshgl_total_w", "bb_cgshtotal_gys_w", "bb_cgshtotal_cl_w",
    "bb_cgshtotal_cllb_w", "bb_cgshtotal_ck_w", "bb_cgshtotal_ywy_w", "cgddgl_w", "cgddgl_total_w",
    "loaddata_gys_Excel_w", "loaddata_kh_Excel_w", "loaddata_ycl_Excel_w", "loaddata_ycl_Excel_dateset_w",
    "cgthgl_total_w", "cgfkgl_total_w", "bb_cgfktotal_gys_w", "bb_cgfktotal_zh_w", "cgfkgl_w",
    "bb_cgfkmxb_w", "xsddgl_w", "xsddgl_total_w", "xskdgl_w", "xskdgl_total_w", "xsthgl_w", "xsthgl_total_w",
    "xsskgl_w", "bb_shoukuanmingxibiao_w", "jxcgocomeqcdatagl_w", "jxcgocomeqcdatagl_lr_w", "jxcqcdateset_w",
    "jxcgocomemingxibiao_w", "xsskgl_total_w", "jxccnRijigl_w", "jxccnRijigl_lr_w", "jxcyhzhyueshow_w",
    "jxcyhckliushuizhang_w", "bb_caozuoyuanmxb_w", "bb_pinmingbiao_w", "bb_gongyingshangmxb_w",
    "bb_kehumxb_w", "bb_bqfsmxb_w", "bb_kemuyuebiao_w", "bb_kemumxbiao_w", "bb_kemuzymxbiao_w", "splash_w",
    "daorutishi_w", "bb_cwmingxizhang_w", "bb_cwzzandyuebiao_w", "bb_chunazhanghuyuebiao_w",
    "bb_zhipiaogmmxbiao_w", "bb_telebu_w", "toExcel_w", "nianzhongjz_w", "load_open_w", "load_photo_open_w",
    "load_tongyong_open_w", "cgshfenxi_total_w", "bb_cgfenxibiao1_w", "xsfhfenxi_total_w",
    "bb_cgfenxibiao2_w", "bb_xsfenxibiao1_w", "bb_xsfenxibiao2_w", "zonghexinxi_w", "bb_cnzhhzb_w",
    "feiyongtypegl_w", "shourutypegl_w", "jxcfeiyongshourumingxibiao_w", "bb_zhanghuliushuibiao_w",
    "bb_zhanghumingxibiao_w", "bb_cnzhmxb_w", "bb_zhanghuhuizongbiao_w", "bb_jxccnRiji_w", "bb_cnzjrbb_w",
    "bb_fysrmxb_w", "bb_fysrhzb_w", "bb_ysyfmxb_w", "bb_ysyfhzb_w", "bb_ywtcmxb_w", "bb_ywtchzb_w",
    "bb_xsskmxb_w", "bb_cgshtotal_clandgys_w", "bb_scjhbmandcpbiao_w", "bb_scjhcpmxbiao_w",
    "bb_xskdkhandcpbiao_w", "bb_xssktotal_kh_w", "bb_xssktotal_zh_w", "bb_lltotal_lldwandcl_w",
    "bb_ccprkgl_total_ckandcp_w", "bb_ccprkgl_total_cp_w", "kcdbgl_w", "kcdbgl_new_w", "bb_kcdbmxbiao_w",
    "kcdbgl_total_w", "bb_kcdbtotal_dcc_w", "bb_kcdbtotal_dccandr_w", "bb_kcdbdan1_w", "bb_pzmingxidan_w",
    "bb_gocomestart_w",
    };
    return order;
}

// Names come out in the map's sorted order, not in formOrder() order, and each appears once
// however often it was registered.
QStringList registeredForms()
{
    QStringList names;
    for (const auto& [name, entry] : factories())
        names << name;
    return names;
}

void createForms()
{
    // If no name had a factory, nothing was created and the list stays empty, so a later call
    // tries again.
    if (!created().isEmpty())
        return;
    // make skips a name with no factory, so formOrder() may list screens that were never
    // registered. It also skips a name already in instances(), so a duplicate in the list, or a
    // name met again in the second pass, never gets a second object.
    auto make = [](const QString& name) {
        auto it = factories().find(name);
        if (it == factories().end() || instances().contains(name))
            return;
        // The factory runs before the name is recorded, so if it throws, neither instances() nor
        // created() holds that name.
        QObject* obj = it->second.create();
        instances().insert(name, obj);
        created() << name;
    };
    // Example: with factories for a_w, login_w and menu_w, this pass builds login_w and then
    // menu_w. The next pass builds a_w and skips the other two, leaving created() as login_w,
    // menu_w, a_w.
    for (const QString& name : formOrder())
        make(name);
    // Forms that the order list does not name come last, by name.
    for (const auto& [name, entry] : factories())
        make(name);
}

void destroyForms()
{
    // With created() as login_w, menu_w, a_w, this destroys a_w first and login_w last, so each
    // form goes before any form built earlier. Every created name came from factories(), so
    // operator[] finds an existing entry.
    for (int i = created().size() - 1; i >= 0; --i)
        factories()[created()[i]].destroy();
    // Both are emptied only after every destroy has run, so form() no longer returns deleted
    // objects and createForms can build a fresh set.
    created().clear();
    instances().clear();
}

// QHash::value returns nullptr for a name that was never created or was removed by destroyForms.
QObject* form(const QString& name) { return instances().value(name); }

// Returns a copy, so later creation or destruction does not change a list the caller already
// holds.
QStringList createdForms() { return created(); }

}  // namespace app
