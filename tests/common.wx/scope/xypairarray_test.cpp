/*
 * Checks a bounded array of x/y pairs: adding at either end, access by index, extremes and means,
 * changes to all pairs, visiting, and copying or exchanging whole arrays. Most tests build their
 * data with Filled(), which makes every y ten times its x, and compare the order of the pairs
 * through Xs(). Capacity is part of what is checked, because a full array drops a pair or refuses
 * one, and assignment, Swap and TakeOver change the capacity along with the content.
 */
#include <gtest/gtest.h>

#include "common.wx/scope/xypairarray.h"

#include <vector>

namespace
{
std::vector<double> Xs(const XYPairArray& array)
{
    std::vector<double> xs;
    // An index that could not be read would show up as -1 in the list.
    for (uint32_t i = 0; i < array.GetCount(); ++i)
        xs.push_back(array.GetX(i, -1.0));
    return xs;
}

XYPairArray Filled(uint32_t capacity, const std::vector<double>& xs)
{
    XYPairArray array;
    array.SetCapacity(capacity);
    // Pushing more values than the capacity is allowed; the oldest then fall out.
    for (double x : xs)
        array.Push(x, x * 10);
    return array;
}

class Collector : public XYPairArrayVisitor
{
public:
    explicit Collector(uint32_t stopAt) : m_stopAt(stopAt) {}
    bool Visit(uint32_t index, uint32_t count, const XYPair& pair) override
    {
        seen.push_back(pair.x);
        counts.push_back(count);
        // With a limit of 2 the visit to index 0 goes on (1 < 2) and the one to index 1 ends the
        // walk (2 < 2 fails), so two pairs are seen. A limit of 99 never stops the short arrays
        // used here.
        return index + 1 < m_stopAt;
    }
    std::vector<double> seen;
    std::vector<uint32_t> counts;

private:
    uint32_t m_stopAt;
};
}

TEST(XYPairArray, APushIntoAFullArrayDropsTheOldestPair)
{
    XYPairArray array = Filled(3, {1, 2, 3, 4});
    EXPECT_EQ((std::vector<double>{2, 3, 4}), Xs(array));
    // The end index is cut to the last pair, giving (2 + 3 + 4) / 3 = 3.
    EXPECT_DOUBLE_EQ(3.0, array.MeanX(0, 99, -1.0));
    EXPECT_DOUBLE_EQ(40.0, array.GetY(2, -1.0));

    XYPairArray none;
    none.SetCapacity(0);
    EXPECT_FALSE(none.Push(1, 1));
    // The false argument permits dropping a pair, but with capacity 0 there is none to drop, so
    // this fails as well.
    EXPECT_FALSE(none.PushFront(1, 1, false));
    EXPECT_EQ(256u, XYPairArray().GetCapacity());
}

TEST(XYPairArray, PushFrontRefusesOrDropsTheNewestWhenFull)
{
    XYPairArray array = Filled(3, {1, 2, 3});
    // True as the last argument means refuse when full; false drops the pair at the far end, here
    // 3.
    EXPECT_FALSE(array.PushFront(0, 0, true));
    EXPECT_EQ((std::vector<double>{1, 2, 3}), Xs(array));
    EXPECT_TRUE(array.PushFront(0, 0, false));
    EXPECT_EQ((std::vector<double>{0, 1, 2}), Xs(array));

    XYPairArray fresh;
    EXPECT_TRUE(fresh.PushFront(5, 6, true));
    EXPECT_TRUE(fresh.PushFront(4, 6, true));
    EXPECT_EQ((std::vector<double>{4, 5}), Xs(fresh));
}

TEST(XYPairArray, AccessBeyondTheCountGivesTheFallback)
{
    XYPairArray array = Filled(4, {1, 2});
    double x = 0, y = 0;
    EXPECT_TRUE(array.Get(1, x, y));
    EXPECT_EQ(2.0, x);
    EXPECT_EQ(20.0, y);
    // A value that no pair holds, to show that a failed Get leaves the outputs alone.
    x = 7;
    EXPECT_FALSE(array.Get(2, x, y));
    EXPECT_EQ(7.0, x);
    EXPECT_EQ(nullptr, array.At(2));
    EXPECT_EQ(-1.0, array.GetX(2, -1.0));
    EXPECT_EQ(2.0 * 3 + 1, array.GetXScaled(1, 3, 1, -1.0));
    EXPECT_EQ(20.0 * 2 - 5, array.GetYScaled(1, 2, -5, -1.0));
    EXPECT_EQ(-1.0, array.GetYScaled(5, 2, -5, -1.0));

    // Set on the index equal to the count appends, so the array grows from 2 to 3 pairs.
    EXPECT_TRUE(array.Set(2, 9, 90));
    EXPECT_TRUE(array.Set(0, 8, 80));
    EXPECT_FALSE(array.Set(4, 1, 1));
    EXPECT_TRUE(array.SetY(1, 21));
    // Index 3 now equals the count and is still within the capacity, yet SetX does not append as
    // Set does.
    EXPECT_FALSE(array.SetX(3, 1));
    EXPECT_EQ((std::vector<double>{8, 2, 9}), Xs(array));
    EXPECT_EQ(21.0, array.GetY(1, -1.0));
}

TEST(XYPairArray, ExtremesAndMeans)
{
    const XYPairArray empty;
    EXPECT_EQ(-7.0, empty.MaxX(-7.0));
    EXPECT_EQ(-7.0, empty.MinY(-7.0));
    EXPECT_EQ(-7.0, empty.MeanY(0, 10, -7.0));

    const XYPairArray array = Filled(8, {3, -2, 5, 1});
    EXPECT_EQ(5.0, array.MaxX(0));
    EXPECT_EQ(-2.0, array.MinX(0));
    EXPECT_EQ(50.0, array.MaxY(0));
    EXPECT_EQ(-20.0, array.MinY(0));
    // Both ends of the range are included: indices 1 and 2 give 1.5. A start after the end, as in
    // the last check, gives the fallback.
    EXPECT_DOUBLE_EQ((-2.0 + 5.0) / 2, array.MeanX(1, 2, 0));
    EXPECT_DOUBLE_EQ(60.0 / 2, array.MeanY(2, 3, 0));
    EXPECT_EQ(-9.0, array.MeanX(3, 2, -9.0));
}

TEST(XYPairArray, OffsetScaleAndSort)
{
    XYPairArray array = Filled(8, {3, 1, 2});
    // The order matters: (3 + 1) * 2 = 8, whereas scaling first would give 7.
    array.Offset(1, -10);
    array.Scale(2, 1);
    EXPECT_EQ((std::vector<double>{8, 4, 6}), Xs(array));
    EXPECT_EQ(20.0, array.GetY(0, 0));
    array.SortByX();
    EXPECT_EQ((std::vector<double>{4, 6, 8}), Xs(array));
    // Gives the pair with x = 4 the largest y, so sorting by y has to move it from first to last.
    array.SetY(0, 100);
    array.SortByY();
    EXPECT_EQ((std::vector<double>{6, 8, 4}), Xs(array));
}

TEST(XYPairArray, ForEachVisitsInOrderAndStopsWhenTold)
{
    const XYPairArray array = Filled(8, {1, 2, 3});
    Collector all(99);
    EXPECT_TRUE(array.ForEach(all));
    EXPECT_EQ((std::vector<double>{1, 2, 3}), all.seen);
    // The visitor is told the total on each call, not the number of pairs visited so far.
    EXPECT_EQ((std::vector<uint32_t>{3, 3, 3}), all.counts);

    Collector two(2);
    EXPECT_FALSE(array.ForEach(two));
    EXPECT_EQ((std::vector<double>{1, 2}), two.seen);

    Collector none(99);
    // False is returned for an empty array too, so it does not always mean that the visitor
    // stopped the walk.
    EXPECT_FALSE(XYPairArray().ForEach(none));
}

TEST(XYPairArray, CopiesAreIndependentAndTakeTheCapacity)
{
    XYPairArray source = Filled(4, {1, 2});
    XYPairArray copy(source);
    source.SetX(0, 100);
    EXPECT_EQ((std::vector<double>{1, 2}), Xs(copy));
    EXPECT_EQ(4u, copy.GetCapacity());

    // A larger array assigned from one without storage must not keep its
    // smaller storage behind the larger capacity.
    XYPairArray small = Filled(2, {1, 2});
    XYPairArray bigWithoutStorage;
    bigWithoutStorage.SetCapacity(64);
    small = bigWithoutStorage;
    EXPECT_EQ(0u, small.GetCount());
    for (int i = 0; i < 64; ++i)
        small.Push(i, i);
    EXPECT_EQ(64u, small.GetCount());
}

TEST(XYPairArray, SwapAndTakeOver)
{
    XYPairArray a = Filled(4, {1, 2});
    XYPairArray b = Filled(8, {5});
    a.Swap(b);
    EXPECT_EQ((std::vector<double>{5}), Xs(a));
    EXPECT_EQ(8u, a.GetCapacity());
    EXPECT_EQ((std::vector<double>{1, 2}), Xs(b));

    // The pair a held is gone, and b ends up empty with a's former capacity of 8, not the 4 it had
    // after the swap.
    a.TakeOver(b);
    EXPECT_EQ((std::vector<double>{1, 2}), Xs(a));
    EXPECT_EQ(0u, b.GetCount());
    EXPECT_EQ(8u, b.GetCapacity());
}
