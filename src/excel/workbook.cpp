/*
 * Writes rows into a one-sheet .xlsx through libxlsxwriter in constant-memory mode. The
 * constructor creates a temporary file in the target's folder and opens a workbook on it. Each
 * writeRow call then fills one sheet row, and close finishes the workbook and renames the
 * temporary file onto the target. The target is left untouched until close succeeds. The
 * destructor frees an unclosed workbook and deletes its temporary file.
 */
#include "excel/workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include "base/text.h"
#include "ui/displayformat.h"

namespace excel {

namespace {

// The most characters a cell holds, counted as Excel counts them: in UTF-16 units.
constexpr qsizetype kCellCharacters = 32767;

// A failure said in Chinese; the library's or the system's own words go to standard error.
[[noreturn]] void fail(const QString& message, const QString& detail)
{
    qWarning("%s", qUtf8Printable(QStringLiteral("%1 (%2)").arg(message, detail)));
    throw Error(message);
}

}  // namespace

QString xlsxPath(const QString& path)
{
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return path.left(path.size() - 4) + QStringLiteral(".xlsx");
    return path;
}

struct WorkbookWriter::Impl {
    QString target;
    QString temp;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    // Zero-based index of the next sheet row, so the header written first by exportGrid is row 0.
    lxw_row_t row = 0;

    void check(lxw_error e) const
    {
        if (e != LXW_NO_ERROR)
            fail(QStringLiteral("无法写入Excel文件。"), QString::fromUtf8(lxw_strerror(e)));
    }
};

WorkbookWriter::WorkbookWriter(const QString& path) : d(new Impl)
{
    d->target = path;
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        // A throwing constructor never runs the destructor, so Impl is freed here by hand.
        delete d;
        throw Error(QStringLiteral("文件夹 %1 不存在。").arg(QDir::toNativeSeparators(info.absolutePath())));
    }
    QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    // The file must outlive this object, because the workbook is written to its name.
    file.setAutoRemove(false);
    if (!file.open()) {
        delete d;
        fail(QStringLiteral("无法写入文件夹 %1。").arg(QDir::toNativeSeparators(info.absolutePath())), file.errorString());
    }
    d->temp = file.fileName();
    file.close();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go to disk as they come
    d->book = workbook_new_opt(QFile::encodeName(d->temp).constData(), &options);
    if (d->book)
        d->sheet = workbook_add_worksheet(d->book, "Sheet1");
    if (!d->book || !d->sheet) {
        if (d->book)
            lxw_workbook_free(d->book);
        QFile::remove(d->temp);
        delete d;
        throw Error(QStringLiteral("无法创建工作簿。"));
    }
}

WorkbookWriter::~WorkbookWriter()
{
    // A non-null book means close was never reached, so the partial temporary file is dropped.
    if (d->book) {
        lxw_workbook_free(d->book);
        QFile::remove(d->temp);
    }
    delete d;
}

void WorkbookWriter::writeRow(const QVector<QVariant>& values)
{
    if (!d->book)
        throw Error(QStringLiteral("工作簿已关闭。"));
    if (d->row >= LXW_ROW_MAX)
        throw Error(QStringLiteral("记录数超出Excel工作表的行数上限。"));
    for (int c = 0; c < values.size(); ++c) {
        const QVariant& v = values[c];
        // Invalid, null and byte-array values leave the cell empty.
        if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::QByteArray)
            continue;
        // A bool goes in as the number 1 or 0.
        if (ui::isNumber(v) || v.typeId() == QMetaType::Bool) {
            d->check(worksheet_write_number(d->sheet, d->row, lxw_col_t(c), v.toDouble(), nullptr));
        } else {
            // Text is cut to 32767 UTF-16 units, and text left empty writes no cell.
            const QString text = text::leftCharacters(v.toString(), kCellCharacters, text::Measure::Utf16Units);
            if (!text.isEmpty())
                d->check(worksheet_write_string(d->sheet, d->row, lxw_col_t(c), text.toUtf8().constData(), nullptr));
        }
    }
    // The row advances even when every cell was skipped, so an empty record keeps its blank line.
    ++d->row;
}

void WorkbookWriter::writeRow(const QStringList& texts)
{
    QVector<QVariant> values;
    values.reserve(texts.size());
    for (const QString& t : texts)
        values << t;
    writeRow(values);
}

void WorkbookWriter::close()
{
    if (!d->book)
        return;
    const lxw_error e = workbook_close(d->book);
    // Cleared first because workbook_close frees the workbook whatever it returns, so neither a
    // second close nor the destructor touches it again.
    d->book = nullptr;
    if (e != LXW_NO_ERROR) {
        QFile::remove(d->temp);
        fail(QStringLiteral("无法写入Excel文件。"), QString::fromUtf8(lxw_strerror(e)));
    }
    // QFile::rename does not overwrite, so an existing target is removed first.
    if (QFileInfo::exists(d->target) && !QFile::remove(d->target)) {
        QFile::remove(d->temp);
        throw Error(QStringLiteral("无法替换文件 %1。").arg(QDir::toNativeSeparators(d->target)));
    }
    if (!QFile::rename(d->temp, d->target)) {
        QFile::remove(d->temp);
        throw Error(QStringLiteral("无法写入文件 %1。").arg(QDir::toNativeSeparators(d->target)));
    }
}

}  // namespace excel
