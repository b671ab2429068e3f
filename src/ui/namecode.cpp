#include "ui/namecode.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/globals.h"
#include "base/messages.h"
#include "base/text.h"
#include "db/database.h"

namespace ui {

NameCode::NameCode(QComboBox* box, QWidget* code) : QObject(box), box_(box), code_(code)
{
    connect(box_, &QComboBox::editTextChanged, this, [this](const QString& t) { textEdited(t); });
    // An item picked from the list chooses its own entry by the code it carries; an item of a
    // list that carries names only stands for its name, as if typed.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        const QString code = box_->itemData(index).toString();
        if (!code.isEmpty())
            choose(box_->itemText(index).trimmed(), code);
        else
            textEdited(box_->itemText(index));
    });
}

NameCode::NameCode(QComboBox* box, QWidget* code, const QString& table, const QString& codeField,
                   const QString& nameField)
    : NameCode(box, code)
{
    table_ = &table;
    codeField_ = codeField;
    nameField_ = nameField;
}

NameCode* NameCode::supplier(QComboBox* box, QWidget* code)
{
    return new NameCode(box, code, tab_gongyingshangku, QStringLiteral("gys_bianma"), QStringLiteral("gys_name"));
}

NameCode* NameCode::goods(QComboBox* box, QWidget* code)
{
    return new NameCode(box, code, tab_goodsku, QStringLiteral("goods_bianma"), QStringLiteral("goods_name"));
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
    box_->setEditText(name.trimmed());
    choosing_ = false;
    chosen_ = name.trimmed();
    picked_ = !code.isEmpty();
    setCode(code);
}

void NameCode::narrowBy(QComboBox* model, QComboBox* spec)
{
    model_ = model;
    spec_ = spec;
}

void NameCode::clear() { choose(QString(), QString()); }

QString NameCode::name() const { return box_->currentText().trimmed(); }

QLabel* NameCode::label() const { return qobject_cast<QLabel*>(code_); }

QString NameCode::code() const
{
    if (auto* l = qobject_cast<QLabel*>(code_))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(code_))
        return e->text();
    return {};
}

void NameCode::setCode(const QString& code)
{
    if (auto* l = qobject_cast<QLabel*>(code_))
        l->setText(code);
    else if (auto* e = qobject_cast<QLineEdit*>(code_))
        e->setText(code);
}

QString NameCode::resolve()
{
    const QString typed = name();
    if (typed.isEmpty())
        return {};
    if (typed != chosen_) {
        chosen_ = typed;
        picked_ = false;
        setCode(lookUp(typed));
    }
    return code();
}

QStringList NameCode::codes()
{
    const QString typed = name();
    if (typed.isEmpty())
        return {};
    if (picked_ && typed == chosen_ && !code().isEmpty())
        return {code()};
    return lookUpAll(typed);
}

QStringList NameCode::lookUpAll(const QString& name) const
{
    QStringList found;
    if (!table_) {
        const QString typed = name.trimmed();
        for (int i = 0; i < box_->count(); ++i) {
            const QString code = box_->itemData(i).toString();
            if (box_->itemText(i).trimmed() == typed && !code.isEmpty() && !found.contains(code))
                found << code;
        }
        found.sort();
        return found;
    }
    const QString clean = text::cleanName(name);
    if (clean.isEmpty())
        return {};
    QString sql = QStringLiteral("select distinct %1 from %2 where %3=?")
                      .arg(db::checkIdentifier(codeField_), db::checkIdentifier(*table_), db::checkIdentifier(nameField_));
    db::Params params{clean};
    const QString esc = text::likeEscapeClause();
    const std::pair<QComboBox*, QString> narrowing[] = {{model_, QStringLiteral("goods_xinghao")},
                                                       {spec_, QStringLiteral("goods_guige")}};
    for (const auto& [box, column] : narrowing) {
        const QString v = box ? box->currentText().trimmed() : QString();
        if (v.isEmpty())
            continue;
        sql += QStringLiteral(" and coalesce(%1,'') like ?").arg(column) + esc;
        params << text::likeContains(v);
    }
    const db::ResultSet r = db::select(sql + QStringLiteral(" order by 1"), params);
    for (int i = 0; i < r.recordCount(); ++i)
        found << db::Field(r.value(i, 0)).trimmed();
    return found;
}

QString NameCode::lookUp(const QString& name) const
{
    if (!table_) {
        const QString typed = name.trimmed();
        const int at = typed.isEmpty() ? -1 : box_->findText(typed, Qt::MatchExactly);
        return at >= 0 ? box_->itemData(at).toString() : QString();
    }
    const QString clean = text::cleanName(name);
    if (clean.isEmpty())
        return {};
    const db::ResultSet r = db::select(QStringLiteral("select %1 from %2 where %3=? order by %1")
                                           .arg(db::checkIdentifier(codeField_), db::checkIdentifier(*table_),
                                                db::checkIdentifier(nameField_)),
                                       {clean});
    return r.isEmpty() ? QString() : r.field(0).trimmed();
}

void NameCode::textEdited(const QString& text)
{
    if (choosing_)
        return;
    const QString typed = text.trimmed();
    if (typed == chosen_ && !typed.isEmpty())
        return;
    picked_ = false;
    if (table_) {
        // Looked up when the code is asked for.
        chosen_.clear();
        setCode(QString());
        return;
    }
    const QString code = lookUp(typed);
    chosen_ = code.isEmpty() && box_->findText(typed, Qt::MatchExactly) < 0 ? QString() : typed;
    setCode(code);
}

}  // namespace ui
