#include "statements/walk.h"

#include <QHash>
#include <algorithm>

#include "ledger/chart.h"

namespace statements {

int classRank(const QString& cls)
{
    if (cls == kTotal)
        return kTotalRank;
    return int(ledger::accountClasses().indexOf(cls)) + 1;
}

void sortForWalk(std::vector<AccountRow>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const AccountRow& a, const AccountRow& b) {
        const int ra = classRank(a.cls), rb = classRank(b.cls);
        if (ra != rb)
            return ra < rb;
        if (ra == 0 && a.cls != b.cls)
            return a.cls < b.cls;
        return a.code < b.code;
    });
}

namespace {

void add(std::vector<qint64>& to, const std::vector<qint64>& amounts)
{
    if (to.size() < amounts.size())
        to.resize(amounts.size(), 0);
    for (size_t i = 0; i < amounts.size(); ++i)
        to[i] += amounts[i];
}

}  // namespace

std::vector<WalkRow> walk(const std::vector<AccountRow>& accounts)
{
    std::vector<WalkRow> out;
    if (accounts.empty())
        return out;
    const size_t width = accounts.front().amounts.size();
    QHash<QString, std::vector<qint64>> byGroup, byClass;
    std::vector<qint64> total(width, 0);
    for (const AccountRow& a : accounts) {
        add(byGroup[a.code.left(4)], a.amounts);
        add(byClass[a.cls], a.amounts);
        add(total, a.amounts);
    }
    auto sums = [width](const QHash<QString, std::vector<qint64>>& h, const QString& key) {
        std::vector<qint64> s = h.value(key);
        s.resize(std::max(s.size(), width), 0);
        return s;
    };

    QString group = accounts.front().code.left(4);
    QString cls = accounts.front().cls;
    for (size_t i = 0; i < accounts.size(); ++i) {
        const AccountRow& a = accounts[i];
        const QString key = a.code.left(4);
        if (key != QLatin1String("1131") && key != QLatin1String("2121"))
            out.push_back({a.code, a.amounts, a.cls});
        const bool last = i + 1 == accounts.size();
        const QString nextKey = last ? QString() : accounts[i + 1].code.left(4);
        const QString nextCls = last ? QString() : accounts[i + 1].cls;
        if (last || group != nextKey) {
            if (a.code.size() > 4)
                out.push_back({key, sums(byGroup, key), a.cls});
            group = nextKey;
        }
        if (last || cls != nextCls) {
            out.push_back({a.cls, sums(byClass, a.cls), a.cls});
            cls = nextCls;
        }
    }
    out.push_back({kTotal, total, kTotal});
    return out;
}

}  // namespace statements
