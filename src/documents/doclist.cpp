/*
 * The shared base of the document lists, with the WHERE-building helpers their searches use. A
 * list subclass supplies the filter panel, fillLists, buildWhere, the layout columns and the
 * table, and the base drives them. FormShow fills the lists, resets the filters and searches. find
 * checks the period order, runs the closed-year check, opens the grid on selectText, the WHERE
 * text and orderText, keeps that Where and the period heading for the prints, and then lays out
 * the columns. A double click hands the row's number to the entry screen only while the hidden
 * check box is on, and print items run under the same period checks as a search.
 */
#include "documents/doclist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "excel/toExcel.h"
#include "documents/closedyear.h"
#include "documents/danhao.h"
#include "documents/documententry.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "base/messages.h"
#include "ui/widgets.h"

namespace documents {

void Where::add(const QString& condition, const db::Params& values)
{
    // The first condition opens the clause and each later one joins with "and", so values must be
    // appended in the order of their placeholders: add("a=?",{1}) then add("b=?",{2}) gives "
    // where a=? and b=?" with params {1,2}.
    sql += (sql.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + condition;
    params += values;
}

void Where::only(const QString& condition, const db::Params& values)
{
    // Both parts are cleared together so that no value of an earlier condition stays bound ahead
    // of the new condition's placeholders.
    sql.clear();
    params.clear();
    add(condition, values);
}

void Where::addChosenUnder(ui::NameCode* box, const QString& codeColumn, const QString& nameColumn)
{
    db::Params values;
    // The box writes its bindings into values and returns its condition text. An empty text means
    // it chooses nothing, so neither text nor values are added.
    if (const QString condition = box->conditionUnder(codeColumn, nameColumn, values); !condition.isEmpty())
        add(condition, values);
}

void Where::addChosen(ui::NameCode* box, const QString& codeColumn, const QString& nameColumn)
{
    db::Params values;
    if (const QString condition = box->condition(codeColumn, nameColumn, values); !condition.isEmpty())
        add(condition, values);
}

void Where::addGoodsText(const QString& column, const QString& typed, const QString& alias)
{
    // Column and alias are spliced into the SQL text, so they pass db::checkIdentifier; the typed
    // text only ever travels as bound values.
    const QString c = db::checkIdentifier(column);
    const QString esc = text::likeEscapeClause();
    const QString row = alias.isEmpty() ? QString() : db::checkIdentifier(alias) + QLatin1Char('.');
    // %4 is the optional "alias." and stands before both columns of the listed rows but not inside
    // the subquery, which reads the goods table's own columns. The contains pattern is bound
    // twice, once for each ?. With alias k it gives "(k.col like ? or k.goods_bianma in (select
    // goods_bianma from <goods table> where col like ?))".
    add(QStringLiteral("(%4%1 like ?%2 or %4goods_bianma in (select goods_bianma from %3 where %1 like ?%2))")
            .arg(c, esc, db::checkIdentifier(tab_goodsku), row),
        {text::likeContains(typed), text::likeContains(typed)});
}

QString kindCondition(GoodsKind kind)
{
    // The kind names come from kindsOf as fixed literals and are quoted into the text rather than
    // bound.
    return QStringLiteral("type_typeN in ('") + kindsOf(kind).join(QStringLiteral("','")) + QStringLiteral("')");
}

QString categoriesUnder(const QString& column, const QStringList& codes, db::Params& params)
{
    QStringList each;
    for (const QString& code : codes)
        if (!code.trimmed().isEmpty()) {
            // Each non-blank code adds one starts-with match bound to its trimmed code, so code
            // "01" also matches "0101". A blank code adds neither text nor value, which keeps
            // placeholders and params paired.
            each << db::checkIdentifier(column) + QStringLiteral(" like ?") + text::likeEscapeClause();
            params << text::likeStartsWith(code.trimmed());
        }
    // With no usable code the condition is "0", which no row meets, so an empty choice lists
    // nothing rather than everything. Codes {"01","02"} give "(col like ? or col like ?)" with two
    // values appended.
    return each.isEmpty() ? QStringLiteral("0") : QLatin1Char('(') + each.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QStringList kindsOf(GoodsKind kind)
{
    // Whichever kind is asked for, the second name is always part of the result.
    return {kind == GoodsKind::Product ? QStringLiteral("产成品") : QStringLiteral("原材料"), QStringLiteral("商品")};
}

QString todayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------

namespace {

// Runs its callback on each left-button release over the watched object. eventFilter returns
// false, so the object still receives and handles the event itself.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            ui::guarded(f_);
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace

DocumentListScreen::DocumentListScreen(const QString& name, const QString& caption, const QString& prefix,
                                       const QString& entryScreen, const ListControls& controls)
    : ui::Form(name, caption), prefix_(prefix), entryScreen_(entryScreen)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, caption);
    outer->addWidget(PageControl1);

    auto* page = new QVBoxLayout(TabSheet1);
    top_ = new QVBoxLayout;
    page->addLayout(top_);

    // The hidden panel: the opener decides whether a double-click loads the row.
    auto* hidden = new QWidget(TabSheet1);
    // The panel is hidden, so CheckBox1 is set only by code (showAs), never by the operator.
    hidden->setObjectName(QStringLiteral("Panel_hidden"));
    hidden->hide();
    CheckBox1 = new QCheckBox(QStringLiteral("双击是否编辑"), hidden);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), TabSheet1);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });
    page->addWidget(DBGrid1, 1);

    printButton = ui::button(QStringLiteral("打印(&P)"), controls.print, this);
    findButton = ui::button(QStringLiteral("查询(&F)"), controls.find, this);
    resetButton = ui::button(QStringLiteral("复位(&E)"), controls.reset, this);
    // The Excel button exists only when the controls name it; otherwise excelButton stays nullptr
    // and its click is wired further down only when it was made.
    if (!controls.excel.isEmpty())
        excelButton = ui::button(QStringLiteral("导出Excel"), controls.excel, this);
    closeButton = ui::button(QStringLiteral("关闭(&C)"), controls.close, this);
    outer->addLayout(ui::buttonRow({printButton, findButton, resetButton, excelButton, closeButton}));

    printMenu = new QMenu(this);
    printMenu->setObjectName(controls.printMenu);
    resetMenu = new QMenu(this);
    resetMenu->setObjectName(controls.resetMenu);
    QAction* resetItem = resetMenu->addAction(QStringLiteral("复位"));
    resetItem->setObjectName(controls.resetItem);
    connect(resetItem, &QAction::triggered, this, ui::handler([this] { reset(); }));
    // A right click anywhere on the form opens the reset menu at that point, mapped from form to
    // screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { resetMenu->popup(mapToGlobal(at)); });

    ui::onClick(printButton, [this] { printClick(); });
    ui::onClick(findButton, [this] { find(); });
    ui::onClick(resetButton, [this] { reset(); });
    if (excelButton)
        ui::onClick(excelButton, [this] { exportExcel(); });
    ui::onClick(closeButton, [this] { close(); });
    resize(900, 560);
}

void DocumentListScreen::setTabCaption(const QString& text) { PageControl1->setTabText(0, text); }

void DocumentListScreen::showAs(const QString& caption, bool fromEntry)
{
    setWindowTitle(caption);
    setTabCaption(caption);
    CheckBox1->setChecked(fromEntry);
    ui::showModal(*this);
}

QString DocumentListScreen::tabCaption() const { return PageControl1->tabText(0); }

void DocumentListScreen::FormShow()
{
    // The lists are filled first and the filters reset next, so the first search runs with the
    // reset's values in place.
    fillLists();
    reset();
    find();
}

QString DocumentListScreen::selectText() const
{
    // The lines under the names their entries bear now (a filter on a shown value compares shownColumn).
    return QStringLiteral("select ") + shownColumns(table(), QStringLiteral("k")) + QStringLiteral(" from ") +
           db::checkIdentifier(table()) + QStringLiteral(" k");
}

void DocumentListScreen::find()
{
    // A start date after the end stops the search before the grid is touched, so the rows of the
    // last search stay on show.
    if (periodFrom_ && periodTo_ && !ui::periodInOrder(periodFrom_, periodTo_))
        return;
    DBGrid1->lookUp([this] {
        // The closed-year check runs inside the grid's look-up and before the query. list_where
        // and list_heading are stored only after the grid has been opened with them.
        refuseClosedPeriod();
        Where w = buildWhere();
        DBGrid1->open(selectText() + w.sql + orderText(), w.params);
        list_where = std::move(w);
        // Lists without period boxes never change list_heading.
        if (periodFrom_ && periodTo_)
            list_heading = report::Heading::of(periodFrom_, periodTo_);
        showDbgridTitleCaption();
    });
}

void DocumentListScreen::refuseClosedPeriod() const
{
    if (periodFrom_ && periodTo_)
        documents::refuseClosedPeriod(periodFrom_->date(), periodTo_->date(), sourceTables());
}

void DocumentListScreen::showDbgridTitleCaption()
{
    const Settings& s = appSettings();
    const QVector<ListColumn> columns = layoutColumns();
    QSet<QString> shown;
    for (const ListColumn& c : columns) {
        // Field names are compared lowercased, so a layout naming "Danhao" still keeps the grid's
        // "danhao" column on show.
        shown.insert(c.field.toLower());
        ui::GridColumn col = DBGrid1->column(c.field);
        col.title(c.title).visible(true).titleCentered();
        // A width of 0 leaves the grid's default width.
        if (c.width > 0)
            col.width(c.width);
        switch (c.kind) {
        case ListColumn::Price: col.format(s.priceFormat); break;
        case ListColumn::Quantity: col.format(s.quantityFormat); break;
        case ListColumn::Amount: col.format(s.amountFormat); break;
        case ListColumn::Text: break;
        }
        if (c.rightTitle)
            col.titleAlign(Qt::AlignRight);
    }
    for (const QString& f : DBGrid1->fieldNames())
        if (!shown.contains(f.toLower()))
            DBGrid1->column(f).hide();
    // The barcode column only while the POS option is on; the frozen columns follow it.
    DBGrid1->column(QStringLiteral("goods_tiaoxingma")).title(QStringLiteral("条型码")).width(98).visible(s.posInput);
    // The barcode column is set after the hiding loop, so it shows whenever posInput is on, even
    // if no layout names it. It is counted among the frozen columns: 4 with it, 3 without.
    DBGrid1->setFrozenColumns(s.posInput ? 4 : 3);
    // An empty sumField or countField adds no footer.
    if (!sumField().isEmpty())
        DBGrid1->column(sumField()).footerSum(sumFormat());
    if (!countField().isEmpty())
        DBGrid1->column(countField()).footerCount(QStringLiteral("记录数:"));
}

QAction* DocumentListScreen::addPrintItem(const QString& text, const QString& name, std::function<void()> f)
{
    QAction* a = printMenu->addAction(text);
    a->setObjectName(name);
    // What a list prints stands under its period, which runs forward as a search's does.
    connect(a, &QAction::triggered, this, ui::handler([this, f = std::move(f)] {
                // The period is checked when the item is clicked, not when it is made. A list
                // without both period boxes runs the print directly, after the closed-year check.
                if (!periodFrom_ || !periodTo_ || ui::periodInOrder(periodFrom_, periodTo_)) {
                    refuseClosedPeriod();
                    f();
                }
            }));
    return a;
}

void DocumentListScreen::DBGrid1DblClick()
{
    // Only a list opened from its entry screen (CheckBox1 on) with a current row loads anything.
    if (!CheckBox1->isChecked() || DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    // The list closes only when the entry screen took the number; otherwise it stays open on the
    // same row.
    if (loadIntoEntry(DBGrid1->field(QStringLiteral("danhao")).trimmed()))
        close();
}

bool DocumentListScreen::loadIntoEntry(const QString& number)
{
    // screen() gives nullptr for an unknown name, and qobject_cast gives nullptr for a screen of
    // another type; both make the load return false.
    auto* entry = qobject_cast<DocumentEntryScreen*>(screen(entryScreen_));
    if (!entry || !entry->loadNumber(number))
        return false;
    // The edit caption is written straight onto the entry screen's save button, so it must match
    // that screen's own edit caption.
    entry->Button1->setText(QStringLiteral("修改后保存(&S)"));
    return true;
}

void DocumentListScreen::printClick() { printMenu->popup(QCursor::pos()); }

void DocumentListScreen::exportExcel()
{
    // The export screen is handed this list's grid through excel_export_grid before it opens.
    excel_export_grid = DBGrid1;
    ui::showModal(*toExcel_w);
}

void DocumentListScreen::fillBox(QComboBox* box, const QString& sql, const db::Params& params)
{
    const db::ResultSet rows = db::select(sql, params);
    // With two or more columns the second becomes each item's data; with one column the items
    // carry no data.
    const bool coded = rows.fieldCount() > 1;
    // clear() would wipe the edit text, so the typed text is saved first and put back after
    // refilling.
    const QString typed = box->currentText();
    box->clear();
    for (int r = 0; r < rows.recordCount(); ++r)
        box->addItem(db::Field(rows.value(r, 0)).trimmed(), coded ? QVariant(db::Field(rows.value(r, 1)).trimmed()) : QVariant());
    box->setEditText(typed);
}

void DocumentListScreen::fillNumbers(QComboBox* box, const QDate& from, const QDate& to)
{
    // The first 10 characters of a number are the two-letter prefix and yyyyMMdd, so the bounds
    // take whole days inclusive. From 2005-12-01 to 2005-12-31 with prefix "CD", "CD20051208006"
    // passes because its first ten characters are "CD20051208".
    fillBox(box,
            QStringLiteral("select distinct danhao from ") + db::checkIdentifier(tab_danhaoku) +
                QStringLiteral(" where substr(danhao,1,10)>=? and substr(danhao,1,10)<=? order by danhao"),
            {prefix_ + danhao::dayKey(from), prefix_ + danhao::dayKey(to)});
}

void DocumentListScreen::fillModels(QComboBox* box, const QString& goodsName, GoodsKind kind)
{
    // Names match as contains on the trimmed typed text. Blank or null models are left out, and
    // "order by 1" sorts on the single listed column.
    fillBox(box,
            QStringLiteral("select distinct goods_xinghao from ") + db::checkIdentifier(tab_goodsku) +
                QStringLiteral(" where goods_name like ?") + text::likeEscapeClause() + QStringLiteral(" and ") +
                kindCondition(kind) + QStringLiteral(" and trim(coalesce(goods_xinghao,''))<>'' order by 1"),
            {text::likeContains(goodsName.trimmed())});
}

void DocumentListScreen::fillSpecs(QComboBox* box, const QString& goodsName, const QString& model, GoodsKind kind)
{
    // coalesce turns a null model into empty text, so goods without a model are compared with the
    // pattern like any other text instead of failing the comparison.
    fillBox(box,
            QStringLiteral("select distinct goods_guige from ") + db::checkIdentifier(tab_goodsku) +
                QStringLiteral(" where goods_name like ?") + text::likeEscapeClause() +
                QStringLiteral(" and coalesce(goods_xinghao,'') like ?") + text::likeEscapeClause() +
                QStringLiteral(" and ") + kindCondition(kind) +
                QStringLiteral(" and trim(coalesce(goods_guige,''))<>'' order by 1"),
            {text::likeContains(goodsName.trimmed()), text::likeContains(model.trimmed())});
}

void DocumentListScreen::onClicked(QWidget* w, std::function<void()> f)
{
    // The filter is a child of w, so it is deleted with the widget. Each call adds one more
    // filter.
    w->installEventFilter(new ClickFilter(w, std::move(f)));
}

QDialog* DocumentListScreen::screen(const QString& name)
{
    // Screens are looked up by name through app::form; anything that is not a QDialog comes back
    // as nullptr.
    return qobject_cast<QDialog*>(app::form(name));
}

QLabel* DocumentListScreen::captionOf(const QString& controlName) const
{
    // A control's caption is found by the name controlName + "_caption"; the result is nullptr
    // when there is none.
    return findChild<QLabel*>(controlName + QStringLiteral("_caption"));
}

}  // namespace documents
