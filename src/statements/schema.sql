-- Trial balance: one row per account with voucher lines in the period, rebuilt by each run.
create table cwbb_ssphb0 (
    kemudm  text,
    jiefang real,
    daifang real,
    type    text
);

-- Template of each operator's trial balance, "cwbb_ssphb" + staff number; it keeps no rows.
-- Rows are read by sort, then in the order they were written.
create table cwbb_ssphb (
    kemudm  text,
    kemumc  text,
    jiefang real,
    daifang real,
    yhdjhao text,
    sort    integer
);

-- Account balance table: one row per account, rebuilt by each run.
create table cwbb_kmyeb0 (
    kemudm  text,
    qichu   real,
    jiefang real,
    daifang real,
    qimo    real,
    type    text
);

-- Template of each operator's account balance table, "cwbb_kmyeb" + staff number; it keeps no
-- rows. id numbers the rows in the order they were written.
create table cwbb_kmyeb (
    kemudm  text,
    kemumc  text,
    qichu   real,
    jiefang real,
    daifang real,
    qimo    real,
    yhdjhao text,
    sort    integer,
    id      integer primary key autoincrement
);

-- Balance sheet: per account, the amounts that count towards the opening of the year (ncs) and
-- towards the last day of the period (qms), with the account's class.
create table cwbb_zcfzb0 (
    kemudm      text,
    jiefang_ncs real,
    daifang_ncs real,
    jiefang_qms real,
    daifang_qms real,
    type        text
);

-- The balance sheet's groups: accounts sharing their first four (cwbb_zcfzb) or seven
-- (cwbb_zcfzb2) code characters, balanced in the normal direction of their class.
create table cwbb_zcfzb (
    kemudm text,
    ncs    real,
    qms    real
);
create table cwbb_zcfzb2 (
    kemudm text,
    ncs    real,
    qms    real
);

-- Sales revenue and cost by day for the monthly profit table; the program writes no rows.
create table chengbenmingxiku (
    xsdate text,
    xssr   real,
    xscb   real,
    jxyfhj real
);
create index chengbenmingxiku_date on chengbenmingxiku(xsdate);

-- The monthly profit table: a month figure (_bq) and the figure since 1 June (_lj) per item.
-- Every row receives the figures of each run; it is made with one row.
create table lirunbiao (
    zyywsr_bq real,
    zyywsr_lj real,
    fpsr_bq real,
    fpsr_lj real,
    zyywcb_bq real,
    zyywcb_lj real,
    glfy_bq real,
    glfy_lj real,
    yyfy_bq real,
    yyfy_lj real,
    gz_bq real,
    gz_lj real,
    flf_bq real,
    flf_lj real,
    ywzdf_bq real,
    ywzdf_lj real,
    clf_bq real,
    clf_lj real,
    ysf_bq real,
    ysf_lj real,
    xlf_bq real,
    xlf_lj real,
    ydf_bq real,
    ydf_lj real,
    bgf_bq real,
    bgf_lj real,
    dhf_bq real,
    dhf_lj real,
    ghjf_bq real,
    ghjf_lj real,
    qt_bq real,
    qt_lj real,
    cwfy_bq real,
    cwfy_lj real,
    lrze_bq real,
    lrze_lj real,
    zyywsjjfj_bq real,
    zyywsjjfj_lj real
);
insert into lirunbiao (zyywsr_bq) values (0);
