/*
 * Data-driven QtTest cases for the text helpers. They cover LIKE pattern builders run against a
 * real SQL table, name cleaning, and name comparison. QtTest passes each row added in a `_data`
 * slot, one at a time, to the slot of the same name, which reads the columns with QFETCH.
 * likeMatchesLiterally runs the built pattern through an actual query, so the escaping is checked
 * together with the database's own LIKE semantics and escape clause. The cleanName and sameName
 * rows also check that cleaning is idempotent and that comparison is symmetric.
 */
#include <QtTest>

#include "support/testmain.h"

#include "base/text.h"
#include "db/database.h"
#include "support/fixture.h"

using namespace testing;

class TestText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void likeMatchesLiterally_data();
    void likeMatchesLiterally();
    void cleanName_data();
    void cleanName();
    void sameName_data();
    void sameName();
};

void TestText::likeMatchesLiterally_data()
{
    QTest::addColumn<QString>("typed");
    // Each test row's expected names are sorted with QStringList::sort before comparing with the
    // query's "order by name" result.
    QTest::addColumn<QStringList>("found");  // among the names below
    QTest::newRow("underscore") << "_" << QStringList({"A_B"});
    // "九55折" must stay unmatched, which shows the typed % is matched literally rather than as a
    // wildcard.
    QTest::newRow("percent") << "%" << QStringList({"九5%折"});
    QTest::newRow("backslash") << "\\" << QStringList({"C\\D"});
    // A typed backslash-percent pair matches nothing, because no name contains both characters
    // together; the backslash typed by the user is itself escaped, not taken as an escape.
    QTest::newRow("escaped wildcard typed") << "\\%" << QStringList();
    QTest::newRow("quote") << "O'B" << QStringList({"O'Brien"});
    // "CD" and "C\D" are absent because they hold no B; "AxB" appears, so only the typed text is
    // literal while the surrounding pattern still matches anywhere.
    QTest::newRow("plain part") << "B" << QStringList({"A_B", "AxB", "O'Brien"});
    // Lower-case "a_b" finds "A_B" through LIKE's case folding, but not "AxB", so the underscore
    // still counts only as itself.
    QTest::newRow("letter case as SQLite") << "a_b" << QStringList({"A_B"});
}

void TestText::likeMatchesLiterally()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    Fixture fx;
    db::exec("create table names(name text)");
    for (const char* n : {"A_B", "AxB", "九5%折", "九55折", "C\\D", "CD", "O'Brien"})
        db::exec("insert into names values(?)", {QString::fromUtf8(n)});
    // The pattern is bound as a parameter and the escape clause is appended to the SQL. Because of
    // this, a quote such as the one in "O'B" needs no SQL quoting.
    const db::ResultSet r = db::select("select name from names where name like ?" + text::likeEscapeClause() +
                                           " order by name",
                                       {text::likeContains(typed)});
    QStringList names;
    for (const auto& row : r.rows())
        names << row.value(0).toString();
    found.sort();
    QCOMPARE(names, found);
    // The other patterns hold the same escaped text.
    QCOMPARE(text::likeStartsWith(typed), text::likeEscape(typed) + "%");
    QCOMPARE(text::likeEndsWith(typed), "%" + text::likeEscape(typed));
}

void TestText::cleanName_data()
{
    QTest::addColumn<QString>("typed");
    // An empty expected value means the input is refused as a name, not that it is merely
    // shortened.
    QTest::addColumn<QString>("clean");  // empty: refused
    QTest::newRow("trimmed") << "  张三 " << "张三";
    QTest::newRow("ideographic and no-break spaces") << QString::fromUtf8("\u3000张三\u00a0") << "张三";
    QTest::newRow("zero-width space inside") << QString::fromUtf8("系统管理\u200b") << "系统管理";
    QTest::newRow("joiners, marks and BOM") << QString::fromUtf8("\ufeff\u200e王\u200d五\u200f") << "王五";
    // A letter followed by a combining accent must come out as the single precomposed character.
    QTest::newRow("decomposed to composed") << QString::fromUtf8("Cafe\u0301") << QString::fromUtf8("Caf\u00e9");
    // A tab inside the name becomes one ordinary space, while outer blanks are trimmed.
    QTest::newRow("tab inside") << "A\tB" << "A B";
    QTest::newRow("quote kept") << "O'Brien 商行" << "O'Brien 商行";
    QTest::newRow("outside the basic plane") << QString::fromUtf8("\U00020000记") << QString::fromUtf8("\U00020000记");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks only") << QString::fromUtf8(" \u3000 \t") << "";
    QTest::newRow("zero-width only") << QString::fromUtf8("\u200b\u200c\u200d\u2060") << "";
    QTest::newRow("direction marks only") << QString::fromUtf8("\u200e\u200f\u202a\u202c") << "";
    QTest::newRow("Hangul filler") << QString::fromUtf8("\u3164 \u3164") << "";
    QTest::newRow("controls only") << QString::fromUtf8("\x01\x7f") << "";
    // A NUL, like a lone surrogate below, refuses the whole name instead of being dropped from it.
    QTest::newRow("NUL") << QString(QStringLiteral("张") + QChar(0) + QStringLiteral("三")) << "";
    QTest::newRow("lone high surrogate") << QString(QStringLiteral("张") + QChar(0xD800)) << "";
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00) + QStringLiteral("三")) << "";
}

void TestText::cleanName()
{
    QFETCH(QString, typed);
    QFETCH(QString, clean);
    QCOMPARE(text::cleanName(typed), clean);
    // Feeding the cleaned result back in must give the same text, so cleaning twice is harmless.
    QCOMPARE(text::cleanName(text::cleanName(typed)), clean);  // cleaning again changes nothing
}

void TestText::sameName_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("administrator look-alike") << "系统管理" << QString::fromUtf8("系统管理\u200b") << true;
    QTest::newRow("composed and decomposed") << QString::fromUtf8("Caf\u00e9") << QString::fromUtf8("Cafe\u0301") << true;
    QTest::newRow("letter case and blanks") << "O'Brien" << " o'brien " << true;
    // Full-width lower-case letters equal plain upper-case ones, so both width and letter case are
    // folded.
    QTest::newRow("full-width letters") << "BOLT" << QString::fromUtf8("\uff42\uff4f\uff4c\uff54") << true;
    // Half-width katakana with separate voicing marks must equal the full-width composed form.
    QTest::newRow("half-width katakana") << QString::fromUtf8("\u30ac\u30e9\u30b9") << QString::fromUtf8("\uff76\uff9e\uff97\uff7d") << true;
    QTest::newRow("ideographic blank inside") << QString::fromUtf8("扳手\u3000大") << "扳手 大" << true;
    QTest::newRow("different") << "系统管理" << "系统管理员" << false;
    // Both names clean to empty, and two empty names are not treated as the same name.
    QTest::newRow("two invisible names") << QString::fromUtf8("\u200b") << QString::fromUtf8("\u200c") << false;
}

void TestText::sameName()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(text::sameName(a, b), same);
    // The comparison is checked in both orders, so sameName must not depend on argument order.
    QCOMPARE(text::sameName(b, a), same);
}

JXC_TEST_CLASS(TestText)
#include "tst_text.moc"
