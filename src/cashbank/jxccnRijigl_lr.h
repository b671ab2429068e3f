#pragma once
#include <QDate>

#include "cashbank/journal.h"
#include "ui/form.h"

class QComboBox;
class QContextMenuEvent;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
namespace ui { class LoadedRecord; class NameCode; }

// The journal's entry dialog: one tab per kind of movement; the journal's mode decides which
// tabs show. Its caption is the journal's mode, its save button's caption its own mode.
class TjxccnRijigl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    // The fields of one tab. The transfer tab has a second account (in); the deposit and
    // withdrawal tabs a cash account; receipts and payments a type and a party.
    struct Tab {
        QString code;                 // "sk", "fk", "ck", "qk", "zz"
        QString kind;                 // the stored kind
        QString amountMessage;
        QWidget* sheet = nullptr;
        QLineEdit* zy = nullptr;
        QComboBox* zh = nullptr;
        QLineEdit* zhanghao = nullptr;
        QLineEdit* zhbm = nullptr;
        ui::NameCode* account = nullptr;
        QComboBox* zhIn = nullptr;    // transfer: 转入帐户
        QLineEdit* zhanghaoIn = nullptr;
        QLineEdit* zhbmIn = nullptr;
        ui::NameCode* accountIn = nullptr;
        QLineEdit* jbren = nullptr;
        QDateEdit* date = nullptr;
        QLineEdit* jsje = nullptr;
        QLineEdit* pjh = nullptr;
        QComboBox* jsfs = nullptr;
        QComboBox* type = nullptr;     // ComboBox_sr / ComboBox_fy
        QPushButton* party = nullptr;  // "收款来自何单位" / "付款至何单位"
        QLabel* dwbm = nullptr;
        QLabel* dwmc = nullptr;
        QComboBox* cash = nullptr;     // ComboBox3 / ComboBox4
        QLabel* cashCode = nullptr;    // Label_ck_xjhbm / Label_qk_xjhbm
        ui::NameCode* cashAccount = nullptr;
        QLabel* key = nullptr;         // Label_ck / Label_qk / Label_zz: the key of an edited pair
    };

    TjxccnRijigl_lr_w();

    void FormShow() override;
    void setMode(Mode m);
    Mode mode() const { return mode_; }
    // A new movement in the journal's mode: its tabs shown, the first active, the fields reset.
    void prepareAdd(const QString& journalMode);
    // An existing receipt or payment, or a pair, into the tab of its kind (the only tab shown).
    void loadSingle(qint64 id, const journal::Row& row);
    void loadPair(const QString& kind, const QString& key, const journal::Pair& pair);
    void refillLists();
    void Button1Click();      // save
    // The save of the current tab: a new movement, or the movement loaded (its ID, or a pair's
    // key) written. Leaving (the closing question's Yes), nothing more is asked. False when
    // nothing was stored.
    bool store(bool leaving = false);
    void choosePartyClick(int tab);  // "收款来自何单位" / "付款至何单位"
    void partyChosen(const QString& name, const QString& code);
    void showTypes(int tab);  // "收入类型设置" / "费用类型设置"

    Tab& tab(int i) { return tabs_[i]; }
    int currentTab() const;

    QTabWidget* PageControl1;
    QPushButton* Button1;
    QPushButton* Button2;
    QMenu* PopupMenu1;
    QString journal_entry_mode = QStringLiteral("sk");
    ui::LoadedRecord* loaded;  // the movement the dialog changes, and the work typed into it

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    Tab build(int index);
    bool validate(const Tab& t);
    journal::Row single(const Tab& t) const;
    journal::Pair pair(const Tab& t) const;
    void resetTab(Tab& t);
    void tabShown(int index);

    Tab tabs_[5];
    Mode mode_ = Mode::Add;
    int partyTab_ = 0;
};

extern TjxccnRijigl_lr_w* jxccnRijigl_lr_w;
