/*
 * Draws, parses and registers document numbers laid out as a two-character prefix, the day as
 * 'yyyyMMdd' and a three-digit sequence, thirteen characters in all. draw takes the highest number
 * of the prefix and day from the number register, and from the document table when one is named,
 * then composes the next sequence. add and remove keep the register, and isTaken looks in both
 * tables. The parsers read fixed positions: the day at characters 2 to 9 and the sequence at 10 to
 * 12.
 */
#include "documents/danhao.h"

#include <algorithm>

#include "base/globals.h"
#include "db/database.h"

namespace danhao {

QString dayKey(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString compose(const QString& prefix, const QDate& date, int sequence)
{
    return prefix + dayKey(date) + QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0'));
}

std::optional<QString> next(const QString& prefix, const QDate& date, const QString& highest)
{
    // A highest number ending in 007 gives 7, so the new number ends in 008; with no highest
    // number the day starts at 001.
    const int last = highest.isEmpty() ? 0 : sequenceOf(highest);
    // Once the day's last sequence reaches kMaxPerDay, no number is left and the caller gets
    // nothing.
    if (last >= kMaxPerDay)
        return std::nullopt;
    return compose(prefix, date, last + 1);
}

QString dayKeyOf(const QString& number)
{
    // A number shorter than ten characters has no day key, so dateOf gets an empty key and returns
    // an invalid date.
    return number.size() >= 10 ? number.mid(2, 8) : QString();
}

QDate dateOf(const QString& number)
{
    const QString key = dayKeyOf(number);
    for (QChar c : key)
        if (!c.isDigit())
            return {};
    return QDate::fromString(key, QStringLiteral("yyyyMMdd"));
}

int sequenceOf(const QString& number)
{
    bool ok = false;
    // A missing or non-numeric sequence reads as 0.
    const int n = number.mid(10, 3).toInt(&ok);
    return ok ? n : 0;
}

bool isWellFormed(const QString& text, const QString& prefix)
{
    const QString t = text.trimmed();
    // The prefix is compared without regard to case, and the day must parse as a real date.
    if (t.size() != 13 || t.left(2).toUpper() != prefix.toUpper() || !dateOf(t).isValid())
        return false;
    const QString seq = t.mid(10, 3);
    for (QChar c : seq)
        if (!c.isDigit())
            return false;
    // Sequence 000 is refused, since draw never issues it.
    return seq.toInt() >= 1;
}

QString inLetters(const QString& number, const QString& prefix)
{
    if (prefix.isEmpty() || number.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) != 0)
        return number;
    // The number is returned with the given prefix's letters and the rest as it stands; a number
    // not starting with the prefix comes back unchanged.
    return prefix + number.mid(prefix.size());
}

QString fromSequence(const QString& prefix, const QDate& date, const QString& typed)
{
    QString s = typed.trimmed();
    // A typed sequence of one or two characters is padded to three, so "7" becomes "007" and "42"
    // becomes "042"; longer text is appended as typed.
    if (s.size() == 1)
        s.prepend(QStringLiteral("00"));
    else if (s.size() == 2)
        s.prepend(QLatin1Char('0'));
    return prefix + dayKey(date) + s;
}

QString dayFullMessage()
{
    return QStringLiteral("当日单据已满999张,不能再新增。");
}

QString replacedMessage(const QString& number)
{
    return QStringLiteral("单号已被占用,已改用%1。").arg(number);
}

// Numbers of one prefix and day sort between prefix+day+"000" and prefix+day+"999", so the
// range reads the danhao index.
static QString highestIn(const QString& table, const QString& from, const QString& to)
{
    return db::scalar(QStringLiteral("select max(danhao) from %1 where danhao between ? and ?")
                          .arg(db::checkIdentifier(table)),
                      {from, to})
        .toString();
}

QString draw(const QString& prefix, const QDate& date, const QString& documentTable)
{
    const QString from = prefix + dayKey(date) + QStringLiteral("000");
    const QString to = prefix + dayKey(date) + QStringLiteral("999");
    QString highest = highestIn(tab_danhaoku, from, to);
    // The numbers are compared as text, which orders them by sequence because all of them share
    // one prefix, day and length.
    if (!documentTable.isEmpty())
        highest = std::max(highest, highestIn(documentTable, from, to));
    const auto number = next(prefix, date, highest);
    if (!number)
        throw db::DbError(dayFullMessage());
    return *number;
}

QStringList dayList(const QString& prefix, const QDate& date)
{
    QStringList out;
    const auto rows = db::select(QStringLiteral("select danhao from %1 where danhao between ? and ? order by danhao")
                                     .arg(db::checkIdentifier(tab_danhaoku)),
                                 {prefix + dayKey(date) + QStringLiteral("000"), prefix + dayKey(date) + QStringLiteral("999")});
    for (const auto& r : rows.rows())
        out << r.value(0).toString();
    return out;
}

bool isRegistered(const QString& number)
{
    return db::scalar(QStringLiteral("select count(*) from %1 where danhao=?").arg(db::checkIdentifier(tab_danhaoku)), {number})
               .toInt() > 0;
}

bool isTaken(const QString& number, const QString& documentTable)
{
    if (isRegistered(number))
        return true;
    return !documentTable.isEmpty()
        && db::scalar(QStringLiteral("select count(*) from %1 where danhao=?").arg(db::checkIdentifier(documentTable)), {number})
                   .toInt() > 0;
}

void add(const QString& number)
{
    db::exec(QStringLiteral("insert into %1 (danhao) values (?)").arg(db::checkIdentifier(tab_danhaoku)), {number});
}

void remove(const QString& number)
{
    db::exec(QStringLiteral("delete from %1 where danhao=?").arg(db::checkIdentifier(tab_danhaoku)), {number});
}

}  // namespace danhao
