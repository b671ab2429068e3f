/*
 * Serves as the shared party picker. Find rebuilds the alldanweiku table through fillAllParties
 * from the checked kind, then lists the rows whose code or name contains the keyword. Find runs on
 * each keyword change, on 查询, on Enter in a kind button and when the picker is shown. Accepting a
 * row, by double click or by Enter in the grid, hands over to picker::run with the caller's key.
 * The caller's entry then reads chosenName and chosenCode, and the picker closes.
 */
#include "masterdata/danweiliebiao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/text.h"
#include "db/database.h"
#include "masterdata/parties.h"
#include "ui/datagrid.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tdanweiliebiao_w, danweiliebiao_w)

void fillAllParties(bool suppliers, bool customers, bool others)
{
    // The column names are fixed texts; only the table name comes from outside, and it is checked
    // as an identifier.
    auto copyFrom = [](const QString& table, const char* code, const char* name) {
        db::exec(QStringLiteral("insert into alldanweiku(bianma,name) select %1,%2 from %3")
                     .arg(QLatin1String(code), QLatin1String(name), db::checkIdentifier(table)));
    };
    // Emptying the table and the copies are committed together.
    db::Transaction t;
    db::exec(QStringLiteral("delete from alldanweiku"));
    if (suppliers)
        copyFrom(tab_gongyingshangku, "gys_bianma", "gys_name");
    if (customers)
        copyFrom(tab_kehuku, "kh_bianma", "kh_name");
    if (others)
        copyFrom(tab_otherdanweiku, "kh_bianma", "kh_name");
    t.commit();
}

Tdanweiliebiao_w::Tdanweiliebiao_w() : ui::Form(QStringLiteral("danweiliebiao_w"), QStringLiteral("全部"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* box = new QVBoxLayout(this);
    auto* kinds = new QGroupBox(this);
    kinds->setObjectName(QStringLiteral("GroupBox1"));
    auto* kindsBox = new QHBoxLayout(kinds);
    auto radio = [&](const QString& caption, const QString& name) {
        auto* r = new QRadioButton(caption, kinds);
        r->setObjectName(name);
        kindsBox->addWidget(r);
        ui::onEnter(r, [this] { Find(); });  // choosing alone does not search; Enter does
        return r;
    };
    RadioButton1 = radio(QStringLiteral("供应商"), QStringLiteral("RadioButton1"));
    RadioButton2 = radio(QStringLiteral("客户"), QStringLiteral("RadioButton2"));
    RadioButton3 = radio(QStringLiteral("其它"), QStringLiteral("RadioButton3"));
    RadioButton4 = radio(QStringLiteral("全部"), QStringLiteral("RadioButton4"));
    RadioButton4->setChecked(true);
    box->addWidget(kinds);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(0).title(QStringLiteral("单位编码")).width(53).titleCentered().alignCenter();
    DBGrid1->column(1).title(QStringLiteral("单位名称")).width(276).titleCentered();
    // Only code and name are visible; columns 2 to 15 are hidden.
    for (int i = 2; i < 16; ++i)
        DBGrid1->column(i).hide();
    box->addWidget(DBGrid1, 1);

    Label1 = ui::label(QString(), this, QStringLiteral("Label1"));
    Label1->hide();
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    speedButton1 = ui::button(QStringLiteral("查询"), QStringLiteral("speedButton1"), this);
    Button1 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button1"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::label(QStringLiteral("关键字"), this));
    bottom->addWidget(Edit1, 1);
    bottom->addWidget(speedButton1);
    bottom->addWidget(Button1);
    box->addLayout(bottom);

    // Each keystroke rebuilds alldanweiku and reruns the query.
    connect(Edit1, &QLineEdit::textChanged, this, ui::handler([this] { Find(); }));
    // Enter moves from the keyword to the list, and Enter in the list accepts the row.
    ui::onEnter(Edit1, [this] { DBGrid1->view()->setFocus(); });
    ui::onEnter(DBGrid1->view(), [this] { DBGrid1DblClick(); });
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });
    ui::onClick(speedButton1, [this] { Find(); });
    ui::onClick(Button1, [this] { close(); });
    resize(380, 460);
}

void Tdanweiliebiao_w::FormShow()
{
    {
        // Clearing with signals blocked keeps textChanged from running Find; Find runs once just
        // below.
        const QSignalBlocker block(Edit1);
        Edit1->clear();
    }
    Find();
    Edit1->selectAll();
    Edit1->setFocus();
}

void Tdanweiliebiao_w::Find()
{
    // 全部 stands for all three kinds.
    const bool all = RadioButton4->isChecked();
    fillAllParties(RadioButton1->isChecked() || all, RadioButton2->isChecked() || all, RadioButton3->isChecked() || all);
    QString caption;
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        if (b->isChecked())
            caption = b->text();
    // With no kind checked, the title stays as it was.
    if (!caption.isEmpty())
        setWindowTitle(caption);

    const QString keyword = Edit1->text().trimmed();
    const bool number = masterdata::parsePartyCode(keyword, nullptr);
    // A code is compared as text, so the keyword 12 also finds a code such as 3120.
    const QString column = number ? QStringLiteral("cast(bianma as text)") : QStringLiteral("name");
    // The keyword is bound as a parameter wrapped by text::likeContains, with the shared escape
    // clause placed after the LIKE.
    DBGrid1->open(QStringLiteral("select * from alldanweiku where %1 like ?").arg(column) + text::likeEscapeClause() +
                      QStringLiteral(" order by bianma"),
                  {text::likeContains(keyword)});
}

QString Tdanweiliebiao_w::chosenName() const { return DBGrid1->field(QStringLiteral("name")).trimmed(); }

QString Tdanweiliebiao_w::chosenCode() const
{
    const db::Field code = DBGrid1->field(QStringLiteral("bianma"));
    // A null code gives an empty text rather than 0.
    return code.isNull() ? QString() : QString::number(code.asInteger());
}

void Tdanweiliebiao_w::DBGrid1DblClick()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    // caller_form_name is the key the caller stored; that caller's registered entry copies the
    // current row out before the picker closes.
    picker::run(QStringLiteral("danweiliebiao_w"), caller_form_name);
    close();
}

void openSupplierPicker(const QString& key)
{
    picker::show(*danweiliebiao_w, key, QStringLiteral("供应商"), QStringLiteral("供应商列表"));
}
