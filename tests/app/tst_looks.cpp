#include <QtTest>

#include "support/testmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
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
// Each drop-down list, laid out with its form, draws its longest item whole; its open list shows
// the current row's text on the row's marking. Spin boxes draw their arrows.
class TestLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { sheet_ = qApp->styleSheet(); }
    void cleanupTestCase() { qApp->setStyleSheet(sheet_); }
    void buttonsShowTheirWholeCaption_data();
    void buttonsShowTheirWholeCaption();
    void combosShowTheirLongestItem_data() { buttonsShowTheirWholeCaption_data(); }
    void combosShowTheirLongestItem();
    void openListShowsItsCurrentRow_data();
    void openListShowsItsCurrentRow();
    void spinBoxesDrawTheirArrows_data();
    void spinBoxesDrawTheirArrows();

private:
    QString sheet_;
};

// Every look offered: its test tag and its style name.
static const QList<std::pair<QByteArray, QString>> kLooks = {{"built-in", QString()},
                                                              {"xp", QStringLiteral("标准XP风格")},
                                                              {"house", QStringLiteral("岚策风格")},
                                                              {"windows", QStringLiteral("标准windows风格")}};

void TestLooks::buttonsShowTheirWholeCaption_data()
{
    QTest::addColumn<QString>("style");
    for (const auto& [tag, style] : kLooks)
        QTest::newRow(tag) << style;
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

void TestLooks::openListShowsItsCurrentRow_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("comboName");
    QTest::addColumn<int>("row");
    for (const auto& [tag, look] : kLooks) {
        // The combo's own item and a row further down made current, as the mouse over it does.
        QTest::newRow(tag + " suppliers' search field") << look << "gysgl_w" << "ComboBox5" << 1;
        QTest::newRow(tag + " suppliers' search field, hovered") << look << "gysgl_w" << "ComboBox5" << 4;
        QTest::newRow(tag + " staff events' search field") << look << "yuangongdtylgl_w" << "ComboBox1" << 2;
    }
}

// The widget of the form `formName` under the look `style`, both from the test's data.
template <class W>
static W* childInLook(const QString& name)
{
    QFETCH(QString, style);
    QFETCH(QString, formName);
    testing::ensureForms();
    ui::applyInterfaceStyle(style, programDir());
    auto* form = qobject_cast<QWidget*>(app::form(formName));
    return form ? form->findChild<W*>(name) : nullptr;
}

// The open list of a drop-down in each look: the current row's text stands out of the row's
// background (the most a pixel of the row changes when its text is taken away).
void TestLooks::openListShowsItsCurrentRow()
{
    QFETCH(QString, comboName);
    QFETCH(int, row);
    auto* c = childInLook<QComboBox>(comboName);
    QVERIFY(c && !c->isEditable() && c->count() > row);
    const QSignalBlocker block(c);
    c->setCurrentIndex(1);
    c->showPopup();
    QAbstractItemView* list = c->view();
    QVERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(row, 0));
    const QRect rect = list->visualRect(list->currentIndex());
    const QImage with = list->viewport()->grab(rect).toImage();
    const QString text = c->itemText(row);
    c->setItemText(row, QString());
    const QImage without = list->viewport()->grab(rect).toImage();
    c->setItemText(row, text);
    c->hidePopup();
    int contrast = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            contrast = std::max(contrast, std::abs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))));
    QVERIFY2(contrast >= 100, qPrintable(QStringLiteral("\"%1\": %2").arg(text).arg(contrast)));
}

void TestLooks::spinBoxesDrawTheirArrows_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("spinName");
    for (const auto& [tag, look] : kLooks) {
        QTest::newRow(tag + " settings' decimals") << look << "systemset_w" << "SpinEdit_sl";
        QTest::newRow(tag + " voucher year") << look << "pingzhendate_w" << "SpinEdit1";
        QTest::newRow(tag + " voucher month") << look << "pingzhendate_w" << "SpinEdit2";
        QTest::newRow(tag + " new books' levels") << look << "newzhangtao_w" << "SpinEdit2";
    }
}

// A spin box draws an arrow on each button: at its least value the down arrow is drawn
// disabled, at its greatest the up arrow, so the buttons' picture changes between the two.
void TestLooks::spinBoxesDrawTheirArrows()
{
    QFETCH(QString, spinName);
    auto* spin = childInLook<QSpinBox>(spinName);
    QVERIFY(spin);
    spin->ensurePolished();
    const QSignalBlocker block(spin);
    const int was = spin->value();
    spin->setValue(spin->minimum());
    const QImage least = spin->grab().toImage();
    spin->setValue(spin->maximum());
    const QImage greatest = spin->grab().toImage();
    spin->setValue(was);
    // The buttons lie right of the text field.
    const int buttons = spin->findChild<QLineEdit*>()->geometry().right() + 1;
    int upper = 0, lower = 0;
    for (int y = 0; y < least.height(); ++y)
        for (int x = buttons; x < least.width(); ++x)
            if (std::abs(qGray(least.pixel(x, y)) - qGray(greatest.pixel(x, y))) >= 40)
                ++(y < least.height() / 2 ? upper : lower);
    QVERIFY2(upper >= 3 && lower >= 3, qPrintable(QStringLiteral("%1 and %2 px").arg(upper).arg(lower)));
}

JXC_TEST_CLASS(TestLooks)
#include "tst_looks.moc"
