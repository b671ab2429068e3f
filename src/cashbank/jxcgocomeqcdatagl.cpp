/*
 * Lists the openings of receivables and payables, filtered by kind and by party name, and hands
 * adding, changing and deleting to the entry dialog. Control runs from FormShow or a kind radio
 * through Label4Click, which refills the name list for the kind, to Button2Click, which builds the
 * query with its bound values and opens the grid. The add, change and delete buttons act through
 * jxcgocomeqcdatagl_lr_w or receivables::remove, then reopen the grid so it shows what is stored.
 * The picker entry and the "..." button share the key "jxcgocomeqcdatagl_w", which routes the
 * picker's choice back into the name filter.
 */
#include "cashbank/jxcgocomeqcdatagl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "cashbank/cashier.h"
#include "cashbank/jxcgocomeqcdatagl_lr.h"
#include "cashbank/jxcqcdateset.h"
#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "ui/namesofnow.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxcgocomeqcdatagl_w, jxcgocomeqcdatagl_w)

MENU_SHOWS("应收应付期初", jxcgocomeqcdatagl_w);

// The list's picker chooses the party of the name filter.
PICKER_ENTRY(danweiliebiao_w, "jxcgocomeqcdatagl_w") { jxcgocomeqcdatagl_w->party->pick(danweiliebiao_w->chosenCode()); }

Tjxcgocomeqcdatagl_w::Tjxcgocomeqcdatagl_w() : ui::Form(QStringLiteral("jxcgocomeqcdatagl_w"), QStringLiteral("应收应付期初"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* Label1 = new ui::ClickLabel(QStringLiteral("单位类型"), QStringLiteral("Label1"), this);
    auto* Label4 = new ui::ClickLabel(QStringLiteral("单位名称"), QStringLiteral("Label4"), this);
    Edit3 = ui::comboBox(QStringLiteral("Edit3"), this);
    Edit3->setMinimumWidth(160);
    // Every party whose name of now contains the text typed, or the one picked.
    party = new ui::NameCode(Edit3, nullptr, ui::NameKind::Party, ui::Typed::Containing);
    Button4 = ui::button(QStringLiteral("..."), QStringLiteral("Button4"), this);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), this);
    auto radio = [this](const QString& text, const QString& name) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(name);
        // Every kind radio runs RadioButtonClick, so changing the kind refills the names and
        // reruns the query in one step.
        connect(r, &QRadioButton::clicked, this, ui::handler([this] { RadioButtonClick(); }));
        return r;
    };
    RadioButton1 = radio(QStringLiteral("应付"), QStringLiteral("RadioButton1"));
    RadioButton2 = radio(QStringLiteral("应收"), QStringLiteral("RadioButton2"));
    RadioButton3 = radio(QStringLiteral("全部"), QStringLiteral("RadioButton3"));
    // "全部" starts checked so the first query lists every kind; FormShow checks it again on each
    // show.
    RadioButton3->setChecked(true);
    w1 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("w1"), this);
    w2 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("w2"), this);
    w4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("w4"), this);
    Button3 = ui::button(QStringLiteral("期初日期设置"), QStringLiteral("Button3"), this);
    Button3->setVisible(false);
    Button1 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button1"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // A double-click opens the selected row for change, exactly as the "修改(&E)" button does.
    DBGrid1->setDoubleClickHandler([this] { w2Click(); });

    auto* filter = new QHBoxLayout;
    filter->addWidget(Label1);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        filter->addWidget(r);
    filter->addWidget(Label4);
    filter->addWidget(Edit3);
    filter->addWidget(Button4);
    filter->addWidget(Button2);
    filter->addStretch();
    auto* box = new QVBoxLayout(this);
    box->addLayout(filter);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({w1, w2, w4, Button3, Button1}));

    connect(Label1, &ui::ClickLabel::clicked, this, ui::handler([this] { Label4Click(); }));
    connect(Label4, &ui::ClickLabel::clicked, this, ui::handler([this] { Label4Click(); }));
    // Enter in the name box runs the query without pressing "查询(&F)".
    ui::onEnter(Edit3, [this] { Button2Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(w1, [this] { w1Click(); });
    ui::onClick(w2, [this] { w2Click(); });
    ui::onClick(w4, [this] { w4Click(); });
    ui::onClick(Button3, [] { ui::showModal(*jxcqcdateset_w); });
    ui::onClick(Button1, [this] { close(); });
    resize(560, 400);
}

QString Tjxcgocomeqcdatagl_w::kind() const
{
    // When neither RadioButton1 nor RadioButton2 is checked, the text of RadioButton3 is returned,
    // so no selection reads as "全部"; callers compare this text with the radio captions, so the
    // captions are the values.
    return RadioButton1->isChecked() ? RadioButton1->text() : RadioButton2->isChecked() ? RadioButton2->text() : RadioButton3->text();
}

void Tjxcgocomeqcdatagl_w::FormShow()
{
    // The filter is cleared and the kind reset before the names are refilled and the query runs,
    // so each show starts from every party of every kind.
    party->clear();
    RadioButton3->setChecked(true);
    Label4Click();
    Button2Click();
}

void Tjxcgocomeqcdatagl_w::Label4Click()
{
    const QString k = kind();
    const bool all = k == RadioButton3->text();
    // The flags follow the kind: "应付" gives (true, false, false), "应收" gives (false, true, false),
    // "全部" gives (true, true, true).
    fillAllParties(all || k == RadioButton1->text(), all || k == RadioButton2->text(), all);
    party->setKind(all ? ui::NameKind::Party : k == RadioButton1->text() ? ui::NameKind::Supplier : ui::NameKind::Customer);
    party->refill();
}

void Tjxcgocomeqcdatagl_w::RadioButtonClick()
{
    Label4Click();
    Button2Click();
}

void Tjxcgocomeqcdatagl_w::Button2Click()
{
    const QString k = kind();
    // " where 1" lets each later condition be appended with " and " whether or not one came
    // before.
    QString where = QStringLiteral(" where 1");
    db::Params params;
    // The condition writes its own bind values into params; it is empty when no name is typed or
    // picked, and then adds nothing.
    if (const QString byParty = party->condition(QStringLiteral("kemudm"), QStringLiteral("name"), params); !byParty.isEmpty())
        where += QStringLiteral(" and ") + byParty;
    if (k != RadioButton3->text()) {
        where += QStringLiteral(" and type=?");
        // The bound type is the stored constant, not the radio caption.
        params << (k == RadioButton1->text() ? receivables::kSupplier : receivables::kCustomer);
    }
    // Each party under the name its card bears now (the stored one for a code no card holds); a
    // code both cards hold (an earlier build's) by the card of the kind stored with it.
    const QString rows = QStringLiteral("(select kemudm,case type when '%1' then %2 else %3 end as name,"
                                        "jiefang,daifang,jine,fangxiang,type from %4)")
                             .arg(receivables::kSupplier,
                                  ui::nameOfNow(ui::partyCataloguesFirst(ui::NameKind::Supplier), QStringLiteral("kemudm"), QStringLiteral("name")),
                                  ui::nameOfNow(ui::NameKind::Party, QStringLiteral("kemudm"), QStringLiteral("name")),
                                  db::checkIdentifier(tab_jxcgocomeqichuku));
    // Rows are ordered by type, then by the amount converted through sqlUnitsOf at the configured
    // number of decimals.
    DBGrid1->open(QStringLiteral("select * from ") + rows + where + QStringLiteral(" order by type,") + money::sqlUnitsOf(QStringLiteral("jine"), appSettings().amountDecimals()), params);
    // Every field is hidden first, so the derived table's jine and fangxiang stay hidden; only the
    // five fields listed below are shown again.
    for (int i = 0; i < DBGrid1->fieldNames().size(); ++i)
        DBGrid1->column(i).hide();
    const QList<std::tuple<const char*, QString, int>> shown = {
        {"kemudm", QStringLiteral("单位编码"), 58}, {"name", QStringLiteral("单位名称"), 196},
        {"jiefang", QStringLiteral("借方"), 90},    {"daifang", QStringLiteral("贷方"), 90},
        {"type", QStringLiteral("单位类型"), 65}};
    for (const auto& [field, title, width] : shown)
        DBGrid1->column(QString::fromLatin1(field)).visible().title(title).width(width).titleCentered();
    cashbank::showAmounts(DBGrid1, {QStringLiteral("jiefang"), QStringLiteral("daifang")}, true);
}

void Tjxcgocomeqcdatagl_w::Button4Click()
{
    // 4 is the value the entry dialog also passes when its list is of every party.
    picker::show(*danweiliebiao_w, QStringLiteral("jxcgocomeqcdatagl_w"), QStringLiteral("单位名称"), QStringLiteral("单位列表"), 4);
}

void Tjxcgocomeqcdatagl_w::w1Click()
{
    // prepareAdd must run before the modal show so the dialog opens empty; the grid is reopened
    // afterwards whether or not anything was saved.
    jxcgocomeqcdatagl_lr_w->prepareAdd();
    ui::showModal(*jxcgocomeqcdatagl_lr_w);
    DBGrid1->reopen();
}

void Tjxcgocomeqcdatagl_w::w2Click()
{
    // With no rows or no current row there is nothing to open or delete.
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    // The code is trimmed before loading or deleting by it.
    const QString code = DBGrid1->field(QStringLiteral("kemudm")).trimmed();
    jxcgocomeqcdatagl_lr_w->fill(receivables::load(code));
    ui::showModal(*jxcgocomeqcdatagl_lr_w);
    DBGrid1->reopen();
}

void Tjxcgocomeqcdatagl_w::w4Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    const QString code = DBGrid1->field(QStringLiteral("kemudm")).trimmed();
    // Answering No leaves the record untouched.
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？"), QStringLiteral("删除")))
        return;
    receivables::remove(code);
    // The grid is reopened before the message so the deleted row is already gone when it appears.
    DBGrid1->reopen();
    ui::messages().info(QStringLiteral("记录已删除。"));
}
