-- Office records: contracts, their types, receipts and payments, the address book, staff
-- events and reminders.

-- Contracts; a contract is known by its number.
create table hetongku (
    htbianma     text,
    htname       text,
    yifang       text,
    httype       text,
    htjine       real,
    qddate       text,
    jhgq         integer,
    qsdate       text,
    zzdate       text,
    dotype       text,
    qcren        text,
    qzren        text,
    wf_kaihuhang text,
    wf_zhanghao  text,
    sjgq         integer,
    yf_qzren     text,
    yf_tele      text,
    yf_address   text,
    yf_kaihuhang text,
    yf_zhanghao  text,
    yf_startdate text,
    yf_enddate   text,
    htmemo       text,
    wjm          text,
    htfile       blob
);
create unique index hetongku_htbianma on hetongku(htbianma);
create index hetongku_qddate on hetongku(qddate);

-- Contract types: two-digit codes and names.
create table hetongtypeku (
    httype_bianma text,
    httype_name   text
);

-- Receipts and payments under contracts; name, party and total are copied from the contract.
create table hetongsfkuanmxku (
    htbianma text,
    htname   text,
    sfdate   text,
    jine     real,
    yifang   text,
    sftype   text,
    jbren    text,
    memo     text,
    htze     real,
    ID       integer primary key autoincrement
);
-- Led by the date; it holds every column the settlement reads, so a period is summed from
-- the index alone.
create index hetongsfkuanmxku_sfdate on hetongsfkuanmxku(sfdate, htbianma, sftype, jine, htze, htname, yifang);
create index hetongsfkuanmxku_htbianma on hetongsfkuanmxku(htbianma);

-- The settlement of a period: one row per contract, rebuilt by every settlement query.
create table hetongjiesuanku (
    htbianma text,
    htname   text,
    yifang   text,
    sftype   text,
    jine     real,
    htze     real
);

-- Each operator's address book; gonghao is the owner.
create table teleku (
    gonghao  integer,
    name     text,
    tele_O   text,
    tele_F   text,
    tele_M   text,
    tele_T   text,
    mail     text,
    net      text,
    danwei   text,
    address  text,
    birthday text,
    photo    blob,
    memo     text,
    ID       integer primary key autoincrement
);
create index teleku_gonghao on teleku(gonghao);

-- Staff events; gonghao is the operator who wrote the event.
create table yuangongdtku (
    gonghao  integer,
    xingming text,
    gzdate   text,
    memo     text,
    bumen    text,
    ID       integer primary key autoincrement
);
create index yuangongdtku_gzdate on yuangongdtku(gzdate);

-- Reminders: txdate is 'yyyy-MM-dd HH:mm:ss'; state is '√' when handled, '' when not.
create table shiwutixingku (
    gonghao  integer,
    xingming text,
    txdate   text,
    state    text,
    zhaiyao  text,
    ID       integer primary key autoincrement
);
create index shiwutixingku_gonghao_txdate on shiwutixingku(gonghao, txdate);
create index shiwutixingku_gonghao_state on shiwutixingku(gonghao, state);
