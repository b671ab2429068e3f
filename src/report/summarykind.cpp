// The pieces a summary kind is described with (summaryscreen.h): the scratch table's columns
// (Out), the grid's columns (Col), those of the price analysis, and the display format of the
// settings for a column. Calls base/ (the settings) only.
#include "report/summaryscreen.h"

#include "base/settings.h"

namespace summary {

Out maxOf(const QString& source, const QString& alias) { return {Out::Max, source, alias}; }
Out minOf(const QString& source, const QString& alias) { return {Out::Min, source, alias}; }
Out avgOf(const QString& source, const QString& alias) { return {Out::Avg, source, alias}; }
Out sumOf(const QString& source, Format exact, const QString& alias) { return {Out::Sum, source, alias, exact}; }

Col col(const QString& title, int width, Format f) { return Col{title, width, f}; }
Col hidden(const QString& title, int width) { return Col{title, width, Format::None, true}; }
Col countCol(const QString& title, int width) { return Col{title, width, Format::None, false, Col::Count}; }
Col sumCol(const QString& title, int width, Format f, Format foot)
{
    return Col{title, width, f, false, Col::Sum, foot == Format::None ? f : foot};
}

QList<Out> priceAnalysisOut(const QString& price, const QString& quantity, const QString& amount)
{
    return {maxOf(QStringLiteral("goods_bianma")),  maxOf(QStringLiteral("goods_name")),
            maxOf(QStringLiteral("goods_xinghao")), maxOf(QStringLiteral("goods_guige")),
            maxOf(QStringLiteral("jldanwei")),      maxOf(price, QStringLiteral("hjia")),
            minOf(price, QStringLiteral("ljia")),   avgOf(price, QStringLiteral("pjia")),  // the mean of the line prices
            sumOf(quantity, Format::Quantity),      sumOf(amount, Format::Amount)};
}

QList<Col> priceAnalysisGrid()
{
    const Format P = Format::Price;
    return {col(QStringLiteral("型号"), 80), col(QStringLiteral("规格"), 80), col(QStringLiteral("单位"), 40),
            col(QStringLiteral("最高价"), 58, P), col(QStringLiteral("最低价"), 58, P), col(QStringLiteral("平均价"), 58, P),
            sumCol(QStringLiteral("数量"), 80, Format::Quantity), sumCol(QStringLiteral("金额"), 85, Format::Amount)};
}

QString formatText(Format f)
{
    const Settings& s = appSettings();
    switch (f) {
    case Format::Quantity: return s.quantityFormat.trimmed();
    case Format::Price: return s.priceFormat.trimmed();
    case Format::Amount: return s.amountFormat.trimmed();
    case Format::None: break;
    }
    return QString();
}

}  // namespace summary
