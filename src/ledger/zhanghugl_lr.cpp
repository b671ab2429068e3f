/*
 * Builds the account dialog and saves through the account screen. The save button's caption is the
 * mode. prepareAdd sets the adding caption, clears the fields and calls getnewhao, which reads the
 * account screen's cash choice, so zhanghugl_w must exist before either runs. store lets
 * bankledger::accountRefusal judge the typed values and focuses the field it names. An accepted
 * account is written by zhanghugl_w->appendsave when adding, or by editsave with the code
 * LoadedRecord holds when changing. LoadedRecord is given store(true) as the save made when the
 * dialog is left with typed work.
 */
#include "ledger/zhanghugl_lr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "ledger/bankledger.h"
#include "ledger/zhanghugl.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/widgets.h"

REGISTER_FORM(Tzhanghugl_lr_w, zhanghugl_lr_w)

Tzhanghugl_lr_w::Tzhanghugl_lr_w() : ui::Form(QStringLiteral("zhanghugl_lr_w"), QStringLiteral("帐户"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* grid = new QGridLayout;
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), this);
    // The code is never typed: getnewhao fills it, and an empty box means the code rule gave none.
    Edit4->setEnabled(false);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({QStringLiteral("现金"), QStringLiteral("工行"), QStringLiteral("建行"), QStringLiteral("农行"),
                         QStringLiteral("中行"), QStringLiteral("交行"), QStringLiteral("商行"), QStringLiteral("招行"),
                         QStringLiteral("兴业"), QStringLiteral("中信"), QStringLiteral("浦发"), QStringLiteral("发展")});
    // Starts blank instead of on the first item, so a bank account's bank must be picked or typed.
    ComboBox1->setEditText(QString());
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("借"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4 = new QRadioButton(QStringLiteral("贷"), this);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton3->setChecked(true);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    // Only digits and points can be typed, so the balance carries no sign; the 借/贷 buttons give
    // its side.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit2));
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this);
    Edit3->setVisible(false);
    auto* bankCaption = new ui::ClickLabel(QStringLiteral("银行"), QStringLiteral("Label5"), this);
    grid->addWidget(ui::label(QStringLiteral("编码"), this), 0, 0);
    grid->addWidget(Edit4, 0, 1);
    grid->addWidget(ui::label(QStringLiteral("日期"), this), 0, 2);
    grid->addWidget(DateTimePicker1, 0, 3);
    grid->addWidget(bankCaption, 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(ui::label(QStringLiteral("帐号"), this), 1, 2);
    grid->addWidget(Edit1, 1, 3);
    grid->addWidget(ui::label(QStringLiteral("方向"), this), 2, 0);
    auto* sides = new QHBoxLayout;
    sides->addWidget(RadioButton3);
    sides->addWidget(RadioButton4);
    grid->addLayout(sides, 2, 1);
    grid->addWidget(ui::label(QStringLiteral("余额"), this), 2, 2);
    grid->addWidget(Edit2, 2, 3);
    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("生成帐户科目编码"), QStringLiteral("Button3"), this);
    Button3->setVisible(false);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(ui::buttonRow({Button3, Button1, Button2}));
    connect(bankCaption, &ui::ClickLabel::clicked, this, ui::handler([this] { ComboBox1->setEditText(QString()); }));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    ui::onClick(Button3, [this] { getnewhao(); });
    // store(true) returns right after writing, so a save on the way out never closes the dialog or
    // asks about a next account.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    resize(420, 150);
}

// Any caption that does not start with 新增 means the dialog is changing a loaded account.
bool Tzhanghugl_lr_w::adding() const { return Button1->text().startsWith(QStringLiteral("新增")); }

void Tzhanghugl_lr_w::resetDate()
{
    const QVariant earliest = db::scalar(QStringLiteral("select min(jzdate) from ") + db::checkIdentifier(tab_zhanghuku));
    // Only the first ten characters are read, so a stored time part is dropped. With no accounts
    // the minimum is null; that, or any other format, gives an invalid date, and today is used.
    const QDate d = QDate::fromString(earliest.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setDate(d.isValid() ? d : QDate::currentDate());
}

void Tzhanghugl_lr_w::prepareAdd()
{
    loaded->startNew();
    resetDate();
    Edit4->clear();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Button1->setText(QStringLiteral("新增保存(&S)"));
    ComboBox1->setEditText(QString());
    getnewhao();
}

void Tzhanghugl_lr_w::getnewhao()
{
    const bool cash = zhanghugl_w->RadioButton5->isChecked();
    // A cash account has no bank to choose.
    ComboBox1->setEnabled(!cash);
    const QString code = bankledger::nextAccountCode(cash);
    Edit4->setText(code);
    // With no code left, the other fields stay as they are.
    if (code.isEmpty())
        return;
    if (cash) {
        ComboBox1->setEditText(QStringLiteral("现金"));
        Edit1->setText(QStringLiteral("现金"));
        Edit1->setEnabled(false);
    } else {
        // Re-enabled because an earlier cash run may have locked it.
        Edit1->setEnabled(true);
    }
}

void Tzhanghugl_lr_w::Button1Click() { store(); }

bool Tzhanghugl_lr_w::store(bool leaving)
{
    const bankledger::Refusal r = bankledger::accountRefusal(
        {Edit4->text(), ComboBox1->currentText(), Edit1->text(), RadioButton3->isChecked(), Edit2->text(), DateTimePicker1->date()});
    if (!r.message.isEmpty()) {
        ui::messages().error(r.message);
        // The refusal's field decides the focus: the bank text, the number box or the balance box.
        // Any other field gets only the message.
        if (r.field == QStringLiteral("bank")) {
            ComboBox1->setFocus();
            ComboBox1->lineEdit()->selectAll();
        } else if (r.field == QStringLiteral("number") || r.field == QStringLiteral("amount")) {
            QLineEdit* e = r.field == QStringLiteral("number") ? Edit1 : Edit2;
            e->setFocus();
            e->selectAll();
        }
        return false;
    }
    if (!adding()) {
        // The account changed is the one the list loaded; said only when its row was written.
        if (!loaded->write([](const QVariant& code) { return zhanghugl_w->editsave(code.toLongLong()); }))
            return false;
        if (!leaving)
            close();
        return true;
    }
    // A refused add returns before anything closes, so the dialog stays open with the typed
    // values.
    if (!zhanghugl_w->appendsave())
        return false;
    // keep() runs after each successful add, and again after prepareAdd, so the kept state is the
    // form as it stands at that moment.
    loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    if (leaving)
        return true;
    // Answering no closes the dialog; answering yes clears it for the next account with a fresh
    // code.
    if (!ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        close();
        return true;
    }
    prepareAdd();
    loaded->keep();
    return true;
}
