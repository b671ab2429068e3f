#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

namespace ui {

// A name box with its hidden code (a label or a line edit). The code belongs to the name it
// was chosen with (from the list or through a picker); a name typed by hand takes the code of
// the entry it matches exactly, and any other text leaves the code empty, so a code never
// outlives a name typed over it.
//
// The entries are the box's list (addEntry), or the rows of a master table: there a typed name
// is looked up when its code is asked for (resolve, codes). The list may name two entries
// alike; each item keeps its own code, so picking one chooses that entry, never the other.
class NameCode : public QObject {
    Q_OBJECT
public:
    NameCode(QComboBox* box, QWidget* code);
    // A code that follows the name through a master table: codeField of the row whose
    // nameField is the name (the lowest code when several rows bear it). table is one of the
    // table-name globals, read at each look-up.
    NameCode(QComboBox* box, QWidget* code, const QString& table, const QString& codeField, const QString& nameField);
    // Suppliers (gys_bianma) and goods (goods_bianma) by name, through their tables.
    static NameCode* supplier(QComboBox* box, QWidget* code);
    static NameCode* goods(QComboBox* box, QWidget* code);

    // Empties the list (the box's text and the code stay).
    void clearList();
    void addEntry(const QString& name, const QVariant& code);
    // A choice made elsewhere (a picker): the box shows the name, the label holds the code.
    void choose(const QString& name, const QString& code);
    // The goods boxes of a screen with model and spec boxes: a typed name chooses the entries
    // of that name whose model and spec hold what those boxes hold (an empty box narrows nothing).
    void narrowBy(QComboBox* model, QComboBox* spec);
    // Empties the box and the code.
    void clear();

    QString name() const;   // the box's trimmed text
    QString code() const;   // the code's text; empty when the name names no entry
    // The code for the box's current text, looked up when the text changed since the last
    // choice; empty when the box is empty or names no entry (a filter then matches nothing).
    QString resolve();
    // The codes the box chooses: the entry picked (from the list or through a picker) while the
    // box shows its name, else every entry of the typed name (narrowed, see narrowBy), in code
    // order. Empty when the box is empty or names no entry (a filter then matches nothing).
    QStringList codes();
    QComboBox* box() const { return box_; }
    QLabel* label() const;

private:
    void textEdited(const QString& text);
    void setCode(const QString& code);
    QString lookUp(const QString& name) const;
    QStringList lookUpAll(const QString& name) const;
    QComboBox* box_;
    QWidget* code_;
    const QString* table_ = nullptr;
    QString codeField_, nameField_;
    QString chosen_;  // the trimmed name the code was chosen with
    bool choosing_ = false;
    bool picked_ = false;  // the code is of an entry picked, not of a name typed
    QComboBox* model_ = nullptr;
    QComboBox* spec_ = nullptr;
};

}  // namespace ui
