#pragma once
#include <QObject>
#include <QString>

class QComboBox;
class QLabel;

namespace ui {

// A name box with its hidden code label. The code belongs to the name it was chosen with
// (from the list or through a picker); a name typed by hand takes the code of the list entry
// it matches exactly, and any other text leaves the code empty, so a code never outlives a
// name typed over it.
class NameCode : public QObject {
    Q_OBJECT
public:
    NameCode(QComboBox* box, QLabel* code);

    // Empties the list (the box's text and the code stay).
    void clearList();
    void addEntry(const QString& name, const QVariant& code);
    // A choice made elsewhere (a picker): the box shows the name, the label holds the code.
    void choose(const QString& name, const QString& code);
    // Empties the box and the code.
    void clear();

    QString name() const;   // the box's trimmed text
    QString code() const;   // the label's text; empty when the name names no entry
    QComboBox* box() const { return box_; }
    QLabel* label() const { return code_; }

private:
    void textEdited(const QString& text);
    QComboBox* box_;
    QLabel* code_;
    QString chosen_;  // the trimmed name the code was chosen with
    bool choosing_ = false;
};

}  // namespace ui
