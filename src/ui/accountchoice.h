#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;

namespace ui {

// An account name box, for every screen that books money on a cash or bank account: it lists
// the accounts (cash accounts only, if asked) in code order, each shown with its number, so that
// accounts of one name stay apart. Whenever its text changes it reports the code and number of
// the account chosen from the list, or loaded with its code, while the text is the name it was
// chosen or loaded by; else of the one account of exactly that name; two empty texts when no
// account, or more than one, has the name typed.
class AccountChoice : public QObject {
    Q_OBJECT
public:
    using Changed = std::function<void(const QString& code, const QString& number)>;
    // accounts names the global holding the account table's name (read at each use); by default
    // the cashier's accounts.
    AccountChoice(QComboBox* box, Changed changed, bool cashOnly = false, const QString* accounts = nullptr);
    // The list again. The account chosen stays chosen, under the name and number it has now;
    // any other text stays as it is.
    void refill();
    // A name loaded from a row, with the row's account code when it has one: that account is
    // chosen, else the one chosen under that name, else the name's; its code and number follow.
    void setName(const QString& name, const QString& code = QString());
    QComboBox* box() const { return box_; }

Q_SIGNALS:
    // Another account was followed (not the one loaded, nor the one chosen again on a refill):
    // the box's trimmed text.
    void chosen(const QString& name);

private:
    void follow();
    QComboBox* box_;
    Changed changed_;
    bool cashOnly_;
    const QString* accounts_;
    QString code_;    // the account the text names, as last followed
    QString name_;    // the text it was followed from
};

}  // namespace ui
