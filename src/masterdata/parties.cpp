/*
 * Computes, checks and stores party codes and cards for suppliers and customers. A code is the
 * settings' prefix, a two-digit region and a serial, such as prefix "1", region "20" and serial
 * "005" giving 120005. highestGiven takes the highest code found in three places: the kind's
 * table, the per-kind, per-region counter in danweibianmaku, and every stored column that names a
 * party. partyCode and nextPartyCodes step up from that highest code. When the region runs out,
 * they fall back to codes that nothing names. addParty raises the counter through noteCodeGiven
 * inside the insert's transaction. update, delete and read work by rowid over the kind's card
 * columns.
 */
#include "masterdata/parties.h"

#include <QSet>
#include <limits>

#include "base/globals.h"
#include "db/database.h"
#include "documents/documents.h"

namespace masterdata {

// ---- Party codes ---------------------------------------------------------------------------

namespace {

// True only for a non-empty string made of ASCII digits, so "" and " 1" are both false.
bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

// With nothing given yet, the first code is the head followed by a serial of the clamped width
// ending in 1: head "120" at width 3 gives "120" + "00" + "1" = 120001. Otherwise the next code
// continues at whatever width the highest given code has, not the width in the setting.
PartyCode partyCode(const QString& prefix, const QString& regionCode, int serialWidth, qint64 highestGiven)
{
    const QString head = prefix.trimmed() + regionCode;
    // An empty prefix passes, because the head is then just the region; any non-digit in the
    // prefix gives NoRegion.
    if (regionCode.size() != 2 || !allDigits(regionCode) || !allDigits(head))
        return {PartyCode::NoRegion, 0};
    if (highestGiven <= 0) {
        const int width = qBound(3, serialWidth, 5);
        const QString first = head + QString(width - 1, u'0') + u'1';
        qint64 code = 0;
        // Parsing fails when the first code does not fit in qint64, for example with a very long
        // prefix.
        if (!parsePartyCode(first, &code))
            return {PartyCode::NoRegion, 0};
        return {PartyCode::Ok, code};
    }
    // Without this check, adding 1 below would overflow.
    if (highestGiven == std::numeric_limits<qint64>::max())
        return {PartyCode::RegionFull, 0};
    const qint64 next = highestGiven + 1;
    // 201999 + 1 would be 202000, the first code of the next region.
    if (!QString::number(next).startsWith(head))
        return {PartyCode::RegionFull, 0};
    return {PartyCode::Ok, next};
}

// The trimmed text must be digits only and fit in qint64. *code is written only on success, and
// code may be null.
bool parsePartyCode(const QString& text, qint64* code)
{
    const QString t = text.trimmed();
    if (!allDigits(t))
        return false;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok && code)
        *code = n;
    return ok;
}

// ---- Kinds ---------------------------------------------------------------------------------

namespace kinds {

namespace {
using K = ui::FieldKind;
// The hidden list column that ends both kinds' lists.
const ListColumn kHidden{QString(), 0, false};
const QString kOffice = QStringLiteral("办公电话");

// The first page of a card, alike for both kinds but for the column names ("gys_name",
// "kh_name"...) and two captions.
QVector<CardField> firstPage(const QString& p, const QString& nameCaption, const QString& webCaption)
{
    // The last number of each card field is its page: 0 here, and 1 for the second-page fields the
    // kinds append.
    return {{nameCaption, K::Text, QStringLiteral("Edit2"), p + QStringLiteral("_name"), 0},
            {QStringLiteral("缩记符"), K::Text, QStringLiteral("Edit15"), p + QStringLiteral("_sjf"), 0},
            {QStringLiteral("通讯地址"), K::Text, QStringLiteral("Edit3"), p + QStringLiteral("_address"), 0},
            {QStringLiteral("邮政编码"), K::Text, QStringLiteral("Edit6"), QStringLiteral("youbian"), 0},
            {QStringLiteral("法人"), K::Text, QStringLiteral("Edit4"), QStringLiteral("farendb"), 0},
            {QStringLiteral("联系人"), K::Text, QStringLiteral("Edit5"), QStringLiteral("lianxiren"), 0},
            {kOffice, K::Text, QStringLiteral("Edit9"), QStringLiteral("officephone"), 0},
            {QStringLiteral("手机"), K::Text, QStringLiteral("Edit7"), QStringLiteral("movephone"), 0},
            {QStringLiteral("传  真"), K::Text, QStringLiteral("Edit8"), QStringLiteral("fax"), 0},
            {webCaption, K::Text, QStringLiteral("Edit13"), QStringLiteral("http"), 0},
            {QStringLiteral("电子邮件"), K::Text, QStringLiteral("Edit14"), QStringLiteral("email"), 0},
            {QStringLiteral("备    注"), K::Memo, QStringLiteral("Memo1"), QStringLiteral("memo"), 0}};
}

// The search items both lists share, after the kind's own first ones.
QVector<SearchField> searches(QVector<SearchField> own, const QString& p)
{
    // The kind's own search items come first, and the shared ones follow in this order. Items with
    // an empty column are shown but name no column.
    return own + QVector<SearchField>{
        {kOffice, QStringLiteral("officephone")}, {QStringLiteral("住宅电话"), {}},
        {QStringLiteral("移动电话"), QStringLiteral("movephone")}, {QStringLiteral("其它电话"), {}},
        {QStringLiteral("联系人"), QStringLiteral("lianxiren")}, {QStringLiteral("法人代表"), QStringLiteral("farendb")},
        {QStringLiteral("通讯地址"), p + QStringLiteral("_address")}, {QStringLiteral("网址"), QStringLiteral("http")},
        {QStringLiteral("电子邮箱"), QStringLiteral("email")}, {QStringLiteral("备注"), QStringLiteral("memo")}};
}

// The Enter chain from the office phone on, alike for both kinds.
const QVector<QPair<QString, QString>> kChainTail = {
    {"Edit9", "Edit7"}, {"Edit7", "Edit8"}, {"Edit8", "Edit10"}, {"Edit10", "Edit11"}, {"Edit11", "Edit12"},
    {"Edit12", "Edit13"}, {"Edit13", "Edit14"}, {"Edit14", "Button1"}};
}  // namespace

// The Enter chain pairs map a field to the one that gets focus next. The supplier chain runs from
// ComboBox1 through the first page to Edit9, and kChainTail continues it from there.
const PartyKind suppliers{
    QStringLiteral("gysgl_w"), QStringLiteral("供应商管理"),
    QStringLiteral("gyszl_w"), QStringLiteral("供应商"),
    QStringLiteral("bb_gongyingshangmxb_w"), QStringLiteral("供应商明细表"),
    &tab_gongyingshangku,
    QStringLiteral("gys_bianma"), QStringLiteral("gys_name"), QStringLiteral("gys_address"),
    QStringLiteral("gys"),
    &Settings::supplierCodePrefix,
    QStringLiteral("gysgl"),
    {{QStringLiteral("编码"), 56, true, true}, {QStringLiteral("名称")}, {QStringLiteral("缩记符")},
     {QStringLiteral("通讯地址")}, {QStringLiteral("法人代表")}, {QStringLiteral("联系人")},
     {QStringLiteral("手机"), 86}, {QStringLiteral("联系电话"), 86}, {QStringLiteral("传真"), 86},
     {QStringLiteral("邮编")}, {QStringLiteral("开户名")}, {QStringLiteral("开户银行")},
     {QStringLiteral("银行帐号")}, {QStringLiteral("纳税号")}, {QStringLiteral("电子邮箱")},
     {QStringLiteral("网址")}, {QStringLiteral("备注"), 240}, kHidden},
    searches({{QStringLiteral("供应商名"), QStringLiteral("gys_name")}}, QStringLiteral("gys")),
    QStringLiteral("供应商名"),
    QStringLiteral("刷新应付账款明细科目"),
    QString(),
    QStringLiteral("基本资料"), QStringLiteral("银行资料"), QStringLiteral("生成供应商编码"),
    firstPage(QStringLiteral("gys"), QStringLiteral("名    称"), QStringLiteral("公司网址")) + QVector<CardField>{
     {QStringLiteral("开户名称"), K::Text, QStringLiteral("Edit16"), QStringLiteral("gys_khm"), 1},
     {QStringLiteral("开户银行"), K::Text, QStringLiteral("Edit10"), QStringLiteral("gys_bank"), 1},
     {QStringLiteral("银行帐号"), K::Text, QStringLiteral("Edit11"), QStringLiteral("gys_bank_num"), 1},
     {QStringLiteral("纳税号"), K::Text, QStringLiteral("Edit12"), QStringLiteral("nashuihao"), 1}},
    QVector<QPair<QString, QString>>{{"ComboBox1", "Edit2"}, {"Edit2", "Edit15"}, {"Edit15", "Edit3"},
                                     {"Edit3", "Edit6"}, {"Edit6", "Edit4"}, {"Edit4", "Edit5"}, {"Edit5", "Edit9"},
                                     {"Edit16", "Edit11"}} + kChainTail,
    QStringLiteral("供应商编码类型不匹配请输入数字。"), QStringLiteral("供应商不能为空。"),
    QStringLiteral("供应商库已存在该名称。"), QStringLiteral("供应商库有重复的单位编码。"),
    QStringLiteral("供应商编码已被使用,不能新增。"),
    false};

// For customers, Enter in the identity-number and membership-card fields moves to Edit15, just as
// it does from the name field.
const PartyKind customers{
    QStringLiteral("khgl_w"), QStringLiteral("客户管理"),
    QStringLiteral("khzl_w"), QStringLiteral("客户"),
    QStringLiteral("bb_kehumxb_w"), QStringLiteral("客户明细表"),
    &tab_kehuku,
    QStringLiteral("kh_bianma"), QStringLiteral("kh_name"), QStringLiteral("kh_address"),
    QStringLiteral("kh"),
    &Settings::customerCodePrefix,
    QStringLiteral("khgl"),
    {{QStringLiteral("身份证号"), 0, false}, {QStringLiteral("会员卡号"), 0, false},
     {QStringLiteral("客户编码"), 56, true, true}, {QStringLiteral("客户名称")},
     {QStringLiteral("性别"), 0, false}, {QStringLiteral("出生日期"), 0, false}, {QStringLiteral("缩记符")},
     {QStringLiteral("通讯地址")}, {QStringLiteral("法人代表")}, {QStringLiteral("联系人")},
     {QStringLiteral("手机"), 86}, {QStringLiteral("联系电话"), 86}, {QStringLiteral("传真"), 86},
     {QStringLiteral("邮编")}, {QStringLiteral("开户银行")}, {QStringLiteral("银行帐号")},
     {QStringLiteral("纳税号")}, {QStringLiteral("电子邮箱")}, {QStringLiteral("网址")},
     {QStringLiteral("备注"), 240}, kHidden},
    searches({{QStringLiteral("身份证号"), QStringLiteral("sfz_bianma")},
              {QStringLiteral("会员卡号"), QStringLiteral("hyk_bianma")},
              {QStringLiteral("客户名称"), QStringLiteral("kh_name")},
              {QStringLiteral("出生日期"), QStringLiteral("birthday"), true}},
             QStringLiteral("kh")),
    QStringLiteral("客户名称"),
    QStringLiteral("刷新应收账款明细科目"),
    QStringLiteral("客户.货品供价对应"),
    QStringLiteral("基本信息"), QStringLiteral("其它信息"), QStringLiteral("生成客户编码"),
    firstPage(QStringLiteral("kh"), QStringLiteral("客户名称"), QStringLiteral("网    址")) + QVector<CardField>{
     {QStringLiteral("身份证号"), K::Text, QStringLiteral("Edit_sfzh"), QStringLiteral("sfz_bianma"), 1},
     {QStringLiteral("会员卡号"), K::Text, QStringLiteral("Edit_hykh"), QStringLiteral("hyk_bianma"), 1},
     {QStringLiteral("开户银行"), K::Text, QStringLiteral("Edit10"), QStringLiteral("kh_bank"), 1},
     {QStringLiteral("银行帐号"), K::Text, QStringLiteral("Edit11"), QStringLiteral("kh_bank_num"), 1},
     {QStringLiteral("纳 税 号"), K::Text, QStringLiteral("Edit12"), QStringLiteral("nashuihao"), 1}},
    QVector<QPair<QString, QString>>{{"ComboBox1", "Edit2"}, {"Edit1", "Edit2"}, {"Edit2", "Edit15"},
                                     {"Edit_sfzh", "Edit15"}, {"Edit_hykh", "Edit15"}, {"Edit15", "Edit3"},
                                     {"Edit3", "Edit6"}, {"Edit6", "Edit4"}, {"Edit4", "Edit9"}, {"Edit5", "Edit9"}} +
        kChainTail,
    QStringLiteral("客户编码类型不匹配请输入数字。"), QStringLiteral("客户不能为空。"),
    QStringLiteral("客户库已存在该名称。"), QStringLiteral("客户库有重复的单位编码。"),
    QStringLiteral("客户编码已被使用,不能新增。"),
    true};

}  // namespace kinds

// ---- Records -------------------------------------------------------------------------------

namespace {

// The table name is checked before being formatted into statement text, because a table name
// cannot be bound as a ? parameter.
QString tableOf(const PartyKind& kind) { return db::checkIdentifier(*kind.table); }

// Reads the kind's own prefix member of the current settings through the member pointer, trimmed.
// A change of setting therefore takes effect on the next call.
QString prefixOf(const PartyKind& kind) { return (appSettings().*kind.prefix).trimmed(); }

// The region digits of a code of the kind ("" when the code does not follow the kind's rule).
QString regionOfCode(const PartyKind& kind, qint64 code)
{
    const QString prefix = prefixOf(kind);
    const QString text = QString::number(code);
    // With prefix "1", code 120005 gives "20". A code whose text does not begin with the prefix,
    // or is too short to hold two region digits, gives "". The region is not checked against the
    // region table here.
    if (!text.startsWith(prefix) || text.size() < prefix.size() + 2)
        return {};
    return text.mid(prefix.size(), 2);
}

// The card columns in the kind's order, plus sex and birthday for personal kinds. storedValues
// builds its values in the same order, so insert and update can pair the two lists position by
// position.
QStringList storedColumns(const PartyKind& kind)
{
    QStringList columns;
    for (const CardField& f : kind.fields)
        columns << f.column;
    if (kind.personal)
        columns << QStringLiteral("xingbie") << QStringLiteral("birthday");
    return columns;
}

// A column with no text in the party gives an empty string. An empty birthday is stored as null.
db::Params storedValues(const PartyKind& kind, const Party& party)
{
    db::Params values;
    for (const CardField& f : kind.fields)
        values << party.texts.value(f.column);
    if (kind.personal)
        values << party.sex << (party.birthday.isEmpty() ? QVariant() : QVariant(party.birthday));
    return values;
}

}  // namespace

// Every column of the file that names a party: parties of every kind share one code space, so
// a code one kind holds is another's too. The code columns of suppliers, customers and other
// parties and the party code of the journals and ledgers, in the cards, the documents, their
// year archives and any other table; and the openings of dealings, which hold a party's code
// as their `kemudm` (with their year archives).
QVector<documents::CodeColumn> namingColumns()
{
    // The cards' code columns are included, so the gap search and codeNamed also see codes that
    // parties currently hold.
    return documents::columnsNamed({kinds::suppliers.codeColumn, kinds::customers.codeColumn, QStringLiteral("dw_bianma")}) +
           documents::withArchives({{tab_jxcgocomeqichuku, QStringLiteral("kemudm")}});
}

// Prepends one space and joins the trimmed lines with no separator: "a \n b" becomes " ab", and
// empty input becomes " ".
QString storedMemo(const QString& typed)
{
    QString memo = QStringLiteral(" ");
    for (const QString& line : typed.split(u'\n'))
        memo += line.trimmed();
    return memo;
}

// The region's highest code from three sources. inTable compares the first head.size() characters
// of each code's text with the head. A missing counter row or an empty table reads as 0. A 0 from
// all three makes partyCode start at the region's first serial.
qint64 highestGiven(const PartyKind& kind, const QString& regionCode)
{
    const QString head = prefixOf(kind) + regionCode;
    const qint64 inTable =
        db::scalar(QStringLiteral("select max(%1) from %2 where substr(cast(%1 as text),1,?)=?")
                       .arg(kind.codeColumn, tableOf(kind)),
                   {head.size(), head})
            .toLongLong();
    const qint64 remembered =
        db::scalar(QStringLiteral("select maxbianma from danweibianmaku where kind=? and diqu=?"),
                   {kind.counterKind, regionCode})
            .toLongLong();
    // A code that a stored row names (a deleted party's documents, a year's archive) counts as
    // given: the codes of the region with a serial of 3 to 5 digits.
    qint64 named = 0;
    bool ok = false;
    const qint64 h = head.toLongLong(&ok);
    // For head 120, the ranges are 120000–120999, 1200000–1209999 and 12000000–12099999. The bound
    // on h keeps h*100000 within qint64.
    if (ok && h > 0 && h < 10'000'000'000'000LL) {
        QVector<std::pair<qint64, qint64>> ranges;
        for (const qint64 serials : {1'000LL, 10'000LL, 100'000LL})
            ranges.append({h * serials, h * serials + serials - 1});
        named = documents::highestNamed(namingColumns(), ranges);
    }
    return qMax(qMax(inTable, remembered), named);
}

// codes.value(0) gives 0 when no code came back.
PartyCode nextPartyCode(const PartyKind& kind, const QString& regionCode)
{
    const PartyCodes next = nextPartyCodes(kind, regionCode, 1);
    return {next.status, next.codes.value(0)};
}

// Codes are taken upward from the highest one given until count is reached or the region's serials
// run out. Any remainder comes from the region's unused lower codes.
PartyCodes nextPartyCodes(const PartyKind& kind, const QString& regionCode, int count)
{
    if (regionCode.isEmpty())
        return {};
    const QString prefix = prefixOf(kind);
    const int width = appSettings().partySerialLength;
    PartyCode next = partyCode(prefix, regionCode, width, highestGiven(kind, regionCode));
    if (next.status == PartyCode::NoRegion)
        return {};
    PartyCodes out{PartyCode::Ok, {}};
    while (next.status == PartyCode::Ok && out.codes.size() < count) {
        out.codes << next.code;
        next = partyCode(prefix, regionCode, width, next.code);
    }
    if (out.codes.size() == count)
        return out;
    // Past the region's last serial: its lowest codes of the set width that nothing names.
    qint64 serials = 1;
    for (int i = qBound(3, width, 5); i > 0; --i)
        serials *= 10;
    const qint64 first = (prefix + regionCode).toLongLong() * serials + 1, last = first + serials - 2;
    // Codes already chosen in this batch are added, so the gap search cannot hand them out twice.
    QSet<qint64> taken = documents::namedWithin(namingColumns(), first, last);
    for (const qint64 code : std::as_const(out.codes))
        taken.insert(code);
    for (qint64 code = first; code <= last && out.codes.size() < count; ++code)
        if (!taken.contains(code))
            out.codes << code;
    // The result is all or nothing: a batch that cannot be filled returns no codes.
    if (out.codes.size() < count)
        return {PartyCode::RegionFull, {}};
    return out;
}

// An empty return means the code is accepted. The code the card proposes is always accepted.
// Otherwise the serial must have the region's running width: with prefix "1", setting 4 and
// proposal 120006, the width is 6 - 1 - 2 = 3. Then 120003 passes and 1200003 is refused. A region
// missing from the region table always gets the message.
QString partyCodeRefusal(const PartyKind& kind, qint64 code)
{
    const QString prefix = prefixOf(kind);
    int width = qBound(3, appSettings().partySerialLength, 5);
    const QString region = regionOfPartyCode(kind, code);
    if (!region.isEmpty()) {
        // A region's serials run on at the width they began with, whatever the setting says now:
        // its codes have the width of the code the card proposes there, the counter's own code.
        const PartyCode next = nextPartyCode(kind, region);
        if (next.status == PartyCode::Ok) {
            if (next.code == code)
                return {};
            const QString proposed = QString::number(next.code);
            if (proposed.startsWith(prefix + region))
                width = int(proposed.size() - prefix.size() - 2);
        }
    }
    const QString serial = QString::number(code).mid(prefix.size() + 2);
    // A serial of all zeros is refused even when its width is right.
    if (!region.isEmpty() && serial.size() == width && serial.toLongLong() > 0)
        return {};
    return QStringLiteral("%1编码须由编码前缀%2、地区编码和%3位序号组成。").arg(kind.cardCaption, prefix).arg(width);
}

// The region is returned only when it has a row in shengku.
QString regionOfPartyCode(const PartyKind& kind, qint64 code)
{
    const QString region = regionOfCode(kind, code);
    if (region.isEmpty() || db::scalar(QStringLiteral("select count(*) from shengku where bianma=?"), {region}).toLongLong() == 0)
        return {};
    return region;
}

// The caller passes a name that is already cleaned; stored names are trimmed here. SQLite's nocase
// folds only ASCII letters.
bool nameInUse(const PartyKind& kind, const QString& cleanedName)
{
    return db::scalar(QStringLiteral("select count(*) from %1 where trim(%2)=? collate nocase")
                          .arg(tableOf(kind), kind.nameColumn),
                      {cleanedName})
               .toLongLong() > 0;
}

// Looks only in the kind's own table; codeNamed searches every column that names a party.
bool codeInUse(const PartyKind& kind, qint64 code)
{
    return db::scalar(QStringLiteral("select count(*) from %1 where %2=?").arg(tableOf(kind), kind.codeColumn), {code})
               .toLongLong() > 0;
}

bool codeNamed(qint64 code)
{
    return documents::codeNamed(namingColumns(), code);
}

// The insert, the read of the connection's last_insert_rowid and the counter raise run in one
// transaction, so they are committed together.
qint64 addParty(const PartyKind& kind, const Party& party)
{
    const QStringList columns = QStringList{kind.codeColumn} + storedColumns(kind);
    db::Params values{party.code};
    values += storedValues(kind, party);
    db::Transaction t;
    db::exec(QStringLiteral("insert into %1(%2) values(%3)")
                 .arg(tableOf(kind), columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
             values);
    const qint64 rowid = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    noteCodeGiven(party.code);
    t.commit();
    return rowid;
}

// Raises, and never lowers, the counter of each kind whose rule the code fits. For example, with
// supplier prefix "1", code 120005 raises the supplier counter for region "20" to at least 120005.
void noteCodeGiven(qint64 code)
{
    // Parties share one code space: a code typed on one kind's card within another kind's rule
    // is given in that kind's region too.
    for (const PartyKind* k : {&kinds::suppliers, &kinds::customers}) {
        const QString region = regionOfCode(*k, code);
        if (!region.isEmpty())
            db::exec(QStringLiteral("insert into danweibianmaku(kind,diqu,maxbianma) values(?,?,?) "
                                    "on conflict(kind,diqu) do update set maxbianma=max(maxbianma,excluded.maxbianma)"),
                     {k->counterKind, region, code});
    }
}

// The code column is not among the columns set, so an update never changes a party's code. Returns
// true when the rowid matched a row.
bool updateParty(const PartyKind& kind, qint64 rowid, const Party& party)
{
    QStringList sets;
    for (const QString& c : storedColumns(kind))
        sets << c + QStringLiteral("=?");
    db::Params values = storedValues(kind, party);
    values << rowid;
    return db::exec(QStringLiteral("update %1 set %2 where rowid=?").arg(tableOf(kind), sets.join(u',')), values) > 0;
}

// The counter is left as it is, so a deleted party's code still counts as given in highestGiven.
void deleteParty(const PartyKind& kind, qint64 rowid)
{
    db::exec(QStringLiteral("delete from %1 where rowid=?").arg(tableOf(kind)), {rowid});
}

// Returns an empty Party when no row has that rowid. The birthday keeps only its first ten
// characters.
Party readParty(const PartyKind& kind, qint64 rowid)
{
    const db::ResultSet row =
        db::select(QStringLiteral("select * from %1 where rowid=?").arg(tableOf(kind)), {rowid});
    Party p;
    if (row.isEmpty())
        return p;
    p.code = row.field(kind.codeColumn).asInteger();
    for (const CardField& f : kind.fields)
        p.texts[f.column] = row.field(f.column).asString();
    if (kind.personal) {
        p.sex = row.field("xingbie").trimmed();
        p.birthday = row.field("birthday").trimmed().left(10);
    }
    return p;
}

}  // namespace masterdata
