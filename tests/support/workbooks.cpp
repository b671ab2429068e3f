#include "support/workbooks.h"

#include <QFile>
#include <cmath>
#include <tuple>
#include <QStringEncoder>
#include <optional>
#include <QtTest>
#include <zip.h>

namespace testing {

namespace {

// Mark a cell text as an error value, typed or left by a formula; private-use characters that no
// sheet of the tests holds.
const QChar kErrorMark(0xE000);
const QChar kFormulaErrorMark(0xE001);
// A formula cell: this mark plus its kind of result (FormulaResult), then the result.
const char16_t kFormulaMark = 0xE002;
const int kFormulaKinds = int(FormulaResult::Unsaved) + 1;
// A truth value typed in: the mark, then "1" or "0".
const QChar kTruthMark(0xE010);
// A number cell: the mark, its format, kFieldEnd, the number.
const QChar kNumberMark(0xE020);
const QChar kFieldEnd(0xE021);

bool isNumber(const QString& cell) { return cell.startsWith(kNumberMark); }
double numberOf(const QString& cell) { return cell.mid(cell.indexOf(kFieldEnd) + 1).toDouble(); }
QString formatOf(const QString& cell) { return cell.mid(1, cell.indexOf(kFieldEnd) - 1); }

// The number formats the cells of the workbooks written so far show, in the order met: the
// style (xlsx) or cell format (xls) of the n-th is kFirstNumberStyle + n, and a format code of
// its own gets the id 164 + n.
QStringList& numberFormats()
{
    static QStringList formats;
    return formats;
}
const int kFirstNumberStyle = 3;    // xlsx: after General, a date, a date and time
const int kFirstNumberXf = 17;      // xls: after the 15 styles, the default and the date
int numberStyleOf(const QString& format)
{
    QStringList& f = numberFormats();
    if (!f.contains(format))
        f << format;
    return int(f.indexOf(format));
}
// Whether the n-th format is a built-in one by its id ("#14"), with no code of the workbook's.
bool isBuiltIn(int n)
{
    const QString& f = numberFormats()[n];
    bool ok = false;
    return f.startsWith(QLatin1Char('#')) && (f.mid(1).toInt(&ok), ok);
}
// The id of the n-th format: its built-in one, or 164 + n.
int formatIdOf(int n) { return isBuiltIn(n) ? numberFormats()[n].mid(1).toInt() : 164 + n; }

// The formula cell's kind of result, if the cell is one.
std::optional<FormulaResult> formulaOf(const QString& cell)
{
    if (cell.isEmpty() || cell[0].unicode() < kFormulaMark || cell[0].unicode() >= kFormulaMark + kFormulaKinds)
        return std::nullopt;
    return FormulaResult(cell[0].unicode() - kFormulaMark);
}

bool isTruth(const QString& cell) { return cell.startsWith(kTruthMark); }

QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

bool isError(const QString& cell) { return cell.startsWith(kErrorMark) || cell.startsWith(kFormulaErrorMark); }

// Little-endian integers.
QByteArray le(quint32 value, int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b += char((value >> (8 * i)) & 0xFF);
    return b;
}

void record(QByteArray& to, int type, const QByteArray& data)
{
    to += le(type, 2) + le(quint32(data.size()), 2) + data;
}

// The BIFF code of an error value.
int errorCode(const QString& value)
{
    const QList<std::pair<const char*, int>> codes = {{"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F},
                                                      {"#REF!", 0x17},  {"#NAME?", 0x1D},  {"#NUM!", 0x24}};
    for (const auto& [text, code] : codes)
        if (value == QLatin1String(text))
            return code;
    return 0x2A;  // #N/A
}

// A compound file whose only stream is `name`: sector 0 holds the allocation table, sector 1
// the directory, the stream follows (at least 4096 bytes, so that it is no small stream).
QByteArray compoundFile(QByteArray stream, const QString& name)
{
    stream.append(qMax<qsizetype>(4096, (stream.size() + 511) / 512 * 512) - stream.size(), '\0');
    const quint32 sectors = quint32(stream.size() / 512);
    QByteArray header = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0') + le(0x3E, 2) + le(3, 2) +
                        le(0xFFFE, 2) + le(9, 2) + le(6, 2) + QByteArray(10, '\0') + le(1, 4) + le(1, 4) + le(0, 4) +
                        le(4096, 4) + le(0xFFFFFFFE, 4) + le(0, 4) + le(0xFFFFFFFE, 4) + le(0, 4) + le(0, 4);
    while (header.size() < 512)
        header += le(0xFFFFFFFF, 4);
    QByteArray fat = le(0xFFFFFFFD, 4) + le(0xFFFFFFFE, 4);
    for (quint32 s = 2; s < sectors + 2; ++s)
        fat += le(s + 1 < sectors + 2 ? s + 1 : 0xFFFFFFFE, 4);
    while (fat.size() < 512)
        fat += le(0xFFFFFFFF, 4);
    const auto entry = [](const QString& name, int type, quint32 child, quint32 start, quint32 size) {
        QByteArray e(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
        e.append(64 - e.size(), '\0');
        e += le(quint32(name.size() + 1) * 2, 2) + char(type) + char(1) + le(0xFFFFFFFF, 4) + le(0xFFFFFFFF, 4) +
             le(child, 4) + QByteArray(16 + 4 + 16, '\0') + le(start, 4) + le(size, 4) + le(0, 4);
        return e;
    };
    QByteArray directory = entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) +
                           entry(name, 2, 0xFFFFFFFF, 2, quint32(stream.size()));
    directory.append(512 - directory.size(), '\0');
    return header + fat + directory + stream;
}

}  // namespace

namespace {
// The styles part: General, a date, a date and time, then a style per number format met.
QByteArray styles(const QByteArray& ns)
{
    QByteArray codes, xfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/>";
    for (int n = 0; n < numberFormats().size(); ++n) {
        if (!isBuiltIn(n))
            codes += "<numFmt numFmtId=\"" + QByteArray::number(formatIdOf(n)) + "\" formatCode=\"" +
                     escaped(numberFormats()[n]) + "\"/>";
        xfs += "<xf numFmtId=\"" + QByteArray::number(formatIdOf(n)) + "\"/>";
    }
    return "<styleSheet " + ns + ">" + (codes.isEmpty() ? QByteArray() : "<numFmts>" + codes + "</numFmts>") + "<cellXfs>" +
           xfs + "</cellXfs></styleSheet>";
}
}  // namespace

void writeXlsx(const QString& path, const QByteArray& rows, const QByteArray& workbookPr, const QByteArray& strings)
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    QList<std::pair<const char*, QByteArray>> parts = {
        {"xl/workbook.xml", "<workbook " + ns + " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                            "relationships\">" + workbookPr + "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>"
                            "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/styles.xml", styles(ns)},
        {"xl/worksheets/sheet1.xml", "<worksheet " + ns + "><sheetData>" + rows + "</sheetData></worksheet>"},
    };
    if (!strings.isEmpty())
        parts.append({"xl/sharedStrings.xml", strings});
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(z);
    for (const auto& [name, xml] : parts) {
        void* copy = malloc(size_t(xml.size()));
        memcpy(copy, xml.constData(), size_t(xml.size()));
        zip_file_add(z, name, zip_source_buffer(z, copy, zip_uint64_t(xml.size()), 1), 0);
    }
    QCOMPARE(zip_close(z), 0);
}

QString errorCell(const QString& value, bool fromFormula) { return (fromFormula ? kFormulaErrorMark : kErrorMark) + value; }

QString formulaCell(const QString& result, FormulaResult kind) { return QChar(char16_t(kFormulaMark + int(kind))) + result; }

QString truthCell(bool value) { return kTruthMark + QString::number(value ? 1 : 0); }

QString numberCell(double value, const QString& format)
{
    return kNumberMark + format + kFieldEnd + QString::number(value, 'g', 17);
}

QByteArray sheetRows(const QVector<QStringList>& rows)
{
    QByteArray xml;
    for (int r = 0; r < rows.size(); ++r) {
        xml += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c < rows[r].size() && c < 26; ++c) {
            const QString& text = rows[r][c];
            if (text.isEmpty())
                continue;
            const QByteArray ref = QByteArray(1, char('A' + c)) + QByteArray::number(r + 1);
            if (const auto kind = formulaOf(text)) {
                const QByteArray attributes[] = {"", " s=\"1\"", " t=\"str\"", " t=\"b\"", ""};
                xml += "<c r=\"" + ref + "\"" + attributes[int(*kind)] + "><f>2*3</f>" +
                       (*kind == FormulaResult::Unsaved ? QByteArray() : "<v>" + escaped(text.mid(1)) + "</v>") +
                       "</c>";
            } else if (isTruth(text)) {
                xml += "<c r=\"" + ref + "\" t=\"b\"><v>" + escaped(text.mid(1)) + "</v></c>";
            } else if (isNumber(text)) {
                xml += "<c r=\"" + ref + "\" s=\"" + QByteArray::number(kFirstNumberStyle + numberStyleOf(formatOf(text))) +
                       "\"><v>" + QByteArray::number(numberOf(text), 'g', 17) + "</v></c>";
            } else if (isError(text))
                xml += "<c r=\"" + ref + "\" t=\"e\">" + (text.startsWith(kFormulaErrorMark) ? "<f>1/0</f>" : "") +
                       "<v>" + escaped(text.mid(1)) + "</v></c>";
            else
                xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escaped(text) +
                       "</t></is></c>";
        }
        xml += "</row>";
    }
    return xml;
}

void writeXls(const QString& path, const QVector<QStringList>& rows, int chunk, XlsVersion version, bool chartFirst)
{
    const bool biff5 = version == XlsVersion::Biff5;
    // A text as the version stores it: UTF-16 after a flags byte, or bytes in code page 936. The
    // count before it is 16 bits wide (cells, STRING) or 8 bits (names, formats).
    QStringEncoder gbk("CP936");
    const auto text8 = [&](const QString& t, int countBytes) {
        if (biff5) {
            const QByteArray bytes = gbk.encode(t);
            return le(quint32(bytes.size()), countBytes) + bytes;
        }
        return le(quint32(t.size()), countBytes) + char(1) +
               QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    };
    const QByteArray bofRest = biff5 ? QByteArray(4, '\0') : QByteArray(12, '\0');
    int width = 0;
    for (const QStringList& r : rows)
        width = qMax(width, int(r.size()));
    // BIFF8 keeps its texts once, in the shared strings.
    QStringList strings;
    QByteArray sheet;
    record(sheet, 0x0809, le(biff5 ? 0x0500 : 0x0600, 2) + le(0x0010, 2) + bofRest);
    if (biff5)
        record(sheet, 0x0200, le(0, 2) + le(quint32(rows.size()), 2) + le(0, 2) + le(quint32(width), 2) + le(0, 2));
    else
        record(sheet, 0x0200, le(0, 4) + le(quint32(rows.size()), 4) + le(0, 2) + le(quint32(width), 2) + le(0, 2));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& text = rows[r][c];
            const QByteArray cell = le(quint32(r), 2) + le(quint32(c), 2) + le(15, 2);
            if (text.isEmpty())
                continue;
            if (const auto kind = formulaOf(text)) {  // the formula 2*3 with its last result
                if (*kind == FormulaResult::Unsaved)
                    continue;
                const QString result = text.mid(1);
                QByteArray value;
                if (*kind == FormulaResult::Number || *kind == FormulaResult::Date) {
                    const double d = result.toDouble();
                    value = QByteArray(reinterpret_cast<const char*>(&d), 8);
                } else {
                    value = char(*kind == FormulaResult::Text ? 0 : 1) + QByteArray(1, '\0') +
                            char(result == "1" ? 1 : 0) + QByteArray(3, '\0') + le(0xFFFF, 2);
                }
                // Cell format 16 shows a date.
                const QByteArray at = le(quint32(r), 2) + le(quint32(c), 2) + le(*kind == FormulaResult::Date ? 16 : 15, 2);
                record(sheet, 0x0006, at + value + le(0, 2) + le(0, 4) + le(7, 2) + QByteArray::fromHex("1E02001E030005"));
                if (*kind == FormulaResult::Text && biff5) {
                    record(sheet, 0x0207, text8(result, 2));
                } else if (*kind == FormulaResult::Text) {
                    // The text in UTF-16, each part after the first with its own flags.
                    const qsizetype step = chunk > 0 ? chunk : qMax<qsizetype>(1, result.size());
                    for (qsizetype i = 0; i < qMax<qsizetype>(1, result.size()); i += step) {
                        const QString part = result.mid(i, step);
                        const QByteArray chars(reinterpret_cast<const char*>(part.utf16()), part.size() * 2);
                        record(sheet, i == 0 ? 0x0207 : 0x003C,
                               (i == 0 ? le(quint32(result.size()), 2) : QByteArray()) + char(1) + chars);
                    }
                }
            } else if (isNumber(text)) {
                const double v = numberOf(text);
                const QByteArray at = le(quint32(r), 2) + le(quint32(c), 2) +
                                      le(quint32(kFirstNumberXf + numberStyleOf(formatOf(text))), 2);
                if (v == std::trunc(v) && std::fabs(v) < (1 << 29))
                    record(sheet, 0x027E, at + le(quint32(qint32(v) * 4 + 2), 4));  // an RK integer
                else
                    record(sheet, 0x0203, at + QByteArray(reinterpret_cast<const char*>(&v), 8));
            } else if (isTruth(text))
                record(sheet, 0x0205, cell + char(text.mid(1) == "1" ? 1 : 0) + char(0));
            else if (text.startsWith(kErrorMark))
                record(sheet, 0x0205, cell + char(errorCode(text.mid(1))) + char(1));
            else if (text.startsWith(kFormulaErrorMark))  // the formula 1/0, its result an error
                record(sheet, 0x0006, cell + char(2) + char(0) + char(errorCode(text.mid(1))) +
                                          QByteArray(3, '\0') + le(0xFFFF, 2) + le(0, 2) + le(0, 4) +
                                          le(7, 2) + QByteArray::fromHex("1E01001E0000") + char(0x06));
            else if (biff5)
                record(sheet, 0x0204, cell + text8(text, 2));
            else {
                if (!strings.contains(text))
                    strings << text;
                record(sheet, 0x00FD, cell + le(quint32(strings.indexOf(text)), 4));
            }
        }
    record(sheet, 0x000A, {});
    QByteArray chart;
    if (chartFirst) {
        record(chart, 0x0809, le(biff5 ? 0x0500 : 0x0600, 2) + le(0x0020, 2) + bofRest);
        record(chart, 0x000A, {});
    }
    QByteArray globals;
    record(globals, 0x0809, le(biff5 ? 0x0500 : 0x0600, 2) + le(0x0005, 2) + bofRest);
    // A format of the workbook's own (no built-in one shows a date in Chinese).
    const int dateFormat = biff5 ? 164 : 14;
    if (biff5) {
        record(globals, 0x0042, le(936, 2));
        record(globals, 0x041E, le(quint32(dateFormat), 2) + text8(QStringLiteral("yyyy\"年\"m\"月\"d\"日\""), 1));
    }
    // The number formats of the cells: their own codes, ids from 165 on in BIFF5 (164 is the date's).
    const auto idOf = [&](int n) { return biff5 && !isBuiltIn(n) ? formatIdOf(n) + 1 : formatIdOf(n); };
    for (int n = 0; n < numberFormats().size(); ++n)
        if (!isBuiltIn(n))
            record(globals, 0x041E, le(quint32(idOf(n)), 2) + text8(numberFormats()[n], biff5 ? 1 : 2));
    // Cell formats: 0 to 14 styles, 15 the default, 16 the date format, then one per number format.
    const auto xf = [&](int format, bool style) {
        record(globals, 0x00E0, le(0, 2) + le(quint32(format), 2) + le(style ? 0xFFF5 : 0x0001, 2) +
                                    QByteArray(biff5 ? 10 : 14, '\0'));
    };
    for (int x = 0; x <= 16; ++x)
        xf(x == 16 ? dateFormat : 0, x < 15);
    for (int n = 0; n < numberFormats().size(); ++n)
        xf(idOf(n), false);
    if (!biff5 && !strings.isEmpty()) {
        QByteArray sst = le(quint32(strings.size()), 4) + le(quint32(strings.size()), 4);
        for (const QString& t : std::as_const(strings))
            sst += text8(t, 2);
        record(globals, 0x00FC, sst);
    }
    // The sheets' records follow the globals: their BOUNDSHEET records, then EOF.
    const auto nameField = [&](const QByteArray& name) {
        return biff5 ? char(name.size()) + name : char(name.size()) + QByteArray(1, '\0') + name;
    };
    QVector<std::tuple<QByteArray, int, QByteArray>> sheets;  // name, type, records
    if (chartFirst)
        sheets.append({"Chart1", 2, chart});
    sheets.append({"Sheet1", 0, sheet});
    quint32 start = quint32(globals.size() + 4);
    for (const auto& [name, type, records] : sheets)
        start += quint32(4 + 6 + nameField(name).size());
    for (const auto& [name, type, records] : sheets) {
        record(globals, 0x0085, le(start, 4) + char(0) + char(type) + nameField(name));
        start += quint32(records.size());
    }
    record(globals, 0x000A, {});
    QByteArray stream = globals;
    for (const auto& [name, type, records] : sheets)
        stream += records;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(compoundFile(stream, biff5 ? QStringLiteral("Book") : QStringLiteral("Workbook")));
}

}  // namespace testing
