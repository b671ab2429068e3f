#pragma once
#include <QStringList>
#include <optional>
#include <vector>

#include "ledger/voucherlines.h"
#include "ledger/vouchers.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace ui { class NameCode; }

// The voucher entry screen ("制证"): one page of five voucher lines at a time over the
// operator's work table, a header (number, word, date, attachments, pages), the totals with the
// amount in capitals, and two button panels: entry (new and edited vouchers) and browse (the
// vouchers a query found, or the one line of the list). The account picker, the summary list,
// the settlement dialog and the quantity dialog write into its current line (VoucherLines).
class TpingzhenIngl_w : public ui::Form, public ledger::VoucherLines {
    Q_OBJECT
public:
    enum class Mode {
        Entry,   // "pzlr": new vouchers; a number typed with Enter loads that voucher for editing
        Ledger,  // "pzylformxz": the voucher of the detail ledger's row, for editing
        Browse,  // "pzcz": the vouchers the query found, one at a time
        ListRow  // "pzdgcz": the voucher of the list's current line
    };

    TpingzhenIngl_w();
    ~TpingzhenIngl_w() override;

    // The openers: each sets the mode, caption, panels and what the show handler loads.
    void openForEntry();  // from the date dialog; shown modally by it
    void openForLedger(const QString& pzdate, qint64 number, const QString& word);
    void openForBrowse(const std::vector<ledger::vouchers::Key>& found);
    void openForListRow(const QString& pzdate, qint64 number, const QString& word);
    Mode mode() const { return pingzhen_mode; }

    void FormShow() override;
    // Entry and edit: closing asks about typed lines not saved (leaveTypedLines).
    bool FormCloseQuery() override;
    bool holdsTypedWork() override;  // typed lines not saved (holdsUnsavedLines) on the screen
    void s1();           // starts a new voucher
    void showRecord();   // the work table's current page into the cells
    void RecordSave() override;  // the cells into the work table's current page, then totals
    void gotoNextRow();
    void nextPage();     // "&O下翻"
    void previousPage(); // "&U上翻"
    void browsePage(int step);  // the browse panel's page moves
    void browseVoucher(int to); // 首张 0, 上张 -1, 下张 +1, 尾张 INT_MAX
    void Edit1KeyPress();       // Enter in the number field
    void scpzdanju();           // loads the voucher of the mode
    void Button5Click();        // "&N插入"
    void emptyLine();           // "&D删除"
    void Button9Click();        // save
    void N2Click();             // "凭证删除"
    void Button26Click();       // "凭证汇总"
    void jisuanjfchazhi();      // F7
    void ComboBox5Change();
    void Label20Click();        // reloads the word list
    void accountStep(int row);  // Enter in an account cell
    void openBuilder(int row);  // double click in a summary cell of lines 2 to 5
    void Button12Click();       // the builder's "确定"
    void hideBuilder();

    // VoucherLines
    QString currentCell() const override { return current_cell; }
    QString text(const QString& control) const override;
    void setText(const QString& control, const QString& text) override;
    QVariant workField(const QString& field) const override;
    void showQuantityDialog() override;
    void setAccountPickRefused(const QString& flag) override { account_pick_refused = flag; }

    // The key the shown voucher was loaded (or stored) under; edit and delete act on it.
    const std::optional<ledger::vouchers::Key>& loadedKey() const { return loaded_; }
    bool editMode() const;

    QLineEdit* Edit1;      // number
    QComboBox* ComboBox5;  // word
    QLabel* Label2;        // title
    QLabel* nian;
    QLabel* yue;
    QLineEdit* Ri;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit2;      // attachments
    QLineEdit* Edit3;      // page / pages
    QWidget* ScrollBox1;
    QPlainTextEdit* zy[5];
    QPlainTextEdit* km[5];
    QLineEdit* jf[5];
    QLineEdit* df[5];
    QLabel* rmbdx;
    QLabel* jftotal;
    QLabel* dftotal;
    QLabel* Label5;  // 制证:
    QFrame* Panel_pzlr;
    QFrame* Panel_pzcz;
    QPushButton* Button9;   // &S新增保存 / &S编辑保存
    QPushButton* Button5;   // &N插入
    QPushButton* Button26;  // 凭证汇总
    QPushButton* browsePrint;
    QMenu* PopupMenu1;

    // The summary builder.
    QFrame* Panel_zy;
    QRadioButton* RadioButton5;  // 原料
    QRadioButton* RadioButton6;  // 商品
    QRadioButton* RadioButton3;  // 购
    QRadioButton* RadioButton4;  // 销
    QRadioButton* RadioButton7;  // 加
    QComboBox* ComboBox1;        // 钢种
    ui::NameCode* goods_;        // its gate: the goods of the kind 原料 or 商品 chooses
    QComboBox* ComboBox2;        // 规格
    QComboBox* ComboBox3;        // 状态
    QLineEdit* Edit4;            // 数量
    QLineEdit* Edit5;            // 单价
    QRadioButton* RadioButton1;  // 借方
    QRadioButton* RadioButton2;  // 贷方

    int current_page = 1;
    int page_count = 1;
    int current_row = 1;
    QString current_cell;
    QString summary_panel_state = QStringLiteral("noPanel_zy");
    int summary_carried = 0;
    QString save_button_hovered;
    QString account_pick_refused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* control(const QString& name) const;
    ledger::vouchers::Page cellsPage() const;
    void showPage(int pagehao);
    void showTotals();
    void advancePage();  // stores the page and shows the next, appending one when there is none
    void updatePages();
    void setWord(const QString& word);
    void setDate(const QDate& date);
    QString month() const;
    void focusCell(const QString& kind, int row);
    bool cellEmpty(const QString& kind, int row) const;
    void normalise(QPlainTextEdit* cell);
    bool arrow(int key);
    void narrowGoods();     // the goods box offers the goods of the kind 原料 or 商品 names
    void fillGoodsNames();  // narrowed so, its list made again
    void loaded(const ledger::vouchers::Header& h);
    void resetCells();
    // The lines shown, the cells of the page included, without the empty ones.
    std::vector<ledger::vouchers::Line> typedLines() const;
    // The lines as loaded, stored or started: what typedLines compares with.
    void keepShownLines();
    bool holdsUnsavedLines() const;
    // Before a load or a close takes the lines away: the question over typed lines not saved,
    // asked under the number they belong to; false (lines and number box as they were) unless
    // nothing was typed, the answer was No or Yes stored them.
    bool leaveTypedLines();
    bool saveVoucher();
    QString shownNumber() const;  // the loaded voucher's number, or the next one for a new voucher
    QString missingNumber(const QString& typed) const;  // the refusal of a number no voucher has

    Mode pingzhen_mode = Mode::Entry;
    std::optional<ledger::vouchers::Key> loaded_;
    // What the openers give the show handler to load.
    QString rowDate_;
    std::vector<ledger::vouchers::Key> found_;
    int foundAt_ = 0;
    int shownPage_ = 1;  // the page the browse panel shows
    bool settingWord_ = false;
    std::vector<ledger::vouchers::Line> shownLines_;
};

extern TpingzhenIngl_w* pingzhenIngl_w;
