/*
 * Gives tests stored documents and the printed text of laid-out reports. storeSample fills one
 * header that serves every entry kind and saves it through the documents module. printedTexts
 * gathers the non-empty text items of each page, in order.
 */
#include "support/entrysamples.h"

#include <QDate>

#include "base/globals.h"
#include "documents/documents.h"
#include "report/report.h"

namespace testing {

QString storeSample(const documents::DocKind& kind, const QVector<QVariantMap>& lines)
{
    documents::Document d;
    d.date = QDate::currentDate();
    d.header = {{"gys_name", "甲供"},      {"gys_bianma", 2010001},  {"kh_name", "乙客"},   {"kh_bianma", 1010001},
                {"ck_name", "一号库"},     {"ck_bianma", "01"},      {"zz_name", "一车间"}, {"zz_bianma", "01"},
                {"caigouyuan", "张三"},    {"yewuyuan", "张三"},     {"xiadanren", "张三"}, {"jingbanren", "张三"},
                {"rukuyuan", "李四"},      {"caozuoyuan", current_xingming}, {"fhdate", d.date.toString(Qt::ISODate)},
                {"shdate", d.date.toString(Qt::ISODate)}};
    // Transfers, marked by the DB prefix, need a source and a target warehouse, so 01 moves to the
    // source code and the warehouse code becomes 03.
    if (kind.prefix == "DB") {
        d.header["yck_name"] = "一号库";
        d.header["dc_ck_bianma"] = "01";
        d.header["mck_name"] = "二号库";
        d.header["ck_bianma"] = "03";
    }
    d.lines = lines;
    return documents::save(kind, d);
}

QStringList printedTexts(const report::Document& doc)
{
    QStringList texts;
    for (const report::Page& page : doc.pages)
        for (const report::Item& item : page.items)
            if (item.kind == report::Item::Text && !item.text.isEmpty())
                texts << item.text;
    return texts;
}

}  // namespace testing
