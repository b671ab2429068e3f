// The document entry screen base (DocumentEntryScreen): its building and layout (the header's
// boxes, the grid and its columns, the buttons and their keys), its modes and its showing. The
// header, the line walk, loading and navigation, saving and deleting and printing live in the
// screen's other files (entry*.cpp). Calls db/, base/, ui/, report/ and the store (documents.h).
#include "documents/documententry.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/paths.h"
#include "base/permissions.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "documents/closedyear.h"
#include "documents/danhao.h"
#include "documents/doclist.h"
#include "documents/linerules.h"
#include "report/reportform.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

namespace documents {

namespace {

// These are the save button's two captions. setMode switches between them, and
// DocumentListScreen::loadIntoEntry writes the kEdit text directly.
const QString kNew = QStringLiteral("保存并新增(&S)");
const QString kEdit = QStringLiteral("修改后保存(&S)");

}  // namespace

// kind_ is set before build(), which reads it throughout. The size is applied only when the kind
// gives a valid one.
DocumentEntryScreen::DocumentEntryScreen(EntryKind kind) : ui::Form(kind.name, kind.caption), kind_(std::move(kind))
{
    if (kind_.size.isValid())
        resize(kind_.size);
    build();
}

QString DocumentEntryScreen::workTable() const
{
    // Until a work table is set, the lines' table is derived from the kind's work template.
    // startAfresh clears work_, so it falls back to that table.
    return work_.isEmpty() ? documents::operatorTable(kind_.doc->workTemplate) : work_;
}

void DocumentEntryScreen::build()
{
    main_ = new QVBoxLayout(this);

    auto* banner = ui::label(kind_.banner, this, QStringLiteral("Label15"));
    QFont f = banner->font();
    f.setPointSize(16);
    f.setBold(true);
    banner->setFont(f);
    banner->setAlignment(Qt::AlignCenter);
    main_->addWidget(banner);

    // The date and number band.
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("Panel5"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ui::label(QStringLiteral("日     期"), band));
    DateTimePicker1 = new ui::DateBox(QStringLiteral("DateTimePicker1"), band);
    row->addWidget(DateTimePicker1);
    auto* numberLabel = ui::label(QStringLiteral("单      号"), band, QStringLiteral("Label_dh"));
    // Double-clicking the number label starts a new document, as the start button does.
    ui::onDoubleClicked(numberLabel, [this] { newDocument(); });
    row->addWidget(numberLabel);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), band);
    Edit2->setReadOnly(true);
    Edit2->setFixedWidth(120);
    row->addWidget(Edit2);
    row->addWidget(ui::label(QStringLiteral("序号"), band));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), band);
    Edit1->setFixedWidth(48);
    // A sequenceMaxLength of 0 or less leaves Edit1 without a length limit.
    if (kind_.sequenceMaxLength > 0)
        Edit1->setMaxLength(kind_.sequenceMaxLength);
    row->addWidget(Edit1);
    const QStringList moves = {QStringLiteral("首单"), QStringLiteral("前单"), QStringLiteral("后单"), QStringLiteral("末单")};
    for (int i = 0; i < moves.size(); ++i) {
        auto* b = ui::button(moves[i], QStringLiteral("SpeedButton%1").arg(i + 1), band);
        // Each move button passes its index to danhaodingwei: 0 first, 1 previous, 2 next, 3 last.
        // Enter in the date box passes 0.
        ui::onClick(b, [this, i] { danhaodingwei(i); });
        row->addWidget(b);
    }
    Label_ydh = ui::label(QString(), band, QStringLiteral("Label_ydh"));
    Label_ydh->setVisible(false);
    // Label14 is made only for kinds with a special prefix.
    if (!kind_.specialPrefix.isEmpty()) {
        Label14 = ui::label(QStringLiteral("[正常]"), band, QStringLiteral("Label14"));
        Label14->setVisible(false);
    }
    row->addStretch(1);
    main_->addWidget(band);

    // The header.
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel1"));
    panel_ = std::make_unique<ui::FieldPanel>(header, kind_.headerFields, kind_.headerColumns);
    header->setLayout(panel_->layout());
    main_->addWidget(header);
    // Each coded list gets a hidden code label. When its box exists, a NameCode joins the box and
    // the label, and its settled signal calls changingCode with a copy of that list.
    for (const CodedList& list : kind_.codedLists) {
        auto* code = ui::label(QString(), header, list.codeLabel);
        code->setVisible(false);
        if (auto* box = control<QComboBox>(list.box)) {
            auto* gate = new ui::NameCode(box, code, list.kind);
            connect(gate, &ui::NameCode::settled, this, ui::handler([this, list] { changingCode(list); }));
        }
    }
    // The "..." button is made only when the kind asks for it and ComboBox1 exists. The box leaves
    // its grid cell, and a row of box and button goes back into the same cell with the same spans,
    // so the field layout keeps its shape.
    if (auto* box = kind_.partyPickerButton ? control<QComboBox>(QStringLiteral("ComboBox1")) : nullptr) {
        // The supplier's "..." button opens the party picker beside its box.
        auto* more = ui::button(QStringLiteral("..."), QStringLiteral("Button4"), header);
        more->setFixedWidth(24);
        int r = 0, c = 0, rs = 1, cs = 1;
        panel_->layout()->getItemPosition(panel_->layout()->indexOf(box), &r, &c, &rs, &cs);
        panel_->layout()->removeWidget(box);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(box, 1);
        pair->addWidget(more);
        panel_->layout()->addLayout(pair, r, c, rs, cs);
        ui::onClick(more, [this] { supplierPicker(); });
    }
    Edit3 = control<QLineEdit>(QStringLiteral("Edit3"));
    // The creator box is read-only; FormShow writes the maker's current name into it.
    if (auto* creator = control<QLineEdit>(kind_.creatorControl))
        creator->setReadOnly(true);

    // The grid's caption with the ".." button that opens the product picker, as the name
    // column's ellipsis does.
    auto* gridCaption = ui::label(kind_.gridCaption, this, QStringLiteral("Label8"));
    auto* goodsButton = ui::button(QStringLiteral(".."), QStringLiteral("Button5"), this);
    goodsButton->setFixedWidth(24);
    ui::onClick(goodsButton, [this] { openGoodsPicker(); });
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(gridCaption, 1);
    captionRow->addWidget(goodsButton);
    main_->addLayout(captionRow);
    // The grid is built after the caption row, so it sits under that row and takes the stretch.
    buildGrid();
    main_->addWidget(DBGrid1, 1);

    // The buttons.
    auto* start = ui::button(QStringLiteral("开始录单(&A)"), QStringLiteral("Button2"), this);
    Button1 = ui::button(kNew, QStringLiteral("Button1"), this);
    auto* printButton = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button3"), this);
    auto* query = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("SpeedButton5"), this);
    auto* quit = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("Button6"), this);
    buttons_ = ui::buttonRow({start, Button1, printButton, query, quit});
    main_->addLayout(buttons_);

    auto* printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("PopupMenu2"));
    connect(printMenu->addAction(QStringLiteral("打印")), &QAction::triggered, this, ui::handler([this] { print(false); }));
    connect(printMenu->addAction(QStringLiteral("打印预览")), &QAction::triggered, this, ui::handler([this] { print(true); }));
    ui::onClick(printButton, [printMenu] { printMenu->popup(QCursor::pos()); });
    ui::onClick(start, [this] { newDocument(); });
    ui::onClick(Button1, [this] { save(); });
    ui::onClick(query, [this] { openList(); });
    ui::onClick(quit, [this] { close(); });

    // The popup menu.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto add = [this](const QString& text, const QString& name, std::function<void()> f) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, ui::handler(std::move(f)));
        return a;
    };
    add(QStringLiteral("新增"), QStringLiteral("N1"), [this] { newDocument(); });
    add(QStringLiteral("删除             [记录]"), QStringLiteral("N2"), [this] { deleteLine(); });
    add(QStringLiteral("删除             [整单]"), QStringLiteral("N3"), [this] { deleteDocument(); });
    PopupMenu1->addSeparator();
    // The repeat item has no action of its own; its checked state is read when Enter is pressed in
    // the quantity column.
    repeatItem = add(QStringLiteral("重复上次录入值"), kind_.repeatItemName, [] {});
    repeatItem->setCheckable(true);
    // Toggling the barcode option lays the grid out again, showing or hiding the barcode column
    // and its place in the Enter order.
    barcodeItem = add(QStringLiteral("支持条形码录入"), kind_.barcodeItemName, [this] { showDbgridTitleCaption(); });
    barcodeItem->setCheckable(true);
    PopupMenu1->addSeparator();
    add(QStringLiteral("查询             [F2]  "), QStringLiteral("N5"), [this] { openList(); });
    add(QStringLiteral("帮助文件     [F1]"), QStringLiteral("N6"), [] { ui::openFile(programDir() + QStringLiteral("/help.chm")); });
    PopupMenu1->addSeparator();
    // Each master screen is the one of a main-window item, whose permission its popup item follows.
    for (const auto& [text, form] : kind_.masters)
        ui::gateLike(add(text, QString(), [this, form = form] {
            // Each master item opens its screen modally, then refills the lists so entries added
            // there can be chosen at once. The item follows the permission of the main-window item
            // for that screen, and an unknown screen name does nothing.
            auto* screen = qobject_cast<QDialog*>(app::form(form));
            if (!screen)
                return;
            if (form == QStringLiteral("goodsGl_w"))
                if (auto* r = screen->findChild<QRadioButton*>(QStringLiteral("RadioButton1")))
                    r->setChecked(true);
            ui::showModal(*screen);
            fillLists();
        }), permissions::itemOfScreen(form));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            ui::handler([] { ui::openFile(programDir() + QStringLiteral("/help.chm")); }));
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, ui::handler([this] { openList(); }));

    // Enter in a header box of a catalogue walks on; a name of several entries is refused there
    // (ui::onEnter), and a code chosen stands.
    for (const CodedList& list : kind_.codedLists)
        if (auto* box = control<QComboBox>(list.box))
            ui::onEnter(box, [this, list] { walkFrom(list.box); });
    // Steps starting from a coded-list box are skipped because those boxes were wired to walkFrom
    // just above, so each box gets one Enter handler from these two loops.
    for (const EnterStep& step : kind_.enterWalk)
        if (std::none_of(kind_.codedLists.cbegin(), kind_.codedLists.cend(),
                         [&](const CodedList& list) { return list.box == step.from; }))
            if (QWidget* from = control<QWidget>(step.from))
                ui::onEnter(from, [this, step] { walkFrom(step.from); });
    ui::onEnter(DateTimePicker1, [this] { danhaodingwei(0); });
    // A new document's number follows its date at once: the number shown is the one it is
    // stored under.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, ui::handler([this] {
        // Only a new document follows its date, and only when the number's day differs. Number
        // "CD20051208006" with the date moved to 2005-12-09 compares "20051208" with "20051209"
        // and draws a new number; a move within the same day keeps the number.
        if (mode_ == Mode::New && danhao::dayKeyOf(Edit2->text().trimmed()) != danhao::dayKey(DateTimePicker1->date()))
            shengchengdanhao(false);
    }));
    ui::onEnter(Edit2, [this] { numberEntered(); });
    ui::onEnter(Edit1, [this] { sequenceEntered(); });
    // Kinds that give no format message skip the check when editing of the number ends.
    if (!kind_.numberFormatMessage.isEmpty())
        connect(Edit2, &QLineEdit::editingFinished, this, ui::handler([this] { numberChecked(); }));
}

void DocumentEntryScreen::buildGrid()
{
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    // Each appended line starts with "." in zhaiyao.
    DBGrid1->setAppendValues({{QStringLiteral("zhaiyao"), QStringLiteral(".")}});
    // Every post marks the lines as changed and recalculates through jszd before the line is
    // stored.
    DBGrid1->setBeforePost([this] {
        linesChanged_ = true;
        jszd();
    });
    // The check returns the column to put the cursor on when it refuses the line; an empty string
    // accepts it.
    DBGrid1->setPostCheck([this] {
        const DocKind& doc = *kind_.doc;
        const double quantity = DBGrid1->field(doc.quantityColumn).asFloat();
        // The operator types positive quantities; the kind gives the sign when the lines are stored.
        if (quantity < 0) {
            ui::messages().error(documents::negativeQuantityMessage());
            return doc.quantityColumn;
        }
        // A negative quantity is refused before the limits are checked, with the cursor on the
        // quantity.
        const LineLimit limit = documents::lineLimit(quantity, DBGrid1->field(doc.priceColumn).asFloat());
        if (limit == LineLimit::None)
            return QString();
        ui::messages().error(documents::lineLimitMessage(limit));
        // A quantity limit puts the cursor on quantity. An amount limit leaves it on quantity if
        // it is there and otherwise moves it to price. Any other limit goes to price.
        if (limit == LineLimit::Quantity)
            return doc.quantityColumn;
        // Either factor mends the amount: the one the cursor is on, else the price.
        return limit == LineLimit::Amount && DBGrid1->currentField() == doc.quantityColumn ? doc.quantityColumn
                                                                                         : doc.priceColumn;
    });
    // Kinds without a batch hint show none. Otherwise the hint appears only while
    // first-in-first-out is on and the cursor is in picihao.
    if (!kind_.batchHint.isEmpty())
        DBGrid1->setHint([this] {
            return appSettings().firstInFirstOut && DBGrid1->currentField() == QLatin1String("picihao") ? kind_.batchHint
                                                                                                       : QString();
        });
    // Enter in the barcode column never moves on by itself. Only a successful look-up jumps to the
    // kind's afterBarcode column, and kinds without barcode look-up do nothing.
    DBGrid1->column(QStringLiteral("goods_tiaoxingma")).onEnter([this] {
        if (!kind_.barcodeLookup)
            return ui::EnterAction::Stay;
        if (goodsByBarcode())
            DBGrid1->setCurrentField(kind_.afterBarcode);
        return ui::EnterAction::Stay;
    });
    DBGrid1->column(QStringLiteral("goods_name"))
        .ellipsis([this] { openGoodsPicker(); })
        .onEdited([this] {
            // The Enter that wrote the name (if it was one) goes by this look-up, not another.
            nameFollowed_ = followGoods(QStringLiteral("goods_name"));
            // The edit's look-up result is kept only until the event loop next runs, so only an
            // Enter handled in the same pass reuses it. A later Enter looks up afresh.
            QTimer::singleShot(0, this, [this] { nameFollowed_.reset(); });
        })
        .onEnter([this] {
            // exchange both reads and clears the stored result. A row still without a goods code
            // stays put in two cases: when the edit's look-up just failed, in which case it is not
            // repeated, or when there was no edit look-up and a new one fails. A row with a code
            // moves on.
            const std::optional<bool> followed = std::exchange(nameFollowed_, std::nullopt);
            if (DBGrid1->field(QStringLiteral("goods_name")).trimmed().isEmpty()) {
                openGoodsPicker();
                return ui::EnterAction::Stay;
            }
            // A name that took no goods (its price waited for the customer) is looked up again;
            // a name of several goods keeps the cursor on it.
            if (DBGrid1->field(QStringLiteral("goods_bianma")).trimmed().isEmpty()
                && ((followed && !*followed) || !followGoods(QStringLiteral("goods_name"))))
                return ui::EnterAction::Stay;
            return ui::EnterAction::Next;
        });
    for (const QString& column : {QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige")})
        DBGrid1->column(column).onEdited([this, column] { followGoods(column); });
    const DocKind& doc = *kind_.doc;
    DBGrid1->column(doc.priceColumn).onExit([this] { jszd(); }).onEnter([this] {
        jszd();
        return ui::EnterAction::Next;
    });
    // A quantity or batch the user types is his: no longer what the batch picker gave.
    DBGrid1->column(doc.quantityColumn).onEdited([this] { batchQuantities_.remove(DBGrid1->field(QStringLiteral("id")).asInteger()); });
    // Typing a quantity drops the line, keyed by its id, from batchQuantities_. Typing a batch or
    // an entry date drops it from pickedBatches_.
    for (const QString& column : {QStringLiteral("picihao"), QStringLiteral("rkdate")})
        DBGrid1->column(column).onEdited([this] { pickedBatches_.remove(DBGrid1->field(QStringLiteral("id")).asInteger()); });
    // Leaving or pressing Enter in the quantity recalculates first, so the amount matches before
    // any copying.
    DBGrid1->column(doc.quantityColumn).onExit([this] { jszd(); }).onEnter([this] {
        jszd();
        // Copying happens only when the kind allows it, the repeat option is checked and the
        // document is new.
        if (!kind_.copyPreviousLine || !repeatItem->isChecked() || mode_ != Mode::New)
            return ui::EnterAction::Next;
        // The line is posted first. If the post check refuses it, the cursor stays and nothing is
        // copied.
        if (!DBGrid1->post())
            return ui::EnterAction::Stay;  // a refused line is not copied
        // The repeat option copies this line into the next one.
        const QStringList copied = {
            QStringLiteral("goods_name"),    QStringLiteral("goods_bianma"), QStringLiteral("zi_bianma"),
            QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"),  QStringLiteral("jldanwei"),
            kind_.doc->quantityColumn,       kind_.doc->priceColumn,         kind_.doc->amountColumn,
            QStringLiteral("goods_type"),    QStringLiteral("goods_type_bm"), QStringLiteral("picihao")};
        // The twelve fields are read into a map before the cursor moves away from the line.
        QVariantMap values;
        for (const QString& c : copied)
            values.insert(c, DBGrid1->field(c).variant());
        const int row = DBGrid1->currentRow();
        // The copy goes into the next existing line if there is one, otherwise into a newly
        // appended line; its listed fields, amount included, are overwritten.
        if (row + 1 < DBGrid1->rowCount())
            DBGrid1->setCurrentRow(row + 1);
        else
            DBGrid1->appendLine();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            DBGrid1->setFieldValue(it.key(), it.value());
        // The cursor goes to the barcode column while the barcode option is on, otherwise to the
        // name.
        DBGrid1->setCurrentField(barcodeItem->isChecked() ? QStringLiteral("goods_tiaoxingma") : QStringLiteral("goods_name"));
        return ui::EnterAction::Stay;
    });
    // The amount cannot be typed; it changes only through jszd on the price and quantity columns
    // and before each post.
    DBGrid1->column(doc.amountColumn).readOnly();
}

void DocumentEntryScreen::setMode(Mode m)
{
    mode_ = m;
    // The mode and the save caption always change together here.
    Button1->setText(m == Mode::New ? kNew : kEdit);
}

void DocumentEntryScreen::FormShow()
{
    // The barcode option starts unchecked on each show. A new document gets today's date, which
    // may draw a fresh number through the dateChanged handler, and a blank line. A loaded one only
    // gets its grid laid out.
    barcodeItem->setChecked(false);
    fillLists();
    if (mode_ == Mode::New) {
        DateTimePicker1->setDate(QDate::currentDate());
        appendBlankRecord();
    } else {
        showDbgridTitleCaption();
    }
    // The maker as he is named now: a document loaded before he was renamed shows his name of now.
    setControlValue(control<QWidget>(kind_.creatorControl), maker());
    // Focus goes to the first coded list's box when the kind has one.
    if (!kind_.codedLists.isEmpty())
        if (auto* c = control<QWidget>(kind_.codedLists.first().box))
            c->setFocus();
}

void DocumentEntryScreen::startAfresh()
{
    // What the screen held belongs to the operator and the data it was filled for: nothing of it
    // stays, the lines' table least of all (the grid, the save and the print read one table).
    const QScopedValueRollback<bool> filling(fillingHeader_, true);
    // The grid is closed and the work table cleared together, so a later open reads the kind's own
    // table again.
    DBGrid1->close();
    work_.clear();
    setMode(Mode::New);
    Label_ydh->clear();
    Edit2->clear();
    Edit1->clear();
    shownNumber_.clear();
    repeatItem->setChecked(false);
    barcodeItem->setChecked(false);
    {
        // The date follows the number only for a document on the screen: none is.
        const QSignalBlocker quiet(DateTimePicker1);
        // setMode(New) has already run, so without the signal blocker this date change would draw
        // a number for a document that is not there yet.
        DateTimePicker1->setDate(QDate::currentDate());
    }
    // Date fields of the header get today's date; every other header control is set to empty text.
    for (const ui::FieldSpec& field : kind_.headerFields) {
        QWidget* w = control<QWidget>(field.name);
        if (auto* date = qobject_cast<QDateEdit*>(w))
            date->setDate(QDate::currentDate());
        else if (w)
            setControlValue(w, QString());
    }
    for (const CodedList& list : kind_.codedLists)
        if (ui::NameCode* g = gate(list.box))
            g->clear();
    // Per-line state keyed by line ids is dropped with the lines it described.
    batchQuantities_.clear();
    pickedBatches_.clear();
    refusedBarcodes_.clear();
    nameFollowed_.reset();
    linesChanged_ = false;
    loadedHeader_.clear();
    linesWarehouse_.clear();
    // FormShow runs here only for a visible screen.
    if (isVisible())
        FormShow();
}

void DocumentEntryScreen::showDbgridTitleCaption()
{
    const Settings& s = appSettings();
    // Every column is hidden first, so only the kind's grid layout and the barcode column can
    // show.
    for (int c = 0; c < DBGrid1->fieldNames().size(); ++c)
        DBGrid1->column(c).hide();
    for (const GridColumnLayout& g : kind_.grid) {
        auto col = DBGrid1->column(g.position);
        col.visible(true).title(g.title).width(g.width).titleCentered();
        switch (g.format) {
        case GridColumnLayout::Price: col.format(s.priceFormat); break;
        case GridColumnLayout::Quantity: col.format(s.quantityFormat); break;
        // Amount columns also get a footer sum.
        case GridColumnLayout::Amount: col.format(s.amountFormat).footerSum(); break;
        case GridColumnLayout::Plain: break;
        }
    }
    const bool barcode = barcodeItem->isChecked();
    DBGrid1->column(0).title(QStringLiteral("条型码")).width(98).titleCentered().visible(barcode);
    // Column 0 is the barcode column. While it shows, it adds one frozen column and comes first in
    // the Enter order.
    DBGrid1->setFrozenColumns(barcode ? kind_.frozenColumns + 1 : kind_.frozenColumns);
    QStringList order = kind_.enterOrder;
    if (barcode)
        order.prepend(QStringLiteral("goods_tiaoxingma"));
    DBGrid1->setEnterOrder(order);
    // afterGridLayout runs last, after the columns, frozen count and Enter order are set.
    afterGridLayout();
}

}  // namespace documents
