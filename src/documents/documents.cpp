// The kinds of trade document (DocKind): how purchase orders, receipts and returns, sales
// invoices, returns and orders are stored, and the tables and number condition of a kind. The
// store, the numbers and archives, the closed years, the readers of lines, the code columns and
// the print tables live in the other document*.cpp files. Calls db/ and base/ (the table names).
#include "documents/documents.h"

#include "base/globals.h"
#include "db/database.h"
#include "documents/documentsinternal.h"

namespace documents {

namespace {

// Line columns of a receipt or return as they stand in shouhuoku_ycl.
QStringList movementLineColumns()
{
    // These are the line columns shared by receipts and returns. kName, kQuantity, kPrice and
    // kAmount are the namespace's default line columns, which match this kind's quantityColumn,
    // priceColumn and amountColumn defaults.
    return {QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"), QStringLiteral("goods_tiaoxingma"),
            QStringLiteral("zi_bianma"),     QStringLiteral("a1"),         QStringLiteral("a2"),
            QStringLiteral("goods_bianma"),  kName,                        QStringLiteral("goods_xinghao"),
            QStringLiteral("goods_guige"),   kQuantity,                    QStringLiteral("jldanwei"),
            kPrice,                          kAmount,                      QStringLiteral("picihao")};
}

// These columns are written on every line of a receipt or return, since the header repeats on each
// stored row.
QStringList movementHeaderColumns()
{
    return {QStringLiteral("gys_bianma"), QStringLiteral("gys_name"),   QStringLiteral("ck_bianma"),
            QStringLiteral("ck_name"),    QStringLiteral("caozuoyuan"), QStringLiteral("caigouyuan"),
            QStringLiteral("rukuyuan"),   QStringLiteral("zhaiyao")};
}

// A purchase order, CD, is stored in tab_cgdinghuoku with no print template. It has a date column,
// xddate, but dateFromNumber makes a load take the date from the number. Its remark keeps the
// default: no cut and a limit of 0. Its line columns are the movement set without goods_type_bm.
DocKind makeOrder()
{
    DocKind k;
    k.prefix = QStringLiteral("CD");
    k.table = &tab_cgdinghuoku;
    k.workTemplate = QStringLiteral("cldingdanluruku");
    k.dateColumn = QStringLiteral("xddate");
    k.dateFromNumber = true;
    k.headerColumns = {QStringLiteral("xdstate"),   QStringLiteral("jsfangshi"),  QStringLiteral("hthao"),
                       QStringLiteral("lxren"),     QStringLiteral("lxtele"),     QStringLiteral("ysfangshi"),
                       QStringLiteral("zdstop"),    QStringLiteral("bm_name"),    QStringLiteral("shenheren"),
                       QStringLiteral("yewuyuan"),  QStringLiteral("gys_bianma"), QStringLiteral("gys_name"),
                       QStringLiteral("ck_bianma"), QStringLiteral("ck_name"),    QStringLiteral("caozuoyuan"),
                       QStringLiteral("zhaiyao"),   QStringLiteral("shdate"),     QStringLiteral("bm_bianma")};
    k.lineColumns = {QStringLiteral("goods_type"), QStringLiteral("goods_tiaoxingma"), QStringLiteral("zi_bianma"),
                     QStringLiteral("a1"),         QStringLiteral("a2"),               QStringLiteral("goods_bianma"),
                     kName,                        QStringLiteral("goods_xinghao"),    QStringLiteral("goods_guige"),
                     kQuantity,                    QStringLiteral("jldanwei"),         kPrice,
                     kAmount,                      QStringLiteral("picihao")};
    return k;
}

// Receipts and returns share tab_shouhuoku_ycl, and only their prefix tells them apart
// (numberCondition). A return differs in the negated flag, in cutting its remark by GBK bytes, and
// in neither recording a purchase price nor receiving batches.
DocKind makeMovement(const QString& prefix, const QString& work, const QString& print, bool negated)
{
    DocKind k;
    k.prefix = prefix;
    k.table = &tab_shouhuoku_ycl;
    k.workTemplate = work;
    k.printTemplate = print;
    k.dateColumn = QStringLiteral("shdate");
    k.negated = negated;
    k.headerColumns = movementHeaderColumns();
    k.lineColumns = movementLineColumns();
    k.remarkCut = negated ? DocKind::RemarkCut::GbkBytes : DocKind::RemarkCut::Characters;
    k.remarkLimit = 200;
    k.recordsPurchasePrice = !negated;
    k.receivesBatches = !negated;
    return k;
}

}  // namespace

// The name is read through the pointer to the tab_* global at each call, not copied when the kind
// is built.
QString DocKind::tableName() const
{
    return db::checkIdentifier(table ? *table : QString());
}

// This gives one table, or two when the kind has a product table (the issue kinds: fahuoku_ycl,
// then fahuoku_ccp). drawNumber, isArchived, liveNumbers and creatorOf walk this list in this
// order.
QStringList DocKind::tableNames() const
{
    if (!productTable)
        return {tableName()};
    return {tableName(), db::checkIdentifier(*productTable)};
}

// The prefix is written into the SQL text, not bound, so it is checked first. For example, prefix
// "RR" and alias "s" give substr(s.danhao,1,2)='RR'.
QString DocKind::numberCondition(const QString& alias) const
{
    // The prefix is one of the program's own two-letter constants; checked all the same.
    if (prefix.isEmpty())
        throw db::DbError(QStringLiteral("bad document prefix"));
    // A digit, a symbol or a non-ASCII letter throws; "R1", for example, is refused.
    for (const QChar c : prefix)
        if (!c.isLetter() || c.unicode() > 0x7f)
            throw db::DbError(QStringLiteral("bad document prefix: ") + prefix);
    const QString column = alias.isEmpty() ? QStringLiteral("danhao") : db::checkIdentifier(alias) + QStringLiteral(".danhao");
    return QStringLiteral("substr(%1,1,%2)='%3'").arg(column).arg(prefix.size()).arg(prefix);
}

namespace {

// Invoices and sales returns store goods lines in fahuoku_ycl and product lines in fahuoku_ccp,
// with the fh* quantity, price and amount columns. Both cut the remark by characters. Only the
// non-negated kind gets djzbianma and a new-document price column.
DocKind makeIssue(const QString& prefix, const QString& work, const QString& print, bool negated)
{
    DocKind k;
    k.prefix = prefix;
    k.table = &tab_fahuoku_ycl;
    k.productTable = &tab_fahuoku_ccp;
    k.workTemplate = work;
    k.printTemplate = print;
    k.dateColumn = QStringLiteral("fhdate");
    k.negated = negated;
    k.headerColumns = {QStringLiteral("kh_bianma"),  QStringLiteral("kh_name"),     QStringLiteral("ck_bianma"),
                       QStringLiteral("ck_name"),    QStringLiteral("yewuyuan"),    QStringLiteral("jingbanyuan"),
                       QStringLiteral("caozuoyuan"), QStringLiteral("zhaiyao")};
    // djzbianma is a header column of invoices only; a sales return does not write it.
    if (!negated)
        k.headerColumns << QStringLiteral("djzbianma");
    k.lineColumns = {QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"),    QStringLiteral("goods_tiaoxingma"),
                     QStringLiteral("zi_bianma"),     QStringLiteral("rkdate"),        QStringLiteral("a1"),
                     QStringLiteral("a2"),            QStringLiteral("goods_bianma"),  kName,
                     QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"),   QStringLiteral("fhquantity"),
                     QStringLiteral("jldanwei"),      QStringLiteral("fhjia"),         QStringLiteral("fhjine"),
                     QStringLiteral("picihao")};
    k.quantityColumn = QStringLiteral("fhquantity");
    k.priceColumn = QStringLiteral("fhjia");
    k.amountColumn = QStringLiteral("fhjine");
    k.remarkCut = DocKind::RemarkCut::Characters;
    k.remarkLimit = 200;
    // When a new invoice is saved, its line prices go into the goods' xiaoshou_f_price; a sales
    // return writes no goods price.
    if (!negated)
        k.newDocumentPriceColumn = QStringLiteral("xiaoshou_f_price");
    return k;
}

}  // namespace

// Each kind is a function-local static, built once on its first call, which C++ makes safe across
// threads. The returned reference stays valid for the program's life.
const DocKind& invoice()
{
    static const DocKind k = makeIssue(QStringLiteral("XS"), QStringLiteral("xiaoshouluruku"), QStringLiteral("xiaoshoudanku"), false);
    return k;
}

const DocKind& salesReturn()
{
    static const DocKind k =
        makeIssue(QStringLiteral("XT"), QStringLiteral("xiaoshouthluruku"), QStringLiteral("xiaoshouthdanku"), true);
    return k;
}

const DocKind& salesOrder()
{
    // The sales order is built inline. Its dateColumn stays empty and it has no print template, so
    // its date comes only from its number.
    static const DocKind k = [] {
        DocKind k;
        k.prefix = QStringLiteral("XD");
        k.table = &tab_xsdinghuoku;
        k.workTemplate = QStringLiteral("scdingdanluruku");
        k.dateFromNumber = true;  // no column holds the order date
        k.headerColumns = {QStringLiteral("fhdate"),    QStringLiteral("kh_bianma"),  QStringLiteral("kh_name"),
                           QStringLiteral("ck_bianma"), QStringLiteral("ck_name"),    QStringLiteral("zz_bianma"),
                           QStringLiteral("zz_name"),   QStringLiteral("xiadanren"),  QStringLiteral("rukuyuan"),
                           QStringLiteral("caozuoyuan"), QStringLiteral("zhaiyao")};
        k.lineColumns = {QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"),  QStringLiteral("a1"),
                         QStringLiteral("a2"),            QStringLiteral("goods_bianma"), kName,
                         QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"), QStringLiteral("fhquantity"),
                         QStringLiteral("kucun"),         QStringLiteral("paichan"),     QStringLiteral("jldanwei"),
                         QStringLiteral("fhjia"),         QStringLiteral("fhjine"),      QStringLiteral("picihao")};
        // These overrides make the save, the load and scshdanjuTable (when given this kind) read
        // fhquantity, fhjia and fhjine instead of the receipt columns.
        k.quantityColumn = QStringLiteral("fhquantity");
        k.priceColumn = QStringLiteral("fhjia");
        k.amountColumn = QStringLiteral("fhjine");
        k.remarkCut = DocKind::RemarkCut::Characters;
        k.remarkLimit = 200;
        return k;
    }();
    return k;
}

const DocKind& order()
{
    static const DocKind k = makeOrder();
    return k;
}

const DocKind& receipt()
{
    // A receipt uses prefix RR; the opening receipt of a closed year also carries this prefix,
    // under sequence 000.
    static const DocKind k = makeMovement(QStringLiteral("RR"), QStringLiteral("shouhuoluruku"),
                                          QStringLiteral("shouhuodanku"), false);
    return k;
}

const DocKind& returns()
{
    // A return uses prefix RT, stored negated in the same table as receipts.
    static const DocKind k = makeMovement(QStringLiteral("RT"), QStringLiteral("tuihuoluruku"),
                                          QStringLiteral("tuihuodanku"), true);
    return k;
}

}  // namespace documents
