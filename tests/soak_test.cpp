// 100 000 redraws: pens, brushes and device contexts stay at their baseline
// and the process does not grow.
#include "support/form_probe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Resident memory of this process in KiB.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

TEST(Soak, HundredThousandRedrawsLeaveNothingBehind) {
    auto form = testing_support::createdForm();
    auto redraws = [&](int n, int offset) {
        for (int i = 0; i < n; ++i) {
            const int k = i + offset;
            form->RadioGroup1->SetItemIndex(k % 3);          // each change redraws
            form->RadioGroup2->SetItemIndex((k / 3) % 4 - 1);  // -1 included
        }
    };
    redraws(5000, 0);  // 10 000 redraws to warm every buffer up
    const GdiObjectCounts baseline = GdiLiveObjects();
    const long before = residentKiB();
    redraws(45000, 5000);  // 90 000 more
    const GdiObjectCounts after = GdiLiveObjects();
    const long grown = residentKiB() - before;
    EXPECT_EQ(after.pens, baseline.pens);
    EXPECT_EQ(after.brushes, baseline.brushes);
    EXPECT_EQ(after.dcs, baseline.dcs);
    ASSERT_GT(before, 0);
    EXPECT_LT(grown, 512) << "resident memory grew by " << grown << " KiB";
}
