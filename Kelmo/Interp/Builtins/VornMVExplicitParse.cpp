// A small parser of the script language's arithmetic for MVEXPLICIT, with the
// interpreter's precedences: "+" "-" below "*" "/" below "^" below unary minus,
// all binary operators left-associative. It reads only the given text.
#include <cctype>
#include <cstdlib>

#include "VornFuncTables.h"
#include "VornMVExplicitTree.h"

namespace vorn_mvexplicit {

namespace {

// Parentheses and unary operators nest at most this deep (each level costs the
// parser several frames), and a tree holds at most kMaxOperators binary
// operators, so every recursive walk of it stays well within the stack.
constexpr int kMaxNesting = 200;
// Compared with a count over the whole text, not per chain. A chain such as A+A+A grows the tree
// to the left without any nesting, so the depth limit alone would not bound its height.
constexpr int kMaxOperators = 5000;

const char *const kSyntax = "MVExplicit: Wrong syntax in expression";
const char *const kTrailing = "MVExplicit: Text after the expression's \";\" is not allowed";
const char *const kTooDeep = "MVExplicit: Expression nested too deeply";

class Parser
{
  public:
    explicit Parser(const std::string &Text) : text_(Text) {}

    // Reads one expression, then accepts one ";" and blanks up to the end of the text. "A+B;"
    // passes, "A;B" is reported as trailing text and "A B" as wrong syntax. A tree that was
    // already built is dropped when an error is set.
    NodePtr Parse(std::string *Error)
    {
        NodePtr tree = Expression();
        if (tree != nullptr) {
            SkipBlanks();
            if (Peek() == ';') {
                ++pos_;
                SkipBlanks();
                if (pos_ < text_.size())
                    error_ = kTrailing;
            } else if (pos_ < text_.size()) {
                error_ = kSyntax;
            }
        }
        if (!error_.empty()) {
            *Error = error_;
            return nullptr;
        }
        return tree;
    }

  private:
    static bool IsComparisonChar(char Ch)
    {
        return Ch != '\0' && std::string("=<>!&|").find(Ch) != std::string::npos;
    }

    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void SkipBlanks()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }

    NodePtr Fail(const char *Message)
    {
        // The first message wins. After a limit is hit, callers on the way out may report wrong
        // syntax for the null they receive, and that must not hide the cause.
        if (error_.empty())
            error_ = Message;
        return nullptr;
    }

    NodePtr Make(NodeKind Kind, NodePtr Left, NodePtr Right)
    {
        auto node = std::make_unique<Node>();
        node->Kind = Kind;
        node->Left = std::move(Left);
        node->Right = std::move(Right);
        return node;
    }

    // Comparisons and logic: parsed so that the whole text is read, then
    // marked as what a polynomial cannot hold.
    NodePtr Expression()
    {
        NodePtr left = Sum();
        SkipBlanks();
        while (left != nullptr && IsComparisonChar(Peek())) {
            // A run of these characters is taken as one operator, so "<=" and "==" need no cases
            // of their own.
            while (IsComparisonChar(Peek()))
                ++pos_;
            NodePtr right = Sum();
            if (right == nullptr)
                return nullptr;
            left = Make(NodeKind::Other, std::move(left), std::move(right));
            SkipBlanks();
        }
        return left;
    }

    // Reads operands of the next tighter level and folds them to the left: A-B-C becomes
    // Sub(Sub(A, B), C). A character that is not in Ops ends the chain unread and is left for the
    // caller. Ops must hold two characters, which is why Power passes "^^" for its single
    // operator.
    template <typename Next>
    NodePtr LeftChain(Next NextLevel, const char *Ops, NodeKind FirstKind, NodeKind SecondKind)
    {
        NodePtr left = (this->*NextLevel)();
        for (;;) {
            if (left == nullptr)
                return nullptr;
            SkipBlanks();
            char op = Peek();
            if (op == '\0' || (op != Ops[0] && op != Ops[1]))
                return left;
            ++pos_;
            NodePtr right = (this->*NextLevel)();
            if (right == nullptr)
                return nullptr;
            if (++chainHeight_ > kMaxOperators)
                return Fail(kTooDeep);
            left = Make(op == Ops[0] ? FirstKind : SecondKind, std::move(left), std::move(right));
        }
    }

    NodePtr Sum() { return LeftChain(&Parser::Product, "+-", NodeKind::Add, NodeKind::Sub); }
    NodePtr Product() { return LeftChain(&Parser::Power, "*/", NodeKind::Mul, NodeKind::Div); }
    NodePtr Power() { return LeftChain(&Parser::Unary, "^^", NodeKind::Power, NodeKind::Power); }

    // Unary minus binds tighter than the power, so -A^2 becomes Power(Negate(A), 2). There is no
    // unary plus; Primary reports it as wrong syntax.
    NodePtr Unary()
    {
        SkipBlanks();
        if (Peek() == '-' || Peek() == '!') {
            bool negate = Peek() == '-';
            ++pos_;
            // Unary operators and parentheses share this counter, so -(-(A)) reaches a depth of
            // four.
            if (++depth_ > kMaxNesting)
                return Fail(kTooDeep);
            NodePtr operand = Unary();
            --depth_;
            if (operand == nullptr)
                return nullptr;
            return Make(negate ? NodeKind::Negate : NodeKind::Other, nullptr, std::move(operand));
        }
        return Primary();
    }

    NodePtr Primary()
    {
        SkipBlanks();
        char ch = Peek();
        if (ch == '(') {
            ++pos_;
            if (++depth_ > kMaxNesting)
                return Fail(kTooDeep);
            NodePtr inner = Expression();
            --depth_;
            SkipBlanks();
            if (inner == nullptr || Peek() != ')')
                return Fail(kSyntax);
            ++pos_;
            return inner;
        }
        if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.')
            return Number();
        if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '_')
            return Word();
        if (ch == '"')
            return Quoted();
        return Fail(kSyntax);
    }

    NodePtr Number()
    {
        const char *start = text_.c_str() + pos_;
        char *end = nullptr;
        // strtod also reads an exponent, so 1e3 is a single number. There is no implied product:
        // in 2A the number ends at A, which Parse then reports as wrong syntax. A lone "."
        // converts nothing and fails here.
        double value = std::strtod(start, &end);
        if (end == start)
            return Fail(kSyntax);
        pos_ += static_cast<size_t>(end - start);
        auto node = Make(NodeKind::Number, nullptr, nullptr);
        node->Value = value;
        return node;
    }

    NodePtr Word()
    {
        std::string name;
        while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_' || Peek() == '@')
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
        SkipBlanks();
        if (Peek() == '(') { // a call: read its arguments, then refuse it
            ++pos_;
            SkipBlanks();
            NodePtr args;
            // Each pass must read an argument, so a call cut off by the end of the text stops with
            // an error. Only the last argument is kept, and an empty list gives an Other node
            // without an operand.
            while (Peek() != ')') {
                args = Expression();
                SkipBlanks();
                if (args == nullptr)
                    return nullptr;
                if (Peek() == ',')
                    ++pos_;
                else if (Peek() != ')')
                    return Fail(kSyntax);
            }
            ++pos_;
            return Make(NodeKind::Other, nullptr, std::move(args));
        }
        // Named constants of the language read as their numbers, as in scripts.
        if (const VornInptPrsrConstTableStruct *constant = VornConstantLookup(name.c_str())) {
            auto node = Make(NodeKind::Number, nullptr, nullptr);
            node->Value = constant->Value;
            return node;
        }
        // Constants were looked up before this point, so a constant's name is not read as a
        // variable. The full word is stored, although VariableOf looks at its first letter alone.
        auto node = Make(NodeKind::Name, nullptr, nullptr);
        node->Name = name;
        return node;
    }

    NodePtr Quoted()
    {
        // The string runs to the next quote, with no escapes. Its content is dropped, since the
        // degree pass refuses an Other node anyway.
        size_t close = text_.find('"', pos_ + 1);
        if (close == std::string::npos)
            return Fail(kSyntax);
        pos_ = close + 1;
        return Make(NodeKind::Other, nullptr, nullptr);
    }

    // A reference and not a copy, so the text must outlive the parser. One Parser serves one Parse
    // call: position, operator count and error are not reset.
    const std::string &text_;
    size_t pos_ = 0;
    int depth_ = 0;
    int chainHeight_ = 0;
    std::string error_;
};

} // namespace

NodePtr ParseExplicitExpression(const std::string &Text, std::string *Error)
{
    Parser parser(Text);
    return parser.Parse(Error);
}

} // namespace vorn_mvexplicit
