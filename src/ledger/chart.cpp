#include "ledger/chart.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>

#include "base/globals.h"
#include "base/text.h"
#include "db/database.h"
#include "ledger/accountsets.h"
#include "ui/namecode.h"

namespace ledger {

namespace {

QString chart() { return db::checkIdentifier(tab_kemuku); }

bool isWholeNumber(const QString& s, qint64* value = nullptr)
{
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (value)
        *value = v;
    return ok;
}

bool allDigits(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Walks from code up the parents; f gets each account met, nearest first.
void walkUp(const QString& code, const std::function<void(const db::ResultSet&)>& f)
{
    QSet<QString> seen;
    QString current = code;
    while (!seen.contains(current)) {
        seen.insert(current);
        const db::ResultSet row =
            db::select(QStringLiteral("select name, ID_S from %1 where ID_T=?").arg(chart()), {current});
        if (row.isEmpty())
            return;
        f(row);
        current = row.field("ID_S").asString();
    }
}

// Whether an account text names the account of that code and name (accountsNamedBy).
bool textNames(const QString& text, const QString& code, const QString& name)
{
    const QString named = codeNamedBy(text);
    return named.isEmpty() ? text::sameName(name, text) : named == code;
}

// Whether the set's vouchers, opening balances, bank accounts, bank journal or fixed-asset cards
// name the account. An opening row without an amount does not count: the openings screen gives
// every leaf such a row. The bank accounts keep their codes as numbers; a card names an account
// as an account box does ("1513 房屋", "1513[固定资产]", "房屋", "房屋[1513]").
struct Use {
    const QString* table;
    const char* column;
    const char* match;  // %1 the column; each ? takes the code
};
// The vouchers and the openings first (kOwnUses): what the account holds of its own.
constexpr int kOwnUses = 2;
const Use kUses[] = {
    {&tab_pingzhenku, "kemudm", "%1=?"},
    {&tab_gocomeqichuku, "kemudm", "%1=? and (coalesce(jine,0)<>0 or coalesce(jiefang,0)<>0 or coalesce(daifang,0)<>0)"},
    {&tab_zhanghuku, "bianma", "%1=?"},
    {&tab_chunaliushuizhangku, "kemudm", "%1=?"},
};

// Whether a row of one of the uses names the code.
bool namedIn(const Use* first, const Use* last, const QString& code)
{
    for (const Use* use = first; use != last; ++use) {
        const QString column = QLatin1String(use->column);
        if (use->table->isEmpty() || !db::tableExists(*use->table) ||
            !db::columnNames(*use->table).contains(column, Qt::CaseInsensitive))
            continue;
        const QString match = QString::fromLatin1(use->match).arg(column);
        if (db::scalar(QStringLiteral("select exists(select 1 from %1 where %2)").arg(db::checkIdentifier(*use->table), match),
                       db::Params(match.count(QLatin1Char('?')), code))
                .toBool())
            return true;
    }
    return false;
}

bool inUse(const QString& code)
{
    if (namedIn(std::begin(kUses), std::end(kUses), code))
        return true;
    if (tab_gdzcku.isEmpty() || !db::tableExists(tab_gdzcku))
        return false;
    // The cards are few; their texts are read as an account box is.
    const QString name = db::scalar(QStringLiteral("select name from %1 where ID_T=?").arg(chart()), {code}).toString();
    const QString cards = db::checkIdentifier(tab_gdzcku);
    const db::ResultSet texts = db::select(
        QStringLiteral("select gdzckm from %1 union select ljzjkm from %1 union select dyzjkm from %1").arg(cards));
    for (const auto& text : texts.rows())
        if (textNames(text[0].toString(), code, name))
            return true;
    return false;
}

}  // namespace

bool accountInUse(const QString& code) { return inUse(code); }

bool hasOwnAmounts(const QString& code) { return namedIn(std::begin(kUses), std::begin(kUses) + kOwnUses, code); }

QString subAccountQuestion(const QString& parent)
{
    const QString code = parent.trimmed();
    if (code.isEmpty() || code == QLatin1String("1") || !hasOwnAmounts(code))
        return {};
    const std::optional<Account> a = findAccount(code);
    return QStringLiteral("科目%1 %2已有凭证或期初余额,增加下级科目后这些金额仍在本科目上。要继续吗？")
        .arg(code, a ? a->name : QString());
}

const QStringList& accountClasses()
{
    static const QStringList classes = {QStringLiteral("资产类"), QStringLiteral("负债类"), QStringLiteral("权益类"),
                                        QStringLiteral("成本类"), QStringLiteral("损益类")};
    return classes;
}

QString normalSide(const QString& cls)
{
    if (cls == QStringLiteral("资产类") || cls == QStringLiteral("成本类"))
        return QStringLiteral("借");
    if (cls == QStringLiteral("负债类") || cls == QStringLiteral("权益类"))
        return QStringLiteral("贷");
    return {};
}

std::optional<Account> findAccount(const QString& code)
{
    const db::ResultSet r = db::select(
        QStringLiteral("select ID_T, name, ID_S, type, zhgs, ys from %1 where ID_T=?").arg(chart()), {code});
    if (r.isEmpty())
        return std::nullopt;
    return Account{r.field("ID_T").trimmed(), r.field("name").trimmed(), r.field("ID_S").asString(),
                   r.field("type").trimmed(),  r.field("zhgs").trimmed(), r.field("ys").trimmed()};
}

int levelOf(const QString& code)
{
    int level = 0;
    walkUp(code, [&](const db::ResultSet&) { ++level; });
    return level;
}

bool hasChildren(const QString& code)
{
    qint64 n = 0;
    if (!isWholeNumber(code, &n))
        return false;
    return db::scalar(QStringLiteral("select count(*) from %1 where ID_S=?").arg(chart()), {n}).toLongLong() > 0;
}

QString ancestorNames(const QString& code)
{
    QStringList names;
    walkUp(code, [&](const db::ResultSet& row) { names.prepend(row.field("name").trimmed()); });
    return names.join(QLatin1Char('-'));
}

QString accountText(const QString& code) { return code + QLatin1Char('[') + ancestorNames(code) + QLatin1Char(']'); }

QString shownAccount(const QString& row)
{
    return QStringLiteral("coalesce(kemu_now.text,%1.kemu)").arg(db::checkIdentifier(row));
}

QString shownAccountJoin(const QString& row)
{
    // Each account's text of now, its names gathered up its parents (as ancestorNames walks them,
    // at most as many levels as the code rules allow).
    return QStringLiteral(" left join (with recursive up(code,parent,names,depth) as ("
                          "select ID_T,ID_S,trim(name),1 from %1 union all "
                          "select up.code,k.ID_S,trim(k.name)||'-'||up.names,up.depth+1 from up join %1 k "
                          "on k.ID_T=cast(up.parent as text) where up.depth<%2) "
                          "select code,code||'['||names||']' as text from up u where u.depth=%2 or not exists "
                          "(select 1 from %1 k where k.ID_T=cast(u.parent as text))) kemu_now on kemu_now.code=%3.kemudm")
        .arg(chart())
        .arg(kMaxLevels)
        .arg(db::checkIdentifier(row));
}

std::vector<TreeNode> classTree(const QString& type)
{
    const db::ResultSet rows =
        db::select(QStringLiteral("select ID_T, name, ID_S from %1 where type=? order by ID_T").arg(chart()), {type});
    QHash<qint64, QVector<int>> byParent;
    for (int r = 0; r < rows.rows().size(); ++r)
        byParent[rows.rows()[r][2].toLongLong()] << r;
    QSet<int> placed;
    std::function<std::vector<TreeNode>(qint64)> under = [&](qint64 parent) {
        std::vector<TreeNode> nodes;
        for (int r : byParent.value(parent)) {
            if (placed.contains(r))
                continue;  // a chain of parents that returns to itself
            placed.insert(r);
            const QString code = db::Field(rows.rows()[r][0]).trimmed();
            TreeNode node{code, db::Field(rows.rows()[r][1]).trimmed(), {}};
            qint64 n = 0;
            if (isWholeNumber(code, &n))
                node.children = under(n);
            nodes.push_back(std::move(node));
        }
        return nodes;
    };
    return under(1);
}

QString nextCodeUnder(qint64 parent, const QString& type)
{
    const QVariant max = db::scalar(
        QStringLiteral("select max(cast(ID_T as integer)) from %1 where ID_S=? and type=?").arg(chart()), {parent, type});
    return max.isNull() ? QString() : QString::number(max.toLongLong() + 1);
}

ChildProposal childProposal(const QString& code, int level, const QString& type)
{
    if (level == 0)
        return {nextCodeUnder(1, type), {}};
    const db::ResultSet set =
        db::select(QStringLiteral("select * from zhangtaoku where bianma=?"), {zhangtao_bianma.toLongLong()});
    if (set.isEmpty() || level >= set.field("kmjs").asInteger())
        return {{}, QStringLiteral("不能增加下级科目。")};
    qint64 n = 0;
    if (!isWholeNumber(code, &n))
        return {{}, QStringLiteral("没有选择科目。")};
    const QString next = nextCodeUnder(n, type);
    if (!next.isEmpty())
        return {next, {}};
    const qint64 digits = set.field(QStringLiteral("j%1").arg(level + 1)).asInteger();
    return {code + QString(qMax<qint64>(digits - 1, 0), QLatin1Char('0')) + QLatin1Char('1'), {}};
}

namespace {

// Where a new account's code leaves the chart's shape: a sub-account's code is its parent's code
// followed by the digits of its level (j1 … j12 of the chosen set; a level without digits takes
// any), a first-level account's the digits of the first level. Every reader groups accounts by
// the leading digits of their codes (the balance sheet by the first four and seven), so a code
// of another shape would count under another account or under none. Empty when it fits.
QString codeShapeRefusal(const QString& code, const QString& parent)
{
    const bool root = parent.trimmed() == QLatin1String("1");
    if (!root && (!code.startsWith(parent.trimmed()) || code.size() <= parent.trimmed().size()))
        return QStringLiteral("科目代码须以上级科目代码%1开头。").arg(parent.trimmed());
    const db::ResultSet set =
        db::select(QStringLiteral("select * from zhangtaoku where bianma=?"), {zhangtao_bianma.toLongLong()});
    const int level = root ? 1 : levelOf(parent.trimmed()) + 1;
    if (set.isEmpty() || level < 1 || level > 12)
        return {};
    const qint64 digits = set.field(QStringLiteral("j%1").arg(level)).asInteger();
    if (digits <= 0)
        return {};
    if (root)
        return code.size() == digits ? QString() : QStringLiteral("一级科目代码须为%1位数字。").arg(digits);
    return code.size() == parent.trimmed().size() + digits
               ? QString()
               : QStringLiteral("科目代码须为上级科目代码%1后加%2位数字。").arg(parent.trimmed()).arg(digits);
}

}  // namespace

QString addAccount(const Account& a)
{
    const QString code = a.code.trimmed();
    const QString name = text::cleanName(a.name);
    if (code.isEmpty())
        return QStringLiteral("科目代码不能为空。");
    if (name.isEmpty())
        return QStringLiteral("科目名称不能为空。");
    if (!allDigits(code))
        return QStringLiteral("科目代码只能是数字。");
    if (const QString why = codeShapeRefusal(code, a.parent); !why.isEmpty())
        return why;
    db::Transaction lock(db::Transaction::Mode::Immediate);
    if (findAccount(code))
        return QStringLiteral("科目代码已占用。");
    db::exec(QStringLiteral("insert into %1(name,ID_T,ID_S,type,zhgs) values(?,?,?,?,?)").arg(chart()),
             {name, code, a.parent.toLongLong(), a.type, a.format});
    lock.commit();
    return {};
}

QString leadingCode(const QString& text)
{
    const QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    qsizetype n = 0;
    while (n < t.size() && t[n] >= u'0' && t[n] <= u'9')
        ++n;
    return t.left(n);
}

QString codeNamedBy(const QString& text)
{
    // Leading digits are a code when they are the whole text or the code of an account: a name
    // may begin with digits ("2号厂房") and is then read as a name.
    const QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (const QString lead = leadingCode(t); !lead.isEmpty() && (lead.size() == t.size() || findAccount(lead)))
        return lead;
    // A code in brackets at the end, as an ASCII, full-width or Chinese one (【】) types it.
    static const QRegularExpression bracketed(QStringLiteral("[\\[【]\\s*([0-9]+)\\s*[\\]】]$"));
    return bracketed.match(t).captured(1);
}

QStringList accountsNamedBy(const QString& text)
{
    return ui::codesNamedBy(ui::NameKind::Account, text, codeNamedBy);
}

QString updateAccount(const QString& code, const QString& name, const QString& format)
{
    const QString clean = text::cleanName(name);
    if (code.trimmed().isEmpty())
        return QStringLiteral("科目代码不能为空。");
    if (clean.isEmpty())
        return QStringLiteral("科目名称不能为空。");
    db::exec(QStringLiteral("update %1 set name=?, zhgs=? where ID_T=?").arg(chart()), {clean, format, code.trimmed()});
    return {};
}

QString deleteAccount(const QString& code)
{
    db::Transaction lock(db::Transaction::Mode::Immediate);
    if (hasChildren(code))
        return QStringLiteral("该科目有子科目,先删除其子科目。");
    if (inUse(code))
        return QStringLiteral("该科目已有凭证或期初余额,不能删除。");
    db::exec(QStringLiteral("delete from %1 where ID_T=?").arg(chart()), {code});
    lock.commit();
    return {};
}

void rebuildLeafTable()
{
    const QString c = chart();
    db::Transaction t;
    db::copyTableDefinition(c, QStringLiteral("nofuleikemuku"));
    db::exec(QStringLiteral("insert into nofuleikemuku select * from %1 k where not exists "
                            "(select 1 from %1 s where s.ID_S = k.ID_T) order by ID_T")
                 .arg(c));
    t.commit();
}

QString searchCondition(const QString& typed, QVariantList& params, const QString& codeColumn)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    const QString column = db::checkIdentifier(codeColumn);
    if (const QString digits = t.normalized(QString::NormalizationForm_KC).trimmed(); allDigits(digits)) {
        params << text::likeStartsWith(digits);
        return QStringLiteral(" where %1 like ?").arg(column) + text::likeEscapeClause();
    }
    if (const QString code = codeNamedBy(t); !code.isEmpty()) {
        params << code;
        return QStringLiteral(" where %1=?").arg(column);
    }
    params << text::likeContains(t);
    return QStringLiteral(" where name like ?") + text::likeEscapeClause();
}

}  // namespace ledger
