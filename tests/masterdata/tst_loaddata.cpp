/*
 * Drives the Excel import of suppliers (gys), customers (kh) and goods (ycl) end to end, then
 * checks what it stored and which messages it showed. Each test writes a workbook, shows the
 * import window and its mapping dialog, answers the confirmation, and triggers the append or
 * replace item. The helpers in the anonymous namespaces fix that order: workbook writes the file;
 * loadAndMap shows the window, loads the path and then shows the dialog; runImport queues the
 * answer before triggering. init and cleanup rebuild the Fixture around every test row, and the
 * count checks assume the tables hold only what that row inserted.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "base/forms.h"
#include "base/globals.h"
#include "base/settings.h"
#include "closing/yearend.h"
#include "core/load_open.h"
#include "db/database.h"
#include "documents/documents.h"
#include "excel/workbook.h"
#include "masterdata/loaddata.h"
#include "support/fixture.h"
#include "support/workbooks.h"
#include "ui/datagrid.h"

using namespace testing;
using masterdata::ImportMappingDialog;
using masterdata::ImportWindow;

namespace {

// The generic failure text. The unknown-column rows of failedImportWritesNothing expect it when a
// mapping names a column the sheet lacks.
const QString kFailed = QStringLiteral("Excel文件导入失败。");

// A workbook with one sheet "Sheet1": a header row and text rows.
QString workbook(Fixture& fx, const QString& name, const QStringList& header, const QVector<QStringList>& rows)
{
    // The header goes in first, so it is sheet row 1 and the first data row is row 2. That is why
    // a refusal about the first data row cites 第2行.
    const QString path = fx.path(name);
    excel::WorkbookWriter w(path);
    w.writeRow(header);
    for (const QStringList& r : rows)
        w.writeRow(r);
    // The writer is closed before the path is returned, because every caller loads the file
    // straight away.
    w.close();
    return path;
}

// Builds the form name from the kind. For example, "kh" gives loaddata_kh_w, the window
// windowButtons uses directly. qobject_cast yields null if that form is not an ImportWindow.
ImportWindow* windowOf(const QString& kind)
{
    return qobject_cast<ImportWindow*>(app::form(QStringLiteral("loaddata_%1_w").arg(kind)));
}

ImportMappingDialog* dialogOf(const QString& kind)
{
    // Same scheme as windowOf: "gys" gives loaddata_gys_Excel_w.
    return qobject_cast<ImportMappingDialog*>(app::form(QStringLiteral("loaddata_%1_Excel_w").arg(kind)));
}

// Shows the import window, loads the workbook and opens the mapping dialog with its default.
ImportMappingDialog* loadAndMap(const QString& kind, const QString& path)
{
    ImportWindow* w = windowOf(kind);
    // The window is shown before the load, because windowButtons shows that each showing forgets
    // an earlier load.
    w->FormShow();
    w->loadWorkbook(path);
    ImportMappingDialog* d = dialogOf(kind);
    // The dialog is shown only after the load. mappingDefaultAndPickList shows that this showing
    // writes the loaded sheet's headers into <kind>_Excelb by position, so tests that change a
    // mapping must do so after this call.
    d->FormShow();
    return d;
}

// Confirms the question and runs the chosen popup item.
void runImport(Fixture& fx, ImportMappingDialog* d, bool replace)
{
    // The answer is queued before the trigger because the confirmation question is asked during
    // the trigger; without it the import would not proceed. Every test passing replace=true
    // triggers N2, otherwise N1.
    fx.messages.answer(true);
    (replace ? d->N2 : d->N1)->trigger();
}

// Returns the first column of every result row as text, in result order. An empty result gives an
// empty list, and params bind positionally to the ? marks.
QStringList column(const QString& sql, const db::Params& params = {})
{
    QStringList values;
    const db::ResultSet rs = db::select(sql, params);
    for (const auto& row : rs.rows())
        values << row.value(0).toString();
    return values;
}

// Sets the serial width of party codes. In partyCodes, width 3 gives six-digit codes such as
// 201001 and width 4 gives seven-digit ones such as 1010001.
void setPartyWidth(int width) { settings::mutableCurrent().partySerialLength = width; }

}  // namespace

// Each private slot is a QtTest case. A slot ending in _data supplies rows to the slot of the same
// name without that suffix.
class TestLoadData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new Fixture per test row, so its message log and modal expectations start empty for every
    // case.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void windowButtons();
    void mappingDefaultAndPickList();
    void partyCodes_data();
    void partyCodes();
    void fewerColumnsImportEmptyText();
    void fullRegionRefuses();
    void damagedWorkbookKeepsPreviousCopy();
    void goodsCodes_data();
    void goodsCodes();
    void openingReceipt();
    void replaceKeepsOtherKinds();
    void replaceNeverGivesACodeAgain_data();
    void replaceNeverGivesACodeAgain();
    void hostileHeaderIsAPlainName();
    void failedImportWritesNothing_data();
    void failedImportWritesNothing();
    void namesAreCleaned_data();
    void namesAreCleaned();
    void rowsAreCheckedAsTheCardsCheck_data();
    void rowsAreCheckedAsTheCardsCheck();
    void limitHoldsTheNumberAsStored_data();
    void limitHoldsTheNumberAsStored();
    void cellsImportAsTheyRead_data();
    void cellsImportAsTheyRead();
    void oneColumnANumberAndAText_data();
    void oneColumnANumberAndAText();
    void replaceDeletesNothingNamed_data();
    void replaceDeletesNothingNamed();
    void replaceTakesTheEarlierOpeningReceipt();
    void numberCellsShowTheirFormat_data();
    void numberCellsShowTheirFormat();
    void partyNumberCellsShowTheirFormat_data();
    void partyNumberCellsShowTheirFormat();
    void chartSheetBeforeSheet1_data();
    void chartSheetBeforeSheet1();

private:
    std::unique_ptr<Fixture> fx;
};

// Checks when the window's buttons are enabled and which error each refused click gives.
void TestLoadData::windowButtons()
{
    ImportWindow* w = loaddata_kh_w;
    w->FormShow();
    // Button2 stays disabled until a workbook is loaded.
    QVERIFY(!w->Button2->isEnabled());
    // With nothing loaded, Button3 refuses with the first message checked below, asking for an
    // Excel file.
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    w->loadWorkbook(workbook(*fx, "a.xlsx", {"名称"}, {{"甲"}, {"乙"}}));
    // Label5 counts the two data rows, not the header row.
    QCOMPARE(w->Label5->text(), QStringLiteral("记录数:2"));
    QVERIFY(w->Button2->isEnabled());
    // With a workbook loaded but no mapping set, Button3 gives the second message, asking for the
    // field correspondence.
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    // Each showing forgets the load; the mapping button stays usable.
    w->FormShow();
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QVERIFY(w->Button2->isEnabled());
    // Exactly three messages, in click order: the click after showing the window again repeats the
    // first refusal, because the load was forgotten.
    QCOMPARE(fx->messages.texts(), QStringList({"请导入EXCEL文件。", "请设置源表字段与EXCEL表字段的对应关系。",
                                                "请导入EXCEL文件。"}));
    for (const auto& m : fx->messages.messages)
        QCOMPARE(m.icon, ui::Icon::Error);
    // The grid titles the name column in words, and the code column kh_bianma stays hidden.
    QCOMPARE(w->DBGrid1->title(0), QStringLiteral("单位名称"));
    QVERIFY(!w->DBGrid1->isColumnVisible(w->DBGrid1->fieldIndex("kh_bianma")));
}

// Checks the positional default mapping, the pick list and which edit the import uses.
void TestLoadData::mappingDefaultAndPickList()
{
    ImportMappingDialog* d = loadAndMap("gys", workbook(*fx, "m.xlsx", {"名称", "电话", "地址"}, {{"甲", "1", "x"}}));
    // Twelve targets. The sheet's three headers fill bbh 1 to 3 by position and the other nine
    // stay empty.
    QCOMPARE(column("select Excelzd from gys_Excelb order by bbh"),
             QStringList({"名称", "电话", "地址", "", "", "", "", "", "", "", "", ""}));
    QCOMPARE(d->DBGrid1->rowCount(), 12);
    QCOMPARE(d->DBGrid1->title(0), QStringLiteral("源表字段"));
    QCOMPARE(d->DBGrid1->title(1), QStringLiteral("Excel表字段"));
    // Only the two columns titled above are shown; columns 2 and 3 are hidden.
    QVERIFY(!d->DBGrid1->isColumnVisible(2) && !d->DBGrid1->isColumnVisible(3));
    QStringList offered;
    for (QAction* a : d->PickList->actions())
        offered << a->text();
    // The pick list offers the sheet's headers in sheet order, and nothing else.
    QCOMPARE(offered, QStringList({"名称", "电话", "地址"}));
    // A choice from the pick list, still pending in the grid, is what the import uses.
    d->DBGrid1->setCurrentRow(7);
    d->PickList->actions().at(2)->trigger();
    QVERIFY(d->DBGrid1->isEditing());
    d->DBGrid1->setCurrentRow(2);
    d->DBGrid1->setFieldValue("Excelzd", "");
    runImport(*fx, d, false);
    QCOMPARE(column("select gys_address || '|' || officephone from gongyingshangku"), QStringList({"x|"}));
    // The next showing puts the positional default back.
    d->FormShow();
    // Showing the dialog again writes the default over both edits: bbh 3 gets 地址 back and bbh 8 is
    // empty again.
    QCOMPARE(column("select Excelzd from gys_Excelb where bbh in (3, 8) order by bbh"), QStringList({"地址", ""}));
}

// Worked example of the codes expected: a gys code is 2, then region 01, then a serial of the
// given width, so 201001 is 2|01|001. A kh code starts with 1, so at width 4 it is 1|01|0001.
void TestLoadData::partyCodes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("first suppliers, width 3") << "gys" << 3 << QStringList() << QStringList({"201001", "201002"});
    QTest::newRow("first customers, width 4") << "kh" << 4 << QStringList() << QStringList({"1010001", "1010002"});
    // A supplier only in region 03 leaves region 01's counter at its start.
    QTest::newRow("others only in region 03") << "gys" << 3 << QStringList({"203007"})
                                              << QStringList({"201001", "201002"});
    // In region 01 the highest code is 101041, so the two new rows get 042 and 043. 103900, in
    // region 03, plays no part.
    QTest::newRow("region 01 continues") << "kh" << 3 << QStringList({"101041", "103900"})
                                         << QStringList({"101042", "101043"});
    // A code at the top of the region leaves its lowest free codes to the counter.
    QTest::newRow("past the region's top, its lowest free codes") << "gys" << 3 << QStringList({"201999", "201001"})
                                                                  << QStringList({"201002", "201003"});
}

// Appends two named rows after the given existing cards and checks their codes, their order and
// the record count shown.
void TestLoadData::partyCodes()
{
    QFETCH(QString, kind);
    QFETCH(int, width);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, codes);
    setPartyWidth(width);
    const QString table = kind == "gys" ? "gongyingshangku" : "kehuku";
    const QString code = kind + "_bianma";
    const QString name = kind + "_name";
    // Codes are inserted as integers (toLongLong), matching how the import stores them, so
    // comparisons by code work on numbers.
    for (const QString& c : existing)
        db::exec(QStringLiteral("insert into %1(%2,%3) values(?,?)").arg(table, code, name), {c.toLongLong(), "旧" + c});
    // 乙公司 comes before 甲公司 in the sheet. The check below on codes.first() shows codes are given in
    // sheet order, not name order.
    ImportMappingDialog* d = loadAndMap(kind, workbook(*fx, "p.xlsx", {"名称"}, {{"乙公司"}, {"甲公司"}}));
    runImport(*fx, d, false);
    // On success the only message is the confirmation question.
    QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
    QCOMPARE(column(QStringLiteral("select %1 from %2 where %3 in ('乙公司','甲公司') order by %1").arg(code, table, name)),
             codes);
    QCOMPARE(column(QStringLiteral("select %1 from %2 where %3=?").arg(name, table, code), {codes.first().toLongLong()}),
             QStringList({"乙公司"}));
    // Label4 counts the stored cards: the existing ones plus the two imported.
    QCOMPARE(windowOf(kind)->Label4->text(), QStringLiteral("记录数:%1").arg(existing.size() + 2));
}

// The sheet has only two columns, so the mapped targets beyond them must be stored as empty text,
// never NULL.
void TestLoadData::fewerColumnsImportEmptyText()
{
    ImportMappingDialog* d = loadAndMap("kh", workbook(*fx, "f.xlsx", {"名称", "联系人"}, {{"甲", "张三"}, {"乙", ""}}));
    runImport(*fx, d, false);
    // Ordered by code, so the first record is 甲, the first sheet row, and the field checks below
    // read it.
    const db::ResultSet r = db::select("select * from kehuku order by kh_bianma");
    QCOMPARE(r.recordCount(), 2);
    QCOMPARE(r.field("kh_name").asString(), QStringLiteral("甲"));
    QCOMPARE(r.field("lianxiren").asString(), QStringLiteral("张三"));
    for (const char* c : {"officephone", "movephone", "fax", "email", "http", "kh_address", "youbian", "kh_bank",
                          "kh_bank_num", "nashuihao"}) {
        QVERIFY(!r.field(c).isNull());
        QCOMPARE(r.field(c).asString(), QString());
    }
}

// Checks that a region without room for every row refuses the whole import.
void TestLoadData::fullRegionRefuses()
{
    // Every code of the region but one is a card's: two rows find one code left.
    setPartyWidth(3);
    // The recursive query inserts codes 201001 through 201998, which is 998 cards, leaving only
    // 201999 free at width 3.
    db::exec("with recursive n(c) as (select 201001 union all select c+1 from n where c<201998) "
             "insert into gongyingshangku(gys_bianma, gys_name) select c, '旧'||c from n");
    ImportMappingDialog* d = loadAndMap("gys", workbook(*fx, "r.xlsx", {"名称"}, {{"甲"}, {"乙"}}));
    runImport(*fx, d, false);
    QCOMPARE(fx->messages.lastText(), QStringLiteral("该地区的单位编码已用完。"));
    // Still 998: neither row was stored, not even the one a free code could hold.
    QCOMPARE(db::scalar("select count(*) from gongyingshangku").toInt(), 998);
}

// Checks that a failed load leaves the window's earlier sheet copy and record count as they were.
void TestLoadData::damagedWorkbookKeepsPreviousCopy()
{
    ImportWindow* w = loaddata_gys_w;
    w->FormShow();
    w->loadWorkbook(workbook(*fx, "good.xlsx", {"名称"}, {{"甲"}}));
    const QString bad = fx->path("bad.xlsx");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file starts with the zip signature but holds no workbook, so the failure comes from
    // reading it, not from a missing file.
    f.write("PK\x03\x04 not really a workbook");
    f.close();
    // When load_open_w opens, the handler puts the bad path in its edit box and accepts, as a user
    // picking that file would.
    fx->modal.expect("load_open_w", [&](QDialog&) {
        load_open_w->Edit1->setText(bad);
        return int(QDialog::Accepted);
    });
    // Button1 is what opens that file dialog here.
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    // Exactly one message, an error, for the failed load.
    QCOMPARE(fx->messages.messages.size(), 1);
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    // The copy table excel_gys, whose column is named after the sheet header 名称, still holds 甲
    // from good.xlsx.
    QCOMPARE(column("select 名称 from excel_gys"), QStringList({"甲"}));
    QCOMPARE(w->Label5->text(), QStringLiteral("记录数:1"));
}

namespace {

// The nine goods headers in the order the positional default maps them. Tests that need fewer take
// a prefix with mid.
const QStringList kGoodsHeader = {"编号", "品名", "型号", "规格", "单位", "数量", "进价", "售价", "备注"};

// The kind is written to both type_typeN and goods_type, and the category code to goods_type_bm;
// shquantity takes the stock.
void addGoods(const QString& code, const QString& name, const QString& kind, const QString& category, double stock)
{
    db::exec("insert into goodsku(goods_bianma, goods_name, type_typeN, goods_type, goods_type_bm, shquantity) "
             "values(?,?,?,?,?,?)",
             {code, name, kind, kind, category, stock});
}

// The table name is pasted into the SQL, so this is only called with the tests' own literal table
// names.
qint64 count(const QString& table) { return db::scalar("select count(*) from " + table).toLongLong(); }

// Stores a document of one line in warehouse 一号库, dated in March 2026; returns its number.
QString saveDocument(const documents::DocKind& kind, QVariantMap header, const QVariantMap& line)
{
    documents::Document d;
    d.date = QDate(2026, 3, 2);
    // The warehouse and operator are added to the caller's header fields before the document is
    // saved.
    header.insert({{"ck_name", "一号库"}, {"ck_bianma", "01"}, {"caozuoyuan", current_xingming}});
    d.header = header;
    d.lines = {line};
    // Returns the number the save gives the document, which replaceTakesTheEarlierOpeningReceipt
    // looks for in danhaoku.
    return documents::save(kind, d);
}

}  // namespace

// Goods codes are A, then category 101, then a serial of the given width: A1010001 is A|101|0001
// at width 4.
void TestLoadData::goodsCodes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("category");  // what the tree calls 101 now
    QTest::newRow("first, width 4") << 4 << QStringList() << QStringList({"A1010001", "A1010002"}) << "商品";
    // After A101999 at width 3, the serial grows to 1000 rather than refusing, giving A1011000 and
    // A1011001.
    QTest::newRow("width 3 after 999") << 3 << QStringList({"A101999"}) << QStringList({"A1011000", "A1011001"}) << "商品";
    // A goods card in category 102 leaves category 101 starting from 001.
    QTest::newRow("other category apart") << 3 << QStringList({"A102005"}) << QStringList({"A101001", "A101002"}) << "商品";
    // Renaming category 101 changes only the name stored in goods_type, not the code.
    QTest::newRow("category 101 renamed") << 4 << QStringList() << QStringList({"A1010001", "A1010002"}) << "全部商品";
}

// Appends two goods and checks their codes, order and category fields.
void TestLoadData::goodsCodes()
{
    QFETCH(int, width);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, codes);
    QFETCH(QString, category);
    settings::mutableCurrent().goodsSerialLength = width;
    // Renames the tree node whose ID_T is 101, so the expected goods_type follows the row's
    // category name.
    db::exec("update goodstypeku set name=? where ID_T='101'", {category});
    for (const QString& c : existing)
        addGoods(c, "旧" + c, "商品", c.mid(1, 3), 0);
    ImportMappingDialog* d = loadAndMap("ycl", workbook(*fx, "g.xlsx", kGoodsHeader,
                                                        {{"z1", "乙"}, {"z2", "甲"}}));
    runImport(*fx, d, false);
    QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
    QCOMPARE(column("select goods_bianma from goodsku where goods_name in ('甲','乙') order by goods_bianma"), codes);
    QCOMPARE(column("select goods_name from goodsku where goods_bianma=?", {codes.first()}), QStringList({"乙"}));
    // Every imported row gets kind 商品, the current name of node 101, and code 101 in one distinct
    // value.
    QCOMPARE(column("select distinct type_typeN||goods_type||goods_type_bm from goodsku where goods_name in ('甲','乙')"),
             QStringList({"商品" + category + "101"}));
}

// Checks the opening receipt an append writes: its number, date, operator, lines and goods codes.
void TestLoadData::openingReceipt()
{
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    // Today's RR number 004 is already taken, so the receipt must get 005. The CD number of a
    // different prefix plays no part.
    db::exec("insert into danhaoku(danhao) values(?)", {"RR" + today + "004"});
    db::exec("insert into danhaoku(danhao) values(?)", {"CD" + today + "009"});
    // A card in category 102 does not move category 101's counter, so the new goods are A1010001
    // and A1010002.
    addGoods("A1020001", "旧货", "商品", "102", 5);
    // A date set before the load is replaced by today once the dialog is shown, as the next check
    // proves.
    loaddata_ycl_Excel_dateset_w->DateTimePicker1->setDate(QDate(2020, 1, 1));
    ImportMappingDialog* d = loadAndMap("ycl", workbook(*fx, "o.xlsx", kGoodsHeader,
                                   {{"z1", "钉子", "M3", "10mm", "盒", "12.5", "3.2", "4.8", "备"},
                                    {"z2", "螺母", "", "", "个", "", " 1 ", "", ""}}));
    QCOMPARE(loaddata_ycl_Excel_dateset_w->DateTimePicker1->date(), QDate::currentDate());
    // Button3 opens the date dialog. The handler sets 2026-01-01 and accepts, and that day becomes
    // the receipt's shdate.
    fx->modal.expect("loaddata_ycl_Excel_dateset_w", [](QDialog&) {
        loaddata_ycl_Excel_dateset_w->DateTimePicker1->setDate(QDate(2026, 1, 1));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(d->Button3, Qt::LeftButton);
    runImport(*fx, d, false);
    const QString number = "RR" + today + "005";
    QCOMPARE(column("select danhao from danhaoku where danhao like 'RR%' order by danhao"),
             QStringList({"RR" + today + "004", number}));
    const db::ResultSet lines = db::select("select * from shouhuoku_ycl order by id");
    QCOMPARE(lines.recordCount(), 2);
    // The second row's empty quantity is stored as NULL, which the coalesce shows as an empty
    // text.
    QCOMPARE(column("select goods_name||'|'||coalesce(shquantity,'') from shouhuoku_ycl order by id"),
             QStringList({"钉子|12.5", "螺母|"}));
    QCOMPARE(column("select distinct danhao||'|'||shdate||'|'||caozuoyuan||'|'||gys_name from shouhuoku_ycl"),
             QStringList({number + "|2026-01-01|" + current_xingming + "|"}));
    // The receipt lines carry no warehouse, purchase price or supplier code, and gys_name is empty
    // for them all.
    QCOMPARE(column("select count(*) from shouhuoku_ycl where ck_name is not null or shjinjia is not null "
                    "or gys_bianma is not null"),
             QStringList({"0"}));
    QCOMPARE(column("select goods_bianma from shouhuoku_ycl order by id"), QStringList({"A1010001", "A1010002"}));
    // The sale price is the issue lines' price too; empty prices are 0, texts ''.
    QCOMPARE(column("select chuchang_price||'|'||xiaoshou_l_price||'|'||xiaoshou_f_price||'|'||goods_xinghao||'|'||"
                    "zi_bianma from goodsku where goods_type_bm='101' order by goods_bianma"),
             QStringList({"3.2|4.8|4.8|M3|z1", "1.0|0.0|0.0||z2"}));
}

// A replace of goods deletes only goods of kind 商品. The 原材料 card B1010001 stays.
void TestLoadData::replaceKeepsOtherKinds()
{
    addGoods("A1010001", "旧商品", "商品", "101", 1);
    addGoods("B1010001", "原料", "原材料", "101", 1);
    ImportMappingDialog* d = loadAndMap("ycl", workbook(*fx, "k.xlsx", kGoodsHeader, {{"z", "新"}}));
    runImport(*fx, d, true);
    QCOMPARE(column("select goods_name from goodsku order by goods_name"), QStringList({"原料", "新"}));
    QCOMPARE(column("select goods_name from shouhuoku_ycl"), QStringList({"新"}));
    // Label4 shows 1, the new card only, although goodsku holds two rows after the replace.
    QCOMPARE(loaddata_ycl_w->Label4->text(), QStringLiteral("记录数:1"));
}

// Worked example: the append gives codes ...0001 and ...0002, and the replace that deletes them
// gives its single row ...0003, not ...0001 again.
void TestLoadData::replaceNeverGivesACodeAgain_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("suppliers") << "gys" << "select gys_bianma from gongyingshangku" << QStringList({"2010003"});
    QTest::newRow("goods") << "ycl" << "select goods_bianma from goodsku" << QStringList({"A1010003"});
}

void TestLoadData::replaceNeverGivesACodeAgain()
{
    QFETCH(QString, kind);
    QFETCH(QString, sql);
    QFETCH(QStringList, codes);
    // Both workbooks share the header {"a", "名称"}, so the mapping is the same in both imports.
    ImportMappingDialog* d = loadAndMap(kind, workbook(*fx, "1.xlsx", {"a", "名称"}, {{"x", "甲"}, {"y", "乙"}}));
    runImport(*fx, d, false);
    d = loadAndMap(kind, workbook(*fx, "2.xlsx", {"a", "名称"}, {{"z", "丙"}}));
    runImport(*fx, d, true);
    QCOMPARE(column(sql), codes);
}

// Checks that headers holding quotes, a semicolon and a comment marker are stored and used as
// plain column names.
void TestLoadData::hostileHeaderIsAPlainName()
{
    const QString hostile = "x'); drop table goodsku; --";
    // Counted before the load, so the check below sees exactly which tables the import added.
    const qint64 tables = db::scalar("select count(*) from sqlite_master where type='table'").toLongLong();
    ImportMappingDialog* d = loadAndMap("ycl", workbook(*fx, "h.xlsx", {hostile, "品名", "a\"b"}, {{"v", "名"}}));
    // The header is kept verbatim in the mapping table.
    QCOMPARE(column("select Excelzd from ycl_Excelb where bbh=1"), QStringList({hostile}));
    runImport(*fx, d, false);
    // v and 名 reach zi_bianma and goods_name by position. The a"b column, mapped to goods_xinghao,
    // has no cell in the row, so the model is empty.
    QCOMPARE(column("select zi_bianma||'|'||goods_name||'|'||goods_xinghao from goodsku"), QStringList({"v|名|"}));
    // The worksheet's copy and the list of its error cells.
    QCOMPARE(db::scalar("select count(*) from sqlite_master where type='table'").toLongLong(), tables + 2);
    // goodsku still exists: the header's drop statement never ran.
    QVERIFY(db::tableExists("goodsku"));
}

// Each row must be refused with its message while nothing is written, whether appending or
// replacing.
void TestLoadData::failedImportWritesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("firstMapping");  // written over the default of the first target
    QTest::addColumn<QString>("message");
    QTest::addColumn<QDate>("opening");  // the opening receipt's day, after the year-end of 2025; none: today
    QTest::addColumn<QString>("twinRegion");  // a region renamed as the settings' region (北京市) first
    // "三" is no number for a quantity, and the row is row 2 under the header.
    QTest::newRow("quantity text, replace") << "ycl" << true << QStringList({"z", "甲", "", "", "", "三", "1", "2"})
                                            << QString() << "Excel表第2行:库存数量不是数字。" << QDate() << QString();
    // "1,5" is refused: a comma is not read as a decimal point.
    QTest::newRow("price text, append") << "ycl" << false << QStringList({"z", "甲", "", "", "", "1", "1,5", "2"})
                                        << QString() << "Excel表第2行:入库价不是数字。" << QDate() << QString();
    // firstMapping names a column absent from the sheet, which gives kFailed.
    QTest::newRow("unknown column, replace") << "gys" << true << QStringList({"甲"}) << "没有这一列" << kFailed << QDate()
                                             << QString();
    QTest::newRow("unknown column, append") << "kh" << false << QStringList({"甲"}) << "没有这一列" << kFailed << QDate()
                                            << QString();
    // After the year-end of 2025, an opening receipt dated 2025-06-01 falls in a closed year.
    QTest::newRow("opening day carried over") << "ycl" << false << QStringList({"z", "甲", "", "", "", "1", "1", "2"})
                                              << QString() << "该日期所在年度已结转,不能登记。" << QDate(2025, 6, 1) << QString();
    const QString twin = "Excel表第2行:地区“北京市”对应多个地区,请在系统设置中从列表中选择地区。";
    // Four rows, each party kind with append and replace, all refused with the same twin-region
    // message.
    for (const char* kind : {"gys", "kh"})
        for (const bool replace : {false, true})
            QTest::addRow("%s, %s, the region's name borne by two regions", kind, replace ? "replace" : "append")
                << kind << replace << QStringList({"甲"}) << QString() << twin << QDate() << "02";
}

// Seeds one card of each kind, runs an import that must fail, then checks no table gained or lost
// a row.
void TestLoadData::failedImportWritesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, replace);
    QFETCH(QStringList, row);
    QFETCH(QString, firstMapping);
    QFETCH(QString, message);
    QFETCH(QDate, opening);
    QFETCH(QString, twinRegion);
    // The year-end runs only for the opening-day row, closing 2025 so that the chosen date is
    // refused.
    if (opening.isValid())
        yearend::run(2025, QDate(2026, 1, 10));
    if (!twinRegion.isEmpty())
        db::exec("update shengku set name=? where bianma=?", {appSettings().province, twinRegion});
    // One row per card table. After a failed replace each must still hold exactly one, proving the
    // replace deleted nothing.
    addGoods("A1010001", "旧商品", "商品", "101", 1);
    db::exec("insert into gongyingshangku(gys_bianma, gys_name) values(2010001, '旧')");
    db::exec("insert into kehuku(kh_bianma, kh_name) values(1010001, '旧')");
    const QStringList header = kind == "ycl" ? kGoodsHeader : QStringList({"名称"});
    // The header is cut to the row's width: party rows keep only 名称, and goods rows of eight cells
    // drop 备注.
    ImportMappingDialog* d = loadAndMap(kind, workbook(*fx, "x.xlsx", header.mid(0, row.size()), {row}));
    // The mapping is overwritten after loadAndMap, because showing the dialog writes the default
    // over any earlier edit.
    if (!firstMapping.isEmpty())
        db::exec(QStringLiteral("update %1_Excelb set Excelzd=? where bbh=1").arg(kind), {firstMapping});
    if (opening.isValid())
        loaddata_ycl_Excel_dateset_w->DateTimePicker1->setDate(opening);
    runImport(*fx, d, replace);
    QCOMPARE(fx->messages.lastText(), message);
    QCOMPARE(fx->messages.messages.last().icon, ui::Icon::Error);
    for (const char* t : {"goodsku", "gongyingshangku", "kehuku"})
        QCOMPARE(count(t), qint64(1));
    QCOMPARE(count("shouhuoku_ycl"), qint64(0));
    QCOMPARE(count("danhaoku"), qint64(0));
}

// A zero-width space and outer spaces are cleaned off, and an empty row is left out. Names made
// only of invisible characters, or holding a NUL, count as empty.
void TestLoadData::namesAreCleaned_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names");  // one row each; "#" stands for a NUL
    QTest::addColumn<QString>("message");    // the refusal; empty: imported
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("cleaned, blank row left out") << "gys" << QStringList({QString::fromUtf8(" \u200b甲 "), "", "乙"})
                                                 << QString() << QStringList({"甲", "乙"});
    QTest::newRow("invisible supplier") << "gys" << QStringList({"甲", QString::fromUtf8("\u200b\u200d\u3000")})
                                        << "Excel表第3行:供应商不能为空。" << QStringList();
    QTest::newRow("NUL in a customer") << "kh" << QStringList({"甲#乙"}) << "Excel表第2行:客户不能为空。"
                                       << QStringList();
    // 256 characters is one over the limit. The next row shows that 255 are stored whole.
    QTest::newRow("goods name too long") << "ycl" << QStringList({"短", QString(256, QChar(u'长'))})
                                         << "Excel表第3行:品名超过255个字。" << QStringList();
    QTest::newRow("goods name at the limit") << "ycl" << QStringList({QString(255, QChar(u'长'))}) << QString()
                                             << QStringList({QString(255, QChar(u'长'))});
}

// Imports the names, then compares each table against its state before the import.
void TestLoadData::namesAreCleaned()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    // Goods are read only for kind 商品, as the import adds; party tables are read whole. All are in
    // code order.
    const QString sql = kind == "ycl" ? "select goods_name from goodsku where type_typeN='商品' order by goods_bianma"
                                      : QStringLiteral("select %1_name from %2 order by %1_bianma")
                                            .arg(kind, kind == "gys" ? "gongyingshangku" : "kehuku");
    const QStringList before = column(sql);
    QVector<QStringList> rows;
    for (const QString& n : names)
        rows << (kind == "ycl" ? QStringList({"z", n}) : QStringList({n}));
    const QStringList header = kind == "ycl" ? QStringList({"编号", "品名"}) : QStringList({"名称"});
    ImportMappingDialog* d = loadAndMap(kind, workbook(*fx, "n.xlsx", header, rows));
    // A workbook cannot carry a NUL through XML; an .xls can, and reaches the copy as one.
    db::exec(QStringLiteral("update excel_%1 set %2=replace(%2,'#',char(0))").arg(kind, header.last()));
    // On success, new rows follow the existing ones in code order, hence before + stored.
    runImport(*fx, d, false);
    if (message.isEmpty()) {
        QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
        QCOMPARE(column(sql), before + stored);
    } else {
        QCOMPARE(fx->messages.lastText(), message);
        QCOMPARE(fx->messages.messages.last().icon, ui::Icon::Error);
        QCOMPARE(column(sql), before);
        // No opening receipt line was written either.
        QCOMPARE(count("shouhuoku_ycl"), qint64(0));
    }
}

// Each row is checked as the card form checks it: numbers, ranges, error cells and duplicate
// names.
void TestLoadData::rowsAreCheckedAsTheCardsCheck_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QVector<QStringList>>("rows");  // under the header of the kind
    QTest::addColumn<QString>("message");            // the refusal; empty: imported
    // Eight cells per goods row: code, name, three empty texts, quantity, purchase price and sale
    // price, with no remark.
    const auto goods = [](const QString& name, const QString& quantity, const QString& in, const QString& out) {
        return QStringList({"z", name, "", "", "", quantity, in, out});
    };
    QTest::newRow("negative quantity") << "ycl" << false << QVector<QStringList>{goods("甲", "5", "1", "2"),
                                                                                 goods("乙", "-5", "1", "2")}
                                       << "Excel表第3行:库存数量不能为负数。";
    // As stored, at 2 decimals: none, as 0.004 is, typed as a text or a number cell.
    QTest::newRow("negative quantity held to nothing")
        << "ycl" << false
        << QVector<QStringList>{goods("甲", "-0.004", "1", "2"), goods("乙", testing::numberCell(-0.004, "0.000"), "1", "2"),
                                goods("丙", "0.004", "1", "2")}
        << QString();
    QTest::newRow("purchase price 1e20") << "ycl" << false << QVector<QStringList>{goods("甲", "1", "100000000000000000000", "2")}
                                         << "Excel表第2行:入库价超出范围。";
    QTest::newRow("sale price 1e18") << "ycl" << true << QVector<QStringList>{goods("甲", "1", "1", "1000000000000000000")}
                                     << "Excel表第2行:出库价超出范围。";
    // At two decimals 9999999999999.999 becomes 10000000000000.00, which is out of range, although
    // the typed value is below it.
    QTest::newRow("sale price rounding up to the limit") << "ycl" << false
                                                         << QVector<QStringList>{goods("甲", "1", "1", "9999999999999.999")}
                                                         << "Excel表第2行:出库价超出范围。";
    QTest::newRow("error cell") << "ycl" << false
                                << QVector<QStringList>{goods("甲", "1", testing::errorCell("#DIV/0!"), "2")}
                                << "Excel表第2行:入库价是错误值。";
    QTest::newRow("grouped digits") << "ycl" << false << QVector<QStringList>{goods("甲", "1,000", "1", "2")}
                                    << "Excel表第2行:库存数量不是数字。";
    QTest::newRow("Chinese numeral") << "ycl" << false << QVector<QStringList>{goods("甲", "1", "1", "十")}
                                     << "Excel表第2行:出库价不是数字。";
    // A price box takes no exponent: "1e3" is no number there, nor here.
    QTest::newRow("exponent") << "ycl" << false << QVector<QStringList>{goods("甲", "1", "1", "1e3")}
                              << "Excel表第2行:出库价不是数字。";
    // 9999999999999 is accepted as a purchase price. " 2 " is trimmed, and the same goods name
    // twice is no refusal for goods.
    QTest::newRow("goods at the limit") << "ycl" << false
                                        << QVector<QStringList>{goods("甲", "0", "9999999999999", ""),
                                                                goods("甲", " 2 ", "0.5", "1000")}
                                        << QString();
    QTest::newRow("error cell in a name") << "kh" << false
                                          << QVector<QStringList>{{"乙客"}, {testing::errorCell("#N/A")}}
                                          << "Excel表第3行:单位名称是错误值。";
    // A name repeated in the sheet is reported at its later row, citing the earlier one: row 4
    // against row 2.
    QTest::newRow("supplier twice in the sheet") << "gys" << true
                                                 << QVector<QStringList>{{"乙供"}, {"丙供"}, {"乙供"}}
                                                 << "Excel表第4行:单位名称与第2行重复。";
    // 甲供 is already stored (inserted below), so row 3 is refused while row 2 alone would pass.
    QTest::newRow("supplier stored") << "gys" << false << QVector<QStringList>{{"丙供"}, {"甲供"}}
                                     << "Excel表第3行:供应商库已存在该名称。";
    QTest::newRow("supplier stored, after trimming") << "gys" << false << QVector<QStringList>{{"甲供 "}}
                                                     << "Excel表第2行:供应商库已存在该名称。";
    // "Abc" and " abc" collide once trimmed, though their case differs.
    QTest::newRow("customer twice, after trimming") << "kh" << false << QVector<QStringList>{{"Abc"}, {" abc"}}
                                                    << "Excel表第3行:单位名称与第2行重复。";
    QTest::newRow("customer stored") << "kh" << false << QVector<QStringList>{{"甲客"}}
                                     << "Excel表第2行:客户库已存在该名称。";
    // In a replace, the stored 甲供 is deleted before the names are checked, so it may be imported
    // again.
    QTest::newRow("stored names deleted first") << "gys" << true << QVector<QStringList>{{"甲供"}, {"乙供"}}
                                                << QString();
}

// Seeds one card of each kind with the names the rows collide with, then imports the given rows.
void TestLoadData::rowsAreCheckedAsTheCardsCheck()
{
    QFETCH(QString, kind);
    QFETCH(bool, replace);
    QFETCH(QVector<QStringList>, rows);
    QFETCH(QString, message);
    addGoods("A1010001", "旧商品", "商品", "101", 1);
    db::exec("insert into gongyingshangku(gys_bianma, gys_name) values(2010001, '甲供')");
    db::exec("insert into kehuku(kh_bianma, kh_name) values(1010001, '甲客')");
    const QString path = fx->path("c.xlsx");
    // sheetRows is used so that rows can carry special cells such as errorCell.
    testing::writeXlsx(path, testing::sheetRows(QVector<QStringList>{kind == "ycl" ? kGoodsHeader
                                                                                   : QStringList({"名称"})} +
                                                rows));
    ImportMappingDialog* d = loadAndMap(kind, path);
    runImport(*fx, d, replace);
    const QStringList tables = {"goodsku", "gongyingshangku", "kehuku"};
    if (message.isEmpty()) {
        QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
        const QString table = tables[QStringList({"ycl", "gys", "kh"}).indexOf(kind)];
        // A replace leaves only the sheet's rows, and an append adds them to the one seeded card.
        // Example: "stored names deleted first" expects 0 + 2 = 2.
        QCOMPARE(count(table), qint64((replace ? 0 : 1) + rows.size()));
        return;
    }
    QCOMPARE(fx->messages.lastText(), message);
    QCOMPARE(fx->messages.messages.last().icon, ui::Icon::Error);
    for (const QString& t : tables)
        QCOMPARE(count(t), qint64(1));
    QCOMPARE(count("shouhuoku_ycl"), qint64(0));
    QCOMPARE(count("danhaoku"), qint64(0));
}

// The price format "0" keeps no decimals, so 9999999999999.5 becomes 10000000000000 and is
// refused. At "0.00" it stays 9999999999999.50, which is accepted.
void TestLoadData::limitHoldsTheNumberAsStored_data()
{
    QTest::addColumn<QString>("quantityFormat");
    QTest::addColumn<QString>("priceFormat");
    QTest::addColumn<QStringList>("cells");  // quantity, purchase price, sale price
    QTest::addColumn<QString>("message");    // the refusal; empty: imported
    QTest::newRow("price rounding to the limit at no decimals") << "0.00" << "0" << QStringList{"1", "1", "9999999999999.5"}
                                                                << "Excel表第2行:出库价超出范围。";
    QTest::newRow("quantity rounding to the limit at no decimals") << "0" << "0.00" << QStringList{"9999999999999.5", "1", "1"}
                                                                   << "Excel表第2行:库存数量超出范围。";
    QTest::newRow("price below the limit at two decimals") << "0" << "0.00" << QStringList{"1", "9999999999999.5", "1"}
                                                           << QString();
}

// A goods quantity or price is stored at the decimals of its setting (not the amount's): the
// limit holds it as it is stored, so no import stores 10000000000000.
void TestLoadData::limitHoldsTheNumberAsStored()
{
    QFETCH(QString, quantityFormat);
    QFETCH(QString, priceFormat);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    Settings& s = settings::mutableCurrent();
    // The settings are copied and put back by the scope guard on every exit, including the early
    // return and a failing QCOMPARE.
    const Settings kept = s;
    const auto restore = qScopeGuard([&] { s = kept; });
    s.quantityFormat = quantityFormat;
    s.priceFormat = priceFormat;
    // The amount format is fixed, so only the quantity and price formats decide each row.
    s.amountFormat = QStringLiteral("0.00");
    const QString path = fx->path("limit.xlsx");
    // The row holds code z, name 界限 and three empty texts, then quantity, purchase price and sale
    // price from cells.
    testing::writeXlsx(path, testing::sheetRows(QVector<QStringList>{kGoodsHeader, QStringList{"z", "界限"} + QStringList{"", "", ""} + cells}));
    ImportMappingDialog* d = loadAndMap("ycl", path);
    runImport(*fx, d, false);
    if (message.isEmpty()) {
        QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
        // The expected text formats each cell to two decimals. For example, "9999999999999.5"
        // gives 9999999999999.50, which a double holds exactly below 2^53.
        QCOMPARE(statementRows("select printf('%.2f|%.2f|%.2f', shquantity, chuchang_price, xiaoshou_f_price) from goodsku"),
                 QStringList{QStringLiteral("%1|%2|%3")
                                 .arg(QString::number(cells[0].toDouble(), 'f', 2), QString::number(cells[1].toDouble(), 'f', 2),
                                      QString::number(cells[2].toDouble(), 'f', 2))});
        return;
    }
    QCOMPARE(fx->messages.lastText(), message);
    QCOMPARE(fx->messages.messages.last().icon, ui::Icon::Error);
    // goodsku is empty because no card is seeded here; a refusal must add nothing.
    QCOMPARE(count("goodsku"), qint64(0));
    QCOMPARE(count("shouhuoku_ycl"), qint64(0));
}

// Each case runs against an .xls, an Excel 5.0/95 .xls and an .xlsx, and stored reads
// name|quantity|sale price|remark|the opening line's quantity.
void TestLoadData::cellsImportAsTheyRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("row");  // under the goods header
    QTest::addColumn<QString>("message");  // the refusal; empty: imported
    QTest::addColumn<QString>("stored");   // name|quantity|sale price|remark|the opening line's quantity
    const auto formula = [](const char* result, FormulaResult kind) { return formulaCell(result, kind); };
    // "s5.xls": an Excel 5.0/95 workbook.
    for (const char* file : {"s.xls", "s5.xls", "s.xlsx"}) {
        QTest::addRow("%s, quantity and price by formulas", file)
            << file << QStringList{"F1", "公式商品", "", "", "个", formula("6", FormulaResult::Number), "1",
                                   formula("6", FormulaResult::Number)}
            << QString() << "公式商品|6.0|6.0||6.0";
        QTest::addRow("%s, texts by formulas", file)
            << file << QStringList{"F2", formula("公式名", FormulaResult::Text), "", "", "个",
                                   "1", "2", "3", formula("备", FormulaResult::Text)}
            << QString() << "公式名|1.0|3.0|备|1.0";
        // The same formula result is expected as a different date text in the Excel 5.0/95 book
        // than in the others, as the row's expected value shows.
        QTest::addRow("%s, a date by a formula in a remark", file)
            << file << QStringList{"F2", "甲", "", "", "个", "1", "2", "3", formula("46005", FormulaResult::Date)}
            << QString() << QStringLiteral("甲|1.0|3.0|%1|1.0").arg(QString(file) == "s5.xls" ? "2025年12月14日" : "2025/12/14");
        // Truth values read as the sheet shows them: no number, the text TRUE or FALSE.
        QTest::addRow("%s, truth values in a remark", file)
            << file << QStringList{"F2", "甲", "", "", "个", "1", "2", "3", truthCell(true)} << QString()
            << "甲|1.0|3.0|TRUE|1.0";
        QTest::addRow("%s, a truth value by a formula in a remark", file)
            << file << QStringList{"F2", "甲", "", "", "个", "1", "2", "3", formula("0", FormulaResult::Truth)}
            << QString() << "甲|1.0|3.0|FALSE|1.0";
        QTest::addRow("%s, a truth value in a quantity", file)
            << file << QStringList{"F2", "甲", "", "", "个", truthCell(false), "2", "3"}
            << "Excel表第2行:库存数量不是数字。" << QString();
        QTest::addRow("%s, a truth value by a formula in a price", file)
            << file << QStringList{"F2", "甲", "", "", "个", "1", "2", formula("1", FormulaResult::Truth)}
            << "Excel表第2行:出库价不是数字。" << QString();
        // The number stored is the number checked, whatever spaces stand around it. (Code page
        // 936 has no no-break space.)
        const QString noBreak = QString(file) == "s5.xls" ? QString::fromUtf8("\u3000") : QString::fromUtf8("\u00a0");
        QTest::addRow("%s, numbers after an ideographic and a no-break space", file)
            << file << QStringList{"F6", "甲", "", "", "个", QString::fromUtf8("\u30005"), "1", noBreak + "5.5"}
            << QString() << "甲|5.0|5.5||5.0";
        QTest::addRow("%s, numbers among other spaces", file)
            << file << QStringList{"F7", "甲", "", "", "个", " 5 ", QString::fromUtf8("5\u3000"), "\t5"}
            << QString() << "甲|5.0|5.0||5.0";
        // Cells of spaces only are empty: the quantity and remark are NULL, and the empty sale
        // price is stored as 0.0.
        QTest::addRow("%s, cells of spaces only are empty", file)
            << file << QStringList{"F8", "甲", "", "", "个", QString::fromUtf8("\u3000"), noBreak + " ",
                                   QString::fromUtf8(" \u3000"), QString::fromUtf8("\u3000")}
            << QString() << "甲||0.0||";
        // Texts that look like error values are plain text and are stored as typed.
        QTest::addRow("%s, texts that read like error values", file)
            << file << QStringList{"F3", "#REF!", "", "", "个", "1", "1", "1", "#N/A"} << QString()
            << "#REF!|1.0|1.0|#N/A|1.0";
        // An error that a formula produced is refused like a typed one.
        QTest::addRow("%s, a formula's error", file)
            << file << QStringList{"F4", "甲", "", "", "个", errorCell("#DIV/0!", true), "1", "1"}
            << "Excel表第2行:库存数量是错误值。" << QString();
        QTest::addRow("%s, an error typed in a remark", file)
            << file << QStringList{"F5", "甲", "", "", "个", "1", "1", "1", errorCell("#N/A")}
            << "Excel表第2行:备注是错误值。" << QString();
    }
    // Programs that do not calculate write a formula without its result.
    QTest::newRow("s.xlsx, a formula without a result")
        << "s.xlsx" << QStringList{"F9", "甲", "", "", "个", formula("", FormulaResult::Unsaved), "1",
                                   formula("", FormulaResult::Unsaved)}
        << "Excel表第2行:库存数量是公式,没有保存计算结果。" << QString();
    // A row that is empty except for a formula without a result is still checked, not skipped as
    // blank, and is refused at row 2.
    QTest::newRow("s.xlsx, a formula without a result in a row of nothing else")
        << "s.xlsx" << QStringList{"", "", "", "", "", "", "", formula("", FormulaResult::Unsaved)}
        << "Excel表第2行:出库价是公式,没有保存计算结果。" << QString();
}

void TestLoadData::cellsImportAsTheyRead()
{
    QFETCH(QString, file);
    QFETCH(QStringList, row);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    const QString path = fx->path(file);
    const QVector<QStringList> rows = {kGoodsHeader, row};
    // The Excel 5.0/95 writer is chosen by the "s5" prefix of the file name.
    if (file.endsWith(".xls"))
        writeXls(path, rows, 0, file.startsWith("s5") ? XlsVersion::Biff5 : XlsVersion::Biff8);
    else
        writeXlsx(path, sheetRows(rows));
    runImport(*fx, loadAndMap("ycl", path), false);
    if (!message.isEmpty()) {
        QCOMPARE(fx->messages.lastText(), message);
        QCOMPARE(fx->messages.messages.last().icon, ui::Icon::Error);
        QCOMPARE(count("goodsku"), qint64(0));
        QCOMPARE(count("shouhuoku_ycl"), qint64(0));
        return;
    }
    QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
    // The join on the goods code puts the card's quantity and the opening line's quantity side by
    // side.
    QCOMPARE(column("select g.goods_name||'|'||coalesce(g.shquantity,'')||'|'||g.xiaoshou_f_price||'|'||"
                    "coalesce(g.zhaiyao,'')||'|'||coalesce(r.shquantity,'') from goodsku g "
                    "join shouhuoku_ycl r on r.goods_bianma=g.goods_bianma"),
             QStringList({stored}));
}

// stored reads quantity|remark. A text "5.50" gives quantity 5.5 but remark "5.50" as typed, and a
// formula of 6 gives remark "6".
void TestLoadData::oneColumnANumberAndAText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cell");    // the cell of 数量
    QTest::addColumn<QString>("stored");  // quantity|remark
    for (const char* file : {"n.xls", "n.xlsx"}) {
        QTest::addRow("%s, a number typed as a text", file) << file << "5.50" << "5.5|5.50";
        QTest::addRow("%s, a number after an ideographic space", file) << file << QString::fromUtf8("\u30005")
                                                                      << QString::fromUtf8("5.0|\u30005");
        QTest::addRow("%s, a number by a formula", file) << file << formulaCell("6", FormulaResult::Number) << "6.0|6";
    }
}

// One sheet column mapped to 库存数量 and to 备注: the quantity is the number read, the remark the
// text the sheet shows; the worksheet's copy keeps its own columns for the next mapping.
void TestLoadData::oneColumnANumberAndAText()
{
    QFETCH(QString, file);
    QFETCH(QString, cell);
    QFETCH(QString, stored);
    const QString path = fx->path(file);
    const QVector<QStringList> rows = {kGoodsHeader, {"z1", "甲", "", "", "个", cell, "1", "2", "备"}};
    if (file.endsWith(".xls"))
        writeXls(path, rows);
    else
        writeXlsx(path, sheetRows(rows));
    ImportMappingDialog* d = loadAndMap("ycl", path);
    // Remapped after loadAndMap, since showing the dialog writes the default back. Now 数量 feeds
    // both shquantity and zhaiyao.
    db::exec("update ycl_Excelb set Excelzd='数量' where yclzdm='zhaiyao'");
    runImport(*fx, d, false);
    QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
    QCOMPARE(column("select shquantity||'|'||zhaiyao from goodsku"), QStringList({stored}));
    // The copy table keeps exactly the nine header columns; the double mapping adds none.
    QCOMPARE(db::columnNames("excel_ycl"), kGoodsHeader);
}

// Every row expects the replace to be refused. stored is extra SQL that uses the lower-coded card
// (...0000), and the message then names that card rather than the ...0001 card the documents use.
void TestLoadData::replaceDeletesNothingNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored");  // what else names a row of a lower code; empty: nothing
    QTest::addColumn<QString>("message");
    QTest::newRow("supplier on a receipt") << "gys" << QString() << "供应商“甲供”已使用,不能删除。";
    QTest::newRow("customer on an invoice") << "kh" << QString() << "客户“甲客”已使用,不能删除。";
    QTest::newRow("goods on both") << "ycl" << QString() << "商品“扳手”已使用,不能删除。";
    // Tables with a year suffix such as 2025 are archives, and a 1 after the base name is an
    // account set. The cases below cover each pairing.
    QTest::newRow("supplier in an archived payment")
        << "gys" << "insert into fukuanmingxiku2025(gys_bianma) values(2010000)" << "供应商“丙供”已使用,不能删除。";
    QTest::newRow("customer opening") << "kh" << "insert into jxcgocomeqichuku(kemudm,jine) values('1010000',5)"
                                      << "客户“乙客”已使用,不能删除。";
    // The cashier's journal names a party it receives from or pays to by its code.
    QTest::newRow("customer on a journal row")
        << "kh" << "insert into jxcchunaliushuizhangku(fsdate,dw_bianma,dw_name,jiefang) values('2024-03-01',1010000,'乙客',5)"
        << "客户“乙客”已使用,不能删除。";
    QTest::newRow("supplier on an archived journal row")
        << "gys" << "create table jxcchunaliushuizhangku2025 as select * from jxcchunaliushuizhangku where 0;"
                    "insert into jxcchunaliushuizhangku2025(fsdate,dw_bianma,dw_name,daifang) values('2025-03-01',2010000,'丙供',5)"
        << "供应商“丙供”已使用,不能删除。";
    QTest::newRow("goods in a product structure")
        << "ycl" << "insert into chanpin_cailiaodyku(cp_bm,cl_bm) values('C0010001','A1010000')"
        << "商品“锤子”已使用,不能删除。";
    // An account set made, none chosen (as after the login): its vouchers count all the same.
    QTest::newRow("goods on a voucher of a set not chosen")
        << "ycl" << "create table pingzhenku1 as select * from pingzhenku where 0;"
                    "insert into pingzhenku1(goods_bianma) values('A1010000')"
        << "商品“锤子”已使用,不能删除。";
    // A bill received from a customer names it by its code, and so does the bank journal of an
    // account set that is not chosen: the code rule's every table, set and archive.
    QTest::newRow("customer on a received bill")
        << "kh" << "insert into chengduimingxizhangku(fsdate,dw_bianma,dw_name,jiefang) values('2024-03-01',1010000,'乙客',5)"
        << "客户“乙客”已使用,不能删除。";
    QTest::newRow("supplier on a set's bank journal")
        << "gys" << "create table chunaliushuizhangku1 as select * from chunaliushuizhangku where 0;"
                    "insert into chunaliushuizhangku1(fsdate,dw_bianma,dw_name,daifang) values('2024-03-01',2010000,'丙供',5)"
        << "供应商“丙供”已使用,不能删除。";
    QTest::newRow("customer on an archived bank journal of a set")
        << "kh" << "create table chunaliushuizhangku12025 as select * from chunaliushuizhangku where 0;"
                   "insert into chunaliushuizhangku12025(fsdate,dw_bianma,dw_name,jiefang) values('2025-03-01',1010000,'乙客',5)"
        << "客户“乙客”已使用,不能删除。";
    QTest::newRow("goods on an archived voucher of a set")
        << "ycl" << "create table pingzhenku12025 as select * from pingzhenku where 0;"
                    "insert into pingzhenku12025(goods_bianma) values('A1010000')"
        << "商品“锤子”已使用,不能删除。";
}

// Seeds cards, documents that use them and optional extra uses, then checks that a refused replace
// changes no row anywhere.
void TestLoadData::replaceDeletesNothingNamed()
{
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    // Two of each kind: code ...0001 is used by the documents below, and code ...0000 is used only
    // by stored.
    db::exec("insert into gongyingshangku(gys_bianma, gys_name) values(2010001, '甲供'),(2010000, '丙供')");
    db::exec("insert into kehuku(kh_bianma, kh_name) values(1010001, '甲客'),(1010000, '乙客')");
    addGoods("A1010001", "扳手", "商品", "101", 0);
    addGoods("A1010000", "锤子", "商品", "101", 0);
    // A receipt and an invoice both use the ...0001 supplier, customer and goods.
    saveDocument(documents::receipt(), {{"gys_name", "甲供"}, {"gys_bianma", 2010001}},
                 {{"goods_bianma", "A1010001"}, {"goods_name", "扳手"}, {"shjinjia", 2}, {"shquantity", 4}});
    saveDocument(documents::invoice(), {{"kh_name", "甲客"}, {"kh_bianma", 1010001}},
                 {{"goods_bianma", "A1010001"}, {"goods_name", "扳手"}, {"fhjia", 3}, {"fhquantity", 1}});
    if (!stored.isEmpty()) {
        // Created for every stored case because the first such row inserts into it; the other
        // scripts leave it empty.
        db::exec("create table fukuanmingxiku2025 as select * from fukuanmingxiku where 0");
        // runScript takes several statements separated by semicolons, as the create-and-insert
        // rows need.
        db::runScript(stored);
    }
    // Lists the rowids of each table, so any insert or delete in any of them changes the snapshot.
    const auto rows = [] {
        QStringList r;
        for (const char* t : {"gongyingshangku", "kehuku", "goodsku", "shouhuoku_ycl", "fahuoku_ycl", "danhaoku"})
            r << column(QStringLiteral("select group_concat(rowid) from ") + t);
        return r;
    };
    const QStringList before = rows();
    const QStringList header = kind == "ycl" ? kGoodsHeader : QStringList({"名称"});
    const QStringList row = kind == "ycl" ? QStringList({"z", "新", "", "", "", "1"}) : QStringList({"新"});
    ImportMappingDialog* d = loadAndMap(kind, workbook(*fx, "r.xlsx", header.mid(0, row.size()), {row}));
    runImport(*fx, d, true);
    QCOMPARE(fx->messages.lastText(), message);
    QCOMPARE(fx->messages.messages.last().icon, ui::Icon::Error);
    QCOMPARE(rows(), before);
    // Adding stays open.
    runImport(*fx, d, false);
    // The queued answer lets the append reach its question, so the used cards block only a
    // replace.
    QCOMPARE(fx->messages.lastText(), QStringLiteral("确定要导入Excel文件到源表吗？"));
}

// The first append writes an opening receipt for 甲 and 乙. The replace must delete it together with
// its goods, while keeping a receipt of another kind's goods.
void TestLoadData::replaceTakesTheEarlierOpeningReceipt()
{
    addGoods("B1010001", "原料", "原材料", "101", 0);
    ImportMappingDialog* d =
        loadAndMap("ycl", workbook(*fx, "1.xlsx", kGoodsHeader, {{"z1", "甲", "", "", "", "5"}, {"z2", "乙", "", "", "", "7"}}));
    runImport(*fx, d, false);
    // A receipt of the goods of another kind stays.
    const QString kept = saveDocument(documents::receipt(), {{"gys_name", "甲供"}, {"gys_bianma", 2010001}},
                                      {{"goods_bianma", "B1010001"}, {"goods_name", "原料"}, {"shjinjia", 2}, {"shquantity", 4}});
    d = loadAndMap("ycl", workbook(*fx, "2.xlsx", kGoodsHeader, {{"z3", "丙", "", "", "", "3"}}));
    runImport(*fx, d, true);
    // Two messages, the two confirmation questions, and no error.
    QCOMPARE(fx->messages.texts().size(), 2);
    QCOMPARE(column("select goods_name||'|'||shquantity from shouhuoku_ycl order by goods_name"),
             QStringList({"丙|3.0", "原料|4.0"}));
    const QStringList numbers = column("select danhao from danhaoku order by danhao");
    QVERIFY(numbers.contains(kept));
    // Two numbers remain: the kept receipt and the new opening receipt. The first opening
    // receipt's number is gone.
    QCOMPARE(numbers.size(), 2);
}

namespace {
// Writes the rows into a workbook of the file's kind ("…5.xls": Excel 5.0/95).
void writeWorkbook(const QString& path, const QVector<QStringList>& rows, bool chartFirst = false)
{
    // The version comes from the file name: a 5 in it, as in "n5.xls", gives the Excel 5.0/95
    // format, and "n.xls" gives the later one. chartFirst is passed on to the .xls writer only.
    if (path.endsWith(".xls"))
        writeXls(path, rows, 0, QFileInfo(path).fileName().contains('5') ? XlsVersion::Biff5 : XlsVersion::Biff8, chartFirst);
    else
        writeXlsx(path, sheetRows(rows));
}
}  // namespace

// stored reads number|model|remark|quantity. For example, 12 in format "00000" gives "00012", and
// 0.05 in "0.00%" gives "5.00%".
void TestLoadData::numberCellsShowTheirFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("row");  // under the goods header
    QTest::addColumn<QString>("message");  // the refusal; empty: imported
    QTest::addColumn<QString>("stored");   // number|model|remark|quantity
    // Nine cells: number, name 甲, model, empty spec, unit, quantity, prices 1 and 2, then the
    // remark.
    const auto goods = [](const QString& number, const QString& model, const QString& quantity, const QString& remark) {
        return QStringList{number, "甲", model, "", "个", quantity, "1", "2", remark};
    };
    for (const char* file : {"n.xls", "n5.xls", "n.xlsx"}) {
        QTest::addRow("%s, leading zeros, fixed decimals, a percent", file)
            << file << goods(numberCell(12, "00000"), numberCell(3.5, "0.00"), "1", numberCell(0.05, "0.00%")) << QString()
            << "00012|3.50|5.00%|1.0";
        QTest::addRow("%s, a whole number with all its digits", file)
            << file << goods("z", "", "1", numberCell(6222021234567890.0)) << QString() << "z||6222021234567890|1.0";
        QTest::addRow("%s, thousands and a negative in brackets", file)
            << file << goods(numberCell(1234567, "#,##0"), "", "1", numberCell(-1234.5, "#,##0.00;(#,##0.00)")) << QString()
            << "1,234,567||(1,234.50)|1.0";
        QTest::addRow("%s, a date as its format shows it", file)
            << file << goods("z", numberCell(45356, "yyyy-mm-dd"), "1", numberCell(45356.5, "yyyy\"年\"m\"月\"d\"日\" hh:mm"))
            << QString() << "z|2024-03-05|2024年3月5日 12:00|1.0";
        QTest::addRow("%s, a date of a built-in format", file)
            << file << goods("z", "", "1", numberCell(45356, "#14")) << QString() << "z||2024/3/5|1.0";
        // A scientific format in a text column is refused with its row and column, while the next
        // row shows a plain number of 16 digits is stored whole.
        QTest::addRow("%s, a format the reader cannot show, in a text column", file)
            << file << goods("z", "", "1", numberCell(2000, "0.00E+00")) << "Excel表第2行:备注的数字格式无法识别。" << QString();
        QTest::addRow("%s, the Chinese General format", file)
            << file << goods("z", "", "1", numberCell(3.5, "G/通用格式")) << QString() << "z||3.5|1.0";
        QTest::addRow("%s, digits among literals", file)
            << file << goods(numberCell(13812345678.0, "000-0000-0000"), "", "1", "") << QString() << "138-1234-5678|||1.0";
        QTest::addRow("%s, the room a format leaves", file)
            << file << goods("z", "", "1", numberCell(1234, "_ #,##0_ ")) << QString() << "z||1,234|1.0";
        // Excel's own format of a negative with room after it, in a book of each version.
        QTest::addRow("%s, a negative with room after it", file)
            << file << goods(numberCell(-1234, "#,##0_ ;-#,##0_ "), "", "1", numberCell(1234, "#,##0_ ;-#,##0_ "))
            << QString() << "-1,234||1,234|1.0";
        // A number past 2^53 cannot be shown with all its digits, so the remark is refused.
        QTest::addRow("%s, a number past 2^53 in a text column", file)
            << file << goods("z", "", "1", numberCell(12345678901234567890.0)) << "Excel表第2行:备注的数字格式无法识别。"
            << QString();
        // In a quantity the cell's number counts, not its format, so 2000 is stored whatever its
        // scientific format, and 0.5 despite its percent.
        QTest::addRow("%s, the same format in a quantity", file)
            << file << goods("z", "", numberCell(2000, "0.00E+00"), "") << QString() << "z|||2000.0";
        QTest::addRow("%s, a percent in a quantity", file)
            << file << goods("z", "", numberCell(0.5, "0%"), "") << QString() << "z|||0.5";
        // Typed as text, "2E3" is read as a quantity box reads it: an exponent is no number.
        QTest::addRow("%s, 2E3 typed in a quantity", file)
            << file << goods("z", "", "2E3", "") << "Excel表第2行:库存数量不是数字。" << QString();
        // A date-formatted number is refused as a quantity.
        QTest::addRow("%s, a date in a quantity", file)
            << file << goods("z", "", numberCell(45356, "yyyy-mm-dd"), "") << "Excel表第2行:库存数量不是数字。" << QString();
    }
}

// A number cell read into a text column of the goods takes the text its number format shows; a
// format the reader cannot show is refused by row and column. A number column takes the cell's
// number, and a text as a quantity box reads it.
void TestLoadData::numberCellsShowTheirFormat()
{
    QFETCH(QString, file);
    QFETCH(QStringList, row);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    const QString path = fx->path(file);
    writeWorkbook(path, {kGoodsHeader, row});
    runImport(*fx, loadAndMap("ycl", path), false);
    if (!message.isEmpty()) {
        QCOMPARE(fx->messages.lastText(), message);
        QCOMPARE(count("goodsku"), qint64(0));
        return;
    }
    QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
    QCOMPARE(column("select zi_bianma||'|'||goods_xinghao||'|'||coalesce(zhaiyao,'')||'|'||coalesce(shquantity,'') from goodsku"),
             QStringList({stored}));
}

void TestLoadData::partyNumberCellsShowTheirFormat_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    for (const char* kind : {"gys", "kh"})
        for (const char* file : {"p.xls", "p5.xls", "p.xlsx"})
            QTest::addRow("%s, %s", kind, file) << kind << file;
}

// The post code and the bank account of a party as the sheet shows them: the leading zero of
// 010020, every digit of 6222021234567890.
void TestLoadData::partyNumberCellsShowTheirFormat()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    const QString path = fx->path(file);
    const QStringList header = {"名称", "联系人", "电话", "手机", "传真", "邮件", "网址", "地址", "邮编", "开户行", "帐号", "税号"};
    // The phone has no format and stores all eleven digits, the post code keeps the leading zero
    // of "000000", and the tax number's 0.5 shows as 0.50.
    writeWorkbook(path, {header,
                         {"甲", "", numberCell(13812345678.0), "", "", "", "", "", numberCell(10020, "000000"), "",
                          numberCell(6222021234567890.0), numberCell(0.5, "0.00")}});
    runImport(*fx, loadAndMap(kind, path), false);
    QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
    QCOMPARE(column(QStringLiteral("select officephone||'|'||youbian||'|'||%1_bank_num||'|'||nashuihao from %2")
                        .arg(kind, kind == "gys" ? "gongyingshangku" : "kehuku")),
             QStringList({"13812345678|010020|6222021234567890|0.50"}));
}

void TestLoadData::chartSheetBeforeSheet1_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xls") << "c.xls";
    QTest::newRow("xls of Excel 5.0/95") << "c5.xls";
}

// A chart sheet before "Sheet1" takes none of its cells: the goods of Sheet1 import whole.
void TestLoadData::chartSheetBeforeSheet1()
{
    QFETCH(QString, file);
    const QString path = fx->path(file);
    // The chart sheet comes first in the book. The number cells 5 and 2.5 and the typed "3" and
    // "2" are all read from Sheet1.
    writeWorkbook(path, {kGoodsHeader, {"z1", "扳手", "M8", "", "把", numberCell(5), "1", numberCell(2.5), "备"},
                         {"z2", "螺母", "", "", "个", "3", "1", "2", ""}},
                  true);
    runImport(*fx, loadAndMap("ycl", path), false);
    QCOMPARE(fx->messages.texts(), QStringList({"确定要导入Excel文件到源表吗？"}));
    QCOMPARE(column("select zi_bianma||'|'||goods_name||'|'||goods_xinghao||'|'||shquantity||'|'||xiaoshou_f_price||'|'||"
                    "coalesce(zhaiyao,'') from goodsku order by zi_bianma"),
             QStringList({"z1|扳手|M8|5.0|2.5|备", "z2|螺母||3.0|2.0|"}));
}

JXC_TEST_CLASS(TestLoadData)
#include "tst_loaddata.moc"
