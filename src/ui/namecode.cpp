#include "ui/namecode.h"

#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QStandardItemModel>
#include <algorithm>
#include <utility>

#include "base/globals.h"
#include "base/messages.h"
#include "base/text.h"
#include "db/database.h"

namespace ui {

namespace {

constexpr int kCodeRole = Qt::UserRole;
constexpr int kSharedRole = Qt::UserRole + 2;
constexpr int kDetailRole = Qt::UserRole + 3;

const QString kRegions = QStringLiteral("shengku");

// The items of a gated box: the box takes an item's name as its text; its open list shows the
// entry's detail (an account's number) beside the name, and the code beside a name and detail
// that two entries bear.
class CodedItems : public QStandardItemModel {
public:
    explicit CodedItems(QComboBox* box) : QStandardItemModel(box), box_(box) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QStandardItemModel::data(index, role);
        if (role != Qt::DisplayRole || !box_->isEditable())
            return v;
        QString shown = v.toString();
        const QString detail = QStandardItemModel::data(index, kDetailRole).toString();
        if (!detail.isEmpty() && detail != shown)
            shown += QStringLiteral("  ") + detail;
        if (QStandardItemModel::data(index, kSharedRole).toBool())
            shown += QStringLiteral("  ") + QStandardItemModel::data(index, kCodeRole).toString();
        return shown;
    }

private:
    QComboBox* box_;
};

// Enter in a record's box whose name several entries bear is refused there, whether or not the
// screen gives the box an Enter of its own (ui::onEnter asks the same before its action).
class EnterGuard : public QObject {
public:
    explicit EnterGuard(NameCode* gate) : QObject(gate), gate_(gate) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                bool confirmed = true;
                guarded([&] { confirmed = gate_->confirm(); });
                return !confirmed;
            }
        }
        return QObject::eventFilter(obj, e);
    }

private:
    NameCode* gate_;
};

// With its list closed, a combo box's own arrow keys and mouse wheel step to the next item and
// report it chosen; the box only chooses from its open list, so they are taken away from it
// (the wheel goes on to the screen, which may scroll).
class ClosedListGuard : public QObject {
public:
    ClosedListGuard(QComboBox* box, QObject* parent) : QObject(parent), box_(box) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // Only a wheel turn or a key looks at the box: the events of its own destruction (its
        // line edit goes after the box itself) never touch it.
        if ((e->type() != QEvent::Wheel && e->type() != QEvent::KeyPress) || box_->view()->isVisible())
            return QObject::eventFilter(obj, e);
        if (e->type() == QEvent::Wheel) {
            e->ignore();
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool stepping = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp
                || k->key() == Qt::Key_PageDown
                || (!box_->isEditable() && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End));
            if (stepping && !(k->modifiers() & Qt::AltModifier))  // Alt+Down opens the list
                return true;
        }
        return QObject::eventFilter(obj, e);
    }

private:
    QComboBox* box_;
};

QList<NameCode*>& registry()
{
    static QList<NameCode*> boxes;
    return boxes;
}

// A code as the box holds it: a number code as an integer, a text code trimmed.
QString codeText(const QVariant& v, bool numeric)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (numeric) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return QString::number(n);
        const double d = v.toDouble(&ok);
        return ok ? QString::number(static_cast<qint64>(d)) : v.toString().trimmed();
    }
    return v.toString().trimmed();
}

// A code as it is bound: a number code as a number (a code that is no number binds as text,
// which matches no number).
QVariant codeValue(const QString& code, bool numeric)
{
    if (!numeric)
        return code;
    bool ok = false;
    const qint64 n = code.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(code);
}

// The conditions of a goods look-up narrowed by the texts of the 型号 and 规格 beside the name
// (an empty text narrows nothing), their values appended to params.
QString narrowedByModelAndSpec(const QString& model, const QString& spec, db::Params& params)
{
    QString sql;
    const std::pair<QString, QString> narrowing[] = {{model, QStringLiteral("goods_xinghao")}, {spec, QStringLiteral("goods_guige")}};
    for (const auto& [text, column] : narrowing) {
        const QString v = text.trimmed();
        if (v.isEmpty())
            continue;
        sql += QStringLiteral(" and coalesce(%1,'') like ?").arg(column) + text::likeEscapeClause();
        params << text::likeContains(v);
    }
    return sql;
}

// A column of the entry of the code, from the first catalogue holding it (catalogues without
// the column skipped); "" when none holds it.
QString entryColumn(const QVector<Catalogue>& catalogues, const QString& code, QString Catalogue::*column)
{
    for (const Catalogue& c : catalogues) {
        if ((c.*column).isEmpty())
            continue;
        const QVariant v = db::scalar(QStringLiteral("select %1 from %2 where %3=? limit 1")
                                          .arg(db::checkIdentifier(c.*column), db::checkIdentifier(*c.table), db::checkIdentifier(c.code)),
                                      {codeValue(code, c.numeric)});
        if (v.isValid() && !v.isNull())
            return v.toString().trimmed();
    }
    return {};
}

bool isParty(NameKind k) { return k == NameKind::Supplier || k == NameKind::Customer || k == NameKind::Party; }

bool holdsCode(const QVector<Catalogue>& catalogues, const QString& code, const Narrowing& narrow)
{
    for (const Catalogue& c : catalogues) {
        QString sql = QStringLiteral("select count(*) from %1 where %2=?").arg(db::checkIdentifier(*c.table), db::checkIdentifier(c.code));
        db::Params params{codeValue(code, c.numeric)};
        if (narrow)
            sql += narrow(c, params);
        if (db::scalar(sql, params).toLongLong() > 0)
            return true;
    }
    return false;
}

// The codes of the entries bearing the whole name (cleaned, compared as names are), in code order
// within each catalogue.
QStringList wholeNameCodes(const QVector<Catalogue>& catalogues, const QString& name, const Narrowing& narrow)
{
    const QString clean = text::cleanName(name);
    if (clean.isEmpty())
        return {};
    QStringList found;
    for (const Catalogue& c : catalogues) {
        QString sql = QStringLiteral("select %1 from %2 where same_name(%3, ?)")
                          .arg(db::checkIdentifier(c.code), db::checkIdentifier(*c.table), db::checkIdentifier(c.name));
        db::Params params{clean};
        if (narrow)
            sql += narrow(c, params);
        const db::ResultSet r = db::select(sql + QStringLiteral(" order by 1"), params);
        for (const auto& row : r.rows())
            if (const QString code = codeText(row.value(0), c.numeric); !code.isEmpty() && !found.contains(code))
                found << code;
    }
    return found;
}

// What a text names: the entry of the code read in it, else the entries of its whole name.
QStringList namedCodes(const QVector<Catalogue>& catalogues, const QString& text, const CodeReader& codeIn, const Narrowing& narrow)
{
    if (codeIn)
        if (const QString code = codeIn(text).trimmed(); !code.isEmpty())
            return holdsCode(catalogues, code, narrow) ? QStringList{code} : QStringList{};
    return wholeNameCodes(catalogues, text, narrow);
}

// A condition on a stored name column matching a text typed: its whole name, or containing it.
QString typedNameMatch(const QString& column, const QString& typed, Typed how, QVariantList& params)
{
    if (how == Typed::Containing) {
        params << text::likeContains(typed);
        return column + QStringLiteral(" like ?") + text::likeEscapeClause();
    }
    params << text::cleanName(typed);
    return QStringLiteral("same_name(%1, ?)").arg(column);
}

}  // namespace

QStringList codesNamedBy(NameKind kind, const QString& text, const CodeReader& codeIn)
{
    return namedCodes(cataloguesOf(kind), text, codeIn, {});
}

const QVector<Catalogue>& cataloguesOf(NameKind kind)
{
    static const Catalogue suppliers{&tab_gongyingshangku, QStringLiteral("gys_bianma"), QStringLiteral("gys_name"), true};
    static const Catalogue customers{&tab_kehuku, QStringLiteral("kh_bianma"), QStringLiteral("kh_name"), true};
    static const Catalogue others{&tab_otherdanweiku, QStringLiteral("kh_bianma"), QStringLiteral("kh_name"), true};
    static const QHash<int, QVector<Catalogue>> all = {
        {int(NameKind::Goods), {{&tab_goodsku, QStringLiteral("goods_bianma"), QStringLiteral("goods_name")}}},
        {int(NameKind::Supplier), {suppliers}},
        {int(NameKind::Customer), {customers}},
        {int(NameKind::Party), {customers, suppliers, others}},
        {int(NameKind::Warehouse), {{&tab_cangkunameku, QStringLiteral("ck_bianma"), QStringLiteral("ck_name")}}},
        {int(NameKind::Department), {{&tab_bumennameku, QStringLiteral("bm_bianma"), QStringLiteral("bm_name")}}},
        {int(NameKind::Category), {{&tab_goodstypeku, QStringLiteral("ID_T"), QStringLiteral("name"), false, QStringLiteral("ID_S")}}},
        {int(NameKind::Staff), {{&tab_login, QStringLiteral("gonghao"), QStringLiteral("xingming"), true}}},
        {int(NameKind::CashAccount),
         {{&tab_jxczhanghuku, QStringLiteral("bianma"), QStringLiteral("kaihuhang"), true, QString(), QStringLiteral("zhanghao")}}},
        {int(NameKind::BankAccount),
         {{&tab_zhanghuku, QStringLiteral("bianma"), QStringLiteral("kaihuhang"), true, QString(), QStringLiteral("zhanghao")}}},
        {int(NameKind::Account), {{&tab_kemuku, QStringLiteral("ID_T"), QStringLiteral("name"), false, QStringLiteral("ID_S")}}},
        {int(NameKind::Region), {{&kRegions, QStringLiteral("bianma"), QStringLiteral("name")}}},
    };
    return *all.find(int(kind));
}

QString nounOf(NameKind kind)
{
    switch (kind) {
    case NameKind::Goods: return QStringLiteral("商品");
    case NameKind::Supplier: return QStringLiteral("供应商");
    case NameKind::Customer: return QStringLiteral("客户");
    case NameKind::Party: return QStringLiteral("往来单位");
    case NameKind::Warehouse: return QStringLiteral("仓库");
    case NameKind::Department: return QStringLiteral("部门");
    case NameKind::Category: return QStringLiteral("商品分类");
    case NameKind::Staff: return QStringLiteral("员工");
    case NameKind::CashAccount:
    case NameKind::BankAccount: return QStringLiteral("帐户");
    case NameKind::Account: return QStringLiteral("科目");
    case NameKind::Region: return QStringLiteral("地区");
    }
    return {};
}

QString unknownNameMessage(NameKind kind)
{
    return QStringLiteral("%1名称不在%1目录中,\n请进入%1管理模块添加记录。").arg(nounOf(kind));
}

NameCode::NameCode(QComboBox* box, QWidget* code, NameKind kind, Typed typed)
    : QObject(box), box_(box), code_(code), kind_(kind), typed_(typed)
{
    box_->setModel(new CodedItems(box_));
    guardBox();
    if (QLineEdit* e = box_->lineEdit())
        e->installEventFilter(new EnterGuard(this));
    registry() << this;
}

NameCode::NameCode(QLineEdit* box, QWidget* code, NameKind kind, Typed typed)
    : QObject(box), lineBox_(box), code_(code), kind_(kind), typed_(typed)
{
    connect(lineBox_, &QLineEdit::textChanged, this, [this](const QString& t) { textEdited(t); });
    connect(lineBox_, &QLineEdit::editingFinished, this, &NameCode::settled);
    lineBox_->installEventFilter(new EnterGuard(this));
    registry() << this;
}

void NameCode::guardBox()
{
    // The combo box's own choosing is cut off: its inline completion (which would write
    // another entry's longer name into the box), and its Enter and end of editing (which make
    // the first entry bearing the text its current one and report it chosen).
    box_->setCompleter(nullptr);
    auto* closedList = new ClosedListGuard(box_, this);
    box_->installEventFilter(closedList);
    if (QLineEdit* e = box_->lineEdit()) {
        disconnect(e, &QLineEdit::returnPressed, box_, nullptr);
        disconnect(e, &QLineEdit::editingFinished, box_, nullptr);
        e->installEventFilter(closedList);
        connect(e, &QLineEdit::editingFinished, this, &NameCode::settled);
    }
    connect(box_, &QComboBox::editTextChanged, this, [this](const QString& t) { textEdited(t); });
    // An item picked from the list chooses its own entry by the code it carries; an item of a
    // list that carries names only stands for its name, as if typed.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        const QString code = box_->itemData(index, kCodeRole).toString();
        if (!code.isEmpty())
            chooseEntry(box_->itemText(index).trimmed(), code, true);
        else
            textEdited(box_->itemText(index));
        Q_EMIT settled();
    });
}

NameCode::~NameCode() { registry().removeAll(this); }

QList<NameCode*> NameCode::registered() { return registry(); }

NameCode* NameCode::of(const QObject* box)
{
    if (!box)
        return nullptr;
    if (auto* gate = box->findChild<NameCode*>(QString(), Qt::FindDirectChildrenOnly))
        return gate;
    // The line edit of a combo box.
    if (qobject_cast<const QLineEdit*>(box) && qobject_cast<const QComboBox*>(box->parent()))
        return box->parent()->findChild<NameCode*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

QString NameCode::severalMessage() { return QStringLiteral("该名称对应多个条目,请从列表中选择。"); }

QString NameCode::otherKindMessage() const { return QStringLiteral("所选条目不是%1。").arg(nounOf(kind_)); }

QLineEdit* NameCode::edit() const { return box_ ? box_->lineEdit() : lineBox_; }

QWidget* NameCode::widget() const { return box_ ? static_cast<QWidget*>(box_) : static_cast<QWidget*>(lineBox_); }

QWidget* NameCode::screen() const { return widget()->window(); }

QLabel* NameCode::label() const { return qobject_cast<QLabel*>(code_); }

QString NameCode::name() const { return box_ ? box_->currentText().trimmed() : lineBox_->text().trimmed(); }

QString NameCode::code() const { return state_ == State::Chosen ? chosenCode_ : QString(); }

NameCode::State NameCode::state() const { return state_; }

void NameCode::setCode(const QString& code)
{
    bool changed = lastCode_ != code;
    lastCode_ = code;
    if (auto* l = qobject_cast<QLabel*>(code_)) {
        changed = l->text() != code;
        l->setText(code);
    } else if (auto* e = qobject_cast<QLineEdit*>(code_)) {
        changed = e->text() != code;
        e->setText(code);
    }
    if (changed)
        Q_EMIT codeChanged();
}

void NameCode::setText(const QString& text)
{
    choosing_ = true;
    if (box_)
        box_->setEditText(text);
    else
        lineBox_->setText(text);
    choosing_ = false;
}

void NameCode::chooseEntry(const QString& name, const QString& code, bool picked, bool loaded)
{
    setText(name.trimmed());
    chosen_ = name.trimmed();
    picked_ = picked && !code.isEmpty();
    loaded_ = loaded && !code.isEmpty();
    renarrowed_ = false;
    uncoded_.clear();
    chosenCode_ = code;
    state_ = code.isEmpty() ? (chosen_.isEmpty() ? State::Empty : State::Unknown) : State::Chosen;
    setCode(state_ == State::Chosen ? code : QString());
}

void NameCode::setKind(NameKind kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    if ((picked_ || loaded_) && !chosenCode_.isEmpty() && holds(chosenCode_))
        return;
    picked_ = loaded_ = false;
    textEdited(box_ ? box_->currentText() : lineBox_->text());
}

void NameCode::narrowTo(const QString& column, const QStringList& values)
{
    renarrowed_ = renarrowed_ || column != narrowColumn_ || values != narrowValues_;
    narrowColumn_ = column;
    narrowValues_ = values;
}

void NameCode::narrowToLeaves(const QString& under)
{
    renarrowed_ = renarrowed_ || !leaves_ || under.trimmed() != under_;
    leaves_ = true;
    under_ = under.trimmed();
}

void NameCode::narrowToCodes(const QString& prefix) { under_ = prefix.trimmed(); }

void NameCode::narrowBy(QComboBox* model, QComboBox* spec)
{
    model_ = model;
    spec_ = spec;
}

QVector<Catalogue> NameCode::catalogues() const { return cataloguesOf(kind_); }

QString NameCode::rowCondition(const Catalogue& c) const
{
    const auto quote = [](const QString& v) {
        return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    QStringList where;
    if (!narrowColumn_.isEmpty()) {
        QStringList quoted;
        for (const QString& v : narrowValues_)
            quoted << quote(v);
        where << QStringLiteral("%1 in (%2)").arg(db::checkIdentifier(narrowColumn_), quoted.join(u','));
    }
    if (leaves_ && !c.parent.isEmpty()) {
        const QString table = db::checkIdentifier(*c.table);
        const QString code = db::checkIdentifier(c.code);
        where << QStringLiteral("not exists (select 1 from %1 under_it where cast(under_it.%2 as text)=cast(%1.%3 as text))")
                     .arg(table, db::checkIdentifier(c.parent), code);
    }
    if (!under_.isEmpty())
        where << QStringLiteral("substr(cast(%1 as text), 1, %2)=%3").arg(db::checkIdentifier(c.code)).arg(under_.size()).arg(quote(under_));
    return where.join(QStringLiteral(" and "));
}

void NameCode::refill(const QString& containing)
{
    struct Entry {
        QString code, name;
        qint64 number;
        QString detail;
    };
    QVector<Entry> entries;
    bool numeric = true;
    for (const Catalogue& c : catalogues()) {
        numeric = numeric && c.numeric;
        QStringList where;
        db::Params params;
        if (const QString narrow = rowCondition(c); !narrow.isEmpty())
            where << narrow;
        if (!containing.trimmed().isEmpty()) {
            where << db::checkIdentifier(c.name) + QStringLiteral(" like ?") + text::likeEscapeClause();
            params << text::likeContains(containing.trimmed());
        }
        const QString detail = c.detail.isEmpty() ? QStringLiteral("''") : db::checkIdentifier(c.detail);
        const db::ResultSet rows = db::select(QStringLiteral("select %1, %2, %5 from %3%4 order by 1")
                                                  .arg(db::checkIdentifier(c.code), db::checkIdentifier(c.name),
                                                       db::checkIdentifier(*c.table),
                                                       where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and ")),
                                                       detail),
                                              params);
        for (const auto& r : rows.rows()) {
            const QString code = codeText(r.value(0), c.numeric);
            if (!code.isEmpty())
                entries.append({code, r.value(1).toString().trimmed(), code.toLongLong(), r.value(2).toString().trimmed()});
        }
    }
    // In code order across the catalogues (party codes are numbers).
    std::stable_sort(entries.begin(), entries.end(), [numeric](const Entry& a, const Entry& b) {
        return numeric ? a.number < b.number : a.code < b.code;
    });
    // A name two entries bear is told apart by their details (account numbers), else by code.
    const auto bearing = [](const Entry& e) { return text::cleanName(e.name) + QLatin1Char('\n') + e.detail; };
    QHash<QString, int> bearers;
    for (const Entry& e : entries)
        ++bearers[bearing(e)];
    if (!box_)
        return;
    const QString typed = box_->currentText();
    choosing_ = true;
    box_->clear();
    auto* model = qobject_cast<QStandardItemModel*>(box_->model());
    for (const Entry& e : entries) {
        auto* item = new QStandardItem(shown(e.code, e.name));
        item->setData(e.code, kCodeRole);
        item->setData(!codeIn_ && bearers.value(bearing(e)) > 1, kSharedRole);
        item->setData(e.detail, kDetailRole);
        model->appendRow(item);
    }
    box_->setCurrentIndex(-1);
    box_->setEditText(typed);
    choosing_ = false;
    // The entry chosen stays chosen, under its name of now, unless the narrowing has changed
    // since it was chosen and no longer holds it: its text is then looked up again, as typed.
    const bool renarrowed = std::exchange(renarrowed_, false);
    if ((picked_ || loaded_) && !chosenCode_.isEmpty() && state_ == State::Chosen && renarrowed && !holds(chosenCode_))
        picked_ = loaded_ = false;
    if ((picked_ || loaded_) && !chosenCode_.isEmpty() && state_ == State::Chosen) {
        const QString now = nameOf(chosenCode_);
        if (!now.isEmpty() && shown(chosenCode_, now) != typed.trimmed())
            chooseEntry(shown(chosenCode_, now), chosenCode_, picked_, loaded_);
        return;
    }
    if (!picked_ && !loaded_)
        textEdited(typed);
}

bool NameCode::pick(const QString& code, const QString& shown)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || !holds(c)) {
        // An entry of the kind that the box's narrowing leaves out is refused for that.
        QString refusal = otherKindMessage();
        if (!c.isEmpty() && !nameOf(c).isEmpty())
            refusal = leaves_ && hasChildren(c) ? notLeafMessage() : QStringLiteral("所选%1不在可选范围内。").arg(nounOf(kind_));
        messages().error(refusal);
        return false;
    }
    chooseEntry(shown.trimmed().isEmpty() ? this->shown(c, nameOf(c)) : shown, c, true);
    Q_EMIT settled();
    return true;
}

void NameCode::load(const QVariant& code, const QString& storedName, const QString& storedDetail)
{
    const bool numeric = catalogues().first().numeric;
    QString c = codeText(code, numeric);
    // A row that keeps the name alone names the one entry bearing it now: it loads as that
    // entry's code, so it follows the entry while the row is open (a renaming meanwhile).
    if (const QStringList named = c.isEmpty() && !storedName.trimmed().isEmpty() ? codesNamed(storedName.trimmed()) : QStringList();
        named.size() == 1)
        c = named.first();
    picked_ = loaded_ = false;
    storedDetail_ = storedDetail.trimmed();
    if (c.isEmpty()) {
        // No code stored, and no one entry of the name: the stored name, as if typed.
        setText(storedName.trimmed());
        textEdited(storedName);
        uncoded_ = storedName.trimmed();
        Q_EMIT settled();
        return;
    }
    const QString now = nameOf(c);
    const QString before = lastCode_;
    chooseEntry(shown(c, now.isEmpty() ? storedName : now), c, false, true);
    if (now.isEmpty() && heldElsewhere(c)) {
        state_ = State::OtherKind;
        setCode(QString());
    }
    // The code the box held already: what the screen shows beside it (an account's number) is
    // shown again, as the entry has it now.
    if (lastCode_ == before)
        Q_EMIT codeChanged();
    Q_EMIT settled();
}

void NameCode::clear()
{
    picked_ = loaded_ = false;
    chooseEntry(QString(), QString(), false);
    Q_EMIT settled();
}

QString NameCode::nameToStore() const
{
    // A loaded entry the catalogue no longer holds keeps the name the row was loaded with.
    const QString now = state_ == State::Chosen && !chosenCode_.isEmpty() ? nameOf(chosenCode_) : QString();
    return now.isEmpty() ? text::cleanName(name()) : now;
}

QString NameCode::sharedNameMessage() { return QStringLiteral("所选条目与其他条目同名,请先修改其名称。"); }

bool NameCode::acceptName(const QString& emptyMessage, const QString& unknownMessage)
{
    if (!accept(emptyMessage, unknownMessage))
        return false;
    if (state_ != State::Chosen || chosenCode_.isEmpty() || codesOfName(nameOf(chosenCode_)).size() < 2)
        return true;
    messages().error(sharedNameMessage());
    widget()->setFocus();
    return false;
}

QString NameCode::nameOf(const QString& code) const { return entryColumn(catalogues(), code, &Catalogue::name); }

bool NameCode::hasChildren(const QString& code) const
{
    const Catalogue t = catalogues().first();
    return !t.parent.isEmpty() && db::scalar(QStringLiteral("select count(*) from %1 where cast(%2 as text)=?")
                                                 .arg(db::checkIdentifier(*t.table), db::checkIdentifier(t.parent)),
                                             {code.trimmed()})
                                          .toLongLong() > 0;
}

QString NameCode::notLeafMessage() const { return QStringLiteral("所选%1不是末级%1。").arg(nounOf(kind_)); }

bool NameCode::holds(const QString& code) const
{
    return holdsCode(catalogues(), code, narrowing(false));
}

Narrowing NameCode::narrowing(bool byModelAndSpec) const
{
    return [this, byModelAndSpec](const Catalogue& c, db::Params& params) {
        const QString rows = rowCondition(c);
        QString sql = rows.isEmpty() ? QString() : QStringLiteral(" and ") + rows;
        if (byModelAndSpec && kind_ == NameKind::Goods)
            sql += narrowedByModelAndSpec(model_ ? model_->currentText() : QString(), spec_ ? spec_->currentText() : QString(), params);
        return sql;
    };
}

QString NameCode::detail() const
{
    if (state_ != State::Chosen || chosenCode_.isEmpty())
        return {};
    // A loaded row whose account no card holds keeps the number it stored, as it keeps its name.
    if (loaded_ && entryColumn(catalogues(), chosenCode_, &Catalogue::code).isEmpty())
        return storedDetail_;
    return entryColumn(catalogues(), chosenCode_, &Catalogue::detail);
}

bool NameCode::heldElsewhere(const QString& code) const
{
    if (!isParty(kind_) || kind_ == NameKind::Party)
        return false;
    for (const Catalogue& c : cataloguesOf(NameKind::Party)) {
        if (cataloguesOf(kind_).first().table == c.table && cataloguesOf(kind_).first().code == c.code)
            continue;
        if (db::scalar(QStringLiteral("select count(*) from %1 where %2=?").arg(db::checkIdentifier(*c.table), db::checkIdentifier(c.code)),
                       {codeValue(code, c.numeric)})
                .toLongLong() > 0)
            return true;
    }
    return false;
}

QStringList NameCode::codesOfName(const QString& name) const
{
    return wholeNameCodes(catalogues(), name, narrowing(true));
}

QStringList NameCode::codesNamed(const QString& text) const
{
    if (!codeIn_)
        return codesOfName(text);
    return namedCodes(catalogues(), text, codeIn_, narrowing(true));
}

QString NameCode::shown(const QString& code, const QString& name) const
{
    return codeIn_ && !code.isEmpty() ? code + QLatin1Char(' ') + name.trimmed() : name.trimmed();
}

void NameCode::showCodes(const CodeReader& codeIn) { codeIn_ = codeIn; }

QStringList NameCode::codesContaining(const QString& typed) const
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    QStringList found;
    for (const Catalogue& c : catalogues()) {
        QString sql = QStringLiteral("select %1 from %2 where %3 like ?")
                          .arg(db::checkIdentifier(c.code), db::checkIdentifier(*c.table), db::checkIdentifier(c.name)) +
                      text::likeEscapeClause();
        if (const QString narrow = rowCondition(c); !narrow.isEmpty())
            sql += QStringLiteral(" and ") + narrow;
        const db::ResultSet r = db::select(sql + QStringLiteral(" order by 1"), {text::likeContains(t)});
        for (const auto& row : r.rows())
            if (const QString code = codeText(row.value(0), c.numeric); !code.isEmpty() && !found.contains(code))
                found << code;
    }
    return found;
}

bool NameCode::confirm()
{
    if (typed_ != Typed::One || state_ != State::Several) {
        Q_EMIT settled();
        return true;
    }
    messages().error(severalMessage());
    if (QLineEdit* e = edit())
        e->selectAll();
    widget()->setFocus();
    return false;
}

bool NameCode::accept(const QString& emptyMessage, const QString& unknownMessage)
{
    // A name typed is looked up again: the catalogue may have changed since.
    if (!picked_ && !loaded_)
        textEdited(box_ ? box_->currentText() : lineBox_->text());
    Q_EMIT settled();
    QString refusal;
    switch (state_) {
    case State::Chosen: return true;
    case State::Empty:
        if (emptyMessage.isEmpty())
            return true;
        refusal = emptyMessage;
        break;
    case State::Unknown: {
        if (unlisted_ || (emptyMessage.isEmpty() && !uncoded_.isEmpty() && name() == uncoded_))
            return true;
        refusal = unknownMessage.isEmpty() ? unknownNameMessage(kind_) : unknownMessage;
        // A box of leaves: a whole name of an entry with entries under it is refused for that.
        if (leaves_) {
            const QStringList named = codesNamedBy(kind_, name());
            if (std::any_of(named.cbegin(), named.cend(), [this](const QString& c) { return hasChildren(c); }))
                refusal = notLeafMessage();
        }
        break;
    }
    case State::Several:
        if (emptyMessage.isEmpty() && !uncoded_.isEmpty() && name() == uncoded_)
            return true;
        refusal = severalMessage();
        break;
    case State::OtherKind: refusal = otherKindMessage(); break;
    }
    messages().error(refusal);
    if (QLineEdit* e = edit())
        e->selectAll();
    widget()->setFocus();
    return false;
}

QStringList NameCode::codes()
{
    const QString typed = name();
    if (typed.isEmpty())
        return {};
    if ((picked_ || loaded_) && typed == chosen_ && !chosenCode_.isEmpty())
        return {chosenCode_};
    return typed_ == Typed::Containing ? codesContaining(typed) : codesNamed(typed);
}

QString NameCode::condition(const QString& codeColumn, const QString& nameColumn, QVariantList& params)
{
    return conditionOf(db::checkIdentifier(codeColumn), nameColumn, params, false);
}

QString NameCode::conditionUnder(const QString& codeColumn, const QString& nameColumn, QVariantList& params)
{
    return conditionOf(db::checkIdentifier(codeColumn), nameColumn, params, true);
}

QString NameCode::conditionOnKey(const QString& keyExpression, const QString& nameColumn, QVariantList& params)
{
    return conditionOf(QLatin1Char('(') + keyExpression + QLatin1Char(')'), nameColumn, params, false);
}

QString NameCode::conditionOf(const QString& key, const QString& nameColumn, QVariantList& params, bool under)
{
    const QString typed = name();
    if (typed.isEmpty())
        return {};
    const bool numeric = catalogues().first().numeric;
    QString byCode;
    if (under) {
        // A tree's code begins with its parent's: the codes chosen and every code under them.
        QStringList each;
        for (const QString& code : codes())
            if (!code.trimmed().isEmpty()) {
                each << key + QStringLiteral(" like ?") + text::likeEscapeClause();
                params << text::likeStartsWith(code.trimmed());
            }
        byCode = each.isEmpty() ? QStringLiteral("0") : QLatin1Char('(') + each.join(QStringLiteral(" or ")) + QLatin1Char(')');
    } else {
        byCode = db::codesIn(key, codes(), numeric, params);
    }
    // A row whose code no catalogue of the kind holds (its entry deleted, or a row stored without
    // one) answers by the name it stored, read as the box reads the text typed. An entry picked or
    // loaded takes besides its own code's rows only those stored with no code at all, by its whole
    // name of now, when no other entry bears it: a row of another code, deleted or of another
    // kind, is never its.
    QString storedName = typed;
    Typed how = typed_;
    QStringList lacking;
    if ((picked_ || loaded_) && typed == chosen_ && !chosenCode_.isEmpty()) {
        storedName = nameOf(chosenCode_);
        how = Typed::Named;
        if (storedName.isEmpty() || codesOfName(storedName) != QStringList{chosenCode_})
            return byCode;
        lacking << QStringLiteral("coalesce(%1,'') in ('',0,'0')").arg(key);
    } else {
        for (const Catalogue& c : catalogues())
            lacking << QStringLiteral("coalesce(%1,'') not in (select %2 from %3 where %2 is not null)")
                           .arg(key, db::checkIdentifier(c.code), db::checkIdentifier(*c.table));
    }
    return QStringLiteral("(%1 or (%2 and %3))").arg(byCode, lacking.join(QStringLiteral(" and ")),
                                                     typedNameMatch(db::checkIdentifier(nameColumn), storedName, how, params));
}

QString nameCondition(NameCode& gate, const QString& nameColumn, QVariantList& params)
{
    const QString typed = gate.name();
    if (typed.isEmpty())
        return {};
    const QString column = db::checkIdentifier(nameColumn);
    QStringList rows;
    for (const QString& code : gate.codes()) {
        rows << QStringLiteral("same_name(%1, ?)").arg(column);
        params << gate.nameOf(code);
    }
    // A name no entry bears now (its entry renamed or deleted since the row stored it), by the
    // text typed: never the name of an entry picked, which its entry bears.
    QStringList unborne;
    for (const Catalogue& c : cataloguesOf(gate.kind()))
        unborne << QStringLiteral("not exists (select 1 from %1 where same_name(%2, %3))")
                       .arg(db::checkIdentifier(*c.table), db::checkIdentifier(c.name), column);
    rows << QStringLiteral("(%1 and %2)").arg(unborne.join(QStringLiteral(" and ")), typedNameMatch(column, typed, gate.typed(), params));
    return QLatin1Char('(') + rows.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

void NameCode::textEdited(const QString& text)
{
    if (choosing_)
        return;
    const QString typed = text.trimmed();
    // The entry picked or loaded holds while the box shows its name.
    if ((picked_ || loaded_) && !chosenCode_.isEmpty() && typed == chosen_)
        return;
    picked_ = loaded_ = false;
    chosen_ = typed;
    chosenCode_.clear();
    if (typed != uncoded_)
        uncoded_.clear();
    if (typed.isEmpty()) {
        state_ = State::Empty;
    } else {
        // A whole name typed: the one entry bearing it.
        const QStringList codes = codesNamed(typed);
        state_ = codes.size() == 1 ? State::Chosen : codes.isEmpty() ? State::Unknown : State::Several;
        if (codes.size() == 1)
            chosenCode_ = codes.first();
    }
    setCode(chosenCode_);
}

QStringList NameCode::codes(Typed how)
{
    const Typed own = std::exchange(typed_, how);
    QStringList found = codes();
    typed_ = own;
    return found;
}

QString NameCode::condition(const QString& codeColumn, const QString& nameColumn, QVariantList& params, Typed how)
{
    const Typed own = std::exchange(typed_, how);
    QString c = condition(codeColumn, nameColumn, params);
    typed_ = own;
    return c;
}

}  // namespace ui
