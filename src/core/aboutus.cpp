/*
 * Builds the about box, a fixed-size dialog with the product's name in a larger bold font, a
 * painted mark and a greeting, shown by the menu command "关于我们...".
 */
#include "core/aboutus.h"

#include <QPainter>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/dispatch.h"
#include "ui/widgets.h"

REGISTER_FORM(Taboutus_w, aboutus_w)

MENU_SHOWS("关于我们...", aboutus_w);

namespace {

// The product's mark: a teal disc with the brand's two characters.
class Mark : public QWidget {
public:
    explicit Mark(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Image1"));
        setFixedSize(96, 96);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient spreads from the centre to half the width, 48 pixels at the fixed 96-pixel
        // size, darkening toward the rim.
        QRadialGradient g(rect().center(), width() / 2.0);
        g.setColorAt(0, QColor(45, 150, 140));
        g.setColorAt(1, QColor(18, 82, 90));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        // Inset 2 pixels on each side so the antialiased edge stays inside the widget.
        p.drawEllipse(rect().adjusted(2, 2, -2, -2));
        QFont f = font();
        f.setPointSize(22);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("岚策"));
    }
};

}  // namespace

Taboutus_w::Taboutus_w() : ui::Form(QStringLiteral("aboutus_w"), QStringLiteral("关于我们"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* name = ui::label(QStringLiteral("岚策商业进销存管理系统"), this, QStringLiteral("Label1"));
    QFont f = name->font();
    // Six points above the label's default size, whatever that default is.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    name->setFont(f);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(new Mark(this), 0, Qt::AlignHCenter);
    layout->addWidget(ui::label(QStringLiteral("欢迎使用TAVIN岚策软件"), this, QStringLiteral("Label2")), 0, Qt::AlignHCenter);
    setFocusPolicy(Qt::StrongFocus);
    resize(340, 220);
}

void Taboutus_w::FormShow()
{
    activateWindow();
    // This relies on the StrongFocus policy set in the constructor to take the focus.
    setFocus();
}
