/*
 * The contract card builds three pages of fields, turns them into a contracts::Contract and saves
 * it with contracts::add or contracts::update. fill shows a stored contract and writes its stored
 * document to a file in a private temporary folder. fileState and filePath then decide which bytes
 * the next save stores, and the import and clear buttons change them. Each of the two
 * implementation dates has a read-only cover; while the cover is shown the date counts as empty.
 * store runs the required-field checks, then readContract, then reads the document's bytes, and
 * only then adds or changes the row and refreshes the list through hetonggl_w->afterSave.
 */
#include "office/hetonggl_lr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "core/load_tongyong_open.h"
#include "office/hetongtypegl.h"
#include "ui/loadedrecord.h"
#include "ui/fields.h"
#include "ui/numberbox.h"
#include "base/messages.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/widgets.h"

REGISTER_FORM(Thetonggl_lr_w, hetonggl_lr_w)

namespace contracts {

// The path is trimmed before it is checked and opened, so surrounding spaces typed into the file
// name field do not make an existing file fail.
bool openDocument(const QString& path)
{
    const QFileInfo info(path.trimmed());
    if (path.trimmed().isEmpty() || !info.exists() || !info.isFile() || info.isExecutable())
        return false;
    ui::openFile(info.absoluteFilePath());
    return true;
}

QString storedCopyPath()
{
    // The folder is created on the first call and kept for the rest of the run, so every call
    // returns the same temp.doc and each fill overwrites the previous copy. If the folder cannot
    // be created, every call throws, and so does every fill.
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error(QStringLiteral("无法创建临时文件夹。").toStdString());
    return dir.filePath(QStringLiteral("temp.doc"));
}

}  // namespace contracts

namespace {

// Keeps a cover over its date picker, whatever the picker's size.
class CoverFilter : public QObject {
public:
    // The filter is parented to the picker, so it is deleted together with the picker.
    CoverFilter(QWidget* picker, QWidget* cover) : QObject(picker), cover_(cover) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // The cover is resized to the picker's full rectangle on every resize, so the picker's
        // date never shows around its edges. Returning false lets the picker handle the resize
        // itself as usual.
        if (e->type() == QEvent::Resize)
            cover_->setGeometry(static_cast<QWidget*>(obj)->rect());
        return false;
    }
private:
    QWidget* cover_;
};

// The cover is a child of the picker and is visible when created, so each implementation date
// starts out as empty until its caption is clicked.
QLineEdit* coverOver(QDateEdit* picker, const QString& name, const QString& hint)
{
    auto* cover = ui::lineEdit(name, picker);
    cover->setReadOnly(true);
    cover->setToolTip(hint);
    cover->setGeometry(picker->rect());
    picker->installEventFilter(new CoverFilter(picker, cover));
    return cover;
}

QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

QString Thetonggl_lr_w::saveCaption(Mode mode)
{
    return mode == Mode::Edit ? QStringLiteral("修改后保存(&S)") : QStringLiteral("新增保存(&S)");
}

// Each field is created by ui::FieldPanel from its caption, kind and object name, and is fetched
// back below by that object name from the same panel.
Thetonggl_lr_w::Thetonggl_lr_w() : ui::Form(QStringLiteral("hetonggl_lr_w"), QStringLiteral("合同管理"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, QStringLiteral("基本信息"));
    PageControl1->addTab(TabSheet2, QStringLiteral("乙方信息"));
    PageControl1->addTab(TabSheet3, QStringLiteral("合同备注"));

    using ui::FieldKind;
    ui::FieldPanel basic(TabSheet1, {
        {"合同编号", FieldKind::Text, "Edit_htbh", 160}, {"合同名称", FieldKind::Text, "Edit_htmc", 200},
        {"合同分类", FieldKind::Combo, "ComboBox_htfl", 160}, {"合同金额", FieldKind::Number, "Edit_htje", 200},
        {"签订日期", FieldKind::Date, "DateTimePicker_qdrq", 160}, {"计划工期", FieldKind::Digits, "Edit_jhgq", 200},
        {"计划起始", FieldKind::Date, "DateTimePicker_jhqs", 160}, {"计划终止", FieldKind::Date, "DateTimePicker_jhzz", 200},
        {"执行状态", FieldKind::Combo, "ComboBox_zxzt", 160}, {"起草人", FieldKind::Text, "Edit_qcr", 200},
        {"签字人", FieldKind::Text, "Edit_qzr", 160}, {"实际工期", FieldKind::Digits, "Edit_sjgq", 200},
        {"开 户 行", FieldKind::Text, "Edit_wfkhh", 160}, {"银行帐号", FieldKind::Text, "Edit_wfzh", 200},
        {"文 件 名", FieldKind::Text, "Edit4", 0, 2},
    }, 2);
    TabSheet1->setLayout(basic.layout());
    ui::FieldPanel partyB(TabSheet2, {
        {"单位名称", FieldKind::Text, "Edit_dfdw", 0, 2},
        {"签 字 人", FieldKind::Text, "Edit_dfqzr", 160}, {"联系电话", FieldKind::Text, "Edit_lxdh", 200},
        {"通讯地址", FieldKind::Text, "Edit_dz", 0, 2},
        {"开 户 行", FieldKind::Text, "Edit_dfkhh", 160}, {"帐    号", FieldKind::Text, "Edit_dfzh", 200},
        {"实施起始", FieldKind::Date, "DateTimePicker_ssqs", 160}, {"实施终止", FieldKind::Date, "DateTimePicker_sszz", 200},
    }, 2);
    TabSheet2->setLayout(partyB.layout());
    ui::FieldPanel remark(TabSheet3, {{"", FieldKind::Memo, "Memo1"}});
    TabSheet3->setLayout(remark.layout());

    Edit_htbh = basic.get<QLineEdit>("Edit_htbh");
    Edit_htmc = basic.get<QLineEdit>("Edit_htmc");
    ComboBox_htfl = basic.get<QComboBox>("ComboBox_htfl");
    Edit_htje = basic.get<QLineEdit>("Edit_htje");
    DateTimePicker_qdrq = basic.get<QDateEdit>("DateTimePicker_qdrq");
    Edit_jhgq = basic.get<QLineEdit>("Edit_jhgq");
    DateTimePicker_jhqs = basic.get<QDateEdit>("DateTimePicker_jhqs");
    DateTimePicker_jhzz = basic.get<QDateEdit>("DateTimePicker_jhzz");
    ComboBox_zxzt = basic.get<QComboBox>("ComboBox_zxzt");
    ComboBox_zxzt->addItems({QStringLiteral("合同实施前"), QStringLiteral("合同实施中"), QStringLiteral("合同已实施")});
    Edit_qcr = basic.get<QLineEdit>("Edit_qcr");
    Edit_qzr = basic.get<QLineEdit>("Edit_qzr");
    Edit_wfkhh = basic.get<QLineEdit>("Edit_wfkhh");
    Edit_wfzh = basic.get<QLineEdit>("Edit_wfzh");
    Edit_sjgq = basic.get<QLineEdit>("Edit_sjgq");
    Edit4 = basic.get<QLineEdit>("Edit4");
    Edit_dfdw = partyB.get<QLineEdit>("Edit_dfdw");
    Edit_dfqzr = partyB.get<QLineEdit>("Edit_dfqzr");
    Edit_lxdh = partyB.get<QLineEdit>("Edit_lxdh");
    Edit_dz = partyB.get<QLineEdit>("Edit_dz");
    Edit_dfkhh = partyB.get<QLineEdit>("Edit_dfkhh");
    Edit_dfzh = partyB.get<QLineEdit>("Edit_dfzh");
    DateTimePicker_ssqs = partyB.get<QDateEdit>("DateTimePicker_ssqs");
    DateTimePicker_sszz = partyB.get<QDateEdit>("DateTimePicker_sszz");
    Memo1 = remark.get<QPlainTextEdit>("Memo1");
    // The covers can only be made after the pickers exist, because each cover is placed over its
    // own picker.
    Edit_ssqs = coverOver(DateTimePicker_ssqs, QStringLiteral("Edit_ssqs"), QStringLiteral("点击 [实施起始] 选择日期"));
    Edit_sszz = coverOver(DateTimePicker_sszz, QStringLiteral("Edit_sszz"), QStringLiteral("点击 [实施终止] 选择日期"));

    // Captions that act when clicked.
    QWidget* label8 = basic.caption("ComboBox_htfl");
    label8->setObjectName(QStringLiteral("Label8"));
    QWidget* label17 = basic.caption("Edit4");
    label17->setObjectName(QStringLiteral("Label17"));
    QWidget* label23 = partyB.caption("DateTimePicker_ssqs");
    label23->setObjectName(QStringLiteral("Label23"));
    QWidget* label11 = partyB.caption("DateTimePicker_sszz");
    label11->setObjectName(QStringLiteral("Label11"));
    // Four captions act when clicked: the type caption reloads the types, the file name caption
    // picks a path, and the two date captions show or hide their covers.
    ui::onClicked(label8, [this] { Label8Click(); });
    ui::onClicked(label17, [this] { Label17Click(); });
    ui::onClicked(label23, [this] { Label23Click(); });
    ui::onClicked(label11, [this] { Label11Click(); });
    Edit4->setToolTip(QStringLiteral("点击 [文件名] 选择包含路径的文件名,\r注意:此次操作只保存文件的存放位置。"));

    // Contract numbers are upper case as they are typed.
    connect(Edit_htbh, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper())
            return;
        const int at = Edit_htbh->cursorPosition();
        Edit_htbh->setText(t.toUpper());
        Edit_htbh->setCursorPosition(at);
    });

    Button5 = ui::button(QStringLiteral("阅读文件(&R)"), QStringLiteral("Button5"), this);
    Button3 = ui::button(QStringLiteral("导入文件(&L)"), QStringLiteral("Button3"), this);
    Button3->setToolTip(QStringLiteral("选中的文件保存在数据库里。"));
    Button4 = ui::button(QStringLiteral("清除文件(&E)"), QStringLiteral("Button4"), this);
    // The button starts with the add caption; setMode changes it to the edit caption.
    Button1 = ui::button(saveCaption(Mode::Append), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button5, Button3, Button4})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* box = new QVBoxLayout(this);
    box->addWidget(PageControl1);
    box->addLayout(buttons);

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("合同分类"));
    ui::gateLike(N1, QStringLiteral("合同分类"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // The record's callback saves with leaving set to true, so after a successful add no
    // "continue?" question is asked.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    resize(600, 380);
}

// Only the mode and the save button's caption change here; the fields are left as they are.
void Thetonggl_lr_w::setMode(Mode mode)
{
    mode_ = mode;
    Button1->setText(saveCaption(mode));
}

// The type list is reloaded at every show, so types added elsewhere since the last show appear.
void Thetonggl_lr_w::FormShow()
{
    Label8Click();
    PageControl1->setCurrentWidget(TabSheet1);
    Edit_htbh->setFocus();
}

// clear() empties the edit text, so the shown type is saved first and put back afterwards. This
// means a typed or loaded type survives the reload even if it is no longer in the list.
void Thetonggl_lr_w::Label8Click()
{
    const QString shown = ComboBox_htfl->currentText();
    ComboBox_htfl->clear();
    ComboBox_htfl->addItems(office::contractTypeNames());
    ComboBox_htfl->setEditText(shown);
}

// The list is reloaded after the modal type dialog closes, so the types just edited there are
// offered at once.
void Thetonggl_lr_w::N1Click()
{
    ui::showModal(*hetongtypegl_w);
    Label8Click();
}

// isHidden reflects only the cover's own visibility, so the state is right even while the card
// itself is not shown, when isVisible would return false.
bool Thetonggl_lr_w::coverShown(QLineEdit* cover) const { return !cover->isHidden(); }

void Thetonggl_lr_w::setCover(QLineEdit* cover, bool shown)
{
    // Raising the cover keeps it on top of the picker's other children, which would otherwise draw
    // over it.
    cover->setVisible(shown);
    if (shown)
        cover->raise();
}

void Thetonggl_lr_w::Label23Click() { setCover(Edit_ssqs, !coverShown(Edit_ssqs)); }
void Thetonggl_lr_w::Label11Click() { setCover(Edit_sszz, !coverShown(Edit_sszz)); }

// fileState and filePath are always cleared, even when the file name is kept, so a contract added
// next stores no document unless one is imported again.
void Thetonggl_lr_w::clearEntry(bool keepFileName)
{
    for (QLineEdit* e : {Edit_htbh, Edit_htmc, Edit_htje, Edit_jhgq, Edit_qcr, Edit_qzr, Edit_wfkhh, Edit_wfzh, Edit_sjgq,
                         Edit_dfdw, Edit_dfqzr, Edit_lxdh, Edit_dz, Edit_dfkhh, Edit_dfzh})
        e->clear();
    if (!keepFileName)
        Edit4->clear();
    ComboBox_htfl->setEditText(QString());
    ComboBox_zxzt->setEditText(QString());
    Memo1->clear();
    for (QDateEdit* d : {DateTimePicker_qdrq, DateTimePicker_jhqs, DateTimePicker_jhzz, DateTimePicker_ssqs, DateTimePicker_sszz})
        d->setDate(QDate::currentDate());
    setCover(Edit_ssqs, true);
    setCover(Edit_sszz, true);
    fileState = FileState::Clear;
    filePath.clear();
}

// Every field is overwritten, so nothing from an earlier contract remains except the page and
// focus.
void Thetonggl_lr_w::fill(const contracts::Contract& c, const contracts::Document& document)
{
    Edit_htbh->setText(c.htbianma);
    Edit_htmc->setText(c.htname);
    Edit_dfdw->setText(c.yifang);
    ComboBox_htfl->setEditText(c.httype);
    ui::showFigure(Edit_htje, c.htjine);
    DateTimePicker_qdrq->setDate(c.qddate);
    Edit_jhgq->setText(QString::number(c.jhgq));
    DateTimePicker_jhqs->setDate(c.qsdate);
    DateTimePicker_jhzz->setDate(c.zzdate);
    ComboBox_zxzt->setEditText(c.dotype);
    Edit_qcr->setText(c.qcren);
    Edit_qzr->setText(c.qzren);
    Edit_wfkhh->setText(c.wf_kaihuhang);
    Edit_wfzh->setText(c.wf_zhanghao);
    // An empty actual duration is shown as a blank field, and readContract turns a blank field
    // back into an empty value.
    Edit_sjgq->setText(c.sjgq ? QString::number(*c.sjgq) : QString());
    Edit_dfqzr->setText(c.yf_qzren);
    Edit_lxdh->setText(c.yf_tele);
    Edit_dz->setText(c.yf_address);
    Edit_dfkhh->setText(c.yf_kaihuhang);
    Edit_dfzh->setText(c.yf_zhanghao);
    // A null implementation date shows its cover and puts today's date in the picker underneath.
    // While the cover stays shown the date is saved as null again.
    setCover(Edit_ssqs, !c.yf_startdate.isValid());
    setCover(Edit_sszz, !c.yf_enddate.isValid());
    DateTimePicker_ssqs->setDate(c.yf_startdate.isValid() ? c.yf_startdate : QDate::currentDate());
    DateTimePicker_sszz->setDate(c.yf_enddate.isValid() ? c.yf_enddate : QDate::currentDate());
    Memo1->setPlainText(c.htmemo);
    Edit4->setText(c.wjm);
    // The stored document is copied out afresh at every load, to be read or stored again.
    const QString copy = contracts::storedCopyPath();
    // Any old copy is removed first, so a contract without a document leaves no file from the
    // previous load.
    QFile::remove(copy);
    if (document.isNull()) {
        fileState = FileState::Clear;
        filePath.clear();
        return;
    }
    QFile out(copy);
    // A write that fails to open or writes fewer bytes than the document holds throws instead of
    // leaving a partial copy for a later save to store.
    if (!out.open(QIODevice::WriteOnly) || out.write(document.toByteArray()) != document.toByteArray().size())
        throw std::runtime_error(QStringLiteral("文件 %1 不能写入。").arg(copy).toStdString());
    fileState = FileState::Load;
    // filePath points at the copy, so saving without touching the document stores the same bytes
    // again.
    filePath = copy;
}

QString Thetonggl_lr_w::readContract(contracts::Contract* c, QWidget** field) const
{
    // A loaded amount left unchanged is stored as it is; one typed is held to the setting.
    const std::optional<QVariant> kept = ui::unchangedFigure(Edit_htje);
    const std::optional<double> amount = kept ? money::readNumber(Edit_htje->text())
                                              : money::readHeld(Edit_htje->text(), appSettings().amountDecimals());
    if (!amount) {
        *field = Edit_htje;
        // A blank amount gets its own message; other text that is not a number gets the message
        // money builds from that text.
        return Edit_htje->text().trimmed().isEmpty() ? QStringLiteral("合同金额必须为数字。")
                                                     : money::notANumberMessage(Edit_htje->text());
    }
    c->htjine = *amount;
    c->keptAmount = kept.value_or(QVariant());
    bool ok = false;
    // A negative amount is refused whether it was loaded or typed; the limit check applies only to
    // typed amounts.
    if ((!kept && !money::withinLimit(c->htjine)) || c->htjine < 0) {
        *field = Edit_htje;
        return c->htjine < 0 ? QStringLiteral("合同金额不能为负数。") : money::limitMessage();
    }
    // The required checks in store run first, so a blank planned duration never reaches this
    // point; here only text that is not an integer is refused.
    c->jhgq = Edit_jhgq->text().trimmed().toLongLong(&ok);
    if (!ok) {
        *field = Edit_jhgq;
        return QStringLiteral("计划工期必须为整数。");
    }
    // The value is reset first, so a blank actual duration is stored as empty and never keeps a
    // previous value.
    c->sjgq.reset();
    if (!Edit_sjgq->text().trimmed().isEmpty()) {
        const qint64 actual = Edit_sjgq->text().trimmed().toLongLong(&ok);
        if (!ok) {
            *field = Edit_sjgq;
            return QStringLiteral("实际工期必须为整数。");
        }
        c->sjgq = actual;
    }
    c->htbianma = Edit_htbh->text().trimmed().toUpper();
    c->htname = Edit_htmc->text().trimmed();
    c->yifang = Edit_dfdw->text().trimmed();
    c->httype = ComboBox_htfl->currentText().trimmed();
    c->qddate = DateTimePicker_qdrq->date();
    c->qsdate = DateTimePicker_jhqs->date();
    c->zzdate = DateTimePicker_jhzz->date();
    c->dotype = ComboBox_zxzt->currentText().trimmed();
    c->qcren = Edit_qcr->text().trimmed();
    c->qzren = Edit_qzr->text().trimmed();
    c->wf_kaihuhang = Edit_wfkhh->text().trimmed();
    c->wf_zhanghao = Edit_wfzh->text().trimmed();
    c->yf_qzren = Edit_dfqzr->text().trimmed();
    c->yf_tele = Edit_lxdh->text().trimmed();
    c->yf_address = Edit_dz->text().trimmed();
    c->yf_kaihuhang = Edit_dfkhh->text().trimmed();
    c->yf_zhanghao = Edit_dfzh->text().trimmed();
    // A shown cover means the date is empty, so a null QDate is stored whatever the picker holds.
    c->yf_startdate = coverShown(Edit_ssqs) ? QDate() : DateTimePicker_ssqs->date();
    c->yf_enddate = coverShown(Edit_sszz) ? QDate() : DateTimePicker_sszz->date();
    c->htmemo = text::joinLines(Memo1->toPlainText());
    c->wjm = Edit4->text().trimmed();
    return {};
}

// The error is shown, then the page holding the field is brought forward and the field's text is
// selected and focused. It always returns false, so callers can return it directly.
bool Thetonggl_lr_w::refuse(QWidget* field, const QString& message)
{
    ui::messages().error(message);
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3})
        if (page->isAncestorOf(field))
            PageControl1->setCurrentWidget(page);
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(field); c && c->lineEdit())
        c->lineEdit()->selectAll();
    field->setFocus();
    return false;
}

void Thetonggl_lr_w::Button1Click() { store(); }

bool Thetonggl_lr_w::store(bool leaving)
{
    // The fields are checked in this order, and only the first blank one is reported. Text is
    // trimmed, so spaces alone count as blank.
    const struct { QWidget* field; QString text; const char* message; } required[] = {
        {Edit_htbh, Edit_htbh->text(), "合同编号不能为空值。"},
        {ComboBox_htfl, ComboBox_htfl->currentText(), "合同分类不能为空值。"},
        {Edit_htmc, Edit_htmc->text(), "合同名称不能为空值。"},
        {Edit_htje, Edit_htje->text(), "合同金额不能为空值。"},
        {Edit_jhgq, Edit_jhgq->text(), "计划工期不能为空值。"},
        {ComboBox_zxzt, ComboBox_zxzt->currentText(), "执行状态不能为空值。"},
        {Edit_dfdw, Edit_dfdw->text(), "乙方单位名称不能为空值。"},
    };
    for (const auto& r : required)
        if (r.text.trimmed().isEmpty())
            return refuse(r.field, QString::fromUtf8(r.message));
    contracts::Contract c;
    QWidget* field = nullptr;
    if (const QString why = readContract(&c, &field); !why.isEmpty())
        return refuse(field, why);
    // The document's bytes are read now: a file that cannot be read stops the save.
    contracts::Document document = contracts::noDocument();
    if (fileState == FileState::Load) {
        QFile f(filePath);
        if (!f.open(QIODevice::ReadOnly)) {
            ui::messages().error(QStringLiteral("文件 %1 不能读取。").arg(filePath));
            return false;
        }
        document = f.readAll();
    }
    // An add stores the new row, refreshes the list on that row and then asks whether to go on.
    // Yes clears the card but keeps the file name; No closes the card. A refusal from add is shown
    // on the contract number field.
    if (mode_ == Mode::Append) {
        qint64 rowid = -1;
        if (const QString why = contracts::add(c, document, &rowid); !why.isEmpty())
            return refuse(Edit_htbh, why);
        hetonggl_w->afterSave(rowid);
        loaded->keep();
        ui::messages().info(QStringLiteral("记录已新增。"));
        // When store is called through the record's callback, it returns here without the question
        // and does not close the card.
        if (leaving)
            return true;
        if (ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
            clearEntry(true);
            loaded->keep();
            PageControl1->setCurrentWidget(TabSheet1);
            Edit_htbh->setFocus();
        } else {
            close();
        }
        return true;
    }
    // An edit runs the update through the loaded record with the row's id. A refusal returns
    // false, so the card stays open with the field focused; only a successful update closes it.
    if (!loaded->write([&](const QVariant& rowid) {
            if (const QString why = contracts::update(rowid.toLongLong(), c, document); !why.isEmpty())
                return refuse(Edit_htbh, why);
            hetonggl_w->afterSave(rowid.toLongLong());
            return true;
        }))
        return false;
    close();
    return true;
}

// Cancelling the picker leaves the document state unchanged. Only the path is taken here, and its
// bytes are read by the next save.
void Thetonggl_lr_w::Button3Click()
{
    const QString path = ui::pickFile(*load_tongyong_open_w);
    if (path.isEmpty())
        return;
    fileState = FileState::Load;
    filePath = path;
}

// The next save stores no document. The file name field is left as it is.
void Thetonggl_lr_w::Button4Click()
{
    fileState = FileState::Clear;
    filePath.clear();
}

// A path in the file name field is opened in preference to the imported or stored document. With
// neither, nothing happens and no message is shown.
void Thetonggl_lr_w::Button5Click()
{
    QString path;
    if (!Edit4->text().trimmed().isEmpty())
        path = Edit4->text().trimmed();
    else if (fileState == FileState::Load)
        path = filePath;
    else
        return;
    if (!contracts::openDocument(path))
        ui::messages().error(QStringLiteral("该文件不能打开。"));
}

// Only the path is put in the file name field; no bytes are read and fileState is untouched.
void Thetonggl_lr_w::Label17Click()
{
    const QString path = ui::pickFile(*load_tongyong_open_w);
    if (!path.isEmpty())
        Edit4->setText(path);
}
