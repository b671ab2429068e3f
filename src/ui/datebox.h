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

}  // namespace ui
