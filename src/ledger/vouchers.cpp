/*
 * Keeps vouchers of the chosen set as amounts in whole cents, in and out of text, Chinese capitals
 * and the tables, and runs the operator's work table that holds the voucher being entered as rows
 * of five-line pages. load and loadByDate go through loadWhere, which reads the stored lines and
 * hands them to writeWork. page, storePage and insertEmptyLine then edit the pages. save reads
 * workTotals and workLines, checks them, and replaces the stored lines inside one transaction.
 * Tables hold cents / 100: centsValue writes them and centsOf rounds them back. current_gonghao
 * names the work tables, and with current_xingming it decides who may change a stored voucher.
 */
#include "ledger/vouchers.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "db/database.h"
#include "ledger/chart.h"

namespace ledger::vouchers {

namespace {

// 999999999999999 cents, the bound both parseAmount and builderAmount apply on either side of
// zero.
constexpr qint64 kMaxCents = 9999999999999LL * 100 + 99;  // 13 integer digits

// Per line the seven text columns come before the four numeric ones; pageColumns, pageValues and
// pageOf all rely on this one order, 11 columns a line and 55 a page.
const char* const kTexts[] = {"zhaiyao", "kemu", "kemudm", "yhdjhao", "goods_bianma", "guige", "jgstate"};
const char* const kNumbers[] = {"danjia", "shuliang", "jiefang", "daifang"};

// col("zhaiyao", 3) gives "zhaiyao3", the column of that field on the page's third line.
QString col(const char* base, int n) { return QLatin1String(base) + QString::number(n); }

// Work-table columns of the five lines of a page, in one order.
const QStringList& pageColumns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (int n = 1; n <= kLinesPerPage; ++n) {
            for (const char* b : kTexts)
                c << col(b, n);
            for (const char* b : kNumbers)
                c << col(b, n);
        }
        return c;
    }();
    return cols;
}

// Zero is written as null so the cell shows nothing; 12345 is written as 123.45.
QVariant centsValue(qint64 cents) { return cents == 0 ? QVariant() : QVariant(cents / 100.0); }
// llround undoes the division even when the double is slightly off, for example 123.449999… still
// gives 12345; null gives 0.
qint64 centsOf(const QVariant& v) { return v.isNull() ? 0 : std::llround(v.toDouble() * 100); }

// Produces 55 values in the order of pageColumns, texts trimmed and amounts as centsValue writes
// them; storePage and writeWork bind them to that column list.
db::Params pageValues(const Page& lines)
{
    db::Params p;
    for (const Line& l : lines) {
        p << l.zhaiyao.trimmed() << l.kemu.trimmed() << l.kemudm.trimmed() << l.yhdjhao.trimmed()
          << l.goods_bianma.trimmed() << l.guige.trimmed() << l.jgstate.trimmed() << l.danjia << l.shuliang
          << centsValue(l.jiefang) << centsValue(l.daifang);
    }
    return p;
}

// Reads one result row by column name, so the column order of the select does not matter; nulls
// become empty text or 0.
Page pageOf(const db::ResultSet& r, int row)
{
    Page page;
    for (int n = 1; n <= kLinesPerPage; ++n) {
        Line& l = page[n - 1];
        l.zhaiyao = r.value(row, col("zhaiyao", n)).toString().trimmed();
        l.kemu = r.value(row, col("kemu", n)).toString().trimmed();
        l.kemudm = r.value(row, col("kemudm", n)).toString().trimmed();
        l.yhdjhao = r.value(row, col("yhdjhao", n)).toString().trimmed();
        l.goods_bianma = r.value(row, col("goods_bianma", n)).toString().trimmed();
        l.guige = r.value(row, col("guige", n)).toString().trimmed();
        l.jgstate = r.value(row, col("jgstate", n)).toString().trimmed();
        l.danjia = r.value(row, col("danjia", n)).toDouble();
        l.shuliang = r.value(row, col("shuliang", n)).toDouble();
        l.jiefang = centsOf(r.value(row, col("jiefang", n)));
        l.daifang = centsOf(r.value(row, col("daifang", n)));
    }
    return page;
}

// placeholders(3) gives "?,?,?", matching the column list it is paired with.
QString placeholders(int count)
{
    QStringList q;
    for (int i = 0; i < count; ++i)
        q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

// An absent work table is created by copying the definition of the template table named by base,
// so each operator gets a table with the same columns.
void ensureWork(const QString& table, const char* base)
{
    if (!db::tableExists(table))
        db::copyTableDefinition(QLatin1String(base), table);
}

// The order must match lineOf's offsets and the values bound by the inserts in insertEmptyLine and
// save.
const QString kLineColumns = QStringLiteral(
    "zhaiyao,kemu,kemudm,yhdjhao,goods_bianma,guige,jgstate,danjia,shuliang,jiefang,daifang");

// Reads the 11 line fields from consecutive positions starting at `at`; loadWhere passes 6 because
// six header columns come first.
Line lineOf(const QVector<QVariant>& row, int at)
{
    Line l;
    l.zhaiyao = row[at].toString().trimmed();
    l.kemu = row[at + 1].toString().trimmed();
    l.kemudm = row[at + 2].toString().trimmed();
    l.yhdjhao = row[at + 3].toString().trimmed();
    l.goods_bianma = row[at + 4].toString().trimmed();
    l.guige = row[at + 5].toString().trimmed();
    l.jgstate = row[at + 6].toString().trimmed();
    l.danjia = row[at + 7].toDouble();
    l.shuliang = row[at + 8].toDouble();
    l.jiefang = centsOf(row[at + 9]);
    l.daifang = centsOf(row[at + 10]);
    return l;
}

// The header comes from the first row in orderId order, and every row supplies a line. No matching
// row still rewrites the work table to one empty page, so an old voucher never stays on screen.
std::optional<Header> loadWhere(const QString& condition, const db::Params& params)
{
    // Each line's account under the chart's names of now.
    QStringList columns = kLineColumns.split(QLatin1Char(','));
    for (QString& c : columns)
        c = c == QLatin1String("kemu") ? ledger::shownAccount(QStringLiteral("v")) : QStringLiteral("v.") + c;
    const db::ResultSet r = db::select(
        QStringLiteral("select pzdate,pingzhenzihao,pingzhenbianhao,danjucount,zhidanren,zhidan_gonghao,%1 from %2 v%4 "
                       "where %3 order by orderId")
            .arg(columns.join(QLatin1Char(',')), tab_pingzhenku, condition, ledger::shownAccountJoin(QStringLiteral("v"))),
        params);
    if (r.isEmpty()) {
        writeWork({});
        return std::nullopt;
    }
    Header h;
    const auto& first = r.rows().first();
    h.pzdate = first[0].toString().trimmed();
    // The month is the first seven characters of a "yyyy-MM-dd" date.
    h.key = {h.pzdate.left(7), first[1].toString().trimmed(), first[2].toLongLong()};
    h.danjucount = first[3].toInt();
    h.zhidanren = first[4].toString().trimmed();
    h.zhidan_gonghao = first[5].toLongLong();
    std::vector<Line> lines;
    lines.reserve(r.recordCount());
    for (const auto& row : r.rows())
        lines.push_back(lineOf(row, 6));
    // Every page row of the work table carries the voucher number and attachment count.
    writeWork(lines, h.key.number, h.danjucount);
    return h;
}

// A line's text as stored: trimmed, and empty rather than null, so that a query's "contains"
// finds a line whose field was left empty.
QString stored(const QString& text) { return text.isNull() ? QStringLiteral("") : text.trimmed(); }

// Matches the voucher by month prefix of its date, so the key finds it whatever its day.
const QString kKeyCondition = QStringLiteral("substr(pzdate,1,7)=? and pingzhenzihao=? and pingzhenbianhao=?");
db::Params keyParams(const Key& k) { return {k.month, k.word, k.number}; }

// Decimal text as an integer and its number of decimals; nothing for anything else.
std::optional<std::pair<__int128, int>> decimal(const QString& typed)
{
    // Optional sign, digits, optional point and decimals: "12." gives (12, 0), "-.5" gives (-5,
    // 1). A lone "." or an empty string is refused by the check below.
    static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = form.match(typed.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString digits = m.captured(2) + m.captured(3);
    // Thirty digits stay below 10^30, which fits the 128-bit value.
    if (digits.size() > 30)
        return std::nullopt;
    __int128 v = 0;
    for (QChar c : digits)
        v = v * 10 + (c.unicode() - u'0');
    return std::make_pair(m.captured(1) == QLatin1String("-") ? -v : v, int(m.captured(3).size()));
}

// Why a line that is stored or carries an amount cannot book its account: it books the code
// it was picked with, which must be the code its text shows, an account of the chart and a
// leaf. Empty when it can. The chart's answers are kept by code.
QString accountRefusal(const Line& l, QHash<QString, QString>& byCode)
{
    // The code must be the text before the first '[' of the account text, trimmed. kemu
    // "100201[…]" passes only with kemudm "100201".
    const QString code = l.kemudm.trimmed();
    if (code.isEmpty() || l.kemu.section(QLatin1Char('['), 0, 0).trimmed() != code)
        return QStringLiteral("科目内容不能为空。");
    // Accepted codes are cached as empty text, so each distinct code asks the chart at most once
    // per save.
    const auto known = byCode.constFind(code);
    if (known != byCode.constEnd())
        return *known;
    const QString why = !ledger::findAccount(code)   ? QStringLiteral("科目内容不能为空。")
                        : ledger::hasChildren(code) ? QStringLiteral("只能选择末级科目。")
                                                    : QString();
    byCode.insert(code, why);
    return why;
}

}  // namespace

// Price, quantity and the other text fields do not count here; insertEmptyLine checks price and
// quantity itself.
bool Line::isEmpty() const
{
    return zhaiyao.trimmed().isEmpty() && kemu.trimmed().isEmpty() && jiefang == 0 && daifang == 0;
}

std::optional<qint64> parseAmount(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    // "12.3" gives (123, 1), is scaled once to 1230 cents. "1.234" has three decimals and gives
    // nothing.
    const auto d = decimal(text);
    if (!d || d->second > 2)
        return std::nullopt;
    __int128 v = d->first;
    for (int i = d->second; i < 2; ++i)
        v *= 10;
    if (v > kMaxCents || v < -kMaxCents)
        return std::nullopt;
    return qint64(v);
}

// 750 gives "7.50", chopped to "7.5". 4000 gives "40". -30 gives "-0.3". Only a cents part ending
// in 0 loses a digit, so at most one chop is needed.
QString numberText(qint64 cents)
{
    const qint64 a = cents < 0 ? -cents : cents;
    QString t = QString::number(a / 100);
    if (const qint64 f = a % 100; f != 0) {
        t += QLatin1Char('.') + QStringLiteral("%1").arg(f, 2, 10, QLatin1Char('0'));
        if (t.endsWith(QLatin1Char('0')))
            t.chop(1);
    }
    return cents < 0 ? QLatin1Char('-') + t : t;
}

// -4000 gives "-40.00" and 5 gives "0.05": the cents are always padded to two digits.
QString amountText(qint64 cents)
{
    const qint64 a = cents < 0 ? -cents : cents;
    const QString t = QString::number(a / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + t : t;
}

QString cellText(qint64 cents)
{
    return cents == 0 ? QString() : amountText(cents);
}

// Walks the digits from the highest place down to the cents. k is only tested against zero,
// meaning whether anything is written yet. Tracing 100530 cents ("1005" + "30", n = 4): "壹仟",
// nothing for the hundreds zero, "零" because the tens zero is followed by 5, "伍元", "叁角", then the
// zero cents stop the loop, giving "壹仟零伍元叁角".
QString capitals(qint64 cents)
{
    if (cents == 0)
        return QStringLiteral("零元整");
    const qint64 a = cents < 0 ? -cents : cents;
    static const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    // Units of the integer digits from the units place up.
    static const QStringList kUnits = {"元", "拾", "佰", "仟", "万", "拾", "佰", "仟", "亿", "拾", "佰", "仟", "万"};
    const QString whole = QString::number(a / 100);
    const QString frac = QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    // The digits from the highest down to the cents; index i of the integer part is its place.
    const QString all = whole + frac;
    const int n = whole.size();
    QString out;
    int k = 0;
    const auto digitAt = [&](int p) { return all[p].unicode() - u'0'; };
    // Leading zeros occur only when the integer part is "0": 30 cents starts at the tenths and
    // gives "叁角".
    int start = 0;
    while (start < all.size() && digitAt(start) == 0)
        ++start;
    for (int p = start; p < all.size(); ++p) {
        const int d = digitAt(p);
        const int next = p + 1 < all.size() ? digitAt(p + 1) : 0;
        // At the tenths, with both fraction digits zero: 100 cents gives "壹元" and then "整".
        if (p == n && d == 0 && next == 0) {
            out += QStringLiteral("整");
            break;
        }
        if (p < n) {
            const int place = n - 1 - p;
            // Ten million yuan reaches place 4 with a zero. The higher digit of its group is 1, so
            // "万" and "零" are written, then "元" at place 0. "壹仟万零元整" ends as "壹仟万元整" after the
            // replacements below.
            if ((place == 4 || place == 8 || place == 12) && d == 0) {
                // The 万 of a group whose four digits are all zero is not written.
                bool groupHeld = place != 4;
                for (int q = std::max(0, p - 3); q < p && !groupHeld; ++q)
                    groupHeld = digitAt(q) != 0;
                if (groupHeld)
                    out += kUnits[place];
                out += QStringLiteral("零");
                k += 2;
                continue;
            }
            // With a zero units digit the 元 still has to be written once something precedes it.
            if (place == 0 && d == 0 && k != 0) {
                out += QStringLiteral("元");
                k += 2;
                continue;
            }
            if (d != 0) {
                out += kDigits[d] + kUnits[place];
                k += 4;
            } else if (next != 0 && k != 0) {
                out += QStringLiteral("零");
                k += 2;
            }
            continue;
        }
        const bool tenths = p == n;
        if (!tenths && d == 0)
            break;
        if (d != 0) {
            out += kDigits[d] + (tenths ? QStringLiteral("角") : QStringLiteral("分"));
            k += 4;
        } else if (next != 0 && k != 0) {
            out += QStringLiteral("零");
            k += 2;
        }
    }
    // Without 角 or 分 the amount is whole; "整" is added unless the loop already wrote it.
    if (!out.contains(QStringLiteral("整")) && !out.contains(QStringLiteral("角")) && !out.contains(QStringLiteral("分")))
        out += QStringLiteral("整");
    out.replace(QStringLiteral("零零"), QStringLiteral("零"));
    out.replace(QStringLiteral("零元"), QStringLiteral("元"));
    return out.trimmed();
}

// Credit cell with debit 1000, credit 600 and cell 200: 200 + 400 = 600, which raises the credit
// total to 1000. A debit cell is raised by credit minus debit the same way.
std::optional<qint64> balancing(bool creditCell, qint64 debitTotal, qint64 creditTotal, qint64 cellAmount)
{
    if (debitTotal == creditTotal)
        return std::nullopt;
    return creditCell ? cellAmount + (debitTotal - creditTotal) : cellAmount + (creditTotal - debitTotal);
}

// "2.5" × "3.333" is 25 × 3333 = 83325 at scale 4. Dividing by 100 leaves 833 rest 25, which
// rounds down to 833 cents. "1.5" × "0.01" is 15 at scale 3: quotient 1 rest 5, a half with an odd
// quotient, so it gives 2. An empty quantity or price gives nothing.
std::optional<qint64> builderAmount(const QString& quantity, const QString& price)
{
    const auto q = decimal(quantity);
    const auto p = decimal(price);
    if (!q || !p || q->second + p->second > 30)
        return std::nullopt;
    __int128 v = q->first * p->first;
    int scale = q->second + p->second;
    // Scales below two are raised to cents: "3" × "4" gives 12, then 1200.
    for (; scale < 2; ++scale)
        v *= 10;
    if (scale > 2) {
        __int128 div = 1;
        for (int i = 2; i < scale; ++i)
            div *= 10;
        const bool negative = v < 0;
        __int128 a = negative ? -v : v;
        __int128 quotient = a / div, rest = a % div;
        if (rest * 2 > div || (rest * 2 == div && quotient % 2 == 1))
            ++quotient;
        v = negative ? -quotient : quotient;
    }
    if (v > kMaxCents || v < -kMaxCents)
        return std::nullopt;
    return qint64(v);
}

// Each operator's tables carry the staff number in their name, checked as an identifier before any
// SQL uses it.
QString workTable() { return db::checkIdentifier(QStringLiteral("pingzhenlrku_") + current_gonghao); }
QString insertTable() { return db::checkIdentifier(QStringLiteral("pingzhenInsertku_") + current_gonghao); }

// writeWork with no lines leaves one page of empty lines, with a null number and 0 attachments.
void startWork() { writeWork({}); }

int pageCount() { return db::scalar(QStringLiteral("select count(*) from %1").arg(workTable())).toInt(); }

// A page number without a row gives five empty lines.
Page page(int pagehao)
{
    const db::ResultSet r = db::select(QStringLiteral("select * from %1 where pagehao=?").arg(workTable()), {pagehao});
    return r.isEmpty() ? Page{} : pageOf(r, 0);
}

// Updates the page row in place. When the update changes nothing, the pagehao bound last is moved
// to the front and the row is inserted instead, without number, attachment count or totals.
void storePage(int pagehao, const Page& lines)
{
    const QString work = workTable();
    QStringList sets;
    for (const QString& c : pageColumns())
        sets << c + QStringLiteral("=?");
    db::Params p = pageValues(lines);
    p << pagehao;
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (db::exec(QStringLiteral("update %1 set %2 where pagehao=?").arg(work, sets.join(QLatin1Char(','))), p) == 0) {
        p.removeLast();
        p.prepend(pagehao);
        db::exec(QStringLiteral("insert into %1 (pagehao,%2) values (?,%3)")
                     .arg(work, pageColumns().join(QLatin1Char(',')), placeholders(pageColumns().size())),
                 p);
    }
    t.commit();
}

std::vector<Line> workLines()
{
    // Rows come in pagehao order; each contributes all five lines, empty ones included.
    const db::ResultSet r = db::select(QStringLiteral("select * from %1 order by pagehao").arg(workTable()));
    std::vector<Line> lines;
    for (int row = 0; row < r.recordCount(); ++row)
        for (const Line& l : pageOf(r, row))
            lines.push_back(l);
    return lines;
}

// Replaces the whole table inside one transaction. Seven lines give two pages, the second with two
// lines and three empty ones; no lines still give one page. Each row stores its own page's totals
// in yuan, and a number of 0 is stored as null.
void writeWork(const std::vector<Line>& lines, qint64 number, int danjucount)
{
    const QString work = workTable();
    db::Transaction t(db::Transaction::Mode::Immediate);
    ensureWork(work, "pingzhenlrku");
    db::exec(QStringLiteral("delete from %1").arg(work));
    const QString insert = QStringLiteral("insert into %1 (pagehao,pingzhenhao,danjucount,%2,jiefangtotal,daifangtotal) "
                                          "values (?,?,?,%3,?,?)")
                               .arg(work, pageColumns().join(QLatin1Char(',')), placeholders(pageColumns().size()));
    const int pages = std::max<int>(1, (int(lines.size()) + kLinesPerPage - 1) / kLinesPerPage);
    for (int p = 0; p < pages; ++p) {
        Page page;
        qint64 debit = 0, credit = 0;
        for (int n = 0; n < kLinesPerPage && p * kLinesPerPage + n < int(lines.size()); ++n) {
            page[n] = lines[p * kLinesPerPage + n];
            debit += page[n].jiefang;
            credit += page[n].daifang;
        }
        db::Params v{p + 1, number == 0 ? QVariant() : QVariant(number), danjucount};
        v << pageValues(page) << debit / 100.0 << credit / 100.0;
        db::exec(insert, v);
    }
    t.commit();
}

Totals workTotals()
{
    QStringList debit, credit;
    for (int n = 1; n <= kLinesPerPage; ++n) {
        // Each cell is rounded back to cents in SQL, with null as 0, so the sums match the integer
        // cents of the pages.
        debit << QStringLiteral("coalesce(cast(round(jiefang%1*100) as integer),0)").arg(n);
        credit << QStringLiteral("coalesce(cast(round(daifang%1*100) as integer),0)").arg(n);
    }
    const db::ResultSet r = db::select(QStringLiteral("select coalesce(sum(%1),0), coalesce(sum(%2),0) from %3")
                                           .arg(debit.join('+'), credit.join('+'), workTable()));
    return {r.value(0, 0).toLongLong(), r.value(0, 1).toLongLong()};
}

// The current lines go into the insertion table as orderId 10, 20, …. Page 2, row 3 gives (5 + 3)
// × 10 - 1 = 79 for the empty line, which sorts just before the line numbered 80.
void insertEmptyLine(int pagehao, int row, const QString& pzdate, qint64 number)
{
    const QString table = insertTable();
    const std::vector<Line> lines = workLines();
    db::Transaction t(db::Transaction::Mode::Immediate);
    ensureWork(table, "pingzhenInsertku");
    db::exec(QStringLiteral("delete from %1").arg(table));
    const QString insert =
        QStringLiteral("insert into %1 (pzdate,pingzhenbianhao,orderId,%2) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .arg(table, kLineColumns);
    int m = 0;
    for (const Line& l : lines) {
        m += 10;
        db::exec(insert, {pzdate, number, m, l.zhaiyao.trimmed(), l.kemu.trimmed(), l.kemudm.trimmed(),
                          l.yhdjhao.trimmed(), l.goods_bianma.trimmed(), l.guige.trimmed(), l.jgstate.trimmed(),
                          l.danjia, l.shuliang, l.jiefang / 100.0, l.daifang / 100.0});
    }
    db::exec(insert, {pzdate, number, ((pagehao - 1) * kLinesPerPage + row) * 10 - 1, QString(), QString(), QString(),
                      QString(), QString(), QString(), QString(), 0, 0, 0, 0});
    const db::ResultSet r =
        db::select(QStringLiteral("select %1 from %2 order by orderId").arg(kLineColumns, table));
    std::vector<Line> rebuilt;
    for (const auto& row : r.rows())
        rebuilt.push_back(lineOf(row, 0));
    // Trailing empty lines beyond the last page's worth are not kept.
    while (rebuilt.size() > 1 && rebuilt.size() % kLinesPerPage == 1 && rebuilt.back().isEmpty() &&
           rebuilt.back().danjia == 0 && rebuilt.back().shuliang == 0)
        rebuilt.pop_back();
    writeWork(rebuilt);
    t.commit();
}

// The highest number stored for that month and word, 0 when there is none; nextNumber adds 1, so
// the first voucher of a month and word gets 1.
qint64 lastNumber(const QString& month, const QString& word)
{
    return db::scalar(QStringLiteral("select coalesce(max(pingzhenbianhao),0) from %1 "
                                     "where substr(pzdate,1,7)=? and pingzhenzihao=?")
                          .arg(tab_pingzhenku),
                      {month, word.trimmed()})
        .toLongLong();
}

qint64 nextNumber(const QString& month, const QString& word) { return lastNumber(month, word) + 1; }

std::optional<Header> load(const Key& key) { return loadWhere(kKeyCondition, keyParams(key)); }

// Only tests for a row; the work table is not touched.
bool exists(const Key& key)
{
    return !db::select(QStringLiteral("select 1 from %1 where %2 limit 1").arg(tab_pingzhenku, kKeyCondition),
                       keyParams(key))
                .isEmpty();
}

// Matches the exact date rather than the month, then behaves like load.
std::optional<Header> loadByDate(const QString& pzdate, qint64 number, const QString& word)
{
    return loadWhere(QStringLiteral("pzdate=? and pingzhenbianhao=? and pingzhenzihao=?"),
                     {pzdate, number, word.trimmed()});
}

// Only the first matching row is checked. A stored staff number is compared with the operator's; a
// null one falls back to comparing the maker's name. An absent voucher gives no refusal.
QString ownerRefusal(const Key& key, bool deleting)
{
    const db::ResultSet r =
        db::select(QStringLiteral("select zhidanren, zhidan_gonghao from %1 where %2 limit 1").arg(tab_pingzhenku, kKeyCondition),
                   keyParams(key));
    if (r.isEmpty())
        return {};
    const QVariant owner = r.value(0, 1);
    const bool own = owner.isNull() ? r.value(0, 0).toString().trimmed() == current_xingming
                                    : owner.toString() == current_gonghao;
    if (own)
        return {};
    const QString maker = r.value(0, 0).toString().trimmed();
    return deleting ? QStringLiteral("你无权删除制单人:%1所做凭证记录。").arg(maker)
                    : QStringLiteral("你无权编辑制单人:%1所做凭证。").arg(maker);
}

// Checks run in order, and the first failure returns only its refusal text. The number field is
// checked only for emptiness; the number stored comes from the rules below.
SaveResult save(const SaveRequest& rq)
{
    SaveResult result;
    const QString word = rq.word.trimmed();
    if (rq.numberText.trimmed().isEmpty())
        return {QStringLiteral("凭证号不能为空。")};
    if (word.isEmpty())
        return {QStringLiteral("凭证字不能为空。")};
    if (rq.attachments.trimmed().isEmpty())
        return {QStringLiteral("附件不能为空。")};
    bool ok = false;
    const int attachments = rq.attachments.trimmed().toInt(&ok);
    if (!ok || attachments < 0)
        return {QStringLiteral("附件张数必须是整数。")};
    const int day = rq.day.trimmed().toInt(&ok);
    const QDate date(rq.year, rq.month, ok ? day : 0);
    if (!date.isValid())
        return {QStringLiteral("凭证日期无效。")};
    const Totals totals = workTotals();
    if (totals.debit != totals.credit) {
        // Debit 100000 and credit 60000 cents ask for "400" more on the credit side.
        const QString need = totals.debit > totals.credit
                                 ? QStringLiteral("贷方金额需补足:%1。").arg(numberText(totals.debit - totals.credit))
                                 : QStringLiteral("借方金额需补足:%1。").arg(numberText(totals.credit - totals.debit));
        return {QStringLiteral("借贷金额不平衡,") + need};
    }
    const std::vector<Line> lines = workLines();
    QHash<QString, QString> refusals;  // by code
    for (const Line& l : lines) {
        // Lines without account text or amount are skipped. A line with an amount but no account
        // fails accountRefusal, whose empty-code check refuses it.
        if (l.kemu.trimmed().isEmpty() && l.jiefang == 0 && l.daifang == 0)
            continue;  // an empty line, not stored
        if (const QString why = accountRefusal(l, refusals); !why.isEmpty())
            return {why};
    }

    const QString month = date.toString(QStringLiteral("yyyy-MM"));
    // Everything from here to commit runs in one transaction, so the owner check, the deletion and
    // the new number see the same state.
    db::Transaction t(db::Transaction::Mode::Immediate);
    std::optional<Key> replaced;
    if (rq.loaded) {
        if (const QString why = ownerRefusal(*rq.loaded, false); !why.isEmpty())
            return {why};
        // Only a deletion that removed rows keeps the old key. If the loaded voucher is already
        // gone, the save takes the next number like a new voucher.
        if (db::exec(QStringLiteral("delete from %1 where %2").arg(tab_pingzhenku, kKeyCondition),
                     keyParams(*rq.loaded)) > 0)
            replaced = rq.loaded;
    }
    // An unchanged month and word keep the old number; otherwise the next number of the new month
    // and word is drawn after the old lines are deleted.
    const qint64 number = replaced && replaced->month == month && replaced->word == word ? replaced->number
                                                                                          : nextNumber(month, word);
    const QString insert =
        QStringLiteral("insert into %1 (pingzhenzihao,pzdate,pingzhenbianhao,orderId,danjucount,zhidanren,zhidan_gonghao,%2) "
                       "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .arg(tab_pingzhenku, kLineColumns);
    const QString pzdate = date.toString(QStringLiteral("yyyy-MM-dd"));
    int order = 0;
    // Only lines with account text are stored, with orderId 1, 2, … counting just those, so
    // result.lines equals the rows written.
    for (const Line& l : lines) {
        if (l.kemu.trimmed().isEmpty())
            continue;
        ++order;
        db::exec(insert, {word, pzdate, number, order, attachments, current_xingming, current_gonghao.toLongLong(),
                          stored(l.zhaiyao), stored(l.kemu), stored(l.kemudm), stored(l.yhdjhao),
                          stored(l.goods_bianma), stored(l.guige), stored(l.jgstate), l.danjia, l.shuliang,
                          l.jiefang / 100.0, l.daifang / 100.0});
    }
    t.commit();
    result.stored = {month, word, number};
    result.lines = order;
    return result;
}

// The owner check runs inside the transaction before the delete. An absent voucher passes it,
// deletes nothing and still returns empty.
QString remove(const Key& key)
{
    if (key.word.trimmed().isEmpty())
        return QStringLiteral("凭证字不能为空。");
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString why = ownerRefusal(key, true); !why.isEmpty())
        return why;
    db::exec(QStringLiteral("delete from %1 where %2").arg(tab_pingzhenku, kKeyCondition), keyParams(key));
    t.commit();
    return {};
}

}  // namespace ledger::vouchers
