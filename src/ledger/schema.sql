-- Account sets: one row per set; its finance tables are copies of the bases below with the
-- set's code appended to their names.
create table zhangtaoku (
    bianma     integer,
    dw_name    text,
    gsxz       text,
    sshy       text,
    zgkj_name  text,
    start_date text,
    kmjs       integer,
    j1         integer,
    j2         integer,
    j3         integer,
    j4         integer,
    j5         integer,
    j6         integer,
    j7         integer,
    j8         integer,
    j9         integer,
    j10        integer,
    j11        integer,
    j12        integer
);
create unique index zhangtaoku_bianma on zhangtaoku(bianma);

-- The chart of accounts; each set works on its own copy "kemuku" + code.
create table kemuku (
    ID_T text unique,
    name text,
    ID_S integer,
    type text,
    zhgs text,
    ys   text
);
create index kemuku_type on kemuku(type, ID_S);
create index kemuku_parent on kemuku(ID_S);

-- Voucher words: two-digit code and word.
create table pingzhengziku (
    pzz_bianma text,
    pzz_name   text
);
create unique index pingzhengziku_code on pingzhengziku(pzz_bianma);

-- Standard summaries of voucher lines.
create table zhaiyaoku (
    ID       integer primary key autoincrement,
    zhaiyaoN text,
    zjf      text
);

-- Voucher lines; each set keeps its vouchers in its copy "pingzhenku" + code. A voucher is its
-- month, word and number; orderId numbers its lines 1, 2, 3 ...; zhidan_gonghao is the maker's
-- staff number (ownership compares it).
create table pingzhenku (
    pingzhenbianhao integer,
    pzdate          text,
    pingzhenzihao   text,
    shenhe          text,
    guozhang        text,
    zhaiyao         text,
    kemu            text,
    jiefang         real,
    daifang         real,
    danjucount      integer,
    orderId         integer,
    zhidanren       text,
    shenheren       text,
    dengzhangren    text,
    kemudm          text,
    shuliang        real,
    danjia          real,
    yhdjhao         text,
    goods_bianma    text,
    guige           text,
    jgstate         text,
    zhidan_gonghao  integer,
    ID              integer primary key autoincrement
);
create unique index pingzhenku_key on pingzhenku(substr(pzdate,1,7), pingzhenzihao, pingzhenbianhao, orderId);
-- Balances read this index alone: by account, then date, then the two amounts.
create index pingzhenku_account on pingzhenku(kemudm, pzdate, jiefang, daifang);
create index pingzhenku_date on pingzhenku(pzdate);
-- A voucher's maker by name: an operator renamed takes his vouchers along, and a name vouchers
-- name is one no other operator takes.
create index pingzhenku_maker on pingzhenku(zhidanren);

-- Opening balances of a set's leaf accounts (copied per set as "gocomeqichuku" + code): the
-- amount jine on the side fangxiang ("借", "贷", "平" or empty), and the same as jiefang or daifang
-- with 0 on the other side; two spare columns.
create table gocomeqichuku (
    kemudm    text,
    name      text,
    fangxiang text,
    jine      real,
    jiefang   real,
    daifang   real,
    beiyong1  text,
    beiyong2  text
);
create unique index gocomeqichuku_kemudm on gocomeqichuku(kemudm);

-- The general ledger of an operator ("gocomehuizongku_" + staff number), rebuilt by each
-- computation: per account the opening (gross per side), the period, the closing (netted) and
-- the year to date; an amount of 0 is NULL. fangxiang_qc and yue_qc are the year-end's. The
-- amounts computed are figures (money::figure), kept whole past 15 digits.
create table gocomehuizongku (
    kemudm          text,
    name            text,
    jiefang_qc,
    daifang_qc,
    jiefang_bq,
    daifang_bq,
    jiefang_qm,
    daifang_qm,
    jiefangtotal_bq,
    daifangtotal_bq,
    fangxiang_qc    text,
    yue_qc          real,
    ID              integer primary key autoincrement
);

-- The detail ledger of an operator ("gocomezhangmingxibu_" + staff number), rebuilt by each
-- query, in ID order: the opening, the lines with the balance after each, per month its subtotal
-- and cumulative rows, separators. yuefen is the month ("yyyy-MM") a row belongs to. The amounts
-- and balances are figures (money::figure), kept whole past 15 digits.
create table gocomezhangmingxibu (
    kemudm            text,
    name              text,
    fsdate            text,
    pingzhenbianhao   integer,
    pingzhenzihao     text,
    zhaiyao           text,
    yuefen            text,
    jiefang_sl        real,
    jiefang_dj        real,
    jiefang,
    daifang_sl        real,
    daifang_dj        real,
    daifang,
    fangxiang         text,
    qimo,
    ID                integer primary key autoincrement,
    ID_frompingzhenku integer,
    goods_bianma      text
);

-- The voucher being entered, one row per page of five lines (copied per operator).
create table pingzhenlrku (
    pagehao integer,
    pingzhenhao integer,
    danjucount integer,
    zhaiyao1 text,
    zhaiyao2 text,
    zhaiyao3 text,
    zhaiyao4 text,
    zhaiyao5 text,
    kemu1 text,
    kemu2 text,
    kemu3 text,
    kemu4 text,
    kemu5 text,
    kemudm1 text,
    kemudm2 text,
    kemudm3 text,
    kemudm4 text,
    kemudm5 text,
    yhdjhao1 text,
    yhdjhao2 text,
    yhdjhao3 text,
    yhdjhao4 text,
    yhdjhao5 text,
    goods_bianma1 text,
    goods_bianma2 text,
    goods_bianma3 text,
    goods_bianma4 text,
    goods_bianma5 text,
    guige1 text,
    guige2 text,
    guige3 text,
    guige4 text,
    guige5 text,
    jgstate1 text,
    jgstate2 text,
    jgstate3 text,
    jgstate4 text,
    jgstate5 text,
    danjia1 real,
    danjia2 real,
    danjia3 real,
    danjia4 real,
    danjia5 real,
    shuliang1 real,
    shuliang2 real,
    shuliang3 real,
    shuliang4 real,
    shuliang5 real,
    jiefang1 real,
    jiefang2 real,
    jiefang3 real,
    jiefang4 real,
    jiefang5 real,
    daifang1 real,
    daifang2 real,
    daifang3 real,
    daifang4 real,
    daifang5 real,
    jiefangtotal real,
    daifangtotal real
);

-- The lines of the voucher on the screen while an empty line is inserted (copied per operator).
create table pingzhenInsertku (
    pzdate          text,
    pingzhenbianhao integer,
    zhaiyao         text,
    kemu            text,
    jiefang         real,
    daifang         real,
    orderId         integer,
    kemudm          text,
    danjia          real,
    shuliang        real,
    yhdjhao         text,
    goods_bianma    text,
    guige           text,
    jgstate         text
);

-- The voucher list's print: five lines of the listed vouchers per row, with the voucher's date
-- and word, rebuilt by each print.
create table pzmingxidan (
    pingzhenhao  integer,
    zhaiyao1     text,
    zhaiyao2     text,
    zhaiyao3     text,
    zhaiyao4     text,
    zhaiyao5     text,
    kemu1        text,
    kemu2        text,
    kemu3        text,
    kemu4        text,
    kemu5        text,
    jiefang1     real,
    jiefang2     real,
    jiefang3     real,
    jiefang4     real,
    jiefang5     real,
    daifang1     real,
    daifang2     real,
    daifang3     real,
    daifang4     real,
    daifang5     real,
    jiefangtotal real,
    daifangtotal real,
    id           integer,
    pzdate        text,
    pingzhenzihao text
);

-- The voucher summary by first-level account, rebuilt by each summary.
create table pingzhenTotalku (
    kemudm  text,
    jiefang real,
    daifang real,
    kemu    text
);

-- The finance cash and bank accounts of a set (copied per set as "zhanghuku" + code): 1001 the
-- cash account, 1002001, 1002002 ... the bank accounts, each with its opening and its date;
-- yue and jzyue are kept by the balance refresh of the account screen.
create table zhanghuku (
    bianma    integer,
    kaihuhang text,
    zhanghao  text,
    fangxiang text,
    jine      real,
    jiefang   real,
    daifang   real,
    jzdate    text,
    yue       real,
    jzyue     real
);
create unique index zhanghuku_bianma on zhanghuku(bianma);

-- The finance cashier journal of a set (copied per set as "chunaliushuizhangku" + code):
-- receipts and payments one row each; deposits, withdrawals and transfers two rows sharing the
-- key onlybs. kemudm is the account's code as text ("1001" on the cash row of a pair).
create table chunaliushuizhangku (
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
    ID        integer primary key autoincrement
);
create index chunaliushuizhangku_fsdate on chunaliushuizhangku(fsdate);
-- Balances and running balances read this index alone: by code, then date, then what they sum.
create index chunaliushuizhangku_kemudm on chunaliushuizhangku(kemudm, fsdate, jiefang, daifang, name, zhanghao);
create index chunaliushuizhangku_zhanghao on chunaliushuizhangku(zhanghao, fsdate);
create index chunaliushuizhangku_onlybs on chunaliushuizhangku(onlybs);
-- An operator renamed takes the movements he handled along.
create index chunaliushuizhangku_handler on chunaliushuizhangku(jbren);

-- The balances of a set's accounts as of a day, one row per code and the total row "合计", the
-- amounts figures as jxcyhzhyueshowku holds them.
create table yhzhyueshowku (
    kemudm    text,
    kaihuhang text,
    zhanghao  text,
    jiefang,
    daifang,
    yue,
    fangxiang text,
    id        integer
);

-- The account screen's balance refresh: every money movement of the period, and the total per
-- account code; its other sources are kept here, empty.
create table zhanghufsmingxiku (
    zh_name   text,
    fsdate    text,
    jine      real,
    who       text,
    zh_bianma integer
);
create table zh_bianma_total (
    zh_bianma integer,
    jine      real
);
create table qichudateku (
    qcdate text
);
create table kaizhimingxiku (
    fkzh      text,
    fkdate    text,
    fkjine    real,
    gys_name  text,
    zh_bianma integer
);
create table qitashourumingxiku (
    skzh      text,
    skdate    text,
    skjine    real,
    kh_name   text,
    zh_bianma integer
);
create table yhcqmxku (
    fromwhere    text,
    cqdate       text,
    jine         real,
    gowhere      text,
    fromwhere_bm integer,
    gowhere_bm   integer
);

-- Fixed-asset cards of a set (copied per set as "gdzcku" + code), in the order of the list's
-- 40 titled columns; card and asset numbers are unique.
create table gdzcku (
    zc_bianma text,
    name      text,
    xinghao   text,
    guige     text,
    rzdate    text,
    yjsyyf    real,
    yjgzzl    real,
    yz        real,
    czl       real,
    sfql      text,
    zjfs      text,
    syzk      text,
    type      text,
    zjff      text,
    kp_bianma text,
    cfwz      text,
    yjtyf     integer,
    yjtgzl    real,
    gzldw     text,
    ljzj      real,
    yjjcz     real,
    yzje      real,
    yzjl      real,
    zjjs      text,
    cd        text,
    gys       text,
    zzs       text,
    gdzckm    text,
    ljzjkm    text,
    ncyz      real,
    bnyzzj    real,
    bnyzjs    real,
    qcyz      real,
    ncljzj    real,
    bnljzjzj  real,
    bnljzjjs  real,
    qcljzj    real,
    bnjtzj    real,
    sybm      text,
    dyzjkm    text,
    ID        integer primary key autoincrement
);
create unique index gdzcku_kp on gdzcku(kp_bianma);
create unique index gdzcku_zc on gdzcku(zc_bianma);

-- The fixed-asset lookups: classes, ways of addition, states of use, depreciation methods.
create table gdzctypeku (
    gdzctype_bianma text,
    gdzctype_name   text
);
insert into gdzctypeku values ('01', '房屋及建筑物');
insert into gdzctypeku values ('02', '机器设备');
insert into gdzctypeku values ('03', '运输工具');
insert into gdzctypeku values ('04', '电子设备');
create table gdzczjfsku (
    gdzczjfs_bianma text,
    gdzczjfs_name   text
);
insert into gdzczjfsku values ('01', '购入');
insert into gdzczjfsku values ('02', '自建');
create table gdzcsyzkku (
    gdzcsyzk_bianma text,
    gdzcsyzk_name   text
);
insert into gdzcsyzkku values ('01', '在用');
insert into gdzcsyzkku values ('02', '未使用');
create table gdzczjffku (
    gdzczjff_bianma text,
    gdzczjff_name   text
);
insert into gdzczjffku values ('01', '不提折旧');
insert into gdzczjffku values ('02', '平均年限法');
insert into gdzczjffku values ('03', '工作量法');
insert into gdzczjffku values ('04', '双倍余额递减法');
insert into gdzczjffku values ('05', '年数总和法');
