#include "ui/datebox.h"

#include "base/messages.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <optional>

namespace ui {

namespace {

// A date box's text read by its display format: the typed year, month and day, the box's own
// year, month or day where the format shows none, and where the typed day stands. Empty when
// the format has other sections or the text is not all typed in (a year of fewer than four
// digits, no day or month yet).
struct Typed {
    int year = 0, month = 0, day = 0;
    int dayStart = -1, dayLength = 0;  // the day's place in the text; -1: the format shows none
};

std::optional<Typed> readTyped(const QString& format, const QString& input, const QDate& current)
{
    QString pattern;
    QStringList sections;
    for (int i = 0; i < format.size();) {
        const QStringView rest = QStringView(format).mid(i);
        if (rest.startsWith(u"yyyy")) {
            pattern += QStringLiteral("(\\d{1,4})");
            sections << QStringLiteral("y");
            i += 4;
        } else if (rest.startsWith(u"MM") || rest.startsWith(u"dd")) {
            pattern += QStringLiteral("(\\d{1,2})");
            sections << QString(format[i]);
            i += 2;
        } else if (format[i].isLetter() || format[i] == QLatin1Char('\'')) {
            return std::nullopt;
        } else {
            pattern += QRegularExpression::escape(QString(format[i++]));
        }
    }
    const QRegularExpressionMatch m = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(input);
    const int y = sections.indexOf(QStringLiteral("y")) + 1, mo = sections.indexOf(QStringLiteral("M")) + 1,
              d = sections.indexOf(QStringLiteral("d")) + 1;
    if (!m.hasMatch() || (y > 0 && m.capturedLength(y) < 4))
        return std::nullopt;
    Typed t;
    t.year = y > 0 ? m.captured(y).toInt() : current.year();
    t.month = mo > 0 ? m.captured(mo).toInt() : current.month();
    if (t.month < 1 || t.month > 12)
        return std::nullopt;
    if (d > 0) {
        t.day = m.captured(d).toInt();
        t.dayStart = int(m.capturedStart(d));
        t.dayLength = int(m.capturedLength(d));
    } else {
        t.day = qMin(current.day(), QDate(t.year, t.month, 1).daysInMonth());
    }
    return t;
}

}  // namespace

DateBox::DateBox(const QString& name, QWidget* parent, const QString& format, const QDate& date) : QDateEdit(parent)
{
    setObjectName(name);
    setDisplayFormat(format);
    setCalendarPopup(true);
    if (date.isValid())
        setDate(date);
    // After Qt has read the text (its own slot is connected first).
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { followText(); });
    connect(this, &QDateTimeEdit::dateChanged, this, [this] { unsaid_ = false; });
}

QValidator::State DateBox::validate(QString& input, int& pos) const
{
    const std::optional<Typed> typed = readTyped(displayFormat(), input, date());
    if (!typed || typed->dayStart < 0)
        return QDateEdit::validate(input, pos);
    const int last = QDate(typed->year, typed->month, 1).daysInMonth();
    // A first digit that only a day past the month's end goes on from ("3" in February) waits
    // for the second, which Qt would refuse after making the day "03".
    if (typed->dayLength == 1 && typed->day * 10 > last && typed->day * 10 <= 31)
        return QValidator::Intermediate;
    if (typed->dayLength == 2 && typed->day > last && typed->day <= 31)
        input.replace(typed->dayStart, 2, QString::number(last));
    return QDateEdit::validate(input, pos);
}

void DateBox::followText()
{
    // While a section waits for its second digit ("2026-02-3", "2026-1-14") Qt keeps the date
    // it had; the box takes the date it shows at once, keeping the text as typed, so that a
    // save or query reached without leaving the box (a shortcut key, Enter taken by the
    // screen) reads what the user sees. The change is said as Qt says its own: once the
    // digits are all typed (the second one), or when the box is left.
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const std::optional<Typed> typed = readTyped(displayFormat(), text, date());
    if (!typed || typed->day < 1 || typed->day > QDate(typed->year, typed->month, 1).daysInMonth())
        return;
    const QDate shown(typed->year, typed->month, typed->day);
    if (!shown.isValid() || shown == date() || shown < minimumDate() || shown > maximumDate())
        return;
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker quiet(this);
        setDate(shown);
    }
    unsaid_ = true;
    if (edit->text() != text) {
        const QSignalBlocker quiet(edit);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    QDateEdit::focusOutEvent(event);
    if (unsaid_) {
        unsaid_ = false;
        Q_EMIT dateTimeChanged(dateTime());
        Q_EMIT dateChanged(date());
    }
}

bool periodInOrder(QDateEdit* start, const QDateEdit* end)
{
    if (start->date() <= end->date())
        return true;
    messages().error(QStringLiteral("起始日期不能大于终止日期。"));
    start->setFocus();
    return false;
}

}  // namespace ui
