/*
 * Lists the held bills of chengduishengyuku, filtered by a maturity box and a source box and
 * ordered by dqdate, with jiefang shown as amounts and a footer reading 合计. Button2Click turns the
 * boxes into filter_, builds query_ from it with bills::heldQuery against today's date, and opens
 * the grid. sql() and the print button reuse query_, so a print repeats the last search, not the
 * boxes' current text. Showing the form runs the search once.
 */
#include "cashbank/chengduishengyushow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/forms.h"
#include "cashbank/billreports.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

REGISTER_FORM(Tchengduishengyushow_w, chengduishengyushow_w)

Tchengduishengyushow_w::Tchengduishengyushow_w() : ui::Form(QStringLiteral("chengduishengyushow_w"), QStringLiteral("剩余承兑明细表"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({QStringLiteral("到期"), QStringLiteral("未到期")});
    // Both boxes start with no item chosen, so the first search stores empty maturity and source
    // texts in filter_.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2 = ui::comboBox(QStringLiteral("ComboBox2"), this);
    ComboBox2->addItems({QStringLiteral("公司内部"), QStringLiteral("外来单位")});
    ComboBox2->setCurrentIndex(-1);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), this);
    Button1 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button1"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(QStringLiteral("chengduibm")).title(QStringLiteral("承兑号")).titleCentered().footerText(QStringLiteral("合计:"));
    DBGrid1->column(QStringLiteral("dw_name")).title(QStringLiteral("来源单位")).width(177).titleCentered();
    DBGrid1->column(QStringLiteral("dqdate")).title(QStringLiteral("到期日期")).width(64).titleCentered();
    DBGrid1->column(QStringLiteral("jiefang")).title(QStringLiteral("金额")).width(76).titleCentered();
    DBGrid1->column(QStringLiteral("cpyinhang")).title(QStringLiteral("出票银行")).width(52).titleCentered();
    // Hidden columns are named, not indexed, so the table's column order does not matter to them.
    for (const char* f : {"cishu", "wherefrom", "ID", "fsdate", "zhaiyao"})
        DBGrid1->column(QString::fromLatin1(f)).hide();
    auto* top = new QHBoxLayout;
    top->addWidget(ui::label(QStringLiteral("是否到期"), this));
    top->addWidget(ComboBox1);
    top->addWidget(ui::label(QStringLiteral("来源"), this));
    top->addWidget(ComboBox2);
    top->addWidget(Button2);
    top->addStretch();
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button1, Button5}));
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button5, [this] { close(); });
    ui::onEnter(ComboBox1, [this] { Button2Click(); });
    ui::onEnter(ComboBox2, [this] { Button2Click(); });
    resize(560, 400);
}

void Tchengduishengyushow_w::FormShow() { Button2Click(); }

QString Tchengduishengyushow_w::sql() const
{
    // query_.where is appended as it stands, so it carries its own leading where; when it is
    // empty, every row is listed.
    return QStringLiteral("select * from chengduishengyuku") + query_.where + QStringLiteral(" order by dqdate");
}

void Tchengduishengyushow_w::Button2Click()
{
    // A box's text is stored only when it is empty or exactly matches one of its items. For
    // example, typing 已到 in ComboBox1 keeps the previous maturity condition, while clearing the
    // box stores an empty one.
    auto keep = [](const QComboBox* box, QString* held) {
        const QString t = box->currentText().trimmed();
        if (t.isEmpty() || box->findText(t, Qt::MatchExactly) >= 0)
            *held = t;
    };
    keep(ComboBox1, &filter_.maturity);
    keep(ComboBox2, &filter_.source);
    // Maturity is judged against today's date, and query_ keeps the result for printing.
    query_ = bills::heldQuery(filter_, QDate::currentDate());
    cashbank::showAmounts(DBGrid1, {QStringLiteral("jiefang")}, true);
    // The grid is opened with the parameters bills::heldQuery returned, which match the
    // placeholders in its where text.
    DBGrid1->open(sql(), query_.params);
}

void Tchengduishengyushow_w::Button1Click()
{
    // The printed cutoff is today's date, while the rows are those of the last search.
    bb_shengyuchengduishow_w->zz->text = QStringLiteral("截止日期:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    bb_shengyuchengduishow_w->open(sql(), query_.params);
    bb_shengyuchengduishow_w->preview();
}
