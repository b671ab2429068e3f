/*
 * Edits one account in a dialog. A caller runs prepareAdd, or fill and then setMode(Edit), before
 * showing it modally. In Add mode, choosing a kind calls getnewhao, which puts the next code of
 * that kind into the hidden Edit4. Button1Click checks the fields and then calls accounts::add or
 * accounts::update. After an add, the user may stay in the dialog and enter the next account.
 */
#include "cashbank/jxczhanghugl_lr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "ui/displayformat.h"
#include "ui/fields.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxczhanghugl_lr_w, jxczhanghugl_lr_w)

namespace {

// kCash serves as a kind, an account name and an account number.
const QString kCash = QStringLiteral("现金");
const QString kBank = QStringLiteral("银行存款");

// The earliest opening date of the accounts, today when there is none; never a day of a year
// carried over (the carried accounts are dated on its last day): the first day after it.
QDate earliestOpening()
{
    const QVariant d = db::scalar(QStringLiteral("select min(jzdate) from ") + db::checkIdentifier(tab_jxczhanghuku));
    const QDate day = QDate::fromString(d.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    // An earliest date that falls inside a closed year is moved up to firstOpenDay.
    return std::max(day.isValid() ? day : QDate::currentDate(), accounts::firstOpenDay());
}

}  // namespace

Tjxczhanghugl_lr_w::Tjxczhanghugl_lr_w() : ui::Form(QStringLiteral("jxczhanghugl_lr_w"), QStringLiteral("出纳帐户"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    ComboBox2 = ui::comboBox(QStringLiteral("ComboBox2"), this);
    ComboBox2->addItems({kBank, kCash});
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({kCash, QStringLiteral("工行"), QStringLiteral("建行"), QStringLiteral("农行"), QStringLiteral("中行"),
                         QStringLiteral("交行"), QStringLiteral("商行"), QStringLiteral("招行"), QStringLiteral("兴业"),
                         QStringLiteral("中信"), QStringLiteral("浦发"), QStringLiteral("发展")});
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    RadioButton3 = new QRadioButton(QStringLiteral("借"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setChecked(true);
    RadioButton4 = new QRadioButton(QStringLiteral("贷"), this);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    // Only digits and points can be typed, so no sign is possible; readFigure does the parsing.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit2));
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), this);
    Edit4->setEnabled(false);
    Edit4->setVisible(false);  // the code is generated, never typed

    auto* nameCaption = new ui::ClickLabel(QStringLiteral("帐户"), QStringLiteral("Label2"), this);
    auto* grid = new QGridLayout;
    auto* sides = new QHBoxLayout;
    sides->addWidget(RadioButton3);
    sides->addWidget(RadioButton4);
    int row = 0;
    // Each call puts a caption and its field on one row and moves down; the side row is placed by
    // hand because it is a layout.
    auto add = [&](QWidget* caption, QWidget* field) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row++, 1);
    };
    add(ui::label(QStringLiteral("类型"), this), ComboBox2);
    add(nameCaption, ComboBox1);
    add(ui::label(QStringLiteral("帐号"), this), Edit1);
    add(ui::label(QStringLiteral("日期"), this), DateTimePicker1);
    grid->addWidget(ui::label(QStringLiteral("方向"), this), row, 0);
    grid->addLayout(sides, row++, 1);
    add(ui::label(QStringLiteral("余额"), this), Edit2);
    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addWidget(Edit4);
    box->addLayout(ui::buttonRow({Button1, Button2}));

    // activated fires only on a user's choice, not on the setEditText calls in prepareAdd and
    // fill, so filling never generates a code.
    connect(ComboBox2, &QComboBox::activated, this, ui::handler([this] { ComboBox2Click(); }));
    connect(ComboBox1, &QComboBox::activated, this, ui::handler([this] { ComboBox1Click(); }));
    // Clicking the caption clears the account name.
    connect(nameCaption, &ui::ClickLabel::clicked, this, [this] { ComboBox1->setEditText(QString()); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    resize(300, 240);
}

void Tjxczhanghugl_lr_w::FormShow() { ComboBox1->setFocus(); }

void Tjxczhanghugl_lr_w::setMode(Mode m)
{
    mode_ = m;
    Button1->setText(m == Mode::Add ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)"));
}

void Tjxczhanghugl_lr_w::prepareAdd()
{
    DateTimePicker1->setDate(earliestOpening());
    Edit4->clear();
    Edit1->clear();
    Edit2->clear();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    // The kind is cleared, so no code exists until the user picks one and ComboBox2Click fills
    // Edit4.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QString());
    setMode(Mode::Add);
}

void Tjxczhanghugl_lr_w::fill(const accounts::Account& a)
{
    (a.debit ? RadioButton3 : RadioButton4)->setChecked(true);
    accounts::Kind kind = accounts::Kind::Bank;
    // A code of neither prefix leaves the Bank default.
    accounts::kindOf(a.bianma, &kind);
    ComboBox2->setEditText(kind == accounts::Kind::Cash ? kCash : kBank);
    Edit4->setText(QString::number(a.bianma));
    ComboBox1->setEditText(a.kaihuhang);
    Edit1->setText(a.zhanghao);
    // The stored figure is shown as stored; saving it unchanged keeps every digit through
    // keepStored.
    ui::showFigure(Edit2, a.stored);
    DateTimePicker1->setDate(a.jzdate.isValid() ? a.jzdate : QDate::currentDate());
}

void Tjxczhanghugl_lr_w::getnewhao()
{
    const bool cash = ComboBox2->currentText().trimmed() == kCash;
    const accounts::Kind kind = cash ? accounts::Kind::Cash : accounts::Kind::Bank;
    // The first cash account counts only rows in the accounts table. For it the name and number
    // are fixed to 现金 and the number field is locked.
    const bool firstCash = cash && db::scalar(QStringLiteral("select count(*) from %1 where bianma between 1001001 and 1001999")
                                                  .arg(db::checkIdentifier(tab_jxczhanghuku)))
                                           .toLongLong() == 0;
    const qint64 code = accounts::nextCode(kind);
    // When the range is used up (0), Edit4 stays empty and saving is refused.
    Edit4->setText(code > 0 ? QString::number(code) : QString());
    if (firstCash) {
        ComboBox1->setEditText(kCash);
        Edit1->setText(kCash);
        Edit1->setEnabled(false);
    } else {
        Edit1->setEnabled(true);
    }
}

void Tjxczhanghugl_lr_w::ComboBox2Click()
{
    if (ComboBox2->currentText() == kCash) {
        ComboBox1->setEditText(kCash);
        Edit1->setText(kCash);
    }
    // In Edit mode the code stays, since an account's code never changes.
    if (mode_ == Mode::Add)
        getnewhao();
}

void Tjxczhanghugl_lr_w::ComboBox1Click()
{
    if (ComboBox1->currentText() == kCash)
        Edit1->setText(kCash);
}

void Tjxczhanghugl_lr_w::Button1Click()
{
    // refuse returns void, so "return refuse(...)" shows the error, selects the text of a line
    // edit, focuses the field and ends the save.
    auto refuse = [](const QString& text, QWidget* field = nullptr) {
        ui::messages().error(text);
        if (auto* e = qobject_cast<QLineEdit*>(field))
            e->selectAll();
        if (field)
            field->setFocus();
    };
    const QString type = ComboBox2->currentText().trimmed();
    const QString code = Edit4->text().trimmed();
    if (type.isEmpty())
        return refuse(QStringLiteral("类型不能为空值。"));
    // Kind and code must agree: 现金 with 1002003 is refused, and so is 银行存款 with 1001002. An empty
    // code under 现金 also stops here, before the empty-code check.
    if (type == kCash && !code.startsWith(QStringLiteral("1001")))
        return refuse(QStringLiteral("帐户名称与帐户编码违反统一性原则。"));
    if (!type.startsWith(kCash) && code.startsWith(QStringLiteral("1001")))
        return refuse(QStringLiteral("帐户名称与帐户编码违反统一性原则。"));
    if (code.isEmpty())
        return refuse(QStringLiteral("帐户编码不能为空。"));
    if (ComboBox1->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("开户行不能为空值。"), ComboBox1);
    if (Edit1->text().trimmed().isEmpty())
        return refuse(QStringLiteral("帐号不能为空值。"), Edit1);
    // The stored balance shown as it was stays as it is; one typed is held to the setting.
    ui::Figure typed;
    // When readFigure fails, this method returns with no message of its own.
    if (!ui::readFigure(Edit2, appSettings().amountDecimals(), &typed))
        return;
    // A missing or negative amount gets the empty-value message.
    if (!typed.number || *typed.number < 0)
        return refuse(QStringLiteral("期初余额不能为空值。"), Edit2);
    const double amount = *typed.number;
    // The limit is checked only for a typed amount; a kept figure passes at whatever length it is
    // stored.
    if (typed.typed() && !money::withinLimit(amount))
        return refuse(money::limitMessage(), Edit2);

    accounts::Account a;
    a.bianma = code.toLongLong();
    a.kaihuhang = ComboBox1->currentText();
    a.zhanghao = Edit1->text();
    a.debit = RadioButton3->isChecked();
    a.jine = amount;
    a.stored = typed.kept;
    a.keepStored = !typed.typed();
    a.jzdate = DateTimePicker1->date();
    // The date is checked here so the focus can go to the date field; add and update check it
    // again inside their transactions.
    if (const QString why = accounts::openingDateRefusal(a); !why.isEmpty())
        return refuse(why, DateTimePicker1);
    if (mode_ == Mode::Edit) {
        accounts::update(a);
        ui::messages().info(QStringLiteral("记录已修改。"));
        close();
        return;
    }
    if (const QString refusal = accounts::add(a); !refusal.isEmpty()) {
        // Only a duplicate name sends the focus to a field; a duplicate code is shown as a
        // warning.
        if (refusal == QStringLiteral("开户行名称不能重复。"))
            return refuse(refusal, ComboBox1);
        ui::messages().warning(refusal);
        return;
    }
    ui::messages().info(QStringLiteral("帐户已新增。"));
    if (!ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        close();
        return;
    }
    // Continuing keeps the kind and side, resets the date, clears the other fields, and draws a
    // new code of the same kind.
    DateTimePicker1->setDate(earliestOpening());
    Edit4->clear();
    ComboBox1->setEditText(QString());
    Edit1->clear();
    Edit2->clear();
    getnewhao();
}
