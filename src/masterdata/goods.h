#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// Goods and goods categories without screens: the code rules and the writes. A refusal throws
// goods::Refused carrying the message the screen shows; database failures throw db::DbError.
namespace goods {

class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The kind of every goods item and category this program writes.
QString kindGoods();  // "商品"

// ---- Goods codes ----

// prefix + category part + serial padded with zeros to `width` digits; a serial with more
// digits is written whole (width 4: 7 → "0007", 10000 → "10000").
QString formatCode(const QString& prefix, const QString& categoryPart, qint64 serial, int width);
// The highest serial remembered under a key (0 when none), kept across deletions so that a
// code once given is never given again; remember() raises it to `serial`, never lowers it.
qint64 remembered(const QString& key);
void remember(const QString& key, qint64 serial);
// The category part of a goods code: the first three characters of the category code, the
// code of its top-level category.
QString categoryPart(const QString& categoryCode);
// The next serial under a top-level category: one more than the highest ever given under it
// (remembered across deletions) or found in a code of the current prefix; 1 for the first.
qint64 nextSerial(const QString& categoryPart);
// The next goods code for a category code, from the settings' prefix and serial width.
QString nextCode(const QString& categoryCode);
// Remembers that the serial of `code` (when it is prefix + part + digits) has been given.
void noteCodeGiven(const QString& code);

// ---- Goods ----

struct Record {
    QString goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei;
    QString goods_type, goods_type_bm;
    QString zi_bianma, goods_tiaoxingma, goods_sjf;
    double chuchang_price = 0, xiaoshou_l_price = 0, plan_price = 0;
    qint64 gys_bianma = 0;
    QString gys_name;
    std::optional<qint64> kucun_upx, kucun_downx;  // empty: left as stored (0 for a new item)
    int bzqixian = 12;
    QString zhaiyao, ppbianma, cpbianma;
    QByteArray photo;  // JPEG bytes; empty stores null
};

// The stored row (rowid) as a record.
Record load(qint64 rowid);
// Adds the item with kind "商品"; returns its rowid. The code is remembered as given.
qint64 add(const Record& r);
// Writes the record into the row, keeping the row's stored code whatever r holds.
bool update(qint64 rowid, const Record& r);  // true when it wrote a row
void remove(qint64 rowid);
// Whether an item of any kind has this name.
bool nameExists(const QString& name);

// ---- Categories ----

// The code proposed for a new category under `parent` ("1" for a top level): one more than
// the highest ever given under that parent, three digits a level. Refuses with
// "该级分类代码已用完。" when the level is full.
QString nextCategoryCode(const QString& parent);
// Adds a category (kind "商品"); refuses an empty code or name, a name in use (compared as every
// box compares names, ui::codesNamedBy), a code in use.
void addCategory(const QString& code, const QString& name, const QString& parent);
// Renames a category; refuses an empty name and a name another category has (compared so). The
// goods cards and commission rates filed under it take the new name with it, in one transaction.
void renameCategory(const QString& code, const QString& name);
// Deletes a category; refuses a built-in one and one with children.
void removeCategory(const QString& code);
// Number of levels from the category up to the top (1 for a top-level category, 0 for none).
int categoryLevel(const QString& code);

}  // namespace goods
