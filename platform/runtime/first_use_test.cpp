/*
 * Checks when the reference runs its factory: not at construction, once for several calls, and
 * again after a creation that failed.
 */
#include "platform/runtime/first_use.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"

namespace {

struct Counter {
    int calls = 0;
    int Call() { return ++calls; }
};

TEST(CreatedOnFirstUse, CreatesOnceOnFirstCallAndKeepsIt) {
    int created = 0;
    rt::CreatedOnFirstUse<Counter> counter([&] {
        ++created;
        return std::make_shared<Counter>();
    });
    EXPECT_EQ(created, 0);
    // The count goes on from 1 to 2 because both calls reach the same object.
    EXPECT_EQ(counter->Call(), 1);
    EXPECT_EQ(counter->Call(), 2);
    EXPECT_EQ(created, 1);
}

TEST(CreatedOnFirstUse, FailedCreationRaisesAndIsTriedAgainNextTime) {
    int attempts = 0;
    rt::CreatedOnFirstUse<Counter> counter([&]() -> std::shared_ptr<Counter> {
        // Raising here leaves the reference empty, so the second call runs the factory again and
        // counts from 1 on a new object.
        if (++attempts == 1) rt::Raise(rt::ErrCannotCreateObject, "ActiveX component can't create object");
        return std::make_shared<Counter>();
    });
    EXPECT_THROW(counter->Call(), rt::RuntimeError);
    EXPECT_EQ(counter->Call(), 1);
    EXPECT_EQ(attempts, 2);
}

}  // namespace
