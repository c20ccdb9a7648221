// The lexer: token streams of small inputs, the texts and values it leaves,
// and its errors.
#include <gtest/gtest.h>

#include <vector>

#include "FrontEndTestSupport.h"
#include "VornInptLexer.h"

namespace {

// Feeds source lines to the lexer and compares the tokens, their text and their numbers with
// tables. Lex queues the lines, pulls tokens up to the end or error token, then drains the input
// so that leftovers do not reach the next case. The parse error stays set after Lex returns, so
// the error cases clear it before lexing and read it afterwards. Token names are tested directly,
// without lexing.
struct Lexed {
    VornInptToken Token;
    std::string Text;
    double Number;
};

// Lexes one queued text up to and including ";" (or the first error).
std::vector<Lexed> Lex(const std::vector<std::string> &Lines)
{
    for (const std::string &Line : Lines)
        InptPrsrQueueLine(Line.c_str());
    // The token before a minus decides whether it is unary or binary, so each text must start from
    // the same state, as if a statement had just ended.
    InptPrsrSetPrevToken(VORN_TKN_END);
    std::vector<Lexed> Tokens;
    VornInterpEnterRun();
    try {
        for (;;) {
            double Number = 0.0;
            const VornInptToken Token = InptPrsrGetToken(&Number);
            Tokens.push_back({Token, VornInterpTokenText(), Number});
            // The error token is stored before the loop stops, so tests find it as the last
            // element.
            if (Token == VORN_TKN_END || Token == VORN_TKN_NONE)
                break;
        }
    } catch (const VornInterpAbort &) {
    }
    // Reached after an abort too, because the exception is caught above. Entering and leaving a
    // run stay paired, and the tokens read before the abort are still returned.
    VornInterpLeaveRun();
    DrainInput();
    return Tokens;
}

std::vector<VornInptToken> Kinds(const std::vector<Lexed> &Tokens)
{
    std::vector<VornInptToken> Result;
    for (const Lexed &Token : Tokens)
        Result.push_back(Token.Token);
    return Result;
}

class Lexer : public FrontEndTest {};

} // namespace

TEST_F(Lexer, TokenStreams)
{
    // A minus is 1005 (unary) after =, ^, * or an opening parenthesis, and 1001 (binary) after a
    // name or a closing one. An exponent takes a minus but no plus, so 1e+3 splits into 1e, + and
    // 3. A # hides the rest of its line, the semicolon included, so that case needs a second line
    // to end.
    const struct {
        std::vector<std::string> Input;
        std::vector<VornInptToken> Tokens;
    } Cases[] = {
        {{"x = -2;"}, {1022, 1006, 1005, 1021, 1025}},
        {{"- x;"}, {1001, 1022, 1025}}, // binary at a statement start
        {{"(a) - b;"}, {1019, 1022, 1020, 1001, 1022, 1025}},
        {{"a^-b*(-c);"}, {1022, 1004, 1005, 1022, 1002, 1019, 1005, 1022, 1020, 1025}},
        {{"1e+3;"}, {1021, 1000, 1021, 1025}},
        {{"a==b!=c<=d>=e<f>g&&h||!i=j;"},
         {1022, 1010, 1022, 1011, 1022, 1012, 1022, 1013, 1022, 1014, 1022, 1015, 1022, 1016,
          1022, 1017, 1018, 1022, 1006, 1022, 1025}},
        {{"f(a, b: c) / 2;"}, {1022, 1019, 1022, 1007, 1022, 1008, 1022, 1020, 1003, 1021, 1025}},
        {{"cOs(x) + Sin(y);"}, {104, 1019, 1022, 1020, 1000, 112, 1019, 1022, 1020, 1025}},
        {{"function procedure list exit verifystate;"}, {90, 91, 233, 800, 840, 1025}},
        {{"x # the rest; is skipped", ";"}, {1022, 1025}},
        {{"COMMENT $ a = 1; b = 2;", "still inside $ y;"}, {1022, 1025}},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Input[0]);
        EXPECT_EQ(Kinds(Lex(Case.Input)), Case.Tokens);
    }
}

TEST_F(Lexer, NumbersNamesStringsAndConstantsLeaveTheirText)
{
    // Text and value can differ: pi leaves the short text 3.14159 but the full double, so the
    // value must not be taken from the text. In strings a backslash is dropped and the next
    // character kept as it is, so \n gives the letter n and not a line break.
    const struct {
        const char *Input;
        VornInptToken Token;
        const char *Text;
        double Number;
    } Cases[] = {
        {"1e-3;", 1021, "1e-3", 0.001},
        {"2.5E-1;", 1021, "2.5E-1", 0.25},
        {"1e+3;", 1021, "1e", 1.0},
        {"a@b_1;", 1022, "A@B_1", 0},
        {"TRUE;", 1021, "1", 1.0},
        {"pi;", 1021, "3.14159", 3.141592653589793},
        {"kv_open;", 1021, "-10000", -10000.0},
        {"\"a\\\"b\";", 1023, "a\"b", 0},
        {"\"\\n\";", 1023, "n", 0},
        {"\"# kept\";", 1023, "# kept", 0},
        {"\"\";", 1023, "", 0},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Input);
        const std::vector<Lexed> Tokens = Lex({Case.Input});
        ASSERT_GE(Tokens.size(), 2u);
        EXPECT_EQ(Tokens[0].Token, Case.Token);
        EXPECT_EQ(Tokens[0].Text, Case.Text);
        // The 0 in the other rows is a filler and is not compared.
        if (Case.Token == VORN_TKN_NUMBER) {
            EXPECT_DOUBLE_EQ(Tokens[0].Number, Case.Number);
        }
    }
}

TEST_F(Lexer, ErrorsSetTheParseErrorAndText)
{
    // A lone & or | is known only once the next character has been read, so the text holds that
    // one too. A tab or a non-ASCII byte in a string gives the same error as excess length, with
    // the text read so far.
    const struct {
        const char *Input;
        int Error;
        const char *Text;
    } Cases[] = {
        {"_a;", IP_ERR_UNDEF_TOKEN, "_"},
        {"a & b;", IP_ERR_UNDEF_TOKEN, "& "},
        {"a | b;", IP_ERR_UNDEF_TOKEN, "| "},
        {"a $ b;", IP_ERR_UNDEF_TOKEN, "$"},
        {". + 1;", IP_ERR_UNDEF_TOKEN, "."}, // no digits: no number
        {"\"ab\tc\";", IP_ERR_STR_TOO_LONG, "ab"},
        {"\"caf\xc3\xa9\";", IP_ERR_STR_TOO_LONG, "caf"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Input);
        InptPrsrClearErrors();
        const std::vector<Lexed> Tokens = Lex({Case.Input});
        ASSERT_FALSE(Tokens.empty());
        // Valid tokens may come first: in a & b the name a is delivered before the error.
        EXPECT_EQ(Tokens.back().Token, VORN_TKN_NONE);
        EXPECT_EQ(InptPrsrGetParseError(), Case.Error);
        EXPECT_EQ(Tokens.back().Text, Case.Text);
    }
}

TEST_F(Lexer, LongStringIsRefusedAtItsLimit)
{
    const std::string Fits(VORN_LEXER_MAX_STRING, 'x');
    std::vector<Lexed> Tokens = Lex({"\"" + Fits + "\";"});
    ASSERT_EQ(Tokens.size(), 2u);
    // The limit counts the characters between the quotes, and a string of exactly that length
    // still passes.
    EXPECT_EQ(Tokens[0].Text.size(), VORN_LEXER_MAX_STRING);

    Tokens = Lex({"\"" + Fits + "y\";"});
    EXPECT_EQ(Tokens.back().Token, VORN_TKN_NONE);
    EXPECT_EQ(InptPrsrGetParseError(), IP_ERR_STR_TOO_LONG);
}

TEST_F(Lexer, TokenNamesForMessages)
{
    // Codes without a name give their number and a line break. An operator code raised by 1200
    // keeps its name, so 2200 is + like 1000.
    const struct {
        VornInptToken Token;
        const char *Name;
    } Cases[] = {
        {90, "UserFunc"}, {92, "UserFunc"},    {104, "COS"},  {684, "GEODESICDIST"},
        {840, "VERIFYSTATE"}, {1005, "(Unary) -"}, {1009, ";"}, {1016, "&&"},
        {1020, ")"},      {1021, "Numeric"},   {1022, "Parameter"}, {1023, "String"},
        {1025, "Token 1025\n"}, {1000 + 1200, "+"}, {0, "Token 0\n"},
    };
    for (const auto &Case : Cases)
        EXPECT_EQ(InptPrsrTokenName(Case.Token, nullptr), Case.Name) << Case.Token;

    // With a tree node at hand, a number is named by its value instead of the general word.
    VornInptPrsrTreeStruct Number{nullptr, nullptr, 1021, VPGenNUMValObject(2.5), nullptr};
    EXPECT_EQ(InptPrsrTokenName(1021, &Number), "2.5");
    VPFreeObject(Number.ValueObj);
}
