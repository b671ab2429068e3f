-- Cash and bank accounts: cash codes from 1001001, bank codes from 1002001. The amounts are
-- figures (money::figure): the year-end carries a balance past 15 digits as its decimal text,
-- which a column without a type keeps as it is.

create table jxczhanghuku (
    bianma    integer,
    kaihuhang text,
    zhanghao  text,
    fangxiang text,
    jine,
    jiefang,
    daifang,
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
-- An operator renamed takes the movements he handled along.
create index jxcchunaliushuizhangku_handler on jxcchunaliushuizhangku(jbren);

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
-- The amounts are figures (money::figure), kept whole past 15 digits.
create table yhckliushuizhangku (
    fsdate    text,
    zhaiyao   text,
    kemudm    text,
    name      text,
    zhanghao  text,
    jiefang,
    daifang,
    fangxiang text,
    yue,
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
    jiefang,
    daifang,
    yue,
    fangxiang text
);

-- Account balances as of a date: the contributions of each source by code, and the result
-- (one row per code) that the balance screen shows and the year-end carries over. The amounts
-- are figures (money::figure): a number, or past 15 digits its decimal text, which a column
-- without a type keeps as it is.
create table zhanghuyuelsku (
    kemudm   text,
    name     text,
    zhanghao text,
    jiefang,
    daifang
);
create table jxcyhzhyueshowku (
    kemudm    text,
    kaihuhang text,
    zhanghao  text,
    jiefang,
    daifang,
    yue,
    fangxiang text,
    id        integer
);

-- Report results: totals per account number, and per income or expense type, as figures
-- (money::figure), kept whole past 15 digits.
create table jxccnzhhzbiao (
    name     text,
    zhanghao text,
    jiefang,
    daifang
);
create table jxcfysrtotalbiao (
    state    text,
    srfytype text,
    jiefang,
    daifang
);

-- The balances and the summaries by account read payments and receipts by account code, then
-- the number and the name stored, with the amount.
create index fukuanmingxiku_zh on fukuanmingxiku(zh_bianma, fkzhao, fkzhu, fkdate, fkjine);
create index shoukuanmingxiku_zhbal on shoukuanmingxiku(zh_bianma, skzhao, skzhu, skdate, skjine);

-- Receivables and payables. The openings: one row per party, kemudm its code as digits (the
-- first digit tells the kind), jine = jiefang - daifang, as figures (money::figure) kept whole
-- past 15 digits; and the one opening date.
create table jxcgocomeqichuku (
    kemudm    text,
    name      text,
    jiefang,
    daifang,
    jine,
    fangxiang text,
    type      text
);
create unique index jxcgocomeqichuku_kemudm on jxcgocomeqichuku(kemudm);
create table jxcqichudateku (
    qcdate text
);

-- What the derivation leaves behind: the movements of the period asked with the openings, and
-- one balance per party code as of its end, its figures (money::figure) kept whole past 15 digits.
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
    jine_jiefang,
    jine_daifang,
    jine,
    state         text
);
create table jxcysyftotalbiao (
    dw_bianma    integer,
    dw_name      text,
    jine_jiefang,
    jine_daifang,
    state        text,
    jine,
    fsdate       text
);

-- The balances group every source by party code; each grouping reads one index alone (the
-- issue lines' by-customer indexes of the sales summaries serve here too).
create index jxcchunaliushuizhangku_ysyf on jxcchunaliushuizhangku(dw_bianma, fsdate, jiefang, daifang, dw_name);

-- Cheque books bought: the account (code, name, number), the date and the first and last
-- cheque numbers, upper-case.
create table zhipiaogoumaimxku (
    bianma    integer,
    kaihuhang text,
    zhanghao  text,
    gmdate    text,
    qshao     text,
    zzhao     text,
    id        integer primary key autoincrement
);
create index zhipiaogoumaimxku_gmdate on zhipiaogoumaimxku(gmdate);

-- The cheque register: one row per cheque, born "未使用" by its book's purchase.
create table zhipiaozkmxku (
    zpstate  text,
    zphao    text,
    yhzhu    text,
    yhzhao   text,
    gmdate   text,
    gmren    text,
    yongtu   text,
    lyren    text,
    lydate   text,
    syxiane  real,
    bxren    text,
    bxdate   text,
    bxjine   real,
    ynhx     text,
    ybxdate  text,
    beizhu   text,
    id       integer primary key autoincrement
);
create index zhipiaozkmxku_zphao on zhipiaozkmxku(zphao);
create index zhipiaozkmxku_gmdate on zhipiaozkmxku(gmdate, yhzhao);

-- The acceptance bill register: one row per event of a bill (sd received, fc paid out,
-- tx discounted, dq matured); the rows of a bill share chengduibm. A discount or maturity
-- row names the journal row it posted (lsid).
create table chengduimingxizhangku (
    fsdate     text,
    state      text,
    dw_name    text,
    chengduibm text,
    jiefang    real,
    daifang    real,
    dqdate     text,
    cpyinhang  text,
    wherefrom  text,
    dw_bianma  integer,
    zhaiyao    text,
    ID         integer primary key autoincrement,
    lsid       integer
);
create index chengduimingxizhangku_chengduibm on chengduimingxizhangku(chengduibm);
create index chengduimingxizhangku_fsdate on chengduimingxizhangku(fsdate);

-- Issuing banks offered by the bill dialog.
create table yinhangnameku (
    yh_name text
);

-- The bills still held (chengduibm .. ID), or the bills held at a day of the ledger
-- (chengduibm, dw_name, jiefang, cishu, fsdate, zhaiyao); rebuilt by each of them.
create table chengduishengyuku (
    chengduibm text,
    dw_name    text,
    dqdate     text,
    jiefang    real,
    cpyinhang  text,
    cishu      integer,
    wherefrom  text,
    ID         integer,
    fsdate     text,
    zhaiyao    text
);

-- The bill ledger: the template of each operator's ledger ("chengduimingxiliushuizhangku_"
-- + staff number), kept empty; every line's amount is in jiefang.
create table chengduimingxiliushuizhangku (
    fsdate     text,
    zhaiyao    text,
    dw_name    text,
    chengduibm text,
    jiefang    real,
    ID         integer primary key autoincrement
);
