-- Name dictionaries: two-digit code and name.

create table bumennameku (
    bm_bianma text,
    bm_name   text
);

create table juesenameku (
    js_bianma text,
    js_name   text
);

create table zhiwunameku (
    zw_bianma text,
    zw_name   text
);

create table zhichengnameku (
    zc_bianma text,
    zc_name   text
);

create table jldanweiku (
    jl_bianma text,
    jl_name   text
);

create table cangkunameku (
    ck_bianma text,
    ck_name   text
);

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
