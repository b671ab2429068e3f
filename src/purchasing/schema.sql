-- Purchasing: orders, receipts and returns, the number register and the print tables.

-- Purchase order lines; the header repeats on every line of an order.
create table cgdinghuoku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    jldanwei         text,
    shjinjia         real,
    shquantity       real,
    shjine           real,
    danhao           text,
    picihao          text,
    xddate           text,
    xdstate          text,
    shdate           text,
    gys_name         text,
    jsfangshi        text,
    ysfangshi        text,
    zdstop           text,
    lxren            text,
    lxtele           text,
    hthao            text,
    ck_name          text,
    goods_type       text,
    yewuyuan         text,
    caozuoyuan       text,
    shenheren        text,
    bm_name          text,
    zhaiyao          text,
    gys_bianma       integer,
    ck_bianma        text,
    bm_bianma        text,
    ID               integer primary key autoincrement
);

create index cgdinghuoku_danhao on cgdinghuoku(danhao);
create index cgdinghuoku_shdate on cgdinghuoku(shdate);
create index cgdinghuoku_xddate on cgdinghuoku(xddate);
create index cgdinghuoku_gys_bianma on cgdinghuoku(gys_bianma);
create index cgdinghuoku_goods_bianma on cgdinghuoku(goods_bianma);

-- Template of an operator's order work table (copied as cldingdanluruku_<staff number>).
create table cldingdanluruku (
    goods_tiaoxingma text,
    zi_bianma        text,
    goods_bianma     text,
    goods_name       text,
    goods_xinghao    text,
    goods_guige      text,
    a1               text,
    a2               text,
    shdate           text,
    jldanwei         text,
    shjinjia         real,
    shquantity       real,
    kucun            real,
    buchong          real,
    shjine           real,
    danhao           text,
    picihao          text,
    kahao            text,
    gys_name         text,
    ck_name          text,
    scdate           text,
    yxdate           text,
    gys_bianma       integer,
    ck_bianma        text,
    goods_type       text,
    zhaiyao          text,
    xddate           text,
    xdstate          text,
    jsfangshi        text,
    ysfangshi        text,
    zdstop           text,
    lxtele           text,
    lxren            text,
    hthao            text,
    yewuyuan         text,
    caozuoyuan       text,
    shenheren        text,
    bm_name          text,
    id               integer primary key autoincrement
);

-- Issued document numbers of every kind: prefix, yyyyMMdd, three-digit daily sequence.
create table danhaoku (
    danhao text
);
create unique index danhaoku_danhao on danhaoku(danhao);

-- Colours offered for document lines.
create table yansenameku (
    ys_bianma text,
    ys_name   text
);

-- Goods received from and returned to suppliers (returns negated), opening receipts.
create table shouhuoku_ycl (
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

create index shouhuoku_ycl_danhao on shouhuoku_ycl(danhao);
create index shouhuoku_ycl_shdate on shouhuoku_ycl(shdate);
-- A search by supplier, goods, warehouse or batch uses the summary and batch indexes that begin
-- with that column (below and in the sales schema).

-- Templates of the receipt and return work tables (copied per operator).
create table shouhuoluruku (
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

create table tuihuoluruku (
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

-- Templates of the printed notes: one row per block of up to five lines.
create table shouhuodanku (
    ID             integer primary key autoincrement,
    gys_name       text,
    ck_name        text,
    caigouyuan     text,
    rukuyuan       text,
    caozuoyuan     text,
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

create table tuihuodanku (
    ID             integer primary key autoincrement,
    gys_name       text,
    ck_name        text,
    caigouyuan     text,
    rukuyuan       text,
    caozuoyuan     text,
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

-- Payments to suppliers, one row per payment.
create table fukuanmingxiku (
    fkzhaiyao  text,
    gys_name   text,
    fkdate     text,
    fkjine     real,
    fkzhu      text,
    fkzhao     text,
    fklx       text,
    fkfs       text,
    gys_bianma integer,
    zh_bianma  integer,
    ID         integer primary key autoincrement
);
create index fukuanmingxiku_fkdate on fukuanmingxiku(fkdate);
create index fukuanmingxiku_gys on fukuanmingxiku(gys_bianma, fkdate, fkjine, gys_name);

-- The summaries group receipt and order lines of a period: each grouping reads one index alone,
-- in group order (the group columns, the date, the quantity, then what it sums or shows; the
-- receipt lines' number tells receipts from returns).
create index shouhuoku_ycl_sum_gys on shouhuoku_ycl(gys_bianma, gys_name, shdate, shquantity, shjine, danhao);
create index shouhuoku_ycl_sum_type on shouhuoku_ycl(goods_type_bm, goods_type, shdate, shquantity, shjine, danhao);
create index shouhuoku_ycl_sum_goods on shouhuoku_ycl(goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, shdate, shquantity, shjine, shjinjia, danhao);
create index shouhuoku_ycl_sum_ck on shouhuoku_ycl(ck_bianma, ck_name, shdate, shquantity, shjine, danhao);
create index shouhuoku_ycl_sum_buyer on shouhuoku_ycl(caigouyuan, shdate, shquantity, shjine, danhao);
create index shouhuoku_ycl_sum_gys_goods on shouhuoku_ycl(gys_bianma, goods_bianma, gys_name, goods_name, goods_xinghao, goods_guige, jldanwei, shdate, shquantity, shjinjia, shjine, danhao);
create index cgdinghuoku_sum_gys on cgdinghuoku(gys_bianma, gys_name, shdate, shquantity, shjine);
create index cgdinghuoku_sum_goods on cgdinghuoku(goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, shdate, shquantity, shjine);
create index cgdinghuoku_sum_gys_goods on cgdinghuoku(gys_bianma, goods_bianma, gys_name, goods_name, goods_xinghao, goods_guige, jldanwei, shdate, shquantity, shjine);

-- A warehouse or department renamed or deleted gives its code to the lines that keep its name
-- without one: these hold only such lines (none, once every line has its code), so the look-up
-- costs nothing. The names of the makers and of the staff a document names (salesman, buyer,
-- handler, receiver): an operator renamed takes them along, and a name documents bear is one no
-- other operator takes.
create index cgdinghuoku_uncoded_ck_bianma on cgdinghuoku(ck_name) where coalesce(ck_bianma,'')='';
create index cgdinghuoku_uncoded_bm_bianma on cgdinghuoku(bm_name) where coalesce(bm_bianma,'')='';
create index cgdinghuoku_maker on cgdinghuoku(caozuoyuan);
create index cgdinghuoku_salesman on cgdinghuoku(yewuyuan);
create index shouhuoku_ycl_uncoded_ck_bianma on shouhuoku_ycl(ck_name) where coalesce(ck_bianma,'')='';
create index shouhuoku_ycl_maker on shouhuoku_ycl(caozuoyuan);
-- (The buyer is sought through shouhuoku_ycl_sum_buyer, which leads with him.)
create index shouhuoku_ycl_receiver on shouhuoku_ycl(rukuyuan);
