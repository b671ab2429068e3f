#include "ui/accountchoice.h"

#include <QComboBox>
#include <QStandardItemModel>

#include "base/globals.h"
#include "base/messages.h"
#include "db/database.h"

namespace ui {

namespace {

constexpr int kNumberRole = Qt::UserRole + 1;

// The items of an account box: an editable box takes an item's name as its text, and its list
// shows the name with the account's number.
class NumberedAccounts : public QStandardItemModel {
public:
    explicit NumberedAccounts(QComboBox* box) : QStandardItemModel(box), box_(box) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QStandardItemModel::data(index, role);
        if (role != Qt::DisplayRole || !box_->isEditable())
            return v;
        const QString number = QStandardItemModel::data(index, kNumberRole).toString();
        return number.isEmpty() || number == v.toString() ? v : QVariant(v.toString() + QStringLiteral("  ") + number);
    }

private:
    QComboBox* box_;
};

}  // namespace

AccountChoice::AccountChoice(QComboBox* box, Changed changed, bool cashOnly, const QString* accounts)
    : QObject(box), box_(box), changed_(std::move(changed)), cashOnly_(cashOnly), accounts_(accounts ? accounts : &tab_jxczhanghuku)
{
    box_->setModel(new NumberedAccounts(box_));
    connect(box_, &QComboBox::editTextChanged, this, ui::handler([this] { follow(); }));
    // An item chosen whose name is the text already there changes no text.
    connect(box_, &QComboBox::currentIndexChanged, this, ui::handler([this] { follow(); }));
}

void AccountChoice::refill()
{
    const QString typed = box_->currentText();
    // The account chosen, when the text is still the one it was chosen by.
    const QString chosen = typed.trimmed() == name_ ? code_ : QString();
    int again = -1;
    {
        const QSignalBlocker quiet(box_);
        box_->clear();
        const db::ResultSet r = db::select(QStringLiteral("select bianma, kaihuhang, zhanghao from ") + db::checkIdentifier(*accounts_) +
                                           (cashOnly_ ? QStringLiteral(" where bianma between 1001001 and 1001999") : QString()) +
                                           QStringLiteral(" order by bianma"));
        for (const auto& row : r.rows()) {
            const QString code = db::Field(row.value(0)).asString();
            if (!chosen.isEmpty() && code == chosen)
                again = box_->count();
            box_->addItem(row.value(1).toString().trimmed(), code);
            box_->setItemData(box_->count() - 1, row.value(2).toString().trimmed(), kNumberRole);
        }
        box_->setCurrentIndex(again);
        if (again < 0)
            box_->setEditText(typed);
    }
    if (again >= 0)
        follow();
}

void AccountChoice::setName(const QString& name, const QString& code)
{
    {
        const QSignalBlocker quiet(box_);
        // A row's code names its account under the name the row has, even one renamed since.
        if (!code.isEmpty()) {
            name_ = name.trimmed();
            code_ = code;
        }
        box_->setCurrentIndex(code.isEmpty() ? -1 : box_->findData(code));
        box_->setEditText(name);
    }
    follow();
}

void AccountChoice::follow()
{
    const QString name = box_->currentText().trimmed();
    const int i = box_->currentIndex();
    // An account chosen from the list is that one, and so is the one the text was last followed
    // or loaded to; a name typed is the one account of that name.
    QString picked = i >= 0 && box_->itemText(i).trimmed() == name ? box_->itemData(i).toString() : QString();
    if (picked.isEmpty() && !name.isEmpty() && name == name_)
        picked = code_;
    db::ResultSet r;
    if (!name.isEmpty())
        r = db::select(QStringLiteral("select bianma, zhanghao from ") + db::checkIdentifier(*accounts_) +
                           (picked.isEmpty() ? QStringLiteral(" where trim(kaihuhang)=?") : QStringLiteral(" where bianma=?")) +
                           (cashOnly_ ? QStringLiteral(" and bianma between 1001001 and 1001999") : QString()) +
                           QStringLiteral(" order by bianma limit 2"),
                       {picked.isEmpty() ? QVariant(name) : QVariant(picked.toLongLong())});
    const QString before = code_;
    name_ = name;
    code_ = r.recordCount() == 1 ? r.field("bianma").asString() : QString();
    changed_(code_, code_.isEmpty() ? QString() : r.field("zhanghao").trimmed());
    if (!code_.isEmpty() && code_ != before)
        Q_EMIT chosen(name);
}

}  // namespace ui
