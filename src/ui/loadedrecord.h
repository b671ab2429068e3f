#pragma once
#include <QString>
#include <QVariant>

#include "ui/unsavedwork.h"

namespace ui {

// The refusal of a write to a record deleted since it was loaded: "该记录已被删除。".
QString recordDeletedMessage();
// The refusal of a write when the dialog loaded no record: "没有选择记录。".
QString noRecordMessage();

// What a list's record dialog works on: the record it loaded, and the work typed into its boxes
// (TypedWork: every way out of the dialog asks about it).
//
// The key of the record is kept from the moment the dialog opened on it (load), whatever the
// list shows meanwhile: queried again, another row current, the record moved out of the list's
// filter by its own save. The dialog writes that record and no other, and says it saved only when
// a row was written. A dialog opened for a new record (startNew) holds no key and writes none.
// A record gone since it was loaded (deleted from elsewhere) is written nowhere: never inserted
// again, never counted as written.
class LoadedRecord : public TypedWork {
public:
    using TypedWork::TypedWork;

    void startNew() { key_ = QVariant(); }
    // The record is the row (or the rows, a pair sharing one key) of `table` whose `column`
    // holds key. table and column: the program's own names.
    void load(const QString& table, const QString& column, const QVariant& key);
    bool isLoaded() const { return key_.isValid() && !key_.isNull(); }
    const QVariant& key() const { return key_; }
    qint64 id() const { return isLoaded() ? key_.toLongLong() : -1; }

    // Writes the loaded record: update writes the row of the key and tells whether it wrote one
    // (a refusal says why). Then the boxes stand as saved and `said` is said (information; an
    // empty text, nothing). No row written: nothing said, false. Nothing loaded, or a record no
    // longer stored, is refused before update runs (noRecordMessage(), recordDeletedMessage()),
    // the boxes as typed, false.
    bool write(const std::function<bool(const QVariant&)>& update, const QString& said = QStringLiteral("记录已修改。"));
    // Whether the loaded record is stored still.
    bool stored() const;

private:
    QVariant key_;
    QString table_;
    QString column_;
};

}  // namespace ui
