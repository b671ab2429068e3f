/*
 * Maintains the standard voucher-line summaries in zhaiyaoku (text in zhaiyaoN, short code in zjf)
 * and lets the voucher take one. The ledger functions do the SQL. The list form shows each row's
 * text, keeps its ID as item data, and searches, deletes and prints. A double click writes the
 * chosen text into the voucher's current summary cell. Adding and editing go through the entry
 * dialog: the list calls prepare with a mode and values, then shows it modally. A successful save
 * closes the dialog and refills the list through zhaiyaogl_w->FormShow.
 */
#include "ledger/zhaiyaogl.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/text.h"
#include "db/database.h"
#include "ledger/bb_kemuzymxbiao.h"
#include "ledger/voucherlines.h"
#include "base/messages.h"
#include "ui/loadedrecord.h"
#include "ui/widgets.h"

REGISTER_FORM(Tzhaiyaogl_lr_w, zhaiyaogl_lr_w)
REGISTER_FORM(Tzhaiyaogl_w, zhaiyaogl_w)

MENU_SHOWS("摘要管理", zhaiyaogl_w);

namespace ledger {

qint64 addSummary(const QString& text, const QString& code)
{
    // The text goes through cleanName and the code is only trimmed, the same normalising as
    // updateSummary. The new ID comes from SQLite's last_insert_rowid() on the same connection, so
    // it must follow the insert directly.
    db::exec(QStringLiteral("insert into zhaiyaoku(zhaiyaoN,zjf) values(?,?)"), {text::cleanName(text), code.trimmed()});
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool updateSummary(qint64 id, const QString& text, const QString& code)
{
    // The result is whether any row was affected, so an ID with no row left gives false.
    return db::exec(QStringLiteral("update zhaiyaoku set zhaiyaoN=?, zjf=? where ID=?"),
             {text::cleanName(text), code.trimmed(), id}) > 0;
}

void deleteSummary(qint64 id) { db::exec(QStringLiteral("delete from zhaiyaoku where ID=?"), {id}); }

}  // namespace ledger

namespace {
const QString kNoneSelected = QStringLiteral("请点击列表选中摘要项目。");
}

// ---- entry dialog ----

Tzhaiyaogl_lr_w::Tzhaiyaogl_lr_w() : ui::Form(QStringLiteral("zhaiyaogl_lr_w"), QStringLiteral("科目摘要"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    grid->addWidget(ui::label(QStringLiteral("编码"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(ui::label(QStringLiteral("内容"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    Button6 = ui::button(QStringLiteral("新增保存"), QStringLiteral("Button6"), this);
    Button1 = ui::button(QStringLiteral("取消(&C)"), QStringLiteral("Button1"), this);
    grid->addLayout(ui::buttonRow({Button6, Button1}), 2, 0, 1, 2);
    ui::onEnter(Edit1, [this] { Edit2->setFocus(); });
    ui::onEnter(Edit2, [this] { Button6Click(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button1, [this] { close(); });
    // The record keeper is given Button6Click as its save callback. Any save it triggers therefore
    // passes the same two checks and the same store path as the button.
    loaded_ = new ui::LoadedRecord(this, [this] { return Button6Click(); });
    resize(320, 120);
}

void Tzhaiyaogl_lr_w::prepare(Mode mode, qint64 id, const QString& code, const QString& text)
{
    mode_ = mode;
    id_ = id;
    // Edit loads the zhaiyaoku row with this ID, and Button6Click later writes through it. Append
    // starts a new record instead. id_ is kept in both cases.
    if (mode == Mode::Edit)
        loaded_->load(QStringLiteral("zhaiyaoku"), QStringLiteral("ID"), id);
    else
        loaded_->startNew();
    Button6->setText(mode == Mode::Append ? QStringLiteral("新增保存") : QStringLiteral("修改后保存"));
    Edit1->setText(code);
    Edit2->setText(text);
}

void Tzhaiyaogl_lr_w::FormShow()
{
    Edit1->selectAll();
    Edit1->setFocus();
}

bool Tzhaiyaogl_lr_w::Button6Click()
{
    // Both checks refuse before anything is written. The code only has to be non-empty after
    // trimming, while the text has to survive cleanName, the same cleaning the store applies.
    if (Edit1->text().trimmed().isEmpty()) {
        ui::messages().info(QStringLiteral("摘要编码不能为空。"));
        return false;
    }
    if (text::cleanName(Edit2->text()).isEmpty()) {
        ui::messages().info(QStringLiteral("摘要内容不能为空。"));
        return false;
    }
    if (mode_ == Mode::Edit) {
        // The summary loaded; said only when its row was written.
        if (!loaded_->write([this](const QVariant& id) { return ledger::updateSummary(id.toLongLong(), Edit2->text(), Edit1->text()); }))
            return false;
    } else {
        ledger::addSummary(Edit2->text(), Edit1->text());
        loaded_->keep();
        ui::messages().info(QStringLiteral("记录已新增。"));
    }
    close();
    // The list is refilled with every summary, even when Edit1 still holds a search text.
    zhaiyaogl_w->FormShow();
    return true;
}

// ---- list ----

Tzhaiyaogl_w::Tzhaiyaogl_w() : ui::Form(QStringLiteral("zhaiyaogl_w"), QStringLiteral("摘要"))
{
    auto* grid = new QGridLayout(this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    grid->addWidget(Edit1, 0, 0);
    grid->addWidget(ListBox1, 1, 0);
    Button5 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button5"), this);
    Button1 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("确定(&S)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button4"), this);
    Button6 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button6"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Button5, Button1, Button2, Button3, Button4, Button6})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1, 2, 1);
    ui::onEnter(Edit1, [this] { Edit1KeyPress(); });
    connect(ListBox1, &QListWidget::itemClicked, this, ui::handler([this] { ListBox1Click(); }));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, ui::handler([this] { ListBox1DblClick(); }));
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { close(); });
    ui::onClick(Button4, [this] { close(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    resize(420, 360);
}

void Tzhaiyaogl_w::fill(const QString& where, const QVariantList& params)
{
    const db::ResultSet rows =
        db::select(QStringLiteral("select ID, zhaiyaoN from zhaiyaoku%1 order by ID").arg(where), params);
    ListBox1->clear();
    for (const auto& row : rows.rows()) {
        auto* item = new QListWidgetItem(row[1].toString().trimmed(), ListBox1);
        // The ID is stored as Qt::UserRole data, so a selection maps back to its row without
        // relying on the trimmed text, which may repeat.
        item->setData(Qt::UserRole, row[0]);
    }
}

void Tzhaiyaogl_w::FormShow() { fill({}, {}); }

void Tzhaiyaogl_w::Edit1KeyPress()
{
    fill(QStringLiteral(" where zhaiyaoN like ?") + text::likeEscapeClause(),
         {text::likeContains(Edit1->text().trimmed())});
}

qint64 Tzhaiyaogl_w::selectedId() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

void Tzhaiyaogl_w::ListBox1Click()
{
    const qint64 id = selectedId();
    if (id == 0)
        return;
    // The dialog's own mode is passed back, so Append or Edit stays as it was. In Edit, prepare
    // also reloads the record for this ID.
    const QString text = ListBox1->currentItem()->text();
    Edit1->setText(text);
    const QString code = db::scalar(QStringLiteral("select zjf from zhaiyaoku where ID=?"), {id}).toString().trimmed();
    zhaiyaogl_lr_w->prepare(zhaiyaogl_lr_w->mode(), id, code, text);
}

void Tzhaiyaogl_w::ListBox1DblClick()
{
    ledger::VoucherLines* lines = ledger::voucherLines();
    if (selectedId() != 0 && lines) {
        // Text is written only for a positive row of a "zy" cell, for example row 2 gives "zy2".
        // With no selection or no voucher lines, the list just closes.
        if (const int row = ledger::cellRow(lines->currentCell(), QStringLiteral("zy")); row > 0)
            lines->setText(QStringLiteral("zy%1").arg(row), ListBox1->currentItem()->text().trimmed());
    }
    close();
}

void Tzhaiyaogl_w::Button5Click()
{
    zhaiyaogl_lr_w->prepare(Tzhaiyaogl_lr_w::Mode::Append, 0, QString(), QString());
    ui::showModal(*zhaiyaogl_lr_w);
}

void Tzhaiyaogl_w::Button1Click()
{
    const qint64 id = selectedId();
    if (id == 0) {
        ui::messages().info(kNoneSelected);
        return;
    }
    // Code and text are read fresh from the table rather than from the list item, which holds
    // trimmed display text only.
    const db::ResultSet row = db::select(QStringLiteral("select zhaiyaoN, zjf from zhaiyaoku where ID=?"), {id});
    zhaiyaogl_lr_w->prepare(Tzhaiyaogl_lr_w::Mode::Edit, id, row.field("zjf").trimmed(), row.field("zhaiyaoN").trimmed());
    ui::showModal(*zhaiyaogl_lr_w);
}

void Tzhaiyaogl_w::Button2Click()
{
    const qint64 id = selectedId();
    if (id == 0) {
        ui::messages().info(kNoneSelected);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除这条摘要项目吗？")))
        return;
    ledger::deleteSummary(id);
    ui::messages().info(QStringLiteral("摘要项目已删除。"));
    // The search is cleared and the full list refilled, so the deleted row disappears and no stale
    // selection remains.
    Edit1->clear();
    FormShow();
}

void Tzhaiyaogl_w::Button6Click()
{
    // The report lists every summary column in ID order, whatever search the list currently shows.
    bb_kemuzymxbiao_w->open(QStringLiteral("select * from zhaiyaoku order by ID"));
    bb_kemuzymxbiao_w->preview();
}
