/*
 * Drives the program's file pickers, photo window and Excel and text export dialogs through their
 * global form pointers, checking paths, listings, messages and written files. Each test function
 * gets a new Fixture in init, with a "pics" folder of files whose endings differ in kind and case,
 * plus a folder named like a picture. fx->modal.expect registers a callback that runs while the
 * named dialog is shown modally; its return value becomes the dialog's result. fx->messages
 * records every message box, and its answer() sets the reply to the next question. cleanup clears
 * excel_export_grid before the fixture goes, because export tests point it at a grid on their own
 * stack.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QFileSystemModel>
#include <QTreeView>
#include <sys/inotify.h>
#include <unistd.h>

#include "core/Increase_photo.h"
#include "core/databasetoTxt.h"
#include "core/load_open.h"
#include "core/load_photo_open.h"
#include "core/load_tongyong_open.h"
#include "excel/toExcel.h"
#include "db/database.h"
#include "excel/workbook.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/photo.h"

using namespace testing;

namespace {

// Creates or overwrites the file with the given bytes; the default of one byte gives a non-empty
// file whose contents are not a picture.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

}  // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void pathRules_data();
    void pathRules();
    void pickersListTheirKindAndJoinPaths();
    void pickerClosesOnlyWithAPath();
    void photoWindowShowsTheBytesItIsGiven();
    void exportDialogFillsTheNameFromClicks();
    void exportNameRules_data();
    void exportNameRules();
    void exportWritesTheWholeResult();
    void textExportDialog();
    void pickerTreesReadNoFile_data();
    void pickerTreesReadNoFile();

private:
    // Owned per test: made in init and reset in cleanup.
    std::unique_ptr<Fixture> fx;
    // The "pics" folder under the fixture, filled in init and used by most tests as the folder to
    // choose.
    QString folder;
};

void TestFileDialogs::init()
{
    fx = std::make_unique<Fixture>();
    folder = fx->path("pics");
    QDir().mkpath(folder);
    // Near-miss names such as d.jpg.txt and f.xlsx, and upper-case endings such as b.JPG and
    // g.XLS, let the listing tests show exactly which names each picker keeps.
    for (const char* f : {"a.jpg", "b.JPG", "c.png", "d.jpg.txt", "e.xls", "f.xlsx", "g.XLS", "h.doc", "i.docx"})
        touch(folder + '/' + QString::fromLatin1(f));
    // A folder whose name ends in .jpg; no expected listing contains it, so pickers list files
    // only.
    QDir().mkpath(folder + "/sub.jpg");
}

void TestFileDialogs::cleanup()
{
    // The export tests set this to a DataGrid on their stack; clearing it here keeps a pointer to
    // a destroyed grid from reaching the next test.
    excel_export_grid = nullptr;
    fx.reset();
}

void TestFileDialogs::pathRules_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    // Each row is folder, file name, extension, expected joined path and expected folder with
    // separator; the root row shows "/" is not doubled, giving "/a.jpg" and "/".
    QTest::newRow("root") << "/" << "a.jpg" << ".jpg" << "/a.jpg" << "/";
    QTest::newRow("folder") << "/pics" << "a.jpg" << ".jpg" << "/pics/a.jpg" << "/pics/";
    // An ending that matches the extension in any case is kept: "B.JPG" with ".jpg" stays "B.JPG"
    // rather than gaining a second ending.
    QTest::newRow("upper-case name") << "/pics" << "B.JPG" << ".jpg" << "/pics/B.JPG" << "/pics/";
    // A name with no ending gets the extension appended: "a" becomes "a.xls".
    QTest::newRow("appended") << "/home/王" << "a" << ".xls" << "/home/王/a.xls" << "/home/王/";
    // ".xlsx" counts as already matching ".xls", so "b.xlsx" is joined unchanged.
    QTest::newRow("xlsx contains xls") << "/d" << "b.xlsx" << ".xls" << "/d/b.xlsx" << "/d/";
    QTest::newRow("doc") << "/d" << "合同.DOC" << ".doc" << "/d/合同.DOC" << "/d/";
}

void TestFileDialogs::pathRules()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, path);
    QFETCH(QString, field);
    QCOMPARE(ui::joinFolderFile(folder, ui::withExtension(name, extension)), path);
    QCOMPARE(ui::folderWithSeparator(folder), field);
    // Every folder in the table counts as a folder path, while the empty string does not.
    QVERIFY(ui::isFolderPath(folder));
    QVERIFY(!ui::isFolderPath(QString()));
}

void TestFileDialogs::pickersListTheirKindAndJoinPaths()
{
    load_photo_open_w->chooseFolder(folder);
    // Per these expectations the photo picker keeps .jpg in any case, while the workbook picker
    // drops g.XLS and the document picker drops i.docx.
    QCOMPARE(load_photo_open_w->listedFiles(), QStringList({"a.jpg", "b.JPG"}));
    load_open_w->chooseFolder(folder);
    QCOMPARE(load_open_w->listedFiles(), QStringList({"e.xls", "f.xlsx"}));
    load_tongyong_open_w->chooseFolder(folder);
    QCOMPARE(load_tongyong_open_w->listedFiles(), QStringList({"h.doc"}));

    // A click writes folder plus "/" plus name into Edit1, and a click on no file empties it.
    load_photo_open_w->clickFile("a.jpg");
    QCOMPARE(load_photo_open_w->Edit1->text(), folder + "/a.jpg");
    load_photo_open_w->clickFile(QString());
    QCOMPARE(load_photo_open_w->Edit1->text(), QString());
    // With "/" as folder the field reads "/a.jpg", with no doubled separator.
    load_photo_open_w->chooseFolder("/");
    load_photo_open_w->clickFile("a.jpg");
    QCOMPARE(load_photo_open_w->Edit1->text(), QStringLiteral("/a.jpg"));
    // Before a folder is chosen a click is refused.
    load_photo_open_w->chooseFolder(QString());
    load_photo_open_w->clickFile("a.jpg");
    // Exactly one message is recorded for the refused click, with the Error icon.
    QCOMPARE(fx->messages.texts(), QStringList({"请选择备份路径。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(load_photo_open_w->windowTitle(), QStringLiteral("打开文件..."));
}

void TestFileDialogs::pickerClosesOnlyWithAPath()
{
    // Closed without a click: nothing chosen (the field of an earlier use is cleared on show).
    load_photo_open_w->Edit1->setText("/old/path.jpg");
    // The callback closes without a click; pickFile still returns empty although Edit1 held an old
    // path, because the field is cleared when the picker is shown.
    fx->modal.expect("load_photo_open_w", [](QDialog& d) {
        d.close();
        return d.result();
    });
    QCOMPARE(ui::pickFile(*load_photo_open_w), QString());
    // "打开" with an empty path keeps the picker open; after a click it closes with the path.
    bool stayedOpen = false;
    // stayedOpen is captured by reference and checked after pickFile returns, since a failed
    // QVERIFY inside this int-returning callback could not return from it.
    fx->modal.expect("load_photo_open_w", [&](QDialog& d) {
        QTest::mouseClick(load_photo_open_w->Button1, Qt::LeftButton);
        stayedOpen = d.isVisible() && d.result() != QDialog::Accepted;
        load_photo_open_w->chooseFolder(folder);
        load_photo_open_w->clickFile("b.JPG");
        QTest::mouseClick(load_photo_open_w->Button1, Qt::LeftButton);
        return d.result();
    });
    QCOMPARE(ui::pickFile(*load_photo_open_w), folder + "/b.JPG");
    QVERIFY(stayedOpen);
    // A file clicked before "关闭" counts as chosen.
    fx->modal.expect("load_open_w", [&](QDialog& d) {
        load_open_w->chooseFolder(folder);
        load_open_w->clickFile("f.xlsx");
        // Button2 is the close button; after a click it still hands back the clicked path.
        QTest::mouseClick(load_open_w->Button2, Qt::LeftButton);
        return d.result();
    });
    QCOMPARE(ui::pickFile(*load_open_w), folder + "/f.xlsx");
    // A double-click on the list opens the clicked file.
    fx->modal.expect("load_tongyong_open_w", [&](QDialog& d) {
        load_tongyong_open_w->chooseFolder(folder);
        load_tongyong_open_w->clickFile("h.doc");
        // h.doc is the only file the document picker lists, so item 0 is the clicked file.
        Q_EMIT load_tongyong_open_w->ShellListView1->itemDoubleClicked(load_tongyong_open_w->ShellListView1->item(0));
        // QCOMPARE expands to a bare return on failure, which cannot compile in a lambda that
        // returns int, so the check runs in a void lambda called at once.
        [&] { QCOMPARE(d.result(), int(QDialog::Accepted)); }();
        return d.result();
    });
    QCOMPARE(ui::pickFile(*load_tongyong_open_w), folder + "/h.doc");
}

void TestFileDialogs::photoWindowShowsTheBytesItIsGiven()
{
    // A 300 by 150 picture gives the 2:1 ratio checked later against the scaled pixmap.
    const QByteArray bytes = jpegBytes(300, 150, Qt::darkCyan);
    touch(folder + "/p.jpg", bytes);
    const QByteArray read = ui::readPhotoFile(folder + "/p.jpg");
    QCOMPARE(read, bytes);
    // a.jpg holds the single byte written by touch, so reading it as a photo throws.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ui::readPhotoFile(folder + "/a.jpg"));  // not a picture
    // A file that cannot be opened is said in Chinese; the system's words go to standard error.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("none\\.jpg.*\\(.+\\)$"));
    try {
        ui::readPhotoFile(folder + "/none.jpg");
        QFAIL("a missing photo was read");
    } catch (const std::runtime_error& e) {
        // The native path is cut out so the comparison does not depend on the fixture folder,
        // leaving the space before the full stop where the path stood.
        const QString said = QString::fromUtf8(e.what()).remove(QDir::toNativeSeparators(folder + "/none.jpg"));
        QCOMPARE(said, QStringLiteral("无法打开文件 。"));
    }

    Increase_photo_w->Image1->setPhoto(read);
    // photo() returns the exact stored bytes, not a re-encoding of the decoded image.
    QCOMPARE(Increase_photo_w->Image1->photo(), bytes);  // the stored bytes come back unchanged
    QCOMPARE(Increase_photo_w->Image1->image().size(), QSize(300, 150));
    QCOMPARE(Increase_photo_w->Image1->toolTip(), QStringLiteral("双击关闭窗体"));
    QCOMPARE(Increase_photo_w->windowTitle(), QStringLiteral("图片"));
    bool closed = false;
    fx->modal.expect("Increase_photo_w", [&](QDialog& d) {
        // In a square window the shown pixmap keeps the 2:1 ratio, so the picture is scaled rather
        // than stretched to fill.
        Increase_photo_w->resize(400, 400);
        const QPixmap shown = Increase_photo_w->Image1->pixmap();
        [&] { QCOMPARE(double(shown.width()) / shown.height(), 2.0); }();
        QTest::mouseDClick(Increase_photo_w->Image1, Qt::LeftButton);
        // Read while still inside the modal callback: after the double-click the dialog must
        // already be hidden.
        closed = !d.isVisible();
        return d.result();
    });
    ui::showModal(*Increase_photo_w);
    QVERIFY(closed);
    // Bytes that do not decode as an image are refused with a runtime_error.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Increase_photo_w->Image1->setPhoto("not a picture"));
    Increase_photo_w->Image1->clearPhoto();
    QVERIFY(!Increase_photo_w->Image1->hasPhoto());
}

void TestFileDialogs::exportDialogFillsTheNameFromClicks()
{
    toExcel_w->FormShow();
    QCOMPARE(toExcel_w->windowTitle(), QStringLiteral("保存到..."));
    // With no folder the file list carries a prompt as tooltip; choosing "/" clears it and shows
    // "/" alone, while any other folder gets a trailing "/".
    toExcel_w->chooseFolder(QString());
    QCOMPARE(toExcel_w->ShellListView1->toolTip(), QStringLiteral("请选择文件路径。"));
    toExcel_w->chooseFolder("/");
    QCOMPARE(toExcel_w->Edit1->text(), QStringLiteral("/"));
    QCOMPARE(toExcel_w->ShellListView1->toolTip(), QString());
    toExcel_w->chooseFolder(folder);
    QCOMPARE(toExcel_w->Edit1->text(), folder + "/");
    // The export dialog lists the same workbook names as the workbook picker, g.XLS again
    // excluded.
    QCOMPARE(toExcel_w->listedFiles(), QStringList({"e.xls", "f.xlsx"}));
    toExcel_w->clickFile("e.xls");
    QCOMPARE(toExcel_w->Edit1->text(), folder + "/e.xls");
    // A click also sets the global excel_export_path, and the next FormShow clears both it and
    // Edit1.
    QCOMPARE(excel_export_path, folder + "/e.xls");
    toExcel_w->FormShow();
    QCOMPARE(toExcel_w->Edit1->text(), QString());
    QCOMPARE(excel_export_path, QString());
}

void TestFileDialogs::exportNameRules_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written");  // relative to the folder
    // Each row is whether a folder is chosen, the typed name, the single expected message (empty
    // meaning none) and the file expected in the folder; ".xls" and ".XLS" are both written with a
    // lower-case ".xlsx" ending.
    QTest::newRow("no folder chosen") << false << "a.xls" << "请选择文件路径。" << "";
    // A blank name shows no message and writes nothing.
    QTest::newRow("empty name") << true << "  " << "" << "";
    QTest::newRow("no extension") << true << "book" << "无效的文件名(文件扩展名必须为xls)。" << "";
    QTest::newRow("other extension") << true << "book.csv" << "无效的文件名(文件扩展名必须为xls)。" << "";
    QTest::newRow(".xls") << true << "book.xls" << "Excel导出成功。" << "book.xlsx";
    QTest::newRow(".XLS") << true << "BOOK.XLS" << "Excel导出成功。" << "BOOK.xlsx";
    QTest::newRow(".xlsx") << true << "book.xlsx" << "Excel导出成功。" << "book.xlsx";
    // "@" is replaced by the target folder, so this row types a full path rather than a bare name.
    QTest::newRow("full path") << true << "@/full.xls" << "Excel导出成功。" << "full.xlsx";
}

void TestFileDialogs::exportNameRules()
{
    QFETCH(bool, withFolder);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, written);
    const QString target = fx->path("out");
    QDir().mkpath(target);
    // The grid lives on this stack; excel_export_grid is cleared in cleanup before it goes.
    ui::DataGrid grid("DBGrid1");
    grid.open("select gonghao, xingming from login");
    excel_export_grid = &grid;
    toExcel_w->FormShow();
    toExcel_w->chooseFolder(withFolder ? target : QString());
    // replace changes typed in place, so the later check compares excel_export_path with the
    // substituted text, which keeps the ".xls" the user typed, e.g. ".../out/full.xls" while the
    // file is full.xlsx.
    toExcel_w->Edit1->setText(typed.replace('@', target));
    QTest::mouseClick(toExcel_w->Button1, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
    if (!message.isEmpty()) {
        // In this table only the success message starts with "Excel"; it uses the Information icon
        // and its own caption, errors the Error icon.
        const bool done = message.startsWith("Excel");
        QCOMPARE(fx->messages.messages[0].icon, done ? ui::Icon::Information : ui::Icon::Error);
        QCOMPARE(fx->messages.messages[0].caption, done ? QStringLiteral("信息") : QStringLiteral("提示"));
    }
    QCOMPARE(QDir(target).entryList(QDir::Files), written.isEmpty() ? QStringList() : QStringList({written}));
    if (!written.isEmpty())
        QCOMPARE(excel_export_path, typed.trimmed());
}

void TestFileDialogs::exportWritesTheWholeResult()
{
    // 1200 rows with a null memo, inserted under one transaction so they commit together.
    db::exec("create table lines(id integer primary key, goods_name text, shjine real, memo text)");
    {
        db::Transaction t;
        for (int i = 1; i <= 1200; ++i)
            db::exec("insert into lines values(?,?,?,?)", {i, QStringLiteral("商品%1").arg(i), i * 0.5, QVariant()});
        t.commit();
    }
    ui::DataGrid grid("DBGrid1");
    grid.column("id").hide();
    grid.column("shjine").title("金额").format("0.00");
    // id>100 in descending order gives 1100 rows, from id 1200 down to id 101.
    grid.open("select * from lines where id>? order by id desc", {100});
    excel_export_grid = &grid;
    const QString out = fx->path("out");
    QDir().mkpath(out);
    toExcel_w->FormShow();
    toExcel_w->chooseFolder(out);
    toExcel_w->Edit1->setText(out + "/list.xls");
    toExcel_w->Button1Click();
    QCOMPARE(fx->messages.lastText(), QStringLiteral("Excel导出成功。"));
    // Field names (not titles), hidden columns too; values as stored, every row.
    const excel::Sheet s = excel::readSheet1(out + "/list.xlsx");
    QCOMPARE(s.columns, QStringList({"id", "goods_name", "shjine", "memo"}));
    QCOMPARE(s.rows.size(), 1100);
    // Values come as stored, not as the grid shows them: 1200*0.5 appears as "600", not "600.00",
    // and the null memo as "".
    QCOMPARE(s.rows.first(), QStringList({"1200", "商品1200", "600", ""}));
    QCOMPARE(s.rows.last(), QStringList({"101", "商品101", "50.5", ""}));
    // After the export the grid's current row is the last one, index 1099 of 1100.
    QCOMPARE(grid.currentRow(), 1099);
    // Replacing an existing workbook asks first; No writes nothing.
    fx->messages.clear();
    // The next question is answered No; deleting ids above 200 leaves 100 rows (101 to 200), and
    // the No keeps the workbook at its 1100 rows.
    fx->messages.answer(false);
    db::exec("delete from lines where id>200");
    grid.reopen();
    toExcel_w->Button1Click();
    QCOMPARE(fx->messages.texts().size(), 1);
    QVERIFY(fx->messages.messages[0].question);
    QCOMPARE(excel::readSheet1(out + "/list.xlsx").rows.size(), 1100);
    fx->messages.answer(true);
    toExcel_w->Button1Click();
    QCOMPARE(fx->messages.lastText(), QStringLiteral("Excel导出成功。"));
    QCOMPARE(excel::readSheet1(out + "/list.xlsx").rows.size(), 100);
    // An empty result: the header row only.
    grid.open("select * from lines where id<0");
    toExcel_w->Edit1->setText(out + "/empty.xls");
    toExcel_w->Button1Click();
    const excel::Sheet e = excel::readSheet1(out + "/empty.xlsx");
    QCOMPARE(e.columns, QStringList({"id", "goods_name", "shjine", "memo"}));
    QVERIFY(e.rows.isEmpty());
    // A folder that cannot be written: the failure message, nothing else; the cause goes to
    // standard error.
    fx->messages.clear();
    toExcel_w->Edit1->setText(out + "/no/such/folder/x.xls");
    // The warning must carry the cause, while the message box shows only the short failure text
    // under the information caption.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Excel导出失败: .*x\\.xlsx 文件夹 .*/no/such/folder 不存在。$"));
    toExcel_w->Button1Click();
    QCOMPARE(fx->messages.texts(), QStringList({"Excel导出失败。"}));
    QCOMPARE(fx->messages.messages[0].caption, QStringLiteral("信息"));
}

void TestFileDialogs::textExportDialog()
{
    // Pre-set so the first check can see the field cleared when the dialog is shown.
    databasetoTxt_w->Edit1->setText("x.txt");
    fx->modal.expect("databasetoTxt_w", [](QDialog& d) {
        [&] {
            QCOMPARE(databasetoTxt_w->Edit1->text(), QString());
            QCOMPARE(d.windowTitle(), QStringLiteral("文件导出"));
            // The radio buttons switch SaveDialog1Filter between the xls and txt filters.
            databasetoTxt_w->RadioButton2->setChecked(true);
            QCOMPARE(databasetoTxt_w->SaveDialog1Filter, QStringLiteral("*.xls|*.xls"));
            databasetoTxt_w->RadioButton1->setChecked(true);
            QCOMPARE(databasetoTxt_w->SaveDialog1Filter, QStringLiteral("*.txt|*.txt"));
        }();
        // After the two clicks the test expects no databasetoTxt table and no message, so neither
        // click runs this statement.
        txt_export_sql = "select * into databasetoTxt from login";
        QTest::mouseClick(databasetoTxt_w->Button1, Qt::LeftButton);
        QTest::mouseClick(databasetoTxt_w->Button2, Qt::LeftButton);
        return d.result();
    });
    ui::showModal(*databasetoTxt_w);
    // Only the text export dialog was shown; no save dialog or other modal followed.
    QCOMPARE(fx->modal.shown, QStringList({"databasetoTxt_w"}));
    QVERIFY(!db::tableExists("databasetoTxt"));
    QVERIFY(fx->messages.messages.isEmpty());
}

void TestFileDialogs::pickerTreesReadNoFile_data()
{
    // Each row names a picker, used as the key into the map below.
    QTest::addColumn<QString>("picker");
    QTest::newRow("workbook") << "load_open_w";
    QTest::newRow("photo") << "load_photo_open_w";
    QTest::newRow("document") << "load_tongyong_open_w";
}

// Telling a file's icon or type by its contents can wait for ever (an event counter under
// /proc/self/fd): a file without a known ending, in the tree and asked for, is never opened.
void TestFileDialogs::pickerTreesReadNoFile()
{
    QFETCH(QString, picker);
    const std::map<QString, ui::FileChooserForm*> pickers = {
        {"load_open_w", load_open_w}, {"load_photo_open_w", load_photo_open_w}, {"load_tongyong_open_w", load_tongyong_open_w}};
    ui::FileChooserForm* form = pickers.at(picker);
    // The "plain" file has no known ending but PDF-like content, so telling its type by content
    // would require opening it.
    const QString kinds = fx->path("kinds");
    QVERIFY(QDir().mkpath(kinds + "/inner"));
    const QString file = kinds + "/plain";
    touch(file, "%PDF-1.4\n");
    // Non-blocking, so the final read returns -1 at once when no event is queued instead of
    // waiting.
    const int watch = inotify_init1(IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN | IN_ACCESS) >= 0);
    auto* model = qobject_cast<QFileSystemModel*>(form->ShellTreeView1->model());
    QVERIFY(model && model->iconProvider());
    // The icon provider is asked directly for the file's icon and type, then the tree is made to
    // load the folder.
    model->iconProvider()->icon(QFileInfo(file));
    model->iconProvider()->type(QFileInfo(file));
    form->chooseFolder(kinds);
    form->ShellTreeView1->expand(model->index(kinds));
    // QFileSystemModel loads folders on a background thread, so this fetches if needed and reports
    // whether the folder's single expected row has arrived.
    const auto listed = [&] {
        const QModelIndex at = model->index(kinds);
        if (model->canFetchMore(at))
            model->fetchMore(at);
        return model->rowCount(at) == 1;
    };
    // Polls up to 20 seconds for the background listing to finish.
    QTRY_VERIFY_WITH_TIMEOUT(listed(), 20000);
    // The decoration of the subfolder is requested too, another path that could look at the
    // folder's contents.
    model->data(model->index(kinds + "/inner"), Qt::DecorationRole);
    char events[4096];
    const ssize_t got = read(watch, events, sizeof events);
    ::close(watch);
    // -1 means the queue was empty: no open or access of the file was seen.
    QCOMPARE(got, ssize_t(-1));  // nothing opened or read the file
}

JXC_TEST_CLASS(TestFileDialogs)
#include "tst_filedialogs.moc"
