// Names for the cases of a parameterised test, as ctest and --gtest_filter show
// them: from the case's own words (its `what` or `name`), from one field of it,
// or from the case as it prints. A name holds only letters, digits and '_'.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace testnames {

// "at the boundary" -> "at_the_boundary", "-1x5" -> "minus1x5", "+09:00" ->
// "plus09_00", "-inf" -> "minusinf", "--size" -> "size", "" -> "empty": signs
// before a number are spelled so that 1 and -1 stay apart.
inline std::string fromText(std::string_view text) {
    std::string out;
    auto gap = [&out] {
        if (!out.empty() && out.back() != '_') out += '_';
    };
    auto alnum = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && std::isalnum(u);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i + 1);
        const bool number = !rest.empty() && (std::isdigit(static_cast<unsigned char>(rest[0])) ||
                                              rest.starts_with("inf"));
        const bool sign = (c == '-' || c == '+') && number && (i == 0 || !alnum(text[i - 1]));
        if (alnum(c)) {
            out += c;
        } else if (sign) {
            gap();
            out += c == '-' ? "minus" : "plus";
        } else {
            gap();
        }
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? "empty" : out;
}

// Every character that is not a letter or a digit spelled as a word, for
// tables of texts that differ only in their spaces and signs: " 7" ->
// "space_7", "+-5" -> "plus_minus_5", "" -> "empty".
inline std::string spelled(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalnum(u)) {
            out += c;
            continue;
        }
        static const std::pair<char, const char*> words[] = {
            {' ', "space"},   {'\t', "tab"},  {'\n', "newline"}, {'\v', "vtab"},     {'\f', "feed"},
            {'\r', "return"}, {'+', "plus"},  {'-', "minus"},    {'%', "percent"},   {'/', "slash"},
            {'.', "dot"},     {':', "colon"}, {',', "comma"},    {'_', "underscore"}};
        std::string word = "x" + std::to_string(u);
        for (auto [ch, w] : words)
            if (ch == c) word = w;
        if (!out.empty() && out.back() != '_') out += '_';
        out += word + '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? "empty" : out;
}

template <class T>
concept HasWhat = requires(const T& t) {
    std::string_view(t.what);
};
template <class T>
concept HasName = requires(const T& t) {
    std::string_view(t.name);
};

template <class T> const auto& wordsField(const T& c) {
    if constexpr (HasWhat<T>)
        return c.what;
    else
        return c.name;
}

template <class T> std::string_view wordsOf(const T& c) {
    const auto& words = wordsField(c);
    if constexpr (std::is_pointer_v<std::decay_t<decltype(words)>>)
        return words ? std::string_view(words) : std::string_view("(none)");
    else
        return words;
}

// A failure shows a case that has its own words by them. Found by argument-
// dependent lookup once a test's namespace says `using testnames::PrintTo;`.
template <class T>
requires HasWhat<T> || HasName<T>
void PrintTo(const T& c, std::ostream* os) {
    *os << '"' << wordsOf(c) << '"';
}

// A C string as gtest shows a std::string: quoted, with its escapes.
inline std::string quoted(const char* text) {
    return text ? testing::PrintToString(std::string(text)) : "(null)";
}

// The generator for INSTANTIATE_TEST_SUITE_P: the case's `what`, else its
// `name`, else the case as PrintTo writes it.
struct CaseName {
    template <class T> std::string operator()(const testing::TestParamInfo<T>& info) const {
        if constexpr (HasWhat<T> || HasName<T>)
            return fromText(wordsOf(info.param));
        else
            return fromText(testing::PrintToString(info.param));
    }
};
inline constexpr CaseName caseName;

// Named by the case as PrintTo writes it, also when it has a name of its own.
inline constexpr auto byPrint = [](const auto& info) {
    return fromText(testing::PrintToString(info.param));
};

// Named by a text field of the case, spelled out: spelledField(&Case::text).
template <class T> auto spelledField(const char* T::*field) {
    return [field](const testing::TestParamInfo<T>& info) { return spelled(info.param.*field); };
}

// Named by one field of the case, for tables whose input is their name:
// byField(&SizeCase::text).
template <class T, class M> auto byField(M T::*field) {
    return [field](const testing::TestParamInfo<T>& info) {
        const auto& value = info.param.*field;
        if constexpr (std::is_convertible_v<decltype(value), std::string_view>)
            return fromText(value);
        else
            return fromText(testing::PrintToString(value));
    };
}

} // namespace testnames
