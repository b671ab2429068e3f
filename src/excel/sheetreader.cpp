#include <cmath>
#include <cstring>

#include <QDate>
#include <QIODevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <functional>
#include <zip.h>

#include "db/database.h"
#include "excel/workbook.h"
#include "excel/numberformat.h"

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

// The error values a cell can hold, as Excel shows them.
const QStringList& errorValues()
{
    static const QStringList values = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A",
                                       "#GETTING_DATA", "#SPILL!", "#CALC!", "#FIELD!", "#BLOCKED!",
                                       "#CONNECT!", "#BUSY!", "#UNKNOWN!"};
    return values;
}

// The text of an error cell: its value when it is a known one, else "#N/A", so that an error
// cell always reads as an error value.
QString errorText(const QString& value)
{
    const QString v = value.trimmed().toUpper();
    return errorValues().contains(v) ? v : QStringLiteral("#N/A");
}

// Rows of cells as read, before the first row becomes the column names. A row holds cells up
// to its last used one.
struct Grid {
    QString path;
    SheetLimits limits;
    QVector<QStringList> rows;
    int width = 0;
    QSet<std::pair<int, int>> errors;     // (row, column) of the error cells
    QSet<std::pair<int, int>> noResults;  // (row, column) of formulas saved without their result
    QHash<std::pair<int, int>, double> numbers;  // number cells (not dates) by their value
    QSet<std::pair<int, int>> unshown;    // number cells whose format the reader cannot show
};

// What a cell holds besides its text.
enum class Mark { None, Error, NoResult };

// Writes a cell, over what an earlier reading of it gave; false for a cell outside the sheet. A
// text of spaces only (any kind of space) is an empty cell.
bool put(Grid& grid, int row, int column, const QString& text, Mark mark = Mark::None)
{
    if (row < 0 || row >= kMaxRows || column < 0)
        return false;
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
    r[column] = text.trimmed().isEmpty() ? QString() : text;
    if (mark == Mark::Error)
        grid.errors.insert({row, column});
    else
        grid.errors.remove({row, column});
    if (mark == Mark::NoResult)
        grid.noResults.insert({row, column});
    else
        grid.noResults.remove({row, column});
    grid.numbers.remove({row, column});
    grid.unshown.remove({row, column});
    return true;
}

// Writes a number cell: the text its number format (the id and the workbook's code for it)
// shows, and the number itself unless the format shows a date; a format the reader cannot show
// leaves the number as General shows it, marked.
void putNumber(Grid& grid, int row, int column, double value, int format, const QString& code, bool date1904)
{
    const std::optional<QString> text = shownNumber(value, format, code, date1904);
    if (!put(grid, row, column, text.value_or(generalNumber(value))))
        return;
    if (!isDateFormat(format, code))
        grid.numbers.insert({row, column}, value);
    if (!text)
        grid.unshown.insert({row, column});
}

// A truth value as the sheet shows it.
QString truthText(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// ----- .xls (BIFF): the workbook's own records give its sheets and cells -------------------------

// The file is a compound file (a small file system of fixed-size sectors); the records are in
// its stream "Workbook" ("Book" in older files).
class CompoundFile {
public:
    CompoundFile(const QByteArray& data, const QString& path) : d_(data), path_(path)
    {
        if (d_.size() < 512 || !d_.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            throw damaged(path_);
        const int shift = u16(0x1E), miniShift = u16(0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            throw damaged(path_);
        sector_ = 1 << shift;
        // The sectors of the allocation table: 109 in the header, the rest in a chain of its own.
        QVector<quint32> tableSectors;
        const quint32 tableCount = u32(0x2C);
        if (tableCount > quint32(d_.size() / sector_))
            throw damaged(path_);
        for (int i = 0; i < 109 && quint32(tableSectors.size()) < tableCount; ++i)
            tableSectors << u32(0x4C + 4 * i);
        quint32 next = u32(0x44);
        for (quint32 n = 0; n < u32(0x48) && quint32(tableSectors.size()) < tableCount; ++n) {
            const qint64 at = offsetOf(next);
            for (int i = 0; i < sector_ / 4 - 1 && quint32(tableSectors.size()) < tableCount; ++i)
                tableSectors << u32(at + 4 * i);
            next = u32(at + sector_ - 4);
        }
        for (quint32 s : tableSectors) {
            const qint64 at = offsetOf(s);
            for (int i = 0; i < sector_ / 4; ++i)
                fat_ << u32(at + 4 * i);
        }
        directory_ = chain(fat_, u32(0x30), sector_, [this](quint32 s) { return offsetOf(s); }, -1);
        const QByteArray root = directory_.left(128);
        if (root.size() < 128)
            throw damaged(path_);
        miniStream_ = chain(fat_, u32(root, 0x74), sector_, [this](quint32 s) { return offsetOf(s); },
                            u32(root, 0x78));
        const QByteArray miniTable =
            u32(0x40) == 0 ? QByteArray() : chain(fat_, u32(0x3C), sector_, [this](quint32 s) { return offsetOf(s); }, -1);
        for (int i = 0; i + 4 <= miniTable.size(); i += 4)
            miniFat_ << u32(miniTable, i);
        cutoff_ = u32(0x38);
    }

    // The stream of that name, or an empty one.
    QByteArray stream(const QStringList& names) const
    {
        for (int e = 0; e + 128 <= directory_.size(); e += 128) {
            const QByteArray entry = directory_.mid(e, 128);
            const int length = qMin<int>(quint8(entry[0x40]) | quint8(entry[0x41]) << 8, 64);
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.constData()),
                                                    qMax(0, length / 2 - 1));
            if (entry[0x42] != 2 || !names.contains(name, Qt::CaseInsensitive))
                continue;
            const quint32 size = u32(entry, 0x78);
            if (size < cutoff_)
                return chain(miniFat_, u32(entry, 0x74), 64,
                             [this](quint32 s) {
                                 const qint64 at = qint64(s) * 64;
                                 if (at + 64 > miniStream_.size())
                                     throw damaged(path_);
                                 return at;
                             },
                             size, &miniStream_);
            return chain(fat_, u32(entry, 0x74), sector_, [this](quint32 s) { return offsetOf(s); }, size);
        }
        return {};
    }

private:
    static quint32 u32(const QByteArray& b, qint64 at)
    {
        if (at < 0 || at + 4 > b.size())
            return 0xFFFFFFFE;
        const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    quint32 u32(qint64 at) const { return u32(d_, at); }
    int u16(qint64 at) const { return quint8(d_[at]) | quint8(d_[at + 1]) << 8; }

    qint64 offsetOf(quint32 s) const
    {
        const qint64 at = (qint64(s) + 1) * sector_;
        if (at + sector_ > d_.size())
            throw damaged(path_);
        return at;
    }

    // The bytes of the chain that starts at `first` (size < 0: the whole chain); a chain that
    // comes back to a sector or leaves the table is damage. Each sector of the file is taken
    // once at most, so what is read never grows past the file itself.
    QByteArray chain(const QVector<quint32>& table, quint32 first, int sectorSize,
                     const std::function<qint64(quint32)>& offset, qint64 size,
                     const QByteArray* source = nullptr) const
    {
        const QByteArray& from = source ? *source : d_;
        QByteArray out;
        QVector<bool> taken(table.size());
        for (quint32 s = first; s < 0xFFFFFFFA && (size < 0 || out.size() < size); s = table[s]) {
            if (s >= quint32(table.size()) || taken[s])
                throw damaged(path_);
            taken[s] = true;
            out += from.mid(offset(s), sectorSize);
        }
        if (size >= 0 && out.size() < size)
            throw damaged(path_);
        return size < 0 ? out : out.left(size);
    }

    const QByteArray& d_;
    QString path_;
    int sector_ = 512;
    quint32 cutoff_ = 4096;
    QVector<quint32> fat_, miniFat_;
    QByteArray directory_, miniStream_;
};

// The error value of a BIFF error code.
QString biffError(int code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2B: return QStringLiteral("#GETTING_DATA");
    default: return QStringLiteral("#N/A");
    }
}

// The text of length characters of an XLUnicodeString whose flags start parts[0]; the text may go
// on in the following parts (CONTINUE records), each starting with the flags of its characters.
QString biffString(const QVector<QByteArray>& parts, int length, const QString& path)
{
    QString text;
    bool wide = false;
    int part = -1;
    qint64 at = 0;
    while (text.size() < length) {
        if (part < 0 || at >= parts[part].size()) {
            if (++part >= parts.size() || parts[part].isEmpty())
                throw damaged(path);
            const quint8 flags = quint8(parts[part][0]);
            wide = flags & 0x01;
            // The first part's flags also tell whether a count of rich-text runs (2 bytes) and
            // the size of extended data (4 bytes) come before the characters.
            at = 1 + (part == 0 ? ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0) : 0);
            continue;
        }
        const QByteArray& b = parts[part];
        if (wide && at + 2 > b.size())
            throw damaged(path);
        text += QChar(char16_t(wide ? quint8(b[at]) | quint8(b[at + 1]) << 8 : quint8(b[at])));
        at += wide ? 2 : 1;
    }
    return text;
}

// The text of a BIFF5 byte string in the workbook's code page (CODEPAGE record); a code page
// the system cannot convert reads as Latin-1.
QString codePageText(const QByteArray& bytes, int codePage)
{
    const QByteArray name = "CP" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    if (codePage == 1200 || codePage == 367 || !decoder.isValid())
        return QString::fromLatin1(bytes);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}

// Bytes read on across a record and the CONTINUE records that follow it (the shared strings).
class Continued {
public:
    Continued(QVector<QByteArray> parts, const QString& path) : parts_(std::move(parts)), path_(path) {}

    bool atEnd()
    {
        while (part_ < parts_.size() && at_ >= parts_[part_].size()) {
            ++part_;
            at_ = 0;
        }
        return part_ >= parts_.size();
    }
    quint8 byte()
    {
        if (atEnd())
            throw damaged(path_);
        return quint8(parts_[part_][at_++]);
    }
    quint32 number(int bytes)
    {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= quint32(byte()) << (8 * i);
        return v;
    }
    void skip(qint64 n)
    {
        while (n > 0) {
            if (atEnd())
                throw damaged(path_);
            const qint64 step = qMin(n, parts_[part_].size() - at_);
            at_ += step;
            n -= step;
        }
    }
    // Characters of a string, one or two bytes each; where they run on into the next part, that
    // part starts with flags of its own telling their width.
    QString chars(int count, bool wide)
    {
        QString text;
        text.reserve(count);
        while (text.size() < count) {
            if (at_ >= parts_[part_].size()) {
                if (atEnd())
                    throw damaged(path_);
                wide = byte() & 0x01;
                continue;
            }
            text += QChar(char16_t(wide ? number(2) : byte()));
        }
        return text;
    }

private:
    QVector<QByteArray> parts_;
    QString path_;
    int part_ = 0;
    qint64 at_ = 0;
};

// The value of an RK number: a 30-bit integer or the top 30 bits of a double, divided by 100
// where its lowest bit says so.
double rkValue(quint32 rk)
{
    double v = 0;
    if (rk & 0x02) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) ? v / 100 : v;
}

// The cells of the worksheet "Sheet1", read from the workbook's own records: texts (LABELSST
// through the shared strings, LABEL, RSTRING), numbers (NUMBER, RK, MULRK) as their number
// formats show them, error values and truth values typed in (BOOLERR), and every formula cell
// (FORMULA) as its stored result: a number, a text (the STRING record that follows it), a truth
// value ("TRUE", "FALSE"), an error, or nothing. The sheet is found by its
// name among the worksheets of the workbook's own list (BOUNDSHEET), so a chart before "Sheet1",
// or named so, takes none of its cells. Number formats, texts and sheet names are read in the
// layout of the workbook's version: Unicode strings in BIFF8 (Excel 97 and later), byte strings
// in the code page in BIFF5 (Excel 5.0/95; a FORMAT record's code has an 8-bit count and no
// flags); an older version lists no sheets. A stream that does not start with a BOF record, a
// record running past the stream, and globals or a sheet that do not reach their EOF record are
// damage; a workbook with a password (FILEPASS) is refused.
void readXlsCells(const QString& path, Grid& grid)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw damaged(path);
    const QByteArray data = f.readAll();
    const QByteArray w = CompoundFile(data, path).stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    const auto* b = reinterpret_cast<const uchar*>(w.constData());
    const auto u16 = [b](qint64 at) { return int(b[at]) | int(b[at + 1]) << 8; };
    const auto u32 = [b](qint64 at) {
        return quint32(b[at]) | quint32(b[at + 1]) << 8 | quint32(b[at + 2]) << 16 | quint32(b[at + 3]) << 24;
    };
    // The globals come first: the number formats, the cell formats (XF) naming them, the date
    // system, the shared strings, and the n-th BOUNDSHEET record giving where the n-th sheet starts.
    QHash<int, QString> formats;
    QVector<int> xfFormats;
    bool date1904 = false;
    // The version of the first BOF record; the code page of byte strings.
    const int version = w.size() >= 6 && u16(0) == 0x0809 ? u16(4) : 0;
    const bool biff8 = version == 0x0600, biff5 = version == 0x0500;
    int codePage = 1252;
    QStringList strings;
    qint64 at = 0, start = -1;
    // A record and the CONTINUE records after it.
    const auto continued = [&](qint64 p, int length) {
        QVector<QByteArray> parts{w.mid(p, length)};
        for (qint64 next = p + length; next + 4 <= w.size() && u16(next) == 0x003C;) {
            const int l = u16(next + 2);
            parts << w.mid(next + 4, l);
            next += 4 + l;
        }
        return parts;
    };
    if (w.size() < 4 || (u16(0) & 0x00FF) != 0x0009)
        throw damaged(path);
    // A record that runs past the stream, or a part that never reaches its end-of-file record,
    // is a file cut short or overwritten: none of it is read.
    bool globalsEnd = false;
    while (at + 4 <= w.size()) {
        const int type = u16(at), length = u16(at + 2);
        const qint64 p = at + 4;
        if (p + length > w.size())
            throw damaged(path);
        if (type == 0x000A) {
            globalsEnd = true;
            break;
        }
        if (type == 0x002F)
            throw Error(QStringLiteral("工作簿有密码保护,无法读取。"));
        if (type == 0x0085 && length >= 7 && start < 0 && (biff8 || biff5)) {
            // The sheet's name: a count of characters, then (BIFF8) their flags.
            const int count = b[p + 6];
            const QString name = biff8 ? (length >= 8 ? biffString({w.mid(p + 7, length - 7)}, count, path) : QString())
                                       : codePageText(w.mid(p + 7, qMin(count, length - 7)), codePage);
            // Only a worksheet (type 0) holds cells; a chart or macro sheet may bear the name too.
            if (b[p + 5] == 0 && name.compare(QLatin1String("Sheet1"), Qt::CaseInsensitive) == 0)
                start = u32(p);
        } else if (type == 0x0042 && length >= 2)
            codePage = u16(p);
        else if (type == 0x041E && biff8 && length >= 5)
            formats.insert(u16(p), biffString({w.mid(p + 4, length - 4)}, u16(p + 2), path));
        else if (type == 0x041E && biff5 && length >= 3)
            formats.insert(u16(p), codePageText(w.mid(p + 3, qMin<int>(b[p + 2], length - 3)), codePage));
        else if (type == 0x00E0 && length >= 4)
            xfFormats << u16(p + 2);
        else if (type == 0x0022 && length >= 2)
            date1904 = u16(p) == 1;
        else if (type == 0x00FC && biff8 && length >= 8) {
            Continued sst(continued(p, length), path);
            sst.skip(4);
            const quint32 unique = sst.number(4);
            for (quint32 i = 0; i < unique && !sst.atEnd(); ++i) {
                if (qint64(strings.size()) >= grid.limits.strings)
                    throw tooLarge(path);
                const int count = int(sst.number(2));
                const quint8 flags = sst.byte();
                const int runs = (flags & 0x08) ? int(sst.number(2)) : 0;
                const quint32 extra = (flags & 0x04) ? sst.number(4) : 0;
                strings << sst.chars(count, flags & 0x01);
                sst.skip(4 * qint64(runs) + extra);
            }
        }
        at = p + length;
    }
    if (!globalsEnd)
        throw damaged(path);
    if (start < 0)
        throw noSheet1();
    if (start >= w.size())
        throw damaged(path);
    const auto number = [&](int row, int column, int xf, double value) {
        const int format = xfFormats.value(xf, 0);
        putNumber(grid, row, column, value, format, formats.value(format), date1904);
    };
    // The text of a LABEL or RSTRING record's string at p (its count first).
    const auto label = [&](qint64 p, int length) {
        if (biff8)
            return biffString({w.mid(p + 2, length - 2)}, u16(p), path);
        return codePageText(w.mid(p + 2, qMin(u16(p), length - 2)), codePage);
    };
    // A formula whose result is a text waits for its STRING record.
    int pendingRow = -1, pendingColumn = -1;
    bool sheetEnd = false;
    for (at = start; at + 4 <= w.size();) {
        const int type = u16(at), length = u16(at + 2);
        const qint64 p = at + 4;
        if (p + length > w.size())
            throw damaged(path);
        if (type == 0x000A) {
            sheetEnd = true;
            break;
        }
        if (!biff8 && !biff5) {
            // An older version's cells are not read.
        } else if (type == 0x00FD && length >= 10) {
            const quint32 index = u32(p + 6);
            if (index >= quint32(strings.size()))
                throw damaged(path);
            put(grid, u16(p), u16(p + 2), strings[int(index)]);
        } else if ((type == 0x0204 || type == 0x00D6) && length >= 8) {
            put(grid, u16(p), u16(p + 2), label(p + 6, length - 6));
        } else if (type == 0x0203 && length >= 14) {
            double value = 0;
            std::memcpy(&value, w.constData() + p + 6, sizeof value);
            number(u16(p), u16(p + 2), u16(p + 4), value);
        } else if (type == 0x027E && length >= 10) {
            number(u16(p), u16(p + 2), u16(p + 4), rkValue(u32(p + 6)));
        } else if (type == 0x00BD && length >= 6) {
            // The row, the first column, then a cell format and an RK number per column.
            const int row = u16(p), first = u16(p + 2);
            for (int i = 0; i < (length - 6) / 6; ++i)
                number(row, first + i, u16(p + 4 + 6 * i), rkValue(u32(p + 6 + 6 * i)));
        } else if (type == 0x0205 && length >= 8) {
            if (b[p + 7] != 0)
                put(grid, u16(p), u16(p + 2), biffError(b[p + 6]), Mark::Error);
            else
                put(grid, u16(p), u16(p + 2), truthText(b[p + 6]));
        } else if (type == 0x0006 && length >= 14) {
            const int row = u16(p), column = u16(p + 2), xf = u16(p + 4);
            pendingRow = -1;
            if (b[p + 12] != 0xFF || b[p + 13] != 0xFF) {
                double value = 0;
                std::memcpy(&value, w.constData() + p + 6, sizeof value);
                number(row, column, xf, value);
            } else if (b[p + 6] == 0) {
                pendingRow = row;
                pendingColumn = column;
            } else if (b[p + 6] == 1) {
                put(grid, row, column, truthText(b[p + 8]));
            } else if (b[p + 6] == 2) {
                put(grid, row, column, biffError(b[p + 8]), Mark::Error);
            } else {
                put(grid, row, column, QString());  // an empty text
            }
        } else if (type == 0x0207 && pendingRow >= 0 && length >= 2) {
            // The text may go on in CONTINUE records.
            QVector<QByteArray> parts = continued(p + 2, length - 2);
            QString text;
            if (biff8) {
                text = biffString(parts, u16(p), path);
            } else {
                // A byte string: its count of bytes, no flags, the bytes running on over the parts.
                QByteArray bytes;
                for (const QByteArray& part : std::as_const(parts))
                    bytes += part;
                text = codePageText(bytes.left(u16(p)), codePage);
            }
            put(grid, pendingRow, pendingColumn, text);
            pendingRow = -1;
        }
        at = p + length;
    }
    if (!sheetEnd)
        throw damaged(path);
}

Grid readXls(const QString& path, const SheetLimits& limits)
{
    Grid grid{path, limits};
    readXlsCells(path, grid);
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

// The number format of each cell style: its id and the workbook's code for it ("" for a
// built-in one).
QVector<std::pair<int, QString>> numberStyles(const Package& zip)
{
    QVector<std::pair<int, QString>> styles;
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
                    styles.append({id, codes.value(id)});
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

Grid readXlsx(const QString& path, const SheetLimits& limits)
{
    const Package zip(path, limits.partBytes);
    if (!zip.has(QStringLiteral("xl/workbook.xml")))
        throw Error(QStringLiteral("文件 %1 不是Excel工作簿。").arg(shown(path)));
    bool date1904 = false;
    const QString part = sheet1Part(zip, &date1904);
    const QStringList strings = sharedStrings(zip, limits);
    const QVector<std::pair<int, QString>> styles = numberStyles(zip);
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
                bool inlineText = false, formula = false, result = false;
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isStartElement() && x.name() == QLatin1String("f")) {
                        formula = true;
                    } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
                        value = x.readElementText();
                        result = true;
                    } else if (x.isStartElement() && x.name() == QLatin1String("is")) {
                        text = readRichText(x, path, &inlineBudget);
                        inlineText = true;
                    } else if (x.isEndElement() && x.name() == QLatin1String("c"))
                        break;
                }
                if (formula && !result && !inlineText) {
                    // Written by a program that does not calculate: nothing tells what it shows.
                    put(grid, r, c, QString(), Mark::NoResult);
                    continue;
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
                    text = truthText(value.trimmed() == QLatin1String("1"));
                } else if (type == QLatin1String("e")) {
                    text = errorText(value);
                } else if (inlineText) {
                    // read above
                } else if (!value.isEmpty()) {
                    bool ok = false;
                    const double d = value.toDouble(&ok);
                    if (!ok)
                        throw damaged(path);
                    const auto [format, code] = styles.value(style, {0, QString()});
                    putNumber(grid, r, c, d, format, code, date1904);
                    continue;
                }
                if (!text.isEmpty())
                    put(grid, r, c, text, type == QLatin1String("e") ? Mark::Error : Mark::None);
            }
        }
    });
    return grid;
}

Sheet toSheet(Grid g)
{
    QVector<QStringList>& grid = g.rows;
    const auto marked = [&g](int row) {
        for (const auto& cells : {g.errors, g.noResults})
            for (const auto& cell : cells)
                if (cell.first == row)
                    return true;
        return false;
    };
    while (!grid.isEmpty() && grid.last().join(QString()).isEmpty() && !marked(int(grid.size()) - 1))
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
    for (const auto& [r, c] : std::as_const(g.errors))
        if (r >= 1 && r < grid.size())
            sheet.errors.insert({r - 1, c});
    for (const auto& [r, c] : std::as_const(g.noResults))
        if (r >= 1 && r < grid.size())
            sheet.noResults.insert({r - 1, c});
    for (auto it = g.numbers.cbegin(); it != g.numbers.cend(); ++it)
        if (it.key().first >= 1 && it.key().first < grid.size())
            sheet.numbers.insert({it.key().first - 1, it.key().second}, it.value());
    for (const auto& [r, c] : std::as_const(g.unshown))
        if (r >= 1 && r < grid.size())
            sheet.unshown.insert({r - 1, c});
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

QString errorCellsTable(const QString& table) { return db::checkIdentifier(table + QStringLiteral("_errors")); }

QString errorCell() { return QStringLiteral("error"); }

QString noResultCell() { return QStringLiteral("noresult"); }

QString numberCell() { return QStringLiteral("number"); }

QString unshownCell() { return QStringLiteral("unshown"); }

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
    const QString errors = errorCellsTable(table);
    db::Transaction t(db::Transaction::Mode::Immediate);
    db::dropTable(table);
    db::dropTable(errors);
    db::exec(QStringLiteral("create table \"%1\" (%2)").arg(table, defs.join(QStringLiteral(", "))));
    db::exec(QStringLiteral("create table \"%1\" (row integer, name text, kind text, value real)").arg(errors));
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
    if (!insert.prepare(QStringLiteral("insert into \"%1\" values(?,?,?,?)").arg(errors)))
        throw db::DbError::fromQt(insert.lastError());
    const auto mark = [&](int r, int c, const QString& kind, const QVariant& value) {
        insert.bindValue(0, r + 1);
        insert.bindValue(1, sheet.columns[c]);
        insert.bindValue(2, kind);
        insert.bindValue(3, value);
        if (!insert.exec())
            throw db::DbError::fromQt(insert.lastError());
    };
    for (const auto& [cells, kind] : {std::pair{sheet.errors, errorCell()}, std::pair{sheet.noResults, noResultCell()},
                                      std::pair{sheet.unshown, unshownCell()}})
        for (const auto& [r, c] : cells)
            mark(r, c, kind, QVariant());
    for (auto it = sheet.numbers.cbegin(); it != sheet.numbers.cend(); ++it)
        mark(it.key().first, it.key().second, numberCell(), it.value());
    insert.finish();
    t.commit();
    return sheet.rows.size();
}

}  // namespace excel
