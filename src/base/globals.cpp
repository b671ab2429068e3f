/*
 * Holds the base names of the business tables and builds the tab_ globals from them by appending
 * jxc_suffix. businessTableNames() gives the bare names, and assignTableNames() writes each one's
 * suffixed form into its global. assignTableNames reads jxc_suffix at the moment of the call, so
 * it must run after jxc_suffix is set and again whenever it changes. The finance tab_ globals are
 * not touched here.
 */
#include "base/globals.h"

#include <QStringList>

// The 42 bare names, in the same order as the assignments in assignTableNames(). Adding or moving
// a table means changing both, since nothing in the code ties a list entry to its global. The list
// is built once, on first call, as a function-local static.
const QStringList& businessTableNames()
{
    static const QStringList names = {
        QStringLiteral("login"),
        QStringLiteral("login_quanxian"),
        QStringLiteral("hetongku"),
        QStringLiteral("hetongsfkuanmxku"),
        QStringLiteral("bumennameku"),
        QStringLiteral("juesenameku"),
        QStringLiteral("zhiwunameku"),
        QStringLiteral("zhichengnameku"),
        QStringLiteral("teleku"),
        QStringLiteral("shiwutixingku"),
        QStringLiteral("yuangongdtku"),
        QStringLiteral("cgdinghuoku"),
        QStringLiteral("cangkunameku"),
        QStringLiteral("gongyingshangku"),
        QStringLiteral("kehuku"),
        QStringLiteral("otherdanweiku"),
        QStringLiteral("danhaoku"),
        QStringLiteral("goodstypeku"),
        QStringLiteral("goodsku"),
        QStringLiteral("systemcssetku"),
        QStringLiteral("jldanweiku"),
        QStringLiteral("feiyongtypeku"),
        QStringLiteral("shourutypeku"),
        QStringLiteral("fukuanmingxiku"),
        QStringLiteral("shoukuanmingxiku"),
        QStringLiteral("jxczhanghuku"),
        QStringLiteral("jxcgocomeqichuku"),
        QStringLiteral("jxcqichudateku"),
        QStringLiteral("jxcchunaliushuizhangku"),
        QStringLiteral("zhipiaogoumaimxku"),
        QStringLiteral("zhipiaozkmxku"),
        QStringLiteral("chengduimingxizhangku"),
        QStringLiteral("scplanku"),
        QStringLiteral("xsdinghuoku"),
        QStringLiteral("shouhuoku_ycl"),
        QStringLiteral("shouhuoku_ccp"),
        QStringLiteral("fahuoku_ycl"),
        QStringLiteral("fahuoku_ccp"),
        QStringLiteral("xiaojiajiyiku"),
        QStringLiteral("chanpin_cailiaodyku"),
        QStringLiteral("ywytichengku"),
        QStringLiteral("kcdbku"),
    };
    return names;
}

// Each global is its base name followed by jxc_suffix: with a suffix of "_b", tab_kehuku becomes
// "kehuku_b". Every call overwrites all 42, so two calls with the same suffix give the same
// values.
void assignTableNames()
{
    tab_login = QStringLiteral("login") + jxc_suffix;
    tab_login_quanxian = QStringLiteral("login_quanxian") + jxc_suffix;
    tab_hetongku = QStringLiteral("hetongku") + jxc_suffix;
    tab_hetongsfkuanmxku = QStringLiteral("hetongsfkuanmxku") + jxc_suffix;
    tab_bumennameku = QStringLiteral("bumennameku") + jxc_suffix;
    tab_juesenameku = QStringLiteral("juesenameku") + jxc_suffix;
    tab_zhiwunameku = QStringLiteral("zhiwunameku") + jxc_suffix;
    tab_zhichengnameku = QStringLiteral("zhichengnameku") + jxc_suffix;
    tab_teleku = QStringLiteral("teleku") + jxc_suffix;
    tab_shiwutixingku = QStringLiteral("shiwutixingku") + jxc_suffix;
    tab_yuangongdtku = QStringLiteral("yuangongdtku") + jxc_suffix;
    tab_cgdinghuoku = QStringLiteral("cgdinghuoku") + jxc_suffix;
    tab_cangkunameku = QStringLiteral("cangkunameku") + jxc_suffix;
    tab_gongyingshangku = QStringLiteral("gongyingshangku") + jxc_suffix;
    tab_kehuku = QStringLiteral("kehuku") + jxc_suffix;
    tab_otherdanweiku = QStringLiteral("otherdanweiku") + jxc_suffix;
    tab_danhaoku = QStringLiteral("danhaoku") + jxc_suffix;
    tab_goodstypeku = QStringLiteral("goodstypeku") + jxc_suffix;
    tab_goodsku = QStringLiteral("goodsku") + jxc_suffix;
    // This is the twentieth assignment, just as systemcssetku is the twentieth list entry; the
    // positions line up one to one.
    tab_systemcssetku = QStringLiteral("systemcssetku") + jxc_suffix;
    tab_jldanweiku = QStringLiteral("jldanweiku") + jxc_suffix;
    tab_feiyongtypeku = QStringLiteral("feiyongtypeku") + jxc_suffix;
    tab_shourutypeku = QStringLiteral("shourutypeku") + jxc_suffix;
    tab_fukuanmingxiku = QStringLiteral("fukuanmingxiku") + jxc_suffix;
    tab_shoukuanmingxiku = QStringLiteral("shoukuanmingxiku") + jxc_suffix;
    tab_jxczhanghuku = QStringLiteral("jxczhanghuku") + jxc_suffix;
    tab_jxcgocomeqichuku = QStringLiteral("jxcgocomeqichuku") + jxc_suffix;
    tab_jxcqichudateku = QStringLiteral("jxcqichudateku") + jxc_suffix;
    tab_jxcchunaliushuizhangku = QStringLiteral("jxcchunaliushuizhangku") + jxc_suffix;
    tab_zhipiaogoumaimxku = QStringLiteral("zhipiaogoumaimxku") + jxc_suffix;
    tab_zhipiaozkmxku = QStringLiteral("zhipiaozkmxku") + jxc_suffix;
    tab_chengduimingxizhangku = QStringLiteral("chengduimingxizhangku") + jxc_suffix;
    tab_scplanku = QStringLiteral("scplanku") + jxc_suffix;
    tab_xsdinghuoku = QStringLiteral("xsdinghuoku") + jxc_suffix;
    tab_shouhuoku_ycl = QStringLiteral("shouhuoku_ycl") + jxc_suffix;
    tab_shouhuoku_ccp = QStringLiteral("shouhuoku_ccp") + jxc_suffix;
    tab_fahuoku_ycl = QStringLiteral("fahuoku_ycl") + jxc_suffix;
    tab_fahuoku_ccp = QStringLiteral("fahuoku_ccp") + jxc_suffix;
    tab_xiaojiajiyiku = QStringLiteral("xiaojiajiyiku") + jxc_suffix;
    tab_chanpin_cailiaodyku = QStringLiteral("chanpin_cailiaodyku") + jxc_suffix;
    tab_ywytichengku = QStringLiteral("ywytichengku") + jxc_suffix;
    // The last assignment matches the last list entry. Any tab_ global not assigned here keeps
    // whatever value it already had.
    tab_kcdbku = QStringLiteral("kcdbku") + jxc_suffix;
}
