/*
 * Edits product structures. The upper grid lists products from the goods table that match a
 * keyword in the chosen column; they are copied into a temporary table, and only their unit
 * quantity is editable. The lower grid edits a temporary copy of the current product's structure
 * lines. product_ holds the current product's key and unit values, and writeBack() posts the lower
 * grid and replaces that product's stored lines with the temporary copy. Every step that leaves or
 * rebuilds the structure calls writeBack() first and stops if a cell refuses its text. The
 * material box, narrowed to material kinds, fills the current line from the goods table.
 */
#include "inventory/chanpinjiegou.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tchanpinjiegou_w, chanpinjiegou_w)

// The goods picked through "...": the material of the current line, as if chosen from the box's list
// (its code and its name of now); goods of another kind are refused where they are picked.
PICKER_ENTRY(pinmingliebiao_w, "chanpinjiegou_w")
{
    // The current line is updated only when pick() accepts the code highlighted in the picker. A
    // refused code leaves the line as it was.
    if (ui::NameCode::of(chanpinjiegou_w->ComboBox_pm)->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma"))))
        chanpinjiegou_w->materialChosen();
}

namespace {

// Both tables live in the connection's temp schema. They are dropped and recreated on each query
// and each product change.
const QString kProducts = QStringLiteral("chanpinjiegou_cp");   // temporary copy of the listed products
const QString kLines = QStringLiteral("chanpinjiegou_cl");      // temporary copy of one structure
// The first five keys pair by index with the goods columns that showProduct() reads, and cp_dw_jg
// is inserted there separately. This list's order must stay in step with that one.
const QStringList kProductKeys = {QStringLiteral("cp_bm"), QStringLiteral("cp_pm"), QStringLiteral("cp_xh"),
                                  QStringLiteral("cp_gg"), QStringLiteral("cp_dw"), QStringLiteral("cp_dw_jg")};

QString structureTable() { return db::checkIdentifier(tab_chanpin_cailiaodyku); }
// A product's structure is the lines of its code; a line stored without a code is known by the
// product's name, model and size (规格), '' for none.
QString keyCondition()
{
    // The four placeholders take code, name, model and size, in that order. Example: for product
    // P01 named 螺丝 with model M4 and no size, lines coded P01 match. Lines with a blank code also
    // match when cp_pm is 螺丝, cp_xh is M4 and cp_gg is ''.
    return QStringLiteral("(cp_bm=? or (trim(coalesce(cp_bm,''))='' and coalesce(cp_pm,'')=? and coalesce(cp_xh,'')=? "
                          "and coalesce(cp_gg,'')=?))");
}
// The values of keyCondition() for a product.
QVariantList keyOf(const QVariantMap& product)
{
    // The order must match keyCondition()'s placeholders. A missing key reads as an empty string,
    // so an empty product_ gives four empty strings.
    return {product.value("cp_bm").toString(), product.value("cp_pm").toString(), product.value("cp_xh").toString(),
            product.value("cp_gg").toString()};
}

}  // namespace

Tchanpinjiegou_w::Tchanpinjiegou_w() : ui::Form(QStringLiteral("chanpinjiegou_w"), QStringLiteral("产品结构"))
{
    setFixedSize(560, 520);
    auto* outer = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("产品结构"));
    outer->addWidget(tabs);
    auto* box = new QVBoxLayout(page);

    auto* search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("产品清单:"), page));
    RadioButton1 = new QRadioButton(QStringLiteral("品名"), page);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("型号"), page);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("规格"), page);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), page);
    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), page);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3,
                                                      ui::label(QStringLiteral("关键字"), page), ComboBox1, Button1})
        search->addWidget(w);
    box->addLayout(search);

    dbgrid1 = new ui::DataGrid(QStringLiteral("dbgrid1"), page);
    dbgrid1->setPostCheck([this] {
        // Before a product row posts, its unit quantity is checked against a document line's
        // quantity limit. Returning the field name marks that cell as refused; an empty string
        // lets the row post.
        if (documents::lineLimit(dbgrid1->field(QStringLiteral("jldanwei_jg")).asFloat(), 0) != documents::LineLimit::Quantity)
            return QString();
        ui::messages().error(documents::lineLimitMessage(documents::LineLimit::Quantity));
        return QStringLiteral("jldanwei_jg");
    });
    // Enter in the unit quantity stores it at once through saveUnitQuantity() and keeps the cursor
    // on that cell.
    dbgrid1->column(QStringLiteral("jldanwei_jg")).onEnter([this] {
        saveUnitQuantity();
        return ui::EnterAction::Stay;
    });
    box->addWidget(dbgrid1, 1);

    auto* bar = new QHBoxLayout;
    bar->addWidget(ui::label(QStringLiteral("材料组成:"), page));
    // The material name is chosen here for the structure's current line; ".." opens the goods
    // picker, which writes nothing back to this screen.
    ComboBox_pm = ui::comboBox(QStringLiteral("ComboBox_pm"), page);
    ComboBox_pm->setMinimumWidth(150);
    Button8 = ui::button(QStringLiteral(".."), QStringLiteral("Button8"), page);
    Button8->setFixedWidth(24);
    Button3 = ui::button(QStringLiteral("产品结构设置许可(&G)"), QStringLiteral("Button3"), page);
    ComboBox_xh = ui::comboBox(QStringLiteral("ComboBox_xh"), page);
    ComboBox_gg = ui::comboBox(QStringLiteral("ComboBox_gg"), page);
    bar->addWidget(ComboBox_pm);
    bar->addWidget(Button8);
    bar->addWidget(ui::label(QStringLiteral("型号"), page));
    bar->addWidget(ComboBox_xh);
    bar->addWidget(ui::label(QStringLiteral("规格"), page));
    bar->addWidget(ComboBox_gg);
    bar->addStretch();
    bar->addWidget(Button3);
    box->addLayout(bar);

    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), page);
    // A material's quantity and its loss have the limit of a document line's quantity.
    DBGrid2->setPostCheck([this] {
        for (const QString& field : {QStringLiteral("sl"), QStringLiteral("shl")})
            if (documents::lineLimit(DBGrid2->field(field).asFloat(), 0) == documents::LineLimit::Quantity) {
                ui::messages().error(documents::lineLimitMessage(documents::LineLimit::Quantity));
                return field;
            }
        return QString();
    });
    // The material is chosen in ComboBox_pm rather than in the grid, so Enter on the name only
    // moves to the quantity.
    DBGrid2->column(QStringLiteral("cl_pm")).onEnter([this] {
        DBGrid2->setCurrentField(QStringLiteral("sl"));
        return ui::EnterAction::Stay;
    });
    DBGrid2->column(QStringLiteral("sl")).onEnter([this] {
        // On the last line the first Enter writes the line, the next one adds a line.
        if (DBGrid2->isEditing() || DBGrid2->currentRow() + 1 < DBGrid2->rowCount()) {
            // Example with three lines: on row 0, Enter posts, writes back and steps to row 1's
            // quantity. On row 2 while editing, it posts and writes back. On row 2 when not
            // editing, it appends a line. If the post is refused, nothing is written.
            if (!DBGrid2->post())
                return ui::EnterAction::Stay;
            writeBack();
            if (DBGrid2->currentRow() + 1 < DBGrid2->rowCount()) {
                DBGrid2->setCurrentRow(DBGrid2->currentRow() + 1);
                DBGrid2->setCurrentField(QStringLiteral("sl"));
            }
        } else {
            // A new line's material is chosen in the material box, so focus moves there.
            appendLine();
            DBGrid2->setCurrentField(QStringLiteral("cl_pm"));
            ComboBox_pm->setFocus();
        }
        return ui::EnterAction::Stay;
    });
    box->addWidget(DBGrid2, 1);

    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    outer->addLayout(ui::buttonRow({Button5}));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1->addAction(QStringLiteral("删除整单结构")), &QAction::triggered, this, ui::handler([this] { deleteStructure(); }));
    connect(PopupMenu1->addAction(QStringLiteral("删除单条记录")), &QAction::triggered, this, ui::handler([this] { deleteLine(); }));
    // The delete menu opens only over the structure grid, at the clicked point.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(DBGrid2->mapToGlobal(p)); });

    ui::onClick(Button1, [this] { query(); });
    ui::onEnter(ComboBox1, [this] { query(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button5, [this] { close(); });
    // The picker is opened under this form's name, which is the key the PICKER_ENTRY above is
    // registered with.
    ui::onClick(Button8, [this] {
        picker::show(QStringLiteral("pinmingliebiao_w"), QStringLiteral("chanpinjiegou_w"));
        ComboBox_pm->setFocus();
    });
    // The material is a goods by its code: picked from the list, or the one goods of the name typed.
    material_ = new ui::NameCode(ComboBox_pm, nullptr, ui::NameKind::Goods);
    // The box only offers goods whose type_typeN is one of the material kinds.
    material_->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(documents::GoodsKind::Material));
    // Choosing from the list writes the material into the current line at once.
    connect(ComboBox_pm, &QComboBox::activated, this, ui::handler([this] { materialChosen(); }));
    // Enter with an empty name does nothing. Otherwise the material is written and the cursor
    // moves to the line's quantity.
    ui::onEnter(ComboBox_pm, [this] {
        if (material_->name().isEmpty())
            return;
        materialChosen();
        DBGrid2->setCurrentField(QStringLiteral("sl"));
        DBGrid2->setFocus();
    });
    // Moving in the product list saves the current structure and loads the next one. Moving in the
    // structure grid only refreshes the material, model and size boxes.
    connect(dbgrid1, &ui::DataGrid::currentRowChanged, this, ui::handler([this] { productChanged(); }));
    connect(DBGrid2, &ui::DataGrid::currentRowChanged, this, ui::handler([this] { showLineValues(); }));
}

// Each showing starts with an empty material box whose list is refilled, the name search selected
// and an empty keyword, and then runs the query.
void Tchanpinjiegou_w::FormShow()
{
    material_->clear();
    material_->refill();
    RadioButton1->setChecked(true);
    ComboBox1->setEditText(QString());
    query();
}

void Tchanpinjiegou_w::query()
{
    // The temporary tables are rebuilt below, so the structure being edited must be stored first.
    if (!writeBack())
        return;  // a cell refused its text: the query waits for it
    // If neither the model nor the size button is checked, the name column is searched.
    const QString column = RadioButton2->isChecked()   ? QStringLiteral("goods_xinghao")
                           : RadioButton3->isChecked() ? QStringLiteral("goods_guige")
                                                       : QStringLiteral("goods_name");
    const QString keyword = ComboBox1->currentText().trimmed();
    db::Transaction t;
    db::exec(QStringLiteral("drop table if exists temp.%1").arg(kProducts));
    // Only goods that documents::kindCondition() counts as products are copied, ordered by code.
    // The keyword is bound as a parameter, through text::likeContains() with the clause from
    // text::likeEscapeClause().
    db::exec(QStringLiteral("create temp table %1 as select goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, "
                            "jldanwei_jg from %2 where %3 and coalesce(%4,'') like ?%5 order by goods_bianma")
                 .arg(kProducts, db::checkIdentifier(tab_goodsku), documents::kindCondition(documents::GoodsKind::Product), column,
                      text::likeEscapeClause()),
             {text::likeContains(keyword)});
    t.commit();
    dbgrid1->openTable(kProducts, QString());
    const QStringList titles = {QStringLiteral("编码"), QStringLiteral("品名"), QStringLiteral("型号"),
                                QStringLiteral("规格"), QStringLiteral("单位"), QStringLiteral("单元数量")};
    const int widths[] = {58, 148, 82, 82, 56, 69};
    // Columns 0 to 4 are read-only, so only the sixth column, the unit quantity, can be typed.
    for (int i = 0; i < titles.size(); ++i)
        dbgrid1->column(i).title(titles[i]).width(widths[i]).titleCentered().readOnly(i < 5);
    // Quantities show, and are typed, at the quantity setting.
    dbgrid1->column(QStringLiteral("jldanwei_jg")).format(appSettings().quantityFormat);
    // Opening the table may have moved the current row, so productChanged() loads the structure of
    // whichever product is current now.
    dbgrid1->setCurrentField(QStringLiteral("jldanwei_jg"));
    productChanged();
}

void Tchanpinjiegou_w::productChanged()
{
    // returning_ stops the locate() below from re-entering here through currentRowChanged.
    if (returning_)
        return;
    // The structure left behind keeps what was typed; a cell that refuses its text keeps its
    // product: the product list goes back to it.
    if (!writeBack()) {
        // QScopedValueRollback sets returning_ for this scope and restores it on return. The move
        // back to the previous product, found by its code in product_, therefore triggers no
        // second save.
        const QScopedValueRollback<bool> back(returning_, true);
        dbgrid1->locate(QStringLiteral("goods_bianma"), product_.value("cp_bm"));
        return;
    }
    showProduct();
}

void Tchanpinjiegou_w::showProduct()
{
    // With no current row, product_ stays empty, which writeBack() treats as nothing to save.
    // Texts are trimmed, and the unit quantity keeps the grid's raw value.
    product_.clear();
    if (dbgrid1->currentRow() >= 0) {
        const QStringList goods = {QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
                                   QStringLiteral("goods_guige"), QStringLiteral("jldanwei")};
        for (int i = 0; i < goods.size(); ++i)
            product_.insert(kProductKeys[i], dbgrid1->field(goods[i]).trimmed());
        product_.insert(QStringLiteral("cp_dw_jg"), dbgrid1->field(QStringLiteral("jldanwei_jg")).variant());
    }
    openStructure();
}

void Tchanpinjiegou_w::openStructure()
{
    db::Transaction t;
    db::exec(QStringLiteral("drop table if exists temp.%1").arg(kLines));
    // Lines are copied in rowid order, and writeBack() reinserts them in the same order, so the
    // lines keep their sequence.
    db::exec(QStringLiteral("create temp table %1 as select * from %2 where %3 order by rowid").arg(kLines, structureTable(), keyCondition()),
             keyOf(product_));
    t.commit();
    DBGrid2->openTable(kLines, QString());
    // Columns 0 to 5 and 13 are hidden. Columns 6 to 12 get titles; 6 to 10 are read-only, and 11
    // and 12 (quantity and loss) take the quantity format.
    for (int c : {0, 1, 2, 3, 4, 5, 13})
        DBGrid2->column(c).hide();
    const QStringList titles = {QStringLiteral("编码"), QStringLiteral("品名"), QStringLiteral("型号"), QStringLiteral("规格"),
                                QStringLiteral("单位"), QStringLiteral("数量"), QStringLiteral("损耗量")};
    const int widths[] = {58, 148, 82, 82, 56, 69, 68};
    for (int i = 0; i < titles.size(); ++i)
        DBGrid2->column(6 + i).title(titles[i]).width(widths[i]).titleCentered().readOnly(i < 5);
    DBGrid2->column(11).numeric().format(appSettings().quantityFormat);
    DBGrid2->column(12).numeric().format(appSettings().quantityFormat);
    DBGrid2->setEnterOrder({QStringLiteral("cl_pm"), QStringLiteral("sl"), QStringLiteral("shl")});
    // A line appended in the grid starts with the product's key and unit values and a quantity of
    // 0. Its key therefore matches keyCondition(), and writeBack() stores it with this product.
    QVariantMap appended = product_;
    appended.insert(QStringLiteral("sl"), 0);
    DBGrid2->setAppendValues(appended);
    // An empty structure keeps the grid disabled until Button3Click() or appendLine() enables it.
    DBGrid2->setEnabled(DBGrid2->rowCount() > 0);
    showLineValues();
}

void Tchanpinjiegou_w::showLineValues()
{
    // With no current line, the material, model and size boxes are all emptied.
    const bool line = DBGrid2->currentRow() >= 0;
    if (line)
        material_->load(DBGrid2->field(QStringLiteral("cl_bm")).trimmed(), DBGrid2->field(QStringLiteral("cl_pm")).trimmed());
    else
        material_->clear();
    ComboBox_xh->setEditText(line ? DBGrid2->field(QStringLiteral("cl_xh")).trimmed() : QString());
    ComboBox_gg->setEditText(line ? DBGrid2->field(QStringLiteral("cl_gg")).trimmed() : QString());
}

// With names, models and sizes linked, the model and size boxes list those of the materials
// of that name.
void Tchanpinjiegou_w::fillModelLists(const QString& material)
{
    if (!appSettings().linkNameModelSpec)
        return;
    // Each box is refilled with the distinct, trimmed, non-empty values of its column among
    // material goods of exactly that name. The text shown before clearing is put back afterwards.
    const std::pair<QComboBox*, const char*> boxes[] = {{ComboBox_xh, "goods_xinghao"}, {ComboBox_gg, "goods_guige"}};
    for (const auto& [box, column] : boxes) {
        const QString shown = box->currentText();
        box->clear();
        const db::ResultSet r = db::select(QStringLiteral("select distinct trim(%1) from %2 where goods_name=? and %3 "
                                                          "and trim(coalesce(%1,''))<>'' order by 1")
                                               .arg(QLatin1String(column), db::checkIdentifier(tab_goodsku),
                                                    documents::kindCondition(documents::GoodsKind::Material)),
                                           {material});
        for (int i = 0; i < r.recordCount(); ++i)
            box->addItem(db::Field(r.value(i, 0)).trimmed());
        box->setEditText(shown);
    }
}

bool Tchanpinjiegou_w::writeBack()
{
    // Nothing to write before a product was shown on this connection.
    if (product_.isEmpty()
        || db::scalar(QStringLiteral("select count(*) from sqlite_temp_master where name=?"), {kLines}).toInt() == 0)
        return true;
    // Returns false only when the grid refuses its post; nothing is written then, and callers keep
    // the user where they are.
    if (!DBGrid2->post())
        return false;
    // The product's stored lines are deleted and the whole temporary copy is reinserted in one
    // transaction. The insert relies on the copy having the structure table's columns, since it
    // was made with select *.
    db::Transaction t;
    db::exec(QStringLiteral("delete from %1 where %2").arg(structureTable(), keyCondition()),
             keyOf(product_));
    db::exec(QStringLiteral("insert into %1 select * from temp.%2 order by rowid").arg(structureTable(), kLines));
    t.commit();
    return true;
}

void Tchanpinjiegou_w::saveUnitQuantity()
{
    if (!dbgrid1->post() || product_.isEmpty() || !writeBack())
        return;  // a structure cell that refused its text keeps it: the unit quantity waits
    // An empty cell is stored as NULL; otherwise the typed text is stored as a number, so '2.5'
    // becomes 2.5.
    const db::Field typed = dbgrid1->field(QStringLiteral("jldanwei_jg"));
    const QVariant quantity = typed.isNull() ? QVariant() : QVariant(typed.asFloat());
    const QString unit = dbgrid1->field(QStringLiteral("jldanwei")).trimmed();
    // The goods row, found by code alone, and every stored structure line of this product get the
    // new values in one transaction.
    db::Transaction t;
    db::exec(QStringLiteral("update %1 set jldanwei_jg=? where goods_bianma=?").arg(db::checkIdentifier(tab_goodsku)),
             {quantity, product_.value("cp_bm")});
    db::exec(QStringLiteral("update %1 set cp_dw=?, cp_dw_jg=? where %2").arg(structureTable(), keyCondition()),
             QVariantList{unit, quantity} + keyOf(product_));
    t.commit();
    // showProduct() reloads product_ and the temporary copy, so new lines pick up the new cp_dw
    // and cp_dw_jg.
    showProduct();
}

void Tchanpinjiegou_w::Button3Click()
{
    if (product_.isEmpty())
        return;
    // A missing unit quantity reads as 0 here, so an empty cell is refused the same way as a typed
    // 0.
    if (product_.value("cp_dw_jg").toDouble() == 0) {
        ui::messages().error(QStringLiteral("产品单元数量没有设置。"));
        dbgrid1->setCurrentField(QStringLiteral("jldanwei_jg"));
        dbgrid1->setFocus();
        return;
    }
    // The grid is enabled for typing, and an empty structure also gets its first line.
    DBGrid2->setEnabled(true);
    if (DBGrid2->rowCount() > 0)
        return;
    appendLine();
}

void Tchanpinjiegou_w::appendLine()
{
    // The grid is enabled before writeBack(), so a refused cell can still be corrected.
    DBGrid2->setEnabled(true);
    if (!writeBack())
        return;  // a cell that refused its text keeps it, and no line is added
    // The new line is posted and written at once, so it is stored before any material is chosen.
    // FormCloseQuery() later removes lines left without a name.
    DBGrid2->appendLine();
    if (DBGrid2->post())
        writeBack();
}

void Tchanpinjiegou_w::materialChosen()
{
    if (DBGrid2->currentRow() < 0)
        return;
    // The goods the box chooses; a name of no goods is written as typed, without a code.
    const QString name = material_->name();
    // The goods row is looked up by the box's code. If the name matches no goods, m is empty, and
    // the line's code, model, size and unit are written empty.
    const db::ResultSet m = db::select(QStringLiteral("select goods_bianma, goods_xinghao, goods_guige, jldanwei from %1 "
                                                      "where goods_bianma=?")
                                           .arg(db::checkIdentifier(tab_goodsku)),
                                       {material_->code()});
    // The product's key and unit fields are written again so the line keeps matching
    // keyCondition() for this product.
    for (auto it = product_.cbegin(); it != product_.cend(); ++it)
        DBGrid2->setFieldValue(it.key(), it.value());
    DBGrid2->setFieldValue(QStringLiteral("cl_pm"), name);
    DBGrid2->setFieldValue(QStringLiteral("cl_bm"), m.isEmpty() ? QString() : m.field(QStringLiteral("goods_bianma")).trimmed());
    DBGrid2->setFieldValue(QStringLiteral("cl_xh"), m.isEmpty() ? QString() : m.field(QStringLiteral("goods_xinghao")).trimmed());
    DBGrid2->setFieldValue(QStringLiteral("cl_gg"), m.isEmpty() ? QString() : m.field(QStringLiteral("goods_guige")).trimmed());
    DBGrid2->setFieldValue(QStringLiteral("cl_dw"), m.isEmpty() ? QString() : m.field(QStringLiteral("jldanwei")).trimmed());
    // showLineValues() reloads the boxes from the line just written. fillModelLists() then lists
    // the models and sizes of materials with that name.
    showLineValues();
    fillModelLists(name);
}

void Tchanpinjiegou_w::deleteStructure()
{
    // writeBack() runs before the question, so pending edits are stored even if the user cancels.
    if (DBGrid2->rowCount() == 0 || !writeBack() || !ui::messages().question(QStringLiteral("你确定要删除该单所有记录吗？")))
        return;
    // Emptying the temporary copy and writing it back deletes the product's stored lines.
    // openStructure() then reloads the empty structure, which disables the grid.
    db::exec(QStringLiteral("delete from temp.%1").arg(kLines));
    DBGrid2->reopen();
    writeBack();
    openStructure();
}

void Tchanpinjiegou_w::deleteLine()
{
    if (DBGrid2->rowCount() == 0 || !writeBack())
        return;
    // The deletion is written to the structure table at once.
    DBGrid2->deleteCurrentLine();
    writeBack();
}

bool Tchanpinjiegou_w::FormCloseQuery()
{
    if (!writeBack())
        return false;
    // When the form closes, lines without a material name are deleted from the structure table for
    // every product. A refused cell keeps the form open instead.
    db::exec(QStringLiteral("delete from %1 where cl_pm is null or trim(cl_pm)=''").arg(structureTable()));
    return true;
}
