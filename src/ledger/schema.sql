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
create index pingzhenku_account on pingzhenku(kemudm, pzdate);
create index pingzhenku_date on pingzhenku(pzdate);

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

-- The voucher list's print: five lines of the listed vouchers per row, rebuilt by each print.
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
    id           integer
);

-- The voucher summary by first-level account, rebuilt by each summary.
create table pingzhenTotalku (
    kemudm  text,
    jiefang real,
    daifang real,
    kemu    text
);
