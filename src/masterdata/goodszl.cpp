/*
 * The goods card: a dialog that holds one goods record, filled from a stored row by fill or
 * emptied by clearForAdd, and read back into a goods::Record by record. store checks the category,
 * code, name, unit and supplier in that order, reads every field, and then passes the record to
 * goodsGl_w: appendsave for a new card, or editsave for a changed one. The category and the
 * supplier are ui::NameCode boxes whose codes sit in hidden widgets, and the picker entries
 * registered here let the category tree and the party picker write into them. In Add mode, each
 * change of category derives the goods code from the category part through goods::nextCode.
 */
#include "masterdata/goodszl.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/money.h"
#include "base/text.h"
#include "core/Increase_photo.h"
#include "db/database.h"
#include "core/load_photo_open.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/dictionaries.h"
#include "masterdata/goodsGl.h"
#include "masterdata/goodstypegl.h"
#include "masterdata/partyforms.h"
#include "ui/loadedrecord.h"
#include "ui/displayformat.h"
#include "ui/filechooser.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "base/messages.h"
#include "ui/photo.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Tgoodszl_w, goodszl_w)

// A double-clicked leaf of the category tree becomes the card's category.
static const bool goodszlLeafEntry = picker::add(kGoodstypeLeafPicker, {"goodszl_w"}, [] {
    // Reads the code that nodeDoubleClicked has just stored through selectNode, before it runs the
    // picker.
    goodszl_w->category->pick(goodstypegl_w->selectedCode());
});

// The party picker writes the chosen supplier into the card.
PICKER_ENTRY(danweiliebiao_w, "goodszl_w")
{
    goodszl_w->supplier->pick(danweiliebiao_w->chosenCode());
}

namespace {

// The price and limit boxes: digits and "." only; Enter stays.
void digitsAndPoint(QLineEdit* e)
{
    // The pattern accepts text such as "1.2.3", so decimalOf and integerOf still check what a box
    // holds when it is read.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
    ui::onEnter(e, [] {});
}

// A refusal of what a price box holds, the box to mend with it.
class BoxRefused : public goods::Refused {
public:
    // Carries the box that caused the refusal, so store can select that box and focus it.
    BoxRefused(const QString& message, QLineEdit* box) : goods::Refused(message), box(box) {}
    QLineEdit* box;
};

// A price box as stored: a stored price it still shows as it was shown, as it is
// (ui::unchangedFigure); else a number held to the price setting's decimals (money::readHeld)
// within its limit; empty is 0.
double decimalOf(QLineEdit* e)
{
    if (const std::optional<QVariant> kept = ui::unchangedFigure(e))
        return kept->toDouble();
    const QString t = e->text().trimmed();
    // A blank price box is stored as 0, not refused.
    if (t.isEmpty()) return 0;
    const int decimals = appSettings().priceDecimals();
    const std::optional<double> typed = money::readHeld(t, decimals);
    // Text that is not a number, or a number beyond the limit for the current decimals, throws
    // with the box attached.
    if (!typed) throw BoxRefused(money::notANumberMessage(t), e);
    if (!money::withinLimit(*typed, decimals)) throw BoxRefused(money::priceLimitMessage(), e);
    return *typed;
}

std::optional<qint64> integerOf(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    // A blank limit box gives no value, meaning no limit is stored. "12" gives 12, and "1.5"
    // throws even though the validator lets "." be typed.
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("'%1'不是有效的整数值。").arg(t).toStdString());
    return v;
}

}  // namespace

Tgoodszl_w::Tgoodszl_w() : ui::Form(QStringLiteral("goodszl_w"), QStringLiteral("商品目录"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(page, QStringLiteral("商品目录"));
    outer->addWidget(PageControl1);
    auto* grid = new QGridLayout(page);

    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), page);
    Label10 = new ui::ClickLabel(QStringLiteral("分  类"), QStringLiteral("Label10"), page);
    Button6 = ui::button(QStringLiteral("分类列表..."), QStringLiteral("Button6"), page);
    // Holds the category's code for the NameCode box and is never shown.
    Label_flbm = ui::label(QStringLiteral("000"), page, QStringLiteral("Label_flbm"));
    // Holds the category part that goods::nextCode uses to build the goods code.
    Label_bm = ui::label(QString(), page, QStringLiteral("Label_bm"));
    Label_flbm->hide();
    Label_bm->hide();
    s1 = ui::lineEdit(QStringLiteral("s1"), page);
    // The code is always generated from the category, never typed.
    s1->setEnabled(false);
    s2 = ui::lineEdit(QStringLiteral("s2"), page);
    s2->setMaxLength(text::kNameMaxLength);
    s13 = ui::lineEdit(QStringLiteral("s13"), page);
    Edit11 = ui::lineEdit(QStringLiteral("Edit11"), page);
    s3 = ui::lineEdit(QStringLiteral("s3"), page);
    s4 = ui::lineEdit(QStringLiteral("s4"), page);
    ComboBox2 = ui::comboBox(QStringLiteral("ComboBox2"), page);
    ComboBox2->addItems({QStringLiteral("瓶"), QStringLiteral("袋"), QStringLiteral("盒"), QStringLiteral("提"),
                         QStringLiteral("罐"), QStringLiteral("包"), QStringLiteral("条"), QStringLiteral("串"),
                         QStringLiteral("斤"), QStringLiteral("吨"), QStringLiteral("公斤")});
    // The unit list is filled, but the box starts with no unit chosen.
    ComboBox2->setEditText(QString());
    Label13 = new ui::ClickLabel(QStringLiteral("单  位"), QStringLiteral("Label13"), page);
    s6 = ui::lineEdit(QStringLiteral("s6"), page);
    s7 = ui::lineEdit(QStringLiteral("s7"), page);
    s5 = ui::comboBox(QStringLiteral("s5"), page);
    Label6 = new ui::ClickLabel(QStringLiteral("供应商"), QStringLiteral("Label6"), page);
    Button5 = ui::button(QStringLiteral("..."), QStringLiteral("Button5"), page);
    Button5->setFixedWidth(24);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), page);
    // Holds the supplier's code for the NameCode box and is never shown.
    Edit5->hide();
    SpinEdit1 = new QSpinBox(page);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 9999);
    // The shelf life starts at 12 and stays within 0 to 9999.
    SpinEdit1->setValue(12);
    s9 = ui::lineEdit(QStringLiteral("s9"), page);
    s10 = ui::lineEdit(QStringLiteral("s10"), page);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), page);
    s12 = new QPlainTextEdit(page);
    s12->setObjectName(QStringLiteral("s12"));
    s12->setMaximumHeight(60);
    for (QLineEdit* e : {s6, s7, s9, s10}) digitsAndPoint(e);

    int row = 0;
    // Each caption, control and extra widget take three grid columns: column 0 uses grid columns 0
    // to 2, and column 1 uses 3 to 5. This leaves grid column 6 for the photo and its buttons.
    auto put = [&](QWidget* caption, QWidget* control, int col, QWidget* extra = nullptr) {
        grid->addWidget(caption, row, col * 3);
        grid->addWidget(control, row, col * 3 + 1);
        if (extra) grid->addWidget(extra, row, col * 3 + 2);
    };
    auto cap = [&](const char* t) { return ui::label(QString::fromUtf8(t), page); };
    put(Label10, ComboBox1, 0, Button6);
    put(cap("编  码"), s1, 1);
    ++row;
    put(cap("名  称"), s2, 0);
    put(cap("缩记符"), s13, 1);
    ++row;
    put(cap("型  号"), Edit11, 0);
    put(cap("规格"), s3, 1);
    ++row;
    put(cap("条形码"), s4, 0);
    put(Label13, ComboBox2, 1);
    ++row;
    put(cap("进价"), s6, 0);
    put(cap("售  价"), s7, 1);
    ++row;
    put(Label6, s5, 0, Button5);
    put(cap("保质期"), SpinEdit1, 1);
    ++row;
    put(cap("库存上限"), s9, 0);
    put(cap("库存下限"), s10, 1);
    ++row;
    put(cap("自编码"), Edit1, 0);
    ++row;
    grid->addWidget(cap("备  注"), row, 0);
    grid->addWidget(s12, row, 1, 1, 4);
    ++row;

    Image1 = new ui::PhotoBox(QStringLiteral("Image1"), page);
    Image1->setFixedSize(160, 120);
    Image1->hide();
    Button7 = ui::button(QStringLiteral("导入图片(&L)"), QStringLiteral("Button7"), page);
    Button8 = ui::button(QStringLiteral("显示图片(&R)"), QStringLiteral("Button8"), page);
    Button9 = ui::button(QStringLiteral("清除图片"), QStringLiteral("Button9"), page);
    grid->addWidget(Image1, 0, 6, 5, 1);
    grid->addWidget(Button7, 5, 6);
    grid->addWidget(Button8, 6, 6);
    grid->addWidget(Button9, 7, 6);

    Panel1 = new QWidget(page);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), Panel1);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), Panel1);
    Edit12 = ui::lineEdit(QStringLiteral("Edit12"), Panel1);
    // The hidden panel's fields are still filled by fill and read by record, so their values are
    // kept when a card is saved.
    Panel1->hide();

    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button3 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button3"), this);
    outer->addLayout(ui::buttonRow({Button1, Button3}));

    setContextMenuPolicy(Qt::ActionsContextMenu);
    N1 = new QAction(QStringLiteral("商品分类"), this);
    N1->setObjectName(QStringLiteral("N1"));
    N2 = new QAction(QStringLiteral("计量单位"), this);
    N2->setObjectName(QStringLiteral("N2"));
    N3 = new QAction(QStringLiteral("供应商"), this);
    N3->setObjectName(QStringLiteral("N3"));
    addActions({N1, N2, N3});
    ui::gateLike(N1, QStringLiteral("商品分类"));
    ui::gateLike(N2, QStringLiteral("计量单位"));
    ui::gateLike(N3, QStringLiteral("供应商管理"));
    connect(N1, &QAction::triggered, this, ui::handler([this] {
        // The tree's caption comes from the card's title; for example, "商品目录" gives "商品分类".
        goodstypegl_w->setCaptions(windowTitle().left(2) + QStringLiteral("分类"));
        ui::showModal(*goodstypegl_w);
    }));
    connect(N2, &QAction::triggered, this, ui::handler([this] {
        ui::showModal(*jldanweigl_w);
        // The unit list is refilled after the dialog closes, so units added there appear in the
        // card.
        refillUnits();
    }));
    connect(N3, &QAction::triggered, this, ui::handler([this] {
        ui::showModal(*gysgl_w);
        refillSuppliers();
    }));

    connect(Label10, &ui::ClickLabel::clicked, this, ui::handler([this] { refillCategories(); }));
    connect(Label6, &ui::ClickLabel::clicked, this, ui::handler([this] { refillSuppliers(); }));
    connect(Label13, &ui::ClickLabel::clicked, this, ui::handler([this] { refillUnits(); }));
    // The category and the supplier are entries chosen by their codes (the category's in
    // Label_flbm, the supplier's in Edit5); the gate follows the box first.
    category = new ui::NameCode(ComboBox1, Label_flbm, ui::NameKind::Category);
    category->narrowTo(QStringLiteral("type"), {goods::kindGoods()});
    category->narrowToLeaves();  // goods sit on the leaves of the category tree
    supplier = new ui::NameCode(s5, Edit5, ui::NameKind::Supplier);
    // Each change of the category text recomputes the category part and, in Add mode, the code;
    // refills and loads block this signal.
    connect(ComboBox1, &QComboBox::editTextChanged, this, ui::handler([this] { categoryTyped(); }));
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button3, [this] { close(); });
    // When the check for unsaved changes saves, it calls store(true), and for a new card that
    // passes leaving to appendsave.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button8, [this] { Button8Click(); });
    ui::onClick(Button9, [this] { Button9Click(); });

    // The Enter order.
    const QList<QPair<QWidget*, QWidget*>> order = {
        {ComboBox1, s2}, {s1, s2}, {s2, s13}, {s13, Edit11}, {Edit11, s3}, {s3, s4}, {s4, ComboBox2},
        {ComboBox2, s5}, {Edit1, SpinEdit1}, {SpinEdit1, s9}, {Edit3, Edit4}, {Edit4, s12}, {Edit12, SpinEdit1}};
    for (const auto& step : order) {
        QWidget* to = step.second;
        ui::onEnter(step.first, [to] { to->setFocus(); });
    }
    // Enter on an empty supplier moves the focus to the picker button; otherwise it moves on to
    // the purchase price.
    ui::onEnter(s5, [this] { (s5->currentText().isEmpty() ? static_cast<QWidget*>(Button5) : s6)->setFocus(); });
}

void Tgoodszl_w::setMode(Mode mode)
{
    // The mode decides which branch store takes and whether a category change generates a new
    // code.
    mode_ = mode;
    Button1->setText(mode == Mode::Add ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)"));
}

void Tgoodszl_w::setCaptions(const QString& catalogueCaption)
{
    // Any caption other than the two named ones becomes 产品目录.
    const QString caption = catalogueCaption == QStringLiteral("材料目录")   ? QStringLiteral("材料目录")
                            : catalogueCaption == QStringLiteral("商品目录") ? QStringLiteral("商品目录")
                                                                             : QStringLiteral("产品目录");
    setWindowTitle(caption);
    PageControl1->setTabText(0, caption);
}

void Tgoodszl_w::FormShow()
{
    // The picture buttons follow the application setting each time the card is shown.
    for (QWidget* b : {Button7, Button8, Button9}) b->setVisible(appSettings().goodsWithPictures);
    refillCategories();
    refillSuppliers();
    refillUnits();
}

void Tgoodszl_w::refillCategories()
{
    // The categories of the catalogue's kind.
    category->narrowTo(QStringLiteral("type"), {goodsGl_w->currentKind()});
    // Blocking the signal keeps a refill from recomputing the code through categoryTyped.
    const QSignalBlocker block(ComboBox1);
    category->refill();
}

void Tgoodszl_w::refillSuppliers()
{
    supplier->refill();
}

void Tgoodszl_w::refillUnits()
{
    fillKeepingText(ComboBox2, db::select(QStringLiteral("select jl_name from ") + db::checkIdentifier(tab_jldanweiku) +
                        QStringLiteral(" order by jl_bianma")));
}

void Tgoodszl_w::clearForAdd()
{
    // The category and the supplier are cleared as well, and so are the hidden panel fields, which
    // continueAdding keeps.
    loaded->startNew();
    ComboBox2->setEditText(QString());
    category->clear();
    supplier->clear();
    for (QLineEdit* e : {s1, s2, s3, s4, s6, s7, s9, s10, s13, Edit11, Edit3, Edit4, Edit12}) e->clear();
    s12->clear();
    Label_bm->clear();
    Image1->clearPhoto();
    Image1->hide();
}

void Tgoodszl_w::continueAdding()
{
    // The category, the unit and the hidden panel fields are kept, so the next goods item gets a
    // new code in the same category.
    for (QLineEdit* e : {s1, s2, s3, s4, s6, s7, s9, s10, s13, Edit11}) e->clear();
    supplier->clear();
    s12->clear();
    shengchengpmbm();
    s2->setFocus();
}

void Tgoodszl_w::fill(qint64 rowid, const goods::Record& r)
{
    // Marks the row that the card loaded, by rowid, before any field is set.
    loaded->load(tab_goodsku, QStringLiteral("rowid"), rowid);
    {
        // The category is loaded with its signal blocked, and the category part is set explicitly
        // on the next line instead of through categoryTyped.
        const QSignalBlocker block(ComboBox1);
        category->load(r.goods_type_bm, r.goods_type);
    }
    Label_bm->setText(goods::categoryPart(r.goods_type_bm));
    s1->setText(r.goods_bianma);
    s2->setText(r.goods_name);
    s13->setText(r.goods_sjf);
    Edit11->setText(r.goods_xinghao);
    s3->setText(r.goods_guige);
    s4->setText(r.goods_tiaoxingma);
    ComboBox2->setEditText(r.jldanwei);
    ui::showFigure(s6, r.chuchang_price);
    ui::showFigure(s7, r.xiaoshou_l_price);
    // The stored supplier stays until another is chosen (a card of no supplier stores 0).
    supplier->load(r.gys_bianma ? QVariant(r.gys_bianma) : QVariant(), r.gys_name);
    SpinEdit1->setValue(r.bzqixian);
    // A limit that has no value shows an empty box, which integerOf reads back as no value.
    s9->setText(r.kucun_upx ? QString::number(*r.kucun_upx) : QString());
    s10->setText(r.kucun_downx ? QString::number(*r.kucun_downx) : QString());
    Edit1->setText(r.zi_bianma);
    s12->setPlainText(r.zhaiyao);
    Edit3->setText(r.ppbianma);
    Edit4->setText(r.cpbianma);
    ui::showFigure(Edit12, r.plan_price);
    // The photo box is shown only when the row holds a photo.
    if (r.photo.isEmpty()) {
        Image1->clearPhoto();
        Image1->hide();
    } else {
        Image1->setPhoto(r.photo);
        Image1->show();
    }
}

goods::Record Tgoodszl_w::record() const
{
    goods::Record r;
    r.goods_bianma = s1->text().trimmed();
    // Reading a price can throw BoxRefused, so record() can fail after some fields have already
    // been read.
    r.goods_name = text::cleanName(s2->text());
    r.goods_xinghao = Edit11->text().trimmed();
    r.goods_guige = s3->text().trimmed();
    r.jldanwei = ComboBox2->currentText().trimmed();
    // The card's copy of its category's name is the tree's, however the name was typed.
    r.goods_type = category->nameToStore();
    r.goods_type_bm = category->code();
    // The self-assigned code is stored in upper case.
    r.zi_bianma = Edit1->text().trimmed().toUpper();
    r.goods_tiaoxingma = s4->text().trimmed();
    r.goods_sjf = s13->text().trimmed();
    r.plan_price = decimalOf(Edit12);
    r.chuchang_price = decimalOf(s6);
    r.xiaoshou_l_price = decimalOf(s7);
    // The supplier chosen (the save has accepted the box); none: 0.
    r.gys_name = text::cleanName(supplier->name());
    // An empty supplier code gives 0, because QString::toLongLong returns 0 when parsing fails.
    r.gys_bianma = supplier->code().toLongLong();
    r.kucun_upx = integerOf(s9);
    r.kucun_downx = integerOf(s10);
    r.bzqixian = SpinEdit1->value();
    QString memo;
    // The lines are trimmed and joined with no separator; for example, "a \n b" is stored as "ab".
    for (const QString& line : s12->toPlainText().split(u'\n')) memo += line.trimmed();
    r.zhaiyao = memo;
    r.ppbianma = Edit3->text().trimmed();
    r.cpbianma = Edit4->text().trimmed();
    if (Image1->hasPhoto()) r.photo = Image1->photo();
    return r;
}

void Tgoodszl_w::shengchengpmbm()
{
    const QString part = Label_bm->text().trimmed();
    // With no category part, the code is emptied, and store then refuses the card for its empty
    // code.
    if (part.isEmpty()) {
        s1->clear();
        return;
    }
    s1->setText(goods::nextCode(part));
}

void Tgoodszl_w::categoryTyped()
{
    // The category part follows the category chosen; a changed item keeps its code.
    Label_bm->setText(goods::categoryPart(category->code()));
    // Only a new card gets a new code; a card being changed keeps its stored code.
    if (mode_ == Mode::Add) shengchengpmbm();
}

void Tgoodszl_w::Button6Click()
{
    picker::show(*goodstypegl_w, QStringLiteral("goodszl_w"), windowTitle().left(2) + QStringLiteral("分类"));
    // After the picker returns, the category part is taken from the code box, which a leaf
    // double-click or 确定 may have changed.
    Label_bm->setText(goods::categoryPart(Label_flbm->text()));
    if (mode_ == Mode::Add) shengchengpmbm();
}

void Tgoodszl_w::Button5Click()
{
    openSupplierPicker(QStringLiteral("goodszl_w"));
    s5->setFocus();
}

void Tgoodszl_w::Button1Click() { store(); }

bool Tgoodszl_w::store(bool leaving)
{
    // Shows the message, selects the text of a line edit, focuses the field when one is given, and
    // gives false to the caller.
    auto refuse = [](const QString& text, QWidget* field) {
        ui::messages().error(text);
        if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
        if (field) field->setFocus();
        return false;
    };
    if (!category->accept(QStringLiteral("分类不能为空。")))
        return false;
    // No field is focused for this refusal, because the code box is disabled.
    if (s1->text().trimmed().isEmpty()) return refuse(QStringLiteral("编码不能为空。"), nullptr);
    if (text::cleanName(s2->text()).isEmpty()) return refuse(QStringLiteral("品名不能为空。"), s2);
    if (ComboBox2->currentText().trimmed().isEmpty()) return refuse(QStringLiteral("计量单位不能为空。"), ComboBox2);
    if (!supplier->accept(QString()))
        return false;
    goods::Record r;
    try {
        // A BoxRefused from a price focuses its own box; any other goods::Refused focuses the
        // supplier box.
        r = record();  // every input is read before the question
    } catch (const goods::Refused& e) {
        const auto* price = dynamic_cast<const BoxRefused*>(&e);
        return refuse(e.message(), price ? price->box : static_cast<QWidget*>(s5));
    }
    if (mode_ == Mode::Add) {
        // A name that already exists is stored only if the user agrees; after appendsave, the card
        // stays open.
        if (goods::nameExists(r.goods_name) && !ui::messages().question(QStringLiteral("目录库里有重复记录,还继续吗？")))
            return false;
        goodsGl_w->appendsave(r, leaving);
        return true;
    }
    // If editsave writes no row, the card stays open with its fields as they were.
    if (!goodsGl_w->editsave(r))
        return false;
    close();
    return true;
}

void Tgoodszl_w::Button7Click()
{
    const QString path = ui::pickFile(*load_photo_open_w);
    // An empty path means no file was chosen, and the photo is left as it was.
    if (path.isEmpty()) return;
    Image1->setPhoto(ui::readPhotoFile(path));
    Image1->show();
}

void Tgoodszl_w::Button8Click()
{
    if (!Image1->hasPhoto()) return;
    // Copies the photo into the enlarged view before that view is shown.
    Increase_photo_w->Image1->setPhoto(Image1->photo());
    ui::showModal(*Increase_photo_w);
}

void Tgoodszl_w::Button9Click()
{
    Image1->clearPhoto();
    Image1->hide();
}
