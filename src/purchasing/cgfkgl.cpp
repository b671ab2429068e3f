#include "purchasing/cgfkgl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/picker.h"
#include "masterdata/danweiliebiao.h"
#include "base/settings.h"
#include "report/summaryscreen.h"
#include "excel/toExcel.h"
#include "purchasing/cgfkgl_fklr.h"
#include "purchasing/summaryreports.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "base/messages.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcgfkgl_w, cgfkgl_w)

MENU_ACTION("采购付款")
{
    cgfkgl_w->setEntryMode(true);
    ui::showModal(*cgfkgl_w);
}

MENU_ACTION("采购付款查询", "采购付款明细表")
{
    cgfkgl_w->setEntryMode(false);
    ui::showModal(*cgfkgl_w);
}

namespace payments {

namespace {

QString table() { return db::checkIdentifier(tab_fukuanmingxiku); }

db::Params values(const Payment& p)
{
    return {p.fkzhaiyao.trimmed(), p.gys_name.trimmed(), p.fkdate.toString(QStringLiteral("yyyy-MM-dd")),
            money::round(p.fkjine, appSettings().amountDecimals()), p.fkzhu.trimmed(), p.fkzhao.trimmed(),
            p.fklx.trimmed(), p.fkfs.trimmed(), p.gys_bianma, p.zh_bianma};
}

}  // namespace

qint64 add(const Payment& p)
{
    db::exec(QStringLiteral("insert into ") + table() +
                 QStringLiteral("(fkzhaiyao,gys_name,fkdate,fkjine,fkzhu,fkzhao,fklx,fkfs,gys_bianma,zh_bianma) "
                                "values(?,?,?,?,?,?,?,?,?,?)"),
             values(p));
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

void update(qint64 id, const Payment& p)
{
    db::Params v = values(p);
    v << id;
    db::exec(QStringLiteral("update ") + table() +
                 QStringLiteral(" set fkzhaiyao=?,gys_name=?,fkdate=?,fkjine=?,fkzhu=?,fkzhao=?,fklx=?,fkfs=?,"
                                "gys_bianma=?,zh_bianma=? where ID=?"),
             v);
}

void remove(qint64 id) { db::exec(QStringLiteral("delete from ") + table() + QStringLiteral(" where ID=?"), {id}); }

Payment load(qint64 id)
{
    const db::ResultSet r = db::select(QStringLiteral("select * from ") + table() + QStringLiteral(" where ID=?"), {id});
    Payment p;
    p.fkzhaiyao = r.field("fkzhaiyao").trimmed();
    p.gys_name = r.field("gys_name").trimmed();
    p.fkdate = QDate::fromString(r.field("fkdate").asString(), QStringLiteral("yyyy-MM-dd"));
    p.fkjine = r.field("fkjine").asFloat();
    p.fkzhu = r.field("fkzhu").trimmed();
    p.fkzhao = r.field("fkzhao").trimmed();
    p.fklx = r.field("fklx").trimmed();
    p.fkfs = r.field("fkfs").trimmed();
    p.gys_bianma = r.field("gys_bianma").asInteger();
    p.zh_bianma = r.field("zh_bianma").asInteger();
    return p;
}

}  // namespace payments

namespace {

QWidget* panel(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedWidth(270);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    return w;
}

}  // namespace

Tcgfkgl_w::Tcgfkgl_w() : ui::Form(QStringLiteral("cgfkgl_w"), QStringLiteral("采购付款"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this, false);
    ComboBox1->addItems({QStringLiteral("付款日期"), QStringLiteral("供应商"), QStringLiteral("帐户")});

    Panel_date = panel(QStringLiteral("Panel_date"), this);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    auto* dates = static_cast<QHBoxLayout*>(Panel_date->layout());
    dates->addWidget(ui::label(QStringLiteral("起始"), Panel_date));
    dates->addWidget(DateTimePicker1);
    dates->addWidget(ui::label(QStringLiteral("终止"), Panel_date));
    dates->addWidget(DateTimePicker2);

    Panel_gys = panel(QStringLiteral("Panel_gys"), this);
    ComboBox_gys = ui::comboBox(QStringLiteral("ComboBox_gys"), Panel_gys);
    Button_gys = ui::button(QStringLiteral("..."), QStringLiteral("Button_gys"), Panel_gys);
    Button_gys->setFixedWidth(26);
    Label_gys = ui::label(QString(), Panel_gys, QStringLiteral("Label_gys"));
    Label_gys->setVisible(false);
    auto* gys = static_cast<QHBoxLayout*>(Panel_gys->layout());
    gys->addWidget(ui::label(QStringLiteral("供应商"), Panel_gys));
    gys->addWidget(ComboBox_gys, 1);
    gys->addWidget(Button_gys);

    Panel_zh = panel(QStringLiteral("Panel_zh"), this);
    ComboBox_zh = ui::comboBox(QStringLiteral("ComboBox_zh"), Panel_zh);
    Label_zh = ui::label(QString(), Panel_zh, QStringLiteral("Label_zh"));
    Label_zh->setVisible(false);
    auto* zh = static_cast<QHBoxLayout*>(Panel_zh->layout());
    zh->addWidget(ui::label(QStringLiteral("帐户"), Panel_zh));
    zh->addWidget(ComboBox_zh, 1);
    supplier_ = new ui::NameCode(ComboBox_gys, Label_gys);
    account_ = new ui::NameCode(ComboBox_zh, Label_zh);

    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("复位(&T)"), QStringLiteral("Button2"), this);
    auto* search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    search->addWidget(ComboBox1);
    search->addWidget(Panel_date);
    search->addWidget(Panel_gys);
    search->addWidget(Panel_zh);
    search->addWidget(Button1);
    search->addWidget(Button2);
    search->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    const QList<QPair<QString, int>> columns = {
        {QStringLiteral("摘要"), 119},   {QStringLiteral("供应商"), 183},   {QStringLiteral("付款日期"), 63},
        {QStringLiteral("金额"), 82},    {QStringLiteral("开户行"), 82},    {QStringLiteral("银行帐号"), 102},
        {QStringLiteral("付款类型"), 64}, {QStringLiteral("付款方式"), 64}};
    for (int i = 0; i < columns.size(); ++i)
        DBGrid1->column(i).title(columns[i].first).width(columns[i].second).titleCentered();
    DBGrid1->column(0).footerCount();
    DBGrid1->column(QStringLiteral("fkjine")).format(QStringLiteral("0.00")).footerSum(QStringLiteral("0.00"));
    for (const char* f : {"gys_bianma", "zh_bianma", "ID"})
        DBGrid1->column(QString::fromLatin1(f)).hide();

    Button3 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button3"), this);
    Button5 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button5"), this);
    Button6 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button6"), this);
    Button4 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button4"), this);
    Button7 = ui::button(QStringLiteral("导出Excel"), QStringLiteral("Button7"), this);
    Button8 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button8"), this);

    auto* box = new QVBoxLayout(this);
    box->addLayout(search);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button3, Button5, Button6, Button4, Button7, Button8}));

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox1Change(); }));
    for (QWidget* w : {static_cast<QWidget*>(DateTimePicker1), static_cast<QWidget*>(DateTimePicker2),
                       static_cast<QWidget*>(ComboBox_gys), static_cast<QWidget*>(ComboBox_zh)})
        ui::onEnter(w, [this] { find(); });
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button2, [this] { reset(); });
    ui::onClick(Button_gys, [] {
        openSupplierPicker(QStringLiteral("cgfkgl_w"));
    });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button4, [this] { printClick(); });
    ui::onClick(Button7, [this] { exportClick(); });
    ui::onClick(Button8, [this] { close(); });
    setEntryMode(false);
    resize(860, 520);
}

void Tcgfkgl_w::setEntryMode(bool entry)
{
    entry_ = entry;
    for (QPushButton* b : {Button3, Button5, Button6})
        b->setVisible(entry);
    DBGrid1->setDoubleClickHandler(entry ? std::function<void()>([this] { Button5Click(); }) : std::function<void()>());
}

void Tcgfkgl_w::FormShow()
{
    fillAccountList();
    fillSupplierList();
    reset();
    find();
}

void Tcgfkgl_w::fillAccountList()
{
    account_->clearList();
    const db::ResultSet r = db::select(QStringLiteral("select kaihuhang, bianma from ") +
                                       db::checkIdentifier(tab_jxczhanghuku) + QStringLiteral(" order by bianma"));
    for (int i = 0; i < r.recordCount(); ++i)
        account_->addEntry(db::Field(r.value(i, 0)).trimmed(), db::Field(r.value(i, 1)).asString());
}

void Tcgfkgl_w::fillSupplierList()
{
    supplier_->clearList();
    const db::ResultSet r = db::select(QStringLiteral("select gys_name, gys_bianma from ") +
                                       db::checkIdentifier(tab_gongyingshangku) + QStringLiteral(" order by gys_bianma"));
    for (int i = 0; i < r.recordCount(); ++i)
        supplier_->addEntry(db::Field(r.value(i, 0)).trimmed(), db::Field(r.value(i, 1)).asString());
}

void Tcgfkgl_w::reset()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    if (ComboBox1->currentIndex() != 0)
        ComboBox1->setCurrentIndex(0);  // runs ComboBox1Change
    else
        ComboBox1Change();
}

void Tcgfkgl_w::ComboBox1Change()
{
    const QString field = ComboBox1->currentText();
    Panel_date->setVisible(field == QStringLiteral("付款日期"));
    Panel_gys->setVisible(field == QStringLiteral("供应商"));
    Panel_zh->setVisible(field == QStringLiteral("帐户"));
    if (field == QStringLiteral("供应商") && ComboBox_gys->count() == 0)
        fillSupplierList();
    if (field == QStringLiteral("帐户") && ComboBox_zh->count() == 0)
        fillAccountList();
}

void Tcgfkgl_w::find()
{
    // The date range applies whatever panel is shown.
    const QString d1 = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString d2 = DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"));
    where_ = QStringLiteral("(fkdate>=? and fkdate<=?)");
    params_ = {d1, d2};
    QString hint = QStringLiteral(" where (fkdate>='%1' and fkdate<='%2')").arg(d1, d2);
    const QString field = ComboBox1->currentText();
    auto byCode = [&](const QString& column, ui::NameCode* code) {
        if (code->name().isEmpty()) {
            where_ += QStringLiteral(" and %1>0").arg(column);
            hint += QStringLiteral(" and %1>0").arg(column);
            return;
        }
        bool ok = false;
        const qint64 n = code->code().toLongLong(&ok);
        where_ += QStringLiteral(" and %1=?").arg(column);
        params_ << (ok ? QVariant(n) : QVariant());  // a name that names no entry selects nothing
        hint += QStringLiteral(" and %1=%2").arg(column, ok ? QString::number(n) : QStringLiteral("NULL"));
    };
    if (field == QStringLiteral("供应商"))
        byCode(QStringLiteral("gys_bianma"), supplier_);
    else if (field == QStringLiteral("帐户"))
        byCode(QStringLiteral("zh_bianma"), account_);
    Button1->setToolTip(hint);
    appended_.clear();
    openList();
}

void Tcgfkgl_w::openList()
{
    QString sql = QStringLiteral("select * from ") + db::checkIdentifier(tab_fukuanmingxiku) + QStringLiteral(" where (") +
                  where_ + QStringLiteral(")");
    db::Params params = params_;
    for (qint64 id : appended_) {
        sql += QStringLiteral(" or ID=?");
        params << id;
    }
    DBGrid1->open(sql, params);
}

qint64 Tcgfkgl_w::currentId() const
{
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("ID")).asInteger();
}

void Tcgfkgl_w::Button3Click()
{
    cgfkgl_fklr_w->clearEntry();
    cgfkgl_fklr_w->setMode(Tcgfkgl_fklr_w::Mode::Add);
    ui::showModal(*cgfkgl_fklr_w);
}

void Tcgfkgl_w::Button5Click()
{
    if (DBGrid1->isEmpty() || currentId() < 0)
        return;
    cgfkgl_fklr_w->fill(payments::load(currentId()));
    cgfkgl_fklr_w->setMode(Tcgfkgl_fklr_w::Mode::Edit);
    ui::showModal(*cgfkgl_fklr_w);
}

void Tcgfkgl_w::Button6Click()
{
    if (DBGrid1->isEmpty() || currentId() < 0)
        return;
    const qint64 id = currentId();
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？")))
        return;
    payments::remove(id);
    DBGrid1->reopen();
}

void Tcgfkgl_w::appendsave(const payments::Payment& p)
{
    appended_ << payments::add(p);
    openList();
    DBGrid1->locate(QStringLiteral("ID"), appended_.last());
}

void Tcgfkgl_w::editsave(const payments::Payment& p)
{
    const qint64 id = currentId();
    if (id < 0)
        return;
    payments::update(id, p);
    DBGrid1->reopen();
}

void Tcgfkgl_w::printClick()
{
    if (DBGrid1->isEmpty())
        return;
    bb_cgfkmxb_w->rq->text = QStringLiteral("起始:") + DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")) +
                             QStringLiteral(" 终止:") + DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"));
    bb_cgfkmxb_w->bt->text = QStringLiteral("采购付款明细表");
    bb_cgfkmxb_w->open(QStringLiteral("select * from ") + db::checkIdentifier(tab_fukuanmingxiku) + QStringLiteral(" where (") +
                           where_ + QStringLiteral(") order by fkdate"),
                       params_);
    bb_cgfkmxb_w->preview();
}

void Tcgfkgl_w::exportClick()
{
    excel_export_grid = DBGrid1;
    ui::showModal(*toExcel_w);
}

PICKER_ENTRY(danweiliebiao_w, "cgfkgl_w") { cgfkgl_w->chooseSupplier(danweiliebiao_w->chosenName(), danweiliebiao_w->chosenCode()); }

PICKER_ENTRY(danweiliebiao_w, "cgfkgl_fklr_w")
{
    cgfkgl_fklr_w->supplier->choose(danweiliebiao_w->chosenName(), danweiliebiao_w->chosenCode());
}

void Tcgfkgl_w::chooseSupplier(const QString& name, const QString& code) { supplier_->choose(name, code); }
