/*
 * Tests the system settings dialog, opened from the menu's 系统设置 entry, together with the settings
 * loaded from the single systemcssetku row each time the main window shows. They cover conversion
 * between a decimal count and a format such as "0.00", clamping of stored code lengths, and saving
 * with speedButton1. Saving is checked against the prefix rules and against figures already stored
 * in many tables that a changed decimal count would no longer fit. They also cover cancel with
 * speedButton2, options kept only for the run, the program name set at login, and the input-method
 * dialog. Each test builds a new Fixture and shows the main window, so `appSettings()` holds the
 * stored row. Modal dialogs run the handlers registered with `fx->modal.expect`, which press the
 * dialog's buttons while it is open.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "base/globals.h"
#include "core/login.h"
#include "core/menu.h"
#include "core/pingzhenIngl_srf.h"
#include "core/systemset.h"
#include "db/database.h"
#include "support/fixture.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

// Reads one column of the single settings row. The column name is pasted into the SQL, and every
// caller passes a literal.
QString stored(const char* column)
{
    return db::scalar(QStringLiteral("select %1 from systemcssetku").arg(QLatin1String(column))).toString();
}

}  // namespace

class TestSystemSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Destroying the fixture between tests gives each one a fresh database and a fresh message
    // record.
    void cleanup() { fx.reset(); }

    void decimalsAndFormats_data();
    void decimalsAndFormats();
    void savedDecimalsComeBack_data();
    void savedDecimalsComeBack();
    void lengthsAreClamped_data();
    void lengthsAreClamped();
    void provinceListAndCode_data();
    void provinceListAndCode();
    void saveWritesTheRowAndRegates();
    void badPrefixRefused_data();
    void badPrefixRefused();
    void decimalsOverStoredFigures_data();
    void decimalsOverStoredFigures();
    void loweredOverFinerStoredFigures_data();
    void loweredOverFinerStoredFigures();
    void runOptionsAndFixedValues();
    void loginSetsProgramName();
    void inputMethods_data();
    void inputMethods();

private:
    std::unique_ptr<Fixture> fx;
};

void TestSystemSet::init()
{
    fx = std::make_unique<Fixture>();
    // Showing the main window loads the stored row into `appSettings()`. Messages from that
    // showing are cleared so they don't count in the tests.
    menu_w->FormShow();
    fx->messages.clear();
}

void TestSystemSet::decimalsAndFormats_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("format");
    // n decimals is "0", then a point and n zeros, except that 0 decimals is a bare "0" with no
    // point.
    QTest::newRow("none") << 0 << "0";
    QTest::newRow("one") << 1 << "0.0";
    QTest::newRow("three") << 3 << "0.000";
    QTest::newRow("eight") << 8 << "0.00000000";
}

void TestSystemSet::decimalsAndFormats()
{
    QFETCH(int, decimals);
    QFETCH(QString, format);
    QCOMPARE(Settings::formatForDecimals(decimals), format);
    QCOMPARE(Settings::decimalsOfFormat(format), decimals);
    // Blanks around a format are ignored when it is read back.
    QCOMPARE(Settings::decimalsOfFormat(" " + format + " "), decimals);
    // The spin edit drives its format.
    systemset_w->SpinEdit_je->setValue(decimals == 0 ? 1 : 0);
    systemset_w->SpinEdit_je->setValue(decimals);
    QCOMPARE(systemset_w->Edit_je->text(), format);
    // Only "确定" makes the dialog's values the settings.
    QCOMPARE(appSettings().amountFormat, QStringLiteral("0.00"));
}

void TestSystemSet::savedDecimalsComeBack_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("format");
    QTest::newRow("price 0") << 0 << "0";
    QTest::newRow("price 3") << 3 << "0.000";
}

void TestSystemSet::savedDecimalsComeBack()
{
    QFETCH(int, decimals);
    QFETCH(QString, format);
    // The handler sets the price decimals and presses OK while the dialog is open.
    fx->modal.expect("systemset_w", [&](QDialog&) {
        systemset_w->SpinEdit_dj->setValue(decimals);
        QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
        return 0;
    });
    menu_w->activate("系统设置");
    QCOMPARE(stored("djtype"), format);
    // Saving writes the price format and leaves the quantity format at the fixture's value.
    QCOMPARE(stored("sltype"), QStringLiteral("0.00"));
    QCOMPARE(fx->messages.texts(), QStringList({"设置已成功。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Information);
    // Another format in the control, then a showing of the main window loads the row again.
    systemset_w->SpinEdit_dj->setValue(5);
    menu_w->FormShow();
    QCOMPARE(appSettings().priceFormat, format);
    int reopened = -1;
    fx->modal.expect("systemset_w", [&](QDialog&) {
        reopened = systemset_w->SpinEdit_dj->value();
        return 0;
    });
    menu_w->activate("系统设置");
    QCOMPARE(reopened, decimals);
}

void TestSystemSet::lengthsAreClamped_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("loaded");
    // The last column is the length the setting takes after loading. A value outside a length's
    // range loads as a value inside it, for example 9 for clbmws becomes 5 and 1 becomes 3, and a
    // padded number is read after trimming.
    QTest::newRow("goods serial 9") << "clbmws" << "9" << 5;
    QTest::newRow("goods serial 1") << "clbmws" << "1" << 3;
    QTest::newRow("category 9") << "clflbmws" << "9" << 3;
    QTest::newRow("category 2") << "clflbmws" << "2" << 2;
    QTest::newRow("party serial -4") << "dwbmws" << "-4" << 3;
    QTest::newRow("party serial padded") << "dwbmws" << " 5 " << 5;
}

void TestSystemSet::lengthsAreClamped()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(int, loaded);
    db::exec(QStringLiteral("update systemcssetku set %1=?").arg(column), {value});
    menu_w->FormShow();
    // Out-of-range lengths are corrected silently, with no message.
    QVERIFY(fx->messages.messages.isEmpty());
    const int got = column == "clbmws"     ? appSettings().goodsSerialLength
                    : column == "clflbmws" ? appSettings().categoryCodeLength
                                           : appSettings().partySerialLength;
    QCOMPARE(got, loaded);
}

void TestSystemSet::provinceListAndCode_data()
{
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("code");
    // The province is saved trimmed. A name matching one shengku row sets `province_code` to that
    // row's bianma, while an unknown or empty name is saved with an empty code.
    QTest::addColumn<bool>("saved");  // else refused, the settings as they were
    QTest::newRow("known") << "广东省" << "19" << true;
    QTest::newRow("unknown") << "火星" << "" << true;
    QTest::newRow("quote") << "O'Brien省" << "" << true;
    QTest::newRow("quote known") << "台州's" << "99" << true;
    QTest::newRow("empty") << "" << "" << true;
    // A name that two rows share is refused with NameCode's message for several matches.
    QTest::newRow("a name two regions bear") << "双名省" << "" << false;
}

void TestSystemSet::provinceListAndCode()
{
    QFETCH(QString, province);
    QFETCH(QString, code);
    QFETCH(bool, saved);
    // The fixture's 34 shengku rows plus these three give the 37 entries counted below. One name
    // holds a doubled quote, and two rows share a name.
    db::exec("insert into shengku(bianma,name) values('99','台州''s'),('97','双名省'),('98','双名省')");
    const QString before = stored("sf_name");
    int listed[2] = {-1, -1};
    QString shownProvince;
    bool fixedTabHidden = false;
    for (int i = 0; i < 2; ++i)
        fx->modal.expect("systemset_w", [&, i](QDialog&) {
            listed[i] = systemset_w->ComboBox2->count();
            if (i == 0) {
                shownProvince = systemset_w->ComboBox2->currentText();
                // Only the first tab is offered, and the second tab is hidden.
                fixedTabHidden = systemset_w->PageControl1->isTabVisible(0) &&
                                 !systemset_w->PageControl1->isTabVisible(1);
                // The name is typed with blanks around it to check that they are trimmed.
                systemset_w->ComboBox2->setEditText("  " + province + " ");
                QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
            }
            return 0;
        });
    menu_w->activate("系统设置");
    // The combo opens on the province stored in the fixture.
    QCOMPARE(shownProvince, QStringLiteral("北京市"));
    QVERIFY(fixedTabHidden);
    QCOMPARE(fx->messages.contains(ui::NameCode::severalMessage()), !saved);
    QCOMPARE(stored("sf_name"), saved ? province : before);
    if (saved)
        QCOMPARE(province_code, code);
    menu_w->activate("系统设置");
    QCOMPARE(listed[0], 37);
    // The same count on the second opening shows the list was refilled; appending would have given
    // 74.
    QCOMPARE(listed[1], 37);  // refilled, not extended
    QCOMPARE(appSettings().province, saved ? province : before);
    QCOMPARE(systemset_w->ComboBox2->itemText(0), QStringLiteral("北京市"));
    // Index 36, the last entry, is the row inserted with bianma '99'.
    QCOMPARE(systemset_w->ComboBox2->itemText(36), QStringLiteral("台州's"));
}

void TestSystemSet::saveWritesTheRowAndRegates()
{
    // One row, every column written, the main window's gating rerun with the saved values.
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values(5,'李四','','业务员','','系统设置')");
    fx->loginAs(5);
    // Logging in as another user does not rerun the menu gating; only the save below does that.
    QVERIFY(menu_w->items("采购收货")[0]->isEnabled());  // still 999's gating
    fx->modal.expect("systemset_w", [](QDialog&) {
        systemset_w->CheckBox2->setChecked(true);
        systemset_w->SpinEdit_sl->setValue(1);
        // Spin values are stored as text, decimals as a format (1 becomes "0.0"), the checkbox as
        // "Y", and prefixes trimmed.
        systemset_w->SpinEdit_cllbbmws->setValue(2);
        systemset_w->SpinEdit_clbmws->setValue(5);
        systemset_w->SpinEdit_dwxhws->setValue(3);
        systemset_w->Edit2->setText(" M ");
        systemset_w->Edit3->setText(" p ");
        QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
        return 0;
    });
    menu_w->activate("系统设置");
    const db::ResultSet row = db::select("select * from systemcssetku");
    QCOMPARE(row.recordCount(), 1);
    QCOMPARE(row.field("xjjiyitype").asString(), QStringLiteral("Y"));
    QCOMPARE(row.field("sltype").asString(), QStringLiteral("0.0"));
    QCOMPARE(row.field("clflbmws").asString(), QStringLiteral("2"));
    QCOMPARE(row.field("clbmws").asString(), QStringLiteral("5"));
    QCOMPARE(row.field("dwbmws").asString(), QStringLiteral("3"));
    QCOMPARE(row.field("clbmqz").asString(), QStringLiteral("M"));
    QCOMPARE(row.field("cpbmqz").asString(), QStringLiteral("p"));
    // After the save the gating follows user 5: the purchase item is disabled, while the settings
    // item stays enabled.
    QVERIFY(!menu_w->items("采购收货")[0]->isEnabled());
    QVERIFY(menu_w->items("系统设置")[0]->isEnabled());
    // Unticked is stored as empty text and loads as unticked.
    fx->modal.expect("systemset_w", [](QDialog&) {
        systemset_w->CheckBox2->setChecked(false);
        QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
        return 0;
    });
    menu_w->activate("系统设置");
    // An empty stored value and a null QString compare equal here, so this accepts empty text.
    QCOMPARE(stored("xjjiyitype"), QString());
    menu_w->FormShow();
    QVERIFY(!appSettings().rememberSalePrice);
    QCOMPARE(appSettings().goodsCodePrefix, QStringLiteral("M"));
    // Cancel changes neither the settings of the run nor the stored row.
    fx->modal.expect("systemset_w", [](QDialog&) {
        // Cancelling after an edit leaves both the stored row and the run's settings unchanged,
        // even after the row is reloaded.
        systemset_w->Edit2->setText("Z");
        QTest::mouseClick(systemset_w->speedButton2, Qt::LeftButton);
        return 0;
    });
    menu_w->activate("系统设置");
    QCOMPARE(stored("clbmqz"), QStringLiteral("M"));
    QCOMPARE(appSettings().goodsCodePrefix, QStringLiteral("M"));
    menu_w->FormShow();
    QCOMPARE(appSettings().goodsCodePrefix, QStringLiteral("M"));
}

void TestSystemSet::badPrefixRefused_data()
{
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("message");
    // A prefix must be exactly one Latin letter. The goods prefix must also differ from the
    // product prefix, ignoring case. The fixture stores "A" and "B".
    const QString oneLetter = QStringLiteral("材料编码前缀只能是一个字母。");
    QTest::newRow("empty") << "" << "B" << oneLetter;
    QTest::newRow("two letters") << "ab" << "B" << oneLetter;
    QTest::newRow("quote") << "A'B" << "B" << oneLetter;
    QTest::newRow("digit") << "1" << "B" << oneLetter;
    QTest::newRow("not Latin") << "甲" << "B" << oneLetter;
    QTest::newRow("product empty") << "A" << "" << "产品编码前缀只能是一个字母。";
    QTest::newRow("product two letters") << "A" << "BC" << "产品编码前缀只能是一个字母。";
    QTest::newRow("the product's") << "B" << "B" << "材料编码前缀不能与产品编码前缀相同。";
    QTest::newRow("the product's, other case") << "b" << "B" << "材料编码前缀不能与产品编码前缀相同。";
}

// A refused prefix saves nothing and leaves the dialog open as typed.
void TestSystemSet::badPrefixRefused()
{
    QFETCH(QString, goods);
    QFETCH(QString, product);
    QFETCH(QString, message);
    bool open = false;
    QString typedGoods, typedProduct;
    fx->modal.expect("systemset_w", [&](QDialog&) {
        // The quantity decimals are changed as well, so the asserts can show that a refusal saves
        // no other field either.
        systemset_w->SpinEdit_sl->setValue(3);
        systemset_w->Edit2->setText(goods);
        systemset_w->Edit3->setText(product);
        QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
        // Read inside the handler, right after the click: a dialog still visible means the refusal
        // kept it open.
        open = systemset_w->isVisible();
        typedGoods = systemset_w->Edit2->text();
        typedProduct = systemset_w->Edit3->text();
        return 0;
    });
    menu_w->activate("系统设置");
    QCOMPARE(fx->messages.texts(), QStringList{message});
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QVERIFY(open);
    QCOMPARE(typedGoods, goods);
    QCOMPARE(typedProduct, product);
    QCOMPARE(stored("clbmqz"), QStringLiteral("A"));
    QCOMPARE(stored("cpbmqz"), QStringLiteral("B"));
    QCOMPARE(stored("sltype"), QStringLiteral("0.00"));
    QCOMPARE(appSettings().goodsCodePrefix, QStringLiteral("A"));
    QCOMPARE(appSettings().quantityFormat, QStringLiteral("0.00"));
}

void TestSystemSet::decimalsOverStoredFigures_data()
{
    // A table name ending in "2019" or "_999" is created in the test as an empty copy of the table
    // named without those four characters.
    QTest::addColumn<QString>("table");   // "2019" after it: the table's year archive; "_999": the operator's copy
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("spin");    // the decimals box typed in
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("refusal");  // "" = accepted
    // The figure is shown with two decimals and without its sign, so the negative archive row
    // gives the same message.
    const QString amount = QStringLiteral("已有金额 12345678.90 超出该小数位数的范围。");
    // The rows fit a limit of fifteen digits in all. For example, 12345678.9 has 8 digits before
    // the point, and 8 + 8 = 16 is refused, while 9999999.99 gives 7 + 8 = 15 and fits. With 3
    // decimals, 13 digits before the point is refused and 12 fits.
    QTest::newRow("amount to 8") << "shouhuoku_ycl" << "shjine" << 12345678.9 << "SpinEdit_je" << 8 << amount;
    QTest::newRow("returned amount in an archive") << "shouhuoku_ycl2019" << "shjine" << -12345678.9 << "SpinEdit_je" << 8
                                                   << amount;
    QTest::newRow("sale amount to 8") << "fahuoku_ycl" << "fhjine" << 12345678.9 << "SpinEdit_je" << 8 << amount;
    QTest::newRow("amount fits 8") << "shouhuoku_ycl" << "shjine" << 9999999.99 << "SpinEdit_je" << 8 << "";
    QTest::newRow("amount fits 3") << "fahuoku_ycl2019" << "fhjine" << 999999999999.99 << "SpinEdit_je" << 3 << "";
    QTest::newRow("amount over 3") << "fahuoku_ycl2019" << "fhjine" << 1000000000000.0 << "SpinEdit_je" << 3
                                   << "已有金额 1000000000000.00 超出该小数位数的范围。";
    // Lowering the decimals never needs this check: 13 digits with 0 decimals is accepted.
    QTest::newRow("amount lowered") << "shouhuoku_ycl" << "shjine" << 9999999999999.0 << "SpinEdit_je" << 0 << "";
    QTest::newRow("quantity to 8") << "cgdinghuoku" << "shquantity" << 123456789.0 << "SpinEdit_sl" << 8
                                   << "已有数量 123456789.00 超出该小数位数的范围。";
    QTest::newRow("issued quantity in an archive") << "fahuoku_ycl2019" << "fhquantity" << 123456789.0 << "SpinEdit_sl" << 8
                                                   << "已有数量 123456789.00 超出该小数位数的范围。";
    QTest::newRow("quantity fits 5") << "fahuoku_ycl" << "fhquantity" << 1234567890.0 << "SpinEdit_sl" << 5 << "";
    QTest::newRow("price to 6") << "xsdinghuoku" << "fhjia" << 1234567890.5 << "SpinEdit_dj" << 6
                                << "已有单价 1234567890.50 超出该小数位数的范围。";
    QTest::newRow("price fits 6") << "shouhuoku_ycl2019" << "shjinjia" << 123456789.5 << "SpinEdit_dj" << 6 << "";
    const QString large = QStringLiteral("已有金额 1500000000000.00 超出该小数位数的范围。");
    QTest::newRow("transfer") << "kcdbku" << "shjine" << 1500000000000.0 << "SpinEdit_je" << 3 << large;
    QTest::newRow("receipt kept with the products") << "shouhuoku_ccp" << "shjine" << 1500000000000.0 << "SpinEdit_je" << 3
                                                    << large;
    // Copies the screens fill and results rebuilt at every look-up are no stored figures.
    QTest::newRow("operator's print copy") << "shouhuodanku_999" << "shjine" << 1500000000000.0 << "SpinEdit_je" << 3 << "";
    QTest::newRow("operator's work copy") << "xiaoshouluruku_999" << "fhjine" << 1500000000000.0 << "SpinEdit_je" << 3
                                          << "";
    QTest::newRow("commission lines") << "tichengmxku" << "fhjine" << 1500000000000.0 << "SpinEdit_je" << 3 << "";
    QTest::newRow("stock report") << "kucunmingxiku_ycl" << "shjinjia" << 1234567890.5 << "SpinEdit_dj" << 6 << "";
    // An amount is checked only against the amount decimals, so raising the price decimals ignores
    // it.
    QTest::newRow("a large amount leaves the price") << "shouhuoku_ycl" << "shjine" << 12345678.9 << "SpinEdit_dj" << 8
                                                     << "";
    // The money side and the cards show their figures at the same settings.
    const struct {
        const char *name, *table, *column;
        double value;
    } own[] = {{"journal paid out", "jxcchunaliushuizhangku", "daifang", 12345678.9},
               {"journal received in an archive", "jxcchunaliushuizhangku2019", "jiefang", 12345678.9},
               {"customer's receipt", "shoukuanmingxiku", "skjine", 12345678.9},
               {"supplier's payment in an archive", "fukuanmingxiku2019", "fkjine", 12345678.9},
               {"bill", "chengduimingxizhangku", "jiefang", 12345678.9},
               {"bill paid out", "chengduimingxizhangku", "daifang", 12345678.9},
               {"cheque's limit", "zhipiaozkmxku", "syxiane", 12345678.9},
               {"cheque's amount", "zhipiaozkmxku", "bxjine", 12345678.9},
               {"account opening", "jxczhanghuku", "jine", 12345678.9},
               {"party opening owed", "jxcgocomeqichuku", "jine", -12345678.9},
               {"contract", "hetongku", "htjine", 12345678.9},
               {"contract payment", "hetongsfkuanmxku", "jine", 12345678.9},
               {"contract's total on its payment", "hetongsfkuanmxku", "htze", 12345678.9}};
    // Every table in the list above is checked as an amount, with 8 decimals refused and the same
    // message.
    for (const auto& o : own)
        QTest::newRow(o.name) << o.table << o.column << o.value << "SpinEdit_je" << 8 << amount;
    const QString price = QStringLiteral("已有单价 1234567890.50 超出该小数位数的范围。");
    for (const char* column : {"chuchang_price", "xiaoshou_l_price", "xiaoshou_f_price", "plan_price"})
        QTest::newRow(column) << "goodsku" << column << 1234567890.5 << "SpinEdit_dj" << 6 << price;
    QTest::newRow("sale price remembered") << "xiaojiajiyiku" << "xiaojia" << 1234567890.5 << "SpinEdit_dj" << 6 << price;
    // The product structure's quantities are held to the quantity limit; the goods' imported
    // stock quantity is shown nowhere, so it holds no raise back.
    QTest::newRow("goodsku.shquantity") << "goodsku" << "shquantity" << 123456789.0 << "SpinEdit_sl" << 8 << "";
    // Each pair below is checked as a quantity and refused with the quantity message.
    for (const auto& [table, column] : {std::pair{"goodsku", "jldanwei_jg"}, {"chanpin_cailiaodyku", "sl"},
                                        {"chanpin_cailiaodyku", "shl"}, {"chanpin_cailiaodyku", "cp_dw_jg"}})
        QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(table, column))) << table << column << 123456789.0 << "SpinEdit_sl" << 8
                                                                          << "已有数量 123456789.00 超出该小数位数的范围。";
    // A voucher's quantity and price show at these settings in the detail ledger, in every set.
    QTest::newRow("voucher's quantity") << "pingzhenku5" << "shuliang" << -123456789.0 << "SpinEdit_sl" << 8
                                        << "已有数量 123456789.00 超出该小数位数的范围。";
    QTest::newRow("voucher's price") << "pingzhenku5" << "danjia" << 1234567890.5 << "SpinEdit_dj" << 6 << price;
    // The general ledger keeps cents whatever the amount setting.
    QTest::newRow("ledger's bank journal") << "chunaliushuizhangku" << "jiefang" << 12345678.9 << "SpinEdit_je" << 8 << "";
    QTest::newRow("voucher") << "pingzhenku" << "daifang" << 12345678.9 << "SpinEdit_je" << 8 << "";
}

// Raising the decimals of a sort leaves fewer digits before the point: a figure already stored
// beyond the new limit refuses the raise, with the dialog as typed and nothing saved.
void TestSystemSet::decimalsOverStoredFigures()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(double, value);
    QFETCH(QString, spin);
    QFETCH(int, decimals);
    QFETCH(QString, refusal);
    // `chopped(4)` removes "2019" or "_999" to name the base table. The `where 0` copies its
    // columns with no rows.
    if (table.endsWith("2019") || table.endsWith("_999"))
        db::exec(QStringLiteral("create table %1 as select * from %2 where 0").arg(table, table.chopped(4)));
    // Registering set 5 in zhangtaoku makes pingzhenku5 count as that set's voucher table.
    if (table == "pingzhenku5") {  // the vouchers of account set 5
        db::exec(QStringLiteral("insert into zhangtaoku (bianma) values (5)"));
        db::exec(QStringLiteral("create table pingzhenku5 as select * from pingzhenku where 0"));
    }
    // Only the one column under test gets a value, so every other figure in the row is empty.
    db::exec(QStringLiteral("insert into %1 (%2) values (?)").arg(table, column), {value});
    // Each decimals box saves to its own format column in the settings row.
    const QString formatColumn = spin == "SpinEdit_sl" ? "sltype" : spin == "SpinEdit_dj" ? "djtype" : "jetype";
    bool open = false;
    int typed = -1;
    fx->modal.expect("systemset_w", [&](QDialog&) {
        // The box is found by its object name, so the data rows can name it as text.
        systemset_w->findChild<QSpinBox*>(spin)->setValue(decimals);
        QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
        open = systemset_w->isVisible();
        typed = systemset_w->findChild<QSpinBox*>(spin)->value();
        return 0;
    });
    menu_w->activate("系统设置");
    // An accepted change saves the new format and closes the dialog.
    if (refusal.isEmpty()) {
        QCOMPARE(fx->messages.texts(), QStringList({"设置已成功。"}));
        QVERIFY(!open);
        QCOMPARE(stored(formatColumn.toLatin1()), Settings::formatForDecimals(decimals));
        return;
    }
    QCOMPARE(fx->messages.texts(), QStringList{refusal});
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QVERIFY(open);
    QCOMPARE(typed, decimals);
    // A refusal stores nothing and changes none of the three run formats.
    QCOMPARE(stored(formatColumn.toLatin1()), QStringLiteral("0.00"));
    QCOMPARE(appSettings().amountFormat, QStringLiteral("0.00"));
    QCOMPARE(appSettings().quantityFormat, QStringLiteral("0.00"));
    QCOMPARE(appSettings().priceFormat, QStringLiteral("0.00"));
}

void TestSystemSet::loweredOverFinerStoredFigures_data()
{
    QTest::addColumn<QString>("setting");  // the stored format column, at 4 decimals first
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("seed");     // the stored figure
    QTest::addColumn<int>("refused");      // a lowering past the figure's decimals
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("taken");        // one down to them
    // The placeholders take the quantity and the price, and the amount is always 1.
    const QString line = "insert into shouhuoku_ycl (danhao, shdate, goods_bianma, goods_name, shquantity, shjinjia, shjine) "
                         "values ('RR20250301001', '2025-03-01', 'A1010001', '扳手', %1, %2, 1)";
    // Lowering works the other way round. For example, price 0.333 has 3 decimals, so 2 is refused
    // and 3 is taken. The figure is quoted as stored, together with the field that locates it.
    QTest::newRow("price over a line's price") << "djtype" << "SpinEdit_dj" << line.arg("3", "0.333") << 2
                                               << "已有单价 0.333 (单号 RR20250301001) 多于该小数位数。" << 3;
    QTest::newRow("quantity over a line's quantity") << "sltype" << "SpinEdit_sl" << line.arg("2.5", "1") << 0
                                                     << "已有数量 2.5 (单号 RR20250301001) 多于该小数位数。" << 1;
    QTest::newRow("price over a goods card's price")
        << "djtype" << "SpinEdit_dj"
        << "insert into goodsku (goods_bianma, goods_name, chuchang_price) values ('A1010001', '扳手', 0.125)" << 2
        << "已有单价 0.125 (商品编码 A1010001) 多于该小数位数。" << 3;
    QTest::newRow("amount over a payment") << "jetype" << "SpinEdit_je"
                                           << "insert into fukuanmingxiku (fkdate, fkjine) values ('2025-03-01', 100.1234)" << 2
                                           << "已有金额 100.1234 (付款日期 2025-03-01) 多于该小数位数。" << 4;
    // Statements in a seed are separated by "; ". This one creates the archive table and then
    // fills it.
    QTest::newRow("amount over a bill in an archive")
        << "jetype" << "SpinEdit_je"
        << "create table chengduimingxizhangku2019 as select * from chengduimingxizhangku where 0; "
           "insert into chengduimingxizhangku2019 (chengduibm, daifang) values ('CD9', 7.0005)"
        << 3 << "已有金额 7.0005 (承兑号 CD9) 多于该小数位数。" << 4;
}

// A setting is lowered only while no stored figure of its sort has more decimals than it would
// show; else refused, naming one figure and where it stands, the dialog as typed and the settings
// as they were. Down to the figure's own decimals it is taken.
void TestSystemSet::loweredOverFinerStoredFigures()
{
    QFETCH(QString, setting);
    QFETCH(QString, spin);
    QFETCH(QString, seed);
    QFETCH(int, refused);
    QFETCH(QString, refusal);
    QFETCH(int, taken);
    // Every setting starts at 4 decimals. The main window's showing makes the run's format match
    // the stored one before anything is lowered.
    db::exec(QStringLiteral("update systemcssetku set %1='0.0000'").arg(setting));
    menu_w->FormShow();
    for (const QString& statement : seed.split(QStringLiteral("; ")))
        db::exec(statement);
    // Returns whether the dialog was still open after OK, which means refused. Messages are
    // cleared first, so each attempt is judged on its own messages.
    auto lower = [&](int decimals) {
        bool open = false;
        fx->modal.expect("systemset_w", [&](QDialog&) {
            systemset_w->findChild<QSpinBox*>(spin)->setValue(decimals);
            QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
            open = systemset_w->isVisible();
            return 0;
        });
        fx->messages.clear();
        menu_w->activate("系统设置");
        return open;
    };
    // Joins the stored format and the run's format, so one compare checks both. For example,
    // "0.0000 0.0000" while nothing has changed.
    auto held = [&] {
        const Settings& now = appSettings();
        return stored(setting.toLatin1()) + ' ' +
               (setting == "sltype" ? now.quantityFormat : setting == "djtype" ? now.priceFormat : now.amountFormat);
    };
    QVERIFY(lower(refused));
    QCOMPARE(fx->messages.texts(), QStringList{refusal});
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(held(), QStringLiteral("0.0000 0.0000"));
    QVERIFY(!lower(taken));
    QCOMPARE(fx->messages.texts(), QStringList{"设置已成功。"});
    const QString format = Settings::formatForDecimals(taken);
    QCOMPARE(held(), format + ' ' + format);
}

void TestSystemSet::runOptionsAndFixedValues()
{
    // The run options change `appSettings()` as soon as their controls change, without pressing
    // OK.
    QVERIFY(appSettings().firstInFirstOut);
    QVERIFY(!appSettings().posInput);
    systemset_w->CheckBox_xjxc->setChecked(false);
    systemset_w->Radiobutton_tm->click();
    QVERIFY(appSettings().posInput);
    // A second click on the checked radio button turns the option off again.
    systemset_w->Radiobutton_tm->click();  // and off again
    QVERIFY(!appSettings().posInput);
    systemset_w->Radiobutton_tm->click();
    fx->modal.expect("systemset_w", [](QDialog&) {
        QTest::mouseClick(systemset_w->speedButton1, Qt::LeftButton);
        return 0;
    });
    menu_w->activate("系统设置");
    // After a save and a reload the run values survive, yet the table still has its ten columns,
    // so these options have nowhere to be stored.
    menu_w->FormShow();
    // Kept for the run, not stored.
    QVERIFY(!appSettings().firstInFirstOut);
    QVERIFY(appSettings().posInput);
    QCOMPARE(db::columnNames("systemcssetku").size(), 10);
    // Both options are set back the other way before the fixed values are checked.
    systemset_w->CheckBox_xjxc->setChecked(true);
    systemset_w->Radiobutton_tm->click();
    QCOMPARE(appSettings().customerCodePrefix, QStringLiteral("1"));
    QCOMPARE(appSettings().supplierCodePrefix, QStringLiteral("2"));
    QVERIFY(appSettings().batchByNumber);
    QVERIFY(appSettings().followBatchNumbers);
    QVERIFY(appSettings().linkNameModelSpec);
    QVERIFY(appSettings().nameEntryDefaultButton);
    QVERIFY(appSettings().goodsWithPictures);
    QVERIFY(systemset_w->RadioButton2->isChecked());
}

void TestSystemSet::loginSetsProgramName()
{
    login_w->FormShow();
    // The handler lets the menu's modal showing end at once. Login 999 succeeds with an empty
    // password.
    fx->modal.expect("menu_w", [](QDialog&) { return 0; });
    login_w->Edit1->setEditText("999");
    login_w->Edit2->clear();
    login_w->SpeedButton1Click();
    QCOMPARE(fx->modal.shown, QStringList({"menu_w"}));
    // Login fills the settings dialog's program name and leaves it read-only, and the login window
    // is hidden.
    QCOMPARE(systemset_w->Edit4->text(), kProductTitle);
    QVERIFY(systemset_w->Edit4->isReadOnly());
    QVERIFY(!login_w->isVisible());
}

void TestSystemSet::inputMethods_data()
{
    QTest::addColumn<QStringList>("env");  // NAME=value
    QTest::addColumn<QStringList>("names");
    // With no input-method variables set, the locale's name is listed. Each framework named in the
    // variables appears once, with the "@im=" form read too.
    QTest::newRow("none reported") << QStringList() << QStringList({"简体中文 (中国)"});
    QTest::newRow("fcitx everywhere") << QStringList({"QT_IM_MODULE=fcitx", "XMODIFIERS=@im=fcitx", "GTK_IM_MODULE=fcitx"})
                                      << QStringList({"fcitx"});
    QTest::newRow("two frameworks") << QStringList({"XMODIFIERS=@im=ibus", "GTK_IM_MODULE=xim"})
                                    << QStringList({"ibus", "xim"});
}

void TestSystemSet::inputMethods()
{
    QFETCH(QStringList, env);
    QFETCH(QStringList, names);
    QProcessEnvironment e;
    for (const QString& kv : env)
        e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    // Takes the environment and the locale as arguments, so the result does not depend on the
    // machine running the test.
    QCOMPARE(TpingzhenIngl_srf_w::inputMethodNames(e, QLocale(QLocale::Chinese, QLocale::China)), names);
    // The dialog from the settings: the list is replaced at each opening; "确定" keeps it open.
    int counts[2] = {-1, -1};
    for (int i = 0; i < 2; ++i)
        fx->modal.expect("pingzhenIngl_srf_w", [&, i](QDialog& d) {
            counts[i] = pingzhenIngl_srf_w->ComboBox1->count();
            QTest::mouseClick(pingzhenIngl_srf_w->Button1, Qt::LeftButton);
            // QVERIFY returns nothing on failure, which a handler returning int cannot do, so each
            // check runs inside a void lambda.
            [&] { QVERIFY(d.isVisible()); }();
            QTest::mouseClick(pingzhenIngl_srf_w->Button2, Qt::LeftButton);
            [&] { QVERIFY(!d.isVisible()); }();
            return 0;
        });
    QTest::mouseClick(systemset_w->Button4, Qt::LeftButton);
    QTest::mouseClick(systemset_w->Button4, Qt::LeftButton);
    QCOMPARE(fx->modal.shown, QStringList({"pingzhenIngl_srf_w", "pingzhenIngl_srf_w"}));
    QVERIFY(counts[0] >= 1);
    // Equal counts on both openings show the list is replaced at each opening, not appended to.
    QCOMPARE(counts[1], counts[0]);
    QVERIFY(fx->messages.messages.isEmpty());
}

JXC_TEST_CLASS(TestSystemSet)
#include "tst_systemset.moc"
