#pragma once
#include <QVariantList>

#include "ui/form.h"

class QLabel;
class QLineEdit;

// "各级位数": the digits of each account code level. Levels 1 to the new set's level count are
// shown; only shown levels count. The values stay from one use to the next.
class Tgjws_w : public ui::Form {
    Q_OBJECT
public:
    Tgjws_w();

    // Shows levels 1 to the level count of the set form and hides the others.
    void FormShow() override;
    void layOut(int levels);
    // Leaving a level's edit: refuses digits that are not 1 to 6 and keeps the focus there.
    bool Edit1Exit(QLineEdit* edit);
    bool isShown(int level) const;  // 1-based
    // j1 … j12 as stored: the digits of a shown level (null when not 1 to 6), null for a hidden one.
    QVariantList levelValues() const;
    // Whether every shown level holds 1 to 6 digits; the first that does not is selected and
    // focused after the level message.
    bool checkShownLevels();
    void setLevels(const QVariantList& levels);  // a null level shows 0

    QLabel* L[12];
    QLineEdit* Edit[12];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern Tgjws_w* gjws_w;
