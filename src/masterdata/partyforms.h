#pragma once
#include <QHash>

#include "masterdata/parties.h"
#include "report/reportform.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace ui { class DataGrid; class LoadedRecord; class NameCode; }

namespace masterdata {

class PartyListForm;

// The card of one party: region, code, the kind's text fields on two pages and, for
// customers, sex and birth date. The list sets its mode before showing it.
class PartyCardForm : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };

    explicit PartyCardForm(const PartyKind& kind);

    void FormShow() override;
    void setMode(Mode mode);  // captions the save button
    Mode mode() const { return mode_; }
    // Takes the region of the region box into Label_dq; when adding, draws the region's next
    // code. quiet: while the region is being typed, no message is shown.
    void selectdiqu(bool quiet = false);
    void shengchengbm(bool quiet = false);  // "生成…编码": the next code of Label_dq's region
    void Button1Click();                    // save in the current mode
    // The same; leaving (the closing question's Yes), nothing more is asked. False when nothing
    // was stored.
    bool store(bool leaving = false);
    // Empties the code and every text field (a new party).
    void clearEntry();
    // Shows a stored party; the region box shows the region of its code.
    void fill(const Party& party);
    // The party the card holds (the code as typed, 0 when it is not a number).
    Party party() const;
    // Focuses a control, first showing the page that holds it.
    void focusField(QWidget* w);

    QLineEdit* edit(const QString& name) const;
    const PartyKind& kind() const { return kind_; }

    ui::LoadedRecord* loaded;  // the party being changed, and the work typed into the card

    QTabWidget* PageControl1;
    QComboBox* ComboBox1;  // region
    QLineEdit* Edit1;      // code
    QLabel* Label_dq;      // the region code (hidden)
    ui::NameCode* region;  // ComboBox1
    QPlainTextEdit* Memo1;
    QRadioButton* RadioButton3 = nullptr;  // 男
    QRadioButton* RadioButton4 = nullptr;  // 女
    QDateEdit* DateTimePicker1 = nullptr;  // birth date
    QPushButton* Button1;  // save
    QPushButton* Button2;  // generate the code
    QPushButton* Button3;  // 关闭
    QAction* N1 = nullptr; // the card's context item (no action)

private:
    PartyListForm* list() const;
    bool refuse(const QString& text, QWidget* field);  // false

    const PartyKind& kind_;
    Mode mode_ = Mode::Append;
    QHash<QString, QWidget*> controls_;  // by objectName
    bool filling_ = false;
};

// The list of one kind: search by one field, add, change, delete, print.
class PartyListForm : public ui::Form {
    Q_OBJECT
public:
    explicit PartyListForm(const PartyKind& kind);

    void FormShow() override;
    // Entry mode: add, change and delete visible, double-click changes.
    void setEntryMode(bool entry);
    void ComboBox5Change();
    void find();
    void showrecordContent();  // the current row into the card
    void Button2Click();       // "新增(&A)"
    void Button3Click();       // "修改(&E)"
    void Button4Click();       // "删除(&D)"
    void Button6Click();       // "打印(&P)"
    // The card's party as a new row (leaving: nothing asked after); the card into the party it
    // loaded (said). False when nothing was stored.
    bool appendsave(bool leaving = false);
    bool editsave();

    qint64 currentRowid() const;  // -1 when there is no row
    PartyCardForm* card() const;
    const PartyKind& kind() const { return kind_; }

    QComboBox* ComboBox5;  // search field
    QLabel* Label2;        // the search field's name
    QLineEdit* E_mc;       // search value
    QDateEdit* DateTimePicker1 = nullptr;  // search date (customers)
    ui::DataGrid* DBGrid1;
    QPushButton* Button7;  // 查询
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button6;
    QPushButton* Button5;
    QAction* N1;           // the context item (no action)

private:
    const PartyKind& kind_;
};

// The printed list of every party of the kind.
class PartyReportForm : public report::ReportForm {
    Q_OBJECT
public:
    explicit PartyReportForm(const PartyKind& kind);
};

template <const PartyKind& Kind>
class PartyList : public PartyListForm {
public:
    PartyList() : PartyListForm(Kind) {}
};
template <const PartyKind& Kind>
class PartyCard : public PartyCardForm {
public:
    PartyCard() : PartyCardForm(Kind) {}
};
template <const PartyKind& Kind>
class PartyReport : public PartyReportForm {
public:
    PartyReport() : PartyReportForm(Kind) {}
};

}  // namespace masterdata

using Tgysgl_w = masterdata::PartyList<masterdata::kinds::suppliers>;
using Tgyszl_w = masterdata::PartyCard<masterdata::kinds::suppliers>;
using Tbb_gongyingshangmxb_w = masterdata::PartyReport<masterdata::kinds::suppliers>;
using Tkhgl_w = masterdata::PartyList<masterdata::kinds::customers>;
using Tkhzl_w = masterdata::PartyCard<masterdata::kinds::customers>;
using Tbb_kehumxb_w = masterdata::PartyReport<masterdata::kinds::customers>;

extern Tgysgl_w* gysgl_w;
extern Tgyszl_w* gyszl_w;
extern Tbb_gongyingshangmxb_w* bb_gongyingshangmxb_w;
extern Tkhgl_w* khgl_w;
extern Tkhzl_w* khzl_w;
extern Tbb_kehumxb_w* bb_kehumxb_w;
