#include "report/summaryscreen.h"
#include "report/summaryinternal.h"

#include <QComboBox>
#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <sqlite3.h>
#include <QDate>
#include <QDateEdit>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/aggregates.h"
#include "db/reads.h"
#include "db/rows.h"
#include "excel/toExcel.h"
#include "report/reportform.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "base/messages.h"
#include "ui/namecode.h"
#include "ui/namesofnow.h"
#include "ui/widgets.h"

namespace summary {

namespace {

// A summary's scratch table holds every group of the period and is dropped again at the next
// query: in a database of its own in memory it is written, read and dropped without a file.
// The connection's temporary database stays on disk, so that a VACUUM's copy is not built in
// memory.
[[maybe_unused]] const bool g_setUp = (db::ownDatabase(QStringLiteral("summaries")), true);

}  // namespace

QString scratchTable(const Kind& kind) { return QStringLiteral("summaries.") + db::checkIdentifier(kind.scratch); }

QString cardNameOfNow(ui::NameKind kind, const QString& code, const QString& stored, const QString& column)
{
    CardsOfNow* cards = CardsOfNow::current();
    if (!cards)
        throw std::logic_error("cardNameOfNow outside a fill");
    const ui::Catalogue& c = ui::cataloguesOf(kind).first();
    const QString shown = column.isEmpty() ? c.name : column;
    const int catalogue = cards->add(*c.table, c.code, {shown}, db::coveringIndexOf(*c.table, {c.code}, {shown}), false);
    // A card of a null name shows the stored one too.
    return QStringLiteral("coalesce(names_of_now(%1,0,%2,%3),%3)").arg(catalogue).arg(code, stored);
}

namespace {

// A catalogue whose names a scratch table shows as its cards have them now.
struct Catalogue {
    ui::NameKind kind;
    QString code;                          // the scratch table's code column
    QList<QPair<QString, QString>> names;  // the scratch table's column, the card's
    const ui::Catalogue& cards() const { return ui::cataloguesOf(kind).first(); }
    const QString& table() const { return *cards().table; }
    const QString& card() const { return cards().code; }
};

// The catalogues: goods, customers, suppliers, warehouses, categories.
QList<Catalogue> catalogues()
{
    return {
        {ui::NameKind::Goods, QStringLiteral("goods_bianma"),
         {{QStringLiteral("goods_name"), QStringLiteral("goods_name")},
          {QStringLiteral("goods_xinghao"), QStringLiteral("goods_xinghao")},
          {QStringLiteral("xinghao"), QStringLiteral("goods_xinghao")},
          {QStringLiteral("goods_guige"), QStringLiteral("goods_guige")}}},
        {ui::NameKind::Customer, QStringLiteral("kh_bianma"), {{QStringLiteral("kh_name"), QStringLiteral("kh_name")}}},
        {ui::NameKind::Supplier, QStringLiteral("gys_bianma"), {{QStringLiteral("gys_name"), QStringLiteral("gys_name")}}},
        {ui::NameKind::Warehouse, QStringLiteral("ck_bianma"), {{QStringLiteral("ck_name"), QStringLiteral("ck_name")}}},
        {ui::NameKind::Category, QStringLiteral("goods_type_bm"), {{QStringLiteral("goods_type"), QStringLiteral("name")}}},
    };
}

// The name columns of a grouping that its cards name: a greatest value (not a key) of a name
// column of a catalogue whose code column is one of the grouping's keys, and shown.
QStringList cardNamed(const Grouping& g)
{
    QStringList named, shown;
    for (const Out& o : g.out)
        shown << aliasOf(o);
    for (const Catalogue& c : catalogues()) {
        if (!g.keys.contains(c.code) || !shown.contains(c.code))
            continue;
        for (const Out& o : g.out)
            for (const auto& [column, from] : c.names)
                if (o.agg == Out::Max && aliasOf(o) == column && !g.keys.contains(o.source) && !named.contains(o.source))
                    named << o.source;
    }
    return named;
}

// The greatest value of a line column over a group's lines of the period, the group named by
// the keys of the row `row` (a table or alias whose columns bear the keys' names): read from each
// source's covering index, which begins with the keys, so the seek reads the group's lines of
// every period (for a read in group order only, which reads that index whole). `sameGroup`, when
// given, tells the group's lines in place of the keys (Rows::sameGroup), read as the planner
// finds best. Its bound values: the period's first and last day once per source.
QString greatestOfGroup(const Kind& kind, const Grouping& g, const QString& column, const QString& row,
                        const std::function<QString(const QString& line, const QString& row)>& sameGroup = {})
{
    const QString date = db::checkIdentifier(kind.dateColumn);
    QStringList where;
    if (!kind.condition.isEmpty())
        where << kind.condition;
    where << date + QStringLiteral(">=?") << date + QStringLiteral("<=?");
    if (sameGroup)
        where << QLatin1Char('(') + sameGroup(QStringLiteral("line"), row) + QLatin1Char(')');
    else
        for (const QString& k : g.keys)
            where << QStringLiteral("%1 is %2.%1").arg(db::checkIdentifier(k), row);
    QStringList branches;
    for (const QString& table : sourcesOf(kind)) {
        const QString index = sameGroup ? QString() : coveringIndexOn(table, kind, g);
        branches << QStringLiteral("select max(%1) as m from %2 as line").arg(db::checkIdentifier(column), db::checkIdentifier(table)) +
                        (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index)) +
                        QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    }
    return branches.size() == 1 ? QLatin1Char('(') + branches.first() + QLatin1Char(')')
                                : QStringLiteral("(select max(m) from (") + branches.join(QStringLiteral(" union all ")) + QStringLiteral("))");
}

// The name columns a fill takes from a catalogue's lines afterwards (names the statement left
// null): its catalogue's number, and each column with the line column it is the greatest of.
struct LeftToLines {
    int catalogue;
    QString code;
    QList<QPair<QString, QString>> columns;
};

// The grouping's rows of `statement` (its columns: the aliases of g.out, in order) under the
// names of now: where the rows hold a catalogue's code column, each of its name columns of that
// catalogue takes the card's value (trimmed) of the row's code; a code the catalogue lacks keeps
// the name its lines stored. Where the grouping has other keys besides the code, a code names
// many groups: its card is looked up in `cards`, once per distinct code, and the columns in
// `unread` (which the statement leaves null) are added to `later`, to be taken from the lines of
// the groups whose code the catalogue lacks (grouped: the groups of the table's rows can be told
// there). Such a code's names are worked out in the grouping's statement itself (`statement`
// makes it, given them, and told whether it is the outermost select, with nothing around it).
// Else each group is its own code's: its card is sought as the group
// comes, and a code the catalogue lacks seeks its group's lines for the columns in `unread`.
// `everyPerCode`: every catalogue whose code is a key is looked up per code. `bound` becomes the values to
// bind: those of the seeks, then `params` (the statement's).
QString withNamesOfNow(const Kind& kind, const Grouping& g, const std::function<QString(const InPlace&, bool outermost)>& statement,
                       const QStringList& unread, const db::Params& params, bool grouped, bool everyPerCode, CardsOfNow& cards,
                       QList<LeftToLines>& later, db::Params& bound)
{
    bound.clear();
    QStringList columns, sources;
    for (const Out& o : g.out) {
        columns << aliasOf(o);
        sources << o.source;
    }
    QHash<QString, QString> shown;  // a name column: the card's value for it
    InPlace inPlace;                // a name column: the card's value, in the grouping's statement
    QString joins;
    int n = 0;
    // Whether the grouping's groups, as the first lines of its index show them, would outnumber
    // twice a catalogue's cards over all its lines.
    std::optional<GroupsSample> sample;
    auto manyGroups = [&](const QString& table) {
        if (!sample)
            sample = sampleGroups(kind, g, false);
        const qint64 cards = db::scalar(QStringLiteral("select coalesce(max(rowid),0) from ") + db::checkIdentifier(table)).toLongLong();
        return sample->lines > 0 && sample->all * sample->groups > 2 * cards * sample->lines;
    };
    for (const Catalogue& c : catalogues()) {
        if (!columns.contains(c.code))
            continue;
        QStringList read;  // the card's columns
        for (const auto& [column, from] : c.names)
            if (!read.contains(from))
                read << from;
        const QString code = db::checkIdentifier(c.code);
        const QString index = db::coveringIndexOf(c.table(), {c.card()}, read);
        // A code that leads several keys names the groups that come together; one that follows
        // the first key names groups of many leading codes where the groups are many (a card
        // is read once against a seek per group).
        const qsizetype key = g.keys.indexOf(c.code);
        const bool perCode = grouped && key >= 0 && (everyPerCode || (g.keys.size() > 1 && (key == 0 || manyGroups(c.table()))));
        const QString card = QStringLiteral("card%1").arg(n);
        int catalogue = -1;
        LeftToLines left;
        for (const auto& [column, from] : c.names) {
            const qsizetype at = columns.indexOf(column);
            if (at < 0 || shown.contains(column) || inPlace.contains(column))
                continue;
            const bool fromLines = unread.contains(sources[at]);
            if (perCode) {
                if (catalogue < 0)
                    catalogue = cards.add(c.table(), c.card(), read, index);
                if (fromLines)
                    left.columns << qMakePair(column, sources[at]);
                // The code is one of the keys: its value is the group's in the grouping's statement.
                const QString call = QStringLiteral("names_of_now(%1,%2,%3,").arg(catalogue).arg(read.indexOf(from)).arg(code);
                inPlace.insert(column, [call](const QString& value) { return call + value + QLatin1Char(')'); });
                continue;
            }
            QString stored = QStringLiteral("s.") + column;
            if (fromLines) {
                stored = greatestOfGroup(kind, g, sources[at], QStringLiteral("s"));
                for (qsizetype i = 0; i < sourcesOf(kind).size(); ++i)
                    bound << params.value(0) << params.value(1);
            }
            shown.insert(column, ui::joinedName(c.kind, card, stored, from));
            catalogue = -2;  // joined
        }
        if (!left.columns.isEmpty()) {
            left.catalogue = catalogue;
            left.code = c.code;
            later << left;
        }
        if (catalogue == -2) {
            // The card's names read from the index that holds them after the code: one seek a group.
            joins += ui::cardJoin(c.kind, card, QStringLiteral("s.") + code, read);
            ++n;
        }
    }
    bound += params;
    if (shown.isEmpty())
        return statement(inPlace, true);
    QStringList select;
    for (const QString& c : columns)
        select << (shown.contains(c) ? shown.value(c) : QStringLiteral("s.") + c) + QStringLiteral(" as ") + c;
    return QStringLiteral("select ") + select.join(QLatin1Char(',')) + QStringLiteral(" from (") + statement(inPlace, false) +
           QStringLiteral(") s") + joins;
}

}  // namespace

namespace {

// Whether every source's key columns compare as the scratch table's do (binary): a statement
// grouping and ordering by them collated so gives the table's order of its rows.
bool keysCompareAsStored(const Kind& kind, const Grouping& g)
{
    sqlite3* handle = db::sqliteHandle();
    for (const QString& source : sourcesOf(kind))
        for (const QString& key : g.keys) {
            const char* collation = nullptr;
            if (sqlite3_table_column_metadata(handle, "main", source.toUtf8().constData(), key.toUtf8().constData(), nullptr, &collation,
                                              nullptr, nullptr, nullptr) != SQLITE_OK ||
                !collation || sqlite3_stricmp(collation, "BINARY") != 0)
                return false;
        }
    return true;
}

}  // namespace

bool fillScratch(const Kind& kind, const Grouping& g, Read read, const db::Params& params, const Rows& rows)
{
    const QString table = scratchTable(kind);
    const QString create = QStringLiteral("create table ") + table + QStringLiteral(" as ");
    auto written = [&](const QString& select) { return create + (rows.as ? rows.as(select) : select); };
    db::exec(QStringLiteral("drop table if exists ") + table);
    // Read in group order, the names the cards give are not read from the lines: only the groups
    // of a code the catalogue lacks take theirs from their lines afterwards, in the index the
    // statement reads whole. Read by date, the period's lines are few and are read with their
    // names: a seek there would read the group's lines of every year, the index not being bounded
    // by the date.
    const QStringList unread = read == Read::GroupOrder ? cardNamed(g) : QStringList();
    QStringList carried = carriedColumns(g);
    for (const QString& c : unread)
        carried.removeAll(c);
    const NamesCheck check = unread.isEmpty() ? namesCheckFor(kind, g, read) : NamesCheck::EachLine;
    CardsOfNow cards;
    QList<LeftToLines> later;
    db::Params bound;
    // The table holds the groups as grouped, or tells them (Rows::sameGroup).
    const bool grouped = (!rows.as && !rows.columns) || rows.sameGroup;
    // Where the grouping's select is the table's, its rows are written in the order of the keys,
    // which the index read gives them in (the appended sources' groups merged); where
    // Rows::columns makes its select list, of one source only (appended selects are ordered by
    // their columns).
    const bool orderable = !rows.as && (!rows.columns || sourcesOf(kind).size() == 1) && keysCompareAsStored(kind, g);
    bool inOrder = false;
    auto fill = [&](const QStringList& bare, NamesCheck check) {
        later.clear();
        auto statement = [&](const InPlace& inPlace, bool outermost) {
            inOrder = orderable && outermost;
            return statementOf(kind, g, read, bare, check, unread, inPlace, rows.columns, inOrder);
        };
        db::exec(written(withNamesOfNow(kind, g, statement, unread, params, grouped, rows.columns || rows.as, cards, later, bound)), bound);
    };
    bool filled = false;
    if (!carried.isEmpty()) {
        try {
            fill(carried, check);
            filled = true;
        } catch (const db::DbError& e) {
            // Some group's lines differ in a name (the failed statement left no table): each
            // name is then the greatest of the group's.
            if (e.code() != SQLITE_CONSTRAINT_FUNCTION)
                throw;
        }
    }
    if (!filled)
        fill({}, NamesCheck::EachLine);
    // The groups whose code a catalogue lacks take the greatest names of their lines.
    const QString row = db::checkIdentifier(kind.scratch);
    for (const LeftToLines& left : later) {
        if (!cards.metAbsent(left.catalogue))
            continue;
        QStringList sets;
        db::Params values;
        for (const auto& [column, source] : left.columns) {
            sets << db::checkIdentifier(column) + QLatin1Char('=') + greatestOfGroup(kind, g, source, row, rows.sameGroup);
            values += periodParams(kind, params.value(0).toString(), params.value(1).toString());
        }
        values << left.catalogue;
        db::exec(QStringLiteral("update %1 set %2 where card_absent(?,%3)").arg(table, sets.join(QLatin1Char(',')), db::checkIdentifier(left.code)),
                 values);
    }
    return inOrder;
}

Rows byAccount(const QString& name, const QString& number, const QString& amount)
{
    Rows rows;
    rows.as = [=](const QString& grouped) {
        const QString n = db::checkIdentifier(name), z = db::checkIdentifier(number), a = db::checkIdentifier(amount);
        const QString code = QStringLiteral("r.zh_bianma");
        // A code of 0 is none: a row saved without an account stores it so.
        return QStringLiteral("select %1 as %3,%2 as %4,r.%5 as %5,r.zh_bianma as zh_bianma from (select max(%3) as %3,"
                              "max(%4) as %4,%6 as %5,nullif(zh_bianma,0) as zh_bianma from (%7) group by nullif(zh_bianma,0),"
                              "case when nullif(zh_bianma,0) is null then %4 end) r")
            .arg(cardNameOfNow(ui::NameKind::CashAccount, code, QStringLiteral("r.") + n),
                 cardNameOfNow(ui::NameKind::CashAccount, code, QStringLiteral("r.") + z, QStringLiteral("zhanghao")), n,
                 z, a, money::sqlFigure(a, decimalsOf(Format::Amount)), grouped);
    };
    return rows;
}

QToolButton* periodButton(QWidget* parent, const QString& menuName, bool itemsNamed)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("SpeedButton4"));
    button->setText(QStringLiteral("时段"));
    auto* menu = new QMenu(button);
    menu->setObjectName(menuName);
    const QStringList spans = {QStringLiteral("今天"),     QStringLiteral("本周"),     QStringLiteral("上周"),
                               QStringLiteral("本期"),     QStringLiteral("本期上旬"), QStringLiteral("本期中旬"),
                               QStringLiteral("本期下旬"), QStringLiteral("上期"),     QStringLiteral("本年"),
                               QStringLiteral("上年")};
    for (int i = 0; i < spans.size(); ++i) {
        QAction* a = menu->addAction(spans[i]);  // captions only: the items do nothing
        if (itemsNamed)
            a->setObjectName(QStringLiteral("MenuItem%1").arg(i + 1));
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

SummaryScreen::SummaryScreen(Kind kind) : ui::Form(kind.name, kind.caption), kind_(std::move(kind))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* top = new QGridLayout;

    auto* period = new QHBoxLayout;
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    SpeedButton4 = periodButton(this, kind_.periodMenu, kind_.menuItemsNamed);
    periodMenu = SpeedButton4->menu();
    period->addWidget(DateTimePicker1);
    period->addWidget(ui::label(QStringLiteral("至"), this));
    period->addWidget(DateTimePicker2);
    period->addWidget(SpeedButton4);
    period->addStretch();
    top->addLayout(period, 0, 0);

    auto* choices = new QHBoxLayout;
    groupingLabel = new ui::ClickLabel(QStringLiteral("汇总字"), kind_.groupingLabel, this);
    ComboBox1 = ui::comboBox(kind_.groupingBox, this, false);
    for (const Grouping& g : kind_.groupings)
        ComboBox1->addItem(g.text);
    // Never narrower than its longest grouping, however many filters share the row.
    ComboBox1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    choices->addWidget(groupingLabel);
    choices->addWidget(ComboBox1);
    for (const FilterSlot& s : kind_.filters) {
        FilterRow row;
        row.label = new ui::ClickLabel(s.labelText, s.labelName, this);
        row.box = ui::comboBox(s.boxName, this);
        row.box->setMinimumWidth(150);
        row.button = ui::button(QStringLiteral("..."), s.buttonName, this);
        row.button->setFixedWidth(26);
        row.codeLabel = ui::label(QString(), this, s.codeName);
        row.codeLabel->setVisible(false);
        row.code = new ui::NameCode(row.box, row.codeLabel, s.kind, s.typed);
        choices->addWidget(row.label);
        choices->addWidget(row.box);
        choices->addWidget(row.button);
        const int slot = filters_.size();
        filters_ << row;
        ui::onEnter(row.box, [this] { query(); });
        connect(row.label, &ui::ClickLabel::clicked, this, [this, slot] { captionClicked(slot); });
        ui::onClick(row.button, [this, slot] { pickClicked(slot); });
    }
    if (!kind_.clearButton.isEmpty()) {
        clearButton = ui::button(QStringLiteral("清"), kind_.clearButton, this);
        ui::onClick(clearButton, [this] { clearClicked(); });
        choices->addWidget(clearButton);
    }
    choices->addStretch();
    top->addLayout(choices, 1, 0);

    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), this);
    BitBtn26 = ui::button(QStringLiteral("打印"), QStringLiteral("BitBtn26"), this);
    top->addWidget(BitBtn1, 0, 1);
    top->addWidget(BitBtn26, 1, 1);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);

    BitBtn2 = ui::button(QStringLiteral("导出Excel"), QStringLiteral("BitBtn2"), this);
    BitBtn51 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn51"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BitBtn2);
    bottom->addStretch();
    bottom->addWidget(BitBtn51);

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(bottom);

    connect(ComboBox1, &QComboBox::activated, this, ui::handler([this] { groupingChosen(); }));
    connect(groupingLabel, &ui::ClickLabel::clicked, this, [this] { captionClicked(0); });
    setToday();
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { query(); });
    ui::onEnter(ComboBox1, [this] { query(); });
    ui::onClick(BitBtn1, [this] { query(); });
    ui::onClick(BitBtn26, [this] { print(); });
    ui::onClick(BitBtn2, [this] { exportExcel(); });
    ui::onClick(BitBtn51, [this] { close(); });
    resize(820, 520);
}

const Grouping& SummaryScreen::grouping() const
{
    const QString g = ComboBox1->currentText().trimmed();
    for (const Grouping& x : kind_.groupings)
        if (x.text == g)
            return x;
    return kind_.groupings.at(kind_.defaultGrouping);
}

QString SummaryScreen::from() const { return DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")); }
QString SummaryScreen::to() const { return DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd")); }
QString SummaryScreen::periodText() const { return QStringLiteral("起始:") + from() + QStringLiteral(" 终止:") + to(); }

void SummaryScreen::setToday()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

void SummaryScreen::query()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    const Grouping& g = grouping();
    {
        // When the new table cannot be built the old one stays, and the grid with it. The table is
        // the connection's own, in memory: results shown and printed from it need no durable write.
        db::Transaction t;
        shownInOrder_ = false;
        fill(g, readFor(kind_, g, from(), to()), periodParams(kind_, from(), to()));
        t.commit();
    }
    const Filter f = filterFor(g);
    summary_where = f.where;
    summary_params = f.params;
    // Rows written in the order the grouping is shown in are read as written: equal rows too keep
    // the order a sort of them gives, which is the order they were written in.
    summary_order = shownInOrder_ ? QStringLiteral(" order by rowid") : QStringLiteral(" order by ") + g.order;
    summary_grouping = g.text;
    // A new grouping's columns are measured once, over the new rows.
    const ui::DataGrid::LayoutHold hold(DBGrid1);
    layoutGrid(g);
    DBGrid1->open(QStringLiteral("select * from ") + scratchTable(kind_) + summary_where + summary_order, summary_params);
}

void SummaryScreen::fill(const Grouping& g, Read read, const db::Params& params)
{
    shownInOrder_ = fillScratch(kind_, g, read, params) && g.order == g.keys.join(QLatin1Char(','));
}

void SummaryScreen::layoutGrid(const Grouping& g)
{
    // A query of the grouping shown keeps its layout: laying out a grid column by column redraws
    // its headers at every step. The masks come from the settings, which can change in between.
    const Settings& settings = appSettings();
    const QString layout = QStringList{g.text, settings.quantityFormat, settings.priceFormat, settings.amountFormat}.join(QLatin1Char('\n'));
    if (layout == laidOut_)
        return;
    // Laid out once, when all columns are set: each setting alone would measure every column.
    const ui::DataGrid::LayoutHold hold(DBGrid1);
    DBGrid1->clearLayout();
    for (int i = 0; i < g.grid.size(); ++i) {
        const Col& c = g.grid[i];
        ui::GridColumn column = DBGrid1->column(i);
        column.title(c.title).width(c.width).titleCentered();
        if (c.format != Format::None)
            column.format(formatText(c.format));
        if (c.hidden)
            column.hide();
        if (c.foot == Col::Count)
            column.footerCount();
        else if (c.foot == Col::Sum)
            column.footerSum(formatText(c.footFormat));
    }
    DBGrid1->setFrozenColumns(g.frozen);
    laidOut_ = layout;
}

void SummaryScreen::print()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    query();
    printRows(false);
}

void SummaryScreen::printRows(bool asShown)
{
    // The print is headed by the period the boxes show.
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The rows as shown are those of the last query's grouping, whatever the list reads now.
    const Grouping* chosen = &grouping();
    for (const Grouping& x : kind_.groupings)
        if (asShown && x.text == summary_grouping)
            chosen = &x;
    const Grouping& g = *chosen;
    if (g.report.isEmpty())
        return;  // a grouping without a report prints nothing
    auto* form = qobject_cast<report::ReportForm*>(app::form(g.report));
    if (!form)
        throw std::runtime_error(QStringLiteral("%1 不存在。").arg(g.report).toStdString());
    form->rq->text = periodText();
    form->bt->text = g.title;
    if (asShown)
        form->open(QStringLiteral("select * from ") + scratchTable(kind_) + summary_where + summary_order, summary_params);
    else
        form->open(QStringLiteral("select * from ") + scratchTable(kind_) + QStringLiteral(" order by ") + g.order);
    form->preview();
}

void SummaryScreen::exportExcel()
{
    excel_export_grid = DBGrid1;
    ui::showModal(*toExcel_w);
}

}  // namespace summary
