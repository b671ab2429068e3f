#pragma once
#include <QObject>
#include <functional>

// One test executable per folder may hold several test classes: each registers itself with
// JXC_TEST_CLASS and the shared main() runs them all in turn.
namespace testing {
bool registerTestClass(const char* name, std::function<QObject*()> make);
}

#define JXC_TEST_CLASS(Class)                                                            \
    static const bool Class##_registered =                                               \
        testing::registerTestClass(#Class, []() -> QObject* { return new Class(); });
