// The line walk of a document entry screen: the Enter order along a line, the goods taken from a
// picker, a barcode or a typed name (with their price and what comes with the code), the batch
// picked for a line, and the pickers' grids the takers read. Calls db/, base/, ui/ (the grid).
#include "documents/documententry.h"

#include <algorithm>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/permissions.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "documents/closedyear.h"
#include "documents/danhao.h"
#include "documents/doclist.h"
#include "documents/entryinternal.h"
#include "documents/linerules.h"
#include "report/reportform.h"
#include "ui/datagrid.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

namespace documents {

// What a line takes from its goods besides the name: the code and what comes with it.
const QStringList& goodsColumns()
{
    static const QStringList columns = {QStringLiteral("goods_bianma"),  QStringLiteral("zi_bianma"),   QStringLiteral("goods_tiaoxingma"),
                                        QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"), QStringLiteral("jldanwei"),
                                        QStringLiteral("goods_type"),    QStringLiteral("goods_type_bm")};
    return columns;
}

void DocumentEntryScreen::walkFrom(const QString& from)
{
    for (const EnterStep& step : kind_.enterWalk)
        if (step.from == from && (!step.onlyWhenFilled || !controlValue(control<QWidget>(step.from)).toString().isEmpty())) {
            if (QWidget* to = control<QWidget>(step.to))
                to->setFocus();
            return;
        }
}

void DocumentEntryScreen::jszd()
{
    if (DBGrid1->currentRow() < 0 || !DBGrid1->isEditMode())
        return;
    const DocKind& doc = *kind_.doc;
    const auto asWritten = [this](const QString& column) {
        const QVariant now = DBGrid1->field(column).variant(), written = DBGrid1->writtenValue(column);
        return now.isNull() == written.isNull() && db::Field(now).asFloat() == db::Field(written).asFloat();
    };
    const QVariant written = DBGrid1->writtenValue(doc.amountColumn);
    const double amount = !written.isNull() && asWritten(doc.quantityColumn) && asWritten(doc.priceColumn)
                              ? db::Field(written).asFloat()
                              : money::round(DBGrid1->field(doc.quantityColumn).asFloat() * DBGrid1->field(doc.priceColumn).asFloat(),
                                             appSettings().amountDecimals());
    if (DBGrid1->field(doc.amountColumn).isNull() || DBGrid1->field(doc.amountColumn).asFloat() != amount)
        DBGrid1->setFieldValue(doc.amountColumn, amount);
}

QString severalBarcodeMessage() { return QStringLiteral("该条码对应多个商品,请从列表中选择。"); }

bool DocumentEntryScreen::goodsByBarcode()
{
    // The barcode writes into the current line as the picker does: a refused line stays as typed.
    if (!DBGrid1->post())
        return false;
    const QString barcode = DBGrid1->field(QStringLiteral("goods_tiaoxingma")).trimmed();
    const db::ResultSet r = db::select(
        QStringLiteral("select * from %1 where goods_tiaoxingma=? order by goods_bianma limit 2").arg(db::checkIdentifier(tab_goodsku)),
        {barcode});
    // A barcode two goods bear names neither: the line stays as it is, the barcode as typed, and
    // the save refuses it as long as it holds that barcode.
    const qint64 line = DBGrid1->field(QStringLiteral("id")).asInteger();
    if (r.recordCount() > 1) {
        refusedBarcodes_.insert(line, barcode);
        ui::messages().error(severalBarcodeMessage());
        return false;
    }
    refusedBarcodes_.remove(line);
    if (r.isEmpty()) {
        // No goods: the line has none, at no price.
        if (!DBGrid1->field(QStringLiteral("goods_bianma")).trimmed().isEmpty())
            leaveBatch();
        for (const QString& column : QStringList(goodsColumns()) << QStringLiteral("goods_name"))
            if (column != QLatin1String("goods_tiaoxingma") && DBGrid1->fieldIndex(column) >= 0)
                DBGrid1->setFieldValue(column, QString());
        DBGrid1->setFieldValue(kind_.doc->priceColumn, 0.0);
    } else {
        writeGoods([&](const QString& column) { return r.fieldIndex(column) >= 0 ? r.value(0, column) : QVariant(); },
                   kind_.barcodePriceColumn);
    }
    DBGrid1->setFieldValue(kind_.doc->quantityColumn, 0);
    jszd();
    return true;
}

void DocumentEntryScreen::takeGoods(const std::function<QVariant(const QString&)>& value)
{
    if (DBGrid1->currentRow() < 0)
        return;
    writeGoods(value);
    DBGrid1->setFieldValue(kind_.doc->quantityColumn, 0);
    jszd();
}

void DocumentEntryScreen::writeGoods(const std::function<QVariant(const QString&)>& value, const QString& priceColumn)
{
    // Another goods takes nothing of the old one's: its batch goes, and a barcode refused with it.
    refusedBarcodes_.remove(DBGrid1->field(QStringLiteral("id")).asInteger());
    const QString before = DBGrid1->field(QStringLiteral("goods_bianma")).trimmed();
    if (!before.isEmpty() && before != value(QStringLiteral("goods_bianma")).toString().trimmed())
        leaveBatch();
    const QStringList columns = QStringList(goodsColumns()) << QStringLiteral("goods_name");
    for (const QString& column : columns)
        if (DBGrid1->fieldIndex(column) >= 0)
            DBGrid1->setFieldValue(column, value(column).toString().trimmed());
    // The line takes the price as its cell shows it at the price setting.
    DBGrid1->setFieldValue(kind_.doc->priceColumn,
                           money::round((priceColumn.isEmpty() ? pickedPrice(value) : value(priceColumn)).toDouble(),
                                        appSettings().priceDecimals()));
}

void DocumentEntryScreen::leaveBatch()
{
    for (const QString& column : {QStringLiteral("picihao"), QStringLiteral("rkdate")})
        if (DBGrid1->fieldIndex(column) >= 0)
            DBGrid1->setFieldValue(column, QVariant());
    pickedBatches_.remove(DBGrid1->field(QStringLiteral("id")).asInteger());
    if (batchQuantities_.remove(DBGrid1->field(QStringLiteral("id")).asInteger()))
        DBGrid1->setFieldValue(kind_.doc->quantityColumn, 0);
}

void DocumentEntryScreen::takeBatch(const BatchChoice& choice)
{
    if (appSettings().batchByNumber)
        DBGrid1->setFieldValue(QStringLiteral("picihao"), choice.picihao.trimmed());
    else
        DBGrid1->setFieldValue(QStringLiteral("rkdate"), choice.rkdate);
    DBGrid1->setFieldValue(kind_.doc->quantityColumn, choice.quantity);
    DBGrid1->setFieldValue(kind_.doc->amountColumn, choice.amount);
    pickedBatches_.insert(DBGrid1->field(QStringLiteral("id")).asInteger());
    batchQuantities_.insert(DBGrid1->field(QStringLiteral("id")).asInteger());
}

bool DocumentEntryScreen::followGoods(const QString& edited)
{
    const bool byName = edited == QLatin1String("goods_name");
    const QString name = documents::storedName(DBGrid1->field(QStringLiteral("goods_name")).asString());
    const QString code = DBGrid1->field(QStringLiteral("goods_bianma")).trimmed();
    // The model and spec the line's goods wrote are its own, not typed: a name typed over that
    // goods is not narrowed by them.
    const bool ownTexts = byName && !code.isEmpty();
    const QString model = ownTexts ? QString() : DBGrid1->field(QStringLiteral("goods_xinghao")).asString();
    const QString spec = ownTexts ? QString() : DBGrid1->field(QStringLiteral("goods_guige")).asString();
    // Whether row r of a catalogue result bears the model and spec typed, each its whole text
    // (a goods is chosen by its whole texts); a box left blank narrows nothing.
    auto fits = [&](const db::ResultSet& goods, int r) {
        auto same = [&](const QString& typed, const char* column) {
            return text::cleanName(typed).isEmpty() || text::sameName(typed, goods.value(r, QLatin1String(column)).toString());
        };
        return same(model, "goods_xinghao") && same(spec, "goods_guige");
    };
    if (!code.isEmpty()) {
        const db::ResultSet own = db::select(
            QStringLiteral("select * from %1 where goods_bianma=? limit 1").arg(db::checkIdentifier(tab_goodsku)), {code});
        // A typed model or spec keeps the line's goods while it is its own, whatever name the
        // line stored (the goods may have been renamed since) and whatever the other box shows
        // (the goods wrote it, maybe before its card changed); a typed name, while it is its name.
        const QString typed = DBGrid1->field(edited).asString();
        const QString shown = DBGrid1->valueBeforeEdit().toString();
        // The text the line showed typed again (in another case, with blanks) changes nothing.
        if (!byName && !text::cleanName(typed).isEmpty() && text::sameName(typed, shown)) {
            DBGrid1->setFieldValue(edited, shown);
            return true;
        }
        if (!own.isEmpty()
            && (byName ? text::sameName(name, own.value(0, QStringLiteral("goods_name")).toString())
                       : text::cleanName(typed).isEmpty() || text::sameName(typed, own.value(0, edited).toString()))) {
            // The line's own goods stays, its texts as the catalogue writes them now.
            DBGrid1->setFieldValue(edited, own.value(0, edited).toString().trimmed());
            DBGrid1->setFieldValue(QStringLiteral("goods_name"), own.value(0, QStringLiteral("goods_name")).toString().trimmed());
            return true;
        }
    }
    // Whichever box was typed last, the line names the goods of its name whose model and spec
    // are those it shows. Of several, or of a name of several that the model and spec leave none
    // of, the line takes none and the name is refused as the save would refuse it.
    const db::ResultSet named = documents::goodsOfName(name);
    int taken = -1, fitting = 0;
    for (int r = 0; r < named.recordCount(); ++r)
        if (fits(named, r)) {
            taken = r;
            ++fitting;
        }
    const bool several = fitting > 1 || (fitting == 0 && named.recordCount() > 1);
    // Another goods meets the picker's rule (a price that needs the customer waits for it).
    if (fitting == 1 && beforeGoodsPicker()) {
        writeGoods([&](const QString& column) { return named.fieldIndex(column) >= 0 ? named.value(taken, column) : QVariant(); });
        jszd();
        return true;
    }
    // No goods: what was typed stays as typed; what the line's goods wrote goes.
    if (!code.isEmpty())
        leaveBatch();
    for (const QString& column : goodsColumns())
        if (DBGrid1->fieldIndex(column) >= 0
            && ((byName && !code.isEmpty()) || (column != QLatin1String("goods_xinghao") && column != QLatin1String("goods_guige"))))
            DBGrid1->setFieldValue(column, QString());
    if (several)
        ui::messages().error(severalEntriesMessage());
    return !several;
}

QVariant DocumentEntryScreen::pickedPrice(const std::function<QVariant(const QString&)>& value)
{
    return value(kind_.pickerPriceColumn);
}

void DocumentEntryScreen::openGoodsPicker()
{
    // The pick goes into the current line: a refused line stays as typed.
    if (!DBGrid1->post())
        return;
    if (beforeGoodsPicker())
        picker::show(QStringLiteral("pinmingliebiao_w"), kind_.name);
}

ui::DataGrid* pickerGrid(const char* picker)
{
    QObject* form = app::form(QString::fromLatin1(picker));
    return form ? form->findChild<ui::DataGrid*>(QStringLiteral("DBGrid1")) : nullptr;
}

QVariant pickedValue(ui::DataGrid* grid, const QString& column)
{
    if (!grid || grid->currentRow() < 0 || grid->fieldIndex(column) < 0)
        return {};
    return grid->field(column).variant();
}

void takePickedGoods(DocumentEntryScreen* screen)
{
    screen->takeGoods([](const QString& column) { return pickedValue(pickerGrid("pinmingliebiao_w"), column); });
}

void takePickedSupplier(DocumentEntryScreen* screen)
{
    screen->takeSupplier(pickedValue(pickerGrid("danweiliebiao_w"), QStringLiteral("bianma")));
}

}  // namespace documents
