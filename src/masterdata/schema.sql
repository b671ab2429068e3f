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
