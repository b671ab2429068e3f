#include <QtTest>

#include "support/testmain.h"

#include <QApplication>
#include <QPushButton>
#include <QComboBox>
#include <QImage>
#include <QSignalBlocker>
#include <QLayout>
#include <QStyleOptionButton>

#include "base/forms.h"
#include "base/paths.h"
#include "support/fixture.h"
#include "ui/skin.h"

// Every look leaves each push button of every screen room for its whole caption: the width the
// button gets (its fixed width, else its own size hint) less the style's border and padding
// holds the caption's text. The small "..", "..." buttons beside boxes are the tight ones.
// Each drop-down list, laid out with its form, draws its longest item whole.
class TestLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { sheet_ = qApp->styleSheet(); }
    void cleanupTestCase() { qApp->setStyleSheet(sheet_); }
    void buttonsShowTheirWholeCaption_data();
    void buttonsShowTheirWholeCaption();
    void combosShowTheirLongestItem_data() { buttonsShowTheirWholeCaption_data(); }
    void combosShowTheirLongestItem();

private:
    QString sheet_;
};

void TestLooks::buttonsShowTheirWholeCaption_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("built-in") << QString();
    QTest::newRow("xp") << QStringLiteral("标准XP风格");
    QTest::newRow("house") << QStringLiteral("岚策风格");
    QTest::newRow("windows") << QStringLiteral("标准windows风格");
}

void TestLooks::buttonsShowTheirWholeCaption()
{
    QFETCH(QString, style);
    testing::ensureForms();
    ui::applyInterfaceStyle(style, programDir());
    QStringList cut;
    int small = 0;
    for (const QString& name : app::createdForms()) {
        auto* form = qobject_cast<QWidget*>(app::form(name));
        if (!form)
            continue;
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            if (b->text().isEmpty())
                continue;
            b->ensurePolished();
            const bool fixed = b->maximumWidth() < QWIDGETSIZE_MAX;
            small += fixed && b->maximumWidth() <= 30;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.rect = QRect(0, 0, fixed ? b->maximumWidth() : b->sizeHint().width(), b->sizeHint().height());
            const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            const int needed = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
            if (needed > contents.width())
                cut << QStringLiteral("%1.%2 \"%3\": %4 of %5 px").arg(name, b->objectName(), b->text()).arg(contents.width()).arg(needed);
        }
    }
    QVERIFY(small > 20);  // the entry screens' "..", the boxes' "..." among them
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

// The columns of the combo's own picture where its current text was drawn: the picture with the
// text against the same combo with none.
static int paintedTextWidth(QComboBox* c, int index)
{
    const QSignalBlocker block(c);
    const int was = c->currentIndex();
    c->setCurrentIndex(index);
    const QImage with = c->grab().toImage();
    c->setCurrentIndex(-1);
    const QImage without = c->grab().toImage();
    c->setCurrentIndex(was);
    int left = with.width(), right = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

void TestLooks::combosShowTheirLongestItem()
{
    QFETCH(QString, style);
    testing::ensureForms();
    ui::applyInterfaceStyle(style, programDir());
    QStringList cut;
    int seen = 0;
    for (const QString& name : app::createdForms()) {
        auto* form = qobject_cast<QWidget*>(app::form(name));
        if (!form)
            continue;
        // The form laid out at the size it opens with, as the layout would on showing it.
        if (QLayout* layout = form->layout()) {
            layout->activate();
            layout->setGeometry(QRect(QPoint(), form->size().expandedTo(layout->minimumSize())));
        }
        for (QComboBox* c : form->findChildren<QComboBox*>()) {
            if (c->isEditable() || c->count() == 0)
                continue;
            c->ensurePolished();
            int longest = 0;
            for (int i = 1; i < c->count(); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > c->fontMetrics().horizontalAdvance(c->itemText(longest)))
                    longest = i;
            const QString text = c->itemText(longest);
            if (text.isEmpty())
                continue;
            const int inked = c->fontMetrics().tightBoundingRect(text).width();
            const int painted = paintedTextWidth(c, longest);
            ++seen;
            if (painted < inked - 1)
                cut << QStringLiteral("%1.%2 \"%3\": %4 of %5 px").arg(name, c->objectName(), text).arg(painted).arg(inked);
        }
    }
    QVERIFY(seen > 20);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

JXC_TEST_CLASS(TestLooks)
#include "tst_looks.moc"
