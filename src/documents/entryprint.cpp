// Printing a document from its entry screen: the operator's print table built from the work
// lines and the header, shown in the report form or printed. Calls db/, base/, report/ and the
// store's print tables (documents.h).
#include "documents/documententry.h"

#include <algorithm>

#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/permissions.h"
#include "base/picker.h"
#include "base/settings.h"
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

void DocumentEntryScreen::print(bool preview)
{
    ensureWorkTable();
    // A new document prints the number it will be stored under.
    if (!DBGrid1->post() || !acceptsPrintedHeader() || !claimNumber())
        return;
    const QString work = workTable();
    deleteEmptyLines(work, *kind_.doc);
    DBGrid1->reopen();
    if (DBGrid1->rowCount() == 0)
        return;
    auto* form = qobject_cast<report::ReportForm*>(app::form(kind_.printForm));
    if (!form)
        return;
    if (form->bt && !kind_.printTitle.isEmpty())
        form->bt->text = kind_.printTitle;
    const QVariantMap head = printedHeader();
    // The print is the document the screen holds: a loaded one under the number it was loaded
    // under, whatever the number box was typed over with since; a new one under the number it
    // will be stored under.
    const QString loaded = mode_ == Mode::Edit ? Label_ydh->text().trimmed() : QString();
    const QString number = loaded.isEmpty() ? Edit2->text().trimmed() : loaded;
    if (kind_.doc->printTemplate.isEmpty()) {
        // The printed order is its work lines under the header the screen shows, dated by its
        // number; it names its goods by the names they bear now. A column the work lines lack
        // prints empty.
        if (form->rq)
            form->rq->text = dateText(danhao::dateOf(number));
        const QStringList have = db::columnNames(work);
        QStringList columns, shown;
        db::Params values;
        for (const QString& c : db::columnNames(kind_.doc->tableName())) {
            const QString printed = c.toLower();
            if (head.contains(printed) || printed == QLatin1String("danhao")) {
                columns << QStringLiteral("? as ") + db::checkIdentifier(c);
                values << (head.contains(printed) ? head.value(printed) : QVariant(number));
            } else if (have.contains(c, Qt::CaseInsensitive)) {
                shown << c;
            } else {
                columns << QStringLiteral("null as ") + db::checkIdentifier(c);
            }
        }
        columns << documents::shownColumns(work, QStringLiteral("k"), shown);
        form->open(QStringLiteral("select %1 from %2 k order by k.id").arg(columns.join(u','), work), values);
        form->preview();
        return;
    }
    QString lines = documents::shownColumns(work, QStringLiteral("k"));
    if (!kind_.printLines.isEmpty())
        lines += QLatin1Char(',') + kind_.printLines;
    const QString table = documents::scshdanjuTable(
        kind_.doc->printTemplate, db::select(QStringLiteral("select %1 from %2 k order by k.id").arg(lines, work)), false, kind_.doc);
    // A new document's lines carry no header, and a loaded one's hold the names stored.
    const QStringList printColumns = db::columnNames(table);
    QStringList sets;
    db::Params values;
    for (auto it = head.cbegin(); it != head.cend(); ++it)
        if (printColumns.contains(it.key(), Qt::CaseInsensitive)) {
            sets << it.key() + QStringLiteral("=?");
            values << it.value();
        }
    sets << QStringLiteral("danhao1=?");
    values << number;
    db::exec(QStringLiteral("update %1 set %2").arg(table, sets.join(u',')), values);
    fillPrint(table, preview);
    form->open(QStringLiteral("select * from %1 order by ID").arg(table));
    form->preview();
}

}  // namespace documents
