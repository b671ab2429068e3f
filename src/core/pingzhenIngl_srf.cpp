/*
 * Shows the desktop's input-method names in a combo box for the operator to look at.
 * inputMethodNames reads the names from the environment. FormShow refills the combo box from it
 * each time the dialog appears, using Qt's input-method locale when there is one and the system
 * locale otherwise.
 */
#include "core/pingzhenIngl_srf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputMethod>

#include "base/forms.h"
#include "ui/widgets.h"

REGISTER_FORM(TpingzhenIngl_srf_w, pingzhenIngl_srf_w)

TpingzhenIngl_srf_w::TpingzhenIngl_srf_w()
    : ui::Form(QStringLiteral("pingzhenIngl_srf_w"), QStringLiteral("输入法设置"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this, false);
    ComboBox1->setMinimumWidth(200);
    Button1 = ui::button(QStringLiteral("确定"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button2"), this);
    grid->addWidget(ui::label(QStringLiteral("中文输入法"), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 2);
    grid->addWidget(Button1, 1, 1);
    grid->addWidget(Button2, 1, 2);
    // "确定" keeps nothing: the desktop's own setting decides the input method.
    ui::onClick(Button2, [this] { close(); });
}

QStringList TpingzhenIngl_srf_w::inputMethodNames(const QProcessEnvironment& env, const QLocale& inputLocale)
{
    QStringList names;
    for (const char* var : {"QT_IM_MODULE", "XMODIFIERS", "GTK_IM_MODULE"}) {
        QString v = env.value(QString::fromLatin1(var)).trimmed();
        // An X-style value such as "@im=name" keeps only the part after the four-character prefix.
        if (v.startsWith(QLatin1String("@im=")))
            v = v.mid(4);
        // Empty values are skipped, and a name already taken from an earlier variable is not added
        // again.
        if (!v.isEmpty() && !names.contains(v))
            names << v;
    }
    // With no names found, one entry is built from the locale's native language and territory, so
    // the list is never empty and index 0 in FormShow always exists.
    if (names.isEmpty())
        names << QStringLiteral("%1 (%2)").arg(inputLocale.nativeLanguageName(), inputLocale.nativeTerritoryName());
    return names;
}

void TpingzhenIngl_srf_w::FormShow()
{
    QLocale locale = QLocale::system();
    if (QInputMethod* im = QGuiApplication::inputMethod())
        locale = im->locale();
    ComboBox1->clear();
    ComboBox1->addItems(inputMethodNames(QProcessEnvironment::systemEnvironment(), locale));
    ComboBox1->setCurrentIndex(0);
}
