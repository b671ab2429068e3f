#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/fields.h"
#include "ui/widgets.h"

using ui::FieldKind;

class TestFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsFillRowsAndWideFieldsWrap();
    void floatingPanelDragsAndHides();
};

void TestFields::fieldsFillRowsAndWideFieldsWrap()
{
    QWidget box;
    ui::FieldPanel panel(&box,
                         {{"供应商", FieldKind::Combo, "ComboBox2", 180},
                          {"数量", FieldKind::Number, "Edit_sl", 80},
                          {"仓库", FieldKind::List, "ComboBox3"},
                          {"摘要", FieldKind::Text, "Edit_zy", 0, 2},  // two columns: does not fit beside 仓库
                          {"已审核", FieldKind::Check, "CheckBox1"}},
                         2);
    box.setLayout(panel.layout());
    auto cell = [&](const QString& name) {
        int row, column, rows, columns;
        panel.layout()->getItemPosition(panel.layout()->indexOf(panel.widget(name)), &row, &column, &rows, &columns);
        return QList<int>{row, column, columns};
    };
    QCOMPARE(cell("ComboBox2"), QList<int>({0, 1, 1}));
    QCOMPARE(cell("Edit_sl"), QList<int>({0, 3, 1}));
    QCOMPARE(cell("ComboBox3"), QList<int>({1, 1, 1}));
    QCOMPARE(cell("Edit_zy"), QList<int>({2, 1, 3}));
    QCOMPARE(cell("CheckBox1"), QList<int>({3, 1, 1}));
    QVERIFY(panel.get<QComboBox>("ComboBox2")->isEditable());
    QVERIFY(!panel.get<QComboBox>("ComboBox3")->isEditable());
    QCOMPARE(panel.get<QLineEdit>("Edit_sl")->width(), 80);
    QCOMPARE(static_cast<QLabel*>(panel.caption("Edit_zy"))->text(), QStringLiteral("摘要"));
    QCOMPARE(static_cast<QLabel*>(panel.caption("Edit_zy"))->buddy(), panel.widget("Edit_zy"));
    QVERIFY(!panel.caption("CheckBox1"));  // a check box carries its own caption
    QVERIFY(box.findChild<QLineEdit*>("Edit_zy"));
}

void TestFields::floatingPanelDragsAndHides()
{
    QWidget screen;
    screen.resize(400, 300);
    auto* panel = new QFrame(&screen);
    panel->setGeometry(10, 10, 100, 80);
    ui::makeFloating(panel);
    screen.show();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), panel->mapToGlobal(QPointF(35, 25)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(panel, &move);
    QCOMPARE(panel->pos(), QPoint(40, 30));
    QVERIFY(panel->isVisible());
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!panel->isVisible());
}

JXC_TEST_CLASS(TestFields)
#include "tst_fields.moc"
