#include "base/accountset.h"

#include "base/globals.h"

namespace sets {

const std::vector<SetBase>& setBases()
{
    static const std::vector<SetBase> bases = {
        {"pingzhenku", &tab_pingzhenku},
        {"kemuku", &tab_kemuku},
        {"gocomeqichuku", &tab_gocomeqichuku},
        {"gocomezhangTotalku", &tab_gocomezhangTotalku},
        {"gocomezhangmingxiku", &tab_gocomezhangmingxiku},
        {"zhanghuku", &tab_zhanghuku},
        {"chunaliushuizhangku", &tab_chunaliushuizhangku},
        {"gdzcku", &tab_gdzcku},
    };
    return bases;
}

QStringList baseNames()
{
    QStringList names;
    for (const SetBase& b : setBases())
        names << QString::fromLatin1(b.name);
    return names;
}

void forgetChosenSet()
{
    zhangtao_bianma.clear();
    for (const SetBase& b : setBases())
        b.global->clear();
    assignTableNames();
}

}  // namespace sets
