#pragma once
#include "ui/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class TypedWork; }

// The card of "科目期初": one opening at a time, moved through the screen's list.
class Tkemuyuenew_kapian_w : public ui::Form {
    Q_OBJECT
public:
    Tkemuyuenew_kapian_w();

    // Moves the screen's list (first, previous, next, last) and shows that row; side and amount
    // typed and not saved are asked about first (a refused save stays on the row as typed).
    void move(int step);
    // The row's side checked; none for a row without one.
    void showSide(const QString& side);
    // "&S保存" and Enter in the amount: an amount on the chosen side, with none chosen on its
    // class's side (openings::sideOf), posted, and the card closes; an empty amount clears side
    // and amounts, unposted, and the card stays; an amount that is no number, or that has no side
    // (平, or none for an account of 损益类), changes nothing and is said, kept as typed. True when
    // the row took what the card shows.
    bool Editsave();
    // The row the card shows stands as saved (filled from the list).
    void shown();

    QLineEdit* Edit1;  // 科目代码
    QLineEdit* Edit2;  // 科目名称
    QRadioButton* RadioButton1;  // 借
    QRadioButton* RadioButton2;  // 贷
    QRadioButton* RadioButton3;  // 平
    QLineEdit* Edit3;  // 期初余额
    QPushButton* Button3;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button7;

private:
    ui::TypedWork* typed_;  // side and amount typed and not saved
    bool leaving_ = false;  // a save asked for on a way out: the card goes where it was asked
};

extern Tkemuyuenew_kapian_w* kemuyuenew_kapian_w;
