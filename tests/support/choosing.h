#pragma once
#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;

namespace testing {

class Fixture;

// Types text key by key as the keyboard does (QTest's own key clicks take Latin-1 only).
void typeKeys(QWidget* w, const QString& text);
// Picks the item of the code (its item data) from the combo box's open list with the keyboard,
// as the user does: the list opened, the item made current, Enter.
void pickFromList(QComboBox* box, const QVariant& code);
// Queues the party picker's answer for its next showing: "全部" chosen when asked, the row of the
// code made current and accepted.
void answerPartyPicker(Fixture& fx, qint64 code, bool all = true);

}  // namespace testing
