#include "ui/namecode.h"

#include <QComboBox>
#include <QLabel>

namespace ui {

NameCode::NameCode(QComboBox* box, QLabel* code) : QObject(box), box_(box), code_(code)
{
    connect(box_, &QComboBox::editTextChanged, this, [this](const QString& t) { textEdited(t); });
    connect(box_, &QComboBox::activated, this, [this](int index) {
        choose(box_->itemText(index).trimmed(), box_->itemData(index).toString());
    });
}

void NameCode::clearList()
{
    const QString text = box_->currentText();
    choosing_ = true;
    box_->clear();
    box_->setEditText(text);
    choosing_ = false;
}

void NameCode::addEntry(const QString& name, const QVariant& code)
{
    choosing_ = true;
    const QString text = box_->currentText();
    box_->addItem(name, code.toString());
    box_->setEditText(text);
    choosing_ = false;
}

void NameCode::choose(const QString& name, const QString& code)
{
    choosing_ = true;
    box_->setEditText(name);
    choosing_ = false;
    chosen_ = name.trimmed();
    code_->setText(code);
}

void NameCode::clear() { choose(QString(), QString()); }

QString NameCode::name() const { return box_->currentText().trimmed(); }

QString NameCode::code() const { return code_->text(); }

void NameCode::textEdited(const QString& text)
{
    if (choosing_)
        return;
    const QString typed = text.trimmed();
    if (typed == chosen_ && !typed.isEmpty())
        return;
    const int at = typed.isEmpty() ? -1 : box_->findText(typed, Qt::MatchExactly);
    chosen_ = at >= 0 ? typed : QString();
    code_->setText(at >= 0 ? box_->itemData(at).toString() : QString());
}

}  // namespace ui
