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
