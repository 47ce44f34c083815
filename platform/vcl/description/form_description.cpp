/*
 * Turns the text of a form description into a tree of FormObject values, by recursive descent with
 * one token of lookahead. The constructor reads the first token; after that each parsing method
 * finds token_ on the first token of its construct and leaves it just past the last. advance()
 * alone picks the scanner for the next token, which writes token_ and moves pos_. Any error throws
 * with source and line, so no partial tree comes back.
 */
#include "vcl/description/form_description.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace {

struct Token {
    enum class Kind { Name, Integer, String, Symbol, End };
    Kind kind;
    std::string text;
    std::int64_t integer = 0;
    int line;
};

// The root has depth 0, so 32 levels pass and an object at depth 32 is refused, which bounds the
// recursion of object().
constexpr int kMaxDepth = 32;

class Parser {
public:
    Parser(std::string_view text, std::string_view source) : text_(text), source_(source) { advance(); }

    FormObject document() {
        FormObject root = object(0);
        if (token_.kind != Token::Kind::End) fail("unexpected " + describe(token_) + " after the last 'end'");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { fail(token_.line, what); }
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw EFormDescriptionError(std::string(source_) + ":" + std::to_string(line) + ": " + what);
    }

    static std::string describe(const Token& t) {
        switch (t.kind) {
            case Token::Kind::End: return "end of text";
            case Token::Kind::String: return "text '" + t.text + "'";
            default: return "'" + t.text + "'";
        }
    }

    bool isSymbol(char c) const { return token_.kind == Token::Kind::Symbol && token_.text[0] == c; }
    void expectSymbol(char c, const std::string& where) {
        if (!isSymbol(c)) fail(std::string("expected '") + c + "' " + where + ", found " + describe(token_));
        advance();
    }
    std::string expectName(const std::string& what) {
        if (token_.kind != Token::Kind::Name) fail("expected " + what + ", found " + describe(token_));
        std::string name = token_.text;
        advance();
        return name;
    }

    FormObject object(int depth) {
        if (depth >= kMaxDepth) fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        if (token_.kind != Token::Kind::Name || token_.text != "object")
            fail("expected 'object', found " + describe(token_));
        FormObject o;
        // Kept so that a missing 'end' is reported where the object opens, not where the text runs
        // out.
        o.line = token_.line;
        advance();
        o.name = expectName("the object's name");
        expectSymbol(':', "after the object's name");
        o.className = expectName("the object's class");
        // 'object' and 'end' are ordinary names to the tokenizer and have their meaning just here,
        // so neither can be a property's name, while after '=' value() takes them as identifiers.
        while (!(token_.kind == Token::Kind::Name && token_.text == "end")) {
            if (token_.kind == Token::Kind::End) fail(o.line, "object " + o.name + " has no 'end'");
            if (token_.kind == Token::Kind::Name && token_.text == "object") {
                o.children.push_back(object(depth + 1));
                continue;
            }
            const int line = token_.line;
            std::string name = expectName("a property name, 'object' or 'end'");
            expectSymbol('=', "after " + name);
            o.properties.push_back({std::move(name), value(), line});
        }
        advance();
        return o;
    }

    PropertyValue value() {
        PropertyValue v;
        if (token_.kind == Token::Kind::Integer) {
            v.kind = PropertyValue::Kind::Integer;
            v.integer = token_.integer;
            advance();
        } else if (token_.kind == Token::Kind::String) {
            v.kind = PropertyValue::Kind::String;
            v.text = token_.text;
            advance();
        } else if (token_.kind == Token::Kind::Name) {
            v.kind = PropertyValue::Kind::Identifier;
            v.text = token_.text;
            advance();
        } else if (isSymbol('[')) {
            v.kind = PropertyValue::Kind::Set;
            advance();
            // Each member but the first needs a comma before it: [] is an empty set, and [a,]
            // fails because a name must follow the comma.
            while (!isSymbol(']')) {
                if (!v.items.empty()) expectSymbol(',', "between the members of a set");
                v.items.push_back(expectName("a set member"));
            }
            advance();
        } else if (isSymbol('(')) {
            v.kind = PropertyValue::Kind::StringList;
            advance();
            // List texts follow each other without commas. End of text is not a string either, so
            // an unclosed list fails here instead of looping.
            while (!isSymbol(')')) {
                if (token_.kind != Token::Kind::String) fail("expected a quoted text in the list, found " + describe(token_));
                v.items.push_back(token_.text);
                advance();
            }
            advance();
        } else {
            fail("expected a value, found " + describe(token_));
        }
        return v;
    }

    // The tokenizer.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    bool atEnd() const { return pos_ >= text_.size(); }

    // The one place that counts lines: names and numbers stop before a newline and a quoted text
    // may not contain one. A comment stops before its newline too, so the next round counts it.
    void skipBlanks() {
        while (!atEnd()) {
            char c = peek();
            if (c == '\n') ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') ++pos_;
            else if (c == '/' && peek(1) == '/') while (!atEnd() && peek() != '\n') ++pos_;
            else break;
        }
    }

    void advance() {
        skipBlanks();
        token_ = Token{Token::Kind::End, "", 0, line_};
        if (atEnd()) return;
        const char c = peek();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return name();
        // A minus belongs to a number only with a digit right behind it; alone it is an unexpected
        // character.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && std::isdigit(static_cast<unsigned char>(peek(1)))))
            return number();
        if (c == '\'') return quoted();
        if (std::string_view("=:[](),").find(c) != std::string_view::npos) {
            token_ = Token{Token::Kind::Symbol, std::string(1, c), 0, line_};
            ++pos_;
            return;
        }
        fail(line_, std::string("unexpected character '") + c + "'");
    }

    // Dots are part of a name: Items.Strings is one token.
    void name() {
        std::size_t start = pos_;
        while (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_' || peek() == '.') ++pos_;
        token_ = Token{Token::Kind::Name, std::string(text_.substr(start, pos_ - start)), 0, line_};
    }

    void number() {
        std::size_t start = pos_;
        bool negative = peek() == '-';
        if (negative) ++pos_;
        std::int64_t value = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            value = value * 10 + (peek() - '0');
            // Checked after each digit, so value is at most 2^40 before the next multiplication by
            // ten, far from overflowing 64 bits. The digit just read is still at pos_, hence the +
            // 1 in the message.
            if (value > (std::int64_t(1) << 40)) fail(line_, "number " + std::string(text_.substr(start, pos_ + 1 - start)) + "... is too large");
            ++pos_;
        }
        if (std::isalpha(static_cast<unsigned char>(peek())))
            fail(line_, "unexpected '" + std::string(1, peek()) + "' after number");
        token_ = Token{Token::Kind::Integer, std::string(text_.substr(start, pos_ - start)), negative ? -value : value, line_};
    }

    // For 'it''s' the first of the two inner quotes is skipped and the second appended, giving
    // it's; a quote with no second one behind it closes the text, so '' is empty.
    void quoted() {
        const int line = line_;
        std::string text;
        ++pos_;
        for (;;) {
            if (atEnd() || peek() == '\n') fail(line, "a quoted text is not closed on its line");
            if (peek() == '\'') {
                if (peek(1) != '\'') break;
                ++pos_;
            }
            text += peek();
            ++pos_;
        }
        ++pos_;
        token_ = Token{Token::Kind::String, std::move(text), 0, line};
    }

    std::string_view text_;
    std::string_view source_;
    std::size_t pos_ = 0;
    int line_ = 1;
    Token token_{Token::Kind::End, "", 0, 1};
};

}  // namespace

// The result owns its strings, so text and source need to last just for this call.
FormObject ParseFormDescription(std::string_view text, std::string_view source) {
    return Parser(text, source).document();
}
