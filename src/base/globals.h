#pragma once
#include <QString>
#include <QStringList>

// The operator globals and the table-name strings shared by every screen.

// The logged-in operator (login and re-login fill these).
inline QString current_gonghao;   // staff number as typed, trimmed and upper-cased
inline QString current_xingming;
inline QString current_juese;
inline QString current_quanxian;
inline QString current_pass;      // never holds a password: passwords are kept only as hashes
inline QString current_bumen;
inline QString computer_name;
inline QString product_title;
inline QString province_code;     // region code of the company's province (settings)
inline QString jxc_suffix;        // always empty
inline QString zhangtao_bianma;   // code of the chosen account set

// Business tables: base name + jxc_suffix.
inline QString tab_login;
inline QString tab_login_quanxian;
inline QString tab_hetongku;
inline QString tab_hetongsfkuanmxku;
inline QString tab_bumennameku;
inline QString tab_juesenameku;
inline QString tab_zhiwunameku;
inline QString tab_zhichengnameku;
inline QString tab_teleku;
inline QString tab_shiwutixingku;
inline QString tab_yuangongdtku;
inline QString tab_cgdinghuoku;
inline QString tab_cangkunameku;
inline QString tab_gongyingshangku;
inline QString tab_kehuku;
inline QString tab_otherdanweiku;
inline QString tab_danhaoku;
inline QString tab_goodstypeku;
inline QString tab_goodsku;
inline QString tab_systemcssetku;
inline QString tab_jldanweiku;
inline QString tab_feiyongtypeku;
inline QString tab_shourutypeku;
inline QString tab_fukuanmingxiku;
inline QString tab_shoukuanmingxiku;
inline QString tab_jxczhanghuku;
inline QString tab_jxcgocomeqichuku;
inline QString tab_jxcqichudateku;
inline QString tab_jxcchunaliushuizhangku;
inline QString tab_zhipiaogoumaimxku;
inline QString tab_zhipiaozkmxku;
inline QString tab_chengduimingxizhangku;
inline QString tab_scplanku;
inline QString tab_xsdinghuoku;
inline QString tab_shouhuoku_ycl;
inline QString tab_shouhuoku_ccp;
inline QString tab_fahuoku_ycl;
inline QString tab_fahuoku_ccp;
inline QString tab_xiaojiajiyiku;
inline QString tab_chanpin_cailiaodyku;
inline QString tab_ywytichengku;
inline QString tab_kcdbku;

// Finance tables: set only by the account-set chooser (base name + zhangtao_bianma).
inline QString tab_pingzhenku;
inline QString tab_kemuku;
inline QString tab_gocomeqichuku;
inline QString tab_gocomezhangTotalku;
inline QString tab_gocomezhangmingxiku;
inline QString tab_zhanghuku;
inline QString tab_chunaliushuizhangku;
inline QString tab_gdzcku;

// Assigns the 42 business table names, in their fixed order.
void assignTableNames();
// The names of the business tables, in that order.
const QStringList& businessTableNames();

inline const QString kAdminRole = QStringLiteral("系统管理");
// The code of the administrator role in the role dictionary: the entry is known by it.
inline const QString kAdminRoleCode = QStringLiteral("00");
inline const QString kProductTitle = QStringLiteral("TAVIN岚策商业进销存管理系统(豪华单机版)V6.01");
