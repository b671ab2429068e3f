/*
 * Holds the run's single Settings object and moves it to and from the settings row. load builds a
 * copy, clamps the code lengths and resolves the province's region code, and installs both only
 * after every read succeeds. save writes the row, then installs its argument. The two static
 * helpers convert between a decimal count and its "0.00"-style format.
 */
#include "base/settings.h"

#include <stdexcept>

#include "base/globals.h"
#include "base/text.h"
#include "db/database.h"

namespace {
constexpr int kMaxDecimals = 8;

// A length column of the settings row: a whole number, or the load fails.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // Throwing here, before the copy is stored, leaves the run's settings untouched.
    if (!ok) throw std::runtime_error(QStringLiteral("'%1'不是有效的整数值。").arg(text).toStdString());
    return n;
}

Settings& store()
{
    static Settings s;
    return s;
}
}  // namespace

QString Settings::formatForDecimals(int decimals)
{
    // 3 gives "0.000"; -1 gives "0"; 12 is clamped to eight zeros.
    decimals = qBound(0, decimals, kMaxDecimals);
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

int Settings::decimalsOfFormat(const QString& format)
{
    // Counts characters after the first two without checking them: "0.00" gives 2, and "0" gives
    // -1, clamped to 0.
    return qBound(0, int(format.trimmed().size()) - 2, kMaxDecimals);
}

namespace settings {

const Settings& current() { return store(); }
Settings& mutableCurrent() { return store(); }

void load()
{
    const db::ResultSet row = db::select(QStringLiteral("select * from ") + tab_systemcssetku);
    if (row.isEmpty()) throw std::runtime_error(QStringLiteral("系统设置记录不存在。").toStdString());
    // The copy keeps the run-only and fixed options, and any throw below leaves the stored
    // settings as they were.
    Settings s = store();  // options of the run and fixed options stay
    // An out-of-range value is clamped: 7 becomes 3, 1 becomes 2.
    s.categoryCodeLength = qBound(2, wholeNumber(row.field("clflbmws").trimmed()), 3);
    s.goodsSerialLength = qBound(3, wholeNumber(row.field("clbmws").trimmed()), 5);
    s.partySerialLength = qBound(3, wholeNumber(row.field("dwbmws").trimmed()), 5);
    s.province = row.field("sf_name").trimmed();
    // Only exactly "Y" counts as on.
    s.rememberSalePrice = row.field("xjjiyitype").trimmed() == QLatin1String("Y");
    s.quantityFormat = row.field("sltype").trimmed();
    s.priceFormat = row.field("djtype").trimmed();
    s.amountFormat = row.field("jetype").trimmed();
    s.goodsCodePrefix = row.field("clbmqz").trimmed();
    s.productCodePrefix = row.field("cpbmqz").trimmed();
    // The region of that name, where one region bears it (names compared as the name boxes do).
    const QString province = text::cleanName(s.province);
    // Fetching two rows is enough to tell one region from several; an empty province skips the
    // query.
    const db::ResultSet regions =
        province.isEmpty() ? db::ResultSet()
                           : db::select(QStringLiteral("select distinct trim(bianma) from shengku where same_name(name, ?) "
                                                       "and trim(coalesce(bianma,''))<>'' limit 2"),
                                        {province});
    // No region, or more than one, gives an empty code.
    const QString code = regions.recordCount() == 1 ? regions.value(0, 0).toString() : QString();
    store() = s;
    province_code = code;
}

void save(const Settings& s)
{
    // The statement has no where clause, so every row of the table takes these values; "not
    // remembered" is stored as an empty string.
    db::exec(QStringLiteral("update ") + tab_systemcssetku +
                 QStringLiteral(" set xjjiyitype=?, dwbmws=?, sf_name=?, sltype=?, djtype=?, jetype=?,"
                                " clflbmws=?, clbmws=?, clbmqz=?, cpbmqz=?"),
             {s.rememberSalePrice ? QStringLiteral("Y") : QString(), QString::number(s.partySerialLength),
              s.province, s.quantityFormat, s.priceFormat, s.amountFormat, QString::number(s.categoryCodeLength),
              QString::number(s.goodsSerialLength), s.goodsCodePrefix, s.productCodePrefix});
    // province_code is left as it is here; it changes only when load runs.
    store() = s;
}

}  // namespace settings
