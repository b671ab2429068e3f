#pragma once
#include <QString>

// The company-wide options: one plain object for the run. The settings code loads it from the
// one row of systemcssetku each time the main window is shown and saves it from the settings
// dialog; every screen reads it at the moment it needs a value, so a change counts from the
// next use on. Some options live only in memory for the run; some are fixed.
struct Settings {
    enum class Pricing { Fixed, WeightedAverage, MovingAverage };  // 结算方式

    // Stored options.
    QString quantityFormat = QStringLiteral("0.00");  // 数量: "0" or "0." + 1..8 zeros
    QString priceFormat = QStringLiteral("0.00");     // 单价
    QString amountFormat = QStringLiteral("0.00");    // 金额
    int categoryCodeLength = 3;  // characters of the category code in a goods code, 2..3
    int goodsSerialLength = 4;   // digits of the serial of a goods code, 3..5
    int partySerialLength = 4;   // digits of the serial of a supplier or customer code, 3..5
    QString goodsCodePrefix = QStringLiteral("A");    // 材料编码前缀
    QString productCodePrefix = QStringLiteral("B");  // 产品编码前缀
    QString province;              // default region of new suppliers and customers (shengku.name)
    bool rememberSalePrice = false;  // sale price per goods and customer

    // Options of this run only.
    bool firstInFirstOut = true;  // issues check batch numbers before saving
    bool posInput = false;        // grids show the barcode column first
    bool negativeStock = false;   // 支持负库存
    Pricing pricing = Pricing::WeightedAverage;

    // Fixed options.
    QString customerCodePrefix = QStringLiteral("1");
    QString supplierCodePrefix = QStringLiteral("2");
    QString otherCodePrefix = QStringLiteral("3");
    bool batchByNumber = true;          // first-in-first-out by batch number (else by receipt date)
    bool followBatchNumbers = true;     // 遵循批次号录入原则
    bool linkNameModelSpec = true;      // 品名.型号.规格关联
    bool nameEntryDefaultButton = true; // 品名录入默认按钮选择
    bool goodsWithPictures = true;      // 品名目录是否含图片

    int quantityDecimals() const { return decimalsOfFormat(quantityFormat); }
    int priceDecimals() const { return decimalsOfFormat(priceFormat); }
    int amountDecimals() const { return decimalsOfFormat(amountFormat); }

    // Display formats: "0", or "0." followed by 1 to 8 zeros.
    static QString formatForDecimals(int decimals);
    static int decimalsOfFormat(const QString& format);  // characters after the first two, 0..8
};

namespace settings {

// The settings of the run.
const Settings& current();
Settings& mutableCurrent();

// Reads the stored row into the run's settings and sets province_code. A missing row or a
// code length that is not a whole number throws before anything changes.
void load();
// Writes the stored options of s into the row and makes s the run's settings.
void save(const Settings& s);

}  // namespace settings

// Shorthand for readers.
inline const Settings& appSettings() { return settings::current(); }
