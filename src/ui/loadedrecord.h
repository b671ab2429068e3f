#pragma once
#include <QString>
#include <QVariant>

#include "ui/unsavedwork.h"

namespace ui {

// What a list's record dialog works on: the record it loaded, and the work typed into its boxes
// (TypedWork: every way out of the dialog asks about it).
//
// The key of the record is kept from the moment the dialog opened on it (load), whatever the
// list shows meanwhile: queried again, another row current, the record moved out of the list's
// filter by its own save. The dialog writes that record and no other, and says it saved only when
// a row was written. A dialog opened for a new record (startNew) holds no key and writes none.
class LoadedRecord : public TypedWork {
public:
    using TypedWork::TypedWork;

    void startNew() { key_ = QVariant(); }
    void load(const QVariant& key) { key_ = key; }
    bool isLoaded() const { return key_.isValid() && !key_.isNull(); }
    const QVariant& key() const { return key_; }
    qint64 id() const { return isLoaded() ? key_.toLongLong() : -1; }

    // Writes the loaded record: update writes the row of the key and tells whether it wrote one
    // (a refusal says why). Then the boxes stand as saved and `said` is said (information; an
    // empty text, nothing). Nothing loaded, or no row written: nothing said, false.
    bool write(const std::function<bool(const QVariant&)>& update, const QString& said = QStringLiteral("记录已修改。"));

private:
    QVariant key_;
};

}  // namespace ui
