/*
 * Exercises document numbering, saving, loading, editing and removal for every kind of goods
 * document, along with line cleaning, line refusals, batch-price rules, purchase-price updates and
 * the five-line print layout. Each test slot gets a new Fixture from init and loses it in cleanup,
 * so no database rows or settings carry from one test, or one data row, to the next. The helpers
 * build documents dated kDay with a fixed header, and lines keyed either to receipt columns or to
 * a kind's own quantity and price columns. Data-driven slots mostly take a kind prefix and resolve
 * it through kindOf, so one body checks all seven kinds.
 */
#include <QtTest>

#include "support/testmain.h"
#include <sqlite3.h>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "documents/danhao.h"
#include "documents/documents.h"
#include "documents/linerules.h"
#include "inventory/kcdbgl_new.h"
#include "support/fixture.h"

using namespace testing;

namespace {

// Every expected number below, such as CD20260302001, carries this day as yyyyMMdd after the
// prefix; changing it means changing those strings too.
const QDate kDay(2026, 3, 2);

// Builds a line in receipt columns: price goes to shjinjia and quantity to shquantity. An empty
// code falls back to A0010001, so lines built without a code all name the same goods code.
QVariantMap line(const QString& name, double price, double quantity, const QString& code = QString())
{
    return {{"goods_name", name}, {"goods_bianma", code.isEmpty() ? QStringLiteral("A0010001") : code},
            {"shjinjia", price},  {"shquantity", quantity}, {"jldanwei", QStringLiteral("个")}};
}

// The supplier name holds an apostrophe, so every save through this helper also passes quoting.
// danhao is left unset, so save draws a number. The creator defaults to current_xingming, which
// saveStoresNamedLinesWithHeader reads back through creatorOf.
documents::Document receiptOf(const QVector<QVariantMap>& lines, const QString& creator = current_xingming)
{
    documents::Document d;
    d.date = kDay;
    d.header = {{"gys_name", QStringLiteral("O'Brien 商行")}, {"gys_bianma", 2010001}, {"ck_name", QStringLiteral("一号库")},
                {"ck_bianma", QStringLiteral("01")}, {"caigouyuan", QStringLiteral("张三")}, {"caozuoyuan", creator},
                {"zhaiyao", QStringLiteral("备注")}};
    d.lines = lines;
    return d;
}

// Wraps db::scalar and converts the single result to an integer for QCOMPARE against literal
// counts.
qint64 count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toLongLong(); }

// Every kind that stores goods lines, by its prefix.
const documents::DocKind& kindOf(const QString& prefix)
{
    // Searches the seven kinds by their prefix field; the data rows use only the prefixes CD, RR,
    // RT, XS, XT, XD and DB.
    for (const documents::DocKind* k : {&documents::order(), &documents::receipt(), &documents::returns(), &documents::invoice(),
                                        &documents::salesReturn(), &documents::salesOrder(), &inventory::transfer()})
        if (k->prefix == prefix)
            return *k;
    // qFatal aborts the whole run, so an unknown prefix in a data row stops every test rather than
    // failing one.
    qFatal("no kind %s", qPrintable(prefix));
}

// A line of the kind: name, goods code, quantity as typed; the price 2.
QVariantMap lineOf(const documents::DocKind& kind, const QVariantList& typed)
{
    // typed.value(i) gives an invalid QVariant when the list is shorter, so missing entries become
    // null fields. The quantity goes under kind.quantityColumn and a fixed price of 2.0 under
    // kind.priceColumn, so the same typed data fits kinds whose column names differ.
    return {{"goods_name", typed.value(0)}, {"goods_bianma", typed.value(1)}, {kind.quantityColumn, typed.value(2)},
            {kind.priceColumn, 2.0}};
}

// Sums the row counts of every table the kind stores lines in, so a kind that spreads its lines
// over more than one table is counted in full.
qint64 storedRows(const documents::DocKind& kind)
{
    qint64 n = 0;
    // Each table name is concatenated into the SQL, so it must be a plain table name from
    // tableNames().
    for (const QString& table : kind.tableNames())
        n += count("select count(*) from " + table);
    return n;
}

}  // namespace

// QtTest runs each private slot as a test, calling init before it and cleanup after it; for a slot
// with a _data function it does this once per data row.
class TestDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
private Q_SLOTS:
    // A new Fixture per test, and per data row, gives each case an empty database in which the
    // numbering starts again at 001.
    void init() { fx = std::make_unique<Fixture>(); }
    // Resetting destroys the fixture before the next init builds another, so two fixtures never
    // exist at once.
    void cleanup() { fx.reset(); }

    void nextNumber_data();
    void nextNumber();
    void wellFormed_data();
    void wellFormed();
    void fromSequence_data();
    void fromSequence();
    void drawTakesHighestOfRegisterAndDocuments();
    void thousandthNumberRefused();
    void saveStoresNamedLinesWithHeader();
    void saveWithNoNamedLineWritesNothing();
    void resaveUnderNewDateMovesRegister();
    void takenNumberIsDrawnAgain();
    void returnStoredNegatedLoadedPositive();
    void failedEditLeavesDocumentIntact();
    void removeDeletesRowsAndRegister();
    void purchasePriceFromTheLastLineOfEachGoods();
    void remarkCut_data();
    void remarkCut();
    void printTableBlocksOfFive();
    void purchasePriceOnResave();
    void lineNamesCleaned_data();
    void lineNamesCleaned();
    void amountsBeyondLimit();
    void workLinesRoundTrip();
    void unchangedResaveKeepsLineOrder_data();
    void unchangedResaveKeepsLineOrder();
    void linesRefused_data();
    void linesRefused();
    void batchKeepsOnePrice_data();
    void batchKeepsOnePrice();
    void batchOfTwoPricesTakesItsEarliest_data();
    void batchOfTwoPricesTakesItsEarliest();
    void noRowStoredNoNumber_data();
    void noRowStoredNoNumber();
    void longDocumentSavedAgainAndRefusedMidway_data();
    void longDocumentSavedAgainAndRefusedMidway();
    void newDocumentLeavesTheTemporaryDatabaseAlone_data();
    void newDocumentLeavesTheTemporaryDatabaseAlone();
    void loadedLinesKeepTheirAmounts_data();
    void loadedLinesKeepTheirAmounts();
};

void TestDocuments::nextNumber_data()
{
    QTest::addColumn<QString>("highest");
    QTest::addColumn<QString>("expected");
    // With no number yet for the day the sequence starts at 001; the following rows show the last
    // three digits carried over 099 into 100 and up to 999.
    QTest::newRow("first of the day") << "" << "CD20260302001";
    QTest::newRow("after 041") << "CD20260302041" << "CD20260302042";
    QTest::newRow("after 099") << "CD20260302099" << "CD20260302100";
    QTest::newRow("after 998") << "CD20260302998" << "CD20260302999";
    // 999 is the last sequence of a day, so next returns no value, and the test's value_or turns
    // that into the empty string expected here.
    QTest::newRow("day full") << "CD20260302999" << "";
}

void TestDocuments::nextNumber()
{
    QFETCH(QString, highest);
    QFETCH(QString, expected);
    // next returns an optional; value_or(QString()) maps "no number" onto the empty expected
    // string of the "day full" row.
    QCOMPARE(danhao::next("CD", kDay, highest).value_or(QString()), expected);
}

void TestDocuments::wellFormed_data()
{
    // A well-formed number here is the prefix, a real calendar date as yyyyMMdd and a three-digit
    // sequence from 001, 13 characters in all.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("good") << "RT20500216012" << true;
    // Surrounding blanks and a lower-case prefix are still accepted, so the check trims and
    // compares the prefix without regard to case.
    QTest::newRow("lower-case prefix, blanks") << " rt20500216012 " << true;
    QTest::newRow("other kind") << "RR20500216012" << false;
    QTest::newRow("month 13") << "RT20501316012" << false;
    // 2050-02-30 has the right shape, but no such date exists, so the date must parse as a real
    // day and not merely be eight digits.
    QTest::newRow("30 February") << "RT20500230012" << false;
    QTest::newRow("too short") << "RT2050021601" << false;
    QTest::newRow("sequence not digits") << "RT205002160x2" << false;
    // Sequence 000 is refused, since numbering starts at 001.
    QTest::newRow("sequence 000") << "RT20500216000" << false;
}

void TestDocuments::wellFormed()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QCOMPARE(danhao::isWellFormed(text, "RT"), ok);
}

void TestDocuments::fromSequence_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");
    // The typed sequence is left-padded to three digits and placed after the prefix and kDay, so
    // "7" gives RR20260302007.
    QTest::newRow("one") << "7" << "RR20260302007";
    QTest::newRow("two") << "42" << "RR20260302042";
    QTest::newRow("three") << "123" << "RR20260302123";
}

void TestDocuments::fromSequence()
{
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QCOMPARE(danhao::fromSequence("RR", kDay, typed), number);
}

void TestDocuments::drawTakesHighestOfRegisterAndDocuments()
{
    // The register (danhaoku) gets three entries, but only the first has prefix CD and day kDay,
    // so the draw continues from 004 to 005.
    danhao::add("CD20260302004");
    danhao::add("RR20260302009");  // another kind
    danhao::add("CD20260303020");  // another day
    QCOMPARE(danhao::draw("CD", kDay, tab_cgdinghuoku), QString("CD20260302005"));
    // The register emptied (year-end) with an order stored: its number is not given again.
    db::exec("insert into cgdinghuoku (danhao, goods_name) values ('CD20260302011', 'x')");
    db::exec("delete from danhaoku");
    QCOMPARE(danhao::draw("CD", kDay, tab_cgdinghuoku), QString("CD20260302012"));
    // The next day has neither a register entry nor an order, so its sequence starts at 001.
    QCOMPARE(danhao::draw("CD", kDay.addDays(1), tab_cgdinghuoku), QString("CD20260303001"));
}

void TestDocuments::thousandthNumberRefused()
{
    // With RR's 999 for kDay already registered, the save has no number left to draw.
    danhao::add("RR20260302999");
    try {
        documents::save(documents::receipt(), receiptOf({line("扳手", 1, 1)}));
        QFAIL("a thousandth number was given");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), QString("当日单据已满999张,不能再新增。"));
    }
    // After the refusal nothing was stored, and the register still holds only the entry added
    // above.
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 0);
    QCOMPARE(count("select count(*) from danhaoku"), 1);
}

void TestDocuments::saveStoresNamedLinesWithHeader()
{
    // The middle line has only blanks for a name and quantity 0, so it is dropped and two rows are
    // stored.
    auto d = receiptOf({line("扳手", 2.5, 4), line("  ", 1, 0), line("螺母", 0.1, 3)});
    const QString number = documents::save(documents::receipt(), d);
    QCOMPARE(number, QString("RR20260302001"));
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);
    const auto rows = db::select("select * from shouhuoku_ycl where danhao=? order by id", {number});
    QCOMPARE(rows.recordCount(), 2);
    QCOMPARE(rows.value(0, "goods_name").toString(), QString("扳手"));
    // shjine is shjinjia times shquantity: 2.5 × 4 = 10 here and 0.1 × 3 = 0.3 on the next row,
    // compared exactly as a double.
    QCOMPARE(rows.value(0, "shjine").toDouble(), 10.0);
    QCOMPARE(rows.value(1, "shjine").toDouble(), 0.3);
    // Header fields are copied onto every stored line, so the second row carries the supplier,
    // warehouse code, numeric supplier code and an ISO date string.
    QCOMPARE(rows.value(1, "gys_name").toString(), QString("O'Brien 商行"));
    QCOMPARE(rows.value(1, "ck_bianma").toString(), QString("01"));
    QCOMPARE(rows.value(1, "gys_bianma").toLongLong(), 2010001);
    QCOMPARE(rows.value(1, "shdate").toString(), QString("2026-03-02"));
    QCOMPARE(documents::creatorOf(documents::receipt(), number), current_xingming);

    // load rebuilds storedDanhao, date, lines and header from the stored rows, giving the two
    // named lines back.
    const auto loaded = documents::load(documents::receipt(), number);
    QCOMPARE(loaded.storedDanhao, number);
    QCOMPARE(loaded.date, kDay);
    QCOMPARE(loaded.lines.size(), 2);
    QCOMPARE(loaded.header.value("caigouyuan").toString(), QString("张三"));
}

void TestDocuments::saveWithNoNamedLineWritesNothing()
{
    // A document whose only line has no name stores nothing and returns an empty number.
    QVERIFY(documents::save(documents::receipt(), receiptOf({line("", 1, 0)})).isEmpty());
    // An edit whose lines were all removed keeps the stored document.
    const QString number = documents::save(documents::receipt(), receiptOf({line("扳手", 1, 1)}));
    // The loaded document keeps its stored number, so the following save is an edit; with every
    // line nameless that edit returns empty and leaves one row and one register entry.
    auto d = documents::load(documents::receipt(), number);
    d.lines = {line("", 1, 0)};
    QVERIFY(documents::save(documents::receipt(), d).isEmpty());
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 1);
    QCOMPARE(count("select count(*) from danhaoku"), 1);
    // A load that finds nothing carries no stored number.
    QVERIFY(!documents::load(documents::receipt(), "RR20260302099").isStored());
}

// The order is saved on kDay as CD20260302001, then loaded and moved three days later.
void TestDocuments::resaveUnderNewDateMovesRegister()
{
    const QString first = documents::save(documents::order(), receiptOf({line("扳手", 1, 2)}));
    QCOMPARE(first, QString("CD20260302001"));
    auto d = documents::load(documents::order(), first);
    d.date = kDay.addDays(3);
    const QString moved = documents::save(documents::order(), d);
    // The new date draws a number of that day, CD20260305001, and the old number's register entry
    // is replaced rather than kept beside it (one entry in all).
    QCOMPARE(moved, QString("CD20260305001"));
    QCOMPARE(count("select count(*) from danhaoku"), 1);
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {moved}), 1);
    // Exactly one order row remains, so the move rewrote the document instead of copying it, and
    // its xddate holds the new day.
    QCOMPARE(count("select count(*) from cgdinghuoku"), 1);
    QCOMPARE(db::scalar("select xddate from cgdinghuoku").toString(), QString("2026-03-05"));
}

void TestDocuments::takenNumberIsDrawnAgain()
{
    auto d = receiptOf({line("扳手", 1, 1)});
    // A preset number that is still free and of the document's day is used as given.
    d.danhao = "RR20260302001";
    QCOMPARE(documents::save(documents::receipt(), d), QString("RR20260302001"));
    // A second new document that drew the same number before the first was saved.
    QCOMPARE(documents::save(documents::receipt(), d), QString("RR20260302002"));
    // A number of another day than the document's is not used.
    d.danhao = "RR20260301005";
    // The preset number is of 2026-03-01 while the document is dated kDay, so it is ignored and
    // 003 is drawn.
    QCOMPARE(documents::save(documents::receipt(), d), QString("RR20260302003"));
}

void TestDocuments::returnStoredNegatedLoadedPositive()
{
    // A return saves through the same lines as a receipt but under prefix RT.
    const QString number = documents::save(documents::returns(), receiptOf({line("扳手", 10, 3)}));
    QVERIFY(number.startsWith("RT20260302"));
    const auto r = db::select("select shquantity, shjine from shouhuoku_ycl where danhao=?", {number});
    // Return quantities and amounts are stored negated: quantity 3 at price 10 becomes -3 and -30.
    QCOMPARE(r.value(0, 0).toDouble(), -3.0);
    QCOMPARE(r.value(0, 1).toDouble(), -30.0);
    const auto d = documents::load(documents::returns(), number);
    // load flips the signs back, so an entry screen sees 3 and 30.
    QCOMPARE(d.lines.value(0).value("shquantity").toDouble(), 3.0);
    QCOMPARE(d.lines.value(0).value("shjine").toDouble(), 30.0);
}

void TestDocuments::failedEditLeavesDocumentIntact()
{
    const QString number = documents::save(documents::receipt(), receiptOf({line("扳手", 1, 1), line("螺母", 2, 2)}));
    auto d = documents::load(documents::receipt(), number);
    // The trigger makes every insert into the lines table abort, so re-saving the loaded document
    // must fail once it writes a line.
    db::exec("create trigger refuse before insert on shouhuoku_ycl begin select raise(abort, 'refused'); end");
    QVERIFY_THROWS_EXCEPTION(db::DbError, documents::save(documents::receipt(), d));
    // The test requires the re-save to be all-or-nothing: after the throw both original lines and
    // the register entry are still there.
    QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=?", {number}), 2);
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);
}

void TestDocuments::removeDeletesRowsAndRegister()
{
    const QString keep = documents::save(documents::receipt(), receiptOf({line("扳手", 1, 1)}));
    const QString gone = documents::save(documents::receipt(), receiptOf({line("螺母", 1, 1)}));
    // Removing one document deletes its lines and its register entry and leaves the other document
    // whole.
    documents::remove(documents::receipt(), gone);
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 1);
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {keep}), 1);
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {gone}), 0);
}

void TestDocuments::purchasePriceFromTheLastLineOfEachGoods()
{
    // Three goods all start with chuchang_price 1, so any other value afterwards came from a save.
    db::exec("insert into goodsku (goods_bianma, goods_name, chuchang_price) values ('A1', 'x', 1), ('A2', 'y', 1), ('A3', 'z', 1)");
    // A1 appears twice, at 5 and then at 7; the later line wins, giving 7. A2 takes 6 from its
    // only line.
    documents::save(documents::receipt(), receiptOf({line("x", 5, 1, "A1"), line("y", 6, 1, "A2"), line("x", 7, 1, "A1")}));
    // A return at 9 does not set a purchase price, so A3 stays at 1.
    documents::save(documents::returns(), receiptOf({line("z", 9, 1, "A3")}));
    // Ordered by goods code the three prices read 7.0/6.0/1.0.
    QCOMPARE(db::scalar("select group_concat(chuchang_price, '/') from (select chuchang_price from goodsku order by goods_bianma)")
                 .toString(),
             QString("7.0/6.0/1.0"));
}

void TestDocuments::remarkCut_data()
{
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<int>("length");
    // A receipt remark of 250 characters is cut to 200.
    QTest::newRow("receipt 250 characters") << false << QString(250, QChar(u'货')) << 200;
    // The short remark is trimmed of its blanks before any cut, leaving 2 characters.
    QTest::newRow("receipt short") << false << QString("  备注  ") << 2;
    // For returns, 250 Chinese characters are cut to 100 characters.
    QTest::newRow("return 250 Chinese = 100 characters") << true << QString(250, QChar(u'货')) << 100;
    // A leading ASCII 'a' before the Chinese text still yields 100 whole characters, so the cut
    // never splits a character.
    QTest::newRow("return odd byte limit keeps whole characters") << true << QString("a") + QString(250, QChar(u'货')) << 100;
}

void TestDocuments::remarkCut()
{
    QFETCH(bool, isReturn);
    QFETCH(QString, remark);
    QFETCH(int, length);
    QCOMPARE(documents::cutRemark(isReturn ? documents::returns() : documents::receipt(), remark).size(), length);
}

void TestDocuments::printTableBlocksOfFive()
{
    QVector<QVariantMap> lines;
    for (int i = 1; i <= 6; ++i)
        lines << line(QStringLiteral("货%1").arg(i), 1, i == 3 ? 0 : i);
    const QString number = documents::save(documents::returns(), receiptOf(lines));
    const auto stored = db::select("select * from shouhuoku_ycl where danhao=? order by id", {number});
    // The returned table holds one print row per block of five lines, with each line's fields
    // suffixed 1 to 5 within its block and the header repeated on every row.
    const QString table = documents::scshdanjuTable("tuihuodanku", stored, true);
    const auto rows = db::select("select * from " + table + " order by ID");
    QCOMPARE(rows.recordCount(), 2);
    QCOMPARE(rows.value(0, "danhao1").toString(), number);
    QCOMPARE(rows.value(0, "goods_name5").toString(), QString("货5"));
    // The return stored negated quantities, yet the print row shows 2.0, and its shjine is the
    // block total 1 + 2 + 0 + 4 + 5 = 12.
    QCOMPARE(rows.value(0, "shquantity2").toDouble(), 2.0);
    QCOMPARE(rows.value(0, "shjine").toDouble(), 1.0 + 2 + 0 + 4 + 5);
    QCOMPARE(rows.value(0, "gys_name").toString(), QString("O'Brien 商行"));
    QCOMPARE(rows.value(1, "goods_name1").toString(), QString("货6"));
    QVERIFY(rows.value(1, "goods_name2").isNull());
    QCOMPARE(rows.value(1, "shjine").toDouble(), 6.0);
}

// A re-save writes a price only from a line that is new or whose price changed, and never from a
// document older than the goods' latest receipt.
void TestDocuments::purchasePriceOnResave()
{
    db::exec("insert into goodsku (goods_bianma, goods_name, chuchang_price) values ('A1', 'x', 1)");
    // Reads A1's current chuchang_price, checked after each step below.
    const auto price = [] { return db::scalar("select chuchang_price from goodsku where goods_bianma='A1'").toDouble(); };
    auto old = receiptOf({line("x", 10, 1, "A1")});
    // The first receipt is dated a year before kDay, so the second receipt below is the goods'
    // latest.
    old.date = QDate(2025, 3, 2);
    const QString oldNumber = documents::save(documents::receipt(), old);
    QCOMPARE(price(), 10.0);
    const QString newNumber = documents::save(documents::receipt(), receiptOf({line("x", 12, 1, "A1")}));
    QCOMPARE(price(), 12.0);

    auto again = documents::load(documents::receipt(), oldNumber);
    again.header["zhaiyao"] = QStringLiteral("只改了备注");
    // Re-saving the old receipt with only its remark changed writes no price: it stays 12.
    documents::save(documents::receipt(), again);
    QCOMPARE(price(), 12.0);
    again = documents::load(documents::receipt(), oldNumber);
    again.lines[0]["shjinjia"] = 11.0;  // changed, but an older document
    // The old receipt's line now has a changed price of 11, but the document is older than the
    // latest receipt, so the price stays 12.
    documents::save(documents::receipt(), again);
    QCOMPARE(price(), 12.0);

    // The price is changed outside any document, to check that an unchanged re-save of even the
    // latest receipt leaves it alone.
    db::exec("update goodsku set chuchang_price=13 where goods_bianma='A1'");  // set on the goods card
    auto latest = documents::load(documents::receipt(), newNumber);
    latest.header["zhaiyao"] = QStringLiteral("只改了备注");
    documents::save(documents::receipt(), latest);
    // The latest receipt re-saved with only its remark changed keeps 13, not its own 12.
    QCOMPARE(price(), 13.0);
    latest = documents::load(documents::receipt(), newNumber);
    latest.lines[0]["shjinjia"] = 14.0;
    documents::save(documents::receipt(), latest);
    // A changed price on the latest receipt is written: 14.
    QCOMPARE(price(), 14.0);
}

void TestDocuments::lineNamesCleaned_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("stored");  // "" = the line is no line
    // Surrounding blanks and a zero-width space inside the name are removed, leaving 扳手.
    QTest::newRow("blanks and a zero-width space") << QString::fromUtf8(" 扳\u200B手 ") << 1.0 << "扳手";
    // A name of invisible characters alone, with quantity 0, counts as no line and is dropped.
    QTest::newRow("invisible only, no quantity") << QString::fromUtf8("\u200B\u2060") << 0.0 << "";
    QTest::newRow("NUL inside, no quantity") << QString::fromUtf16(u"扳\0手", 3) << 0.0 << "";
    // A decomposed e plus combining acute is stored in its composed form.
    QTest::newRow("decomposed") << QString::fromUtf8("Cafe\u0301") << 1.0 << QString::fromUtf8("Caf\u00e9");
    // A 40,000-character name is cut to text::kNameMaxLength characters.
    QTest::newRow("40,000 characters cut") << QString(40000, QChar(u'长')) << 1.0 << QString(text::kNameMaxLength, QChar(u'长'));
    // The a's fill all but one place, and the first emoji is kept whole while the second is
    // dropped, so the limit does not count the emoji as two UTF-16 units.
    QTest::newRow("cut between characters, never inside one")
        << QString(text::kNameMaxLength - 1, QChar(u'a')) + QString::fromUtf8("\U0001F600\U0001F600") << 1.0
        << QString(text::kNameMaxLength - 1, QChar(u'a')) + QString::fromUtf8("\U0001F600");
}

void TestDocuments::lineNamesCleaned()
{
    QFETCH(QString, typed);
    QFETCH(double, quantity);
    QFETCH(QString, stored);
    // The second line, 螺母, keeps the document saved even when the typed line is dropped, so the
    // query then returns just 螺母.
    const QString number = documents::save(documents::receipt(), receiptOf({line(typed, 1, quantity), line("螺母", 1, 1)}));
    QCOMPARE(db::scalar("select group_concat(goods_name, '|') from shouhuoku_ycl where danhao=?", {number}).toString(),
             stored.isEmpty() ? QStringLiteral("螺母") : stored + QStringLiteral("|螺母"));
}

// 13 integer digits are the most an amount has: a save beyond refuses, nothing stored; a SQL sum
// beyond 64-bit units refuses in Chinese, never wraps.
void TestDocuments::amountsBeyondLimit()
{
    try {
        // 1e10 × 1e10 gives an amount of 1e20, far past 13 integer digits, so the save throws
        // limitMessage before anything is stored.
        documents::save(documents::receipt(), receiptOf({line("扳手", 1e10, 1e10)}));
        QFAIL("saved");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), money::limitMessage());
    }
    QCOMPARE(count("select count(*) from shouhuoku_ycl"), 0);
    // No number was registered for the refused save.
    QCOMPARE(count("select count(*) from danhaoku"), 0);
    try {
        // The largest 64-bit integer plus 1 cannot be summed as an integer; the db layer must
        // report this as an error whose message starts with the Chinese text below.
        db::scalar("select sum(x) from (select 9223372036854775807 as x union all select 1)");
        QFAIL("summed");
    } catch (const db::DbError& e) {
        QVERIFY(e.message().startsWith(QStringLiteral("合计超出范围。")));
    }
}

// A document read into a work table and stored from it again is the same document.
void TestDocuments::workLinesRoundTrip()
{
    // The round trip runs once for receipts and once for returns, so it holds both for plain and
    // for negated storage.
    for (const documents::DocKind* kind : {&documents::receipt(), &documents::returns()}) {
        const QString number = documents::save(*kind, receiptOf({line("扳手", 2.5, 3), line("螺母", 1, 2)}));
        const QString work = documents::operatorTable(kind->workTemplate);
        // Dropping and recreating from the template gives an empty work table even though the
        // previous kind's loop pass may have used the same name.
        db::dropTable(work);
        db::copyTableDefinition(kind->workTemplate, work);
        documents::copyLines(*kind, number, work, kDay);
        // The work table holds positive values for returns too: 3 × 2.5 = 7.5 and 2 × 1 = 2.
        QCOMPARE(db::scalar("select group_concat(goods_name||':'||shquantity||':'||shjine, '|') from " + work).toString(),
                 QStringLiteral("扳手:3.0:7.5|螺母:2.0:2.0"));
        const QString before = db::scalar("select group_concat(goods_name||shquantity||shjine||gys_name, '|') from shouhuoku_ycl "
                                          "where danhao=?", {number}).toString();
        // loadHeader supplies the stored number and header, so saveLines re-saves under the same
        // number.
        documents::Document d = documents::loadHeader(*kind, number);
        QCOMPARE(documents::saveLines(*kind, d, work), number);
        // After the re-save the stored quantities, amounts and supplier per line equal those
        // captured before.
        QCOMPARE(db::scalar("select group_concat(goods_name||shquantity||shjine||gys_name, '|') from shouhuoku_ycl "
                            "where danhao=?", {number}).toString(),
                 before);
    }
}

void TestDocuments::unchangedResaveKeepsLineOrder_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"CD", "RR", "RT", "XS", "XT", "XD", "DB"})
        QTest::newRow(kind) << kind;
}

// A document of two goods alternating, copied into a work table as an entry screen loads it and
// saved from there unchanged, keeps its lines in the order they were entered.
void TestDocuments::unchangedResaveKeepsLineOrder()
{
    QFETCH(QString, kind);
    const documents::DocKind& k = kindOf(kind);
    // The quantities are all different, so a reordering of the lines changes the list read back.
    const QList<double> entered = {1.5, 2.25, 3, 0.333, 7, 1};
    documents::Document d;
    d.date = kDay;
    for (int i = 0; i < entered.size(); ++i)
        d.lines << lineOf(k, {i % 2 ? "螺母" : "扳手", i % 2 ? "A0010001" : "A0010002", entered[i]});
    const QString number = documents::save(k, d);
    auto stored = [&] {
        QList<double> out;
        for (const QString& table : k.tableNames())
            for (const QString& q : statementRows(QStringLiteral("select abs(%1) from %2 where danhao=? order by rowid")
                                                      .arg(k.quantityColumn, table),
                                                  {number}))
                out << q.toDouble();
        return out;
    };
    QCOMPARE(stored(), entered);
    const QString work = documents::operatorTable(k.workTemplate);
    db::dropTable(work);
    db::copyTableDefinition(k.workTemplate, work);
    // copyLines fills the work table as an entry screen would, and saveLines stores it again
    // unchanged.
    documents::copyLines(k, number, work, kDay);
    QCOMPARE(documents::saveLines(k, documents::loadHeader(k, number), work), number);
    QCOMPARE(stored(), entered);
}

void TestDocuments::linesRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantList>("bad");  // lines of {name, goods code, quantity}
    QTest::addColumn<QString>("message");
    const QVariantList good = {QStringLiteral("扳手"), QStringLiteral("A0010001"), 3.0};
    // A negative quantity is refused for all seven kinds.
    const QString negative = documents::negativeQuantityMessage();
    for (const char* kind : {"CD", "RR", "RT", "XS", "XT", "XD", "DB"})
        QTest::addRow("%s negative quantity", kind)
            << kind << QVariantList{QVariantList{good}, QVariantList{"螺母", "A0010002", -2.0}} << negative;
    // The message lists hand-typed names joined by |, so unknown("甲|乙") names both in one message.
    const auto unknown = [](const QString& names) { return documents::notInCatalogueMessage(names.split(u'|')); };
    // A line without a goods code is refused as hand-typed for six kinds; RT is not among them.
    for (const char* kind : {"XS", "XT", "XD", "RR", "CD", "DB"})
        QTest::addRow("%s hand-typed goods", kind)
            << kind << QVariantList{QVariantList{good}, QVariantList{"手写货", "", 2.0}} << unknown("手写货");
    // 甲 appears twice and 乙 has a blank code; the message names each once, in order of first
    // appearance.
    QTest::newRow("XT every hand-typed name, once each")
        << "XT" << QVariantList{QVariantList{"甲", "", 1.0}, QVariantList{good}, QVariantList{"乙", " ", 1.0}, QVariantList{"甲", "", 1.0}}
        << unknown("甲|乙");
    // A code found in neither table is refused even at quantity 0, so a line with a name is
    // checked even when it would carry nothing.
    QTest::newRow("XS a code of neither table, no quantity")
        << "XS" << QVariantList{QVariantList{good}, QVariantList{"别的货", "C0010001", 0.0}} << unknown("别的货");
    // A name of invisible characters is empty once cleaned; with a quantity it is refused rather
    // than silently dropped.
    QTest::newRow("RR invisible-only name with a quantity")
        << "RR" << QVariantList{QVariantList{good}, QVariantList{QString::fromUtf8("\u200B\u2060"), "A0010002", 2.0}}
        << documents::emptyNameMessage();
    // A name containing NUL, with a quantity, also gets the empty-name refusal.
    QTest::newRow("XS NUL in the name")
        << "XS" << QVariantList{QVariantList{QString::fromUtf16(u"x\0y", 3), "A0010002", 2.0}, QVariantList{good}}
        << documents::emptyNameMessage();
    // An empty name with a quantity is refused, unlike the zero-quantity empty line that save
    // simply drops.
    QTest::newRow("CD no name, a quantity") << "CD" << QVariantList{QVariantList{good}, QVariantList{"", "", 2.0}}
                                            << documents::emptyNameMessage();
}

// A line that would be stored wrong or nowhere refuses the whole save, from values and from a
// work table alike: nothing is stored and no number registered.
void TestDocuments::linesRefused()
{
    QFETCH(QString, kind);
    QFETCH(QVariantList, bad);
    QFETCH(QString, message);
    const documents::DocKind& k = kindOf(kind);
    documents::Document d = receiptOf({});
    for (const QVariant& typed : bad)
        d.lines << lineOf(k, typed.toList());
    try {
        documents::save(k, d);
        QFAIL("saved");
    } catch (const documents::Refused& e) {
        QCOMPARE(e.message(), message);
    }
    const QString work = documents::operatorTable(k.workTemplate);
    // The work table starts empty because each data row has its own fixture.
    db::copyTableDefinition(k.workTemplate, work);
    for (const QVariantMap& l : std::as_const(d.lines))
        db::exec(QStringLiteral("insert into %1 (goods_name, goods_bianma, %2, %3) values (?,?,?,?)").arg(work, k.quantityColumn, k.priceColumn),
                 {l.value("goods_name"), l.value("goods_bianma"), l.value(k.quantityColumn), l.value(k.priceColumn)});
    try {
        documents::saveLines(k, d, work);
        QFAIL("saved from the work table");
    } catch (const documents::Refused& e) {
        QCOMPARE(e.message(), message);
    }
    // Both refusals left no lines stored and no number registered.
    QCOMPARE(storedRows(k), 0);
    QCOMPARE(count("select count(*) from danhaoku"), 0);
}

void TestDocuments::batchKeepsOnePrice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantList>("lines");  // {batch, price, goods code}
    QTest::addColumn<bool>("byNumber");       // batches go by number (else by receipt date)
    QTest::addColumn<QString>("refusal");     // "": stored
    // The refusal message names the goods, the batch key as typed and the price it was first
    // received at, formatted to two decimals.
    const QString p1 = QStringLiteral("扳手的批次号P1已按单价8.50入库。");
    QTest::newRow("the batch at another price") << "RR" << QVariantList{QVariantList{"P1", 9.0}} << true << p1;
    QTest::newRow("its key in other letters and blanks")
        << "RR" << QVariantList{QVariantList{" p1\u3000", 9.0}} << true << QStringLiteral("扳手的批次号p1已按单价8.50入库。");
    // P2 at 3.0 is fine, but the following P1 line at 8.4 conflicts with 8.50 and is refused.
    QTest::newRow("after a batch at its price") << "RR" << QVariantList{QVariantList{"P2", 3.0}, QVariantList{"P1", 8.4}} << true << p1;
    // Within one new document the first P7 line fixes the batch at 8.00, so the second line at
    // 8.01 is refused.
    QTest::newRow("one document, two prices") << "RR" << QVariantList{QVariantList{"P7", 8.0}, QVariantList{"P7", 8.01}} << true
                                              << QStringLiteral("扳手的批次号P7已按单价8.00入库。");
    QTest::newRow("the batch at its price") << "RR" << QVariantList{QVariantList{"P1", 8.5}, QVariantList{"P1", 8.5}} << true << "";
    QTest::newRow("another goods' batch") << "RR" << QVariantList{QVariantList{"P1", 9.0, "A0010002"}} << true << "";
    QTest::newRow("another batch") << "RR" << QVariantList{QVariantList{"P9", 9.0}} << true << "";
    QTest::newRow("no batch") << "RR" << QVariantList{QVariantList{"", 9.0}} << true << "";
    // With batches going by receipt date the same key at 9.0 is accepted.
    QTest::newRow("batches by receipt date") << "RR" << QVariantList{QVariantList{"P1", 9.0}} << false << "";
    // A return of P1 at 9.0 is accepted; the rule applies only to receipts.
    QTest::newRow("a return gives back") << "RT" << QVariantList{QVariantList{"P1", 9.0}} << true << "";
}

// Where batches go by number, a batch keeps the one price it was received at, so every reader
// costs it alike: a receipt line giving its number at another price is refused, from values
// and from a work table alike, and nothing is stored.
void TestDocuments::batchKeepsOnePrice()
{
    QFETCH(QString, kind);
    QFETCH(QVariantList, lines);
    QFETCH(bool, byNumber);
    QFETCH(QString, refusal);
    // The setting is saved before the first receipt, so every save in this test runs under the
    // data row's rule.
    Settings s = appSettings();
    s.batchByNumber = byNumber;
    settings::save(s);
    QVariantMap first = line(QStringLiteral("扳手"), 8.5, 100);
    first.insert("picihao", "P1");
    // This stored receipt fixes batch P1 of the default goods at 8.5.
    const QString stored = documents::save(documents::receipt(), receiptOf({first}));
    const documents::DocKind& k = kindOf(kind);
    documents::Document d = receiptOf({});
    for (const QVariant& l : lines) {
        const QVariantList v = l.toList();
        // A line may name its goods code as a third entry; without one, line() falls back to
        // A0010001, the code of the stored batch.
        QVariantMap typed = line(QStringLiteral("扳手"), v[1].toDouble(), 10, v.value(2).toString());
        typed.insert("picihao", v[0]);
        d.lines << typed;
    }
    const QString work = documents::operatorTable(k.workTemplate);
    db::copyTableDefinition(k.workTemplate, work);
    for (const QVariantMap& l : std::as_const(d.lines))
        db::exec(QStringLiteral("insert into %1 (goods_name, goods_bianma, picihao, shquantity, shjinjia) values (?,?,?,?,?)").arg(work),
                 {l.value("goods_name"), l.value("goods_bianma"), l.value("picihao"), l.value("shquantity"), l.value("shjinjia")});
    // The count includes the receipt stored above, so a refused save must leave it unchanged.
    const qint64 before = storedRows(k);
    for (const bool fromWork : {false, true}) {
        try {
            // The first pass saves from values, the second from the work table; an accepted
            // document is removed before the next pass, so both passes start from the same rows.
            const QString number = fromWork ? documents::saveLines(k, d, work) : documents::save(k, d);
            QVERIFY2(refusal.isEmpty(), "stored");
            QVERIFY(!number.isEmpty());
            documents::remove(k, number);
        } catch (const documents::Refused& e) {
            QCOMPARE(e.message(), refusal);
        }
        QCOMPARE(storedRows(k), before);
    }
    // The stored receipt itself may be saved again at another price of its batch: its own line
    // is the one it replaces.
    documents::Document again = documents::load(documents::receipt(), stored);
    again.lines[0].insert("shjinjia", 9.0);
    QCOMPARE(documents::save(documents::receipt(), again), stored);
}

void TestDocuments::batchOfTwoPricesTakesItsEarliest_data()
{
    // After the loop, numbers[0] is the receipt dated kDay at 8.5 and numbers[1] the one dated a
    // day later at 9.
    QTest::addColumn<int>("saved");     // the receipt saved again: 0 the earlier (8.5), 1 the later (9)
    QTest::addColumn<double>("price");  // its price of the batch as saved again
    QTest::addColumn<QString>("refusal");  // "": stored
    const QString p1 = QStringLiteral("扳手的批次号P1已按单价8.50入库。");
    QTest::newRow("the earlier as it is") << 0 << 8.5 << "";
    QTest::newRow("the earlier at another price") << 0 << 7.0 << p1;
    QTest::newRow("the earlier at the later's price") << 0 << 9.0 << p1;
    QTest::newRow("the later as it is") << 1 << 9.0 << p1;
    QTest::newRow("the later at the earlier's price") << 1 << 8.5 << "";
}

// A file that holds one batch number at two prices (received where batches went by date, the
// later receipt stored first): the batch's price is its earliest receipt's, so that receipt
// saves again as it is and the later one is refused naming it, nothing stored.
void TestDocuments::batchOfTwoPricesTakesItsEarliest()
{
    QFETCH(int, saved);
    QFETCH(double, price);
    QFETCH(QString, refusal);
    Settings s = appSettings();
    // With batches by date, both receipts of P1 at different prices are accepted.
    s.batchByNumber = false;
    settings::save(s);
    QStringList numbers;
    // The later-dated receipt (9.0) is saved first; prepend puts each new number in front, so the
    // earlier-dated receipt ends up at index 0.
    for (const auto& [day, at] : {std::pair{kDay.addDays(1), 9.0}, std::pair{kDay, 8.5}}) {
        QVariantMap l = line(QStringLiteral("扳手"), at, 10);
        l.insert("picihao", "P1");
        documents::Document d = receiptOf({l, line(QStringLiteral("垫片"), 2, 5, QStringLiteral("A0010002"))});
        d.date = day;
        numbers.prepend(documents::save(documents::receipt(), d));
    }
    // Switching to batches by number makes the earliest-dated receipt's 8.5 the price of P1.
    s.batchByNumber = true;
    settings::save(s);
    documents::Document again = documents::load(documents::receipt(), numbers.at(saved));
    again.lines[0].insert("shjinjia", price);
    // Changing the second line's quantity to 6 shows whether the re-save actually stored its
    // lines.
    again.lines[1].insert("shquantity", 6);
    const auto stored = [] {
        QStringList out;
        // The snapshot of every line's number, quantity and price shows that a refused save
        // changed nothing.
        const db::ResultSet r = db::select("select danhao,shquantity,shjinjia from shouhuoku_ycl order by rowid");
        for (const auto& row : r.rows())
            out << row.value(0).toString() + '|' + row.value(1).toString() + '|' + row.value(2).toString();
        return out;
    };
    const QStringList before = stored();
    try {
        // The earlier receipt re-saves only at 8.5; the later one re-saves only when its P1 line
        // is brought down to 8.5, because 9 conflicts with the earliest price.
        QCOMPARE(documents::save(documents::receipt(), again), numbers.at(saved));
        QVERIFY2(refusal.isEmpty(), "stored");
        QCOMPARE(count("select count(*) from shouhuoku_ycl where danhao=? and shquantity=6", {numbers.at(saved)}), 1);
    } catch (const documents::Refused& e) {
        QCOMPARE(e.message(), refusal);
        QCOMPARE(stored(), before);
    }
}

void TestDocuments::noRowStoredNoNumber_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("receipt") << "RR";
    QTest::newRow("invoice") << "XS";
    QTest::newRow("sales order") << "XD";
}

// Whatever keeps a document's rows from being stored, its number is not registered and a stored
// document stays as it was.
void TestDocuments::noRowStoredNoNumber()
{
    QFETCH(QString, kind);
    const documents::DocKind& k = kindOf(kind);
    // This first save runs before the triggers are created, so one document with one line is
    // stored.
    const QString number = documents::save(k, receiptOf({lineOf(k, {"扳手", "A0010001", 1.0})}));
    QVERIFY(!number.isEmpty());
    for (const QString& table : k.tableNames())
        db::exec(QStringLiteral("create temp trigger vanish_%1 after insert on %1 begin delete from %1 where rowid=new.rowid; end").arg(table));
    // A new document whose rows vanish gets no number back and registers none.
    QCOMPARE(documents::save(k, receiptOf({lineOf(k, {"螺母", "A0010002", 2.0})})), QString());
    documents::Document again = documents::load(k, number);
    // Re-saving the stored document the same way returns empty and keeps its single original row
    // and its register entry.
    QCOMPARE(documents::save(k, again), QString());
    QCOMPARE(db::scalar("select group_concat(danhao) from danhaoku").toString(), number);
    QCOMPARE(storedRows(k), 1);
}

void TestDocuments::longDocumentSavedAgainAndRefusedMidway_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("lines");
    // Lines go in several to a statement: one past a statement's worth, and two statements' worth
    // and one (the invoice kinds share theirs out over two tables).
    for (const char* prefix : {"CD", "RR", "RT", "XS", "XT", "XD", "DB"})
        for (const int n : {33, 65})
            QTest::addRow("%s %d lines", prefix, n) << QString::fromLatin1(prefix) << n;
}

// A document of many lines saved, saved again edited, then saved with its last line refused by
// the database: the stored document stays the one saved before, line for line, and the same save
// goes through once the line is accepted.
void TestDocuments::longDocumentSavedAgainAndRefusedMidway()
{
    QFETCH(QString, prefix);
    QFETCH(int, lines);
    const documents::DocKind& kind = kindOf(prefix);
    // A1 and A2 get different type_typeN values, and the lines alternate between them.
    db::exec("insert into goodsku (goods_bianma, goods_name, type_typeN) values ('A1', 'x', '产品'), ('A2', 'y', '商品')");
    auto typed = [&](int edit, const QString& stored) {
        documents::Document d = receiptOf({});
        d.storedDanhao = d.danhao = stored;
        for (int i = 0; i < lines; ++i) {
            // Names mix an apostrophe, double quotes and an emoji with the line and edit numbers,
            // so every edit has distinct names, and the quantity i + 1 + edit changes with each
            // edit.
            QVariantMap l = lineOf(kind, {QStringLiteral("O'Brien \"货\" 😀 %1/%2").arg(i).arg(edit), i % 2 ? "A1" : "A2", i + 1 + edit});
            // Null, empty and long texts among the lines.
            l["jldanwei"] = i % 3 == 0 ? QVariant() : i % 3 == 1 ? QVariant(QString()) : QVariant(QString(300, QChar(u'个')));
            d.lines << l;
        }
        return d;
    };
    // toString turns both null and empty into "", so this comparison does not tell those two units
    // apart.
    auto shown = [&](const QVector<QVariantMap>& ls) {
        QStringList out;
        for (const QVariantMap& l : ls)
            out << QStringLiteral("%1|%2|%3").arg(l.value("goods_name").toString(), l.value(kind.quantityColumn).toString(),
                                                 l.value("jldanwei").toString());
        return out;
    };
    const QString number = documents::save(kind, typed(0, QString()));
    QCOMPARE(shown(documents::load(kind, number).lines), shown(typed(0, number).lines));
    // A re-save with every line changed keeps the number and stores edit 1 line for line.
    QCOMPARE(documents::save(kind, typed(1, number)), number);
    QCOMPARE(shown(documents::load(kind, number).lines), shown(typed(1, number).lines));

    db::exec("create temp table refused(name)");
    // Only the last line of edit 2 carries this name, so the save fails after its earlier lines
    // have gone in.
    db::exec("insert into temp.refused values (?)", {QStringLiteral("O'Brien \"货\" 😀 %1/2").arg(lines - 1)});
    for (const QString& table : kind.tableNames())
        db::exec(QStringLiteral("create temp trigger refuse_%1 before insert on main.%1 when new.goods_name in "
                                "(select name from temp.refused) begin select raise(abort, 'refused'); end").arg(table));
    QVERIFY_THROWS_EXCEPTION(db::DbError, documents::save(kind, typed(2, number)));
    // After the failure the document loads exactly as edit 1, and its register entry remains.
    QCOMPARE(shown(documents::load(kind, number).lines), shown(typed(1, number).lines));
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);
    for (const QString& table : kind.tableNames())
        db::exec(QStringLiteral("drop trigger temp.refuse_%1").arg(table));
    // Once the triggers are dropped, the same edit 2 saves under the same number.
    QCOMPARE(documents::save(kind, typed(2, number)), number);
    QCOMPARE(shown(documents::load(kind, number).lines), shown(typed(2, number).lines));
}

void TestDocuments::newDocumentLeavesTheTemporaryDatabaseAlone_data()
{
    QTest::addColumn<QString>("prefix");
    // Receipts keep purchase prices, invoices sales prices and a product table of their own.
    for (const char* prefix : {"CD", "RR", "RT", "XS", "XT", "XD", "DB"})
        QTest::newRow(prefix) << QString::fromLatin1(prefix);
}

// A new document's save writes nothing to the connection's temporary database, where the
// screens' results live: the end of a transaction that wrote there walks every page they hold.
void TestDocuments::newDocumentLeavesTheTemporaryDatabaseAlone()
{
    QFETCH(QString, prefix);
    const documents::DocKind& kind = kindOf(prefix);
    // The lines use codes A1 and A2, whose type_typeN values differ.
    db::exec("insert into goodsku (goods_bianma, goods_name, type_typeN) values ('A1', 'x', '产品'), ('A2', 'y', '商品')");
    // The temporary database holds a table with a row before the save, so any write there by the
    // save would be caught against existing contents.
    db::exec("create temp table shown_rows(a)");
    db::exec("insert into temp.shown_rows values (1)");
    QString number;
    // writesTemporaryDatabase reports whether the wrapped save wrote to the temporary database;
    // the save's result is captured for the checks below.
    const bool wroteTemp = testing::writesTemporaryDatabase(
        [&] { number = documents::save(kind, receiptOf({lineOf(kind, {"x", "A1", 2}), lineOf(kind, {"y", "A2", 3})})); });
    QVERIFY(!number.isEmpty());
    // Both lines were stored even though the temporary database was left alone.
    QCOMPARE(storedRows(kind), 2);
    QVERIFY2(!wroteTemp, "the save wrote the temporary database");
}

void TestDocuments::loadedLinesKeepTheirAmounts_data()
{
    QTest::addColumn<QString>("prefix");
    for (const char* prefix : {"CD", "RR", "RT", "XS", "XT", "XD", "DB"})
        QTest::newRow(prefix) << QString::fromLatin1(prefix);
}

// A stored document loaded, a line appended and saved again: each line as loaded keeps the amount
// it was stored with (3 × 0.333 stored 1.00 at 2 decimals stays 1.00 at 4); a loaded line whose
// quantity changed, and the new line, are priced at the decimals of now.
void TestDocuments::loadedLinesKeepTheirAmounts()
{
    QFETCH(QString, prefix);
    const documents::DocKind& kind = kindOf(prefix);
    // priced builds a kind line and then overrides lineOf's fixed 2.0 price with the given one.
    auto priced = [&](const QString& name, const QString& code, double quantity, double price) {
        QVariantMap l = lineOf(kind, {name, code, quantity});
        l[kind.priceColumn] = price;
        return l;
    };
    // The settings are changed in place rather than saved; each test's new fixture restores them.
    Settings& s = settings::mutableCurrent();  // the next fixture sets it back
    s.priceFormat = Settings::formatForDecimals(4);
    s.amountFormat = Settings::formatForDecimals(2);
    // With amounts at 2 decimals, 3 × 0.333 = 0.999 is stored as 1.00 for both lines.
    const QString number =
        documents::save(kind, receiptOf({priced("扳手", "A0010001", 3, 0.333), priced("螺母", "A0010002", 3, 0.333)}));
    // Amounts now use 4 decimals, which the following edit's saving applies to changed and new
    // lines.
    s.amountFormat = Settings::formatForDecimals(4);
    documents::Document d = documents::load(kind, number);
    // Changing the second line's quantity to 2 reprices it at 4 decimals: 2 × 0.333 = 0.6660.
    d.lines[1][kind.quantityColumn] = 2.0;
    // The new line is 1 × 0.1256 = 0.1256 at 4 decimals.
    d.lines << priced("垫片", "A0010003", 1, 0.1256);
    QCOMPARE(documents::save(kind, d), number);
    QStringList stored;
    for (const QString& table : kind.tableNames())
        stored << statementRows(QStringLiteral("select goods_name||'|'||printf('%.4f', abs(%1)) from %2 where danhao=? order by rowid")
                                    .arg(kind.amountColumn, table),
                                {number});
    // Sorting removes any dependence on the order in which the kind's tables are read.
    stored.sort();
    QCOMPARE(stored, (QStringList{"垫片|0.1256", "扳手|1.0000", "螺母|0.6660"}));
}

JXC_TEST_CLASS(TestDocuments)
#include "tst_documents.moc"
