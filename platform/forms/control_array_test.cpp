/*
 * Checks ControlArray's lookup with indexes added out of order and with an empty array: for a
 * missing element Find answers nullptr and the call operator raises.
 */
#include "platform/forms/control_array.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/runtime/error_trap.h"

namespace {

struct Control {
    int id = 0;
};

TEST(ControlArray, AddressesElementsByIndexAndFailsForAMissingOne) {
    std::array<Control, 4> controls{{{10}, {11}, {12}, {13}}};
    forms::ControlArray<Control> array;
    array.Add(5, controls[0]);
    array.Add(2, controls[1]);  // below the lowest index so far
    array.Add(200, controls[2]);
    array.Add(-3, controls[3]);
    EXPECT_EQ(array(5).id, 10);
    EXPECT_EQ(array(2).id, 11);
    EXPECT_EQ(array(200).id, 12);
    EXPECT_EQ(array(-3).id, 13);

    // The slots now run from -3 to 200: 3 lies in a gap, -4 and -32768 below the lowest index, 201
    // and 32767 past the end.
    for (std::int16_t missing :
         {std::int16_t{3}, std::int16_t{-4}, std::int16_t{201}, std::int16_t{32767}, std::int16_t{-32768}}) {
        EXPECT_EQ(array.Find(missing), nullptr) << missing;
        const rt::StepResult lookUp = rt::RunStep([&] { array(missing); });
        EXPECT_EQ(lookUp.number, forms::ErrControlArrayElementMissing) << "index " << missing << " must fail";
        EXPECT_EQ(lookUp.description, "Control array element '" + std::to_string(missing) + "' doesn't exist");
    }
}

// Index 0 passes the lowest-index check, as lowest_ starts at 0, so the empty slot list must
// refuse it.
TEST(ControlArray, EmptyArrayHasNoElements) {
    forms::ControlArray<Control> array;
    EXPECT_EQ(array.Find(0), nullptr);
    EXPECT_THROW(array(0), rt::RuntimeError);
}

}  // namespace
