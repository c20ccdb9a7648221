// The plug-in's headless rules: the inbox (whole messages or nothing), the
// decoder reading each sender on its own, bursts of reports, the outbox's
// thread, the view throttle on an injected clock, the 1e-5 view comparison
// and the marker's text.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KelmoDllNetcomBurst.h"
#include "KelmoDllNetcomDecoder.h"
#include "KelmoDllNetcomInbox.h"
#include "KelmoDllNetcomOutbox.h"
#include "KelmoDllNetcomView.h"

namespace
{

TEST(NetcomInbox, AMessageThatWouldFillTheInboxIsDroppedWholeAndCounted)
{
    // The inbox must stay below kSize bytes. The first text takes kSize - 10 and the second 9,
    // which leaves kSize - 1, so even one more byte is refused.
    KelmoNetcomInbox inbox;
    const std::string big(KelmoNetcomInbox::kSize - 10, 'a');
    ASSERT_TRUE(inbox.Append("p", big.data(), static_cast<int>(big.size())));
    // 9 more bytes leave it one short of full: kept; one more byte would fill it.
    EXPECT_TRUE(inbox.Append("q", "123456789", 9));
    EXPECT_FALSE(inbox.Append("p", "x", 1));
    EXPECT_FALSE(inbox.Append("p", "", 0));
    EXPECT_FALSE(inbox.Append("p", nullptr, 3));
    // A full inbox, an empty text and a null text count alike as dropped. Taking the count also
    // clears it, hence the 0 on the second call.
    EXPECT_EQ(inbox.TakeDropped(), 3);
    EXPECT_EQ(inbox.TakeDropped(), 0);
    EXPECT_EQ(inbox.Bytes(), KelmoNetcomInbox::kSize - 1);
    // What it holds is unchanged by the refusals, in order, with its senders.
    KelmoNetcomMessage m;
    ASSERT_TRUE(inbox.Take(m));
    EXPECT_EQ(m.Sender, "p");
    EXPECT_EQ(m.Text, big);
    ASSERT_TRUE(inbox.Take(m));
    EXPECT_EQ(m.Sender, "q");
    EXPECT_EQ(m.Text, "123456789");
    EXPECT_FALSE(inbox.Take(m));
    EXPECT_EQ(inbox.Bytes(), 0u);
    // Text with NULs and high bytes is kept as it came.
    ASSERT_TRUE(inbox.Append("p", "a\0\xff", 3));
    ASSERT_TRUE(inbox.Take(m));
    // The length is given because building the string from the bare literal would stop at the NUL.
    EXPECT_EQ(m.Text, std::string("a\0\xff", 3));
}

using Kind = KelmoNetcomDecoder::Kind;

// What the decoder made of a run of messages, one line per item:
// "<kind> <sender> <text>".
std::vector<std::string> Decode(KelmoNetcomDecoder &Decoder,
                                const std::vector<KelmoNetcomMessage> &Messages, double Now = 0)
{
    std::vector<std::string> said;
    for (const KelmoNetcomMessage &m : Messages) {
        // The list is new for each message, so a line appears in the result at the message that
        // completed or ended the item.
        std::vector<KelmoNetcomDecoder::Item> items;
        Decoder.Read(m, Now, items);
        for (const auto &item : items) {
            // Indexed by the numeric value of the item's kind, so the names must stay in the order
            // of the enumerators.
            static const char *const kNames[] = {"marker", "object", "view", "refused", "lost"};
            std::string line = std::string(kNames[static_cast<int>(item.What)]) + " " + item.Sender;
            // A marker carries its values in Point, the other kinds theirs in Text. An empty Text
            // adds no blank, which is why a lost item reads just "lost a".
            if (item.What == Kind::Marker) {
                char p[64];
                std::snprintf(p, sizeof(p), " %g %g %g", item.Point[0], item.Point[1],
                              item.Point[2]);
                line += p;
            } else if (!item.Text.empty()) {
                line += " " + item.Text;
            }
            said.push_back(line);
        }
    }
    return said;
}

TEST(NetcomDecoder, MessagesAreReadSenderBySender)
{
    const std::string box = "[OBJECT BOX\n    [POLYGON 0]\n]";
    // In lists pairs of sender and text in order of arrival; Out lists the lines Decode must give.
    // In the half object case, h's second tag causes the refusal, while the half text after it is
    // merely held and says nothing. In the garbage case the blank message is passed over without a
    // line, so two lost lines come from "garbage" and "KelmoZZ".
    const struct {
        const char *Why;
        std::vector<KelmoNetcomMessage> In;
        std::vector<std::string> Out;
    } cases[] = {
        {"an object in one message, with its line end",
         {{"a", "KelmoOT"}, {"a", box + "\n"}},
         {"object a " + box}},
        {"an object in three messages",
         {{"a", "KelmoOT"}, {"a", "[OBJECT BOX\n    [POL"}, {"a", "YGON 0]\n"}, {"a", "]"}},
         {"object a " + box}},
        {"a view", {{"a", "KelmoMG"}, {"a", "[OBJECT M [MATRIX 1]]"}},
         {"view a [OBJECT M [MATRIX 1]]"}},
        {"a marker", {{"a", "KelmoCL"}, {"a", " 1.5 -2 0.25 "}}, {"marker a 1.5 -2 0.25"}},
        {"another sender's messages between an object's",
         {{"a", "KelmoOT"}, {"a", "[OBJECT A"}, {"b", "KelmoCL"}, {"b", "1 2 3"}, {"a", "]"}},
         {"marker b 1 2 3", "object a [OBJECT A]"}},
        {"a half object refused at its sender's next tag; the other sender's object stays whole",
         {{"h", "KelmoOT"},
          {"h", "[OBJECT HALF [POLYGON"},
          {"g", "KelmoOT"},
          {"g", "[OBJECT GOOD]"},
          {"h", "KelmoOT"},
          {"h", "[OBJECT HALF"}},
         {"object g [OBJECT GOOD]",
          "refused h the text ended before the closing bracket"}},
        {"brackets in strings and comments do not count",
         {{"a", "KelmoOT"}, {"a", "[OBJECT S [NAME \"]\\\"[\"] # ]]\n"}, {"a", "]"}},
         {"object a [OBJECT S [NAME \"]\\\"[\"] # ]]\n]"}},
        {"garbage where a tag should be, a blank message, an unknown tag",
         {{"a", "garbage"}, {"a", " \r\n"}, {"a", "KelmoZZ"}, {"a", "KelmoCL"}, {"a", "4 5 6"}},
         {"lost a", "lost a", "marker a 4 5 6"}},
        {"a marker whose text is no point, and a tag where the marker should be",
         {{"a", "KelmoCL"}, {"a", "1 2"}, {"a", "KelmoCL"}, {"a", "KelmoCL"}, {"a", "0 0 1"}},
         {"lost a", "lost a", "marker a 0 0 1"}},
        {"text after the closing bracket",
         {{"a", "KelmoOT"}, {"a", "[OBJECT A] tail"}}, {"object a [OBJECT A]", "lost a"}},
        {"an object's text that does not begin an object",
         {{"a", "KelmoOT"}, {"a", "OBJECT A]"}, {"a", "KelmoCL"}, {"a", "1 1 1"}},
         {"refused a the text is not an object", "marker a 1 1 1"}},
    };
    for (const auto &c : cases) {
        // A new decoder for each case, since text held from one would otherwise run into the next.
        KelmoNetcomDecoder decoder;
        EXPECT_EQ(Decode(decoder, c.In), c.Out) << c.Why;
    }
}

TEST(NetcomDecoder, AnObjectWhoseTextStopsComingIsRefusedAfterTheWait)
{
    KelmoNetcomDecoder decoder;
    // The time is passed in, so the test needs no sleeping. Sender a holds the 9 bytes of "[OBJECT
    // A"; b has sent a tag and no text yet, which adds nothing to the held bytes.
    Decode(decoder, {{"a", "KelmoOT"}, {"a", "[OBJECT A"}, {"b", "KelmoCL"}}, 100.0);
    EXPECT_EQ(decoder.HeldBytes(), 9u);
    std::vector<KelmoNetcomDecoder::Item> items;
    decoder.Expire(100.0 + KelmoNetcomDecoder::kObjectWait - 0.01, items);
    EXPECT_TRUE(items.empty());
    // More text restarts the wait.
    Decode(decoder, {{"a", " [X]"}}, 105.0);
    // The wait runs separately for each sender. Here b, silent since 100, has used it up, while
    // a's began again at 105 and its object is still held.
    decoder.Expire(100.0 + KelmoNetcomDecoder::kObjectWait, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].What, Kind::Lost); // b's marker text never came
    EXPECT_EQ(items[0].Sender, "b");
    items.clear();
    // Now a's wait has passed too. An unfinished object is reported as refused, not as lost, and
    // its held bytes are released.
    decoder.Expire(105.0 + KelmoNetcomDecoder::kObjectWait, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].What, Kind::Refused);
    EXPECT_EQ(items[0].Sender, "a");
    EXPECT_EQ(decoder.HeldBytes(), 0u);
    // The sender starts afresh.
    EXPECT_EQ(Decode(decoder, {{"a", "KelmoOT"}, {"a", "[OBJECT B]"}}),
              (std::vector<std::string>{"object a [OBJECT B]"}));
}

TEST(NetcomDecoder, ObjectTextBeyondTheLimitIsRefusedForAllSendersTogether)
{
    KelmoNetcomDecoder decoder;
    // Blanks inside an object keep it open without closing it. Each sender's text is half the
    // limit plus the 9 bytes of its opening, so the two together are over the limit by about 18
    // bytes.
    const std::string half(KelmoNetcomDecoder::kMaxObjectText / 2, ' ');
    // Each sender alone stays below the limit; together they would pass it.
    EXPECT_TRUE(Decode(decoder, {{"a", "KelmoOT"}, {"a", "[OBJECT A" + half}}).empty());
    EXPECT_EQ(Decode(decoder, {{"b", "KelmoOT"}, {"b", "[OBJECT B" + half}}),
              (std::vector<std::string>{"refused b the text is larger than a received object may be"}));
    // The refusal releases what b held and leaves a's text alone, so a can still finish its object
    // with the closing bracket below.
    EXPECT_EQ(decoder.HeldBytes(), half.size() + 9);
    EXPECT_EQ(Decode(decoder, {{"a", "]"}}).size(), 1u);
    EXPECT_EQ(decoder.HeldBytes(), 0u);
}

TEST(NetcomBurst, ALineIsDueOnceTheEventsStopOrEveryLongestSpan)
{
    KelmoNetcomBurst burst;
    EXPECT_EQ(burst.Due(0), 0);
    // Three events at 10.0 and one at 10.5 are reported together as 4. The quiet time is measured
    // from the last event, so at 10.9 only 0.4 seconds of it have passed.
    burst.Add(10.0, 3);
    burst.Add(10.5);
    EXPECT_EQ(burst.Due(10.9), 0);
    EXPECT_EQ(burst.Due(10.5 + KelmoNetcomBurst::kQuiet), 4);
    EXPECT_EQ(burst.Due(20.0), 0);
    // Events that never pause: one line per longest span.
    int lines = 0, reported = 0, added = 0;
    // Events come a hundredth of a second apart and never leave a quiet gap, so only the longest
    // span can make a line due. In 2.5 spans that happens twice, and the events of the last half
    // span stay waiting.
    for (double t = 100.0; t < 100.0 + 2.5 * KelmoNetcomBurst::kLongest; t += 0.01, ++added) {
        burst.Add(t);
        const int n = burst.Due(t);
        lines += n > 0;
        reported += n;
    }
    EXPECT_EQ(lines, 2);
    // Every event is reported once, the rest when the events stop.
    reported += burst.Due(1e9);
    // The call at 1e9 is long after the last event and collects the remainder, so no event may be
    // missing or counted twice.
    EXPECT_EQ(reported, added);
}

TEST(NetcomBurst, TheLineBudgetAllowsSoManyLinesASecond)
{
    // A thousand requests within one second must win at least one second's allowance, and at most
    // twice that plus one line.
    KelmoNetcomLineBudget budget;
    int taken = 0;
    for (int i = 0; i < 1000; ++i)
        taken += budget.Take(50.0 + i * 0.001); // a thousand lines in one second
    EXPECT_GE(taken, static_cast<int>(KelmoNetcomLineBudget::kPerSecond));
    EXPECT_LE(taken, static_cast<int>(2 * KelmoNetcomLineBudget::kPerSecond) + 1);
}

TEST(NetcomOutbox, ItemsAreSentInOrderOnAThreadOfTheirOwn)
{
    std::mutex lock;
    std::vector<std::string> sent;
    std::atomic<bool> hold{true}, sending{false};
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> otherThread{true};
    KelmoNetcomOutbox outbox(
        [&](const std::string &Text) {
            // Tells the test that the thread has entered the callback. It then stays there until
            // hold is cleared, which lets the test queue items while a send is in progress.
            sending = true;
            while (hold.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Once false this stays false, so a single call on the queuing thread is enough to
            // fail the check.
            otherThread = otherThread && std::this_thread::get_id() != caller;
            std::lock_guard<std::mutex> guard(lock);
            sent.push_back(Text);
            // A false result counts as one failure and does not stop the thread: the sync and
            // "last" must still follow "bad".
            return Text != "bad";
        },
        [&] {
            std::lock_guard<std::mutex> guard(lock);
            sent.push_back("<sync>");
            return true;
        });
    // Until Start has been called the outbox accepts nothing.
    EXPECT_FALSE(outbox.Queue("before start"));
    outbox.Start();
    // Queuing never waits for the sending, which is held here.
    const auto start = std::chrono::steady_clock::now();
    for (const char *text : {"KelmoCL", "1 2 3", "bad"})
        ASSERT_TRUE(outbox.Queue(text));
    ASSERT_TRUE(outbox.QueueSync());
    ASSERT_TRUE(outbox.Queue("last"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    hold = false;
    ASSERT_TRUE(outbox.WaitUntilSent(10));
    EXPECT_EQ(sent, (std::vector<std::string>{"KelmoCL", "1 2 3", "bad", "<sync>", "last"}));
    EXPECT_TRUE(otherThread.load());
    // Only "bad" failed, and reading the count clears it.
    EXPECT_EQ(outbox.TakeFailed(), 1);
    EXPECT_EQ(outbox.TakeFailed(), 0);
    // Full: refused whole.
    hold = true;
    // Still true from the items before, so it must be cleared for the loop below to show that the
    // thread has picked up "x".
    sending = false;
    ASSERT_TRUE(outbox.Queue("x")); // taken by the thread, held
    for (int i = 0; i < 5000 && !sending.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sending.load());
    // The item being sent does not count towards the limit. With "x" in the callback, kMaxBytes -
    // 1 bytes fit, two more would pass the limit, and one more fills it exactly. If "x" were still
    // queued, "y" would be refused.
    const std::string big(KelmoNetcomOutbox::kMaxBytes - 1, 'b');
    EXPECT_TRUE(outbox.Queue(big));
    EXPECT_FALSE(outbox.Queue("yy"));
    EXPECT_TRUE(outbox.Queue("y"));
    // Stop drops what waits and ends once the held item is done.
    std::thread release([&] {
        // Stop waits for the callback in progress, so the thread that calls it cannot clear hold
        // itself. Another thread does so after 50 milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        hold = false;
    });
    outbox.Stop();
    release.join();
    // The big text and "y" were accepted but still waiting, and must not have been sent.
    EXPECT_EQ(sent.back(), "x");
    EXPECT_FALSE(outbox.Queue("after stop"));
}

// A global, because the throttle takes a plain function pointer, which cannot carry captured
// state.
double FakeNow = 0;
double FakeClock()
{
    return FakeNow;
}

TEST(NetcomView, AViewGoesAtMostOncePerTenthOfASecond)
{
    KelmoNetcomViewThrottle throttle(FakeClock);
    // The view at 5.20 is refused because it is 0.09 seconds after the one sent at 5.11. At 5.30
    // the gap is 0.19, since the refused view did not restart the interval.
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
    // Here a[0] is 0, so the difference has the other sign from the one tested above. A comparison
    // without the absolute value would miss one of the two.
    b[0] = -1.1e-5;
    EXPECT_FALSE(KelmoNetcomSameMatrix(a, b));
}

TEST(NetcomView, TheMarkerTextIsThreeFixedWidthRealsAndReadsBack)
{
    const double p[3] = {0.25, -12.5, 1234.0000001};
    const std::string text = KelmoNetcomMarkerText(p);
    EXPECT_EQ(text, "     0.2500000    -12.5000000   1234.0000001 ");
    // Three numbers of 14 characters, each followed by a blank: 3 * 15 = 45.
    EXPECT_EQ(text.size(), 45u);
    double q[3] = {};
    ASSERT_TRUE(KelmoNetcomReadMarker(text, q));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(q[i], p[i], 1e-7);
    // The last two do parse as three numbers and are refused because one of them is not finite.
    for (const char *bad : {"", "1 2", "a b c", "1 2 nan", "1 inf 2"})
        EXPECT_FALSE(KelmoNetcomReadMarker(bad, q)) << bad;
}

} // namespace
