/*
 * Edits how many digits each account code level has, for up to kMaxLevels levels. FormShow shows
 * as many levels as newzhangtao_w's SpinEdit2 holds. Each level's edit is checked through
 * ledger::levelDigits when it loses focus. levelValues() returns the shown levels' digits, and
 * setLevels() writes values back into the edits.
 */
#include "ledger/gjws.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "base/forms.h"
#include "ledger/accountsets.h"
#include "ledger/newzhangtao.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tgjws_w, gjws_w)

namespace {
const QString kLevelMessage = QStringLiteral("每级长度范围应在1-6之间,\r请重新输入该级长度。");
// The default digit counts for levels 1 to 12, one per level.
constexpr int kDefaults[ledger::kMaxLevels] = {4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2};
}  // namespace

Tgjws_w::Tgjws_w() : ui::Form(QStringLiteral("gjws_w"), QStringLiteral("各级位数"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::label(QStringLiteral("级数"), this), 0, 0);
    grid->addWidget(ui::label(QStringLiteral("位数"), this), 1, 0);
    for (int k = 0; k < ledger::kMaxLevels; ++k) {
        L[k] = ui::label(QString::number(k + 1), this, QStringLiteral("L%1").arg(k + 1));
        L[k]->setAlignment(Qt::AlignCenter);
        Edit[k] = ui::lineEdit(QStringLiteral("Edit%1").arg(k + 1), this);
        Edit[k]->setFixedWidth(28);
        Edit[k]->setText(QString::number(kDefaults[k]));
        // The filter lets eventFilter see each edit losing focus.
        Edit[k]->installEventFilter(this);
        grid->addWidget(L[k], 0, k + 1);
        grid->addWidget(Edit[k], 1, k + 1);
    }
}

void Tgjws_w::FormShow() { layOut(newzhangtao_w->SpinEdit2->value()); }

void Tgjws_w::layOut(int levels)
{
    for (int k = 0; k < ledger::kMaxLevels; ++k) {
        L[k]->setVisible(k < levels);
        Edit[k]->setVisible(k < levels);
    }
}

// isHidden reflects an explicit hide, so the answer stays correct while the form itself is not on
// screen.
bool Tgjws_w::isShown(int level) const { return !Edit[level - 1]->isHidden(); }

bool Tgjws_w::Edit1Exit(QLineEdit* edit)
{
    if (ledger::levelDigits(edit->text()))
        return true;
    ui::messages().error(kLevelMessage);
    // The text is trimmed, selected and refocused so the value can be typed again.
    edit->setText(edit->text().trimmed());
    edit->selectAll();
    edit->setFocus();
    return false;
}

QVariantList Tgjws_w::levelValues() const
{
    QVariantList values;
    for (int k = 0; k < ledger::kMaxLevels; ++k) {
        // Hidden levels are always null. With four levels shown, for example, entries 5 to 12 are
        // null.
        const auto d = isShown(k + 1) ? ledger::levelDigits(Edit[k]->text()) : std::nullopt;
        values << (d ? QVariant(*d) : QVariant());
    }
    return values;
}

bool Tgjws_w::checkShownLevels()
{
    for (int k = 0; k < ledger::kMaxLevels; ++k)
        if (isShown(k + 1) && !Edit1Exit(Edit[k]))
            return false;
    return true;
}

void Tgjws_w::setLevels(const QVariantList& levels)
{
    for (int k = 0; k < ledger::kMaxLevels; ++k)
        Edit[k]->setText(QString::number(levels.value(k).toInt()));
}

bool Tgjws_w::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving for another window (the message itself) is no leaving of the edit.
    const auto* focus = static_cast<QFocusEvent*>(event);
    // The reason is read only after the type check confirms a focus-out event. A switch to another
    // window or to a popup, such as the error message, does not count as leaving the edit.
    if (event->type() == QEvent::FocusOut && isVisible() && focus->reason() != Qt::ActiveWindowFocusReason &&
        focus->reason() != Qt::PopupFocusReason) {
        for (QLineEdit* e : Edit)
            if (watched == e)
                ui::guarded([&] { Edit1Exit(e); });
    }
    return ui::Form::eventFilter(watched, event);
}
