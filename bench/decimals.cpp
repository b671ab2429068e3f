// Times the look for a stored figure finer than a lowered decimal setting (what 系统设置 reads
// before it takes fewer decimals) over every table of figures of the benchmark data set (ten
// years, about a million lines of each kind): each sort lowered to each count of decimals, and
// the settings dialog's whole check with all three lowered from 8 decimals, to 0 (a finer figure
// found) and to 2 (none: every table read). Run by hand:
// ./build/bench_decimals [data set file]
#include <QApplication>
#include <QElapsedTimer>
#include <QSpinBox>
#include <cstdio>

#include "base/settings.h"
#include "core/systemset.h"
#include "documents/documents.h"
#include "generator.h"
#include "support/fixture.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::useDataSet({}, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());

    const struct {
        const char* name;
        documents::Figure figure;
    } sorts[] = {{"quantity", documents::Figure::Quantity}, {"price", documents::Figure::Price}, {"amount", documents::Figure::Amount}};
    for (const auto& s : sorts) {
        const QVector<documents::CodeColumn> columns = documents::figureColumns(s.figure);
        for (int decimals = 0; decimals <= 2; ++decimals) {
            std::optional<documents::StoredFigure> found;
            const double ms = bench::median([&] { found = documents::finerStored(columns, decimals); }, 3);
            std::printf("%-8s lowered to %d (%d columns): %8.1f ms, %s\n", s.name, decimals, int(columns.size()), ms,
                        found ? qPrintable(found->place + QStringLiteral(" ") + found->value.toString()) : "none finer");
        }
    }

    // The dialog's check as 确定 runs it, every sort lowered at once.
    for (int decimals : {0, 2}) {
        Settings& current = settings::mutableCurrent();
        current.quantityFormat = current.priceFormat = current.amountFormat = Settings::formatForDecimals(8);
        systemset_w->FormShow();
        for (QSpinBox* spin : {systemset_w->SpinEdit_sl, systemset_w->SpinEdit_dj, systemset_w->SpinEdit_je})
            spin->setValue(decimals);
        fx.messages.clear();
        QElapsedTimer t;
        t.start();
        const bool taken = systemset_w->checkStoredFigures();
        std::printf("系统设置, every sort from 8 to %d decimals: %lld ms (%s%s)\n", decimals, static_cast<long long>(t.elapsed()),
                    taken ? "taken" : "refused: ", qPrintable(fx.messages.lastText()));
    }
    return 0;
}
