#include "support/testmain.h"

#include "app/application.h"
#include <QtTest>
#include <map>

namespace testing {

namespace {
std::map<QString, std::function<QObject*()>>& classes()
{
    static std::map<QString, std::function<QObject*()>> c;
    return c;
}
}  // namespace

bool registerTestClass(const char* name, std::function<QObject*()> make)
{
    classes()[QString::fromLatin1(name)] = std::move(make);
    return true;
}

}  // namespace testing

int main(int argc, char** argv)
{
    // A test that crashes or throws ends at once with its failure; the stack dump through a
    // debugger can stall the process instead.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
    app::Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Without Qt Test's crash handler: each class installs its own, and a test killed after the
    // first class had run (a hang stopped by a time limit) printed its notice without end.
    QStringList args = app.arguments();
    args.insert(1, QStringLiteral("-nocrashhandler"));
    int failures = 0;
    for (const auto& [name, make] : testing::classes()) {
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
