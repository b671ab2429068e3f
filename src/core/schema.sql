-- Operators, permissions, settings, interface style, the SQL window's access code and regions.

create table login (
    gonghao  integer,
    xingming text,
    pass     text,
    juese    text,
    bumen    text,
    zhiwu    text,
    quanxian text,
    memo     text,
    photo    blob
);
create unique index login_gonghao on login(gonghao);

create table login_quanxian (
    gonghao    integer,
    quanxiansm text,
    ID         integer
);
create index login_quanxian_gonghao on login_quanxian(gonghao);

create table login_quanxianlistku (
    qx_name text,
    id      integer
);

create table fenggeku (
    fg_name text
);

-- The access code of the advanced SQL window's execute button, one row. Like an operator
-- password it is kept only as an Argon2id hash of the trimmed, upper-cased code.
create table sqlwindowsetku (
    fangwenma text
);

create table systemcssetku (
    sf_name    text,
    sltype     text,
    djtype     text,
    jetype     text,
    xjjiyitype text,
    clflbmws   text,
    clbmws     text,
    dwbmws     text,
    clbmqz     text,
    cpbmqz     text
);

create table shengku (
    bianma text,
    name   text
);
create index shengku_name on shengku(name);

-- The built-in administrator: staff number 999, empty password, every permission.
insert into login (gonghao, xingming, pass, juese, bumen, zhiwu, quanxian, memo)
values (999, '系统管理员', '', '系统管理', '', '', '    =====系统管理=====操作员管理密码修改权限设置管理员查询系统设置界面风格数据初始化导入数据数据库备份与恢复压缩与修复数据库年终结转重新登录    =====基础资料=====计量单位仓库设置部门信息费用类型收入类型商品分类商品目录供应商管理客户管理    =====采购管理=====采购订单采购收货采购付款采购退货    =====销售管理=====销售订单销售开单销售收款销售退货    =====仓库管理=====库存调拨库存盘点    =====财务管理=====应收应付期初应收应付明细应收应付汇总费用收入明细费用收入汇总    =====现金银行=====帐户设置帐户余额购买支票支票账簿银行存取款费用支出其它收入承兑汇票    =====其它管理=====通讯录事务提醒员工动态合同管理合同分类合同档案合同收款情况合同付款情况合同结算查询业务提成提成比例设置业务提成明细业务提成汇总商品毛利    =====报表管理=====采购报表销售报表仓库报表应收应付报表收入费用报表出纳报表基础资料报表系统分析报表    =====账务处理=====选择账套新建账套修改账套删除账套会计科目摘要管理科目期初往来期初凭证录入凭证查询总账余额表科目明细账现金明细账银行存款明细账科目试算平衡表科目余额表资产负债表损益表月利润表帐户管理出纳日记账固定资产', '');
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====系统管理=====', 1);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '操作员管理', 2);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '密码修改', 3);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '权限设置', 4);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '管理员查询', 5);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '系统设置', 6);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '界面风格', 7);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '数据初始化', 8);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '导入数据', 9);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '数据库备份与恢复', 10);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '压缩与修复数据库', 11);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '年终结转', 12);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '重新登录', 13);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====基础资料=====', 15);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '计量单位', 16);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '仓库设置', 17);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '部门信息', 18);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '费用类型', 19);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '收入类型', 20);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '商品分类', 21);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '商品目录', 22);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '供应商管理', 23);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '客户管理', 24);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====采购管理=====', 26);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '采购订单', 27);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '采购收货', 28);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '采购付款', 29);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '采购退货', 30);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====销售管理=====', 32);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '销售订单', 33);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '销售开单', 34);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '销售收款', 35);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '销售退货', 36);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====仓库管理=====', 38);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '库存调拨', 39);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '库存盘点', 40);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====财务管理=====', 42);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '应收应付期初', 43);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '应收应付明细', 44);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '应收应付汇总', 45);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '费用收入明细', 46);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '费用收入汇总', 47);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====现金银行=====', 49);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '帐户设置', 50);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '帐户余额', 51);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '购买支票', 52);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '支票账簿', 53);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '银行存取款', 54);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '费用支出', 55);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '其它收入', 56);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '承兑汇票', 57);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====其它管理=====', 59);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '通讯录', 60);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '事务提醒', 61);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '员工动态', 62);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '合同管理', 63);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '合同分类', 64);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '合同档案', 65);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '合同收款情况', 66);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '合同付款情况', 67);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '合同结算查询', 68);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '业务提成', 69);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '提成比例设置', 70);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '业务提成明细', 71);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '业务提成汇总', 72);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '商品毛利', 73);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====报表管理=====', 75);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '采购报表', 76);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '销售报表', 77);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '仓库报表', 78);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '应收应付报表', 79);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '收入费用报表', 80);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '出纳报表', 81);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '基础资料报表', 82);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '系统分析报表', 83);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '=====账务处理=====', 85);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '选择账套', 86);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '新建账套', 87);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '修改账套', 88);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '删除账套', 89);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '会计科目', 90);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '摘要管理', 91);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '科目期初', 92);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '往来期初', 93);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '凭证录入', 94);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '凭证查询', 95);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '总账余额表', 96);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '科目明细账', 97);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '现金明细账', 98);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '银行存款明细账', 99);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '科目试算平衡表', 100);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '科目余额表', 101);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '资产负债表', 102);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '损益表', 103);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '月利润表', 104);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '帐户管理', 105);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '出纳日记账', 106);
insert into login_quanxian (gonghao, quanxiansm, ID) values (999, '固定资产', 107);
insert into login_quanxianlistku (qx_name, id) values ('=====系统管理=====', 1);
insert into login_quanxianlistku (qx_name, id) values ('操作员管理', 2);
insert into login_quanxianlistku (qx_name, id) values ('密码修改', 3);
insert into login_quanxianlistku (qx_name, id) values ('权限设置', 4);
insert into login_quanxianlistku (qx_name, id) values ('管理员查询', 5);
insert into login_quanxianlistku (qx_name, id) values ('系统设置', 6);
insert into login_quanxianlistku (qx_name, id) values ('界面风格', 7);
insert into login_quanxianlistku (qx_name, id) values ('数据初始化', 8);
insert into login_quanxianlistku (qx_name, id) values ('导入数据', 9);
insert into login_quanxianlistku (qx_name, id) values ('数据库备份与恢复', 10);
insert into login_quanxianlistku (qx_name, id) values ('压缩与修复数据库', 11);
insert into login_quanxianlistku (qx_name, id) values ('年终结转', 12);
insert into login_quanxianlistku (qx_name, id) values ('重新登录', 13);
insert into login_quanxianlistku (qx_name, id) values ('=====基础资料=====', 15);
insert into login_quanxianlistku (qx_name, id) values ('计量单位', 16);
insert into login_quanxianlistku (qx_name, id) values ('仓库设置', 17);
insert into login_quanxianlistku (qx_name, id) values ('部门信息', 18);
insert into login_quanxianlistku (qx_name, id) values ('费用类型', 19);
insert into login_quanxianlistku (qx_name, id) values ('收入类型', 20);
insert into login_quanxianlistku (qx_name, id) values ('商品分类', 21);
insert into login_quanxianlistku (qx_name, id) values ('商品目录', 22);
insert into login_quanxianlistku (qx_name, id) values ('供应商管理', 23);
insert into login_quanxianlistku (qx_name, id) values ('客户管理', 24);
insert into login_quanxianlistku (qx_name, id) values ('=====采购管理=====', 26);
insert into login_quanxianlistku (qx_name, id) values ('采购订单', 27);
insert into login_quanxianlistku (qx_name, id) values ('采购收货', 28);
insert into login_quanxianlistku (qx_name, id) values ('采购付款', 29);
insert into login_quanxianlistku (qx_name, id) values ('采购退货', 30);
insert into login_quanxianlistku (qx_name, id) values ('=====销售管理=====', 32);
insert into login_quanxianlistku (qx_name, id) values ('销售订单', 33);
insert into login_quanxianlistku (qx_name, id) values ('销售开单', 34);
insert into login_quanxianlistku (qx_name, id) values ('销售收款', 35);
insert into login_quanxianlistku (qx_name, id) values ('销售退货', 36);
insert into login_quanxianlistku (qx_name, id) values ('=====仓库管理=====', 38);
insert into login_quanxianlistku (qx_name, id) values ('库存调拨', 39);
insert into login_quanxianlistku (qx_name, id) values ('库存盘点', 40);
insert into login_quanxianlistku (qx_name, id) values ('=====财务管理=====', 42);
insert into login_quanxianlistku (qx_name, id) values ('应收应付期初', 43);
insert into login_quanxianlistku (qx_name, id) values ('应收应付明细', 44);
insert into login_quanxianlistku (qx_name, id) values ('应收应付汇总', 45);
insert into login_quanxianlistku (qx_name, id) values ('费用收入明细', 46);
insert into login_quanxianlistku (qx_name, id) values ('费用收入汇总', 47);
insert into login_quanxianlistku (qx_name, id) values ('=====现金银行=====', 49);
insert into login_quanxianlistku (qx_name, id) values ('帐户设置', 50);
insert into login_quanxianlistku (qx_name, id) values ('帐户余额', 51);
insert into login_quanxianlistku (qx_name, id) values ('购买支票', 52);
insert into login_quanxianlistku (qx_name, id) values ('支票账簿', 53);
insert into login_quanxianlistku (qx_name, id) values ('银行存取款', 54);
insert into login_quanxianlistku (qx_name, id) values ('费用支出', 55);
insert into login_quanxianlistku (qx_name, id) values ('其它收入', 56);
insert into login_quanxianlistku (qx_name, id) values ('承兑汇票', 57);
insert into login_quanxianlistku (qx_name, id) values ('=====其它管理=====', 59);
insert into login_quanxianlistku (qx_name, id) values ('通讯录', 60);
insert into login_quanxianlistku (qx_name, id) values ('事务提醒', 61);
insert into login_quanxianlistku (qx_name, id) values ('员工动态', 62);
insert into login_quanxianlistku (qx_name, id) values ('合同管理', 63);
insert into login_quanxianlistku (qx_name, id) values ('合同分类', 64);
insert into login_quanxianlistku (qx_name, id) values ('合同档案', 65);
insert into login_quanxianlistku (qx_name, id) values ('合同收款情况', 66);
insert into login_quanxianlistku (qx_name, id) values ('合同付款情况', 67);
insert into login_quanxianlistku (qx_name, id) values ('合同结算查询', 68);
insert into login_quanxianlistku (qx_name, id) values ('业务提成', 69);
insert into login_quanxianlistku (qx_name, id) values ('提成比例设置', 70);
insert into login_quanxianlistku (qx_name, id) values ('业务提成明细', 71);
insert into login_quanxianlistku (qx_name, id) values ('业务提成汇总', 72);
insert into login_quanxianlistku (qx_name, id) values ('商品毛利', 73);
insert into login_quanxianlistku (qx_name, id) values ('=====报表管理=====', 75);
insert into login_quanxianlistku (qx_name, id) values ('采购报表', 76);
insert into login_quanxianlistku (qx_name, id) values ('销售报表', 77);
insert into login_quanxianlistku (qx_name, id) values ('仓库报表', 78);
insert into login_quanxianlistku (qx_name, id) values ('应收应付报表', 79);
insert into login_quanxianlistku (qx_name, id) values ('收入费用报表', 80);
insert into login_quanxianlistku (qx_name, id) values ('出纳报表', 81);
insert into login_quanxianlistku (qx_name, id) values ('基础资料报表', 82);
insert into login_quanxianlistku (qx_name, id) values ('系统分析报表', 83);
insert into login_quanxianlistku (qx_name, id) values ('=====账务处理=====', 85);
insert into login_quanxianlistku (qx_name, id) values ('选择账套', 86);
insert into login_quanxianlistku (qx_name, id) values ('新建账套', 87);
insert into login_quanxianlistku (qx_name, id) values ('修改账套', 88);
insert into login_quanxianlistku (qx_name, id) values ('删除账套', 89);
insert into login_quanxianlistku (qx_name, id) values ('会计科目', 90);
insert into login_quanxianlistku (qx_name, id) values ('摘要管理', 91);
insert into login_quanxianlistku (qx_name, id) values ('科目期初', 92);
insert into login_quanxianlistku (qx_name, id) values ('往来期初', 93);
insert into login_quanxianlistku (qx_name, id) values ('凭证录入', 94);
insert into login_quanxianlistku (qx_name, id) values ('凭证查询', 95);
insert into login_quanxianlistku (qx_name, id) values ('总账余额表', 96);
insert into login_quanxianlistku (qx_name, id) values ('科目明细账', 97);
insert into login_quanxianlistku (qx_name, id) values ('现金明细账', 98);
insert into login_quanxianlistku (qx_name, id) values ('银行存款明细账', 99);
insert into login_quanxianlistku (qx_name, id) values ('科目试算平衡表', 100);
insert into login_quanxianlistku (qx_name, id) values ('科目余额表', 101);
insert into login_quanxianlistku (qx_name, id) values ('资产负债表', 102);
insert into login_quanxianlistku (qx_name, id) values ('损益表', 103);
insert into login_quanxianlistku (qx_name, id) values ('月利润表', 104);
insert into login_quanxianlistku (qx_name, id) values ('帐户管理', 105);
insert into login_quanxianlistku (qx_name, id) values ('出纳日记账', 106);
insert into login_quanxianlistku (qx_name, id) values ('固定资产', 107);

insert into fenggeku (fg_name) values ('岚策风格');

insert into sqlwindowsetku (fangwenma)
values ('$argon2id$v=19$m=65536,t=2,p=1$Fvtd4dCKrQwMZI57OZramw$j9DzIOtn59FxoAqLWy6E3a5Qj1/TFNnCaAQpln1fIDU');

insert into systemcssetku (sf_name, sltype, djtype, jetype, xjjiyitype, clflbmws, clbmws, dwbmws, clbmqz, cpbmqz)
values ('北京市', '0.00', '0.00', '0.00', '', '3', '4', '4', 'A', 'B');

insert into shengku (bianma, name) values ('01', '北京市');
insert into shengku (bianma, name) values ('02', '天津市');
insert into shengku (bianma, name) values ('03', '河北省');
insert into shengku (bianma, name) values ('04', '山西省');
insert into shengku (bianma, name) values ('05', '内蒙古自治区');
insert into shengku (bianma, name) values ('06', '辽宁省');
insert into shengku (bianma, name) values ('07', '吉林省');
insert into shengku (bianma, name) values ('08', '黑龙江省');
insert into shengku (bianma, name) values ('09', '上海市');
insert into shengku (bianma, name) values ('10', '江苏省');
insert into shengku (bianma, name) values ('11', '浙江省');
insert into shengku (bianma, name) values ('12', '安徽省');
insert into shengku (bianma, name) values ('13', '福建省');
insert into shengku (bianma, name) values ('14', '江西省');
insert into shengku (bianma, name) values ('15', '山东省');
insert into shengku (bianma, name) values ('16', '河南省');
insert into shengku (bianma, name) values ('17', '湖北省');
insert into shengku (bianma, name) values ('18', '湖南省');
insert into shengku (bianma, name) values ('19', '广东省');
insert into shengku (bianma, name) values ('20', '广西壮族自治区');
insert into shengku (bianma, name) values ('21', '海南省');
insert into shengku (bianma, name) values ('22', '重庆市');
insert into shengku (bianma, name) values ('23', '四川省');
insert into shengku (bianma, name) values ('24', '贵州省');
insert into shengku (bianma, name) values ('25', '云南省');
insert into shengku (bianma, name) values ('26', '西藏自治区');
insert into shengku (bianma, name) values ('27', '陕西省');
insert into shengku (bianma, name) values ('28', '甘肃省');
insert into shengku (bianma, name) values ('29', '青海省');
insert into shengku (bianma, name) values ('30', '宁夏回族自治区');
insert into shengku (bianma, name) values ('31', '新疆维吾尔自治区');
insert into shengku (bianma, name) values ('32', '台湾省');
insert into shengku (bianma, name) values ('33', '香港特别行政区');
insert into shengku (bianma, name) values ('34', '澳门特别行政区');
