#include "ui/datebox.h"

#include <QRegularExpression>

namespace ui {

DateBox::DateBox(const QString& name, QWidget* parent, const QString& format, const QDate& date) : QDateEdit(parent)
{
    setObjectName(name);
    setDisplayFormat(format);
    setCalendarPopup(true);
    if (date.isValid())
        setDate(date);
}

QValidator::State DateBox::validate(QString& input, int& pos) const
{
    // The typed year, month and day, by the display format; the box's own year and month where
    // the format shows none. A format with other sections is left to Qt.
    const QString format = displayFormat();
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
            return QDateEdit::validate(input, pos);
        } else {
            pattern += QRegularExpression::escape(QString(format[i++]));
        }
    }
    const QRegularExpressionMatch typed = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(input);
    const int y = sections.indexOf(QStringLiteral("y")) + 1, m = sections.indexOf(QStringLiteral("M")) + 1,
              d = sections.indexOf(QStringLiteral("d")) + 1;
    if (!typed.hasMatch() || d == 0 || (y > 0 && typed.capturedLength(y) < 4))
        return QDateEdit::validate(input, pos);
    const int year = y > 0 ? typed.captured(y).toInt() : date().year();
    const int month = m > 0 ? typed.captured(m).toInt() : date().month();
    if (month < 1 || month > 12)
        return QDateEdit::validate(input, pos);
    const int last = QDate(year, month, 1).daysInMonth();
    const int day = typed.captured(d).toInt();
    // A first digit that only a day past the month's end goes on from ("3" in February) waits
    // for the second, which Qt would refuse after making the day "03".
    if (typed.capturedLength(d) == 1 && day * 10 > last && day * 10 <= 31)
        return QValidator::Intermediate;
    if (typed.capturedLength(d) == 2 && day > last && day <= 31)
        input.replace(typed.capturedStart(d), 2, QString::number(last));
    return QDateEdit::validate(input, pos);
}

}  // namespace ui
