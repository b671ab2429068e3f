/*
 * Keeps the goods table and the goods category tree, and hands out codes for both. A goods code is
 * prefix, then a three-character category part, then a serial. nextSerial and nextCategoryCode
 * take the larger of the highest code now stored and a high-water mark in bianmaxhku. add,
 * noteCodeGiven and addCategory raise that mark through remember, so a code freed by a delete is
 * not proposed again. Goods writes bind their values through bindRecord in the order of kColumns.
 * A category rename also rewrites the copied names listed by categoryCopies, in the same
 * transaction.
 */
#include "masterdata/goods.h"

#include <algorithm>

#include "base/globals.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "ui/namecode.h"

namespace goods {

namespace {

// Table names go through db::checkIdentifier because they are spliced into the SQL text, not bound
// as parameters.
QString goodsTable() { return db::checkIdentifier(tab_goodsku); }
QString typeTable() { return db::checkIdentifier(tab_goodstypeku); }

// The cards that keep a copy of their category's name beside its code: the goods card, whose
// copy a document line takes with the goods, and the commission rate of each goods item. The
// document lines keep the name they were stored with; every reader shows a line's category by
// its code under the tree's name of now.
struct CodeColumn {
    const QString* table;
    QString code, name;
};
// Each entry names a table, its column holding the category code and its column holding the copied
// name. renameCategory sets the name column on every row whose code column equals the renamed
// code.
QVector<CodeColumn> categoryCopies()
{
    return {{&tab_goodsku, QStringLiteral("goods_type_bm"), QStringLiteral("goods_type")},
            {&tab_ywytichengku, QStringLiteral("goods_type_bm"), QStringLiteral("goods_type")}};
}

// The prefixes keep goods serials and category serials apart in bianmaxhku. Part "001" is stored
// as "goods:001", and the child counter of parent "001" as "type:001", so neither raises the
// other.
QString goodsKey(const QString& part) { return QStringLiteral("goods:") + part; }
QString categoryKey(const QString& parent) { return QStringLiteral("type:") + parent; }

// True only for a non-empty run of ASCII digits. An empty tail, as in a code that is exactly
// prefix plus part, records no serial.
bool allDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Binds one value per kColumns entry, in that order, so adding or moving a column means changing
// both. The self code is trimmed and upper-cased, and text fields are trimmed. The kind is always
// kindGoods(). The xiaoshou_l_price value fills both the xiaoshou_l_price and xiaoshou_f_price
// slots. An empty photo is bound as a typed byte-array null.
void bindRecord(db::Params& p, const Record& r)
{
    p << r.zi_bianma.trimmed().toUpper() << r.goods_type.trimmed() << r.goods_name.trimmed()
      << r.goods_xinghao.trimmed() << r.goods_guige.trimmed() << r.goods_sjf.trimmed()
      << r.goods_tiaoxingma.trimmed() << r.ppbianma.trimmed() << r.cpbianma.trimmed() << r.gys_name.trimmed()
      << r.jldanwei.trimmed() << r.goods_type_bm.trimmed() << kindGoods() << r.plan_price << r.chuchang_price
      << r.xiaoshou_l_price << r.xiaoshou_l_price << r.gys_bianma << r.bzqixian << r.zhaiyao
      << (r.photo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(r.photo));
}

// update turns each name here into "name=?". add puts goods_bianma before these names and
// kucun_upx, kucun_downx after them, which gives the 24 placeholders of its insert.
const QString kColumns = QStringLiteral(
    "zi_bianma,goods_type,goods_name,goods_xinghao,goods_guige,goods_sjf,goods_tiaoxingma,ppbianma,cpbianma,"
    "gys_name,jldanwei,goods_type_bm,type_typeN,plan_price,chuchang_price,xiaoshou_l_price,xiaoshou_f_price,"
    "gys_bianma,bzqixian,zhaiyao,photo");

}  // namespace

qint64 remembered(const QString& key)
{
    return db::scalar(QStringLiteral("select xh_max from bianmaxhku where xh_key=?"), {key}).toLongLong();
}

void remember(const QString& key, qint64 serial)
{
    // Only raises the mark: a serial at or below the stored one leaves the row alone, so noting an
    // older code after a newer one cannot lower it.
    if (remembered(key) >= serial) return;
    // The delete and the insert replace the key's single row together.
    db::Transaction t;
    db::exec(QStringLiteral("delete from bianmaxhku where xh_key=?"), {key});
    db::exec(QStringLiteral("insert into bianmaxhku (xh_key, xh_max) values (?, ?)"), {key, serial});
    t.commit();
}

QString kindGoods() { return QStringLiteral("商品"); }

QString formatCode(const QString& prefix, const QString& categoryPart, qint64 serial, int width)
{
    QString s = QString::number(serial);
    // Zeros only go in front; a width at or below the digit count leaves the number as it is.
    if (s.size() < width) s = QString(width - s.size(), u'0') + s;
    return prefix + categoryPart + s;
}

// "001002" gives "001"; a code shorter than three characters gives itself, trimmed.
QString categoryPart(const QString& categoryCode) { return categoryCode.trimmed().left(3); }

qint64 nextSerial(const QString& part)
{
    // SQLite's substr counts from 1, so substr(goods_bianma, head.size()+1) is the tail after
    // head. A code counts only when it starts with head, is longer than head, and has a tail
    // containing no non-digit (the glob matches any tail holding one). Example: prefix "SP", part
    // "001", stored "SP0010042" and "SP001X9". Only the first counts; its tail "0042" gives 42.
    // With 50 remembered under "goods:001", the result is 51.
    const QString head = appSettings().goodsCodePrefix.trimmed() + part;
    // Serials are read whole, however many digits they have.
    const QVariant highest = db::scalar(
        QStringLiteral("select max(cast(substr(goods_bianma, ?) as integer)) from ") + goodsTable() +
            QStringLiteral(" where substr(goods_bianma, 1, ?) = ? and length(goods_bianma) > ?"
                           " and substr(goods_bianma, ?) not glob '*[^0-9]*'"),
        {head.size() + 1, head.size(), head, head.size(), head.size() + 1});
    // The mark is kept per part, not per prefix, so after a prefix change the serial still
    // continues above the remembered one. With no code and no mark this returns 1.
    return std::max(highest.toLongLong(), remembered(goodsKey(part))) + 1;
}

QString nextCode(const QString& categoryCode)
{
    const QString part = categoryPart(categoryCode);
    return formatCode(appSettings().goodsCodePrefix.trimmed(), part, nextSerial(part), appSettings().goodsSerialLength);
}

void noteCodeGiven(const QString& code)
{
    const QString prefix = appSettings().goodsCodePrefix.trimmed();
    const QString c = code.trimmed();
    // A code outside the current prefix records nothing; an empty prefix accepts every code.
    if (!c.startsWith(prefix)) return;
    const QString part = c.mid(prefix.size(), 3);
    const QString serial = c.mid(prefix.size() + 3);
    // With prefix "SP", "SP0010042" gives part "001" and serial "0042", remembered as 42 under
    // "goods:001". The 18-digit limit keeps the serial within qint64.
    if (part.size() == 3 && allDigits(serial) && serial.size() <= 18) remember(goodsKey(part), serial.toLongLong());
}

Record load(qint64 rowid)
{
    const db::ResultSet row = db::select(QStringLiteral("select * from ") + goodsTable() + QStringLiteral(" where rowid=?"), {rowid});
    Record r;
    // An unknown rowid yields a default Record: bzqixian 12, prices 0, stock limits empty.
    if (row.isEmpty()) return r;
    r.goods_bianma = row.field("goods_bianma").trimmed();
    r.goods_name = row.field("goods_name").trimmed();
    r.goods_xinghao = row.field("goods_xinghao").trimmed();
    r.goods_guige = row.field("goods_guige").trimmed();
    r.jldanwei = row.field("jldanwei").asString();
    r.goods_type = row.field("goods_type").trimmed();
    r.goods_type_bm = row.field("goods_type_bm").trimmed();
    r.zi_bianma = row.field("zi_bianma").trimmed();
    r.goods_tiaoxingma = row.field("goods_tiaoxingma").trimmed();
    r.goods_sjf = row.field("goods_sjf").trimmed();
    r.chuchang_price = row.field("chuchang_price").asFloat();
    r.xiaoshou_l_price = row.field("xiaoshou_l_price").asFloat();
    r.plan_price = row.field("plan_price").asFloat();
    r.gys_bianma = row.field("gys_bianma").asInteger();
    r.gys_name = row.field("gys_name").asString();
    // Null stock limits stay empty, so saving this record back through update leaves those columns
    // as stored.
    if (!row.field("kucun_upx").isNull()) r.kucun_upx = row.field("kucun_upx").asInteger();
    if (!row.field("kucun_downx").isNull()) r.kucun_downx = row.field("kucun_downx").asInteger();
    r.bzqixian = int(row.field("bzqixian").asInteger());
    r.zhaiyao = row.field("zhaiyao").asString();
    r.ppbianma = row.field("ppbianma").asString();
    r.cpbianma = row.field("cpbianma").asString();
    r.photo = row.field("photo").variant().toByteArray();
    return r;
}

qint64 add(const Record& r)
{
    db::Params p;
    p << r.goods_bianma.trimmed();
    bindRecord(p, r);
    p << r.kucun_upx.value_or(0) << r.kucun_downx.value_or(0);
    // The insert and the raising of the serial mark share one transaction, so a code is remembered
    // only together with its stored row.
    db::Transaction t;
    db::exec(QStringLiteral("insert into ") + goodsTable() + QStringLiteral("(goods_bianma,") + kColumns +
                 QStringLiteral(",kucun_upx,kucun_downx) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             p);
    const qint64 rowid = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    noteCodeGiven(r.goods_bianma);
    t.commit();
    return rowid;
}

bool update(qint64 rowid, const Record& r)
{
    QString sets;
    // goods_bianma is not in kColumns, so an update never changes the stored code.
    for (const QString& c : kColumns.split(u','))
        sets += (sets.isEmpty() ? QString() : QStringLiteral(",")) + c + QStringLiteral("=?");
    db::Params p;
    bindRecord(p, r);
    // A stock limit is written only when the record holds one; an empty optional leaves the column
    // as stored.
    if (r.kucun_upx) {
        sets += QStringLiteral(",kucun_upx=?");
        p << *r.kucun_upx;
    }
    if (r.kucun_downx) {
        sets += QStringLiteral(",kucun_downx=?");
        p << *r.kucun_downx;
    }
    p << rowid;
    return db::exec(QStringLiteral("update ") + goodsTable() + QStringLiteral(" set ") + sets + QStringLiteral(" where rowid=?"), p) > 0;
}

void remove(qint64 rowid)
{
    db::exec(QStringLiteral("delete from ") + goodsTable() + QStringLiteral(" where rowid=?"), {rowid});
}

bool nameExists(const QString& name)
{
    // SQLite's nocase folds only ASCII letters, so names in other scripts must match exactly. Rows
    // of every kind are counted.
    return db::scalar(QStringLiteral("select count(*) from ") + goodsTable() +
                          QStringLiteral(" where goods_name=? collate nocase"),
                      {name.trimmed()})
               .toLongLong() > 0;
}

// ---- Categories ----

QString nextCategoryCode(const QString& parent)
{
    const QString base = parent == QStringLiteral("1") ? QStringLiteral("") : parent;  // not null: it is bound
    // Candidates are codes under the parent (ID_S is stored as a number, so "001" binds 1) that
    // start with base and are exactly three characters longer. Their last three characters are
    // read as a number. Example: parent "001" with "001004" stored and 6 remembered under
    // "type:001" gives 7, returned as "001007".
    const QVariant highest = db::scalar(
        QStringLiteral("select max(cast(substr(ID_T, ?) as integer)) from ") + typeTable() +
            QStringLiteral(" where ID_S=? and length(ID_T)=? and substr(ID_T, 1, ?)=?"),
        {base.size() + 1, parent.toLongLong(), base.size() + 3, base.size(), base});
    const qint64 next = std::max(highest.toLongLong(), remembered(categoryKey(parent))) + 1;
    // Three digits allow at most 999 children per parent.
    if (next > 999) throw Refused(QStringLiteral("该级分类代码已用完。"));
    return base + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
}

void addCategory(const QString& code, const QString& name, const QString& parent)
{
    const QString c = code.trimmed();
    const QString n = text::cleanName(name);
    if (c.isEmpty()) throw Refused(QStringLiteral("分类代码不能为空。"));
    if (n.isEmpty()) throw Refused(QStringLiteral("分类名称不能为空。"));
    // The name is checked before the code, so a duplicate name is reported first.
    if (!ui::codesNamedBy(ui::NameKind::Category, n).isEmpty()) throw Refused(QStringLiteral("有重复名称,请核实。"));
    if (db::scalar(QStringLiteral("select count(*) from ") + typeTable() + QStringLiteral(" where ID_T=?"), {c}).toLongLong() > 0)
        throw Refused(QStringLiteral("分类代码已占用。"));
    db::Transaction t;
    db::exec(QStringLiteral("insert into ") + typeTable() + QStringLiteral("(name,ID_T,ID_S,type) values (?,?,?,?)"),
             {n, c, parent.toLongLong(), kindGoods()});
    // The parent's mark rises to the code's last three characters, so a hand-typed code also
    // blocks reuse: "001007" under "001" records 7.
    remember(categoryKey(parent), c.right(3).toLongLong());
    t.commit();
}

void renameCategory(const QString& code, const QString& name)
{
    const QString n = text::cleanName(name);
    if (code.trimmed().isEmpty()) throw Refused(QStringLiteral("分类代码不能为空。"));
    if (n.isEmpty()) throw Refused(QStringLiteral("分类名称不能为空。"));
    // A name another category bears, as every box compares names, could not tell them apart.
    QStringList holders = ui::codesNamedBy(ui::NameKind::Category, n);
    // Dropping the category's own code lets it keep its present name.
    holders.removeAll(code.trimmed());
    if (!holders.isEmpty()) throw Refused(QStringLiteral("有重复名称,请核实。"));
    db::Transaction t;
    db::exec(QStringLiteral("update ") + typeTable() + QStringLiteral(" set name=? where ID_T=?"), {n, code.trimmed()});
    for (const CodeColumn& copy : categoryCopies())
        db::exec(QStringLiteral("update %1 set %2=? where %3=?")
                     .arg(db::checkIdentifier(*copy.table), db::checkIdentifier(copy.name), db::checkIdentifier(copy.code)),
                 {n, code.trimmed()});
    t.commit();
}

void removeCategory(const QString& code)
{
    const db::ResultSet row =
        db::select(QStringLiteral("select ys from ") + typeTable() + QStringLiteral(" where ID_T=?"), {code});
    // ys "Y" marks a built-in category; a code matching no row passes this check.
    if (!row.isEmpty() && row.field("ys").trimmed() == QStringLiteral("Y"))
        throw Refused(QStringLiteral("原始分类不能删除。"));
    // Children are found by ID_S equal to the code read as a number, the same way addCategory
    // stores a parent.
    if (db::scalar(QStringLiteral("select count(*) from ") + typeTable() + QStringLiteral(" where ID_S=?"),
                   {code.toLongLong()})
            .toLongLong() > 0)
        throw Refused(QStringLiteral("该记录有子记录,先删除其子记录。"));
    db::exec(QStringLiteral("delete from ") + typeTable() + QStringLiteral(" where ID_T=?"), {code});
}

int categoryLevel(const QString& code)
{
    int level = 0;
    QString c = code.trimmed();
    // Each step adds one level and moves to the row's ID_S. The walk ends at a code that matches
    // no row, and the 100 cap ends a chain that leads back on itself.
    while (!c.isEmpty() && level < 100) {
        const db::ResultSet row =
            db::select(QStringLiteral("select ID_S from ") + typeTable() + QStringLiteral(" where ID_T=?"), {c});
        if (row.isEmpty()) break;
        ++level;
        c = row.field("ID_S").asString();
    }
    return level;
}

}  // namespace goods
