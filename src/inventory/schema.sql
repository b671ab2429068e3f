-- Inventory: stock transfers, finished-product receipts and the stock result tables.

-- Stock transfer lines; the header repeats on every line of a transfer.
create table kcdbku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    shdate           text,
    picihao          text,
    jldanwei         text,
    shjinjia         real,
    shquantity       real,
    shjine           real,
    danhao           text,
    kahao            text,
    gys_name         text,
    yck_name         text,
    mck_name         text,
    gys_bianma       integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    jingbanren       text,
    rukuyuan         text,
    caozuoyuan       text,
    goods_type_bm    text,
    ID               integer primary key autoincrement,
    dc_ck_bianma     text
);

create index kcdbku_danhao on kcdbku(danhao);
create index kcdbku_shdate on kcdbku(shdate);
-- A search by goods uses the stock computation's indexes, which begin with the goods.
-- The transfer summary's groupings, each read in group order from its own index (each side
-- with the warehouse code its lines store).
create index kcdbku_sum_yck on kcdbku(yck_name, dc_ck_bianma, goods_bianma, shdate, goods_name, goods_xinghao, goods_guige, jldanwei,
                                      shquantity, shjine);
create index kcdbku_sum_mck on kcdbku(mck_name, ck_bianma, goods_bianma, shdate, goods_name, goods_xinghao, goods_guige, jldanwei,
                                      shquantity, shjine);
create index kcdbku_sum_both on kcdbku(yck_name, dc_ck_bianma, mck_name, ck_bianma, goods_bianma, shdate, goods_name, goods_xinghao, goods_guige,
                                       jldanwei, shquantity, shjine);
-- The stock computation reads the transfers of every grouping in group order, out of one
-- warehouse and into the other, as it reads the receipt and issue lines.
create index kcdbku_stock_out on kcdbku(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, dc_ck_bianma, yck_name, picihao, gys_name, shdate, shquantity, shjinjia, jldanwei, gys_bianma, goods_type_bm);
create index kcdbku_stock_out_gys on kcdbku(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, dc_ck_bianma, yck_name, gys_name, shdate, shquantity, shjinjia, jldanwei, picihao, gys_bianma, goods_type_bm);
create index kcdbku_stock_in on kcdbku(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, ck_bianma, mck_name, picihao, gys_name, shdate, shquantity, shjinjia, jldanwei, gys_bianma, goods_type_bm);
create index kcdbku_stock_in_gys on kcdbku(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, ck_bianma, mck_name, gys_name, shdate, shquantity, shjinjia, jldanwei, picihao, gys_bianma, goods_type_bm);
create index kcdbku_stock_pc on kcdbku(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, picihao, shdate, shquantity, shjinjia, jldanwei, yck_name, mck_name, gys_name, gys_bianma, goods_type_bm);
create index kcdbku_stock_gys on kcdbku(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, gys_name, shdate, shquantity, shjinjia, jldanwei, yck_name, mck_name, picihao, gys_bianma, goods_type_bm);

-- Finished-product receipt lines (no screen writes them; the batch stock picker reads them).
create table shouhuoku_ccp (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    shdate           text,
    picihao          text,
    jldanwei         text,
    shjinjia         real,
    shquantity       real,
    shjine           real,
    danhao           text,
    kahao            text,
    gys_name         text,
    ck_name          text,
    scdate           text,
    yxdate           text,
    gys_bianma       integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    caigouyuan       text,
    rukuyuan         text,
    caozuoyuan       text,
    goods_type_bm    text,
    id               integer primary key autoincrement
);
create index shouhuoku_ccp_goods_ck on shouhuoku_ccp(goods_name, goods_xinghao, goods_guige, ck_name, picihao, shdate, shquantity, ck_bianma, goods_bianma);

-- The movements of the last stock computation, one row per movement and balance kind (kept
-- for the reports that read it; the computation itself no longer fills it).
create table kucunmingxiku_ycl (
    goods_type_bm    text,
    picihao          text,
    kahao            text,
    ck_name          text,
    goods_name       text,
    goods_bianma     text,
    goods_xinghao    text,
    goods_guige      text,
    goods_type       text,
    gys_name         text,
    shquantity_qc    real,
    shquantity_bqin  real,
    shquantity_bqout real,
    shquantity_qm    real,
    jldanwei         text,
    shjinjia         real,
    shjine           real,
    danhao           text,
    shdate           text,
    ck_bianma        text,
    gys_bianma       integer,
    rkdate           text,
    goods_tiaoxingma text,
    kucun_downx      real
);

-- The stock summary of the last computation: one row per group.
create table kucunhuizongku_ycl (
    goods_tiaoxingma text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    jldanwei         text,
    shquantity_qc    real,
    shquantity_bqin  real,
    shquantity_bqout real,
    shquantity_qm    real,
    shjinjia         real,
    shjine           real,
    goods_type       text,
    gys_name         text,
    kucun_downx      real,
    gys_bianma       integer,
    ck_name          text,
    rkdate           text,
    picihao          text,
    goods_type_bm    text,
    ck_bianma        text
);

-- The period movement list: receipt and issue lines of a period with their kind.
create table kucunmingxiku_ycl_mx (
    picihao          text,
    kahao            text,
    ck_name          text,
    goods_name       text,
    goods_bianma     text,
    goods_xinghao    text,
    goods_guige      text,
    goods_type       text,
    gys_name         text,
    shquantity_qc    real,
    shquantity_bqin  real,
    shquantity_bqout real,
    shquantity_qm    real,
    jldanwei         text,
    shjinjia         real,
    shjine           real,
    danhao           text,
    shdate           text,
    ck_bianma        text,
    gys_bianma       integer,
    rkdate           text,
    state            text
);

-- Templates of the batch stock picker's per-operator detail tables (materials, products).
create table ycldpmxk (
    picihao       text,
    ck_name       text,
    ck_bianma     text,
    goods_name    text,
    goods_bianma  text,
    goods_xinghao text,
    goods_guige   text,
    shquantity    real,
    rkdate        text
);
create table ccpdpmxk (
    picihao       text,
    ck_name       text,
    ck_bianma     text,
    goods_name    text,
    goods_bianma  text,
    goods_xinghao text,
    goods_guige   text,
    shquantity    real,
    rkdate        text
);

-- Covering indexes of the stock computation: each grouping reads one of them in its own order.
create index shouhuoku_ycl_stock_ck on shouhuoku_ycl(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, ck_bianma, ck_name, picihao, gys_name, shdate, shquantity, shjinjia, jldanwei, gys_bianma, goods_type_bm, danhao);
create index shouhuoku_ycl_stock_pc on shouhuoku_ycl(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, picihao, shdate, shquantity, shjinjia, jldanwei, ck_name, gys_name, gys_bianma, goods_type_bm);
create index shouhuoku_ycl_stock_gys on shouhuoku_ycl(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, gys_name, shdate, shquantity, shjinjia, jldanwei, ck_name, picihao, gys_bianma, goods_type_bm);
create index shouhuoku_ycl_stock_ck_gys on shouhuoku_ycl(goods_bianma, goods_name, goods_xinghao, goods_guige, goods_type, ck_bianma, ck_name, gys_name, shdate, shquantity, shjinjia, jldanwei, picihao, gys_bianma, goods_type_bm);

-- Template of the operator's transfer work table (the lines being entered).
create table kcdbluruku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    shdate           text,
    picihao          text,
    jldanwei         text,
    shjinjia         real,
    shquantity       real,
    shjine           real,
    danhao           text,
    gys_name         text,
    yck_name         text,
    mck_name         text,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    jingbanren       text,
    rukuyuan         text,
    caozuoyuan       text,
    goods_type_bm    text,
    ID               integer primary key autoincrement
);

-- Template of the operator's transfer print table: one printed sheet per row, five lines each.
create table kcdbdanku (
    ID             integer primary key autoincrement,
    gys_name       text,
    caigouyuan     text,
    caozuoyuan     text,
    rukuyuan       text,
    shdate         text,
    danhao1        text,
    picihao1       text,
    zhaiyao1       text,
    goods_name1    text,
    goods_xinghao1 text,
    goods_guige1   text,
    a2_1           text,
    jldanwei1      text,
    shjinjia1      real,
    shquantity1    real,
    shjine1        real,
    danhao2        text,
    picihao2       text,
    zhaiyao2       text,
    goods_name2    text,
    goods_xinghao2 text,
    goods_guige2   text,
    a2_2           text,
    jldanwei2      text,
    shjinjia2      real,
    shquantity2    real,
    shjine2        real,
    danhao3        text,
    picihao3       text,
    zhaiyao3       text,
    goods_name3    text,
    goods_xinghao3 text,
    goods_guige3   text,
    a2_3           text,
    jldanwei3      text,
    shjinjia3      real,
    shquantity3    real,
    shjine3        real,
    danhao4        text,
    picihao4       text,
    zhaiyao4       text,
    goods_name4    text,
    goods_xinghao4 text,
    goods_guige4   text,
    a2_4           text,
    jldanwei4      text,
    shjinjia4      real,
    shquantity4    real,
    shjine4        real,
    danhao5        text,
    picihao5       text,
    zhaiyao5       text,
    goods_name5    text,
    goods_xinghao5 text,
    goods_guige5   text,
    a2_5           text,
    jldanwei5      text,
    shjinjia5      real,
    shquantity5    real,
    shjine5        real,
    memo1          text,
    memo2          text,
    memo3          text,
    memo4          text,
    memo5          text,
    shjine         real
);

-- Bills of materials: one row per product and material; a product is keyed by its name,
-- model and size (规格).
create table chanpin_cailiaodyku (
    cp_bm     text,
    cp_pm     text,
    cp_xh     text,
    cp_gg     text,
    cp_dw     text,
    cp_dw_jg  real,
    cl_bm     text,
    cl_pm     text,
    cl_xh     text,
    cl_gg     text,
    cl_dw     text,
    sl        real,
    shl       real,
    beizhu    text
);
create index chanpin_cailiaodyku_cp on chanpin_cailiaodyku(cp_pm, cp_xh, cp_gg);

-- A warehouse or department renamed or deleted gives its code to the lines that keep its name
-- without one: these hold only such lines (none, once every line has its code), so the look-up
-- costs nothing. The names of the makers and of the staff a document names (salesman, buyer,
-- handler, receiver): an operator renamed takes them along, and a name documents bear is one no
-- other operator takes.
create index shouhuoku_ccp_uncoded_ck_bianma on shouhuoku_ccp(ck_name) where coalesce(ck_bianma,'')='';
create index shouhuoku_ccp_maker on shouhuoku_ccp(caozuoyuan);
create index shouhuoku_ccp_buyer on shouhuoku_ccp(caigouyuan);
create index shouhuoku_ccp_receiver on shouhuoku_ccp(rukuyuan);
create index kcdbku_uncoded_ck_bianma on kcdbku(mck_name) where coalesce(ck_bianma,'')='';
create index kcdbku_uncoded_dc_ck_bianma on kcdbku(yck_name) where coalesce(dc_ck_bianma,'')='';
create index kcdbku_maker on kcdbku(caozuoyuan);
create index kcdbku_handler on kcdbku(jingbanren);
create index kcdbku_receiver on kcdbku(rukuyuan);
