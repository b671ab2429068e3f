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
