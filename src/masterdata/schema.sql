-- Name dictionaries: two-digit code and name.

create table bumennameku (
    bm_bianma text,
    bm_name   text
);
create unique index bumennameku_code on bumennameku(bm_bianma);

create table juesenameku (
    js_bianma text,
    js_name   text
);
create unique index juesenameku_code on juesenameku(js_bianma);

create table zhiwunameku (
    zw_bianma text,
    zw_name   text
);
create unique index zhiwunameku_code on zhiwunameku(zw_bianma);

create table zhichengnameku (
    zc_bianma text,
    zc_name   text
);
create unique index zhichengnameku_code on zhichengnameku(zc_bianma);

create table jldanweiku (
    jl_bianma text,
    jl_name   text
);
create unique index jldanweiku_code on jldanweiku(jl_bianma);

create table cangkunameku (
    ck_bianma text,
    ck_name   text
);
create unique index cangkunameku_code on cangkunameku(ck_bianma);
create index cangkunameku_names on cangkunameku(ck_bianma, ck_name);
-- A line's warehouse is looked up by the name it stores (documents::warehouseKey): one seek.
create index cangkunameku_name on cangkunameku(ck_name, ck_bianma);

-- The usual units of measure, copied over jldanweiku by "载入常见计量单位".
create table jldanweiSku (
    jl_bianma text,
    jl_name   text
);

-- The administrator role and the roles by which document screens list people.
insert into juesenameku (js_bianma, js_name) values ('00', '系统管理');
insert into juesenameku (js_bianma, js_name) values ('01', '业务员');
insert into juesenameku (js_bianma, js_name) values ('02', '采购员');
insert into juesenameku (js_bianma, js_name) values ('03', '库管员');
insert into juesenameku (js_bianma, js_name) values ('04', '领料员');

insert into jldanweiSku (jl_bianma, jl_name) values
    ('00', '个'), ('01', '件'), ('02', '只'), ('03', '台'), ('04', '套'), ('05', '箱'), ('06', '盒'),
    ('07', '包'), ('08', '袋'), ('09', '瓶'), ('10', '桶'), ('11', '罐'), ('12', '支'), ('13', '根'),
    ('14', '条'), ('15', '张'), ('16', '本'), ('17', '把'), ('18', '块'), ('19', '片'), ('20', '卷'),
    ('21', '双'), ('22', '对'), ('23', '副'), ('24', '打'), ('25', '批'), ('26', '克'), ('27', '千克'),
    ('28', '公斤'), ('29', '斤'), ('30', '吨'), ('31', '毫升'), ('32', '升'), ('33', '毫米'), ('34', '厘米'),
    ('35', '米'), ('36', '千米'), ('37', '平方米'), ('38', '立方米');

-- Goods. A goods code is the prefix of the settings, the three digits of the top-level
-- category and a serial within that top-level category; it never changes once given.
create table goodsku (
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    jldanwei         text,
    goods_type       text,
    goods_type_bm    text,
    type_typeN       text,
    zi_bianma        text,
    goods_tiaoxingma text,
    goods_sjf        text,
    chuchang_price   real,
    xiaoshou_l_price real,
    xiaoshou_f_price real,
    plan_price       real,
    gys_bianma       integer,
    gys_name         text,
    kucun_upx        integer,
    kucun_downx      integer,
    bzqixian         integer,
    zhaiyao          text,
    ppbianma         text,
    cpbianma         text,
    photo            blob,
    shquantity       real,
    jldanwei_jg      real
);
create unique index goodsku_goods_bianma on goodsku(goods_bianma);
-- The summaries show every group under its card's names of now: one seek in this index a
-- group, where the card's row is a second seek and a wide read.
create index goodsku_names on goodsku(goods_bianma, goods_name, goods_xinghao, goods_guige);
create index goodsku_type_name on goodsku(type_typeN, goods_name);
-- The picker and the catalogue list one kind in code order and filter by name and category
-- on every keystroke: this index gives the order and holds what the filter reads.
create index goodsku_type_code on goodsku(type_typeN, goods_bianma, goods_name, goods_type, goods_type_bm);
create index goodsku_tiaoxingma on goodsku(goods_tiaoxingma);
create index goodsku_type_bm on goodsku(goods_type_bm);

-- Goods categories: three digits per level, a top-level category has parent 1.
create table goodstypeku (
    ID_T text,
    ID_S integer,
    name text,
    type text,
    ys   text
);
create unique index goodstypeku_ID_T on goodstypeku(ID_T);
create index goodstypeku_ID_S on goodstypeku(ID_S);

-- The highest serial ever given under a key (goods serials per top-level category, category
-- codes per parent), so that a code freed by a deletion is never given again.
create table bianmaxhku (
    xh_key text,
    xh_max integer
);
create unique index bianmaxhku_xh_key on bianmaxhku(xh_key);

insert into goodstypeku (ID_T, ID_S, name, type, ys) values ('101', 1, '商品', '商品', 'Y');

-- Suppliers. The list titles its columns by position, so the order below is the list's order.
-- Codes are integers: prefix, two region digits, serial.
create table gongyingshangku (
    gys_bianma   integer,
    gys_name     text,
    gys_sjf      text,
    gys_address  text,
    farendb      text,
    lianxiren    text,
    movephone    text,
    officephone  text,
    fax          text,
    youbian      text,
    gys_khm      text,
    gys_bank     text,
    gys_bank_num text,
    nashuihao    text,
    email        text,
    http         text,
    memo         text,
    kemu_bianma  text
);
create unique index gongyingshangku_bianma on gongyingshangku(gys_bianma);
create index gongyingshangku_names on gongyingshangku(gys_bianma, gys_name);
create index gongyingshangku_name on gongyingshangku(gys_name collate nocase);

-- Customers.
create table kehuku (
    sfz_bianma  text,
    hyk_bianma  text,
    kh_bianma   integer,
    kh_name     text,
    xingbie     text,
    birthday    text,
    kh_sjf      text,
    kh_address  text,
    farendb     text,
    lianxiren   text,
    movephone   text,
    officephone text,
    fax         text,
    youbian     text,
    kh_bank     text,
    kh_bank_num text,
    nashuihao   text,
    email       text,
    http        text,
    memo        text,
    kemu_bianma text
);
create unique index kehuku_bianma on kehuku(kh_bianma);
create index kehuku_names on kehuku(kh_bianma, kh_name);
create index kehuku_name on kehuku(kh_name collate nocase);
create index kehuku_birthday on kehuku(birthday);

-- Other trading parties (no screen enters them; the party picker and the receivables read them).
create table otherdanweiku (
    kh_bianma integer,
    kh_name   text
);
create index otherdanweiku_bianma on otherdanweiku(kh_bianma);

-- The party picker's list, rebuilt at every search. It has no index: keeping one up to date
-- costs the rebuild more than sorting the listed rows saves.
create table alldanweiku (
    bianma integer,
    name   text,
    c3  text, c4  text, c5  text, c6  text, c7  text, c8  text, c9  text,
    c10 text, c11 text, c12 text, c13 text, c14 text, c15 text, c16 text
);

-- The highest party code ever given per kind ('gys', 'kh') and region, so that a code freed by
-- a deletion is never given again.
create table danweibianmaku (
    kind      text,
    diqu      text,
    maxbianma integer
);
create unique index danweibianmaku_kind_diqu on danweibianmaku(kind, diqu);

-- Column mappings of the Excel imports: one row per target column (bbh in the import's order);
-- the label is shown, Excelzd holds the worksheet column chosen for it, the target name is hidden.
create table gys_Excelb (
    gyszdbs text,
    Excelzd text,
    gyszdm  text,
    bbh     integer
);

create table kh_Excelb (
    khzdbs text,
    Excelzd text,
    khzdm  text,
    bbh    integer
);

create table ycl_Excelb (
    yclzdbs text,
    Excelzd text,
    yclzdm  text,
    bbh     integer
);

insert into gys_Excelb (gyszdbs, Excelzd, gyszdm, bbh) values
    ('单位名称', '', 'gys_name', 1), ('联系人', '', 'lianxiren', 2), ('联系电话', '', 'officephone', 3),
    ('手机', '', 'movephone', 4), ('传真', '', 'fax', 5), ('电子邮箱', '', 'email', 6), ('网址', '', 'http', 7),
    ('通讯地址', '', 'gys_address', 8), ('邮编', '', 'youbian', 9), ('开户行', '', 'gys_bank', 10),
    ('银行帐号', '', 'gys_bank_num', 11), ('纳税号', '', 'nashuihao', 12);

insert into kh_Excelb (khzdbs, Excelzd, khzdm, bbh) values
    ('单位名称', '', 'kh_name', 1), ('联系人', '', 'lianxiren', 2), ('联系电话', '', 'officephone', 3),
    ('手机', '', 'movephone', 4), ('传真', '', 'fax', 5), ('电子邮箱', '', 'email', 6), ('网址', '', 'http', 7),
    ('通讯地址', '', 'kh_address', 8), ('邮编', '', 'youbian', 9), ('开户行', '', 'kh_bank', 10),
    ('银行帐号', '', 'kh_bank_num', 11), ('纳税号', '', 'nashuihao', 12);

insert into ycl_Excelb (yclzdbs, Excelzd, yclzdm, bbh) values
    ('编号', '', 'zi_bianma', 1), ('品名', '', 'goods_name', 2), ('型号', '', 'goods_xinghao', 3),
    ('规格', '', 'goods_guige', 4), ('单位', '', 'jldanwei', 5), ('库存数量', '', 'shquantity', 6),
    ('入库价', '', 'chuchang_price', 7), ('出库价', '', 'xiaoshou_f_price', 8), ('备注', '', 'zhaiyao', 9);
