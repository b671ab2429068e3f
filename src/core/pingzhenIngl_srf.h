#pragma once
#include <QLocale>
#include <QProcessEnvironment>

#include "ui/form.h"

class QComboBox;
class QPushButton;

// Lists the input methods of the desktop. The choice is neither stored nor applied.
class TpingzhenIngl_srf_w : public ui::Form {
    Q_OBJECT
public:
    TpingzhenIngl_srf_w();

    void FormShow() override;

    // The input methods the desktop names in its environment (Qt's, X's and GTK's setting,
    // in that order, each once); when it names none, the input language of the locale.
    static QStringList inputMethodNames(const QProcessEnvironment& env, const QLocale& inputLocale);

    QComboBox* ComboBox1;
    QPushButton* Button1;  // 确定
    QPushButton* Button2;  // 关闭
};

extern TpingzhenIngl_srf_w* pingzhenIngl_srf_w;
