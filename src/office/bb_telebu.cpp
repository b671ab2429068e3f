/*
 * Prints the telephone list as a tabular report titled 电话号码簿, with six columns: name, three phone
 * numbers, mail and work unit, each bound to its field with a fixed width.
 */
#include "office/bb_telebu.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_telebu_w, bb_telebu_w)

Tbb_telebu_w::Tbb_telebu_w() : ReportForm(QStringLiteral("bb_telebu_w"))
{
    tabular(QStringLiteral("电话号码簿"), 60,
            {{QStringLiteral("姓名"), QStringLiteral("name"), 90},
             {QStringLiteral("办公电话"), QStringLiteral("tele_O"), 100},
             {QStringLiteral("住宅电话"), QStringLiteral("tele_F"), 100},
             {QStringLiteral("移动电话"), QStringLiteral("tele_M"), 100},
             {QStringLiteral("电子邮箱"), QStringLiteral("mail"), 130},
             {QStringLiteral("工作单位"), QStringLiteral("danwei"), 160}});
    rq->text.clear();
}
