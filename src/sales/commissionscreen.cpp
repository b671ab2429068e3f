/*
 * Builds the part shared by the commission screens: two date boxes with a period button, the
 * salesman, name, model and size boxes, a hidden goods-code label, the product picker button, the
 * grid and the query, print and close row. Subclasses add their own controls to the `filters` grid
 * and supply query() and print(). Showing the screen empties the filters, sets both dates to
 * today, refills the salesman and goods lists, then runs the subclass's query. filter() turns the
 * boxes into a commission::Filter, and printedPeriod labels a print with the range its table was
 * built for.
 */
#include "sales/commissionscreen.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "masterdata/pinmingliebiao.h"
#include "report/summaryscreen.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

namespace sales {

namespace {

// Both period labels use this yyyy-MM-dd text.
QString day(const QDateEdit* d) { return d->date().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

CommissionScreen::CommissionScreen(const QString& name, const QString& caption) : ui::Form(name, caption)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    // Each box comes from ui::FieldPanel::make by kind and object name; the casts below rely on
    // Date giving a QDateEdit and Combo giving a QComboBox.
    auto make = [this](ui::FieldKind k, const char* n) { return ui::FieldPanel::make(k, QString::fromLatin1(n), {}, this); };
    DateTimePicker1 = static_cast<QDateEdit*>(make(ui::FieldKind::Date, "DateTimePicker1"));
    DateTimePicker2 = static_cast<QDateEdit*>(make(ui::FieldKind::Date, "DateTimePicker2"));
    SpeedButton4 = summary::periodButton(this);
    ComboBox5 = static_cast<QComboBox*>(make(ui::FieldKind::Combo, "ComboBox5"));
    ComboBox2 = static_cast<QComboBox*>(make(ui::FieldKind::Combo, "ComboBox2"));
    ComboBox3 = static_cast<QComboBox*>(make(ui::FieldKind::Combo, "ComboBox3"));
    ComboBox4 = static_cast<QComboBox*>(make(ui::FieldKind::Combo, "ComboBox4"));
    Label_pmbm = ui::label(QString(), this, QStringLiteral("Label_pmbm"));
    // The label only carries the chosen goods' code for the NameCode below, so it is never shown.
    Label_pmbm->setVisible(false);
    // The goods by every entry whose name contains the text typed.
    goods = new ui::NameCode(ComboBox2, Label_pmbm, ui::NameKind::Goods, ui::Typed::Containing);
    Button7 = ui::button(QStringLiteral("..."), QStringLiteral("Button7"), this);
    Button7->setFixedWidth(26);
    auto* salesmanCaption = new ui::ClickLabel(QStringLiteral("业务员"), QStringLiteral("Label5"), this);

    filters = new QGridLayout;
    filters->addWidget(ui::label(QStringLiteral("起始"), this), 0, 0);
    filters->addWidget(DateTimePicker1, 0, 1);
    filters->addWidget(ui::label(QStringLiteral("至"), this), 0, 2);
    filters->addWidget(DateTimePicker2, 0, 3);
    filters->addWidget(SpeedButton4, 0, 4);
    filters->addWidget(salesmanCaption, 0, 5);
    filters->addWidget(ComboBox5, 0, 6);
    filters->addWidget(ui::label(QStringLiteral("品名"), this), 1, 0);
    filters->addWidget(ComboBox2, 1, 1);
    filters->addWidget(ui::label(QStringLiteral("型号"), this), 1, 2);
    filters->addWidget(ComboBox3, 1, 3);
    filters->addWidget(ui::label(QStringLiteral("规  格"), this), 1, 4);
    filters->addWidget(ComboBox4, 1, 5);
    filters->addWidget(Button7, 1, 6);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), this);
    Button4 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(filters);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button2, Button4, Button5}));

    // Clicking the "业务员" caption re-reads the salesmen without losing the text being typed.
    connect(salesmanCaption, &ui::ClickLabel::clicked, this, [this] { fillSalesmen(); });
    // Enter in the first date only moves focus to the second date; Enter in the second date or in
    // the name box runs the query.
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { query(); });
    ui::onEnter(ComboBox2, [this] { query(); });
    // The picker is keyed by this screen's object name; once it closes, focus returns to the name
    // box.
    ui::onClick(Button7, [this] { picker::show(*pinmingliebiao_w, objectName()); ComboBox2->setFocus(); });
    ui::onClick(Button2, [this] { query(); });
    ui::onClick(Button4, [this] { print(); });
    ui::onClick(Button5, [this] { close(); });
    resize(800, 520);
}

void CommissionScreen::FormShow()
{
    // The reset comes first, so the first query runs with today's range and empty filters, after
    // the lists have been refilled.
    reset();
    fillSalesmen();
    goods->refill();
    query();
}

void CommissionScreen::reset()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    for (QComboBox* b : {ComboBox3, ComboBox4, ComboBox5})
        b->setEditText(QString());
    goods->clear();
}

void CommissionScreen::fillSalesmen()
{
    // The typed text is saved before clear() and put back after the refill, so it is kept even if
    // it matches no listed salesman.
    const QString typed = ComboBox5->currentText();
    ComboBox5->clear();
    // The table name cannot be a bound value, so tab_login goes through db::checkIdentifier; only
    // operators whose role is '业务员' are listed, in gonghao order.
    const db::ResultSet r = db::select(QStringLiteral("select xingming from ") + db::checkIdentifier(tab_login) +
                                       QStringLiteral(" where juese='业务员' order by gonghao"));
    for (int i = 0; i < r.recordCount(); ++i)
        ComboBox5->addItem(db::Field(r.value(i, 0)).trimmed());
    ComboBox5->setEditText(typed);
}

commission::Filter CommissionScreen::filter() const
{
    // The goods the name box chooses (every goods whose name holds the text typed, a line of a
    // goods deleted since by the name it stored).
    commission::Filter::Goods chosen;
    // condition() writes the values its placeholders need into chosen.params, so the two always
    // travel together in the Filter.
    chosen.condition = goods->condition(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), chosen.params);
    // The braces follow Filter's field order: from, to, salesman, goods, model, spec. The text
    // boxes are trimmed, so a box holding only spaces counts as empty.
    return {DateTimePicker1->date(), DateTimePicker2->date(), ComboBox5->currentText().trimmed(), chosen,
            ComboBox3->currentText().trimmed(), ComboBox4->currentText().trimmed()};
}

QString CommissionScreen::periodFrom() const { return QStringLiteral("起始:") + day(DateTimePicker1); }
QString CommissionScreen::periodTo() const { return QStringLiteral("终止:") + day(DateTimePicker2); }

QString CommissionScreen::printedPeriod(const std::optional<commission::Period>& built) const
{
    // Before any table has been built, the print shows the date boxes' range; the result has the
    // same "起始:… 终止:…" shape as the built-range branch below.
    if (!built)
        return periodFrom() + QStringLiteral(" ") + periodTo();
    const QString format = QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("起始:") + built->from.toString(format) + QStringLiteral(" 终止:") + built->to.toString(format);
}

void CommissionScreen::choosePicked()
{
    // Copies the picker's current goods into the name box's NameCode and the model and size boxes.
    pinmingliebiao_w->writeChoice(goods, ComboBox3, ComboBox4);
}

void CommissionScreen::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* resetItem = menu.addAction(QStringLiteral("复位"));
    // exec() returns null when the menu is dismissed, so only choosing "复位" resets; the reset runs
    // under ui::guarded.
    if (menu.exec(e->globalPos()) == resetItem)
        ui::guarded([this] { reset(); });
}

}  // namespace sales
