#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <utility>
#include <vector>

// Median nanoseconds of one call of first and of second. The rounds
// alternate the two, so a busy spell of the machine slows both alike, and
// the medians drop the rounds it spoiled. Compare the two, never either with
// a fixed time.
template <typename First, typename Second>
std::pair<qint64, qint64> pairedMedians(First first, Second second, int calls, int rounds = 15)
{
    auto timeOf = [calls](auto &call) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            call();
        return timer.nsecsElapsed() / calls;
    };
    std::vector<qint64> a, b;
    for (int round = 0; round < rounds; ++round) {
        a.push_back(timeOf(first));
        b.push_back(timeOf(second));
    }
    auto median = [](std::vector<qint64> &times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    return {median(a), median(b)};
}
