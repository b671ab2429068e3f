#include "statements/walk.h"

#include <algorithm>
#include <map>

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
    // Each rank found once, not at every comparison.
    std::vector<std::pair<int, size_t>> order;
    order.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        order.emplace_back(classRank(rows[i].cls), i);
    std::stable_sort(order.begin(), order.end(), [&rows](const auto& x, const auto& y) {
        if (x.first != y.first)
            return x.first < y.first;
        const AccountRow &a = rows[x.second], &b = rows[y.second];
        if (x.first == 0 && a.cls != b.cls)
            return a.cls < b.cls;
        return a.code < b.code;
    });
    std::vector<AccountRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& [rank, i] : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

namespace {

void add(std::vector<qint64>& to, const std::vector<qint64>& amounts)
{
    if (to.size() < amounts.size())
        to.resize(amounts.size(), 0);
    for (size_t i = 0; i < amounts.size(); ++i)
        to[i] += amounts[i];
}

// The first-level key of a code: its first four characters.
QStringView groupOf(const QString& code) { return QStringView(code).left(4); }

}  // namespace

std::vector<WalkRow> walk(const std::vector<AccountRow>& accounts)
{
    std::vector<WalkRow> out;
    if (accounts.empty())
        return out;
    const size_t width = accounts.front().amounts.size();
    // Keyed by views of the accounts' own texts, which outlive the walk.
    std::map<QStringView, std::vector<qint64>> byGroup, byClass;
    std::vector<qint64> total(width, 0);
    for (const AccountRow& a : accounts) {
        add(byGroup[groupOf(a.code)], a.amounts);
        add(byClass[QStringView(a.cls)], a.amounts);
        add(total, a.amounts);
    }
    auto sums = [width](const std::map<QStringView, std::vector<qint64>>& h, QStringView key) {
        std::vector<qint64> s = h.at(key);
        s.resize(std::max(s.size(), width), 0);
        return s;
    };

    out.reserve(accounts.size() + byGroup.size() + byClass.size() + 1);
    bool ownRow = false;  // the group's first-level account has a detail row of its own
    for (size_t i = 0; i < accounts.size(); ++i) {
        const AccountRow& a = accounts[i];
        const QStringView key = groupOf(a.code);
        // Receivables and payables show only as their group, whatever accounts they hold.
        const bool folded = key == QLatin1String("1131") || key == QLatin1String("2121");
        const bool last = i + 1 == accounts.size();
        const bool own = a.code.size() == 4 && a.code == key;
        // A parent's own row that holds nothing (an opening row left without an amount) is not
        // shown: the parent is then only its group.
        const bool emptyParent = own && !last && groupOf(accounts[i + 1].code) == key
                                 && std::all_of(a.amounts.begin(), a.amounts.end(), [](qint64 v) { return v == 0; });
        if (!folded && !emptyParent) {
            out.push_back({a.code, a.amounts, a.cls});
            ownRow = ownRow || own;
        }
        if (last || key != groupOf(accounts[i + 1].code)) {
            if (folded || a.code.size() > 4)
                out.push_back({key.toString(), sums(byGroup, key), a.cls, ownRow});
            ownRow = false;
        }
        if (last || a.cls != accounts[i + 1].cls)
            out.push_back({a.cls, sums(byClass, QStringView(a.cls)), a.cls});
    }
    out.push_back({kTotal, total, kTotal});
    return out;
}

}  // namespace statements
