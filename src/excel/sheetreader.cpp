#include <cmath>

#include <QDate>
#include <QIODevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>
#include <freexl.h>
#include <functional>
#include <zip.h>

#include "db/database.h"
#include "excel/workbook.h"
#include "ui/displayformat.h"

namespace excel {

namespace {

// Excel's own bounds of a worksheet.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Whatever is wrong inside the file (its zip, its XML, a cell), the user reads one sentence.
Error damaged(const QString& path)
{
    return Error(QStringLiteral("Excel文件 %1 已损坏,无法读取。").arg(shown(path)));
}

Error tooLarge(const QString& path)
{
    return Error(QStringLiteral("Excel文件 %1 太大,无法导入。").arg(shown(path)));
}

Error noSheet1() { return Error(QStringLiteral("工作簿中没有名为Sheet1的工作表。")); }

// Rows of cells as read, before the first row becomes the column names. A row holds cells up
// to its last used one.
struct Grid {
    QString path;
    SheetLimits limits;
    QVector<QStringList> rows;
    int width = 0;
};

void put(Grid& grid, int row, int column, const QString& text)
{
    if (row < 0 || row >= kMaxRows || column < 0)
        return;
    if (column >= grid.limits.columns)
        throw Error(QStringLiteral("Excel文件 %1 的工作表Sheet1超过%2列,无法导入。")
                        .arg(shown(grid.path))
                        .arg(grid.limits.columns));
    // Every row becomes as wide as the widest one: a few far-apart cells would otherwise ask
    // for far more cells than the sheet uses.
    const int width = qMax(grid.width, column + 1);
    if (qMax<qint64>(grid.rows.size(), row + 1) * width > grid.limits.cells)
        throw tooLarge(grid.path);
    grid.width = width;
    if (grid.rows.size() <= row)
        grid.rows.resize(row + 1);
    QStringList& r = grid.rows[row];
    while (r.size() <= column)
        r << QString();
    r[column] = text;
}

// ----- .xls (BIFF) through freexl -------------------------------------------------------------

Grid readXls(const QString& path, const SheetLimits& limits)
{
    const void* h = nullptr;
    int rc = freexl_open(QFile::encodeName(path).constData(), &h);
    if (rc != FREEXL_OK) {
        if (h)
            freexl_close(h);
        throw damaged(path);
    }
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{h};
    unsigned int info = 0;
    if (freexl_get_info(h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info != FREEXL_BIFF_PLAIN)
        throw Error(QStringLiteral("工作簿有密码保护,无法读取。"));
    unsigned int sheets = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        throw damaged(path);
    int found = -1;
    for (unsigned short i = 0; i < sheets && found < 0; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h, i, &name) == FREEXL_OK && name &&
            QString::fromUtf8(name).compare(QLatin1String("Sheet1"), Qt::CaseInsensitive) == 0)
            found = i;
    }
    if (found < 0)
        throw noSheet1();
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(h, static_cast<unsigned short>(found)) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &rows, &columns) != FREEXL_OK)
        throw damaged(path);
    Grid grid{path, limits};
    for (unsigned int r = 0; r < rows && r < unsigned(kMaxRows); ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(h, r, c, &cell) != FREEXL_OK)
                throw damaged(path);
            QString text;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                text = QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = ui::plainNumber(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(cell.value.text_value);
                break;
            default:
                break;
            }
            if (!text.isEmpty())
                put(grid, int(r), c, text);
        }
    }
    return grid;
}

// ----- .xlsx (Office Open XML) through libzip --------------------------------------------------

// One part of the package, unpacked as it is read, refused past the limit.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t* file, qint64 limit) : file_(file), limit_(limit) { open(QIODevice::ReadOnly); }
    ~PartDevice() override { zip_fclose(file_); }
    bool isSequential() const override { return true; }
    bool failed() const { return failed_; }
    bool tooLarge() const { return read_ > limit_; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        if (failed_ || tooLarge())
            return -1;
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(qMin(max, limit_ + 1 - read_)));
        if (n < 0) {
            failed_ = true;  // damaged data or a wrong checksum
            return -1;
        }
        read_ += n;
        return tooLarge() ? -1 : n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* file_;
    qint64 limit_;
    qint64 read_ = 0;
    bool failed_ = false;
};

class Package {
public:
    Package(const QString& path, qint64 partLimit) : path_(path), partLimit_(partLimit)
    {
        int err = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (!zip_)
            throw damaged(path);
    }
    ~Package() { zip_discard(zip_); }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const QString& path() const { return path_; }
    bool has(const QString& name) const { return zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }

    // Hands read a reader on the part name; a part that is missing, damaged, not well-formed
    // XML or larger than the limit is refused.
    void parse(const QString& name, const std::function<void(QXmlStreamReader&)>& read) const
    {
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), 0);
        if (index < 0)
            throw damaged(path_);
        zip_stat_t st;
        if (zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0)
            throw damaged(path_);
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(partLimit_))
            throw tooLarge(path_);
        zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
        if (!f)
            throw damaged(path_);
        PartDevice device(f, partLimit_);
        QXmlStreamReader x(&device);
        try {
            read(x);
        } catch (const Error&) {
            // What the reader met may be the cut-off end of a part past the limit.
            if (device.tooLarge())
                throw tooLarge(path_);
            throw;
        }
        if (device.tooLarge())
            throw tooLarge(path_);
        if (device.failed() || x.hasError())
            throw damaged(path_);
    }

private:
    QString path_;
    qint64 partLimit_;
    zip_t* zip_ = nullptr;
};

QString attribute(const QXmlStreamReader& x, QLatin1String name)
{
    for (const QXmlStreamAttribute& a : x.attributes())
        if (a.name() == name)
            return a.value().toString();
    return QString();
}

// The part of the worksheet named "Sheet1", through the workbook and its relationships; and
// whether the workbook counts its dates from 1904.
QString sheet1Part(const Package& zip, bool* date1904)
{
    QString id;
    zip.parse(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader& x) {
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("workbookPr")) {
                const QString v = attribute(x, QLatin1String("date1904"));
                *date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (x.isStartElement() && x.name() == QLatin1String("sheet") &&
                attribute(x, QLatin1String("name")).compare(QLatin1String("Sheet1"), Qt::CaseInsensitive) == 0) {
                id = attribute(x, QLatin1String("id"));
                break;
            }
        }
    });
    if (id.isEmpty())
        throw noSheet1();
    QString part;
    zip.parse(QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader& x) {
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship") &&
                attribute(x, QLatin1String("Id")) == id) {
                const QString target = attribute(x, QLatin1String("Target"));
                part = QDir::cleanPath(target.startsWith('/') ? target.mid(1) : QStringLiteral("xl/") + target);
                break;
            }
        }
    });
    if (part.isEmpty())
        throw damaged(zip.path());
    return part;
}

// Every text element of the current element (a shared string or an inline string),
// leaving out phonetic runs. The text read is taken from *budget (characters); what would
// exceed it is refused as too large.
QString readRichText(QXmlStreamReader& x, const QString& path, qint64* budget)
{
    QString text;
    int phonetic = 0, inText = 0;
    const QString end = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (x.name() == QLatin1String("t"))
                ++inText;
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --phonetic;
            else if (x.name() == QLatin1String("t"))
                --inText;
            else if (x.name() == end)
                break;
        } else if (x.isCharacters() && inText > 0 && phonetic == 0) {
            *budget -= x.text().size();
            if (*budget < 0)
                throw tooLarge(path);
            text += x.text();
        }
    }
    return text;
}

QStringList sharedStrings(const Package& zip, const SheetLimits& limits)
{
    QStringList strings;
    if (!zip.has(QStringLiteral("xl/sharedStrings.xml")))
        return strings;
    qint64 budget = limits.stringChars;
    zip.parse(QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader& x) {
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                if (strings.size() >= limits.strings)
                    throw tooLarge(zip.path());
                strings << readRichText(x, zip.path(), &budget);
            }
        }
    });
    return strings;
}

bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    // Date letters outside quotes and brackets ("[Red]", "[$-804]").
    bool quoted = false;
    int bracket = 0;
    for (const QChar c : code) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '[')
            ++bracket;
        else if (!quoted && c == ']')
            --bracket;
        else if (!quoted && bracket == 0 && QStringLiteral("yYdDmMhHsS").contains(c))
            return true;
    }
    return false;
}

// For each cell style: does it show a date?
QVector<bool> dateStyles(const Package& zip)
{
    QVector<bool> styles;
    if (!zip.has(QStringLiteral("xl/styles.xml")))
        return styles;
    QHash<int, QString> codes;
    bool inCellXfs = false;
    zip.parse(QStringLiteral("xl/styles.xml"), [&](QXmlStreamReader& x) {
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("numFmt"))
                    codes.insert(attribute(x, QLatin1String("numFmtId")).toInt(),
                                 attribute(x, QLatin1String("formatCode")));
                else if (x.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && x.name() == QLatin1String("xf")) {
                    const int id = attribute(x, QLatin1String("numFmtId")).toInt();
                    styles << isDateFormat(id, codes.value(id));
                }
            } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
    });
    return styles;
}

// "AB12" → column 27 (0-based), row 11.
bool parseReference(const QString& ref, int* row, int* column)
{
    int c = 0, i = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kMaxColumns)
            return false;
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    *row = r - 1;
    *column = c - 1;
    return true;
}

QString serialDate(double serial, bool date1904)
{
    if (!(std::fabs(serial) < 3e6))  // past the year 9999: no date
        return ui::plainNumber(serial);
    // Rounded to the second first, so that 23:59:59.9999 is the next day's midnight.
    const qint64 total = std::llround(serial * 86400.0);
    qint64 days = total / 86400;
    int seconds = int(total % 86400);
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // The 1900 date system has its phantom 29 February 1900; the 1904 one starts on 1 January 1904.
    const QDate date = date1904 ? QDate(1904, 1, 1).addDays(days)
                                : QDate(1899, 12, 30).addDays(days < 61 && days > 0 ? days + 1 : days);
    if (seconds == 0)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime(0, 0).addSecs(seconds);
    if (days == 0)
        return time.toString(QStringLiteral("HH:mm:ss"));
    return date.toString(QStringLiteral("yyyy-MM-dd")) + ' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

Grid readXlsx(const QString& path, const SheetLimits& limits)
{
    const Package zip(path, limits.partBytes);
    if (!zip.has(QStringLiteral("xl/workbook.xml")))
        throw Error(QStringLiteral("文件 %1 不是Excel工作簿。").arg(shown(path)));
    bool date1904 = false;
    const QString part = sheet1Part(zip, &date1904);
    const QStringList strings = sharedStrings(zip, limits);
    const QVector<bool> dates = dateStyles(zip);
    Grid grid{path, limits};
    qint64 inlineBudget = limits.stringChars;
    zip.parse(part, [&](QXmlStreamReader& x) {
        int row = -1, column = -1;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("row")) {
                const QString r = attribute(x, QLatin1String("r"));
                row = r.isEmpty() ? row + 1 : r.toInt() - 1;
                column = -1;
            } else if (x.name() == QLatin1String("c")) {
                int r = row, c = column + 1;
                const QString ref = attribute(x, QLatin1String("r"));
                if (!ref.isEmpty() && !parseReference(ref, &r, &c))
                    throw damaged(path);
                column = c;
                const QString type = attribute(x, QLatin1String("t"));
                const int style = attribute(x, QLatin1String("s")).toInt();
                QString value, text;
                bool inlineText = false;
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isStartElement() && x.name() == QLatin1String("v"))
                        value = x.readElementText();
                    else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                        text = readRichText(x, path, &inlineBudget);
                        inlineText = true;
                    } else if (x.isEndElement() && x.name() == QLatin1String("c"))
                        break;
                }
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int i = value.toInt(&ok);
                    if (!ok || i < 0 || i >= strings.size())
                        throw damaged(path);
                    text = strings[i];
                } else if (type == QLatin1String("str") || type == QLatin1String("d")) {
                    text = value;
                } else if (type == QLatin1String("b")) {
                    text = value.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
                } else if (type == QLatin1String("e") || inlineText) {
                    // errors read as empty; inline strings are read above
                } else if (!value.isEmpty()) {
                    bool ok = false;
                    const double d = value.toDouble(&ok);
                    if (!ok)
                        throw damaged(path);
                    text = style >= 0 && style < dates.size() && dates[style] ? serialDate(d, date1904) : ui::plainNumber(d);
                }
                if (!text.isEmpty())
                    put(grid, r, c, text);
            }
        }
    });
    return grid;
}

Sheet toSheet(Grid g)
{
    QVector<QStringList>& grid = g.rows;
    while (!grid.isEmpty() && grid.last().join(QString()).isEmpty())
        grid.removeLast();
    int width = 0;
    for (const QStringList& r : grid)
        width = qMax(width, int(r.size()));
    Sheet sheet;
    QSet<QString> seen;
    const QStringList header = grid.value(0);
    for (int c = 0; c < width; ++c) {
        QString name = header.value(c).trimmed();
        if (name.isEmpty() || seen.contains(name.toLower()))
            name = QStringLiteral("F%1").arg(c + 1);
        seen.insert(name.toLower());
        sheet.columns << name;
    }
    for (int r = 1; r < grid.size(); ++r) {
        QStringList row = grid[r];
        while (row.size() < width)
            row << QString();
        sheet.rows << row;
    }
    return sheet;
}

}  // namespace

Sheet readSheet1(const QString& path, const SheetLimits& limits)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("找不到文件 %1。").arg(shown(path)));
    const QByteArray magic = f.read(8);
    f.close();
    if (magic.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return toSheet(readXls(path, limits));
    if (magic.startsWith("PK\x03\x04"))
        return toSheet(readXlsx(path, limits));
    throw Error(QStringLiteral("文件 %1 不是Excel工作簿。").arg(shown(path)));
}

int loadSheet1(const QString& path, const QString& table, const SheetLimits& limits)
{
    db::checkIdentifier(table);
    const Sheet sheet = readSheet1(path, limits);
    if (sheet.columns.isEmpty())
        throw Error(QStringLiteral("工作表Sheet1是空的。"));
    QStringList defs, marks;
    for (const QString& c : sheet.columns) {
        defs << QStringLiteral("\"%1\" text").arg(QString(c).replace('"', QStringLiteral("\"\"")));
        marks << QStringLiteral("?");
    }
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::dropTable(table);
    db::exec(QStringLiteral("create table \"%1\" (%2)").arg(table, defs.join(QStringLiteral(", "))));
    // One statement prepared once for every row: a large sheet copies in a fraction of the time.
    QSqlQuery insert(db::connection());
    if (!insert.prepare(QStringLiteral("insert into \"%1\" values(%2)").arg(table, marks.join(','))))
        throw db::DbError::fromQt(insert.lastError());
    for (const QStringList& row : sheet.rows) {
        for (int i = 0; i < row.size(); ++i)
            insert.bindValue(i, row[i].isEmpty() ? QVariant() : QVariant(row[i]));
        if (!insert.exec())
            throw db::DbError::fromQt(insert.lastError());
    }
    insert.finish();
    t.commit();
    return sheet.rows.size();
}

}  // namespace excel
