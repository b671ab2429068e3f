-- Cash and bank accounts: cash codes from 1001001, bank codes from 1002001.

create table jxczhanghuku (
    bianma    integer,
    kaihuhang text,
    zhanghao  text,
    fangxiang text,
    jine      real,
    jiefang   real,
    daifang   real,
    jzdate    text
);
create unique index jxczhanghuku_bianma on jxczhanghuku(bianma);
create index jxczhanghuku_kaihuhang on jxczhanghuku(kaihuhang);

-- The cash and bank journal: one row per receipt or payment, two rows sharing the key onlybs
-- per deposit, withdrawal or transfer. kemudm is the account's code as text; jiefang is money
-- into the account, daifang money out; the side without an amount is NULL.
create table jxcchunaliushuizhangku (
    fsdate    text,
    zhaiyao   text,
    kemudm    text,
    name      text,
    zhanghao  text,
    jiefang   real,
    daifang   real,
    yue       real,
    jsfs      text,
    pjhao     text,
    jbren     text,
    state     text,
    dw_bianma integer,
    dw_name   text,
    onlybs    text,
    srfytype  text,
    ID        integer primary key autoincrement
);
create index jxcchunaliushuizhangku_fsdate on jxcchunaliushuizhangku(fsdate);
-- Balances and running balances read this index alone: by code, then date, then what they sum.
create index jxcchunaliushuizhangku_kemudm on jxcchunaliushuizhangku(kemudm, fsdate, jiefang, daifang, name, zhanghao);
create index jxcchunaliushuizhangku_onlybs on jxcchunaliushuizhangku(onlybs);
create index jxcchunaliushuizhangku_dw on jxcchunaliushuizhangku(dw_bianma);

-- Income and expense types: two-digit codes, names, and the accounting class they belong to.
create table shourutypeku (
    sr_bianma text,
    sr_name   text,
    sj_name   text
);
create table feiyongtypeku (
    fy_bianma text,
    fy_name   text,
    sj_name   text
);

-- The running-balance journal of one account: the template of each operator's table
-- ("yhckliushuizhangku_" + staff number), kept empty, and the shared scratch of its opening.
create table yhckliushuizhangku (
    fsdate    text,
    zhaiyao   text,
    kemudm    text,
    name      text,
    zhanghao  text,
    jiefang   real,
    daifang   real,
    fangxiang text,
    yue       real,
    jsfs      text,
    pjhao     text,
    jbren     text,
    state     text,
    dw_bianma integer,
    dw_name   text,
    ID        integer primary key autoincrement
);
create table yhckliushuizhangku_ls (
    kemudm    text,
    jiefang   real,
    daifang   real,
    yue       real,
    fangxiang text
);

-- Account balances as of a date: the contributions of each source by code, and the result
-- (one row per code) that the balance screen shows and the year-end carries over.
create table zhanghuyuelsku (
    kemudm   text,
    name     text,
    zhanghao text,
    jiefang  real,
    daifang  real
);
create table jxcyhzhyueshowku (
    kemudm    text,
    kaihuhang text,
    zhanghao  text,
    jiefang   real,
    daifang   real,
    yue       real,
    fangxiang text,
    id        integer
);

-- Report results: totals per account number, and per income or expense type.
create table jxccnzhhzbiao (
    name     text,
    zhanghao text,
    jiefang  real,
    daifang  real
);
create table jxcfysrtotalbiao (
    state    text,
    srfytype text,
    jiefang  real,
    daifang  real
);

-- The balances read payments and receipts by account code, with the amount and the names.
create index fukuanmingxiku_zh on fukuanmingxiku(zh_bianma, fkdate, fkjine, fkzhu, fkzhao);
create index shoukuanmingxiku_zhbal on shoukuanmingxiku(zh_bianma, skdate, skjine, skzhu, skzhao);

-- Receivables and payables. The openings: one row per party, kemudm its code as digits (the
-- first digit tells the kind), jine = jiefang - daifang; and the one opening date.
create table jxcgocomeqichuku (
    kemudm    text,
    name      text,
    jiefang   real,
    daifang   real,
    jine      real,
    fangxiang text,
    type      text
);
create unique index jxcgocomeqichuku_kemudm on jxcgocomeqichuku(kemudm);
create table jxcqichudateku (
    qcdate text
);

-- What the derivation leaves behind: the movements of the period asked with the openings, and
-- one balance per party code as of its end.
create table jxcysyfmingxibiao (
    state_mx      text,
    fsdate        text,
    dw_bianma     integer,
    dw_name       text,
    goods_name    text,
    goods_xinghao text,
    goods_guige   text,
    jldanwei      text,
    quantity      real,
    danjia        real,
    jine_jiefang  real,
    jine_daifang  real,
    jine          real,
    state         text
);
create table jxcysyftotalbiao (
    dw_bianma    integer,
    dw_name      text,
    jine_jiefang real,
    jine_daifang real,
    state        text,
    jine         real,
    fsdate       text
);

-- The balances group every source by party code; each grouping reads one index alone.
create index fahuoku_ycl_ysyf on fahuoku_ycl(kh_bianma, fhdate, fhjine, kh_name, danhao);
create index fahuoku_ccp_ysyf on fahuoku_ccp(kh_bianma, fhdate, fhjine, kh_name, danhao);
create index jxcchunaliushuizhangku_ysyf on jxcchunaliushuizhangku(dw_bianma, fsdate, jiefang, daifang, dw_name);
