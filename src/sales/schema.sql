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
create index fahuoku_ycl_fhdate on fahuoku_ycl(fhdate);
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
create index fahuoku_ccp_fhdate on fahuoku_ccp(fhdate);
create index fahuoku_ccp_goods_ck on fahuoku_ccp(goods_name, goods_xinghao, goods_guige, ck_name, picihao, rkdate, fhquantity, ck_bianma, goods_bianma);

-- Covering indexes of the stock computation (see the receipts' in the inventory schema).
create index fahuoku_ycl_stock_ck on fahuoku_ycl(goods_name, goods_xinghao, goods_guige, goods_type, ck_name, picihao, danhao, fhdate, fhquantity, fhjia, goods_bianma, jldanwei, rkdate, goods_type_bm);
create index fahuoku_ycl_stock_pc on fahuoku_ycl(goods_name, goods_xinghao, goods_guige, goods_type, picihao, danhao, fhdate, fhquantity, fhjia, goods_bianma, jldanwei, ck_name, rkdate, goods_type_bm);
