#pragma once
#include <QStringList>
#include <QVariantMap>
#include <QVector>

namespace documents { struct DocKind; }
namespace report { struct Document; }

namespace testing {

// Stores one document of the kind dated today, made by the operator logged in, under the header
// every entry kind reads: supplier 甲供 (2010001), customer 乙客 (1010001), warehouse 一号库 (01)
// (a transfer goes from it into 二号库, 03), department 一车间 (01), 张三 in the person boxes and
// 李四 as the receiver; the lines as given. Returns the number stored under.
QString storeSample(const documents::DocKind& kind, const QVector<QVariantMap>& lines);

// Every text a laid-out report prints, page by page.
QStringList printedTexts(const report::Document& doc);

}  // namespace testing
