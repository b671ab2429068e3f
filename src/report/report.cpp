#include "report/report.h"

#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QHash>
#include <cmath>
#include <map>

#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "ui/displayformat.h"
#include "ui/waitnotice.h"
#include "report/figures.h"
#include "report/render.h"

namespace report {

double mmToPx(double mm) { return mm * 96.0 / 25.4; }

namespace {
// The figures' masks stand for the settings until a layout reads them; no real mask looks so.
const QString kQuantityMask = QStringLiteral("<数量>");
const QString kPriceMask = QStringLiteral("<单价>");
const QString kAmountMask = QStringLiteral("<金额>");
const QString kPlainQuantityMask = QStringLiteral("<数量#>");
const QString kPlainPriceMask = QStringLiteral("<单价#>");

// "0.##": the digits of `decimals` places, none of them padded.
QString plainFormat(int decimals)
{
    return decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('#'));
}
}  // namespace

QString quantityMask() { return kQuantityMask; }
QString priceMask() { return kPriceMask; }
QString amountMask() { return kAmountMask; }
QString plainQuantityMask() { return kPlainQuantityMask; }
QString plainPriceMask() { return kPlainPriceMask; }

QString shownMask(const QString& mask)
{
    if (!mask.startsWith(QLatin1Char('<')))
        return mask;
    const Settings& s = appSettings();
    if (mask == kQuantityMask)
        return Settings::formatForDecimals(s.quantityDecimals());
    if (mask == kPriceMask)
        return Settings::formatForDecimals(s.priceDecimals());
    if (mask == kAmountMask)
        return Settings::formatForDecimals(s.amountDecimals());
    if (mask == kPlainQuantityMask)
        return plainFormat(s.quantityDecimals());
    if (mask == kPlainPriceMask)
        return plainFormat(s.priceDecimals());
    return mask;
}

QSizeF PageSetup::paperMm() const
{
    QSizeF s = size == QPageSize::Custom ? customMm : QPageSize(size).size(QPageSize::Millimeter);
    return landscape ? s.transposed() : s;
}

QSizeF PageSetup::paperPx() const
{
    const QSizeF mm = paperMm();
    return {mmToPx(mm.width()), mmToPx(mm.height())};
}

QRectF PageSetup::contentPx() const
{
    const QSizeF p = paperPx();
    return QRectF(QPointF(mmToPx(leftMm), mmToPx(topMm)), QPointF(p.width() - mmToPx(rightMm), p.height() - mmToPx(bottomMm)));
}

QString installedFamily(const QString& family)
{
    static const QStringList serif = {"宋体", "新宋体", "仿宋", "仿宋_GB2312", "楷体", "楷体_GB2312", "SimSun", "NSimSun"};
    static const QStringList sans = {"黑体", "微软雅黑", "SimHei", "Microsoft YaHei"};
    if (family.isEmpty() || serif.contains(family, Qt::CaseInsensitive))
        return QStringLiteral("Noto Serif CJK SC");
    if (sans.contains(family, Qt::CaseInsensitive))
        return QStringLiteral("Noto Sans CJK SC");
    return family;
}

QFont paintFont(const Font& font, double dpi)
{
    QFont f(installedFamily(font.family));
    // The painter is scaled to report pixels: the point size is corrected so that the text keeps
    // its physical size.
    f.setPointSizeF(font.points * 96.0 / dpi);
    f.setBold(font.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// The resolution texts are measured at: a printer's. Unhinted letters take one width in report
// pixels at any resolution.
constexpr double kMeasureDpi = 1200;

const QPaintDevice& measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

}  // namespace

double textWidth(const QString& text, const Font& font)
{
    // Laid out as a painter lays out one line: shaped, with the ink of the last letter past its
    // advance counted too. The font's size is in report pixels (paintFont), at any resolution.
    const QFontMetricsF metrics(paintFont(font, kMeasureDpi), &measureDevice());
    const double ink = text.isEmpty() ? 0 : std::max(0.0, -metrics.rightBearing(text.back()));
    return metrics.horizontalAdvance(text) + ink;
}

// ---------------------------------------------------------------------------------------------
// Print handlers

int gbkLength(const QString& text)
{
    int n = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            ++i;
        n += text[i].unicode() < 0x80 ? 1 : 2;
    }
    return n;
}

QString cutGbk(const QString& text, int bytes)
{
    int n = 0, i = 0;
    while (i < text.size()) {
        const int len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int w = text[i].unicode() < 0x80 ? 1 : 2;
        if (n + w > bytes)
            break;
        n += w;
        i += len;
    }
    return text.left(i);
}

namespace {

// Empty, NULL and any number that rounds to 0 at the decimals of the mask it prints in (what the
// paper would show: -0.004 at two decimals) count as zero; other texts do not.
bool isZero(const QVariant& v, const QString& mask)
{
    if (!v.isValid() || v.isNull())
        return true;
    const int decimals = ui::maskDecimals(mask);
    if (ui::isNumber(v))
        return money::isZero(v.toDouble(), decimals);
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && money::isZero(d, decimals);
}

}  // namespace

PrintHandler zeroBlank()
{
    return [](const PrintContext& c) { return isZero(c.value, c.mask) ? QString() : c.text; };
}

PrintHandler positiveOfNegative()
{
    return [](const PrintContext& c) {
        const double d = db::Field(c.value).asFloat();
        return d < 0 ? ui::plainNumber(-d) : c.text;
    };
}

PrintHandler trimmed()
{
    return [](const PrintContext& c) { return c.text.trimmed(); };
}

PrintHandler cut(int gbkBytes)
{
    return [gbkBytes](const PrintContext& c) { return cutGbk(c.text.trimmed(), gbkBytes); };
}

PrintHandler join(const QStringList& fields, const QString& separator)
{
    return [fields, separator](const PrintContext& c) {
        QStringList parts;
        for (const QString& f : fields) {
            const QString t = c.field(f).trimmed();
            if (!t.isEmpty())
                parts << t;
        }
        return parts.join(separator);
    };
}

PrintHandler printDate(DateText style, const QString& prefix)
{
    return [style, prefix](const PrintContext&) {
        const QDate today = QDate::currentDate();
        return prefix + (style == DateText::Iso ? today.toString(QStringLiteral("yyyy-MM-dd"))
                                                : QLocale::system().toString(today, QLocale::ShortFormat).left(10));
    };
}

PrintHandler lookup(const QString& sql, const QString& keyField, const QString& fallback)
{
    return [sql, keyField, fallback](const PrintContext& c) {
        const db::ResultSet r = db::select(sql, {c.field(keyField).trimmed()});
        return r.isEmpty() ? fallback : r.field(0).asString();
    };
}

// ---------------------------------------------------------------------------------------------
// Definition

Element& Band::add(Element e)
{
    elements_.push_back(std::make_unique<Element>(std::move(e)));
    return *elements_.back();
}

Element& Band::label(const QString& name, const QString& text, const QRectF& rect, const Font& font,
                     Qt::Alignment align)
{
    Element e;
    e.kind = ElementKind::Label;
    e.name = name;
    e.text = text;
    e.rect = rect;
    e.font = font;
    e.align = align;
    return add(std::move(e));
}

Element& Band::field(const QString& name, const QString& field, const QRectF& rect, const QString& mask,
                     Qt::Alignment align, const Font& font)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = name;
    e.field = field;
    e.rect = rect;
    e.mask = mask;
    e.align = align;
    e.font = font;
    return add(std::move(e));
}

Element& Band::expression(const QString& name, const QString& expression, const QRectF& rect, const QString& mask,
                          Qt::Alignment align, const Font& font)
{
    static const QRegularExpression sum(QStringLiteral("^\\s*SUM\\s*\\(\\s*(?:\\w+\\.)?(\\w+)\\s*\\)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression count(QStringLiteral("^\\s*COUNT(\\s*\\(\\s*\\))?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    Element e;
    e.kind = ElementKind::Sum;
    e.name = name;
    e.rect = rect;
    e.mask = mask;
    e.align = align;
    e.font = font;
    if (const auto m = sum.match(expression); m.hasMatch())
        e.sumField = m.captured(1);
    else if (count.match(expression).hasMatch())
        e.count = true;
    else
        throw std::invalid_argument("report expression: " + expression.toStdString());
    return add(std::move(e));
}

Element& Band::box(const QRectF& rect)
{
    Element e;
    e.kind = ElementKind::Box;
    e.rect = rect;
    return add(std::move(e));
}

Element& Band::line(const QPointF& from, const QPointF& to)
{
    Element e;
    e.kind = ElementKind::Line;
    e.rect = QRectF(from, to);
    return add(std::move(e));
}

Band& Report::addBand(BandKind kind, double height, const QString& name)
{
    bands_.push_back(std::make_unique<Band>(kind, height, name));
    return *bands_.back();
}

Band* Report::band(BandKind kind) const
{
    for (const auto& b : bands_)
        if (b->kind == kind)
            return b.get();
    return nullptr;
}

Element* Report::element(const QString& name) const
{
    for (const auto& b : bands_)
        for (const auto& e : b->elements())
            if (e->name == name)
                return e.get();
    return nullptr;
}

QStringList Page::texts(const QString& element) const
{
    QStringList out;
    for (const Item& i : items)
        if (i.kind == Item::Text && i.name == element)
            out << i.text;
    return out;
}

QStringList Document::texts(const QString& element) const
{
    QStringList out;
    for (const Page& p : pages)
        out << p.texts(element);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

struct Group {
    const Band* header = nullptr;
    const Band* footer = nullptr;
    QString field;
};

class Layouter {
public:
    Layouter(const Report& r, const db::ResultSet& records, std::function<bool(qint64, qint64)> progress = {})
        : report_(r), rs_(records), progress_(std::move(progress))
    {
        doc_.setup = r.page;
        area_ = r.page.contentPx();
        pageHeader_ = r.band(BandKind::PageHeader);
        columnHeader_ = r.band(BandKind::ColumnHeader);
        detail_ = r.band(BandKind::Detail);
        summary_ = r.band(BandKind::Summary);
        pageFooter_ = r.band(BandKind::PageFooter);
        for (const auto& b : r.bands()) {
            if (b->kind == BandKind::GroupHeader)
                groups_.push_back({b.get(), nullptr, b->groupField});
        }
        for (const auto& b : r.bands()) {
            if (b->kind != BandKind::GroupFooter)
                continue;
            auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) {
                return !g.footer && g.field.compare(b->groupField, Qt::CaseInsensitive) == 0;
            });
            if (it != groups_.end())
                it->footer = b.get();
            else
                groups_.push_back({nullptr, b.get(), b->groupField});
        }
        for (const auto& b : r.bands())
            for (const auto& e : b->elements())
                if (e->kind == ElementKind::Sum)
                    sums_.push_back(e.get());
        // A sum adds its figures as the body prints them: in units of the finer of its own mask
        // and the mask its column prints each line in (a quantity total in the amount format
        // adds each 1.005 before it is rounded), and is had in units of its own mask, as a grid's
        // footer is.
        for (const Element* e : sums_) {
            int decimals = shownDecimals(*e);
            if (!e->count && detail_)
                for (const auto& d : detail_->elements())
                    if (d->kind == ElementKind::Field && !d->mask.isEmpty()
                        && d->field.compare(e->sumField, Qt::CaseInsensitive) == 0)
                        decimals = qMax(decimals, ui::maskDecimals(shownMask(d->mask)));
            sumDecimals_[e] = decimals;
        }
    }

    Document run()
    {
        const int n = report_.withoutData ? 1 : rs_.recordCount();
        startPage();
        QVector<QVariant> keys(groups_.size());
        for (int i = 0; i < n; ++i) {
            if (progress_ && i % 256 == 0 && !progress_(i, n))
                ui::stopCancelled();
            rs_.moveTo(i);
            int changed = 0;
            if (i > 0) {
                changed = groups_.size();
                for (int g = 0; g < groups_.size(); ++g)
                    if (rs_.field(groups_[g].field).variant() != keys[g]) {
                        changed = g;
                        break;
                    }
                if (changed < groups_.size()) {
                    rs_.moveTo(i - 1);
                    for (int g = groups_.size() - 1; g >= changed; --g)
                        if (groups_[g].footer)
                            place(*groups_[g].footer, true);
                    rs_.moveTo(i);
                }
            }
            for (int g = changed; g < groups_.size(); ++g) {
                keys[g] = rs_.field(groups_[g].field).variant();
                if (groups_[g].footer)
                    for (const auto& e : groups_[g].footer->elements())
                        resetTotal(*e);
                if (groups_[g].header)
                    place(*groups_[g].header, true);
            }
            // The line that opens a new page is added after the page before it closed: a page
            // footer's total counts the lines printed up to its page only.
            if (detail_)
                makeRoom(*detail_);
            if (!report_.withoutData)
                accumulate();
            if (detail_)
                place(*detail_, true);
        }
        if (n > 0) {
            rs_.moveTo(n - 1);
            for (int g = groups_.size() - 1; g >= 0; --g)
                if (groups_[g].footer)
                    place(*groups_[g].footer, true);
        }
        rs_.moveTo(qMax(0, n - 1));
        if (summary_)
            place(*summary_, true);
        endPage(true);
        return std::move(doc_);
    }

private:
    double footerHeight() const { return pageFooter_ ? pageFooter_->height : 0; }

    void startPage()
    {
        doc_.pages.append(Page());
        y_ = area_.top();
        if (pageHeader_ && (!pageHeader_->firstPageOnly || doc_.pages.size() == 1))
            place(*pageHeader_, false);
        if (columnHeader_)
            place(*columnHeader_, false);
        bodyTop_ = y_;
    }

    void endPage(bool last)
    {
        if (pageFooter_ && (!pageFooter_->lastPageOnly || last)) {
            y_ = area_.bottom() - pageFooter_->height;
            place(*pageFooter_, false);
        }
    }

    // A count in ones; a sum in units of the last decimal it or its column prints, had in those
    // of its own mask.
    int totalDecimals(const Element& e) const { return sumDecimals_.at(&e); }
    static int shownDecimals(const Element& e) { return e.count ? 0 : ui::maskDecimals(shownMask(e.mask)); }
    money::Total& totalOf(const Element& e)
    {
        auto it = totals_.find(&e);
        if (it == totals_.end())
            it = totals_.emplace(&e, money::Total(totalDecimals(e), shownDecimals(e))).first;
        return it->second;
    }
    void resetTotal(const Element& e) { totals_.erase(&e); }

    void accumulate()
    {
        for (const Element* e : sums_)
            if (e->count)
                totalOf(*e).add(1.0);
            else
                totalOf(*e).add(rs_.field(e->sumField).variant());
    }

    // A band of the body that does not fit below what the page holds goes to a new page.
    void makeRoom(const Band& band)
    {
        if (y_ + band.height > area_.bottom() - footerHeight() + 0.01 && y_ > bodyTop_) {
            endPage(false);
            startPage();
        }
    }

    // Places a band at the current height, a band of the body where it fits.
    void place(const Band& band, bool body)
    {
        if (body)
            makeRoom(band);
        Page& page = doc_.pages.last();
        for (const auto& ep : band.elements()) {
            const Element& e = *ep;
            Item item;
            item.name = e.name;
            item.rect = e.rect.translated(area_.left(), y_);
            switch (e.kind) {
            case ElementKind::Box:
                item.kind = Item::Rect;
                break;
            case ElementKind::Line:
                item.kind = Item::Line;
                break;
            case ElementKind::Label:
            case ElementKind::Field:
            case ElementKind::Sum: {
                item.kind = Item::Text;
                item.font = e.font;
                item.align = e.align;
                QVariant value;
                if (e.kind == ElementKind::Label) {
                    item.text = e.text;
                    value = e.text;
                } else if (e.kind == ElementKind::Field) {
                    value = rs_.field(e.field).variant();
                    item.text = ui::displayText(value, shownMask(e.mask));
                } else {
                    const money::Total& total = totalOf(e);
                    value = total.value();
                    item.text = ui::formatUnits(total.units(), shownDecimals(e), shownMask(e.mask));
                    if (e.resetAfterPrint)
                        resetTotal(e);
                }
                if (e.onPrint)
                    item.text = e.onPrint(PrintContext{rs_, value, item.text, e.kind == ElementKind::Label ? QString() : shownMask(e.mask)});
                // Only the layout breaks a text onto lines: a line end the value holds prints as a blank.
                item.text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
                fit(item, e.wholeEnd.isEmpty() ? QString() : rs_.field(e.wholeEnd).asString().trimmed(), prints(e));
                break;
            }
            }
            page.items.append(std::move(item));
        }
        y_ += band.height;
    }

    // What an element prints: figures (a total, a value printed in a mask) or codes, batch
    // numbers and models, which print whole whatever signs or characters they hold
    // ("PC-20240301#0012-A01", "批次20240301甲"): a column whose name says it holds codes or
    // numbers (…bianma, …bm, …dm, …hao: a code, a document, batch, account or staff number, a
    // model; …guige, a spec; a note's line slots too, "picihao3"; the chart's ID_T); goods names
    // (goods_name, a note's "goods_name2"), which tell one goods from another and print whole
    // too; or words.
    enum class Prints { Words, Codes, Names, Figures };
    static Prints prints(const Element& e)
    {
        if (e.kind == ElementKind::Sum || (e.kind == ElementKind::Field && !e.mask.isEmpty()))
            return Prints::Figures;
        static const QRegularExpression names(QStringLiteral("^goods_name[0-9]*$"), QRegularExpression::CaseInsensitiveOption);
        if (e.kind == ElementKind::Field && !e.wholeText && names.match(e.field).hasMatch())
            return Prints::Names;
        static const QRegularExpression codes(QStringLiteral("^(id_t|.*(ma|bm|dm|hao|guige))[0-9]*$"),
                                              QRegularExpression::CaseInsensitiveOption);
        return e.kind == ElementKind::Field && (e.wholeText || codes.match(e.field).hasMatch()) ? Prints::Codes : Prints::Words;
    }

    // A text wider than its element leaves it prints in the largest smaller size of its font (in
    // steps of a twentieth of a point) that it fits. A figure (an element's, or a number a column
    // of words holds alone) shrinks on one line until it fits, never cut. The text of a column of codes and
    // any other text that is a code (digit groups: an account or a telephone number alone, with its
    // country code, a sub-account after "/", several of them listed with "、"; a code of letters and
    // digits as one word) prints whole and readable: where one line would be smaller than a
    // readable size, it breaks onto more lines (at any letter, codes hold no blanks) in the largest
    // size whose lines the element holds, one line shrinking further only where no lines would be
    // larger. A goods name prints whole as well, on more lines of its element before it shrinks on
    // one (printWhole from its own size). Any other text shrinks no smaller than a readable size
    // (its own where that is smaller), and what that size does not fit is cut at the element's
    // right, by whole letters.
    // Where the text ends in `whole` (the account after its bank), that end prints whole: the words
    // before it give way first, and the end alone shrinks as a figure.
    void fit(Item& item, const QString& whole, Prints kind)
    {
        if (item.text.isEmpty())
            return;
        const double room = item.rect.width() - 2 * kTextInset;
        if (measured(item.text, item.font) <= room || room <= 0)
            return;
        static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9,.]*%?$"));
        static const QRegularExpression code(QStringLiteral("^[+]?[0-9]+([ /、-][0-9]+)*$"
                                                            "|^(?=.*[0-9])[A-Za-z0-9]+([-_./][A-Za-z0-9]+)*$"));
        const QString bare = item.text.trimmed();
        const double points = item.font.points;
        if (kind == Prints::Figures || (kind == Prints::Words && number.match(bare).hasMatch())) {
            shrink(item, room, 0.05);
            return;
        }
        if (kind == Prints::Names) {
            printWhole(item, room, points);
            return;
        }
        const double readable = std::min(points, kReadablePoints);
        if (kind == Prints::Codes || code.match(bare).hasMatch()) {
            if (!shrink(item, room, readable))
                printWhole(item, room, points);
            return;
        }
        if (shrink(item, room, readable))
            return;
        const QString end = !whole.isEmpty() && item.text.endsWith(whole) ? whole : QString();
        QString words = item.text.left(item.text.size() - end.size());
        qsizetype kept = words.size();
        while (kept > 0 && words.at(kept - 1).isSpace())
            --kept;
        const QString blank = words.mid(kept);
        words.truncate(kept);
        double width = measured(item.text, item.font);
        while (width > room && !words.isEmpty()) {
            words.chop(words.size() > 1 && words.back().isLowSurrogate() ? 2 : 1);
            item.text = words.isEmpty() ? end : words + blank + end;
            width = measured(item.text, item.font);
        }
        if (width > room && !end.isEmpty()) {
            item.text = end;
            item.font.points = points;
            shrink(item, room, 0.05);
        }
    }

    // Prints a text that does not fit one line at a readable size whole: broken onto lines
    // (lines()) in the largest size from `points` down at which they stand within the element, or
    // on one line shrunk as far as it takes where that is larger.
    void printWhole(Item& item, double room, double points)
    {
        auto fitting = [&](double size) {
            Font font = item.font;
            font.points = size;
            const QStringList broken = lines(item.text, font, room);
            if (broken.size() * lineHeight(font) > item.rect.height())
                return QStringList();
            for (const QString& line : broken)
                if (measured(line, font) > room)
                    return QStringList();
            return broken;
        };
        // The text takes fewer lines as the size falls: the largest size that fits, in twentieths
        // of a point, is found by halving.
        QStringList best = fitting(points);
        double size = points;
        if (best.isEmpty()) {
            int fits = 0, fails = int(std::ceil(points * 20));
            while (fails - fits > 1) {
                const int mid = (fits + fails) / 2;
                if (QStringList broken = fitting(mid / 20.0); !broken.isEmpty()) {
                    fits = mid;
                    best = std::move(broken);
                } else {
                    fails = mid;
                }
            }
            size = fits / 20.0;
        }
        item.font.points = points;
        shrink(item, room, 0.05);
        if (best.size() > 1 && size > item.font.points) {
            item.font.points = size;
            item.text = best.join(QLatin1Char('\n'));
        }
    }

    // The text broken onto lines of as many letters as fit `room` in the font (at least one each,
    // never between the halves of a surrogate pair).
    QStringList lines(const QString& text, const Font& font, double room)
    {
        QStringList out;
        for (qsizetype from = 0; from < text.size();) {
            qsizetype fits = 1, fails = text.size() - from + 1;
            while (fails - fits > 1) {
                const qsizetype mid = (fits + fails) / 2;
                if (measured(text.mid(from, mid), font) <= room)
                    fits = mid;
                else
                    fails = mid;
            }
            if (from + fits < text.size() && text.at(from + fits).isLowSurrogate())
                fits += fits > 1 ? -1 : 1;
            out << text.mid(from, fits);
            from += fits;
        }
        return out;
    }

    // Prints the item in the largest size from its own down to `smallest` (in twentieths of a
    // point) at which it fits; true when it fits.
    bool shrink(Item& item, double room, double smallest)
    {
        double width = measured(item.text, item.font);
        if (width <= room)
            return true;
        double size = std::max(smallest, std::floor(item.font.points * room / width * 20) / 20);
        for (;;) {
            item.font.points = size;
            width = measured(item.text, item.font);
            if (width <= room || size <= smallest)
                return width <= room;
            size = std::max(smallest, std::min(size - 0.05, std::floor(size * room / width * 20) / 20));
        }
    }

    static constexpr double kReadablePoints = 5.5;

    // textWidth, each text of a font measured once in a layout (units, dates and names come again).
    double measured(const QString& text, const Font& font)
    {
        QString key = font.family;
        key += QChar(0x1f) + QString::number(font.points) + (font.bold ? QChar('b') : QChar('r')) + text;
        if (const auto known = widths_.constFind(key); known != widths_.cend())
            return *known;
        const double w = textWidth(text, font);
        if (widths_.size() >= kRememberedWidths)
            widths_.clear();
        widths_.insert(key, w);
        return w;
    }

    static constexpr qsizetype kRememberedWidths = 100000;
    QHash<QString, double> widths_;
    const Report& report_;
    db::ResultSet rs_;
    std::function<bool(qint64, qint64)> progress_;
    Document doc_;
    QRectF area_;
    const Band* pageHeader_ = nullptr;
    const Band* columnHeader_ = nullptr;
    const Band* detail_ = nullptr;
    const Band* summary_ = nullptr;
    const Band* pageFooter_ = nullptr;
    QVector<Group> groups_;
    std::vector<const Element*> sums_;
    std::map<const Element*, int> sumDecimals_;
    // Sums in whole units of the decimals the element's mask shows, counts in ones.
    std::map<const Element*, money::Total> totals_;
    double y_ = 0;
    double bodyTop_ = 0;
};

}  // namespace

Document Report::layout(const db::ResultSet& records, const std::function<bool(qint64, qint64)>& progress) const
{
    return Layouter(*this, records, progress).run();
}

Document Report::layout(const db::ResultSet& records) const
{
    return Layouter(*this, records).run();
}

}  // namespace report
