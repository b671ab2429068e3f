/*
 * Exercises the excel module's workbook writer, Sheet1 reader, number-format renderer and table
 * loader against workbooks the tests write themselves, build with the support helpers (writeXlsx,
 * writeXls, sheetRows), or take from the test-data folder. init() gives every test function and
 * data row a new Fixture, whose path() places files in its folder. Most cases build a file and
 * then compare what readSheet1 returns: columns, rows, and the per-cell sets numbers, unshown,
 * errors and noResults. Refusal cases first create a table holding one known row, load into it,
 * catch excel::Error, and then check the message and that the table still has its single column
 * and value.
 */
#include <QtTest>
#include <xlsxwriter.h>
#include <zip.h>

#include "support/testmain.h"

#include "db/database.h"
#include "excel/numberformat.h"
#include "excel/workbook.h"
#include "support/fixture.h"
#include "support/workbooks.h"

using namespace testing;

namespace {

// Fixture workbooks shipped with the tests are looked up in the folder named by the JXC_TEST_DATA
// environment variable.
QString dataFile(const QString& name)
{
    return QDir(qEnvironmentVariable("JXC_TEST_DATA")).filePath(name);
}

// The XML of the first worksheet part, to see how cells are stored.
QByteArray sheetXml(const QString& path)
{
    // If the archive cannot be opened, or has no sheet1 part, the result is empty, so every
    // contains() check made on it fails.
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray data;
    if (zip_file_t* f = zip_fopen(z, "xl/worksheets/sheet1.xml", 0)) {
        char buf[4096];
        zip_int64_t n;
        // Reads in 4096-byte chunks until zip_fread returns 0 at the end or -1 on an error; either
        // way the loop stops.
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            data.append(buf, qsizetype(n));
        zip_fclose(f);
    }
    // zip_discard closes the archive without writing anything back, which is all a read-only
    // archive needs.
    zip_discard(z);
    return data;
}

// QVERIFY returns only from this helper on failure, but the failure is already recorded against
// the running test. WriteOnly truncates, so the file afterwards holds exactly these bytes, which
// failedWriteLeavesNoFile depends on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Text of a refusal besides the file's name and the words "Excel" and "Sheet1": a parser's or
// SQLite's English would show here.
QString foreignWords(QString message, const QString& path)
{
    // The path is removed first because it contains Latin letters of its own. For example,
    // "Excel文件 <path> 已损坏,无法读取。" leaves no run of two Latin letters and gives an empty result,
    // while a message ending in "malformed XML" gives "malformed".
    message.remove(QDir::toNativeSeparators(path)).remove("Excel").remove("Sheet1");
    const QRegularExpressionMatch m = QRegularExpression("[A-Za-z]{2,}").match(message);
    return m.hasMatch() ? m.captured() : QString();
}

}  // namespace

// QtTest runs each private slot as a test function, feeding it once for each row of the matching
// _data slot. init and cleanup wrap every one of those runs.
class TestExcel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Because init runs before every data row and cleanup after it, no Fixture lives beyond the
    // row it was made for.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void xlsxNames_data();
    void xlsxNames();
    void writtenWorkbookReadsBack();
    void longTextsKeepWholeCharacters_data();
    void longTextsKeepWholeCharacters();
    void fixtureWorkbooks_data();
    void fixtureWorkbooks();
    void loadIntoScratchTable();
    void badFilesAreRefusedAndChangeNothing_data();
    void badFilesAreRefusedAndChangeNothing();
    void hostileWorkbooksAreRefused_data();
    void hostileWorkbooksAreRefused();
    void damagedXlsIsRefused_data();
    void damagedXlsIsRefused();
    void failedWriteLeavesNoFile();
    void datesOfBothSystems_data();
    void datesOfBothSystems();
    void numbersAsTheirFormatShowsThem_data();
    void numbersAsTheirFormatShowsThem();
    void numberCellsKeepTheirNumbers_data();
    void numberCellsKeepTheirNumbers();
    void errorCellsReadAsErrors_data();
    void errorCellsReadAsErrors();
    void formulaCellsReadAsTheirResults_data();
    void formulaCellsReadAsTheirResults();

private:
    std::unique_ptr<Fixture> fx;
};

// The rows show the rule: only a trailing ".xls", in any letter case, becomes ".xlsx". An ".xls"
// inside the name is kept, and a path that already ends in ".xlsx" is unchanged.
void TestExcel::xlsxNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("xls") << "/d/a.xls" << "/d/a.xlsx";
    QTest::newRow("XLS") << "/d/a.XLS" << "/d/a.xlsx";
    QTest::newRow("xlsx") << "/d/a.xlsx" << "/d/a.xlsx";
    QTest::newRow("xls inside") << "/d/a.xls.bak" << "/d/a.xls.bak";
}

void TestExcel::xlsxNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QCOMPARE(excel::xlsxPath(typed), written);
}

void TestExcel::writtenWorkbookReadsBack()
{
    const QString path = fx->path("book.xlsx");
    {
        excel::WorkbookWriter w(path);
        w.writeRow(QStringList({"gys_name", "gys_bianma", "shjine", "memo", "photo"}));
        // The row mixes text holding an apostrophe and non-ASCII characters, an integer, a double,
        // a null and a byte array. Rows 126-127 show that the null and the byte array both read
        // back as empty strings.
        w.writeRow(QVector<QVariant>{QStringLiteral("O'Brien 商行"), qint64(2010001), 12.5, QVariant(), QByteArray("\xff\xd8")});
        // As a double, 0.1 + 0.2 is 0.30000000000000004, yet it reads back as "0.3". The text
        // "12.50" is stored as text, so its trailing zero survives.
        w.writeRow(QVector<QVariant>{QStringLiteral("<甲&乙>"), qint64(-7), 0.1 + 0.2, QStringLiteral("12.50"), QVariant()});
        w.close();
    }
    const excel::Sheet s = excel::readSheet1(path);
    QCOMPARE(s.columns, QStringList({"gys_name", "gys_bianma", "shjine", "memo", "photo"}));
    QCOMPARE(s.rows.size(), 2);
    QCOMPARE(s.rows[0], QStringList({"O'Brien 商行", "2010001", "12.5", "", ""}));
    QCOMPARE(s.rows[1], QStringList({"<甲&乙>", "-7", "0.3", "12.50", ""}));
    // Numbers are stored as numbers, texts as texts.
    const QByteArray xml = sheetXml(path);
    // Numbers appear as bare <v> values with no type attribute. Text is written as an inline
    // string. The null at D2 produces no cell element at all.
    QVERIFY(xml.contains("<c r=\"B2\"><v>2010001</v></c>"));
    QVERIFY(xml.contains("<c r=\"C2\"><v>12.5</v></c>"));
    QVERIFY(xml.contains("<c r=\"D3\" t=\"inlineStr\">"));
    QVERIFY(!xml.contains("r=\"D2\""));
    // Header only.
    const QString empty = fx->path("empty.xlsx");
    // A workbook holding only its header row reads back with its columns and no data rows.
    excel::WorkbookWriter e(empty);
    e.writeRow(QStringList({"a", "b"}));
    e.close();
    const excel::Sheet h = excel::readSheet1(empty);
    QCOMPARE(h.columns, QStringList({"a", "b"}));
    QVERIFY(h.rows.isEmpty());
}

void TestExcel::longTextsKeepWholeCharacters_data()
{
    // A cell holds 32767 characters as Excel counts them, in UTF-16 units: a character beyond the
    // basic plane is two of them, and a pair is never split.
    const QString emoji = QStringLiteral("\U0001F600");
    // 32766 units of 'a' leave room for exactly one more UTF-16 unit under the 32767 limit.
    const QString a = QString(32766, u'a');
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");
    // a (32766 units) plus the emoji's two units would make 32768, so the whole pair is dropped
    // and the cell is a alone.
    QTest::newRow("emoji across the cut") << a + emoji + "tail" << a;
    // The emoji's two units plus a's 32766 make 32768, so the cut comes at 32767: the emoji
    // followed by 32765 a's.
    QTest::newRow("emoji before the cut") << emoji + a + "bc" << emoji + a.left(32765);
    // 32765 + 2 = 32767 units fits exactly, so the emoji is kept and only "b" is lost.
    QTest::newRow("emoji ending at the cut") << a.left(32765) + emoji + "b" << a.left(32765) + emoji;
    // a plus "b" already fills all 32767 units, so the emoji that follows is dropped whole.
    QTest::newRow("emoji past the cut") << a + "b" + emoji << a + "b";
    // 16383 pairs make 32766 units. A 16384th pair would need 32768, so it is left out.
    QTest::newRow("emoji only") << emoji.repeated(40000) << emoji.repeated(16383);
}

void TestExcel::longTextsKeepWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, cell);
    const QString path = fx->path("long.xlsx");
    excel::WorkbookWriter w(path);
    w.writeRow(QStringList({"memo"}));
    w.writeRow(QStringList({text}));
    w.close();
    const excel::Sheet s = excel::readSheet1(path);
    QCOMPARE(s.rows.size(), 1);
    QCOMPARE(s.rows[0].value(0), cell);
    // size() counts UTF-16 units, the same measure the limit uses.
    QVERIFY(s.rows[0].value(0).size() <= 32767);
}

// Both fixture files carry the same table, one in .xls and one in .xlsx, and must read
// identically.
void TestExcel::fixtureWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "suppliers.xls";
    QTest::newRow("xlsx") << "suppliers.xlsx";
}

void TestExcel::fixtureWorkbooks()
{
    QFETCH(QString, file);
    // The workbook's first sheet is another one; "Sheet1" is read.
    const excel::Sheet s = excel::readSheet1(dataFile(file));
    QCOMPARE(s.columns, QStringList({"单位名称", "联系人", "编码", "余额", "日期"}));
    QCOMPARE(s.rows.size(), 2);
    QCOMPARE(s.rows[0], QStringList({"O'Brien 商行", "张三", "2010001", "12.5", "2024-03-05"}));
    // Empty cells read as empty strings, and the negative balance reads as "-3".
    QCOMPARE(s.rows[1], QStringList({"北京五金公司", "", "2010002", "-3", ""}));
}

void TestExcel::loadIntoScratchTable()
{
    // The table already exists with another column and a row. After the load it has only the
    // sheet's columns and its two rows.
    db::exec("create table excel_gys(x text)");
    db::exec("insert into excel_gys values('old')");
    // loadSheet1 returns the number of data rows copied; the header row is not counted.
    QCOMPARE(excel::loadSheet1(dataFile("suppliers.xls"), "excel_gys"), 2);
    QCOMPARE(db::columnNames("excel_gys"), QStringList({"单位名称", "联系人", "编码", "余额", "日期"}));
    const db::ResultSet r = db::select("select * from excel_gys order by rowid");
    QCOMPARE(r.recordCount(), 2);
    // The code column holds text even though its value reads like a number.
    QCOMPARE(r.field("编码").variant().typeId(), QMetaType::QString);
    QCOMPARE(r.field("编码").asString(), QStringLiteral("2010001"));
    QCOMPARE(r.field("单位名称").asString(), QStringLiteral("O'Brien 商行"));
    // An empty cell becomes SQL NULL here, whereas readSheet1 gives an empty string for the same
    // cell.
    QVERIFY(r.value(1, "联系人").isNull());
    // Empty and repeated header cells get positional names.
    const QString odd = fx->path("odd.xlsx");
    excel::WorkbookWriter w(odd);
    // The header has an empty name, a repeat of the first name, and a name containing a double
    // quote.
    w.writeRow(QStringList({"名称", "", "名称", "a\"b"}));
    w.writeRow(QStringList({"1", "2", "3", "4"}));
    w.close();
    excel::loadSheet1(odd, "excel_kh");
    // The empty second header becomes F2 and the repeated "名称" in the third position becomes F3,
    // while its first occurrence keeps the name. The double quote survives in the column name.
    QCOMPARE(db::columnNames("excel_kh"), QStringList({"名称", "F2", "F3", "a\"b"}));
    // A table name carrying a semicolon and a second statement is refused with db::DbError instead
    // of being run.
    QVERIFY_THROWS_EXCEPTION(db::DbError, excel::loadSheet1(odd, "excel_kh; drop table login"));
}

// Each kind is both the file name and the selector for how the file is built below. "missing"
// builds nothing, so that path does not exist.
void TestExcel::badFilesAreRefusedAndChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("truncated xlsx") << "truncated.xlsx";
    QTest::newRow("truncated xls") << "truncated.xls";
    QTest::newRow("random bytes") << "random.xls";
    QTest::newRow("text file") << "text.xls";
    QTest::newRow("zip that is no workbook") << "other.xlsx";
    QTest::newRow("no Sheet1") << "nosheet1.xlsx";
    QTest::newRow("two far-apart cells") << "far.xlsx";
    QTest::newRow("wide sparse rows") << "sparse.xlsx";
    QTest::newRow("column past XFD") << "xfe.xlsx";
    QTest::newRow("malformed sheet") << "malformed.xlsx";
    QTest::newRow("missing") << "missing.xls";
}

void TestExcel::badFilesAreRefusedAndChangeNothing()
{
    QFETCH(QString, kind);
    const QString path = fx->path(kind);
    QFile xlsx(dataFile("suppliers.xlsx")), xls(dataFile("suppliers.xls"));
    QVERIFY(xlsx.open(QIODevice::ReadOnly) && xls.open(QIODevice::ReadOnly));
    if (kind == "truncated.xlsx") {
        // Only the first half of a sound workbook is kept, so it breaks off partway through.
        writeFile(path, xlsx.readAll().left(int(xlsx.size() / 2)));
    } else if (kind == "truncated.xls") {
        writeFile(path, xls.readAll().left(int(xls.size() / 2)));
    } else if (kind == "random.xls") {
        // 5000 bytes from a fixed seed, so the file is the same on every run. Its first eight
        // bytes are then replaced with a fixed header.
        QByteArray bytes(5000, '\0');
        QRandomGenerator gen(7);
        for (char& c : bytes)
            c = char(gen.bounded(256));
        bytes.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
        writeFile(path, bytes);
    } else if (kind == "text.xls") {
        // Comma-separated text stored under an .xls name.
        writeFile(path, "编码,名称\n1,a\n");
    } else if (kind == "other.xlsx") {
        int err = 0;
        // A well-formed zip with a single readme entry and none of a workbook's parts. Errors from
        // these calls are not checked.
        zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        zip_source_t* src = zip_source_buffer(z, "hello", 5, 0);
        zip_file_add(z, "readme.txt", src, 0);
        zip_close(z);
    } else if (kind == "nosheet1.xlsx") {
        // libxlsxwriter writes a sound workbook whose only sheet is named "数据", so the one thing
        // missing is a sheet called Sheet1.
        lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
        worksheet_write_string(workbook_add_worksheet(wb, "数据"), 0, 0, "x", nullptr);
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
    } else if (kind == "far.xlsx") {
        // One cell at A1 and one at XFD1048576, opposite corners of the grid.
        writeXlsx(path, "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                        "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row>");
    } else if (kind == "sparse.xlsx") {
        QByteArray rows;
        // 400 rows without an r attribute, each holding a single cell in column XFD, so every row
        // reaches the last column.
        for (int r = 1; r <= 400; ++r)
            rows += QStringLiteral("<row><c r=\"XFD%1\"><v>%1</v></c></row>").arg(r).toLatin1();
        writeXlsx(path, rows);
    } else if (kind == "xfe.xlsx") {
        // XFE is one column past XFD, the last one.
        writeXlsx(path, "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>");
    } else if (kind == "malformed.xlsx") {
        // The <c> element is never closed before </row>, so the sheet XML is not well formed.
        writeXlsx(path, "<row r=\"1\"><c r=\"A1\"><v>1</v></row>");
    }
    db::exec("create table excel_ycl(x text)");
    db::exec("insert into excel_ycl values('kept')");
    QString message;
    // Only excel::Error is caught. Any other exception escapes and fails the row.
    try {
        excel::loadSheet1(path, "excel_ycl");
    } catch (const excel::Error& e) {
        message = e.message();
    }
    // An empty message means loadSheet1 threw nothing and accepted the file.
    QVERIFY2(!message.isEmpty(), "the file was accepted");
    // The missing-sheet refusal names the sheet; every other refusal names the file in native
    // separators.
    if (kind == "nosheet1.xlsx")
        QVERIFY(message.contains("Sheet1"));
    else
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    // Anything left after the known words would be wording from a library, such as a parser's or
    // SQLite's English.
    QVERIFY2(foreignWords(message, path).isEmpty(), qPrintable(message));
    // A refused load must leave the earlier table exactly as it was.
    QCOMPARE(db::columnNames("excel_ycl"), QStringList({"x"}));
    QCOMPARE(db::scalar("select x from excel_ycl").toString(), QStringLiteral("kept"));
}

void TestExcel::hostileWorkbooksAreRefused_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QByteArray>("strings");  // the shared strings' <si> entries
    QTest::addColumn<QString>("limit");       // the reader's limit lowered for the row
    QTest::addColumn<QString>("message");     // %1: the file
    // One cell pointing at shared string 0. four holds four shared strings of 10 characters each,
    // 40 in total.
    const QByteArray cell = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    const QByteArray four = QByteArray("<si><t>abcdefghij</t></si>").repeated(4);
    const QString tooLarge = "Excel文件 %1 太大,无法导入。";
    // The strings limit of 3 is below the 4 entries, and the stringChars limit of 35 below their
    // 40 characters.
    QTest::newRow("more strings than allowed") << cell << four << "strings" << tooLarge;
    QTest::newRow("strings longer than allowed") << cell << four << "stringChars" << tooLarge;
    // Each row is 39 bytes, so 40 of them come to 1560, above the partBytes limit of 1000.
    QTest::newRow("part larger than allowed") << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>").repeated(40)
                                              << QByteArray() << "partBytes" << tooLarge;
    // IV is column 256 (9 × 26 + 22). An empty limit keeps the default SheetLimits.
    QTest::newRow("256 columns") << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"IV1\"><v>2</v></c></row>")
                                 << QByteArray() << "" << "Excel文件 %1 的工作表Sheet1超过255列,无法导入。";
    // The second <si> closes its <t> with </si>, which breaks the shared-strings XML.
    QTest::newRow("damaged shared strings") << cell << QByteArray("<si><t>a</t></si><si><t>b</si>") << ""
                                            << "Excel文件 %1 已损坏,无法读取。";
    // Index 9 is used while only index 0 exists.
    QTest::newRow("string index past the end") << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>9</v></c></row>")
                                               << QByteArray("<si><t>a</t></si>") << ""
                                               << "Excel文件 %1 已损坏,无法读取。";
}

void TestExcel::hostileWorkbooksAreRefused()
{
    QFETCH(QByteArray, rows);
    QFETCH(QByteArray, strings);
    QFETCH(QString, limit);
    QFETCH(QString, message);
    const QString path = fx->path("hostile.xlsx");
    // An empty strings value passes an empty array, so no shared-strings part content is given;
    // otherwise the entries are wrapped in an <sst> root.
    writeXlsx(path, rows, {},
              strings.isEmpty() ? QByteArray()
                                : "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + strings +
                                      "</sst>");
    // The limits start from their default values, and at most one field is lowered for the row.
    excel::SheetLimits limits;
    if (limit == "strings")
        limits.strings = 3;
    else if (limit == "stringChars")
        limits.stringChars = 35;
    else if (limit == "partBytes")
        limits.partBytes = 1000;
    db::exec("create table excel_ycl(x text)");
    db::exec("insert into excel_ycl values('kept')");
    QString refusal;
    try {
        excel::loadSheet1(path, "excel_ycl", limits);
    } catch (const excel::Error& e) {
        refusal = e.message();
    }
    // The whole message is compared, with the path in native separators filled in for %1.
    QCOMPARE(refusal, message.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(db::columnNames("excel_ycl"), QStringList({"x"}));
    QCOMPARE(db::scalar("select x from excel_ycl").toString(), QStringLiteral("kept"));
    // Within the limits the same workbook reads.
    if (!limit.isEmpty())
        QCOMPARE(excel::readSheet1(path).columns.size(), 1);
}

void TestExcel::damagedXlsIsRefused_data()
{
    QTest::addColumn<bool>("biff5");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");  // %1: the file
    const QString damaged = "Excel文件 %1 已损坏,无法读取。";
    // Two versions times five kinds of damage give ten rows. Only the chart rows expect a message
    // without the file's path.
    for (const bool biff5 : {false, true}) {
        const char* v = biff5 ? "BIFF5 " : "BIFF8 ";
        QTest::newRow(QByteArray(v + QByteArray("stream cut")).constData()) << biff5 << "cut" << damaged;
        QTest::newRow(QByteArray(v + QByteArray("record longer than the stream")).constData())
            << biff5 << "huge" << damaged;
        QTest::newRow(QByteArray(v + QByteArray("sheet without its end")).constData()) << biff5 << "noeof" << damaged;
        QTest::newRow(QByteArray(v + QByteArray("sector chain looping back")).constData()) << biff5 << "loop" << damaged;
        QTest::newRow(QByteArray(v + QByteArray("chart sheet named Sheet1")).constData())
            << biff5 << "chart" << "工作簿中没有名为Sheet1的工作表。";
    }
}

// A book of 400 rows, whole, then damaged as a disk or a careless program leaves it: nothing of it
// is read, and the table loaded before stays.
void TestExcel::damagedXlsIsRefused()
{
    QFETCH(bool, biff5);
    QFETCH(QString, damage);
    QFETCH(QString, message);
    const QString path = fx->path("damaged.xls");
    // The header plus 399 numbered rows make 400 rows.
    QVector<QStringList> rows{{"编码", "名称"}};
    for (int r = 1; r < 400; ++r)
        rows << QStringList{QString::number(r), QStringLiteral("供应商%1").arg(r)};
    writeXls(path, rows, 0, biff5 ? XlsVersion::Biff5 : XlsVersion::Biff8, damage == "chart");
    // The sound file reads all 399 rows first, so any later refusal comes from the damage alone.
    QCOMPARE(excel::readSheet1(path).rows.size(), 399);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // The one stream starts at the fourth sector; its directory entry is the second.
    constexpr int kStream = 1536, kSize = 1024 + 128 + 0x78;
    // u16 reads a little-endian 16-bit value; setU32 below writes a little-endian 32-bit one.
    const auto u16 = [&](qsizetype at) { return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8; };
    const auto setU32 = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(v >> (8 * i));
    };
    const quint32 size = quint32(u16(kSize)) | quint32(u16(kSize + 2)) << 16;
    // Before any damage, this confirms the stream runs right to the end of the file, so the
    // offsets above match the layout writeXls produced.
    QCOMPARE(qsizetype(kStream + size), bytes.size());
    // The records of the stream, by where each starts, up to the sheet's end-of-file record.
    QVector<qsizetype> records;
    int ends = 0;
    // Each record is a 2-byte id, a 2-byte length and a body, so the next one starts 4 + length
    // further on. The loop stops after the second 0x000A record, or the third when a chart sheet
    // is present, which leaves the sheet's end record last in records.
    for (qsizetype at = kStream; ends < (damage == "chart" ? 3 : 2); at += 4 + u16(at + 2)) {
        records << at;
        ends += u16(at) == 0x000A;
    }
    if (damage == "cut") {
        setU32(kSize, size * 6 / 10);
        QVERIFY(size * 6 / 10 > 4096);
    } else if (damage == "huge") {
        // Picks a record three quarters of the way through the list; with 100 records that is
        // index 50 + 25 = 75. Its length becomes 0xFFFF, more than what remains of the stream.
        const qsizetype cell = records[records.size() / 2 + records.size() / 4];
        bytes[cell + 2] = bytes[cell + 3] = char(0xFF);
    } else if (damage == "noeof") {
        // The declared size now ends exactly where the sheet's end record begins, so that record
        // falls outside the stream.
        setU32(kSize, quint32(records.last() - kStream));
    } else if (damage == "loop") {
        // Halfway through, the stream's sectors (from the second on) lead back to its first.
        const quint32 half = 2 + size / 512 / 2;
        setU32(512 + 4 * half, 2);
    } else if (damage == "chart") {
        // The chart takes the name, the worksheet another.
        bytes.replace("Sheet1", "Data01");
        bytes.replace("Chart1", "Sheet1");
    }
    writeFile(path, bytes);
    db::exec("create table excel_gys(x text)");
    db::exec("insert into excel_gys values('kept')");
    QString refusal;
    try {
        excel::loadSheet1(path, "excel_gys");
    } catch (const excel::Error& e) {
        refusal = e.message();
    }
    // The chart message has no %1 and is compared exactly as it stands.
    QCOMPARE(refusal, message.contains("%1") ? message.arg(QDir::toNativeSeparators(path)) : message);
    QCOMPARE(db::columnNames("excel_gys"), QStringList({"x"}));
    QCOMPARE(db::scalar("select x from excel_gys").toString(), QStringLiteral("kept"));
}

void TestExcel::failedWriteLeavesNoFile()
{
    // The constructor throws when the target folder does not exist.
    QVERIFY_THROWS_EXCEPTION(excel::Error, excel::WorkbookWriter(fx->path("no/such/folder/a.xlsx")));
    // A folder where no file can be made (even by root): the box says so in Chinese, the system's
    // words go to standard error.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^无法写入文件夹 /proc。 \\(.+\\)$"));
    try {
        excel::WorkbookWriter w(QStringLiteral("/proc/a.xlsx"));
        // Reaching this line would mean the constructor succeeded.
        QFAIL("a workbook was made in /proc");
    } catch (const excel::Error& e) {
        // what() carries only the Chinese sentence, without the system's reason that went to the
        // warning.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("无法写入文件夹 /proc。"));
    }
    // An existing workbook stays until the new one is complete.
    const QString path = fx->path("keep.xlsx");
    writeFile(path, "old");
    {
        // The writer is destroyed without close(), and after that the old file must still hold
        // exactly "old".
        excel::WorkbookWriter w(path);
        w.writeRow(QStringList({"a"}));
        // abandoned without close()
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
    // Hidden files count too: no file with "export" in its name may be left in the folder.
    QCOMPARE(QDir(fx->dir.path()).entryList(QDir::Files | QDir::Hidden).filter("export").size(), 0);
}

void TestExcel::datesOfBothSystems_data()
{
    QTest::addColumn<QByteArray>("workbookPr");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    // Styles 1 and 2 show the built-in formats 14 and 22, as a Chinese Excel shows them.
    QTest::newRow("date") << QByteArray() << "45000" << 1 << "2023/3/15";
    QTest::newRow("date and time") << QByteArray() << "45000.5" << 2 << "2023/3/15 12:00";
    // 45000.99999999 rounds up to the next whole minute, which is midnight of the following day.
    QTest::newRow("a hair before midnight") << QByteArray() << "45000.99999999" << 2 << "2023/3/16 0:00";
    // The 1900 system counts a 1900/2/29 at serial 60, so serial 59 is still 1900/2/28.
    QTest::newRow("before the phantom leap day") << QByteArray() << "59" << 1 << "1900/2/28";
    // Style 0 carries no date format, so the serial reads as a plain number.
    QTest::newRow("plain number") << QByteArray() << "45000.5" << 0 << "45000.5";
    const QByteArray mac = "<workbookPr date1904=\"1\"/>";
    QTest::newRow("1904 first day") << mac << "0" << 1 << "1904/1/1";
    // 1904 serials run 1462 days behind 1900 ones: 43538 + 1462 = 45000, the same date as the
    // "date" row.
    QTest::newRow("1904 system") << mac << "43538" << 1 << "2023/3/15";
}

void TestExcel::datesOfBothSystems()
{
    QFETCH(QByteArray, workbookPr);
    QFETCH(QString, value);
    QFETCH(int, style);
    QFETCH(QString, text);
    const QString path = fx->path("dates.xlsx");
    // The sheet has a header row with an inline string, then one cell using the row's style and
    // value. workbookPr goes into the workbook part.
    writeXlsx(path,
              QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>日期</t></is></c></row>"
                             "<row r=\"2\"><c r=\"A2\" s=\"%1\"><v>%2</v></c></row>")
                  .arg(style)
                  .arg(value)
                  .toUtf8(),
              workbookPr);
    const excel::Sheet s = excel::readSheet1(path);
    QCOMPARE(s.columns, QStringList({"日期"}));
    QCOMPARE(s.rows, QVector<QStringList>({{text}}));
}

void TestExcel::numbersAsTheirFormatShowsThem_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");  // a code, or "#" and a built-in id
    QTest::addColumn<QString>("shown");   // "unshown" where the reader cannot show it
    QTest::newRow("leading zeros") << 12.0 << "00000" << "00012";
    QTest::newRow("fixed decimals") << 3.5 << "0.00" << "3.50";
    // As a double, 2.675 is slightly below 2.675, yet it must show as 2.68.
    QTest::newRow("a half rounds up") << 2.675 << "0.00" << "2.68";
    QTest::newRow("a percent") << 0.05 << "0.00%" << "5.00%";
    QTest::newRow("thousands") << 1234567.0 << "#,##0" << "1,234,567";
    // Each trailing comma divides by 1000: 1234567 / 1000000 = 1.234567, which shows as 1.2.
    QTest::newRow("millions by commas") << 1234567.0 << "0.0,," << "1.2";
    QTest::newRow("a whole number, General") << 6222021234567890.0 << "#0" << "6222021234567890";
    // General shows a value this small in scientific form.
    QTest::newRow("a small number, General") << 0.00000015 << "#0" << "1.5E-07";
    QTest::newRow("text format") << 12.5 << "@" << "12.5";
    QTest::newRow("built-in 2") << 3.456 << "#2" << "3.46";
    QTest::newRow("built-in percent") << 0.125 << "#10" << "12.50%";
    QTest::newRow("a negative, one section") << -3.5 << "0.00" << "-3.50";
    QTest::newRow("a negative in brackets") << -1234.5 << "#,##0.00;(#,##0.00)" << "(1,234.50)";
    // The color section changes nothing in the text.
    QTest::newRow("a negative in red") << -2.0 << "0;[Red]-0" << "-2";
    // With three sections, the third is the one used for zero.
    QTest::newRow("zero by its section") << 0.0 << "0;-0;\"零\"" << "零";
    // Every section is empty, so the number shows as nothing.
    QTest::newRow("hidden") << 5.0 << ";;;" << "";
    QTest::newRow("quoted and escaped") << 3.5 << "\"约\"0.0\\k\\g" << "约3.5kg";
    QTest::newRow("currency of a locale") << 3.5 << "[$¥-804]#,##0.00" << "¥3.50";
    QTest::newRow("accounting, built-in") << -1234.0 << "#41" << "-1,234";
    QTest::newRow("a date") << 45356.0 << "yyyy-mm-dd" << "2024-03-05";
    QTest::newRow("a date, built-in 14") << 45356.0 << "#14" << "2024/3/5";
    QTest::newRow("a date in Chinese") << 45356.0 << "#31" << "2024年3月5日";
    QTest::newRow("month and day names") << 45356.0 << "dddd, mmm d, yy" << "Tuesday, Mar 5, 24";
    QTest::newRow("a Chinese weekday") << 45356.0 << "aaaa" << "星期二";
    // After h, "mm" means minutes, not month. 0.75 of a day is 18:00, which shows as 6:00 PM.
    QTest::newRow("minutes after hours") << 45356.75 << "h:mm AM/PM" << "6:00 PM";
    // 61 / 86400 of a day is one minute and one second past noon, so mm:ss shows 01:01.
    QTest::newRow("minutes before seconds") << 0.5 + 61.0 / 86400 << "mm:ss" << "01:01";
    QTest::newRow("上午/下午") << 45356.75 << "#34" << "下午6时00分";
    // 1.25 seconds shown to one decimal rounds the half up to 1.3.
    QTest::newRow("tenths of a second") << 1.25 / 86400 << "s.0" << "1.3";
    QTest::newRow("scientific") << 2000.0 << "0.00E+00" << "unshown";
    QTest::newRow("a fraction") << 1.5 << "# ?/?" << "unshown";
    QTest::newRow("a condition") << 150.0 << "[>100]0;0" << "unshown";
    QTest::newRow("an elapsed time") << 1.5 << "[h]:mm" << "unshown";
    QTest::newRow("a literal among the digits") << 1234567.0 << "000-0000" << "123-4567";
    QTest::newRow("a telephone number") << 13812345678.0 << "000-0000-0000" << "138-1234-5678";
    // Digits fill the places from the right and zeros pad the rest: 12345 becomes 000-0001-2345.
    QTest::newRow("fewer digits than places") << 12345.0 << "000-0000-0000" << "000-0001-2345";
    // The last four digits fill "0000"; every surplus digit goes into the leftmost group, giving
    // 123456789-0123.
    QTest::newRow("more digits than places") << 1234567890123.0 << "000-0000" << "123456789-0123";
    // # places with no digit show nothing, so only "1" lands before the hyphen.
    QTest::newRow("places that show no zero") << 12345.0 << "###-####" << "1-2345";
    QTest::newRow("a literal in the fraction") << 1.25 << "0.0\"-\"0" << "1.2-5";
    QTest::newRow("grouping among literals") << 1234567.0 << "#,##0-00" << "unshown";
    QTest::newRow("Chinese General") << 3.5 << "G/通用格式" << "3.5";
    QTest::newRow("Chinese General, whole") << 6222021234567890.0 << "G/通用格式" << "6222021234567890";
    QTest::newRow("Chinese General in words") << 12.0 << "\"第\"G/通用格式\"号\"" << "第12号";
    // 2^53 is the largest integer up to which every integer is exact in a double; past it the
    // reader gives no text.
    QTest::newRow("General at 2^53") << 9007199254740992.0 << "General" << "9007199254740992";
    QTest::newRow("General past 2^53") << 12345678901234567890.0 << "General" << "unshown";
    QTest::newRow("digits past 2^53") << 1e17 << "0" << "unshown";
    // "_ " keeps a space's width. At either end it shows nothing, but between other parts it shows
    // as a space.
    QTest::newRow("room at the end") << 1234.0 << "#,##0_ " << "1,234";
    QTest::newRow("room at both ends") << 5.0 << "_(0_)" << "5";
    QTest::newRow("room among") << 12.0 << "0_ \"件\"" << "12 件";
    QTest::newRow("room among the digits") << 123456.0 << "000_ 000" << "123 456";
    QTest::newRow("a date before 1900") << -1.0 << "yyyy-mm-dd" << "unshown";
    QTest::newRow("an unknown built-in id") << 1.0 << "#60" << "unshown";
}

// A number as its cell's number format shows it, as Excel shows it, or none where the reader
// cannot show it.
void TestExcel::numbersAsTheirFormatShowsThem()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    // "#" followed by a digit marks a built-in id. "#0" is therefore id 0 (General), while "#,##0"
    // and "###-####" are codes.
    const bool builtIn = format.startsWith('#') && format.size() > 1 && format[1].isDigit();
    // A built-in id goes with an empty code; a code goes with id 0.
    const std::optional<QString> text =
        excel::shownNumber(value, builtIn ? format.mid(1).toInt() : 0, builtIn ? QString() : format, false);
    QCOMPARE(text.value_or(QStringLiteral("unshown")), shown);
}

void TestExcel::numberCellsKeepTheirNumbers_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "k.xls";
    QTest::newRow("xls of Excel 5.0/95") << "k5.xls";
    QTest::newRow("xlsx") << "k.xlsx";
}

// Number cells read as their formats show them and keep their numbers, dates aside; a number
// whose format the reader cannot show reads as General shows it, marked.
void TestExcel::numberCellsKeepTheirNumbers()
{
    QFETCH(QString, file);
    const QString path = fx->path(file);
    // The first data row holds a zero-padded number, an unformatted negative, a date and a
    // scientific number.
    const QVector<QStringList> rows = {{"甲", "乙", "丙", "丁"},
                                       {numberCell(12, "00000"), numberCell(-0.125), numberCell(45356, "yyyy-mm-dd"),
                                        numberCell(2000, "0.00E+00")}};
    if (file.endsWith(".xls"))
        writeXls(path, rows, 0, file.startsWith("k5") ? XlsVersion::Biff5 : XlsVersion::Biff8);
    else
        writeXlsx(path, sheetRows(rows));
    const excel::Sheet s = excel::readSheet1(path);
    QCOMPARE(s.rows, QVector<QStringList>({{"00012", "-0.125", "2024-03-05", "2000"}}));
    // Keys are (data row, column), counted from 0. The date cell has no entry.
    QCOMPARE(s.numbers, (QHash<std::pair<int, int>, double>{{{0, 0}, 12.0}, {{0, 1}, -0.125}, {{0, 3}, 2000.0}}));
    // The scientific cell reads "2000" as General shows it and is listed as unshown.
    QCOMPARE(s.unshown, (QSet<std::pair<int, int>>{{0, 3}}));
}

void TestExcel::errorCellsReadAsErrors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fromFormula");
    QTest::addColumn<QString>("value");
    QTest::newRow("xlsx, typed") << "e.xlsx" << false << "#N/A";
    QTest::newRow("xlsx, formula") << "e.xlsx" << true << "#DIV/0!";
    QTest::newRow("xls, typed") << "e.xls" << false << "#DIV/0!";
    QTest::newRow("xls, typed #NULL!") << "e.xls" << false << "#NULL!";
    QTest::newRow("xls, formula") << "e.xls" << true << "#DIV/0!";
}

void TestExcel::errorCellsReadAsErrors()
{
    QFETCH(QString, file);
    QFETCH(bool, fromFormula);
    QFETCH(QString, value);
    const QString path = fx->path(file);
    // The data rows are an error cell, a plain 0, a row with one cell only, and a text that equals
    // the error's spelling.
    const QVector<QStringList> rows = {{"名称", "价"}, {"甲", errorCell(value, fromFormula)}, {"乙", "0"}, {"丙"}, {"丁", value}};
    if (file.endsWith(".xls"))
        writeXls(path, rows);
    else
        writeXlsx(path, sheetRows(rows));
    const excel::Sheet s = excel::readSheet1(path);
    QCOMPARE(s.columns, QStringList({"名称", "价"}));
    // The one-cell row is padded to "" for the missing column.
    QCOMPARE(s.rows, QVector<QStringList>({{"甲", value}, {"乙", "0"}, {"丙", ""}, {"丁", value}}));
    // The last row's text only reads like an error value.
    QCOMPARE(s.errors, (QSet<std::pair<int, int>>{{0, 1}}));
}

void TestExcel::formulaCellsReadAsTheirResults_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("chunk");
    QTest::newRow("xls") << "f.xls" << 0;
    // The chunk value is handed to writeXls for this row, which the row name ties to text results
    // spread over CONTINUE records.
    QTest::newRow("xls, text results over CONTINUE records") << "f.xls" << 2;
    // Byte strings in code page 936, the date format a FORMAT record of the workbook's own.
    QTest::newRow("xls of Excel 5.0/95") << "f5.xls" << 0;
    QTest::newRow("xlsx") << "f.xlsx" << 0;
}

void TestExcel::formulaCellsReadAsTheirResults()
{
    QFETCH(QString, file);
    QFETCH(int, chunk);
    const QString path = fx->path(file);
    const QVector<QStringList> rows = {{"名称", "值"},
                                       {"数", formulaCell("6", FormulaResult::Number)},
                                       {"小数", formulaCell("-0.125", FormulaResult::Number)},
                                       {"日期", formulaCell("46005", FormulaResult::Date)},
                                       {"文本", formulaCell("公式的文本", FormulaResult::Text)},
                                       {"像错误值的文本", formulaCell("#N/A", FormulaResult::Text)},
                                       {"真", formulaCell("1", FormulaResult::Truth)},
                                       {"假", formulaCell("0", FormulaResult::Truth)},
                                       {"错误", errorCell("#DIV/0!", true)},
                                       {"键入的真", truthCell(true)},
                                       {"键入的假", truthCell(false)},
                                       {"只有空格", QString::fromUtf8("\u3000 \u3000")},
                                       {"没有结果", formulaCell("", FormulaResult::Unsaved)}};
    const bool xlsx = file.endsWith(".xlsx");
    if (!xlsx)
        writeXls(path, rows, chunk, file.startsWith("f5") ? XlsVersion::Biff5 : XlsVersion::Biff8);
    else
        writeXlsx(path, sheetRows(rows));
    const excel::Sheet s = excel::readSheet1(path);
    // The date as its cell's format shows it: the built-in one, or the Excel 5.0/95 book's own.
    const QString date = file == "f5.xls" ? QStringLiteral("2025年12月14日") : QStringLiteral("2025/12/14");
    QCOMPARE(s.rows, QVector<QStringList>({{"数", "6"}, {"小数", "-0.125"}, {"日期", date},
                                           {"文本", "公式的文本"}, {"像错误值的文本", "#N/A"}, {"真", "TRUE"},
                                           {"假", "FALSE"}, {"错误", "#DIV/0!"}, {"键入的真", "TRUE"},
                                           {"键入的假", "FALSE"}, {"只有空格", ""}, {"没有结果", ""}}));
    // (7, 1) is the eighth data row, "错误", in the value column.
    QCOMPARE(s.errors, (QSet<std::pair<int, int>>{{7, 1}}));
    // Only an .xlsx formula can lack its result.
    using Cells = QSet<std::pair<int, int>>;
    // (11, 1) is the last row, the formula without a saved result.
    const Cells noResults = xlsx ? Cells{{11, 1}} : Cells();
    QCOMPARE(s.noResults, noResults);
    // The copy lists its error cells and formulas without a result by rowid and column, and its
    // number cells with their numbers (the date is none).
    QCOMPARE(excel::loadSheet1(path, "excel_t"), 12);
    // Rows in the error-cells table count from 1: "数" at index 0 is row 1 and "小数" is row 2. The
    // date cell is not among the numbers.
    QCOMPARE(statementRows("select row, name, value from " + excel::errorCellsTable("excel_t") + " where kind=? order by row",
                           {excel::numberCell()}),
             QStringList({"1|值|6", "2|值|-0.125"}));
    const db::ResultSet errors = db::select("select row, name, kind from " + excel::errorCellsTable("excel_t") +
                                            " where kind<>? order by row", {excel::numberCell()});
    QCOMPARE(errors.recordCount(), xlsx ? 2 : 1);
    // The error cell at index 7 is row 8, and the .xlsx cell without a result at index 11 is row
    // 12.
    QCOMPARE(errors.value(0, 0).toInt(), 8);
    QCOMPARE(errors.value(0, 1).toString(), QStringLiteral("值"));
    QCOMPARE(errors.value(0, 2).toString(), excel::errorCell());
    if (xlsx) {
        QCOMPARE(errors.value(1, 0).toInt(), 12);
        QCOMPARE(errors.value(1, 2).toString(), excel::noResultCell());
    }
    // rowid 5 is the text that only looks like an error; it loads unchanged.
    QCOMPARE(db::scalar("select 值 from excel_t where rowid=5").toString(), QStringLiteral("#N/A"));
    // rowid 11 is the cell made only of ideographic and ordinary spaces, and it loads as NULL.
    QVERIFY(db::scalar("select 值 from excel_t where rowid=11").isNull());
}

JXC_TEST_CLASS(TestExcel)
#include "tst_excel.moc"
