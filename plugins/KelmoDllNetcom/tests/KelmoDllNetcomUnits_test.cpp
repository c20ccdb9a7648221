// The plug-in's headless rules: the receive ring (whole texts or nothing,
// message ends kept across the wrap), the view throttle on an injected clock,
// the 1e-5 view comparison and the marker's text.
#include <gtest/gtest.h>

#include <string>

#include "KelmoDllNetcomRing.h"
#include "KelmoDllNetcomView.h"

namespace
{

TEST(NetcomRing, ATextThatWouldFillTheRingIsDroppedWhole)
{
    auto ring = std::make_unique<KelmoNetcomRing>();
    const std::string big(KelmoNetcomRing::kSize - 10, 'a');
    ASSERT_TRUE(ring->Append(big.data(), static_cast<int>(big.size())));
    // 9 more bytes leave it one short of full: taken; one more byte would fill it.
    EXPECT_TRUE(ring->Append("123456789", 9));
    EXPECT_FALSE(ring->Append("x", 1));
    EXPECT_EQ(ring->Length(), KelmoNetcomRing::kSize - 1);
    EXPECT_FALSE(ring->Append("", 0));
    EXPECT_FALSE(ring->Append(nullptr, 3));
    // What it holds is unchanged by the refusals.
    EXPECT_EQ(ring->TakeMessage(big.size()), big);
    EXPECT_EQ(ring->TakeMessage(100), "123456789");
    EXPECT_EQ(ring->Length(), 0);
    EXPECT_EQ(ring->TakeChar(), -1);

    const std::string exactlyFull(KelmoNetcomRing::kSize, 'b');
    EXPECT_FALSE(ring->Append(exactlyFull.data(), KelmoNetcomRing::kSize));
}

TEST(NetcomRing, MessagesKeepTheirEndsAcrossTheWrap)
{
    auto ring = std::make_unique<KelmoNetcomRing>();
    // Move the start near the end of the storage, so the next texts wrap.
    const std::string filler(KelmoNetcomRing::kSize - 5, 'f');
    ASSERT_TRUE(ring->Append(filler.data(), static_cast<int>(filler.size())));
    ring->TakeMessage(filler.size());
    ASSERT_TRUE(ring->Append("KelmoCL", 7));
    ASSERT_TRUE(ring->Append("  1.0 2.0 3.0 ", 14));
    EXPECT_EQ(ring->PeekMessage(100), "KelmoCL");
    EXPECT_EQ(ring->TakeChar(), 'K');
    // The rest of a message partly read by characters.
    EXPECT_EQ(ring->TakeMessage(100), "elmoCL");
    ring->SkipBlanks();
    EXPECT_EQ(ring->TakeMessage(3), "1.0"); // the rest of it goes too
    EXPECT_EQ(ring->Length(), 0);
    // Characters cross message ends.
    ASSERT_TRUE(ring->Append("ab", 2));
    ASSERT_TRUE(ring->Append("\xff" "c", 2));
    std::string chars;
    for (int c; (c = ring->TakeChar()) >= 0;)
        chars += static_cast<char>(c);
    EXPECT_EQ(chars, "ab\xff" "c");
}

double FakeNow = 0;
double FakeClock()
{
    return FakeNow;
}

TEST(NetcomView, AViewGoesAtMostOncePerTenthOfASecond)
{
    KelmoNetcomViewThrottle throttle(FakeClock);
    const struct {
        double At;
        bool Due;
    } steps[] = {{5.00, true}, {5.05, false}, {5.09, false}, {5.11, true}, {5.20, false},
                 {5.30, true}};
    for (const auto &s : steps) {
        FakeNow = s.At;
        EXPECT_EQ(throttle.Due(), s.Due) << s.At;
    }
}

TEST(NetcomView, MatricesAreTheSameWithinOneHundredThousandth)
{
    double a[16], b[16];
    for (int i = 0; i < 16; ++i)
        a[i] = b[i] = i * 0.5;
    EXPECT_TRUE(KelmoNetcomSameMatrix(a, b));
    b[15] += 0.9e-5;
    EXPECT_TRUE(KelmoNetcomSameMatrix(a, b));
    b[15] = a[15] + 1.1e-5;
    EXPECT_FALSE(KelmoNetcomSameMatrix(a, b));
    b[15] = a[15];
    b[0] = -1.1e-5;
    EXPECT_FALSE(KelmoNetcomSameMatrix(a, b));
}

TEST(NetcomView, TheMarkerTextIsThreeFixedWidthRealsAndReadsBack)
{
    const double p[3] = {0.25, -12.5, 1234.0000001};
    const std::string text = KelmoNetcomMarkerText(p);
    EXPECT_EQ(text, "     0.2500000    -12.5000000   1234.0000001 ");
    EXPECT_EQ(text.size(), 45u);
    double q[3] = {};
    ASSERT_TRUE(KelmoNetcomReadMarker(text, q));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(q[i], p[i], 1e-7);
    for (const char *bad : {"", "1 2", "a b c", "1 2 nan", "1 inf 2"})
        EXPECT_FALSE(KelmoNetcomReadMarker(bad, q)) << bad;
}

} // namespace
