#include "ui/numberbox.h"

#include <QLineEdit>

#include "base/messages.h"
#include "base/money.h"

namespace ui {

bool readNumberBox(QLineEdit* box, std::optional<double>* number)
{
    const QString typed = box->text();
    number->reset();
    if (typed.trimmed().isEmpty())
        return true;
    *number = money::readNumber(typed);
    if (*number)
        return true;
    messages().error(money::notANumberMessage(typed));
    box->setFocus();
    box->selectAll();
    return false;
}

}  // namespace ui
