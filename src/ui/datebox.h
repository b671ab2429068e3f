#pragma once
#include <QDateEdit>

namespace ui {

// The date box of every screen: a QDateEdit named for tests, with a calendar popup, showing
// `format`. A day the month lacks, typed by hand ("2026-02-30"), becomes the month's last day
// ("2026-02-28") as it is typed; Qt's own box would keep only its first digit ("2026-02-03").
// The box's date is the date it shows, also while a section waits for its second digit; that
// change is said (dateChanged) when the digits are all typed or the box is left.
class DateBox : public QDateEdit {
public:
    // An invalid date leaves Qt's default in place.
    DateBox(const QString& name, QWidget* parent, const QString& format = QStringLiteral("yyyy-MM-dd"),
            const QDate& date = QDate::currentDate());

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void followText();
    bool unsaid_ = false;  // the date follows the text; dateChanged is yet to say so
};

// Whether the period two date boxes give runs forward. A start after the end is refused with
// "起始日期不能大于终止日期。", the cursor on the start date and both dates as they were: every
// screen that asks for a period asks this before it reads, prints or builds anything of it.
bool periodInOrder(QDateEdit* start, const QDateEdit* end);

}  // namespace ui
