-- Sales: the issue lines of invoices and returns.

-- Issue lines (material goods); the header repeats on every line of a document.
create table fahuoku_ycl (
    danhao           text,
    fhdate           text,
    kh_bianma        integer,
    kh_name          text,
    ck_bianma        text,
    ck_name          text,
    yewuyuan         text,
    jingbanyuan      text,
    caozuoyuan       text,
    zhaiyao          text,
    djzbianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_type       text,
    goods_type_bm    text,
    jldanwei         text,
    picihao          text,
    rkdate           text,
    a1               text,
    a2               text,
    fhjia            real,
    fhquantity       real,
    fhjine           real
);

create index fahuoku_ycl_danhao on fahuoku_ycl(danhao);
-- A search by date, customer or goods uses the summary indexes that begin with that column.
create index fahuoku_ycl_goods_ck on fahuoku_ycl(goods_name, goods_xinghao, goods_guige, ck_name, picihao, rkdate, fhquantity, ck_bianma, goods_bianma);

-- Issue lines (product goods); the header repeats on every line of a document.
create table fahuoku_ccp (
    danhao           text,
    fhdate           text,
    kh_bianma        integer,
    kh_name          text,
    ck_bianma        text,
    ck_name          text,
    yewuyuan         text,
    jingbanyuan      text,
    caozuoyuan       text,
    zhaiyao          text,
    djzbianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_type       text,
    goods_type_bm    text,
    jldanwei         text,
    picihao          text,
    rkdate           text,
    a1               text,
    a2               text,
    fhjia            real,
    fhquantity       real,
    fhjine           real
);

create index fahuoku_ccp_danhao on fahuoku_ccp(danhao);
-- As for fahuoku_ycl, the summary indexes serve a search by date, customer or goods.
create index fahuoku_ccp_goods_ck on fahuoku_ccp(goods_name, goods_xinghao, goods_guige, ck_name, picihao, rkdate, fhquantity, ck_bianma, goods_bianma);

-- Covering indexes of the stock computation (see the receipts' in the inventory schema).
create index fahuoku_ycl_stock_ck on fahuoku_ycl(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, ck_bianma, ck_name, picihao, danhao, fhdate, fhquantity, fhjia, jldanwei, rkdate, goods_type_bm);
create index fahuoku_ycl_stock_pc on fahuoku_ycl(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, picihao, danhao, fhdate, fhquantity, fhjia, jldanwei, ck_name, rkdate, goods_type_bm);

-- The last price given to a customer for a goods item.
create table xiaojiajiyiku (
    goods_bianma text,
    kh_bianma    integer,
    xiaojia      real
);
create unique index xiaojiajiyiku_key on xiaojiajiyiku(goods_bianma, kh_bianma);

-- Templates of the invoice and return work tables (copied per operator).
create table xiaoshouluruku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    fhdate           text,
    picihao          text,
    jldanwei         text,
    fhjia            real,
    fhquantity       real,
    fhjine           real,
    danhao           text,
    kahao            text,
    kahao_son        text,
    kh_name          text,
    ck_name          text,
    scdate           text,
    yxdate           text,
    kh_bianma        integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    yewuyuan         text,
    jingbanyuan      text,
    caozuoyuan       text,
    rkdate           text,
    djzbianma        text,
    goods_type_bm    text,
    id               integer primary key autoincrement
);

create table xiaoshouthluruku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    fhdate           text,
    picihao          text,
    jldanwei         text,
    fhjia            real,
    fhquantity       real,
    fhjine           real,
    danhao           text,
    kahao            text,
    kahao_son        text,
    kh_name          text,
    ck_name          text,
    scdate           text,
    yxdate           text,
    kh_bianma        integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    yewuyuan         text,
    jingbanyuan      text,
    caozuoyuan       text,
    rkdate           text,
    goods_type_bm    text,
    id               integer primary key autoincrement
);

-- Templates of the invoice and return lists' result tables.
create table xiaoshoukaidanku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    fhdate           text,
    picihao          text,
    jldanwei         text,
    fhjia            real,
    fhquantity       real,
    fhjine           real,
    danhao           text,
    kahao            text,
    kahao_son        text,
    kh_name          text,
    ck_name          text,
    scdate           text,
    yxdate           text,
    kh_bianma        integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    yewuyuan         text,
    jingbanyuan      text,
    caozuoyuan       text,
    rkdate           text,
    djzbianma        text,
    goods_type_bm    text,
    id               integer primary key autoincrement,
    memo             text
);

create table xiaoshouthkaidanku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    fhdate           text,
    picihao          text,
    jldanwei         text,
    fhjia            real,
    fhquantity       real,
    fhjine           real,
    danhao           text,
    kahao            text,
    kahao_son        text,
    kh_name          text,
    ck_name          text,
    scdate           text,
    yxdate           text,
    kh_bianma        integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    yewuyuan         text,
    jingbanyuan      text,
    caozuoyuan       text,
    rkdate           text,
    goods_type_bm    text,
    id               integer primary key autoincrement,
    memo             text
);

-- Templates of the printed notes: one row per block of up to five lines.
create table xiaoshoudanku (
    ID             integer primary key autoincrement,
    kh_name        text,
    ck_name        text,
    yewuyuan       text,
    caozuoyuan     text,
    jingbanyuan    text,
    rukuyuan       text,
    fhdate         text,
    danhao1        text,
    picihao1       text,
    zhaiyao1       text,
    goods_name1    text,
    goods_xinghao1 text,
    goods_guige1   text,
    a1_1           text,
    a2_1           text,
    jldanwei1      text,
    fhjia1         real,
    fhquantity1    real,
    fhjine1        real,
    memo1          text,
    danhao2        text,
    picihao2       text,
    zhaiyao2       text,
    goods_name2    text,
    goods_xinghao2 text,
    goods_guige2   text,
    a1_2           text,
    a2_2           text,
    jldanwei2      text,
    fhjia2         real,
    fhquantity2    real,
    fhjine2        real,
    memo2          text,
    danhao3        text,
    picihao3       text,
    zhaiyao3       text,
    goods_name3    text,
    goods_xinghao3 text,
    goods_guige3   text,
    a1_3           text,
    a2_3           text,
    jldanwei3      text,
    fhjia3         real,
    fhquantity3    real,
    fhjine3        real,
    memo3          text,
    danhao4        text,
    picihao4       text,
    zhaiyao4       text,
    goods_name4    text,
    goods_xinghao4 text,
    goods_guige4   text,
    a1_4           text,
    a2_4           text,
    jldanwei4      text,
    fhjia4         real,
    fhquantity4    real,
    fhjine4        real,
    memo4          text,
    danhao5        text,
    picihao5       text,
    zhaiyao5       text,
    goods_name5    text,
    goods_xinghao5 text,
    goods_guige5   text,
    a1_5           text,
    a2_5           text,
    jldanwei5      text,
    fhjia5         real,
    fhquantity5    real,
    fhjine5        real,
    memo5          text,
    fhjine         real
);

create table xiaoshouthdanku (
    ID             integer primary key autoincrement,
    kh_name        text,
    ck_name        text,
    yewuyuan       text,
    caozuoyuan     text,
    jingbanyuan    text,
    rukuyuan       text,
    fhdate         text,
    danhao1        text,
    picihao1       text,
    zhaiyao1       text,
    goods_name1    text,
    goods_xinghao1 text,
    goods_guige1   text,
    a1_1           text,
    a2_1           text,
    jldanwei1      text,
    fhjia1         real,
    fhquantity1    real,
    fhjine1        real,
    memo1          text,
    danhao2        text,
    picihao2       text,
    zhaiyao2       text,
    goods_name2    text,
    goods_xinghao2 text,
    goods_guige2   text,
    a1_2           text,
    a2_2           text,
    jldanwei2      text,
    fhjia2         real,
    fhquantity2    real,
    fhjine2        real,
    memo2          text,
    danhao3        text,
    picihao3       text,
    zhaiyao3       text,
    goods_name3    text,
    goods_xinghao3 text,
    goods_guige3   text,
    a1_3           text,
    a2_3           text,
    jldanwei3      text,
    fhjia3         real,
    fhquantity3    real,
    fhjine3        real,
    memo3          text,
    danhao4        text,
    picihao4       text,
    zhaiyao4       text,
    goods_name4    text,
    goods_xinghao4 text,
    goods_guige4   text,
    a1_4           text,
    a2_4           text,
    jldanwei4      text,
    fhjia4         real,
    fhquantity4    real,
    fhjine4        real,
    memo4          text,
    danhao5        text,
    picihao5       text,
    zhaiyao5       text,
    goods_name5    text,
    goods_xinghao5 text,
    goods_guige5   text,
    a1_5           text,
    a2_5           text,
    jldanwei5      text,
    fhjia5         real,
    fhquantity5    real,
    fhjine5        real,
    memo5          text,
    fhjine         real
);

-- Money received from customers, one row per receipt.
create table shoukuanmingxiku (
    skzhaiyao text,
    kh_name   text,
    skdate    text,
    skjine    real,
    skzhu     text,
    skzhao    text,
    sklx      text,
    skfs      text,
    kh_bianma integer,
    yewuyuan  text,
    zh_bianma integer,
    ID        integer primary key autoincrement
);
create index shoukuanmingxiku_skdate on shoukuanmingxiku(skdate);
create index shoukuanmingxiku_kh on shoukuanmingxiku(kh_bianma, skdate, skjine, kh_name);
-- An operator renamed takes the money he received as salesman along.
create index shoukuanmingxiku_salesman on shoukuanmingxiku(yewuyuan);

-- Commission rates, one row per goods item; applied by name, model and size.
create table ywytichengku (
    goods_type_bm text,
    zi_bianma     text,
    goods_bianma  text,
    goods_name    text,
    goods_xinghao text,
    goods_guige   text,
    type_typeN    text,
    goods_type    text,
    tcl           real
);
create unique index ywytichengku_goods_bianma on ywytichengku(goods_bianma);
create index ywytichengku_goods on ywytichengku(goods_name, goods_xinghao, goods_guige);

-- The issue lines of the last commission query, each with its commission.
create table tichengmxku (
    fhdate        text,
    picihao       text,
    goods_name    text,
    goods_xinghao text,
    goods_guige   text,
    jldanwei      text,
    fhjia         real,
    fhquantity    real,
    fhjine        real,
    tcjine        real,
    yewuyuan      text,
    goods_bianma  text
);

-- The invoice lines of the last gross profit query: the twenty columns shown, then the rest.
create table shangpinlirunmingxibiao (
    fhdate           text,
    picihao          text,
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    jldanwei         text,
    fhquantity       real,
    danjia_j         real,
    danjia_x         real,
    danjia_c         real,
    shjine           real,
    fhjine           real,
    jine_c           real,
    kh_name          text,
    yewuyuan         text,
    bumen            text,
    tcjine           real,
    kahao            text,
    ck_name          text,
    goods_type       text,
    danhao           text,
    ck_bianma        text,
    kh_bianma        integer,
    rkdate           text,
    goods_type_bm    text,
    jingbanyuan      text,
    caozuoyuan       text,
    zhaiyao          text,
    djzbianma        text,
    a1               text,
    a2               text,
    tcl              real,
    memo1            text,
    memo2            text,
    memo3            text
);

-- The list of the last query in its order of dates.
create index shangpinlirunmingxibiao_fhdate on shangpinlirunmingxibiao(fhdate);

-- A batch's purchase price by batch and goods: the receipts of a batch key (the batch trimmed,
-- letters without case) and goods code in the order of their dates and numbers, read from the
-- index alone; departments by operator name.
create index shouhuoku_ycl_batch_goods on shouhuoku_ycl(lower(trim(coalesce(picihao,''),char(32,9,10,11,12,13,133,160,5760,8192,8193,8194,8195,8196,8197,8198,8199,8200,8201,8202,8232,8233,8239,8287,12288))), goods_bianma, goods_name, goods_xinghao, goods_guige, shdate, danhao, picihao);
create index login_xingming on login(xingming);

-- Sales order lines; the header repeats on every line, the order date is the number's.
create table xsdinghuoku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    fhdate           text,
    picihao          text,
    jldanwei         text,
    fhjia            real,
    fhquantity       real,
    kucun            real,
    paichan          real,
    fhjine           real,
    danhao           text,
    kahao            text,
    zz_name          text,
    kh_name          text,
    ck_name          text,
    scdate           text,
    yxdate           text,
    zz_bianma        text,
    kh_bianma        integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    xiadanren        text,
    rukuyuan         text,
    caozuoyuan       text,
    goods_type_bm    text,
    ID               integer primary key autoincrement
);

create index xsdinghuoku_danhao on xsdinghuoku(danhao);
create index xsdinghuoku_fhdate on xsdinghuoku(fhdate);
create index xsdinghuoku_kh_bianma on xsdinghuoku(kh_bianma);
create index xsdinghuoku_goods_bianma on xsdinghuoku(goods_bianma);
-- The order summary reads these alone, in group order.
create index xsdinghuoku_sum_goods on xsdinghuoku(goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, fhdate, fhquantity, fhjine);
create index xsdinghuoku_sum_kh on xsdinghuoku(kh_bianma, fhdate, fhquantity, fhjine, kh_name);
create index xsdinghuoku_sum_kh_goods on xsdinghuoku(kh_bianma, goods_bianma, kh_name, goods_name, goods_xinghao, goods_guige, jldanwei, fhdate, fhquantity, fhjine);

-- Template of an operator's order work table (copied as scdingdanluruku_<staff number>).
create table scdingdanluruku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    fhdate           text,
    picihao          text,
    jldanwei         text,
    fhjia            real,
    fhquantity       real,
    kucun            real,
    paichan          real,
    fhjine           real,
    danhao           text,
    kahao            text,
    zz_name          text,
    kh_name          text,
    ck_name          text,
    scdate           text,
    yxdate           text,
    zz_bianma        text,
    kh_bianma        integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    xiadanren        text,
    rukuyuan         text,
    caozuoyuan       text,
    goods_type_bm    text,
    ID               integer primary key autoincrement
);

-- The issue lines of a period with what the summaries and the analysis read of them.
create index fahuoku_ycl_sum on fahuoku_ycl(fhdate, fhquantity, kh_bianma, goods_bianma, fhjine, fhjia, danhao, kh_name, goods_name, goods_xinghao, goods_guige, jldanwei);
create index fahuoku_ccp_sum on fahuoku_ccp(fhdate, fhquantity, kh_bianma, goods_bianma, fhjine, fhjia, danhao, kh_name, goods_name, goods_xinghao, goods_guige, jldanwei);

-- The invoice and return summaries and the analysis read each grouping from the index that
-- holds its lines in group order (by goods, by customer, by customer and goods).
create index fahuoku_ycl_sum_goods on fahuoku_ycl(goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, fhdate, fhquantity, fhjine, fhjia, danhao);
create index fahuoku_ycl_sum_kh on fahuoku_ycl(kh_bianma, fhdate, fhquantity, fhjine, kh_name, danhao);
create index fahuoku_ycl_sum_kh_goods on fahuoku_ycl(kh_bianma, goods_bianma, kh_name, goods_name, goods_xinghao, goods_guige, jldanwei, fhdate, fhquantity, fhjine, fhjia, danhao);
create index fahuoku_ccp_sum_goods on fahuoku_ccp(goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, fhdate, fhquantity, fhjine, fhjia, danhao);
create index fahuoku_ccp_sum_kh on fahuoku_ccp(kh_bianma, fhdate, fhquantity, fhjine, kh_name, danhao);
create index fahuoku_ccp_sum_kh_goods on fahuoku_ccp(kh_bianma, goods_bianma, kh_name, goods_name, goods_xinghao, goods_guige, jldanwei, fhdate, fhquantity, fhjine, fhjia, danhao);

-- A warehouse or department renamed or deleted gives its code to the lines that keep its name
-- without one: these hold only such lines (none, once every line has its code), so the look-up
-- costs nothing. The names of the makers and of the staff a document names (salesman, buyer,
-- handler, receiver): an operator renamed takes them along, and a name documents bear is one no
-- other operator takes.
create index xsdinghuoku_uncoded_ck_bianma on xsdinghuoku(ck_name) where coalesce(ck_bianma,'')='';
create index xsdinghuoku_uncoded_zz_bianma on xsdinghuoku(zz_name) where coalesce(zz_bianma,'')='';
create index xsdinghuoku_maker on xsdinghuoku(caozuoyuan);
create index xsdinghuoku_salesman on xsdinghuoku(xiadanren);
create index xsdinghuoku_receiver on xsdinghuoku(rukuyuan);
create index fahuoku_ycl_uncoded_ck_bianma on fahuoku_ycl(ck_name) where coalesce(ck_bianma,'')='';
create index fahuoku_ycl_maker on fahuoku_ycl(caozuoyuan);
create index fahuoku_ycl_salesman on fahuoku_ycl(yewuyuan);
create index fahuoku_ycl_handler on fahuoku_ycl(jingbanyuan);
create index fahuoku_ccp_uncoded_ck_bianma on fahuoku_ccp(ck_name) where coalesce(ck_bianma,'')='';
create index fahuoku_ccp_maker on fahuoku_ccp(caozuoyuan);
create index fahuoku_ccp_salesman on fahuoku_ccp(yewuyuan);
create index fahuoku_ccp_handler on fahuoku_ccp(jingbanyuan);
