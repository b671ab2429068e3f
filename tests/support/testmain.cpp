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
    int failures = 0;
    for (const auto& [name, make] : testing::classes()) {
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
